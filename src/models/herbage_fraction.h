#pragma once
// One morphological fraction of a pasture (leaf or stem) as a chain of age
// states. New growth enters the youngest state, herbage moves one state
// older at a rate set by the day's thermal time, and what leaves the oldest
// state is senescence (the paddock turns it into dead material). Each state
// carries its own nutritive value, from that of young herbage at position 0
// to that of old herbage at the last position, so the value of the standing
// fraction and of what the animals eat follows the age structure. Grazing
// takes the youngest herbage first.

#include <array>
#include <cstddef>
#include <vector>

#include "kernel/variables.h"
#include "models/feed.h"

namespace ostrelina {

// The three parts of a paddock's herbage: the leaf and stem fractions and the
// dead material.
enum class HerbagePart : int { Leaf, Stem, Dead };
inline constexpr int kHerbagePartCount = 3;
inline constexpr HerbagePart kHerbageParts[kHerbagePartCount] = {HerbagePart::Leaf, HerbagePart::Stem,
                                                                 HerbagePart::Dead};
constexpr std::size_t Index(HerbagePart part) { return static_cast<std::size_t>(part); }

class HerbageFraction : public Feed {
public:
  HerbageFraction();

  // Nutritive value of young and of old herbage (quantity 0; young herbage
  // is coded -1, old herbage 0).
  void SetYoungNutVal(const NutrientProfile& contents) { FYoung.SetState(-1, 0, contents); }
  void SetOldNutVal(const NutrientProfile& contents) { FOld.SetState(0, 0, contents); }
  const Feed& Young() const { return FYoung; }
  const Feed& Old() const { return FOld; }

  // Rebuilds the age states from the young and old values, sharing
  // TotalMass equally among them, and forgets the last day's senescence and
  // grazing. Calling it again starts the fraction afresh, so a run can be
  // repeated on the same objects.
  void Initialize();

  // One day: ageing by the day's thermal time above the base temperature,
  // then the day's growth (kg DM/ha) into the youngest state.
  void Update(Extended growthRate, Extended avgTemp);
  // Removes up to `qtyToRemove` kg DM/ha, youngest herbage first, and
  // returns what was actually removed (less than asked when the states hold
  // less). TotalMass is refreshed by the next Update, not here.
  Extended Graze(Extended qtyToRemove);
  // Trampling and other losses: every state keeps (1 - prop) of its mass;
  // a proportion above 1 empties the states rather than making them negative.
  void Waste(Extended prop);

  // Nutritive value of the fraction: what the last grazing removed, once
  // the animals have grazed; the standing herbage's mass-weighted value
  // before that.
  Extended OutMS() const;
  Extended OutME() const;
  Extended OutPB() const;
  Extended OutPDR() const;

  Extended LifeSpan() const { return FLifeSpan; }
  void SetLifeSpan(Extended degreeDays) { FLifeSpan = degreeDays; }
  Extended MeanTemp() const { return FMinTemp; }
  void SetMeanTemp(Extended temp) { FMinTemp = temp; }
  Extended BaseTemp() const { return FBaseTemp; }
  void SetBaseTemp(Extended temp) { FBaseTemp = temp; }
  int NumberOfStates() const { return FNumberofStates; }
  // At least two states: young and old herbage are states of their own.
  void SetNumberOfStates(int n);
  // Herbage mass as of the last Update (or as set before Initialize).
  Extended TotalMass() const { return FTotalMass; }
  void SetTotalMass(Extended mass) { FTotalMass = mass; }
  // Mass that left the oldest state in the last Update.
  Extended Senescence() const { return FSenescence; }

  // The herbage standing right now: the sum of the states, including the
  // day's grazing and trampling that TotalMass does not show yet.
  Extended StatesMass() const;
  int StateCount() const { return static_cast<int>(FStatesList.size()); }
  const Feed& State(int index) const { return FStatesList.at(static_cast<size_t>(index)); }
  // Mass of one state; for setting up particular age structures.
  void SetStateMass(int index, Extended mass) {
    FStatesList.at(static_cast<size_t>(index)).FQtty = mass;
  }

  Extended IngestaME() const { return FIngestaME; }
  Extended IngestaPB() const { return FIngestaPB; }
  Extended IngestaPDR() const { return FIngestaPDR; }

private:
  // Mass-weighted mean of one nutrient over the states; 0 when they are empty.
  Extended StatesMean(Nutrient n) const;

  // Position 0 youngest, last position oldest; FQtty is the state's mass,
  // kg DM/ha.
  std::vector<Feed> FStatesList;
  Feed FYoung;
  Feed FOld;
  int FNumberofStates = 4;
  Extended FStateLifeSpan = 0;
  Extended FTotalMass = 0;
  Extended FLifeSpan = 300;
  Extended FBaseTemp = 12;
  // Kept for the interface; no calculation reads it.
  Extended FMinTemp = 0;
  Extended FSenescence = 0;
  Extended FIngestaME = 0;
  Extended FIngestaPB = 0;
  Extended FIngestaPDR = 0;
};

}  // namespace ostrelina
