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
double KeptMass(const Feed& feed) { return feed.qtty_ > 0 ? feed.qtty_ : -1; }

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
      out_leaf_mass_(AddOutput(CatalogueRow(vr::Massa_folhas_1801))),
      out_stem_mass_(AddOutput(CatalogueRow(vr::Massa_hastes_1802))),
      out_dead_mass_(AddOutput(CatalogueRow(vr::Massa_Material_Morto_1803))),
      out_herbage_mass_(AddOutput(CatalogueRow(vr::Massa_Forragem_1813))),
      out_stocking_rate_(AddOutput(CatalogueRow(vr::Taxa_Lotacao_1814))),
      out_me_(AddOutput(CatalogueRow(vr::EM_Forragem_1815))),
      out_tdn_(AddOutput(CatalogueRow(vr::NDT_Forragem_1816))),
      out_pb_(AddOutput(CatalogueRow(vr::PB_Forragem_1817))),
      out_pdr_(AddOutput(CatalogueRow(vr::PDR_Forragem_1818))) {
  for (const HerbagePartRows& r : kGrazedPartOutputs) {
    for (HerbagePart part : kHerbageParts) {
      out_part_[Index(part)][Index(r.nutrient)] = &AddOutput(CatalogueRow(r.rows[Index(part)]));
    }
  }
  for (HerbagePart part : kHerbageParts) {
    for (const HerbagePartRows& r : kFixedPartOutputs) {
      out_part_[Index(part)][Index(r.nutrient)] = &AddOutput(CatalogueRow(r.rows[Index(part)]));
    }
  }
  out_pasture_accumulation_rate_ = &AddOutput(CatalogueRow(vr::TAF_7200));
  outperha_disap_rate_ = &AddOutput(CatalogueRow(vr::Tx_Desaparecimento_Pasto_1870));
}

PaddockModel::~PaddockModel() = default;

void PaddockModel::SetPaddockArea(Extended area) {
  if (!(area > 0)) {
    throw Exception("A área do piquete deve ser maior que zero (informada: " +
                    NumberFormat::Current().General(area) + " ha).");
  }
  paddock_area_ = area;
}

void PaddockModel::SetState(Extended paddockArea, Extended inLeafMass, Extended inStemMass,
                           Extended inDeadMass) {
  CheckInitialMass(inLeafMass, "folhas");
  CheckInitialMass(inStemMass, "hastes");
  CheckInitialMass(inDeadMass, "material morto");
  SetPaddockArea(paddockArea);
  ref_leaf_.qtty_ = inLeafMass;
  ref_stem_.qtty_ = inStemMass;
  initial_dead_ = inDeadMass;
  dead_.qtty_ = inDeadMass;
}

void PaddockModel::SetPlaceholderState() {
  paddock_area_ = 0;
  ref_leaf_.qtty_ = -1;
  ref_stem_.qtty_ = -1;
  initial_dead_ = -1;
  dead_.qtty_ = -1;
}

void PaddockModel::ConfigLeaf(int codAlimento, const NutrientProfile& contents) {
  ref_leaf_.SetState(codAlimento, KeptMass(ref_leaf_), contents);
}

void PaddockModel::ConfigStem(int codAlimento, const NutrientProfile& contents) {
  ref_stem_.SetState(codAlimento, KeptMass(ref_stem_), contents);
}

void PaddockModel::ConfigDead(int codAlimento, const NutrientProfile& contents) {
  dead_.SetState(codAlimento, KeptMass(dead_), contents);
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
  grazing_eff_ = percent / 100;
}

void PaddockModel::SetTargetResidualMass(double mass) {
  // Continuous grazing has no target: the scenario passes -1 ("not given"),
  // and an empty database field reads as 0.
  if (mass == -1 || mass == 0) {
    residual_mass_ = -1;
    return;
  }
  if (!(mass >= 500)) {
    throw Exception("A massa residual de forragem não pode ser menor que 500 kg MS/ha");
  }
  residual_mass_ = mass;
}

