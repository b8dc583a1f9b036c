#include "models/herbage_fraction.h"

#include <algorithm>

#include "kernel/sim_exceptions.h"

namespace ostrelina {
namespace {

// Grazing takes the rest of the demand from a state only when the state is
// large against it (more than 15 times the rest); a smaller state gives up
// one fifteenth of its mass and the animals move on to older herbage. This
// favours young herbage without stripping a small state bare.
constexpr Extended kSelectivity = 15;

}  // namespace

THerbageFraction::THerbageFraction() = default;

void THerbageFraction::SetNumberOfStates(int n) {
  if (n < 2) {
    throw Exception("Uma fração de forragem deve ter pelo menos 2 estados de idade (informado: " +
                    std::to_string(n) + ").");
  }
  FNumberofStates = n;
}

void THerbageFraction::SetYoungNutVal(int, double MS, double ME, double EE, double PB,
                                      double N_FDA, double PDR, double NNP_PDR, double FDN,
                                      double FDA, double Lignina, double Ca, double P, double K,
                                      double S, double Na, double Cl, double Mg, double Co,
                                      double Cu, double Fe, double I, double Mn, double Se,
                                      double Zn, double vitA, double vitD, double vitE) {
  FYoung.SetState(-1, 0, MS, ME, EE, PB, N_FDA, PDR, NNP_PDR, FDN, FDA, Lignina, Ca, P, K, S, Na,
                  Cl, Mg, Co, Cu, Fe, I, Mn, Se, Zn, vitA, vitD, vitE);
}

void THerbageFraction::SetOldNutVal(int, double MS, double ME, double EE, double PB, double N_FDA,
                                    double PDR, double NNP_PDR, double FDN, double FDA,
                                    double Lignina, double Ca, double P, double K, double S,
                                    double Na, double Cl, double Mg, double Co, double Cu,
                                    double Fe, double I, double Mn, double Se, double Zn,
                                    double vitA, double vitD, double vitE) {
  FOld.SetState(0, 0, MS, ME, EE, PB, N_FDA, PDR, NNP_PDR, FDN, FDA, Lignina, Ca, P, K, S, Na, Cl,
                Mg, Co, Cu, Fe, I, Mn, Se, Zn, vitA, vitD, vitE);
}

void THerbageFraction::Initialize() {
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
    auto mix = [&](double T_Feed::*field) { return (1 - w) * FYoung.*field + w * FOld.*field; };
    T_Feed state;
    state.SetState(k, m, mix(&T_Feed::FOutMS), mix(&T_Feed::FOutME), mix(&T_Feed::FOutEE),
                   mix(&T_Feed::FOutPB), mix(&T_Feed::FOutN_FDA), mix(&T_Feed::FOutPDR),
                   mix(&T_Feed::FOutNNP), mix(&T_Feed::FOutFDN), mix(&T_Feed::FOutFDA),
                   mix(&T_Feed::FOutLignina), mix(&T_Feed::FOutCa), mix(&T_Feed::FOutP),
                   /*K*/ 0, /*S*/ 0, /*Na*/ 0, /*Cl*/ 0, /*Mg*/ 0, /*Co*/ 0, /*Cu*/ 0, /*Fe*/ 0,
                   /*I*/ 0, /*Mn*/ 0, /*Se*/ 0, /*Zn*/ 0, /*vitA*/ 0, /*vitD*/ 0, /*vitE*/ 0);
    FStatesList.push_back(state);
  }
  FStatesList.push_back(FOld);
  FStatesList.back().FQtty = m;
}

void THerbageFraction::Update(Extended growthRate, Extended avgTemp) {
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

Extended THerbageFraction::Graze(Extended qtyToRemove) {
  const Extended q = qtyToRemove;
  if (q <= 0) return 0;
  Extended removed = 0;
  Extended sumME = 0, sumPB = 0, sumPDR = 0;
  auto take = [&](T_Feed& state, Extended h) {
    state.FQtty -= h;
    removed += h;
    sumME += h * state.FOutME;
    sumPB += h * state.FOutPB;
    sumPDR += h * state.FOutPDR;
  };
  const size_t n = FStatesList.size();
  size_t i = 0;
  while (removed < q && i < n) {
    T_Feed& state = FStatesList[i];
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

void THerbageFraction::Waste(Extended prop) {
  const Extended keep = std::max<Extended>(1 - prop, 0);
  for (T_Feed& state : FStatesList) state.FQtty *= keep;
}

Extended THerbageFraction::StatesMass() const {
  Extended sum = 0;
  for (const T_Feed& state : FStatesList) sum += state.FQtty;
  return sum;
}

Extended THerbageFraction::StatesMean(double T_Feed::*field) const {
  Extended mass = 0, weighted = 0;
  for (const T_Feed& state : FStatesList) {
    mass += state.FQtty;
    weighted += state.FQtty * state.*field;
  }
  return mass > 0 ? weighted / mass : 0;
}

Extended THerbageFraction::OutMS() const {
  if (FTotalMass <= 0) return 0;
  return StatesMean(&T_Feed::FOutMS);
}

Extended THerbageFraction::OutME() const {
  if (FTotalMass == 0) return 0;
  if (FIngestaME > 0) return FIngestaME;
  return StatesMean(&T_Feed::FOutME);
}

Extended THerbageFraction::OutPB() const {
  if (FTotalMass <= 0) return 0;
  if (FIngestaPB > 0) return FIngestaPB;
  return StatesMean(&T_Feed::FOutPB);
}

Extended THerbageFraction::OutPDR() const {
  if (FTotalMass <= 0) return 0;
  if (FIngestaPDR > 0) return FIngestaPDR;
  return StatesMean(&T_Feed::FOutPDR);
}

}  // namespace ostrelina
