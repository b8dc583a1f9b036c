#pragma once
// The scenario's paddocks, one of them current: the paddock the mob grazes.
// The grazing events select the current paddock by its code; the list never
// chooses. It forwards the climate, pasture-growth and grazing inputs to the
// paddocks, calculates only the current one (the others keep their herbage
// as it was until the mob comes back) and republishes its outputs, so the
// intake and economics models link to the list once and follow every move
// of the mob.
//
// Ownership. The paddocks belong to the growing/finishing model that created
// them; the list refers to them. Only the placeholder paddock, current while
// no paddock was added, is owned by the list.

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "kernel/sim_object.h"
#include "kernel/variables.h"
#include "models/paddock.h"

namespace ostrelina {

class PaddockList : public SimObjectList {
public:
  // Code of the placeholder paddock.
  static constexpr int kDummyPaddockId = 2147483647;

  explicit PaddockList(Component* owner);
  ~PaddockList() override;

  // Appends a paddock (not owned), makes it current and moves the grazing
  // links to it.
  void AddPaddock(PaddockModel& paddock);

  PaddockModel& Paddock(int index) const { return static_cast<PaddockModel&>(Item(index)); }
  // Index of the paddock with this code; -1 when there is none.
  int IndexOfCode(int code) const override;
  // The paddock with this code, or null.
  SimObject* ObjectByCode(int code) const override { return PaddockByCode(code); }
  PaddockModel* PaddockByCode(int code) const;
  // Makes the paddock with this code current. A code the list does not hold
  // fails with the list's index error.
  void SelectByCode(int code) override { MoveNext(code); }
  void MoveNext(int id);
  // Makes the next paddock current; at the last one nothing changes.
  void MoveNext();

  // The paddock the mob grazes now (the placeholder while the list is empty).
  PaddockModel& CurrentPaddock() const { return *current_paddock_; }
  const PaddockModel& DummyPaddock() const { return *dummy_paddock_; }

  // Grazing inputs: kept by the list and handed on to the current paddock
  // and to every paddock that becomes current.
  void LinkLeafIntake(ExternalVariable& v);
  void LinkLeafIntake(const Extended* p);
  void LinkStemIntake(ExternalVariable& v);
  void LinkStemIntake(const Extended* p);
  void LinkDeadIntake(ExternalVariable& v);
  void LinkDeadIntake(const Extended* p);
  void LinkNAnimals(ExternalVariable& v);
  void LinkNAnimals(const Extended* p);
  void LinkMEDemand(ExternalVariable& v);
  void LinkMEDemand(const Extended* p);
  void LinkAvgLW(ExternalVariable& v);
  void LinkAvgLW(const Extended* p);
  // Climate and pasture growth: handed on to the current paddock now and to
  // every paddock when the run starts. Radiation is only kept until then.
  void LinkMinT(ExternalVariable& v);
  void LinkMinT(const Extended* p);
  void LinkMeanT(ExternalVariable& v);
  void LinkMeanT(const Extended* p);
  void LinkMaxT(ExternalVariable& v);
  void LinkMaxT(const Extended* p);
  void LinkRad(ExternalVariable& v) { v.Connect(in_rad_); }
  void LinkRad(const Extended* p) { in_rad_ = p; }
  void LinkPastureAccumulation(ExternalVariable& v);
  void LinkPastureAccumulation(const Extended* p);

  // Links the climate and growth inputs to every paddock, makes the first
  // paddock current, initialises every paddock and publishes the current
  // one's outputs.
  void Initialize() override;
  // Calculates the current paddock (not on the run's opening step at time 0)
  // and republishes its outputs; nothing when the list is empty.
  void Calculate(double dt) override;

  // "Paddock <index>" followed by that paddock's state text, for every paddock.
  std::string GetStateStr() const;

  // Outputs: the current paddock's.
  OutputVariable& OutLeafMass() const { return out_leaf_mass_; }
  OutputVariable& OutStemMass() const { return out_stem_mass_; }
  OutputVariable& OutDeadMass() const { return out_dead_mass_; }
  OutputVariable& OutHerbageMass() const { return out_herbage_mass_; }
  OutputVariable& OutStockingRate() const { return out_stocking_rate_; }
  // A content of the current paddock's leaf, stem or dead material, as the
  // paddock publishes it (kGrazedPartOutputs and kFixedPartOutputs).
  OutputVariable& OutPart(HerbagePart part, Nutrient n) const { return *out_part_[Index(part)][Index(n)]; }
  OutputVariable& OutperhaIntakeRate() const { return *outperha_intake_rate_; }
  OutputVariable& OutPastureAccRate() const { return *out_pasture_acc_rate_; }

  // Every content of the current paddock's reference leaf, reference stem
  // and dead material as their feeds give them (-1 where a feed has no
  // figure). The fibre fractions and vitamins among them are not results of
  // the run and have no catalogue rows; the grazing intake links to them to
  // weigh the day's diet.
  const Extended* PartContent(HerbagePart part, Nutrient n) const {
    return part_contents_[Index(part)].Address(n);
  }

  // The order in which the list publishes the fixed contents of each part.
  static constexpr Nutrient kFixedPublicationOrder[] = {
      Nutrient::EE, Nutrient::NPN, Nutrient::NDF, Nutrient::Ca, Nutrient::P,  Nutrient::I,
      Nutrient::Se, Nutrient::Cu,  Nutrient::Mn,  Nutrient::Co, Nutrient::Cl, Nutrient::Na,
      Nutrient::Zn, Nutrient::Mg,  Nutrient::S,   Nutrient::Fe, Nutrient::K};

private:
  // Unlinks the grazing inputs from the paddock that stops being current
  // and links them to the new one.
  void MakeCurrent(int index);
  void LinkGrazing(PaddockModel& paddock) const;
  // Pairs the current paddock's part outputs with the list's and copies its
  // feed contents into part_contents_.
  void FollowCurrentPaddock();

  std::unique_ptr<PaddockModel> dummy_paddock_;
  std::array<NutrientProfile, kHerbagePartCount> part_contents_{};
  PaddockModel* current_paddock_;
  const Extended* in_leaf_intake_ = nullptr;
  const Extended* in_stem_intake_ = nullptr;
  const Extended* in_dead_intake_ = nullptr;
  const Extended* in_n_animals_ = nullptr;
  const Extended* in_me_demand_ = nullptr;
  const Extended* in_avg_lw_ = nullptr;
  const Extended* in_min_t_ = nullptr;
  const Extended* in_mean_t_ = nullptr;
  const Extended* in_max_t_ = nullptr;
  const Extended* in_rad_ = nullptr;
  const Extended* in_pasture_accumulation_ = nullptr;

  // Declared in the order they are registered as outputs.
  OutputVariable& out_leaf_mass_;
  OutputVariable& out_stem_mass_;
  OutputVariable& out_dead_mass_;
  OutputVariable& out_herbage_mass_;
  OutputVariable& out_stocking_rate_;
  HerbagePartOutputs out_part_{};
  // The published part outputs as (part, nutrient) positions, and the same
  // outputs of the current paddock paired with the list's, so that the daily
  // copy is a plain walk.
  static constexpr std::size_t kPartOutputCount =
      kHerbagePartCount * (std::size(kGrazedPartOutputs) + std::size(kFixedPartOutputs));
  std::array<std::pair<std::size_t, std::size_t>, kPartOutputCount> published_parts_{};
  std::array<std::pair<const OutputVariable*, OutputVariable*>, kPartOutputCount> part_copies_{};
  OutputVariable* outperha_intake_rate_;
  OutputVariable* out_pasture_acc_rate_;
};

}  // namespace ostrelina
