#include "models/paddock.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"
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
double KeptMass(const Feed& feed) { return feed.FQtty > 0 ? feed.FQtty : -1; }

// The contents an age state of herbage carries: those of the feed from DM
// to lignin, and 0 for the minerals and the vitamins.
NutrientProfile HerbageContents(const NutrientProfile& feed) {
  NutrientProfile contents;
  for (Nutrient n : kAllNutrients) {
    contents[n] = Index(n) <= Index(Nutrient::Lignin) ? feed[n] : 0;
  }
  return contents;
}

Extended ValueOrZero(const Extended* input) { return input ? *input : 0; }

void CheckInitialMass(Extended mass, const char* fraction) {
  if (!(mass >= 0)) {
    throw Exception(std::string("A massa inicial de ") + fraction +
                    " não pode ser negativa (informada: " +
                    NumberFormat::Current().General(mass) + " kg MS/ha).");
  }
}

}  // namespace

PaddockModel::PaddockModel(Component* owner)
    : SimObject(owner),
      FOutLeafMass(AddOutput(CatalogueRow(vr::Massa_folhas_1801))),
      FOutStemMass(AddOutput(CatalogueRow(vr::Massa_hastes_1802))),
      FOutDeadMass(AddOutput(CatalogueRow(vr::Massa_Material_Morto_1803))),
      FOutHerbageMass(AddOutput(CatalogueRow(vr::Massa_Forragem_1813))),
      FOutStockingRate(AddOutput(CatalogueRow(vr::Taxa_Lotacao_1814))),
      FOutME(AddOutput(CatalogueRow(vr::EM_Forragem_1815))),
      FOutTDN(AddOutput(CatalogueRow(vr::NDT_Forragem_1816))),
      FOutPB(AddOutput(CatalogueRow(vr::PB_Forragem_1817))),
      FOutPDR(AddOutput(CatalogueRow(vr::PDR_Forragem_1818))) {
  for (const HerbagePartRows& r : kGrazedPartOutputs) {
    for (HerbagePart part : kHerbageParts) {
      FOutPart[Index(part)][Index(r.nutrient)] = &AddOutput(CatalogueRow(r.rows[Index(part)]));
    }
  }
  for (HerbagePart part : kHerbageParts) {
    for (const HerbagePartRows& r : kFixedPartOutputs) {
      FOutPart[Index(part)][Index(r.nutrient)] = &AddOutput(CatalogueRow(r.rows[Index(part)]));
    }
  }
  FOutPastureAccumulationRate = &AddOutput(CatalogueRow(vr::TAF_7200));
  FOutperhaDisapRate = &AddOutput(CatalogueRow(vr::Tx_Desaparecimento_Pasto_1870));
}

PaddockModel::~PaddockModel() = default;

void PaddockModel::SetPaddockArea(Extended area) {
  if (!(area > 0)) {
    throw Exception("A área do piquete deve ser maior que zero (informada: " +
                    NumberFormat::Current().General(area) + " ha).");
  }
  FPaddockArea = area;
}