void PaddockModel::Initialize() {
  const Feed& L = ref_leaf_;
  const Feed& S = ref_stem_;
  const Feed& D = dead_;

  leaf_.SetLifeSpan(kLeafLifeSpan);
  stem_.SetLifeSpan(kStemLifeSpan);
  leaf_.SetNumberOfStates(kLeafStates);
  stem_.SetNumberOfStates(kStemStates);
  // A mass that was not given (-1) starts the fraction empty.
  leaf_.SetTotalMass(std::max<Extended>(L.qtty_, 0));
  stem_.SetTotalMass(std::max<Extended>(S.qtty_, 0));
  leaf_.SetBaseTemp(pasture_lbt_);
  stem_.SetBaseTemp(pasture_lbt_);

  // Young leaf is the reference leaf with a little more energy and less
  // fibre; old leaf moves towards dead material. Likewise for stem. Contents
  // not set here (the minerals, the vitamins) are 0.
  using N = Nutrient;
  const NutrientProfile& l = L.nutrients_;
  const NutrientProfile& s = S.nutrients_;
  const NutrientProfile& d = D.nutrients_;
  auto half = [](double a, double b) { return (a + b) / 2; };
  auto twoThirds = [](double major, double minor) { return (2 * major + minor) / 3; };

  NutrientProfile young = HerbageContents(l);
  young[N::ME] = 1.03 * l[N::ME];
  young[N::NDF] = 0.9 * l[N::NDF];
  young[N::ADF] = 0.9 * l[N::ADF];
  young[N::Lignin] = 0.8 * l[N::Lignin];
  leaf_.SetYoungNutVal(young);
  NutrientProfile old = HerbageContents(d);
  old[N::DM] = twoThirds(l[N::DM], d[N::DM]);
  old[N::ME] = half(d[N::ME], l[N::ME]);
  old[N::EE] = half(d[N::EE], l[N::EE]);
  old[N::NPN] = twoThirds(l[N::NPN], d[N::NPN]);
  for (N n : {N::ADIN, N::DIP, N::NDF, N::ADF, N::Lignin}) old[n] = twoThirds(d[n], l[n]);
  leaf_.SetOldNutVal(old);

  young = HerbageContents(s);
  young[N::ME] = 0.95 * s[N::ME];
  young[N::NDF] = 1.1 * s[N::NDF];
  young[N::ADF] = 0.95 * s[N::ADF];
  stem_.SetYoungNutVal(young);
  old = HerbageContents(d);
  old[N::DM] = half(d[N::DM], s[N::DM]);
  old[N::ADIN] = twoThirds(d[N::ADIN], s[N::ADIN]);
  for (N n : {N::EE, N::DIP, N::NPN, N::NDF, N::ADF, N::Lignin}) old[n] = twoThirds(s[n], d[n]);
  stem_.SetOldNutVal(old);

  leaf_.Initialize();
  stem_.Initialize();
  // A repeated run starts from the entered dead mass, not from the last
  // run's.
  dead_.qtty_ = std::max<Extended>(initial_dead_, 0);

  leaf_acc_ = 0;
  stem_acc_ = 0;
  dead_acc_ = 0;
  dead_decomp_ = 0;
  balance_ = PaddockMassBalance{};
  balance_.InitialHerbage = HerbageNow();

  // Fibre, fat, NNP and minerals of the fractions stay those of the
  // reference feeds for the whole run.
  for (HerbagePart part : kHerbageParts) {
    const NutrientProfile& reference = (part == HerbagePart::Leaf   ? ref_leaf_
                                        : part == HerbagePart::Stem ? ref_stem_
                                                                    : dead_)
                                           .nutrients_;
    for (const HerbagePartRows& r : kFixedPartOutputs) {
      out_part_[Index(part)][Index(r.nutrient)]->SetValue(reference[r.nutrient]);
    }
  }

  out_leaf_mass_.SetValue(leaf_.TotalMass());
  out_stem_mass_.SetValue(stem_.TotalMass());
  out_dead_mass_.SetValue(dead_.qtty_);
  out_herbage_mass_.SetValue(leaf_.TotalMass() + stem_.TotalMass() + dead_.qtty_);
  PublishNutritiveValues();
  outperha_disap_rate_->SetValue(-1);
  // Not computed before the first day; a repeated run must not show the
  // last run's values meanwhile.
  out_stocking_rate_.SetValue(CatalogueRow(vr::Taxa_Lotacao_1814).InitialValue);
  out_pasture_accumulation_rate_->SetValue(CatalogueRow(vr::TAF_7200).InitialValue);
}

