// NRC 2000 functions against values worked out by hand from the equations.

#include "models/nrc2000.h"

#include <gtest/gtest.h>

namespace ostrelina::nrc2000 {
namespace {

TEST(Nrc2000, EnergyConversions) {
  EXPECT_NEAR(TDNToME(65), 2.3452, 1e-12);
  EXPECT_NEAR(METoTDN(2.3452), 65, 1e-12);
  EXPECT_NEAR(NEmFromME(2.0), 1.16, 1e-12);     // 2.74 - 0.552 + 0.092 - 1.12
  EXPECT_NEAR(NEgFromME(2.0), 0.5916, 1e-12);   // 2.84 - 0.696 + 0.0976 - 1.65
  EXPECT_NEAR(NEmFromME(2.5), 1.6221875, 1e-12);
  EXPECT_NEAR(MEFromNEm(1.6221875), 2.49930, 1e-5);
  // The cubic keeps its value for a negative ME: -1.37 - 0.138 - 0.0115 - 1.12.
  EXPECT_NEAR(NEmFromME(-1), -2.6395, 1e-12);
}

TEST(Nrc2000, NutritionalIntakeFactorFollowsDietEnergy) {
  struct Case { double me; double factor; double tolerance; };
  // Set B, rumen efficiency 1; at ME 2.0: NEm 1.16, km 0.58, Q(1.16) =
  // 0.169758, reference = MEFromNEm(x*) Q(x*) / x* with x* = 2.612661.
  const Case cases[] = {{2.0, 0.7757289, 1e-6}, {2.5, 0.9083232, 1e-6}, {3.0, 0.9802673, 1e-6},
                        {3.4, 1.0005125, 1e-6}};
  for (const auto& c : cases) {
    EXPECT_NEAR(NutritionalDMIFactor(c.me, 1, kDMICoefficientsB), c.factor, c.tolerance) << c.me;
  }
  EXPECT_EQ(NutritionalDMIFactor(0, 1, kDMICoefficientsB), 1);
  EXPECT_EQ(NutritionalDMIFactor(-2, 1.2, kDMICoefficientsA), 1);
  // Half of a rumen-efficiency gain reaches the net energy: NEm 1.16 x 1.1.
  EXPECT_NEAR(NutritionalDMIFactor(2.0, 1.2, kDMICoefficientsB), 0.7678459, 1e-6);
  EXPECT_NEAR(NutritionalDMIFactor(2.5, 1, kDMICoefficientsA), 0.8692383, 1e-6);
}

TEST(Nrc2000, MetabolizableProteinOfAGrowingSteer) {
  // 400 kg SBW gaining 1 kg/day with 4 Mcal retained, 9 kg DM of a 70 % TDN
  // diet supplying 900 g DIP and 400 g UIP, 13 g microbial CP per 100 g TDN.
  MPRequirements r;
  CalcMPRequirements(r, 400, 1.0, 350, 70, 9, 4, 900, 400, 13);
  EXPECT_NEAR(r.mpMaintenance, 339.88233, 1e-4);  // 3.8 x 89.442719
  EXPECT_EQ(r.mpNpEfficiency, 0.492);
  EXPECT_NEAR(r.mpGain, 305.69106, 1e-4);         // 150.4 g NP / 0.492
  EXPECT_NEAR(r.dipRequired, 819, 1e-9);
  EXPECT_NEAR(r.mpFromBacteria, 524.16, 1e-9);
  EXPECT_NEAR(r.uipRequired, 121.41339, 1e-4);
  EXPECT_NEAR(r.cpRequired, 970.76674, 1e-4);
  EXPECT_NEAR(r.mpFromUIP, 320, 1e-9);
  EXPECT_NEAR(r.mpDiet, 896, 1e-9);
  EXPECT_NEAR(r.mpAllowableGain, 1.819214, 1e-5); // 556.11767 x 0.492 / 150.4
}

TEST(Nrc2000, ProteinEfficiencyLineEndsAt300Kg) {
  MPRequirements r;
  CalcMPRequirements(r, 250, 0.8, 300, 65, 7, 2, 700, 300, 13);
  EXPECT_NEAR(r.mpNpEfficiency, 0.488, 1e-12);
  CalcMPRequirements(r, 250, 0.8, 300.01, 65, 7, 2, 700, 300, 13);
  EXPECT_EQ(r.mpNpEfficiency, 0.492);
}

TEST(Nrc2000, NoGainKeepsYesterdaysEfficiency) {
  MPRequirements r;
  r.mpNpEfficiency = 0.61;
  CalcMPRequirements(r, 300, 0, 300, 50, 4, -1, 300, 100, 13);
  EXPECT_EQ(r.mpNpEfficiency, 0.61);
  EXPECT_EQ(r.mpGain, 0);
  EXPECT_EQ(r.mpAllowableGain, 0);
  // Maintenance alone, 3.8 x 300^0.75 = 273.9205, exceeds the bacterial MP
  // of 0.64 x (13 x 50 x 4 x 10 / 100) = 166.4.
  EXPECT_NEAR(r.uipRequired, 107.52050, 1e-4);
}

TEST(Nrc2000, BacteriaCoveringEverythingNeedsNoBypassProtein) {
  MPRequirements r;
  CalcMPRequirements(r, 200, 0.2, 200, 80, 8, 0.5, 900, 200, 13);
  EXPECT_EQ(r.uipRequired, 0);
  EXPECT_DOUBLE_EQ(r.cpRequired, r.dipRequired);
}

TEST(Nrc2000, GainNeverNeedsNegativeProtein) {
  // Near maturity the energy in each kg of gain (RE / SWG) passes 9.1 Mcal
  // and the protein regression falls below zero; the gain then holds no
  // protein, needs no MP, and protein sets no limit to it.
  for (double sbw : {150.0, 300.0, 450.0, 600.0}) {
    for (double swg : {0.05, 0.2, 0.6, 1.2, 1.8}) {
      for (double reOverSwg : {2.0, 6.0, 9.0, 9.2, 12.0, 25.0}) {
        SCOPED_TRACE(::testing::Message() << sbw << " kg, " << swg << " kg/d, RE/SWG " << reOverSwg);
        MPRequirements r;
        CalcMPRequirements(r, sbw, swg, sbw, 70, sbw * 0.02, reOverSwg * swg, 700, 300, 13);
        EXPECT_GE(r.mpGain, 0);
        EXPECT_GE(r.uipRequired, 0);
        EXPECT_GE(r.cpRequired, r.dipRequired);
        if (reOverSwg > 268 / 29.4) {
          EXPECT_EQ(r.mpGain, 0);
          EXPECT_EQ(r.mpAllowableGain, -1) << "not given";
        } else {
          EXPECT_GT(r.mpGain, 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace ostrelina::nrc2000
