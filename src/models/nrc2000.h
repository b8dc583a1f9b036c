#pragma once
// Beef-cattle nutrition equations after NRC (2000), with this model's own
// coefficients where they differ from the textbook (0.0115 in the
// net-energy-for-maintenance cubic, 0.83 in the protein-efficiency line).
// Units: ME, NEm, NEg in Mcal/kg DM; TDN, CP, DIP, UIP in % DM; weights in
// kg; gains in kg/day; retained energy in Mcal/day; protein flows in g/day.

namespace ostrelina::nrc2000 {

// 1 % TDN = 0.044 Mcal digestible energy; ME = 0.82 DE.
double TDNToME(double tdn);
double METoTDN(double me);

double NEmFromME(double me);
double NEgFromME(double me);
// Inverse fit of NEmFromME.
double MEFromNEm(double nem);

// Quadratic Q(x) = C2 x² + C3 x + C1 of the dietary NEm x that shapes the
// nutritional restriction of intake.
struct DMICoefficients {
  double C1, C2, C3;
};
// Animals with a maintenance coefficient below 0.9.
inline constexpr DMICoefficients kDMICoefficientsA{-0.07376, -0.03844, 0.2039};
// Animals with a maintenance coefficient of 0.9 or more.
inline constexpr DMICoefficients kDMICoefficientsB{-0.05, -0.0466, 0.2435};

// The ME intake the diet allows relative to the best diet of the same
// quadratic; 1 when ME <= 0. Not clamped: slightly above 1 near the optimum.
double NutritionalDMIFactor(double me, double rumenEff, const DMICoefficients& c);

// Metabolizable-protein balance of a growing animal.
struct MPRequirements {
  double mpNpEfficiency = 0;  // in: yesterday's efficiency; out: today's (kept when SWG <= 0)
  double mpMaintenance = 0;   // g/day
  double mpGain = 0;          // g/day
  double dipRequired = 0;     // g/day
  double uipRequired = 0;     // g/day
  double mpFromBacteria = 0;  // g/day
  double mpDiet = 0;          // g/day
  double mpFromUIP = 0;       // g/day
  double cpRequired = 0;      // g/day
  double mpAllowableGain = 0; // kg/day
};

// sbw: shrunk body weight; swg: shrunk weight gain; equivalentWeight picks the
// efficiency of MP use for gain; tdn already discounted for fat; re: retained
// energy; dipSupplied/uipSupplied in g/day; cMicro: g bacterial CP per 100 g TDN.
void CalcMPRequirements(MPRequirements& r, double sbw, double swg, double equivalentWeight,
                        double tdn, double dmi, double re, double dipSupplied,
                        double uipSupplied, double cMicro);

}  // namespace ostrelina::nrc2000