void PaddockModel::Calculate(double dt) {
  if (!in_min_t_ || !in_ppa_) {
    throw Exception("Temperatura mínima ou taxa de acúmulo de forragem não conectada ao piquete " +
                    std::to_string(id_));
  }

  // 1. The day starts from the masses of the last ageing and the dead pool.
  const Extended L0 = leaf_.TotalMass();
  const Extended S0 = stem_.TotalMass();
  const Extended D0 = dead_.qtty_;
  const Extended H0 = L0 + S0 + D0;
  if (H0 <= kMinimumHerbage) throw Exception(kMinimumHerbageMessage);

  // 2. Degrees above the growth base; warmth beyond the upper limit does not
  // speed growth or decomposition up, and a night colder than the base adds
  // nothing (the squared terms below would otherwise turn cold into growth).
  const Extended minT = *in_min_t_;
  const Extended x = std::max<Extended>(std::min<Extended>(minT, pasture_ubt_) - pasture_lbt_, 0);

  // 3. Without a tabled rate for the day the pasture grows from its
  // degree-day response, and that estimate is what the source reports.
  if (*in_ppa_ < 0) *const_cast<Extended*>(in_ppa_) = x * pasture_pgr_dd_slope_;
  const Extended ppa = *in_ppa_;

  // 4. Growth, split between leaf and stem: the more leaf there is against
  // what the day's rate could build over a leaf's life, the more of the
  // growth goes to stem.
  if (ppa > 0) {
    const Extended growth = ppa + kGrowthCurvature * x * x;
    const Extended leafShare =
        x > 0 ? std::exp(-0.5 * L0 / (ppa * leaf_.LifeSpan() / x)) : Extended{0};
    leaf_acc_ = growth * leafShare * dt;
    stem_acc_ = growth * (1 - leafShare) * dt;
    if (S0 > kStemCeilingStart) {
      stem_acc_ = growth * std::exp(-(S0 - kStemCeilingStart) / kStemCeilingScale) * dt;
    }
  } else {
    leaf_acc_ = 0;
    stem_acc_ = 0;
  }
  balance_.LeafGrowth += leaf_acc_;
  balance_.StemGrowth += stem_acc_;

  // 5. The fractions age with the night's temperature as it was.
  leaf_.Update(leaf_acc_, minT);
  stem_.Update(stem_acc_, minT);

  // 6. Grazing and trampling.
  Extended eatenLeaf = 0, eatenStem = 0, eatenDead = 0;
  Extended wasteLeaf = 0, wasteStem = 0, wasteDead = 0;
  const Extended nAnimals = ValueOrZero(in_n_animais_);
  if (nAnimals > 0) {
    out_stocking_rate_.SetValue(nAnimals / paddock_area_);
    const Extended headDays = out_stocking_rate_.Value() * dt;
    eatenLeaf = ValueOrZero(in_leaf_intake_) * headDays;
    eatenStem = ValueOrZero(in_stem_intake_) * headDays;
    eatenDead = ValueOrZero(in_dead_intake_) * headDays;

    balance_.LeafGrazed += leaf_.Graze(eatenLeaf);
    balance_.StemGrazed += stem_.Graze(eatenStem);
    // The dead pool gives what it holds and no more.
    const Extended deadGrazed = std::clamp<Extended>(eatenDead, 0, dead_.qtty_);
    dead_.qtty_ -= deadGrazed;
    balance_.DeadGrazed += deadGrazed;

    // What the animals spoil for every kg they eat, shared among leaf, stem
    // and dead material by the day's starting masses.
    const Extended waste = (1 / grazing_eff_ - 1) * (eatenLeaf + eatenStem + eatenDead);
    wasteLeaf = waste * L0 / H0;
    wasteStem = waste * S0 / H0;
    wasteDead = waste * D0 / H0;
    const Extended standingBefore = leaf_.StatesMass() + stem_.StatesMass();
    if (L0 > 0) leaf_.Waste(wasteLeaf / L0);
    if (S0 > 0) stem_.Waste(wasteStem / S0);
    const Extended deadTrampled = std::clamp<Extended>(wasteDead, 0, dead_.qtty_);
    dead_.qtty_ -= deadTrampled;
    balance_.Trampled +=
        standingBefore - (leaf_.StatesMass() + stem_.StatesMass()) + deadTrampled;
  } else {
    out_stocking_rate_.SetValue(-1);
  }

  // 7. Senescent herbage becomes dead material; dead material decomposes
  // with warmth (never more than there is).
  dead_decomp_ = std::min<Extended>(x * x * dead_.qtty_ * kDecomposition * dt, dead_.qtty_);
  dead_acc_ = leaf_.Senescence() + stem_.Senescence() - dead_decomp_;
  dead_.qtty_ += dead_acc_;
  balance_.Decomposed += dead_decomp_;

  // 8. Disappearance: what was asked of the pasture, plus decomposition.
  outperha_disap_rate_->SetValue(eatenLeaf + wasteLeaf + eatenStem + wasteStem + eatenDead + wasteDead +
                               dead_decomp_);
  out_pasture_accumulation_rate_->SetValue(ppa);

  // 9. Masses as of the ageing, before today's grazing.
  out_leaf_mass_.SetValue(leaf_.TotalMass());
  out_stem_mass_.SetValue(stem_.TotalMass());
  out_dead_mass_.SetValue(dead_.qtty_);
  out_herbage_mass_.SetValue(out_leaf_mass_.Value() + out_stem_mass_.Value() + out_dead_mass_.Value());

  // 10. Nutritive values.
  PublishNutritiveValues();
}

