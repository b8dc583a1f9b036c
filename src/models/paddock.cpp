#include "models/paddock.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"
#include "kernel/sim_exceptions.h"
#include "kernel/variable_catalogue.h"
#include "models/nrc2000.h"

namespace ostrelina {
namespace {

// Thermal time from appearance to senescence, degree-days, and number of
// age states of each fraction.
constexpr Extended kLeafLifeSpan = 300;
constexpr Extended kStemLifeSpan = 600;
constexpr int kLeafStates = 10;
constexpr int kStemStates = 30;

// Extra growth with warmth, kg DM/ha per (degree-day)^2: 850 x 0.001.
constexpr Extended kGrowthCurvature = 0.85;
// Stem growth falls off above 70 % of a 9000 kg DM/ha ceiling, with a scale
// of 30 % of it.
constexpr Extended kStemCeilingStart = 6300;
constexpr Extended kStemCeilingScale = 2700;
// Dead material decomposed per day per (degree-day)^2 and kg DM/ha.
constexpr Extended kDecomposition = 0.001;
// Least herbage a paddock can be grazed on, kg DM/ha.
constexpr Extended kMinimumHerbage = 100;

const char* const kMinimumHerbageMessage =
    "Erro na simulação: massa de forragem atingiu valor abaixo do mínimo permitido";

// The mass a reference feed keeps when its composition is (re)entered:
// -1 marks a mass not given.
double KeptMass(const T_Feed& feed) { return feed.FQtty > 0 ? feed.FQtty : -1; }

Extended ValueOrZero(const Extended* input) { return input ? *input : 0; }

void CheckInitialMass(Extended mass, const char* fraction) {
  if (!(mass >= 0)) {
    throw Exception(std::string("A massa inicial de ") + fraction +
                    " não pode ser negativa (informada: " +
                    NumberFormat::Current().General(mass) + " kg MS/ha).");
  }
}

}  // namespace

TSimPaddock::TSimPaddock(TComponent* owner)
    : TSimObject(owner),
      FOutLeafMass(AddOutput(CatalogueRow(vr::Massa_folhas_1801))),
      FOutStemMass(AddOutput(CatalogueRow(vr::Massa_hastes_1802))),
      FOutDeadMass(AddOutput(CatalogueRow(vr::Massa_Material_Morto_1803))),
      FOutHerbageMass(AddOutput(CatalogueRow(vr::Massa_Forragem_1813))),
      FOutStockingRate(AddOutput(CatalogueRow(vr::Taxa_Lotacao_1814))),
      FOutME(AddOutput(CatalogueRow(vr::EM_Forragem_1815))),
      FOutTDN(AddOutput(CatalogueRow(vr::NDT_Forragem_1816))),
      FOutPB(AddOutput(CatalogueRow(vr::PB_Forragem_1817))),
      FOutPDR(AddOutput(CatalogueRow(vr::PDR_Forragem_1818))),
      FOutLeafME(AddOutput(CatalogueRow(vr::EM_Folhas_1804))),
      FOutStemME(AddOutput(CatalogueRow(vr::EM_Hastes_1805))),
      FOutDeadME(AddOutput(CatalogueRow(vr::EM_Material_Morto_1806))),
      FOutLeafPB(AddOutput(CatalogueRow(vr::PB_Folhas_1807))),
      FOutStemPB(AddOutput(CatalogueRow(vr::PB_hastes_1808))),
      FOutDeadPB(AddOutput(CatalogueRow(vr::PB_Material_Morto_1809))),
      FOutLeafPDR(AddOutput(CatalogueRow(vr::PDR_Folhas_1810))),
      FOutStemPDR(AddOutput(CatalogueRow(vr::PDR_hastes_1811))),
      FOutDeadPDR(AddOutput(CatalogueRow(vr::PDR_Material_Morto_1812))),
      FOutLeafCa(AddOutput(CatalogueRow(vr::LeafCa_1828))),
      FOutLeafP(AddOutput(CatalogueRow(vr::LeafP_1831))),
      FOutLeafFDN(AddOutput(CatalogueRow(vr::LeafFDN_1819))),
      FOutLeafEE(AddOutput(CatalogueRow(vr::LeafEE_1821))),
      FOutLeafNNP(AddOutput(CatalogueRow(vr::LeafNNP_1823))),
      FOutLeafI(AddOutput(CatalogueRow(vr::LeafI_1834))),
      FOutLeafSe(AddOutput(CatalogueRow(vr::LeafSe_1835))),
      FOutLeafCu(AddOutput(CatalogueRow(vr::LeafCu_1836))),
      FOutLeafMn(AddOutput(CatalogueRow(vr::LeafMn_1837))),
      FOutLeafCo(AddOutput(CatalogueRow(vr::LeafCo_1838))),
      FOutLeafCl(AddOutput(CatalogueRow(vr::LeafCl_1839))),
      FOutLeafNa(AddOutput(CatalogueRow(vr::LeafNa_1840))),
      FOutLeafZn(AddOutput(CatalogueRow(vr::LeafZn_1841))),
      FOutLeafMg(AddOutput(CatalogueRow(vr::LeafMg_1842))),
      FOutLeafS(AddOutput(CatalogueRow(vr::LeafS_1843))),
      FOutLeafFe(AddOutput(CatalogueRow(vr::LeafFe_1844))),
      FOutLeafK(AddOutput(CatalogueRow(vr::LeafK_1845))),
      FOutStemCa(AddOutput(CatalogueRow(vr::StemCa_1829))),
      FOutStemP(AddOutput(CatalogueRow(vr::StemP_1832))),
      FOutStemFDN(AddOutput(CatalogueRow(vr::StemFDN_1820))),
      FOutStemEE(AddOutput(CatalogueRow(vr::StemEE_1822))),
      FOutStemNNP(AddOutput(CatalogueRow(vr::StemNNP_1824))),
      FOutStemI(AddOutput(CatalogueRow(vr::StemI_1846))),
      FOutStemSe(AddOutput(CatalogueRow(vr::StemSe_1847))),
      FOutStemCu(AddOutput(CatalogueRow(vr::StemCu_1848))),
      FOutStemMn(AddOutput(CatalogueRow(vr::StemMn_1849))),
      FOutStemCo(AddOutput(CatalogueRow(vr::StemCo_1850))),
      FOutStemCl(AddOutput(CatalogueRow(vr::StemCl_1851))),
      FOutStemNa(AddOutput(CatalogueRow(vr::StemNa_1852))),
      FOutStemZn(AddOutput(CatalogueRow(vr::StemZn_1853))),
      FOutStemMg(AddOutput(CatalogueRow(vr::StemMg_1854))),
      FOutStemS(AddOutput(CatalogueRow(vr::StemS_1855))),
      FOutStemFe(AddOutput(CatalogueRow(vr::StemFe_1856))),
      FOutStemK(AddOutput(CatalogueRow(vr::StemK_1857))),
      FOutDeadCa(AddOutput(CatalogueRow(vr::DeadCa_1830))),
      FOutDeadP(AddOutput(CatalogueRow(vr::DeadP_1833))),
      FOutDeadFDN(AddOutput(CatalogueRow(vr::DeadFDN_1825))),
      FOutDeadEE(AddOutput(CatalogueRow(vr::DeadEE_1826))),
      FOutDeadNNP(AddOutput(CatalogueRow(vr::DeadNNP_1827))),
      FOutDeadI(AddOutput(CatalogueRow(vr::DeadI_1858))),
      FOutDeadSe(AddOutput(CatalogueRow(vr::DeadSe_1859))),
      FOutDeadCu(AddOutput(CatalogueRow(vr::DeadCu_1860))),
      FOutDeadMn(AddOutput(CatalogueRow(vr::DeadMn_1861))),
      FOutDeadCo(AddOutput(CatalogueRow(vr::DeadCo_1862))),
      FOutDeadCl(AddOutput(CatalogueRow(vr::DeadCl_1863))),
      FOutDeadNa(AddOutput(CatalogueRow(vr::DeadNa_1864))),
      FOutDeadZn(AddOutput(CatalogueRow(vr::DeadZn_1865))),
      FOutDeadMg(AddOutput(CatalogueRow(vr::DeadMg_1866))),
      FOutDeadS(AddOutput(CatalogueRow(vr::DeadS_1867))),
      FOutDeadFe(AddOutput(CatalogueRow(vr::DeadFe_1868))),
      FOutDeadK(AddOutput(CatalogueRow(vr::DeadK_1869))),
      FOutPastureAccumulationRate(AddOutput(CatalogueRow(vr::TAF_7200))),
      FOutperhaDisapRate(AddOutput(CatalogueRow(vr::Tx_Desaparecimento_Pasto_1870))) {}

TSimPaddock::~TSimPaddock() = default;

void TSimPaddock::SetPaddockArea(Extended area) {
  if (!(area > 0)) {
    throw Exception("A área do piquete deve ser maior que zero (informada: " +
                    NumberFormat::Current().General(area) + " ha).");
  }
  FPaddockArea = area;
}

void TSimPaddock::SetState(Extended paddockArea, Extended inLeafMass, Extended inStemMass,
                           Extended inDeadMass) {
  CheckInitialMass(inLeafMass, "folhas");
  CheckInitialMass(inStemMass, "hastes");
  CheckInitialMass(inDeadMass, "material morto");
  SetPaddockArea(paddockArea);
  FRefLeaf.FQtty = inLeafMass;
  FRefStem.FQtty = inStemMass;
  FInitialDead = inDeadMass;
  FDead.FQtty = inDeadMass;
}

void TSimPaddock::SetPlaceholderState() {
  FPaddockArea = 0;
  FRefLeaf.FQtty = -1;
  FRefStem.FQtty = -1;
  FInitialDead = -1;
  FDead.FQtty = -1;
}

void TSimPaddock::ConfigLeaf(int aCodAlimento, double MS, double ME, double EE, double PB,
                             double N_FDA, double PDR, double NNP_PDR, double FDN, double FDA,
                             double Lignina, double Ca, double P, double K, double S, double Na,
                             double Cl, double Mg, double Co, double Cu, double Fe, double I,
                             double Mn, double Se, double Zn, double vitA, double vitD,
                             double vitE) {
  FRefLeaf.SetState(aCodAlimento, KeptMass(FRefLeaf), MS, ME, EE, PB, N_FDA, PDR, NNP_PDR, FDN,
                    FDA, Lignina, Ca, P, K, S, Na, Cl, Mg, Co, Cu, Fe, I, Mn, Se, Zn, vitA, vitD,
                    vitE);
}

void TSimPaddock::ConfigStem(int aCodAlimento, double MS, double ME, double EE, double PB,
                             double N_FDA, double PDR, double NNP_PDR, double FDN, double FDA,
                             double Lignina, double Ca, double P, double K, double S, double Na,
                             double Cl, double Mg, double Co, double Cu, double Fe, double I,
                             double Mn, double Se, double Zn, double vitA, double vitD,
                             double vitE) {
  FRefStem.SetState(aCodAlimento, KeptMass(FRefStem), MS, ME, EE, PB, N_FDA, PDR, NNP_PDR, FDN,
                    FDA, Lignina, Ca, P, K, S, Na, Cl, Mg, Co, Cu, Fe, I, Mn, Se, Zn, vitA, vitD,
                    vitE);
}

void TSimPaddock::ConfigDead(int aCodAlimento, double MS, double ME, double EE, double PB,
                             double N_FDA, double PDR, double NNP_PDR, double FDN, double FDA,
                             double Lignina, double Ca, double P, double K, double S, double Na,
                             double Cl, double Mg, double Co, double Cu, double Fe, double I,
                             double Mn, double Se, double Zn, double vitA, double vitD,
                             double vitE) {
  FDead.SetState(aCodAlimento, KeptMass(FDead), MS, ME, EE, PB, N_FDA, PDR, NNP_PDR, FDN, FDA,
                 Lignina, Ca, P, K, S, Na, Cl, Mg, Co, Cu, Fe, I, Mn, Se, Zn, vitA, vitD, vitE);
}

void TSimPaddock::SetGrazingEff(double percent) {
  if (percent > 100) throw Exception("A eficiência de pastejo não pode ser maior que 100%");
  if (!(percent > 0)) {
    throw Exception("A eficiência de pastejo deve ser maior que 0% (informada: " +
                    NumberFormat::Current().General(percent) + "%).");
  }
  FGrazingEff = percent / 100;
}

void TSimPaddock::SetTargetResidualMass(double mass) {
  // Continuous grazing has no target: the scenario passes -1 ("not given"),
  // and an empty database field reads as 0.
  if (mass == -1 || mass == 0) {
    FResidualMass = -1;
    return;
  }
  if (!(mass >= 500)) {
    throw Exception("A massa residual de forragem não pode ser menor que 500 kg MS/ha");
  }
  FResidualMass = mass;
}

void TSimPaddock::Initialize() {
  const T_Feed& L = FRefLeaf;
  const T_Feed& S = FRefStem;
  const T_Feed& D = FDead;

  FLeaf.SetLifeSpan(kLeafLifeSpan);
  FStem.SetLifeSpan(kStemLifeSpan);
  FLeaf.SetNumberOfStates(kLeafStates);
  FStem.SetNumberOfStates(kStemStates);
  // A mass that was not given (-1) starts the fraction empty.
  FLeaf.SetTotalMass(std::max<Extended>(L.FQtty, 0));
  FStem.SetTotalMass(std::max<Extended>(S.FQtty, 0));
  FLeaf.SetBaseTemp(FPastureLBT);
  FStem.SetBaseTemp(FPastureLBT);

  // Young leaf is the reference leaf with a little more energy and less
  // fibre; old leaf moves towards dead material. Likewise for stem. Values
  // not listed (Ca, P, the other minerals, the vitamins) are 0.
  FLeaf.SetYoungNutVal(L.FCodAlimento, L.FOutMS, 1.03 * L.FOutME, L.FOutEE, L.FOutPB,
                       L.FOutN_FDA, L.FOutPDR, L.FOutNNP, 0.9 * L.FOutFDN, 0.9 * L.FOutFDA,
                       0.8 * L.FOutLignina, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  FLeaf.SetOldNutVal(D.FCodAlimento, (2 * L.FOutMS + D.FOutMS) / 3, (D.FOutME + L.FOutME) / 2,
                     (D.FOutEE + L.FOutEE) / 2, D.FOutPB, (2 * D.FOutN_FDA + L.FOutN_FDA) / 3,
                     (2 * D.FOutPDR + L.FOutPDR) / 3, (2 * L.FOutNNP + D.FOutNNP) / 3,
                     (2 * D.FOutFDN + L.FOutFDN) / 3, (2 * D.FOutFDA + L.FOutFDA) / 3,
                     (2 * D.FOutLignina + L.FOutLignina) / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     0, 0, 0, 0, 0, 0);
  FStem.SetYoungNutVal(S.FCodAlimento, S.FOutMS, 0.95 * S.FOutME, S.FOutEE, S.FOutPB,
                       S.FOutN_FDA, S.FOutPDR, S.FOutNNP, 1.1 * S.FOutFDN, 0.95 * S.FOutFDA,
                       S.FOutLignina, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  FStem.SetOldNutVal(D.FCodAlimento, (D.FOutMS + S.FOutMS) / 2, D.FOutME,
                     (2 * S.FOutEE + D.FOutEE) / 3, D.FOutPB, (2 * D.FOutN_FDA + S.FOutN_FDA) / 3,
                     (2 * S.FOutPDR + D.FOutPDR) / 3, (2 * S.FOutNNP + D.FOutNNP) / 3,
                     (2 * S.FOutFDN + D.FOutFDN) / 3, (2 * S.FOutFDA + D.FOutFDA) / 3,
                     (2 * S.FOutLignina + D.FOutLignina) / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     0, 0, 0, 0, 0, 0);

  FLeaf.Initialize();
  FStem.Initialize();
  // A repeated run starts from the entered dead mass, not from the last
  // run's.
  FDead.FQtty = std::max<Extended>(FInitialDead, 0);

  FLeafAcc = 0;
  FStemAcc = 0;
  FDeadAcc = 0;
  FDeadDecomp = 0;
  FBalance = TPaddockMassBalance{};
  FBalance.InitialHerbage = HerbageNow();

  // Fibre, fat, NNP and minerals of the fractions stay those of the
  // reference feeds for the whole run.
  FOutLeafCa.SetValue(L.FOutCa);
  FOutLeafP.SetValue(L.FOutP);
  FOutLeafFDN.SetValue(L.FOutFDN);
  FOutLeafEE.SetValue(L.FOutEE);
  FOutLeafNNP.SetValue(L.FOutNNP);
  FOutLeafI.SetValue(L.FOutI);
  FOutLeafSe.SetValue(L.FOutSe);
  FOutLeafCu.SetValue(L.FOutCu);
  FOutLeafMn.SetValue(L.FOutMn);
  FOutLeafCo.SetValue(L.FOutCo);
  FOutLeafCl.SetValue(L.FOutCl);
  FOutLeafNa.SetValue(L.FOutNa);
  FOutLeafZn.SetValue(L.FOutZn);
  FOutLeafMg.SetValue(L.FOutMg);
  FOutLeafS.SetValue(L.FOutS);
  FOutLeafFe.SetValue(L.FOutFe);
  FOutLeafK.SetValue(L.FOutK);
  FOutStemCa.SetValue(S.FOutCa);
  FOutStemP.SetValue(S.FOutP);
  FOutStemFDN.SetValue(S.FOutFDN);
  FOutStemEE.SetValue(S.FOutEE);
  FOutStemNNP.SetValue(S.FOutNNP);
  FOutStemI.SetValue(S.FOutI);
  FOutStemSe.SetValue(S.FOutSe);
  FOutStemCu.SetValue(S.FOutCu);
  FOutStemMn.SetValue(S.FOutMn);
  FOutStemCo.SetValue(S.FOutCo);
  FOutStemCl.SetValue(S.FOutCl);
  FOutStemNa.SetValue(S.FOutNa);
  FOutStemZn.SetValue(S.FOutZn);
  FOutStemMg.SetValue(S.FOutMg);
  FOutStemS.SetValue(S.FOutS);
  FOutStemFe.SetValue(S.FOutFe);
  FOutStemK.SetValue(S.FOutK);
  FOutDeadCa.SetValue(D.FOutCa);
  FOutDeadP.SetValue(D.FOutP);
  FOutDeadFDN.SetValue(D.FOutFDN);
  FOutDeadEE.SetValue(D.FOutEE);
  FOutDeadNNP.SetValue(D.FOutNNP);
  FOutDeadI.SetValue(D.FOutI);
  FOutDeadSe.SetValue(D.FOutSe);
  FOutDeadCu.SetValue(D.FOutCu);
  FOutDeadMn.SetValue(D.FOutMn);
  FOutDeadCo.SetValue(D.FOutCo);
  FOutDeadCl.SetValue(D.FOutCl);
  FOutDeadNa.SetValue(D.FOutNa);
  FOutDeadZn.SetValue(D.FOutZn);
  FOutDeadMg.SetValue(D.FOutMg);
  FOutDeadS.SetValue(D.FOutS);
  FOutDeadFe.SetValue(D.FOutFe);
  FOutDeadK.SetValue(D.FOutK);

  FOutLeafMass.SetValue(FLeaf.TotalMass());
  FOutStemMass.SetValue(FStem.TotalMass());
  FOutDeadMass.SetValue(FDead.FQtty);
  FOutHerbageMass.SetValue(FLeaf.TotalMass() + FStem.TotalMass() + FDead.FQtty);
  PublishNutritiveValues();
  FOutperhaDisapRate.SetValue(-1);
  // Not computed before the first day; a repeated run must not show the
  // last run's values meanwhile.
  FOutStockingRate.SetValue(CatalogueRow(vr::Taxa_Lotacao_1814).InitialValue);
  FOutPastureAccumulationRate.SetValue(CatalogueRow(vr::TAF_7200).InitialValue);
}

void TSimPaddock::Calculate(double dt) {
  if (!FInMinT || !FInPPA) {
    throw Exception("Temperatura mínima ou taxa de acúmulo de forragem não conectada ao piquete " +
                    std::to_string(FId));
  }

  // 1. The day starts from the masses of the last ageing and the dead pool.
  const Extended L0 = FLeaf.TotalMass();
  const Extended S0 = FStem.TotalMass();
  const Extended D0 = FDead.FQtty;
  const Extended H0 = L0 + S0 + D0;
  if (H0 <= kMinimumHerbage) throw Exception(kMinimumHerbageMessage);

  // 2. Degrees above the growth base; warmth beyond the upper limit does not
  // speed growth or decomposition up, and a night colder than the base adds
  // nothing (the squared terms below would otherwise turn cold into growth).
  const Extended minT = *FInMinT;
  const Extended x = std::max<Extended>(std::min<Extended>(minT, FPastureUBT) - FPastureLBT, 0);

  // 3. Without a tabled rate for the day the pasture grows from its
  // degree-day response, and that estimate is what the source reports.
  if (*FInPPA < 0) *const_cast<Extended*>(FInPPA) = x * FPasturePGRDDSlope;
  const Extended ppa = *FInPPA;

  // 4. Growth, split between leaf and stem: the more leaf there is against
  // what the day's rate could build over a leaf's life, the more of the
  // growth goes to stem.
  if (ppa > 0) {
    const Extended growth = ppa + kGrowthCurvature * x * x;
    const Extended leafShare =
        x > 0 ? std::exp(-0.5 * L0 / (ppa * FLeaf.LifeSpan() / x)) : Extended{0};
    FLeafAcc = growth * leafShare * dt;
    FStemAcc = growth * (1 - leafShare) * dt;
    if (S0 > kStemCeilingStart) {
      FStemAcc = growth * std::exp(-(S0 - kStemCeilingStart) / kStemCeilingScale) * dt;
    }
  } else {
    FLeafAcc = 0;
    FStemAcc = 0;
  }
  FBalance.LeafGrowth += FLeafAcc;
  FBalance.StemGrowth += FStemAcc;

  // 5. The fractions age with the night's temperature as it was.
  FLeaf.Update(FLeafAcc, minT);
  FStem.Update(FStemAcc, minT);

  // 6. Grazing and trampling.
  Extended eatenLeaf = 0, eatenStem = 0, eatenDead = 0;
  Extended wasteLeaf = 0, wasteStem = 0, wasteDead = 0;
  const Extended nAnimals = ValueOrZero(FInNAnimais);
  if (nAnimals > 0) {
    FOutStockingRate.SetValue(nAnimals / FPaddockArea);
    const Extended headDays = FOutStockingRate.Value() * dt;
    eatenLeaf = ValueOrZero(FInLeafIntake) * headDays;
    eatenStem = ValueOrZero(FInStemIntake) * headDays;
    eatenDead = ValueOrZero(FInDeadIntake) * headDays;

    FBalance.LeafGrazed += FLeaf.Graze(eatenLeaf);
    FBalance.StemGrazed += FStem.Graze(eatenStem);
    // The dead pool gives what it holds and no more.
    const Extended deadGrazed = std::clamp<Extended>(eatenDead, 0, FDead.FQtty);
    FDead.FQtty -= deadGrazed;
    FBalance.DeadGrazed += deadGrazed;

    // What the animals spoil for every kg they eat, shared among leaf, stem
    // and dead material by the day's starting masses.
    const Extended waste = (1 / FGrazingEff - 1) * (eatenLeaf + eatenStem + eatenDead);
    wasteLeaf = waste * L0 / H0;
    wasteStem = waste * S0 / H0;
    wasteDead = waste * D0 / H0;
    const Extended standingBefore = FLeaf.StatesMass() + FStem.StatesMass();
    if (L0 > 0) FLeaf.Waste(wasteLeaf / L0);
    if (S0 > 0) FStem.Waste(wasteStem / S0);
    const Extended deadTrampled = std::clamp<Extended>(wasteDead, 0, FDead.FQtty);
    FDead.FQtty -= deadTrampled;
    FBalance.Trampled +=
        standingBefore - (FLeaf.StatesMass() + FStem.StatesMass()) + deadTrampled;
  } else {
    FOutStockingRate.SetValue(-1);
  }

  // 7. Senescent herbage becomes dead material; dead material decomposes
  // with warmth (never more than there is).
  FDeadDecomp = std::min<Extended>(x * x * FDead.FQtty * kDecomposition * dt, FDead.FQtty);
  FDeadAcc = FLeaf.Senescence() + FStem.Senescence() - FDeadDecomp;
  FDead.FQtty += FDeadAcc;
  FBalance.Decomposed += FDeadDecomp;

  // 8. Disappearance: what was asked of the pasture, plus decomposition.
  FOutperhaDisapRate.SetValue(eatenLeaf + wasteLeaf + eatenStem + wasteStem + eatenDead +
                              wasteDead + FDeadDecomp);
  FOutPastureAccumulationRate.SetValue(ppa);

  // 9. Masses as of the ageing, before today's grazing.
  FOutLeafMass.SetValue(FLeaf.TotalMass());
  FOutStemMass.SetValue(FStem.TotalMass());
  FOutDeadMass.SetValue(FDead.FQtty);
  FOutHerbageMass.SetValue(FOutLeafMass.Value() + FOutStemMass.Value() + FOutDeadMass.Value());

  // 10. Nutritive values.
  PublishNutritiveValues();
}

void TSimPaddock::PublishNutritiveValues() {
  FOutLeafME.SetValue(FLeaf.OutME());
  FOutStemME.SetValue(FStem.OutME());
  FOutDeadME.SetValue(FDead.FOutME);
  FOutLeafPB.SetValue(FLeaf.OutPB());
  FOutStemPB.SetValue(FStem.OutPB());
  FOutDeadPB.SetValue(FDead.FOutPB);
  FOutLeafPDR.SetValue(FLeaf.OutPDR());
  FOutStemPDR.SetValue(FStem.OutPDR());
  FOutDeadPDR.SetValue(FDead.FOutPDR);

  // Whole herbage: weighted by the published masses.
  const Extended leaf = FOutLeafMass.Value();
  const Extended stem = FOutStemMass.Value();
  const Extended dead = FOutDeadMass.Value();
  const Extended herbage = FOutHerbageMass.Value();
  auto mean = [&](const TOutputVariable& l, const TOutputVariable& s, const TOutputVariable& d) {
    return herbage > 0 ? (leaf * l.Value() + stem * s.Value() + dead * d.Value()) / herbage
                       : Extended{0};
  };
  FOutME.SetValue(mean(FOutLeafME, FOutStemME, FOutDeadME));
  FOutPB.SetValue(mean(FOutLeafPB, FOutStemPB, FOutDeadPB));
  FOutPDR.SetValue(mean(FOutLeafPDR, FOutStemPDR, FOutDeadPDR));
  FOutTDN.SetValue(nrc2000::METoTDN(FOutME.Value()));
}

Extended TSimPaddock::HerbageNow() const {
  return FLeaf.StatesMass() + FStem.StatesMass() + FDead.FQtty;
}

void TSimPaddock::Unlink() {
  FInMinT = nullptr;
  FInMeanT = nullptr;
  FInMaxT = nullptr;
  FInRad = nullptr;
  FInPPA = nullptr;
  UnlinkGrazing();
}

void TSimPaddock::UnlinkGrazing() {
  FInLeafIntake = nullptr;
  FInStemIntake = nullptr;
  FInDeadIntake = nullptr;
  FInNAnimais = nullptr;
  FInMEDemand = nullptr;
  FInAvgLW = nullptr;
}

std::string TSimPaddock::GetStateStr() const {
  const NumberFormat& f = NumberFormat::Current();
  std::string text;
  text += "Pasture Id = " + std::to_string(FId) + "\r\n";
  text += "Pasture área = " + f.General(FPaddockArea) + "\r\n";
  text += "Grazing Eff = \r\n";
  text += "Target Residual Mass = \r\n";
  text += "Pasture Lower Base Temperature = " + f.General(FPastureLBT) + "\r\n";
  text += "Pasture Upper Base Temperature = " + f.General(FPastureUBT) + "\r\n";
  text += "Pasture Temperature Response = " + f.General(FPasturePGRDDSlope) + "\r\n";
  return text;
}

}  // namespace ostrelina
