#include "models/mob_model.h"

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
  return (0.0833 * bcs + 0.333) * (sbw * RefWt / matureWeight - 54.6) / (0.01 * sbw + 8.26);
}

// The inverse: condition score from fat percent at the same shrunk weight.
double BCSFromFatPercent(double fatPercent, double sbw, double matureWeight) {
  return fatPercent * (0.01 * sbw + 8.26) / ((sbw * RefWt / matureWeight - 54.6) * 0.0833) -
         3.997599;
}

// DNA of a body with protein P and fat F whose net protein synthesis first
// reaches `target`, searched upwards from the steady state in 0.5 % steps.
double InitialDNA(double protein, double fat, double ratio, double target) {
  const double ebw = protein / kProteinInLean + fat;
  const double y = (0.0003878 * ebw / ratio + 0.1681) * 0.2 / (0.0003878 * ebw + 0.3181) + 0.83;
  const double z0 = protein * std::pow(kDeg / (kSynth * y), 1 / 0.73);
  double z = z0;
  double net;
  do {
    net = y * kSynth * std::pow(z, 0.73) - kDeg * std::pow(protein, 0.73);
    z *= 1.005;
  } while (!(net >= target || z >= 1.5 * z0));
  return z;
}

double ValueOr(const Extended* input, double fallback) { return input ? *input : fallback; }

}  // namespace

MobModel::MobModel(Component* owner) : SimObject(owner) {
  auto out = [this](vr::Row row) { return &AddOutput(CatalogueRow(row)); };
  out_methane_ = out(vr::Emissao_Metano_236);
  out_curr_lw_ = out(vr::Peso_201);
  out_body_fat_ = out(vr::Gordura_Corporal_202);
  out_body_protein_ = out(vr::Proteina_Corporal_203);
  out_dmi_ = out(vr::IMS_204);
  out_acc_dmi_ = out(vr::Ingestao_Acumulada_Materia_Seca_238);
  out_avg_dmi_ = out(vr::Ingestao_Media_Materia_Seca_239);
  out_dmi_perc_ = out(vr::IMS_Percentual_205);
  out_bcs_ = out(vr::Condicao_corporal_206);
  out_sub_cut_fat_ = out(vr::Gordura_subcutanea_207);
  out_carcass_wt_ = out(vr::Peso_carcaca_208);
  out_maturity_ = out(vr::Maturidade_209);
  out_fat_percent_ = out(vr::Porcentagem_gordura_210);
  out_inst_lwg_ = out(vr::Taxa_ganho_peso_211);
  out_avg_lwg_ = out(vr::Ganho_peso_medio_212);
  out_acc_lwg_ = out(vr::Ganho_peso_acumulado_237);
  out_inst_cwt_gain_ = out(vr::Taxa_ganho_carcaca_213);
  out_acc_cwt_gain_ = out(vr::Provisorio_1);
  out_tdn_req_ = out(vr::Exig_NDT_214);
  out_ee_req_ = out(vr::Exig_EE_215);
  out_fdin_req_ = out(vr::Exig_NDT_217);
  out_fdn_req_ = out(vr::Exig_FDN_219);
  out_npn_req_ = out(vr::Exig_NNP_220);
  out_cp_req_ = out(vr::Exig_PB_216);
  out_dip_req_ = out(vr::Exig_PDR_218);
  out_ca_req_ = out(vr::Exig_Ca_221);
  out_p_req_ = out(vr::Exig_P_222);
  out_na_req_ = out(vr::Exig_Na_223);
  out_k_req_ = out(vr::Exig_K_224);
  out_s_req_ = out(vr::Exig_S_225);
  out_mg_req_ = out(vr::Exig_Mg_226);
  out_co_req_ = out(vr::Exig_Co_227);
  out_cu_req_ = out(vr::Exig_Cu_228);
  out_fe_req_ = out(vr::Exig_Fe_229);
  out_i_req_ = out(vr::Exig_I_230);
  out_mn_req_ = out(vr::Exig_Mn_231);
  out_se_req_ = out(vr::Exig_Se_232);
  out_zn_req_ = out(vr::Exig_Zn_233);
  out_me_demand_ = out(vr::Demanda_ME_234);
  out_n_animals_ = out(vr::Numero_Animais_235);
  out_nut_dmi_factor_ = out(vr::Restricao_Nutricional_2208);
  out_ims_adj_ = std::make_unique<OutputVariable>(CatalogueRow(vr::Provisorio_1));
}