void PaddockModel::PublishNutritiveValues() {
  auto& leaf = out_part_[Index(HerbagePart::Leaf)];
  auto& stem = out_part_[Index(HerbagePart::Stem)];
  auto& dead = out_part_[Index(HerbagePart::Dead)];
  leaf[Index(Nutrient::ME)]->SetValue(leaf_.OutME());
  stem[Index(Nutrient::ME)]->SetValue(stem_.OutME());
  dead[Index(Nutrient::ME)]->SetValue(dead_.nutrients_[Nutrient::ME]);
  leaf[Index(Nutrient::CP)]->SetValue(leaf_.OutPB());
  stem[Index(Nutrient::CP)]->SetValue(stem_.OutPB());
  dead[Index(Nutrient::CP)]->SetValue(dead_.nutrients_[Nutrient::CP]);
  leaf[Index(Nutrient::DIP)]->SetValue(leaf_.OutPDR());
  stem[Index(Nutrient::DIP)]->SetValue(stem_.OutPDR());
  dead[Index(Nutrient::DIP)]->SetValue(dead_.nutrients_[Nutrient::DIP]);

  // Whole herbage: weighted by the published masses.
  const Extended leafMass = out_leaf_mass_.Value();
  const Extended stemMass = out_stem_mass_.Value();
  const Extended deadMass = out_dead_mass_.Value();
  const Extended herbage = out_herbage_mass_.Value();
  auto mean = [&](Nutrient n) {
    return herbage > 0 ? (leafMass * leaf[Index(n)]->Value() + stemMass * stem[Index(n)]->Value() +
                          deadMass * dead[Index(n)]->Value()) /
                             herbage
                       : Extended{0};
  };
  out_me_.SetValue(mean(Nutrient::ME));
  out_pb_.SetValue(mean(Nutrient::CP));
  out_pdr_.SetValue(mean(Nutrient::DIP));
  out_tdn_.SetValue(nrc2000::METoTDN(out_me_.Value()));
}

Extended PaddockModel::HerbageNow() const {
  return leaf_.StatesMass() + stem_.StatesMass() + dead_.qtty_;
}

void PaddockModel::Unlink() {
  in_min_t_ = nullptr;
  in_mean_t_ = nullptr;
  in_max_t_ = nullptr;
  in_rad_ = nullptr;
  in_ppa_ = nullptr;
  UnlinkGrazing();
}

void PaddockModel::UnlinkGrazing() {
  in_leaf_intake_ = nullptr;
  in_stem_intake_ = nullptr;
  in_dead_intake_ = nullptr;
  in_n_animais_ = nullptr;
  in_me_demand_ = nullptr;
  in_avg_lw_ = nullptr;
}

std::string PaddockModel::GetStateStr() const {
  const NumberFormat& f = NumberFormat::Current();
  std::string text;
  text += "Pasture Id = " + std::to_string(id_) + "\r\n";
  text += "Pasture área = " + f.General(paddock_area_) + "\r\n";
  text += "Grazing Eff = \r\n";
  text += "Target Residual Mass = \r\n";
  text += "Pasture Lower Base Temperature = " + f.General(pasture_lbt_) + "\r\n";
  text += "Pasture Upper Base Temperature = " + f.General(pasture_ubt_) + "\r\n";
  text += "Pasture Temperature Response = " + f.General(pasture_pgr_dd_slope_) + "\r\n";
  return text;
}

}  // namespace ostrelina
