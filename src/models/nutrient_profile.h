#pragma once
// The nutrients a feed carries and one value type for a whole composition.
//
// Every feed of the system — a pasture fraction, a concentrate, a ration, a
// candidate food of the least-cost diet, the diet the mob ate — is described
// by the same list of contents, per unit of dry matter: DM in % of fresh
// matter; EE, CP, ADIN, DIP, NDF, ADF, lignin and the macro minerals in % of
// DM; trace minerals in mg/kg; vitamins in IU/kg; ME in Mcal/kg DM. NPN keeps
// the basis its source gives it (% of DIP from the scenario, % of DM in the
// least-cost diet problem). The enumeration's order is the order in which
// the database, the scenario files and the diet requests list the contents.
//
// A content that was not given is -1 (see common/not_given.h); a profile
// starts with every content not given.

#include <array>
#include <cstddef>
#include <initializer_list>

#include "common/not_given.h"

namespace ostrelina {

enum class Nutrient : int {
  DM,      // MS
  ME,      // EM
  EE,      // EE
  CP,      // PB
  ADIN,    // N_FDA
  DIP,     // PDR
  NPN,     // NNP
  NDF,     // FDN
  ADF,     // FDA
  Lignin,  // Lignina
  Ca,
  P,
  K,
  S,
  Na,
  Cl,
  Mg,
  Co,
  Cu,
  Fe,
  I,
  Mn,
  Se,
  Zn,
  VitA,
  VitD,
  VitE,
};

inline constexpr int kNutrientCount = static_cast<int>(Nutrient::VitE) + 1;

constexpr std::size_t Index(Nutrient n) { return static_cast<std::size_t>(n); }

// Every nutrient in enumeration order, for loops.
inline constexpr std::array<Nutrient, kNutrientCount> kAllNutrients = [] {
  std::array<Nutrient, kNutrientCount> all{};
  for (int i = 0; i < kNutrientCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<Nutrient>(i);
  return all;
}();

// The short Portuguese label of a nutrient as the feed tables print it
// ("MS", "EM", "PB", "PDR", "Ca", "vitA", ...).
constexpr const char* NutrientLabel(Nutrient n) {
  constexpr const char* kLabels[kNutrientCount] = {
      "MS", "EM", "EE", "PB", "N_FDA", "PDR", "NNP", "FDN", "FDA", "Lignina", "Ca",   "P",    "K",   "S",
      "Na", "Cl", "Mg", "Co", "Cu",    "Fe",  "I",   "Mn",  "Se",  "Zn",      "vitA", "vitD", "vitE"};
  return kLabels[Index(n)];
}

// A whole composition: one value per nutrient, -1 where not given.
class NutrientProfile {
public:
  constexpr NutrientProfile() { values_.fill(kNotGiven); }
  // Contents in enumeration order (DM, ME, EE, CP, ADIN, DIP, NPN, NDF, ADF,
  // lignin, Ca, P, K, S, Na, Cl, Mg, Co, Cu, Fe, I, Mn, Se, Zn, vitamins A,
  // D, E); contents left out stay not given.
  constexpr NutrientProfile(std::initializer_list<double> contents) : NutrientProfile() {
    std::size_t i = 0;
    for (double v : contents) {
      if (i == values_.size()) break;
      values_[i++] = v;
    }
  }

  constexpr double& operator[](Nutrient n) { return values_[Index(n)]; }
  constexpr double operator[](Nutrient n) const { return values_[Index(n)]; }

  // The address of one content, for models that link to it.
  const double* Address(Nutrient n) const { return &values_[Index(n)]; }

  constexpr bool operator==(const NutrientProfile&) const = default;

private:
  std::array<double, kNutrientCount> values_{};
};

}  // namespace ostrelina
