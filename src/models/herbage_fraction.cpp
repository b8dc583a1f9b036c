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
  FNumberofStates = n;
}

void HerbageFraction::Initialize() {
  const int n = FNumberofStates;
  const Extended m = FTotalMass / n;
  FStateLifeSpan = FLifeSpan / n;
  FSenescence = 0;
  FIngestaME = 0;
  FIngestaPB = 0;
  FIngestaPDR = 0;

  FStatesList.clear();
  FStatesList.reserve(static_cast<size_t>(n));
  FStatesList.push_back(FYoung);
  FStatesList.back().FQtty = m;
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
      contents[nutrient] = (1 - w) * FYoung.FNutrients[nutrient] + w * FOld.FNutrients[nutrient];
    }
    Feed state;
    state.SetState(k, m, contents);
    FStatesList.push_back(state);
  }
  FStatesList.push_back(FOld);
  FStatesList.back().FQtty = m;
}

void HerbageFraction::Update(Extended growthRate, Extended avgTemp) {
  if (FStatesList.empty()) {
    throw Exception("Fração de forragem sem estados de idade: Initialize não foi chamado.");
  }
  const Extended tt = std::max<Extended>(avgTemp - FBaseTemp, 0);
  // Share of each state that moves one state older today. A day warm enough
  // to move more than a whole state (a very warm night against a low base
  // temperature) moves the whole state: a state cannot pass on more herbage
  // than it holds.
  const Extended a = std::min<Extended>(static_cast<double>(tt / FStateLifeSpan), 1);

  const size_t last = FStatesList.size() - 1;
  FSenescence = a * FStatesList[last].FQtty;
  FStatesList[last].FQtty -= FSenescence;
  // From old to young, so herbage moves at most one state a day: state n+1
  // has already passed on its own share before it receives state n's.
  for (size_t n = last; n-- > 0;) {
    const Extended d = a * FStatesList[n].FQtty;
    FStatesList[n].FQtty -= d;
    FStatesList[n + 1].FQtty += d;
  }
  FStatesList[0].FQtty += growthRate;
  FTotalMass = StatesMass();
}

Extended HerbageFraction::Graze(Extended qtyToRemove) {
  const Extended q = qtyToRemove;
  if (q <= 0) return 0;
  Extended removed = 0;
  Extended sumME = 0, sumPB = 0, sumPDR = 0;
  auto take = [&](Feed& state, Extended h) {
    state.FQtty -= h;
    removed += h;
    sumME += h * state.FNutrients[Nutrient::ME];
    sumPB += h * state.FNutrients[Nutrient::CP];
    sumPDR += h * state.FNutrients[Nutrient::DIP];
  };
  const size_t n = FStatesList.size();
  size_t i = 0;
  while (removed < q && i < n) {
    Feed& state = FStatesList[i];
    const Extended g = state.FQtty;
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
  FIngestaME = sumME / q;
  FIngestaPB = sumPB / q;
  FIngestaPDR = sumPDR / q;
  return removed;
}

void HerbageFraction::Waste(Extended prop) {
  const Extended keep = std::max<Extended>(1 - prop, 0);
  for (Feed& state : FStatesList) state.FQtty *= keep;
}

Extended HerbageFraction::StatesMass() const {
  Extended sum = 0;
  for (const Feed& state : FStatesList) sum += state.FQtty;
  return sum;
}

Extended HerbageFraction::StatesMean(Nutrient n) const {
  Extended mass = 0, weighted = 0;
  for (const Feed& state : FStatesList) {
    mass += state.FQtty;
    weighted += state.FQtty * state.FNutrients[n];
  }
  return mass > 0 ? weighted / mass : 0;
}

Extended HerbageFraction::OutMS() const {
  if (FTotalMass <= 0) return 0;
  return StatesMean(Nutrient::DM);
}

Extended HerbageFraction::OutME() const {
  if (FTotalMass == 0) return 0;
  if (FIngestaME > 0) return FIngestaME;
  return StatesMean(Nutrient::ME);
}

Extended HerbageFraction::OutPB() const {
  if (FTotalMass <= 0) return 0;
  if (FIngestaPB > 0) return FIngestaPB;
  return StatesMean(Nutrient::CP);
}

Extended HerbageFraction::OutPDR() const {
  if (FTotalMass <= 0) return 0;
  if (FIngestaPDR > 0) return FIngestaPDR;
  return StatesMean(Nutrient::DIP);
}

}  // namespace ostrelina
