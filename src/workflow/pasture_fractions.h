#pragma once
// How a pasture's initial herbage is split into leaf, stem and dead
// material: the five classes of total mass and of forage quality, and the
// rules that keep masses and shares consistent when one of them is typed.
// Shares are percentages of the dry matter; masses kg DM/ha.

#include <array>

#include <QString>

namespace ostrelina {

// Leaf, stem, dead material, in this order everywhere.
inline constexpr int kFractionCount = 3;
using FractionValues = std::array<double, kFractionCount>;

// 0 "Muito Alta" ... 4 "Muito Baixa".
inline constexpr int kClassCount = 5;
QString ClassName(int herbageClass);

// The total mass a mass class stands for (12000, 8000, 4500, 2000, 1000).
double ClassMass(int herbageClass);
// The class of a total mass; -1 (unchanged) above 50000 or below 0.
int MassClassOf(double totalMass);
// The quality class of a leaf share (taken as a whole number).
int QualityClassOf(double leafShare);
// The leaf / stem / dead shares a quality class sets.
FractionValues QualityShares(int qualityClass);

// Masses of `total` split by `shares` (rounded to four decimals).
FractionValues MassesFromShares(const FractionValues& shares, double total);
// Shares of the masses (four decimals); all 0 when the total is 0.
FractionValues SharesFromMasses(const FractionValues& masses);
// The share of fraction `edited` set to `value`; the other two absorb the
// difference in proportion to their shares, and the larger of them takes
// the rounding so that the shares add up to exactly 100.
FractionValues RedistributeShares(const FractionValues& shares, int edited, double value);

inline double Sum(const FractionValues& v) { return v[0] + v[1] + v[2]; }

// The contents of a fraction feed shown and edited with the pasture, in
// this order: MS, NDT, EE, PB, N_FDA, PDR, CA, P (ALIMENTO's columns).
inline constexpr int kFractionContentCount = 8;
using FractionContents = std::array<double, kFractionContentCount>;
const std::array<const char*, kFractionContentCount>& FractionContentColumns();

// The whole plant's contents: each content weighted by the fractions'
// shares of the dry matter. A content a fraction with a share does not
// give (-1) leaves the whole plant's not given too; so does a split whose
// shares add up to 0.
FractionContents WholePlant(const FractionValues& shares, const std::array<FractionContents, kFractionCount>& contents);

}  // namespace ostrelina
