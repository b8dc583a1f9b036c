#include "models/nrc2000.h"

#include <algorithm>
#include <cmath>

#include "common/not_given.h"
#include "kernel/variables.h"

namespace ostrelina::nrc2000 {
namespace {

// Intermediate results in the model's storage precision.
using Ext = Extended;

constexpr Ext kDEPerTDN = 0.044;
constexpr Ext kMEPerDE = 0.82;

// Squares and cubes through pow, so a negative ME still gives the
// polynomial's value.
Ext Sq(Ext x) { return std::pow(x, Ext{2}); }
Ext Cube(Ext x) { return std::pow(x, Ext{3}); }

Ext Q(const DMICoefficients& c, Ext x) { return c.C2 * Sq(x) + c.C3 * x + c.C1; }

}  // namespace

double TDNToME(double tdn) { return static_cast<double>(tdn * kDEPerTDN * kMEPerDE); }
double METoTDN(double me) { return static_cast<double>(me / (kDEPerTDN * kMEPerDE)); }

double NEmFromME(double me) {
  const Ext x = me;
  return static_cast<double>(1.37 * x - 0.138 * Sq(x) + 0.0115 * Cube(x) - 1.12);
}

double NEgFromME(double me) {
  const Ext x = me;
  return static_cast<double>(1.42 * x - 0.174 * Sq(x) + 0.0122 * Cube(x) - 1.65);
}

double MEFromNEm(double nem) {
  const Ext x = nem;
  return static_cast<double>(0.0756 * Sq(x) + 0.8688 * x + 0.891);
}

double NutritionalDMIFactor(double me, double rumenEff, const DMICoefficients& c) {
  if (me <= 0) return 1;
  const Ext r = (static_cast<Ext>(rumenEff) - 1) * 0.5 + 1;
  const Ext nem = NEmFromME(me) * r;
  const Ext km = nem / me;
  const Ext best = -static_cast<Ext>(c.C3) / (2 * static_cast<Ext>(c.C2));
  const Ext reference = MEFromNEm(static_cast<double>(best)) * Q(c, best) / best;
  const Ext actual = Q(c, nem) / km;
  return static_cast<double>(actual / reference);
}

void CalcMPRequirements(MPRequirements& r, double sbw, double swg, double equivalentWeight,
                        double tdn, double dmi, double re, double dipSupplied,
                        double uipSupplied, double cMicro) {
  r.mpMaintenance = 3.8 * std::pow(sbw, 0.75);
  double proteinContent = 0;  // g of net protein per kg of gain
  if (swg > 0) {
    // Gain of an animal near maturity is mostly fat: the regression falls
    // below zero there, but tissue laid down cannot hold negative protein.
    proteinContent = std::max(0.0, 268 - 29.4 * (re / swg));
    const double npGain = swg * proteinContent;
    r.mpNpEfficiency = equivalentWeight > 300 ? 0.492 : 0.83 - 0.00114 * equivalentWeight;
    r.mpGain = npGain / r.mpNpEfficiency;
  } else {
    r.mpGain = 0;
  }
  const double bacterialCP = cMicro * tdn * dmi * 10 / 100;
  r.dipRequired = bacterialCP;
  r.mpFromBacteria = 0.64 * bacterialCP;
  r.uipRequired = std::max(0.0, r.mpMaintenance + r.mpGain - r.mpFromBacteria);
  r.cpRequired = r.uipRequired / 0.8 + r.dipRequired;
  r.mpFromUIP = 0.8 * uipSupplied;
  r.mpDiet = 0.64 * dipSupplied + r.mpFromUIP;
  // Gain that carries no protein is not limited by protein: no figure then.
  if (swg <= 0) {
    r.mpAllowableGain = 0;
  } else if (proteinContent > 0) {
    r.mpAllowableGain = (r.mpDiet - r.mpMaintenance) * r.mpNpEfficiency / proteinContent;
  } else {
    r.mpAllowableGain = kNotGiven;
  }
}

}  // namespace ostrelina::nrc2000
