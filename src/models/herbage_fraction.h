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
  void SetYoungNutVal(const NutrientProfile& contents) { young_.SetState(-1, 0, contents); }
  void SetOldNutVal(const NutrientProfile& contents) { old_.SetState(0, 0, contents); }
  const Feed& Young() const { return young_; }
  const Feed& Old() const { return old_; }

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

  Extended LifeSpan() const { return life_span_; }
  void SetLifeSpan(Extended degreeDays) { life_span_ = degreeDays; }
  Extended MeanTemp() const { return min_temp_; }
  void SetMeanTemp(Extended temp) { min_temp_ = temp; }
  Extended BaseTemp() const { return base_temp_; }
  void SetBaseTemp(Extended temp) { base_temp_ = temp; }
  int NumberOfStates() const { return numberof_states_; }
  // At least two states: young and old herbage are states of their own.
  void SetNumberOfStates(int n);
  // Herbage mass as of the last Update (or as set before Initialize).
  Extended TotalMass() const { return total_mass_; }
  void SetTotalMass(Extended mass) { total_mass_ = mass; }
  // Mass that left the oldest state in the last Update.
  Extended Senescence() const { return senescence_; }

  // The herbage standing right now: the sum of the states, including the
  // day's grazing and trampling that TotalMass does not show yet.
  Extended StatesMass() const;
  int StateCount() const { return static_cast<int>(states_list_.size()); }
  const Feed& State(int index) const { return states_list_.at(static_cast<size_t>(index)); }
  // Mass of one state; for setting up particular age structures.
  void SetStateMass(int index, Extended mass) {
    states_list_.at(static_cast<size_t>(index)).qtty_ = mass;
  }

  Extended IngestaME() const { return ingesta_me_; }
  Extended IngestaPB() const { return ingesta_pb_; }
  Extended IngestaPDR() const { return ingesta_pdr_; }

private:
  // Mass-weighted mean of one nutrient over the states; 0 when they are empty.
  Extended StatesMean(Nutrient n) const;

  // Position 0 youngest, last position oldest; qtty_ is the state's mass,
  // kg DM/ha.
  std::vector<Feed> states_list_;
  Feed young_;
  Feed old_;
  int numberof_states_ = 4;
  Extended state_life_span_ = 0;
  Extended total_mass_ = 0;
  Extended life_span_ = 300;
  Extended base_temp_ = 12;
  // Kept for the interface; no calculation reads it.
  Extended min_temp_ = 0;
  Extended senescence_ = 0;
  Extended ingesta_me_ = 0;
  Extended ingesta_pb_ = 0;
  Extended ingesta_pdr_ = 0;
};

}  // namespace ostrelina
