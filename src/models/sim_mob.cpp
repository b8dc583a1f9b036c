/*
 * Simulates a mob's average animal as three state variables, body DNA, protein and fat, driven by
 * daily intake. DNA sets the capacity for protein synthesis, intake energy relative to demand
 * scales DNA accretion and synthesis, and retained energy not stored as protein becomes fat.
 * SetState validates the animal and derives its starting composition from condition score, and
 * Initialize resets the states and evaluates once. Calculate derives auxiliaries and rates,
 * advances the states by Euler steps and republishes the outputs, while Evaluate does the same
 * without moving the states. ME, CP and DIP are read through linked pointers at every evaluation
 * and must be linked before Initialize, which checks them.
 */
#include "models/sim_mob.h"

#include <algorithm>
#include <cmath>

#include "common/not_given.h"
#include "common/number_format.h"
#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"

namespace ostrelina {
namespace {

// Growth constants of the DNA-driven body model.
constexpr double kSynth = 0.0461;   // protein synthesis per (g DNA)^0.73
constexpr double kDNA = 0.0049;     // DNA accretion rate per day
constexpr double kDeg = 0.143;      // protein degradation per (kg protein)^0.73
constexpr double DNAmax = 385;      // mature DNA, g, at a mature-weight ratio of 1
constexpr double NEmRef = 0.077;    // maintenance energy, Mcal per kg^0.75 SBW
constexpr double EProt = 5.539;     // energy in protein gain, Mcal/kg
constexpr double EFat = 9.385;      // energy in fat gain, Mcal/kg
constexpr double kIntake = 1.18;    // scale of normal intake and of the intake adjustment
constexpr double IntA = 0.438;      // intercept of the intake coefficient
constexpr double IntB = 0.2615;     // slope of the intake coefficient on relative weight
constexpr double kBCSIntake = 0;    // effect of condition score on the intake adjustment
constexpr double Nut1A = -0.7, Nut1B = 1.7;              // DNA nutrition factor line
constexpr double Nut2A = 0.6, Nut2B = 0.46, Nut2C = 0.15;  // synthesis nutrition factor
constexpr double RefWt = 750;       // reference weight of the mature-weight ratio, kg
constexpr double FatTDN = 2.25;     // TDN discount per % ether extract
constexpr double IntCap = 0.31;     // upper bound of the intake coefficient

// Protein share of fat-free empty body, and body-weight ratios.
constexpr double kProteinInLean = 0.2201;
// Example: 400 kg live weight gives 384 kg shrunk and 342.1 kg empty body weight.
constexpr double kEBWPerSBW = 0.891;
constexpr double kSBWPerLW = 0.96;

const char* const kZeroEnergyMessage =
    "A simulação foi abortada. A dieta dos animais tem concentração energética igual a zero. "
    "\r\nPor favor, modifique a dieta dos animais.";
const char* const kStarvationMessage =
    "A simulação foi abortada. A dieta não atende minimamente  às condições para sobrevivência "
    "dos animais. \r\nPor favor, considere utilizar outra dieta ou reduzir a taxa de lotação da "
    "pastagem";

// Fat percent of the empty body from condition score (1-9 scale), for a
// shrunk weight and mature weight.
double FatPercentFromBCS(double bcs, double sbw, double matureWeight) {
  // Example: score 5, shrunk weight 384 kg and mature weight 500 kg give 0.7495 × 521.4 / 12.1 =
  // 32.3 % fat. The result is zero or negative once sbw × 750 / mature weight is 54.6 or less,
  // which SetState refuses.
  return (0.0833 * bcs + 0.333) * (sbw * RefWt / matureWeight - 54.6) / (0.01 * sbw + 8.26);
}

// The inverse: condition score from fat percent at the same shrunk weight.
double BCSFromFatPercent(double fatPercent, double sbw, double matureWeight) {
  // 3.997599 is 0.333 / 0.0833, so this undoes FatPercentFromBCS: 32.3 % at the same weights gives
  // back score 5.
  return fatPercent * (0.01 * sbw + 8.26) / ((sbw * RefWt / matureWeight - 54.6) * 0.0833) -
         3.997599;
}

// DNA of a body with protein P and fat F whose net protein synthesis first
// reaches `target`, searched upwards from the steady state in 0.5 % steps.
double InitialDNA(double protein, double fat, double ratio, double target) {
  const double ebw = protein / kProteinInLean + fat;
  const double y = (0.0003878 * ebw / ratio + 0.1681) * 0.2 / (0.0003878 * ebw + 0.3181) + 0.83;
  // z0 is the DNA at which synthesis balances degradation for factor y, so net starts at zero up
  // to rounding and rises with z. With target 0, as SetState passes, the search ends within its
  // first steps, and the 1.5 × z0 limit ends it after at most 82 steps.
  const double z0 = protein * std::pow(kDeg / (kSynth * y), 1 / 0.73);
  double z = z0;
  double net;
  do {
    net = y * kSynth * std::pow(z, 0.73) - kDeg * std::pow(protein, 0.73);
    z *= 1.005;
  } while (!(net >= target || z >= 1.5 * z0));
  return z;
}

// An optional input that is not linked reads as the fallback.
double ValueOr(const Extended* input, double fallback) { return input ? *input : fallback; }

}  // namespace

MobModel::MobModel(Component* owner) : SimObject(owner) {
  auto out = [this](vr::Row row) { return &AddOutput(CatalogueRow(row)); };
  FOutMethane = out(vr::Emissao_Metano_236);
  FOutCurrLW = out(vr::Peso_201);
  FOutBodyFat = out(vr::Gordura_Corporal_202);
  FOutBodyProtein = out(vr::Proteina_Corporal_203);
  FOutDMI = out(vr::IMS_204);
  FOutAccDMI = out(vr::Ingestao_Acumulada_Materia_Seca_238);
  FOutAvgDMI = out(vr::Ingestao_Media_Materia_Seca_239);
  FOutDMIperc = out(vr::IMS_Percentual_205);
  FOutBCS = out(vr::Condicao_corporal_206);
  FOutSubCutFat = out(vr::Gordura_subcutanea_207);
  FOutCarcassWt = out(vr::Peso_carcaca_208);
  FOutMaturity = out(vr::Maturidade_209);
  FOutFatPercent = out(vr::Porcentagem_gordura_210);
  FOutInstLWG = out(vr::Taxa_ganho_peso_211);
  FOutAvgLWG = out(vr::Ganho_peso_medio_212);
  FOutAccLWG = out(vr::Ganho_peso_acumulado_237);
  FOutInstCWTGain = out(vr::Taxa_ganho_carcaca_213);
  FOutAccCWTGain = out(vr::Provisorio_1);
  FOutTDNReq = out(vr::Exig_NDT_214);
  FOutEEReq = out(vr::Exig_EE_215);
  FOutFDINReq = out(vr::Exig_NDT_217);
  FOutFDNReq = out(vr::Exig_FDN_219);
  FOutNPNReq = out(vr::Exig_NNP_220);
  FOutCPReq = out(vr::Exig_PB_216);
  FOutDIPReq = out(vr::Exig_PDR_218);
  FOutCaReq = out(vr::Exig_Ca_221);
  FOutPReq = out(vr::Exig_P_222);
  FOutNaReq = out(vr::Exig_Na_223);
  FOutKReq = out(vr::Exig_K_224);
  FOutSReq = out(vr::Exig_S_225);
  FOutMgReq = out(vr::Exig_Mg_226);
  FOutCoReq = out(vr::Exig_Co_227);
  FOutCuReq = out(vr::Exig_Cu_228);
  FOutFeReq = out(vr::Exig_Fe_229);
  FOutIReq = out(vr::Exig_I_230);
  FOutMnReq = out(vr::Exig_Mn_231);
  FOutSeReq = out(vr::Exig_Se_232);
  FOutZnReq = out(vr::Exig_Zn_233);
  FOutMEDemand = out(vr::Demanda_ME_234);
  FOutNAnimals = out(vr::Numero_Animais_235);
  FOutNutDMIFactor = out(vr::Restricao_Nutricional_2208);
  // Built outside AddOutput, so this output is not among the registered ones.
  FOutIMSAdj = std::make_unique<OutputVariable>(CatalogueRow(vr::Provisorio_1));
}

MobModel::~MobModel() = default;

void MobModel::SetState(const MobParameters& p) {
  const NumberFormat& f = NumberFormat::Current();
  const double matureWeight = p.PesoAdulto * p.CoefPesoMaturidadeCategoria;
  // The checks are negated so that NaN fails too. All of them, including the fat check below, run
  // before any member is written, so a refused call leaves the model unchanged.
  if (!(p.PesoInicialMedio > 0)) {
    throw Exception("Peso vivo inicial deve ser maior que zero (informado: " +
                    f.General(p.PesoInicialMedio) + " kg).");
  }
  if (!(matureWeight > p.PesoInicialMedio)) {
    throw Exception("Peso adulto (" + f.General(matureWeight) +
                    " kg) deve ser maior que o peso vivo inicial (" +
                    f.General(p.PesoInicialMedio) + " kg).");
  }
  if (!(p.CondCorpMed >= 1 && p.CondCorpMed <= 9)) {
    throw Exception("Condição corporal deve estar entre 1 e 9 (informada: " +
                    f.General(p.CondCorpMed) + ").");
  }
  if (!(p.Rendimento > 0 && p.Rendimento <= 100)) {
    throw Exception("Rendimento de carcaça deve estar entre 0 e 100 % (informado: " +
                    f.General(p.Rendimento) + ").");
  }
  if (!(p.CoefMantenca > 0)) throw Exception("Coeficiente de mantença deve ser maior que zero.");
  if (p.NAnimais < 1) throw Exception("O lote deve ter pelo menos um animal.");

  // B1: initial composition from condition score and live weight.
  const double sbw = kSBWPerLW * p.PesoInicialMedio;
  const double ebw = kEBWPerSBW * sbw;
  const double fatPercent = FatPercentFromBCS(p.CondCorpMed, sbw, matureWeight);
  if (!(fatPercent > 0)) {
    throw Exception("Peso vivo inicial (" + f.General(p.PesoInicialMedio) +
                    " kg) é baixo demais para o peso adulto informado (" +
                    f.General(matureWeight) + " kg).");
  }
  // Example: 400 kg live weight, mature 500 kg and score 5 give 110.5 kg fat and 0.677 × 0.2201 ×
  // 342.1 = 51.0 kg protein.
  const double fat0 = fatPercent * ebw / 100;
  const double protein0 = (1 - fatPercent / 100) * kProteinInLean * ebw;

  FRecordAccess = p.AcessoRegistro;
  FOutNAnimals->SetValue(p.NAnimais);
  FOutBCS->SetValue(p.CondCorpMed);
  FLcGrazing = false;
  FLcInitialLW = p.PesoInicialMedio;
  FOutCurrLW->SetValue(FLcInitialLW);
  FLcMatureWeight = matureWeight;
  FLcCarcassDressing = p.Rendimento;
  FLcUserAdj_DMI = p.AjusteIMS;
  FLcAdj_DMI = p.AjusteIMS * p.CoefIMS;
  FOutIMSAdj->SetValue(FLcAdj_DMI);
  FLcUserAdj_CP = p.AjustePB;
  FLcAdj_CP = p.AjustePB * p.CoefPB;
  FLcMaintCoef = p.CoefMantenca;
  // Example: a maintenance coefficient of 1.1 gives 0.0847 Mcal per kg^0.75.
  FLcAlpha = p.CoefMantenca * NEmRef;

  FLcBodyFat.SetInitialValue(fat0);
  FLcBodyProtein.SetInitialValue(protein0);
  // ComputeAuxiliaries recomputes this ratio with the mature-weight multiplier; here it only feeds
  // the starting DNA (500 kg gives 0.667).
  FAuxMatWtRatio = FLcMatureWeight / RefWt;
  FLcBodyDNA.SetInitialValue(InitialDNA(protein0, fat0, FAuxMatWtRatio, 0));
}

void MobModel::ResetState() {
  FLcBodyDNA.Reset();
  FLcBodyProtein.Reset();
  FLcBodyFat.Reset();
}

// Fixed values that do not depend on the animal: % of DM for K, S and Mg, and mg/kg DM for the
// trace minerals.
void MobModel::CalcNutRequirements(double) {
  FOutKReq->SetValue(0.8);
  FOutSReq->SetValue(0.15);
  FOutMgReq->SetValue(0.1);
  FOutCoReq->SetValue(0.1);
  FOutCuReq->SetValue(10);
  FOutFeReq->SetValue(50);
  FOutIReq->SetValue(0.5);
  FOutMnReq->SetValue(20);
  FOutSeReq->SetValue(0.1);
  FOutZnReq->SetValue(30);
}

// Only these three links are required; DMI, EE and the multipliers fall back through ValueOr or,
// for intake, to -1.
void MobModel::CheckLinks() const {
  const char* missing = !FIngestaME    ? "IngestaME não conectado"
                        : !FIngestaDIP ? "IngestaDIP não conectado"
                        : !FIngestaCP  ? "IngestaCP não conectado"
                                       : nullptr;
  if (missing) {
    throw Exception(std::string("Input ") + missing + " não foi conectado " + "à classe " + ClassName());
  }
}

void MobModel::Initialize() {
  ResetState();
  // 385 × (0.0461 / 0.143)^1.37 is about 81.6 kg, so 51 kg of body protein reports a maturity of
  // 0.62.
  FLcMaxProtMass = DNAmax * std::pow(kSynth / kDeg, 1.37);
  FOutTDNReq->SetValue(-1);
  FOutEEReq->SetValue(-1);
  FOutFDINReq->SetValue(-1);
  FOutFDNReq->SetValue(-1);
  FOutNPNReq->SetValue(1);
  FOutNutDMIFactor->SetValue(0.8);
  CalcNutRequirements(0);
  // Links are checked before Evaluate dereferences them. The shares Evaluate computes are then
  // overwritten with -1 until the first step, and the accumulators are zeroed.
  CheckLinks();
  Evaluate();
  FOutCPReq->SetValue(-1);
  FOutDIPReq->SetValue(-1);
  FOutPReq->SetValue(-1);
  FOutCaReq->SetValue(-1);
  FOutInstLWG->SetValue(-1);
  FOutAvgLWG->SetValue(-1);
  FOutAvgDMI->SetValue(-1);
  FOutAccLWG->SetValue(0);
  FOutAccCWTGain->SetValue(0);
  FOutAccDMI->SetValue(0);
}

// Leaves the states and accumulators untouched, so repeated calls at different intakes are
// independent.
void MobModel::Evaluate() {
  ComputeAuxiliaries();
  ComputeRates();
  ComputeOutputs();
}

// Stops the run when a simulation control is attached, and always throws, so the caller never
// continues.
void MobModel::Abort(const std::string& message) {
  if (SimulationControl* clock = SimControl()) clock->AbortSim(message);
  throw Exception(message);
}

void MobModel::ComputeBodyWeights() {
  const double protein = FLcBodyProtein.Value();
  const double fat = FLcBodyFat.Value();
  FAuxEBW = protein / kProteinInLean + fat;
  // Written so that a body that has lost all meaning (NaN) fails too.
  if (!(fat / FAuxEBW >= 0.03)) Abort(kStarvationMessage);
  FAuxSBW = FAuxEBW / kEBWPerSBW;
  FAuxLW = FAuxSBW / kSBWPerLW;
}

void MobModel::ComputeAuxiliaries() {
  const double me = *FIngestaME;
  FAuxMatWtRatio = FLcMatureWeight * ValueOr(FTech_MatWt_Mult, 1) / RefWt;
  ComputeBodyWeights();

  // Intake and energy demand.
  const double v = std::min(IntA - IntB * FAuxEBW / (RefWt * FAuxMatWtRatio), IntCap);
  FAuxMEInorm = std::pow(FAuxEBW, 0.73) * kIntake * v;
  // Each unit of the maintenance coefficient above 1 adds 1.2 units of demand: coefficient 1.1
  // gives 1.12 × normal.
  FAuxMEDemand = ((FLcMaintCoef - 1) * 1.2 + 1) * FAuxMEInorm;
  FOutIMSAdj->SetValue(((5 - FOutBCS->Value()) * kBCSIntake + 1) * FLcAdj_DMI * kIntake);
  const double rumenEffInput = ValueOr(FInTech_RumenEff_Mult, 1);
  const double rumenEff = rumenEffInput < 0 ? 1 : rumenEffInput;
  // With ME not positive the factor keeps its previous value, which is 0.8 after Initialize.
  if (me > 0) {
    FOutNutDMIFactor->SetValue(nrc2000::NutritionalDMIFactor(
        me, rumenEff, FLcMaintCoef < 0.9 ? nrc2000::kDMICoefficientsA : nrc2000::kDMICoefficientsB));
  }
  // An intake that is not linked or not positive is -1; that makes MEI and P negative.
  FAuxDMI = -1;
  if (FDMIIn) {
    if (*FDMIIn > 0) {
      FAuxDMI = *FDMIIn;
      FAuxDMIperc = FAuxDMI * 100 / FAuxLW;
    } else {
      FAuxDMIperc = -1;
    }
  }
  FAuxMEI = FAuxDMI * me;
  // P is intake energy over demand; at P = 1 both nutrition factors equal 1 (1.7 − 0.7, and 0.46 /
  // 1.15 + 0.6).
  FAuxP = FAuxMEI / FAuxMEDemand;

  // Nutrition factors and protein turnover.
  FAuxNut1 = Nut1B * FAuxP + Nut1A;
  FAuxNut2 = Nut2B * FAuxP / (FAuxP + Nut2C) + Nut2A;
  FAuxProtSyn = std::pow(FLcBodyDNA.Value(), 0.73) * kSynth * FAuxNut2;
  FAuxProtDeg = std::pow(FLcBodyProtein.Value(), 0.73) * kDeg;

  // Maintenance and retained energy.
  const double grazingTime = ValueOr(FInGrazingTime, 0);
  const double grazingActivity =
      grazingTime > 0 ? grazingTime * FAuxSBW * 0.02 * (FLcAlpha / NEmRef) : 0;
  if (me > 0) {
    // The rumen multiplier enters as linked here, even when negative; the
    // maintenance efficiency uses 0.0105 in its ME² term.
    const double km = rumenEffInput * (1.37 - 0.138 * me + 0.0105 * me * me - 1.12 / me);
    const double kg = 1.42 - 0.174 * me + 0.0122 * me * me - 1.65 / me;
    const double bcs = FOutBCS->Value();
    // At score 5 the condition factor is 1. With 384 kg SBW the net maintenance energy is about
    // 86.7 × 0.077 = 6.68 Mcal, so ME for maintenance is about 10.3 Mcal. 8 kg DM at 2.6 Mcal then
    // retains (20.8 − 10.3) × 0.416 ≈ 4.4 Mcal.
    FAuxNEmaint = ((bcs - 1) * 0.02 + 0.92) * std::pow(FAuxSBW, 0.75) * FLcAlpha *
                  ValueOr(FInTech_Maint_Mult, 1);
    FAuxMEmaint = FAuxNEmaint / km + grazingActivity;
    FAuxRE = (FAuxMEI - FAuxMEmaint) * kg;
  } else {
    FAuxNEmaint = 0;
    FAuxMEmaint = 0;
    FAuxRE = 0;
  }
}

void MobModel::ComputeRates() {
  FRateProtein = FAuxProtSyn - FAuxProtDeg;
  // Retained energy left after protein gain becomes fat, so fat falls when protein gain costs more
  // than is retained.
  FRateFat = (FAuxRE - FRateProtein * EProt) / EFat;
  // DNA moves toward its mature level. A multiplier above 1 counts double: 1.1 scales accretion by
  // 1.2.
  FRateDNA = (DNAmax * FAuxMatWtRatio - FLcBodyDNA.Value()) * FAuxNut1 * kDNA *
             ((ValueOr(FTech_S_Mult, 1) - 1) * 2 + 1);
}

void MobModel::ComputeOutputs() {
  // Called again because Calculate has just moved the state since ComputeAuxiliaries ran.
  ComputeBodyWeights();
  const double protein = FLcBodyProtein.Value();
  const double fat = FLcBodyFat.Value();
  const double lw = FAuxLW;
  FOutCurrLW->SetValue(lw);
  FOutMethane->SetValue(FAuxDMI * 17);
  FOutCarcassWt->SetValue(lw * FLcCarcassDressing / 100);
  FOutBodyFat->SetValue(fat);
  FOutBodyProtein->SetValue(protein);
  FOutMaturity->SetValue(protein / FLcMaxProtMass);
  FOutDMI->SetValue(FAuxDMI);
  FOutDMIperc->SetValue(FAuxDMIperc);
  const double fatPercent = fat * 100 / FAuxEBW;
  FOutFatPercent->SetValue(fatPercent);
  // The score follows the body's fat percent, and the next maintenance energy reads it.
  FOutBCS->SetValue(BCSFromFatPercent(fatPercent, FAuxSBW, FLcMatureWeight));

  // Gain of fat-free empty body (protein / 0.2201) plus fat, converted to shrunk and then to live
  // weight.
  FAuxSWG = (FRateProtein / kProteinInLean + FRateFat) / kEBWPerSBW;
  FOutInstLWG->SetValue(FAuxSWG / kSBWPerLW);
  FOutSubCutFat->SetValue(std::max((fatPercent - 9) * 0.667, 0.0));
  FOutInstCWTGain->SetValue(FOutInstLWG->Value() * FLcCarcassDressing / 100);

  // Protein requirements and supply.
  const double me = *FIngestaME;
  const double cp = *FIngestaCP;
  const double dip = *FIngestaDIP;
  const double equivalentWeight =
      FAuxEBW * FLcMatureWeight * ValueOr(FTech_MatWt_Mult, 1) / RefWt;
  const double uip = cp - dip;
  const double ee = ValueOr(FInIngestaEE, 3.0);
  double tdn = nrc2000::METoTDN(me);
  // Above 3.5 % ether extract, TDN loses 2.25 points per percent: 5 % EE removes 11.25.
  if (ee > 3.5) tdn -= FatTDN * ee;
  const double microbial = ValueOr(FInC_Microbiano, 0);
  // Bacterial growth that is not positive or not linked counts as 13, the same figure Diet starts
  // with.
  FLcC_Microbiano = microbial > 0 ? microbial : 13;
  nrc2000::CalcMPRequirements(FAuxMP, FAuxSBW, FAuxSWG, equivalentWeight, tdn, FAuxDMI, FAuxRE,
                              dip * FAuxDMI * 10, uip * FAuxDMI * 10, FLcC_Microbiano);

  // Requirements as % of the day's dry matter (g/day over DMI x 10).
  const double perDM = FAuxDMI * 10;
  // Fibre-bound N of a ration that does not give it counts as when unlinked.
  const double boundN = ValueOr(FInIngestaNFDA, 1.0);
  // Fibre-bound N that is not given adds 1.
  FOutCPReq->SetValue(1.15 * FAuxMP.cpRequired / perDM + (IsGiven(boundN) ? boundN : 1.0));
  FOutDIPReq->SetValue(FAuxMP.dipRequired / perDM);
  // Degradable protein short of what the rumen microbes need limits the
  // energy the animal can use. Both sides are % of the day's dry matter.
  if (dip > 0) {
    const double surplus = dip - FOutDIPReq->Value();
    // Example: DIP 6 % against 8 % required gives √0.75 = 0.866, which scales the published ME
    // demand.
    FAuxDIPConstr = surplus >= 0 ? 1 : std::sqrt(dip / FOutDIPReq->Value());
  }
  const double netProteinGain = FAuxMP.mpGain * FAuxMP.mpNpEfficiency;
  FOutCaReq->SetValue((lw * 0.0154 / 0.5 + netProteinGain * 0.071 / 0.5) / perDM);
  FOutPReq->SetValue((lw * 0.016 / 0.68 + netProteinGain * 0.045 / 0.68) / perDM);
  FOutNaReq->SetValue((FOutInstLWG->Value() * 1.4 + lw * 15 / 1000) / perDM);
  // Before the first day's intake there is no dry matter to share the needs
  // over: no requirement as % of it.
  if (!(FAuxDMI > 0)) {
    for (OutputVariable* share : {FOutCPReq, FOutDIPReq, FOutCaReq, FOutPReq, FOutNaReq}) {
      share->SetValue(kNotGiven);
    }
  }
  FOutMEDemand->SetValue(FAuxMEDemand * FAuxDIPConstr);
}

void MobModel::Calculate(double dt) {
  // Only an ME of exactly zero aborts here; a negative ME passes on to the energy branches, which
  // treat it as no energy.
  if (*FIngestaME == 0) Abort(kZeroEnergyMessage);
  ComputeAuxiliaries();
  ComputeRates();
  // All three states step with rates taken from the state before the step, and outputs are then
  // derived from the new state.
  FLcBodyFat.EulerDelta(FRateFat, dt);
  FLcBodyProtein.EulerDelta(FRateProtein, dt);
  FLcBodyDNA.EulerDelta(FRateDNA, dt);
  ComputeOutputs();

  const double lw = FAuxLW;
  FOutAccLWG->SetValue(lw - FLcInitialLW);
  FOutAccCWTGain->SetValue((lw - FLcInitialLW) * FLcCarcassDressing / 100);
  FOutAccDMI->SetValue(FOutAccDMI->Value() + FAuxDMI * dt);
  // Example: with CurrentTime() 9 and dt 1, the averages divide the accumulators by 10.
  const double elapsed = dt + CurrentTime();
  if (elapsed > 0) {
    FOutAvgDMI->SetValue(FOutAccDMI->Value() / elapsed);
    FOutAvgLWG->SetValue(FOutAccLWG->Value() / elapsed);
  } else {
    FOutAvgDMI->SetValue(-1);
    FOutAvgLWG->SetValue(-1);
  }
  // A final weight of 0 or less means the run ends by time alone.
  if (FDecisFinalLW > 0 && lw > FDecisFinalLW) {
    // The stop is requested only when a simulation control is attached; the final weight of 0 or
    // less ends the run by time alone.
    if (SimulationControl* clock = SimControl()) clock->Stop();
  }
}

// A snapshot of the auxiliaries from the latest evaluation or step.
MobModel::DailyFigures MobModel::Figures() const {
  return {FAuxEBW, FAuxSBW,     FAuxLW, FAuxMEDemand, FAuxMEI, FAuxMEmaint,
          FAuxNEmaint, FAuxRE, FAuxP, FAuxDMI, FAuxMP};
}

std::string MobModel::GetStateStr() const {
  const NumberFormat& f = NumberFormat::Current();
  std::string text;
  auto line = [&](const char* label, double value) { text += label + f.General(value) + "\r\n"; };
  text += std::string("Grazing = ") + (FLcGrazing ? "True" : "False") + "\r\n";
  line("Initial LW = ", FLcInitialLW);
  line("Final LW = ", FDecisFinalLW);
  line("MatureLW = ", FLcMatureWeight);
  line("Max protein mass = ", FLcMaxProtMass);
  line("Carcass dressing = ", FLcCarcassDressing);
  line("Maintenance Parameter = ", FLcAlpha);
  line("Maintenance Adjust = ", FLcMaintCoef);
  line("DMI Parameter = ", FLcAdj_DMI);
  line("CP Adjust = ", FLcAdj_CP);
  line("Crescimento Microbiano = ", FLcC_Microbiano);
  line("DNA mass = ", FLcBodyDNA.Value());
  line("Protein mass = ", FLcBodyProtein.Value());
  line("Fat mass = ", FLcBodyFat.Value());
  return text;
}

}  // namespace ostrelina