MobModel::~MobModel() = default;

void MobModel::SetState(const MobParameters& p) {
  const NumberFormat& f = NumberFormat::Current();
  const double matureWeight = p.PesoAdulto * p.CoefPesoMaturidadeCategoria;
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
  const double fat0 = fatPercent * ebw / 100;
  const double protein0 = (1 - fatPercent / 100) * kProteinInLean * ebw;

  record_access_ = p.AcessoRegistro;
  out_n_animals_->SetValue(p.NAnimais);
  out_bcs_->SetValue(p.CondCorpMed);
  lc_grazing_ = false;
  lc_initial_lw_ = p.PesoInicialMedio;
  out_curr_lw_->SetValue(lc_initial_lw_);
  lc_mature_weight_ = matureWeight;
  lc_carcass_dressing_ = p.Rendimento;
  lc_user_adj_dmi_ = p.AjusteIMS;
  lc_adj_dmi_ = p.AjusteIMS * p.CoefIMS;
  out_ims_adj_->SetValue(lc_adj_dmi_);
  lc_user_adj_cp_ = p.AjustePB;
  lc_adj_cp_ = p.AjustePB * p.CoefPB;
  lc_maint_coef_ = p.CoefMantenca;
  lc_alpha_ = p.CoefMantenca * NEmRef;

  lc_body_fat_.SetInitialValue(fat0);
  lc_body_protein_.SetInitialValue(protein0);
  aux_mat_wt_ratio_ = lc_mature_weight_ / RefWt;
  lc_body_dna_.SetInitialValue(InitialDNA(protein0, fat0, aux_mat_wt_ratio_, 0));
}

void MobModel::ResetState() {
  lc_body_dna_.Reset();
  lc_body_protein_.Reset();
  lc_body_fat_.Reset();
}

void MobModel::CalcNutRequirements(double) {
  out_k_req_->SetValue(0.8);
  out_s_req_->SetValue(0.15);
  out_mg_req_->SetValue(0.1);
  out_co_req_->SetValue(0.1);
  out_cu_req_->SetValue(10);
  out_fe_req_->SetValue(50);
  out_i_req_->SetValue(0.5);
  out_mn_req_->SetValue(20);
  out_se_req_->SetValue(0.1);
  out_zn_req_->SetValue(30);
}

void MobModel::CheckLinks() const {
  const char* missing = !ingesta_me_    ? "IngestaME não conectado"
                        : !ingesta_dip_ ? "IngestaDIP não conectado"
                        : !ingesta_cp_  ? "IngestaCP não conectado"
                                       : nullptr;
  if (missing) {
    throw Exception(std::string("Input ") + missing + " não foi conectado " + "à classe " + ClassName());
  }
}

void MobModel::Initialize() {
  ResetState();
  lc_max_prot_mass_ = DNAmax * std::pow(kSynth / kDeg, 1.37);
  out_tdn_req_->SetValue(-1);
  out_ee_req_->SetValue(-1);
  out_fdin_req_->SetValue(-1);
  out_fdn_req_->SetValue(-1);
  out_npn_req_->SetValue(1);
  out_nut_dmi_factor_->SetValue(0.8);
  CalcNutRequirements(0);
  CheckLinks();
  Evaluate();
  out_cp_req_->SetValue(-1);
  out_dip_req_->SetValue(-1);
  out_p_req_->SetValue(-1);
  out_ca_req_->SetValue(-1);
  out_inst_lwg_->SetValue(-1);
  out_avg_lwg_->SetValue(-1);
  out_avg_dmi_->SetValue(-1);
  out_acc_lwg_->SetValue(0);
  out_acc_cwt_gain_->SetValue(0);
  out_acc_dmi_->SetValue(0);
}

