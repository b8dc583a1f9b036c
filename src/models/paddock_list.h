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

class TSimPaddocsList : public TSimObjectsList {
public:
  // Code of the placeholder paddock.
  static constexpr int kDummyPaddockId = 2147483647;

  explicit TSimPaddocsList(TComponent* owner);
  ~TSimPaddocsList() override;

  // Appends a paddock (not owned), makes it current and moves the grazing
  // links to it.
  void AddPaddock(TSimPaddock& aPaddock);

  TSimPaddock& Paddock(int index) const { return static_cast<TSimPaddock&>(Item(index)); }
  // Index of the paddock with this code; -1 when there is none.
  int IndexOfCode(int code) const override;
  // The paddock with this code, or null.
  TSimObject* ObjectByCode(int code) const override { return PaddockByCode(code); }
  TSimPaddock* PaddockByCode(int code) const;
  // Makes the paddock with this code current. A code the list does not hold
  // fails with the list's index error.
  void SelectByCode(int code) override { MoveNext(code); }
  void MoveNext(int id);
  // Makes the next paddock current; at the last one nothing changes.
  void MoveNext();

  // The paddock the mob grazes now (the placeholder while the list is empty).
  TSimPaddock& CurrentPaddock() const { return *FCurrentPaddock; }
  const TSimPaddock& DummyPaddock() const { return *FDummyPaddock; }

  // Grazing inputs: kept by the list and handed on to the current paddock
  // and to every paddock that becomes current.
  void LinkLeafIntake(TExtVariable& v);
  void LinkLeafIntake(const Extended* p);
  void LinkStemIntake(TExtVariable& v);
  void LinkStemIntake(const Extended* p);
  void LinkDeadIntake(TExtVariable& v);
  void LinkDeadIntake(const Extended* p);
  void LinkNAnimals(TExtVariable& v);
  void LinkNAnimals(const Extended* p);
  void LinkMEDemand(TExtVariable& v);
  void LinkMEDemand(const Extended* p);
  void LinkAvgLW(TExtVariable& v);
  void LinkAvgLW(const Extended* p);
  // Climate and pasture growth: handed on to the current paddock now and to
  // every paddock when the run starts. Radiation is only kept until then.
  void LinkMinT(TExtVariable& v);
  void LinkMinT(const Extended* p);
  void LinkMeanT(TExtVariable& v);
  void LinkMeanT(const Extended* p);
  void LinkMaxT(TExtVariable& v);
  void LinkMaxT(const Extended* p);
  void LinkRad(TExtVariable& v) { v.Connect(FInRad); }
  void LinkRad(const Extended* p) { FInRad = p; }
  void LinkPastureAccumulation(TExtVariable& v);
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
  TOutputVariable& OutLeafMass() const { return FOutLeafMass; }
  TOutputVariable& OutStemMass() const { return FOutStemMass; }
  TOutputVariable& OutDeadMass() const { return FOutDeadMass; }
  TOutputVariable& OutHerbageMass() const { return FOutHerbageMass; }
  TOutputVariable& OutStockingRate() const { return FOutStockingRate; }
  // A content of the current paddock's leaf, stem or dead material, as the
  // paddock publishes it (kGrazedPartOutputs and kFixedPartOutputs).
  TOutputVariable& OutPart(HerbagePart part, Nutrient n) const { return *FOutPart[Index(part)][Index(n)]; }
  TOutputVariable& OutperhaIntakeRate() const { return *FOutperhaIntakeRate; }
  TOutputVariable& OutPastureAccRate() const { return *FOutPastureAccRate; }

  // Every content of the current paddock's reference leaf, reference stem
  // and dead material as their feeds give them (-1 where a feed has no
  // figure). The fibre fractions and vitamins among them are not results of
  // the run and have no catalogue rows; the grazing intake links to them to
  // weigh the day's diet.
  const Extended* PartContent(HerbagePart part, Nutrient n) const {
    return FPartContents[Index(part)].Address(n);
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
  void LinkGrazing(TSimPaddock& paddock) const;
  // Pairs the current paddock's part outputs with the list's and copies its
  // feed contents into FPartContents.
  void FollowCurrentPaddock();

  std::unique_ptr<TSimPaddock> FDummyPaddock;
  std::array<NutrientProfile, kHerbagePartCount> FPartContents{};
  TSimPaddock* FCurrentPaddock;
  const Extended* FInLeafIntake = nullptr;
  const Extended* FInStemIntake = nullptr;
  const Extended* FInDeadIntake = nullptr;
  const Extended* FInNAnimals = nullptr;
  const Extended* FInMEDemand = nullptr;
  const Extended* FInAvgLW = nullptr;
  const Extended* FInMinT = nullptr;
  const Extended* FInMeanT = nullptr;
  const Extended* FInMaxT = nullptr;
  const Extended* FInRad = nullptr;
  const Extended* FInPastureAccumulation = nullptr;

  // Declared in the order they are registered as outputs.
  TOutputVariable& FOutLeafMass;
  TOutputVariable& FOutStemMass;
  TOutputVariable& FOutDeadMass;
  TOutputVariable& FOutHerbageMass;
  TOutputVariable& FOutStockingRate;
  HerbagePartOutputs FOutPart{};
  // The published part outputs as (part, nutrient) positions, and the same
  // outputs of the current paddock paired with the list's, so that the daily
  // copy is a plain walk.
  static constexpr std::size_t kPartOutputCount =
      kHerbagePartCount * (std::size(kGrazedPartOutputs) + std::size(kFixedPartOutputs));
  std::array<std::pair<std::size_t, std::size_t>, kPartOutputCount> FPublishedParts{};
  std::array<std::pair<const TOutputVariable*, TOutputVariable*>, kPartOutputCount> FPartCopies{};
  TOutputVariable* FOutperhaIntakeRate;
  TOutputVariable* FOutPastureAccRate;
};

}  // namespace ostrelina
