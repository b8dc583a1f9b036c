/*
 * Keeps the five herbage classes in one table ordered from highest to lowest. From that table it
 * derives the mass class of a total, the quality class of a leaf share and the leaf/stem/dead
 * shares of a class. The split helpers convert between shares and masses with four-decimal
 * rounding, and rebalance the shares after one is typed so that they still total 100. WholePlant
 * combines the fractions' feed contents into whole-plant values weighted by share.
 */
#include "workflow/pasture_fractions.h"

#include <cmath>

namespace ostrelina {
namespace {

struct HerbageClass {
  const char* name;
  double mass;            // set as the total by the mass class
  double lowest_mass;     // totals from here up give this class
  int lowest_leaf;        // leaf shares from here up give this class
  FractionValues shares;  // set by the quality class
};

// Rows must stay in descending order of lowest_mass and lowest_leaf. The lookups return the first
// row whose threshold the value reaches, and the last row's 0 thresholds catch the rest.
constexpr HerbageClass kClasses[kClassCount] = {
    {"Muito Alta", 12000, 10000, 60, {65, 30, 5}}, {"Alta", 8000, 6000, 45, {50, 35, 15}},
    {"Média", 4500, 3000, 32, {40, 40, 20}},       {"Baixa", 2000, 1500, 18, {25, 45, 30}},
    {"Muito Baixa", 1000, 0, 0, {10, 50, 40}}};

// Rounds to four decimals, e.g. 33.333333 becomes 33.3333.
double Round4(double value) { return std::round(value * 1e4) / 1e4; }

}  // namespace

QString ClassName(int herbageClass) {
  return herbageClass >= 0 && herbageClass < kClassCount ? QString::fromUtf8(kClasses[herbageClass].name) : QString();
}

double ClassMass(int herbageClass) {
  return herbageClass >= 0 && herbageClass < kClassCount ? kClasses[herbageClass].mass : 0;
}

int MassClassOf(double totalMass) {
  // E.g. 7000 misses the 10000 threshold and meets 6000, giving class 1 ("Alta"); 0 reaches the
  // last row.
  if (totalMass < 0 || totalMass > 50000) return -1;
  for (int c = 0; c < kClassCount; ++c)
    if (totalMass >= kClasses[c].lowest_mass) return c;
  return kClassCount - 1;
}

int QualityClassOf(double leafShare) {
  // Because of the truncation, 44.9 counts as 44 and falls to "Média" (32), not "Alta" (45). A
  // negative share reaches no threshold and ends in the last class.
  const double whole = std::trunc(leafShare);
  for (int c = 0; c < kClassCount; ++c)
    if (whole >= kClasses[c].lowest_leaf) return c;
  return kClassCount - 1;
}

FractionValues QualityShares(int qualityClass) {
  return qualityClass >= 0 && qualityClass < kClassCount ? kClasses[qualityClass].shares : FractionValues{};
}

FractionValues MassesFromShares(const FractionValues& shares, double total) {
  FractionValues masses{};
  // E.g. shares 50/35/15 of 8000 give 4000, 2800 and 1200.
  for (int f = 0; f < kFractionCount; ++f) masses[f] = Round4(shares[f] * total / 100);
  return masses;
}

FractionValues SharesFromMasses(const FractionValues& masses) {
  const double total = Sum(masses);
  FractionValues shares{};
  if (total <= 0) return shares;
  // E.g. masses 3000/1000/0 give shares 75, 25 and 0.
  for (int f = 0; f < kFractionCount; ++f) shares[f] = Round4(100 * masses[f] / total);
  return shares;
}

FractionValues RedistributeShares(const FractionValues& shares, int edited, double value) {
  FractionValues result = shares;
  if (edited < 0 || edited >= kFractionCount) return result;
  // The other two fractions are the next two in cyclic order: editing stem (1) adjusts dead (2)
  // and leaf (0).
  const int a = (edited + 1) % kFractionCount, b = (edited + 2) % kFractionCount;
  const double d = shares[edited] - value;
  const double others = shares[a] + shares[b];
  result[edited] = value;
  if (others > 0) {
    // Each of the two absorbs the difference in proportion to its share. From 50/30/20, setting
    // leaf to 40 frees 10, which gives stem 36 and dead 24.
    result[a] = Round4(shares[a] + shares[a] * d / others);
    result[b] = Round4(shares[b] + shares[b] * d / others);
  } else {
    // When both others are 0 there is no proportion to follow, so they split the remainder evenly.
    result[a] = result[b] = Round4((100 - value) / 2);
  }
  const int larger = shares[a] >= shares[b] ? a : b;
  const int smaller = larger == a ? b : a;
  // The fraction with the larger original share is recomputed from the other, so the three add up
  // to exactly 100 despite rounding. On a tie it is the first of the two.
  result[larger] = 100 - value - result[smaller];
  return result;
}

const std::array<const char*, kFractionContentCount>& FractionContentColumns() {
  static const std::array<const char*, kFractionContentCount> kColumns = {"MS",    "NDT", "EE", "PB",
                                                                        "N_FDA", "PDR", "CA", "P"};
  return kColumns;
}

FractionContents WholePlant(const FractionValues& shares, const std::array<FractionContents, kFractionCount>& contents) {
  FractionContents plant;
  plant.fill(-1);
  const double total = Sum(shares);
  // Written as !(total > 0), so a NaN total also leaves every content not given.
  if (!(total > 0)) return plant;
  for (int c = 0; c < kFractionContentCount; ++c) {
    double weighted = 0;
    bool given = true;
    for (int f = 0; f < kFractionCount; ++f) {
      // A fraction with no share does not count, so its missing contents do not matter. E.g.
      // shares 50/30/20 with MS 20, 25 and 40 give (1000 + 750 + 800) / 100 = 25.5.
      if (shares[f] == 0) continue;
      if (contents[f][c] < 0) given = false;
      weighted += contents[f][c] * shares[f];
    }
    // When a fraction with a share lacks the content, the sum is discarded and the whole plant
    // keeps -1 for it.
    if (given) plant[c] = weighted / total;
  }
  return plant;
}

}  // namespace ostrelina