void MobModel::Evaluate() {
  ComputeAuxiliaries();
  ComputeRates();
  ComputeOutputs();
}

void MobModel::Abort(const std::string& message) {
  if (SimulationControl* clock = SimControl()) clock->AbortSim(message);
  throw Exception(message);
}

void MobModel::ComputeBodyWeights() {
  const double protein = lc_body_protein_.Value();
  const double fat = lc_body_fat_.Value();
  aux_ebw_ = protein / kProteinInLean + fat;
  // Written so that a body that has lost all meaning (NaN) fails too.
  if (!(fat / aux_ebw_ >= 0.03)) Abort(kStarvationMessage);
  aux_sbw_ = aux_ebw_ / kEBWPerSBW;
  aux_lw_ = aux_sbw_ / kSBWPerLW;
}

void MobModel::ComputeAuxiliaries() {
  const double me = *ingesta_me_;
  aux_mat_wt_ratio_ = lc_mature_weight_ * ValueOr(tech_mat_wt_mult_, 1) / RefWt;
  ComputeBodyWeights();

  // Intake and energy demand.
  const double v = std::min(IntA - IntB * aux_ebw_ / (RefWt * aux_mat_wt_ratio_), IntCap);
  aux_mei_norm_ = std::pow(aux_ebw_, 0.73) * kIntake * v;
  aux_me_demand_ = ((lc_maint_coef_ - 1) * 1.2 + 1) * aux_mei_norm_;
  out_ims_adj_->SetValue(((5 - out_bcs_->Value()) * kBCSIntake + 1) * lc_adj_dmi_ * kIntake);
  const double rumenEffInput = ValueOr(in_tech_rumen_eff_mult_, 1);
  const double rumenEff = rumenEffInput < 0 ? 1 : rumenEffInput;
  if (me > 0) {
    out_nut_dmi_factor_->SetValue(nrc2000::NutritionalDMIFactor(
        me, rumenEff, lc_maint_coef_ < 0.9 ? nrc2000::kDMICoefficientsA : nrc2000::kDMICoefficientsB));
  }
  aux_dmi_ = -1;
  if (dmi_in_) {
    if (*dmi_in_ > 0) {
      aux_dmi_ = *dmi_in_;
      aux_dmi_perc_ = aux_dmi_ * 100 / aux_lw_;
    } else {
      aux_dmi_perc_ = -1;
    }
  }
  aux_mei_ = aux_dmi_ * me;
  aux_p_ = aux_mei_ / aux_me_demand_;

  // Nutrition factors and protein turnover.
  aux_nut1_ = Nut1B * aux_p_ + Nut1A;
  aux_nut2_ = Nut2B * aux_p_ / (aux_p_ + Nut2C) + Nut2A;
  aux_prot_syn_ = std::pow(lc_body_dna_.Value(), 0.73) * kSynth * aux_nut2_;
  aux_prot_deg_ = std::pow(lc_body_protein_.Value(), 0.73) * kDeg;

  // Maintenance and retained energy.
  const double grazingTime = ValueOr(in_grazing_time_, 0);
  const double grazingActivity =
      grazingTime > 0 ? grazingTime * aux_sbw_ * 0.02 * (lc_alpha_ / NEmRef) : 0;
  if (me > 0) {
    // The rumen multiplier enters as linked here, even when negative; the
    // maintenance efficiency uses 0.0105 in its ME² term.
    const double km = rumenEffInput * (1.37 - 0.138 * me + 0.0105 * me * me - 1.12 / me);
    const double kg = 1.42 - 0.174 * me + 0.0122 * me * me - 1.65 / me;
    const double bcs = out_bcs_->Value();
    aux_ne_maint_ = ((bcs - 1) * 0.02 + 0.92) * std::pow(aux_sbw_, 0.75) * lc_alpha_ *
                  ValueOr(in_tech_maint_mult_, 1);
    aux_me_maint_ = aux_ne_maint_ / km + grazingActivity;
    aux_re_ = (aux_mei_ - aux_me_maint_) * kg;
  } else {
    aux_ne_maint_ = 0;
    aux_me_maint_ = 0;
    aux_re_ = 0;
  }
}