void PaddockModel::SetState(Extended paddockArea, Extended inLeafMass, Extended inStemMass,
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

void PaddockModel::SetPlaceholderState() {
  FPaddockArea = 0;
  FRefLeaf.FQtty = -1;
  FRefStem.FQtty = -1;
  FInitialDead = -1;
  FDead.FQtty = -1;
}

void PaddockModel::ConfigLeaf(int aCodAlimento, const NutrientProfile& contents) {
  FRefLeaf.SetState(aCodAlimento, KeptMass(FRefLeaf), contents);
}

void PaddockModel::ConfigStem(int aCodAlimento, const NutrientProfile& contents) {
  FRefStem.SetState(aCodAlimento, KeptMass(FRefStem), contents);
}

void PaddockModel::ConfigDead(int aCodAlimento, const NutrientProfile& contents) {
  FDead.SetState(aCodAlimento, KeptMass(FDead), contents);
}

const HerbagePartRows* FixedPartRows(Nutrient n) {
  for (const HerbagePartRows& r : kFixedPartOutputs) {
    if (r.nutrient == n) return &r;
  }
  return nullptr;
}

void PaddockModel::SetGrazingEff(double percent) {
  if (percent > 100) throw Exception("A eficiência de pastejo não pode ser maior que 100%");
  if (!(percent > 0)) {
    throw Exception("A eficiência de pastejo deve ser maior que 0% (informada: " +
                    NumberFormat::Current().General(percent) + "%).");
  }
  FGrazingEff = percent / 100;
}

void PaddockModel::SetTargetResidualMass(double mass) {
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

void PaddockModel::Initialize() {
  const Feed& L = FRefLeaf;
  const Feed& S = FRefStem;
  const Feed& D = FDead;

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
  // fibre; old leaf moves towards dead material. Likewise for stem. Contents
  // not set here (the minerals, the vitamins) are 0.
  using N = Nutrient;
  const NutrientProfile& l = L.FNutrients;
  const NutrientProfile& s = S.FNutrients;
  const NutrientProfile& d = D.FNutrients;
  auto half = [](double a, double b) { return (a + b) / 2; };
  auto twoThirds = [](double major, double minor) { return (2 * major + minor) / 3; };

  NutrientProfile young = HerbageContents(l);
  young[N::ME] = 1.03 * l[N::ME];
  young[N::NDF] = 0.9 * l[N::NDF];
  young[N::ADF] = 0.9 * l[N::ADF];
  young[N::Lignin] = 0.8 * l[N::Lignin];
  FLeaf.SetYoungNutVal(young);
  NutrientProfile old = HerbageContents(d);
  old[N::DM] = twoThirds(l[N::DM], d[N::DM]);
  old[N::ME] = half(d[N::ME], l[N::ME]);
  old[N::EE] = half(d[N::EE], l[N::EE]);
  old[N::NPN] = twoThirds(l[N::NPN], d[N::NPN]);
  for (N n : {N::ADIN, N::DIP, N::NDF, N::ADF, N::Lignin}) old[n] = twoThirds(d[n], l[n]);
  FLeaf.SetOldNutVal(old);

  young = HerbageContents(s);
  young[N::ME] = 0.95 * s[N::ME];
  young[N::NDF] = 1.1 * s[N::NDF];
  young[N::ADF] = 0.95 * s[N::ADF];
  FStem.SetYoungNutVal(young);
  old = HerbageContents(d);
  old[N::DM] = half(d[N::DM], s[N::DM]);
  old[N::ADIN] = twoThirds(d[N::ADIN], s[N::ADIN]);
  for (N n : {N::EE, N::DIP, N::NPN, N::NDF, N::ADF, N::Lignin}) old[n] = twoThirds(s[n], d[n]);
  FStem.SetOldNutVal(old);

  FLeaf.Initialize();
  FStem.Initialize();
  // A repeated run starts from the entered dead mass, not from the last
  // run's.
  FDead.FQtty = std::max<Extended>(FInitialDead, 0);

  FLeafAcc = 0;
  FStemAcc = 0;
  FDeadAcc = 0;
  FDeadDecomp = 0;
  FBalance = PaddockMassBalance{};
  FBalance.InitialHerbage = HerbageNow();

  // Fibre, fat, NNP and minerals of the fractions stay those of the
  // reference feeds for the whole run.
  for (HerbagePart part : kHerbageParts) {
    const NutrientProfile& reference = (part == HerbagePart::Leaf   ? FRefLeaf
                                        : part == HerbagePart::Stem ? FRefStem
                                                                    : FDead)
                                           .FNutrients;
    for (const HerbagePartRows& r : kFixedPartOutputs) {
      FOutPart[Index(part)][Index(r.nutrient)]->SetValue(reference[r.nutrient]);
    }
  }

  FOutLeafMass.SetValue(FLeaf.TotalMass());
  FOutStemMass.SetValue(FStem.TotalMass());
  FOutDeadMass.SetValue(FDead.FQtty);
  FOutHerbageMass.SetValue(FLeaf.TotalMass() + FStem.TotalMass() + FDead.FQtty);
  PublishNutritiveValues();
  FOutperhaDisapRate->SetValue(-1);
  // Not computed before the first day; a repeated run must not show the
  // last run's values meanwhile.
  FOutStockingRate.SetValue(CatalogueRow(vr::Taxa_Lotacao_1814).InitialValue);
  FOutPastureAccumulationRate->SetValue(CatalogueRow(vr::TAF_7200).InitialValue);
}

void PaddockModel::Calculate(double dt) {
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
  FOutperhaDisapRate->SetValue(eatenLeaf + wasteLeaf + eatenStem + wasteStem + eatenDead + wasteDead +
                               FDeadDecomp);
  FOutPastureAccumulationRate->SetValue(ppa);

  // 9. Masses as of the ageing, before today's grazing.
  FOutLeafMass.SetValue(FLeaf.TotalMass());
  FOutStemMass.SetValue(FStem.TotalMass());
  FOutDeadMass.SetValue(FDead.FQtty);
  FOutHerbageMass.SetValue(FOutLeafMass.Value() + FOutStemMass.Value() + FOutDeadMass.Value());

  // 10. Nutritive values.
  PublishNutritiveValues();
}

void PaddockModel::PublishNutritiveValues() {
  auto& leaf = FOutPart[Index(HerbagePart::Leaf)];
  auto& stem = FOutPart[Index(HerbagePart::Stem)];
  auto& dead = FOutPart[Index(HerbagePart::Dead)];
  leaf[Index(Nutrient::ME)]->SetValue(FLeaf.OutME());
  stem[Index(Nutrient::ME)]->SetValue(FStem.OutME());
  dead[Index(Nutrient::ME)]->SetValue(FDead.FNutrients[Nutrient::ME]);
  leaf[Index(Nutrient::CP)]->SetValue(FLeaf.OutPB());
  stem[Index(Nutrient::CP)]->SetValue(FStem.OutPB());
  dead[Index(Nutrient::CP)]->SetValue(FDead.FNutrients[Nutrient::CP]);
  leaf[Index(Nutrient::DIP)]->SetValue(FLeaf.OutPDR());
  stem[Index(Nutrient::DIP)]->SetValue(FStem.OutPDR());
  dead[Index(Nutrient::DIP)]->SetValue(FDead.FNutrients[Nutrient::DIP]);

  // Whole herbage: weighted by the published masses.
  const Extended leafMass = FOutLeafMass.Value();
  const Extended stemMass = FOutStemMass.Value();
  const Extended deadMass = FOutDeadMass.Value();
  const Extended herbage = FOutHerbageMass.Value();
  auto mean = [&](Nutrient n) {
    return herbage > 0 ? (leafMass * leaf[Index(n)]->Value() + stemMass * stem[Index(n)]->Value() +
                          deadMass * dead[Index(n)]->Value()) /
                             herbage
                       : Extended{0};
  };
  FOutME.SetValue(mean(Nutrient::ME));
  FOutPB.SetValue(mean(Nutrient::CP));
  FOutPDR.SetValue(mean(Nutrient::DIP));
  FOutTDN.SetValue(nrc2000::METoTDN(FOutME.Value()));
}

Extended PaddockModel::HerbageNow() const {
  return FLeaf.StatesMass() + FStem.StatesMass() + FDead.FQtty;
}

void PaddockModel::Unlink() {
  FInMinT = nullptr;
  FInMeanT = nullptr;
  FInMaxT = nullptr;
  FInRad = nullptr;
  FInPPA = nullptr;
  UnlinkGrazing();
}

void PaddockModel::UnlinkGrazing() {
  FInLeafIntake = nullptr;
  FInStemIntake = nullptr;
  FInDeadIntake = nullptr;
  FInNAnimais = nullptr;
  FInMEDemand = nullptr;
  FInAvgLW = nullptr;
}

std::string PaddockModel::GetStateStr() const {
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
