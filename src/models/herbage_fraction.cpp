#include "models/herbage_fraction.h"

#include <algorithm>

#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

// Grazing takes the rest of the demand from a state only when the state is
// large against it (more than 15 times the rest); a smaller state gives up
// one fifteenth of its mass and the animals move on to older herbage. This
// favours young herbage without stripping a small state bare.
constexpr Extended kSelectivity = 15;

}  // namespace

HerbageFraction::HerbageFraction() = default;

void HerbageFraction::SetNumberOfStates(int n) {
  if (n < 2) {
    throw Exception("Uma fração de forragem deve ter pelo menos 2 estados de idade (informado: " +
                    std::to_string(n) + ").");
  }
  numberof_states_ = n;
}

void HerbageFraction::Initialize() {
  const int n = numberof_states_;
  const Extended m = total_mass_ / n;
  state_life_span_ = life_span_ / n;
  senescence_ = 0;
  ingesta_me_ = 0;
  ingesta_pb_ = 0;
  ingesta_pdr_ = 0;

  states_list_.clear();
  states_list_.reserve(static_cast<size_t>(n));
  states_list_.push_back(young_);
  states_list_.back().qtty_ = m;
  // Intermediate states: state k of n takes the weight k / (n - 1) of old
  // herbage and the rest of young herbage, so the values step evenly from
  // young (position 0) to old (position n - 1), always between the two, and
  // an older position is closer to old herbage.
  for (int k = 1; k <= n - 2; ++k) {
    const double w = static_cast<double>(k) / (n - 1);
    // Only the contents that age are mixed; the minerals past P and the
    // vitamins of the intermediate states are 0.
    NutrientProfile contents;
    for (int i = 0; i < kNutrientCount; ++i) contents[static_cast<Nutrient>(i)] = 0;
    for (Nutrient nutrient :
         {Nutrient::DM, Nutrient::ME, Nutrient::EE, Nutrient::CP, Nutrient::ADIN, Nutrient::DIP,
          Nutrient::NPN, Nutrient::NDF, Nutrient::ADF, Nutrient::Lignin, Nutrient::Ca, Nutrient::P}) {
      contents[nutrient] = (1 - w) * young_.nutrients_[nutrient] + w * old_.nutrients_[nutrient];
    }
    Feed state;
    state.SetState(k, m, contents);
    states_list_.push_back(state);
  }
  states_list_.push_back(old_);
  states_list_.back().qtty_ = m;
}

void HerbageFraction::Update(Extended growthRate, Extended avgTemp) {
  if (states_list_.empty()) {
    throw Exception("Fração de forragem sem estados de idade: Initialize não foi chamado.");
  }
  const Extended tt = std::max<Extended>(avgTemp - base_temp_, 0);
  // Share of each state that moves one state older today. A day warm enough
  // to move more than a whole state (a very warm night against a low base
  // temperature) moves the whole state: a state cannot pass on more herbage
  // than it holds.
  const Extended a = std::min<Extended>(static_cast<double>(tt / state_life_span_), 1);

  const size_t last = states_list_.size() - 1;
  senescence_ = a * states_list_[last].qtty_;
  states_list_[last].qtty_ -= senescence_;
  // From old to young, so herbage moves at most one state a day: state n+1
  // has already passed on its own share before it receives state n's.
  for (size_t n = last; n-- > 0;) {
    const Extended d = a * states_list_[n].qtty_;
    states_list_[n].qtty_ -= d;
    states_list_[n + 1].qtty_ += d;
  }
  states_list_[0].qtty_ += growthRate;
  total_mass_ = StatesMass();
}

Extended HerbageFraction::Graze(Extended qtyToRemove) {
  const Extended q = qtyToRemove;
  if (q <= 0) return 0;
  Extended removed = 0;
  Extended sumME = 0, sumPB = 0, sumPDR = 0;
  auto take = [&](Feed& state, Extended h) {
    state.qtty_ -= h;
    removed += h;
    sumME += h * state.nutrients_[Nutrient::ME];
    sumPB += h * state.nutrients_[Nutrient::CP];
    sumPDR += h * state.nutrients_[Nutrient::DIP];
  };
  const size_t n = states_list_.size();
  size_t i = 0;
  while (removed < q && i < n) {
    Feed& state = states_list_[i];
    const Extended g = state.qtty_;
    if (q > g + removed) {
      take(state, g);
      ++i;
    } else if (g > (q - removed) * kSelectivity || i == n - 1) {
      take(state, q - removed);
      removed = q;
    } else {
      take(state, g / kSelectivity);
      ++i;
    }
  }
  // Per kg asked for: when the fraction held less than the demand, the
  // shortfall dilutes the values.
  ingesta_me_ = sumME / q;
  ingesta_pb_ = sumPB / q;
  ingesta_pdr_ = sumPDR / q;
  return removed;
}

void HerbageFraction::Waste(Extended prop) {
  const Extended keep = std::max<Extended>(1 - prop, 0);
  for (Feed& state : states_list_) state.qtty_ *= keep;
}

Extended HerbageFraction::StatesMass() const {
  Extended sum = 0;
  for (const Feed& state : states_list_) sum += state.qtty_;
  return sum;
}

Extended HerbageFraction::StatesMean(Nutrient n) const {
  Extended mass = 0, weighted = 0;
  for (const Feed& state : states_list_) {
    mass += state.qtty_;
    weighted += state.qtty_ * state.nutrients_[n];
  }
  return mass > 0 ? weighted / mass : 0;
}

Extended HerbageFraction::OutMS() const {
  if (total_mass_ <= 0) return 0;
  return StatesMean(Nutrient::DM);
}

Extended HerbageFraction::OutME() const {
  if (total_mass_ == 0) return 0;
  if (ingesta_me_ > 0) return ingesta_me_;
  return StatesMean(Nutrient::ME);
}

Extended HerbageFraction::OutPB() const {
  if (total_mass_ <= 0) return 0;
  if (ingesta_pb_ > 0) return ingesta_pb_;
  return StatesMean(Nutrient::CP);
}

Extended HerbageFraction::OutPDR() const {
  if (total_mass_ <= 0) return 0;
  if (ingesta_pdr_ > 0) return ingesta_pdr_;
  return StatesMean(Nutrient::DIP);
}

}  // namespace ostrelina