void MobModel::ComputeRates() {
  rate_protein_ = aux_prot_syn_ - aux_prot_deg_;
  rate_fat_ = (aux_re_ - rate_protein_ * EProt) / EFat;
  rate_dna_ = (DNAmax * aux_mat_wt_ratio_ - lc_body_dna_.Value()) * aux_nut1_ * kDNA *
             ((ValueOr(tech_s_mult_, 1) - 1) * 2 + 1);
}

void MobModel::ComputeOutputs() {
  ComputeBodyWeights();
  const double protein = lc_body_protein_.Value();
  const double fat = lc_body_fat_.Value();
  const double lw = aux_lw_;
  out_curr_lw_->SetValue(lw);
  out_methane_->SetValue(aux_dmi_ * 17);
  out_carcass_wt_->SetValue(lw * lc_carcass_dressing_ / 100);
  out_body_fat_->SetValue(fat);
  out_body_protein_->SetValue(protein);
  out_maturity_->SetValue(protein / lc_max_prot_mass_);
  out_dmi_->SetValue(aux_dmi_);
  out_dmi_perc_->SetValue(aux_dmi_perc_);
  const double fatPercent = fat * 100 / aux_ebw_;
  out_fat_percent_->SetValue(fatPercent);
  out_bcs_->SetValue(BCSFromFatPercent(fatPercent, aux_sbw_, lc_mature_weight_));

  aux_swg_ = (rate_protein_ / kProteinInLean + rate_fat_) / kEBWPerSBW;
  out_inst_lwg_->SetValue(aux_swg_ / kSBWPerLW);
  out_sub_cut_fat_->SetValue(std::max((fatPercent - 9) * 0.667, 0.0));
  out_inst_cwt_gain_->SetValue(out_inst_lwg_->Value() * lc_carcass_dressing_ / 100);

  // Protein requirements and supply.
  const double me = *ingesta_me_;
  const double cp = *ingesta_cp_;
  const double dip = *ingesta_dip_;
  const double equivalentWeight =
      aux_ebw_ * lc_mature_weight_ * ValueOr(tech_mat_wt_mult_, 1) / RefWt;
  const double uip = cp - dip;
  const double ee = ValueOr(in_ingesta_ee_, 3.0);
  double tdn = nrc2000::METoTDN(me);
  if (ee > 3.5) tdn -= FatTDN * ee;
  const double microbial = ValueOr(in_c_microbiano_, 0);
  lc_c_microbiano_ = microbial > 0 ? microbial : 13;
  nrc2000::CalcMPRequirements(aux_mp_, aux_sbw_, aux_swg_, equivalentWeight, tdn, aux_dmi_, aux_re_,
                              dip * aux_dmi_ * 10, uip * aux_dmi_ * 10, lc_c_microbiano_);

  // Requirements as % of the day's dry matter (g/day over DMI x 10).
  const double perDM = aux_dmi_ * 10;
  // Fibre-bound N of a ration that does not give it counts as when unlinked.
  const double boundN = ValueOr(in_ingesta_nfda_, 1.0);
  out_cp_req_->SetValue(1.15 * aux_mp_.cpRequired / perDM + (IsGiven(boundN) ? boundN : 1.0));
  out_dip_req_->SetValue(aux_mp_.dipRequired / perDM);
  // Degradable protein short of what the rumen microbes need limits the
  // energy the animal can use. Both sides are % of the day's dry matter.
  if (dip > 0) {
    const double surplus = dip - out_dip_req_->Value();
    aux_dip_constr_ = surplus >= 0 ? 1 : std::sqrt(dip / out_dip_req_->Value());
  }
  const double netProteinGain = aux_mp_.mpGain * aux_mp_.mpNpEfficiency;
  out_ca_req_->SetValue((lw * 0.0154 / 0.5 + netProteinGain * 0.071 / 0.5) / perDM);
  out_p_req_->SetValue((lw * 0.016 / 0.68 + netProteinGain * 0.045 / 0.68) / perDM);
  out_na_req_->SetValue((out_inst_lwg_->Value() * 1.4 + lw * 15 / 1000) / perDM);
  // Before the first day's intake there is no dry matter to share the needs
  // over: no requirement as % of it.
  if (!(aux_dmi_ > 0)) {
    for (OutputVariable* share : {out_cp_req_, out_dip_req_, out_ca_req_, out_p_req_, out_na_req_}) {
      share->SetValue(kNotGiven);
    }
  }
  out_me_demand_->SetValue(aux_me_demand_ * aux_dip_constr_);
}

void MobModel::Calculate(double dt) {
  if (*ingesta_me_ == 0) Abort(kZeroEnergyMessage);
  ComputeAuxiliaries();
  ComputeRates();
  lc_body_fat_.EulerDelta(rate_fat_, dt);
  lc_body_protein_.EulerDelta(rate_protein_, dt);
  lc_body_dna_.EulerDelta(rate_dna_, dt);
  ComputeOutputs();

  const double lw = aux_lw_;
  out_acc_lwg_->SetValue(lw - lc_initial_lw_);
  out_acc_cwt_gain_->SetValue((lw - lc_initial_lw_) * lc_carcass_dressing_ / 100);
  out_acc_dmi_->SetValue(out_acc_dmi_->Value() + aux_dmi_ * dt);
  const double elapsed = dt + CurrentTime();
  if (elapsed > 0) {
    out_avg_dmi_->SetValue(out_acc_dmi_->Value() / elapsed);
    out_avg_lwg_->SetValue(out_acc_lwg_->Value() / elapsed);
  } else {
    out_avg_dmi_->SetValue(-1);
    out_avg_lwg_->SetValue(-1);
  }
  // A final weight of 0 or less means the run ends by time alone.
  if (decis_final_lw_ > 0 && lw > decis_final_lw_) {
    if (SimulationControl* clock = SimControl()) clock->Stop();
  }
}

MobModel::DailyFigures MobModel::Figures() const {
  return {aux_ebw_, aux_sbw_,     aux_lw_, aux_me_demand_, aux_mei_, aux_me_maint_,
          aux_ne_maint_, aux_re_, aux_p_, aux_dmi_, aux_mp_};
}

std::string MobModel::GetStateStr() const {
  const NumberFormat& f = NumberFormat::Current();
  std::string text;
  auto line = [&](const char* label, double value) { text += label + f.General(value) + "\r\n"; };
  text += std::string("Grazing = ") + (lc_grazing_ ? "True" : "False") + "\r\n";
  line("Initial LW = ", lc_initial_lw_);
  line("Final LW = ", decis_final_lw_);
  line("MatureLW = ", lc_mature_weight_);
  line("Max protein mass = ", lc_max_prot_mass_);
  line("Carcass dressing = ", lc_carcass_dressing_);
  line("Maintenance Parameter = ", lc_alpha_);
  line("Maintenance Adjust = ", lc_maint_coef_);
  line("DMI Parameter = ", lc_adj_dmi_);
  line("CP Adjust = ", lc_adj_cp_);
  line("Crescimento Microbiano = ", lc_c_microbiano_);
  line("DNA mass = ", lc_body_dna_.Value());
  line("Protein mass = ", lc_body_protein_.Value());
  line("Fat mass = ", lc_body_fat_.Value());
  return text;
}

}  // namespace ostrelina
