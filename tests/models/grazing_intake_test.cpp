/*
 * Drives GrazingIntakeModel, which reads caller-owned inputs through linked pointers, and checks
 * its daily intakes, diet contents, grazing time and constraints. Every case links the inputs,
 * calls Init while still in the feedlot, then runs days through Calculate on a model built with
 * nullptr, or through Calc on a model owned by a SimulationControl. In the feedlot the trough
 * ration is the whole diet. On pasture, bite masses, bite time and energy per bite fix a grazing
 * time and a per-part intake, and a supplement lowers the ME sought from pasture. Because inputs
 * are pointers, a fixture value changed after linking is read on the next day.
 */
#include "models/grazing_intake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/output_rows.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

// Contents of one source of dry matter (a herbage fraction or the ration):
// ME in Mcal/kg DM, the rest in % or mg/kg of DM.
struct Contents {
  // One Extended per nutrient. kContentFields maps each field to its Nutrient, so one loop can
  // link a whole source.
  Extended me, pb, pdr, ee, nnp, fdn, ca, p, na, k, s, mg, co, cu, fe, i, mn, se, zn;
};

// The nutrient each field of Contents holds.
const std::pair<Nutrient, Extended Contents::*> kContentFields[] = {
    {Nutrient::ME, &Contents::me}, {Nutrient::CP, &Contents::pb},   {Nutrient::DIP, &Contents::pdr},
    {Nutrient::EE, &Contents::ee}, {Nutrient::NPN, &Contents::nnp}, {Nutrient::NDF, &Contents::fdn},
    {Nutrient::Ca, &Contents::ca}, {Nutrient::P, &Contents::p},     {Nutrient::Na, &Contents::na},
    {Nutrient::K, &Contents::k},   {Nutrient::S, &Contents::s},     {Nutrient::Mg, &Contents::mg},
    {Nutrient::Co, &Contents::co}, {Nutrient::Cu, &Contents::cu},   {Nutrient::Fe, &Contents::fe},
    {Nutrient::I, &Contents::i},   {Nutrient::Mn, &Contents::mn},   {Nutrient::Se, &Contents::se},
    {Nutrient::Zn, &Contents::zn}};

// A 400 kg steer wanting 20 Mcal ME a day (nutritional factor 0.9, so a
// potential intake of 18 Mcal) with an intake adjustment of 1.18, on a paddock
// of 600 kg DM/ha of leaf, 1000 of stem and 600 of dead material, with a
// ration of 2.6 Mcal/kg DM in the trough. Every input is a plain value.
struct GrazingIntakeTest : ::testing::Test {
  // These and the sources below are linked by address. Tests change them before Start, or between
  // days, to set up a case.
  Extended lw = 400, demand = 20, factor = 0.9, imsAdj = 1.18, dmiMult = 1;
  Extended leafMass = 600, stemMass = 1000, deadMass = 600;
  // Leaf is richest and dead material poorest in ME and CP, so the grazed diet shows the weighting
  // by bite shares.
  Contents leaf{2.4, 18, 12, 3.0, 20, 55, 0.50, 0.30, 0.05, 2.0, 0.20, 0.25, 0.10, 8, 150, 0.40, 60, 0.05, 30};
  Contents stem{1.8, 8, 5, 1.5, 15, 70, 0.30, 0.20, 0.03, 1.5, 0.15, 0.20, 0.08, 6, 120, 0.30, 50, 0.04, 25};
  Contents dead{1.4, 5, 3, 1.0, 10, 78, 0.20, 0.10, 0.02, 0.8, 0.10, 0.15, 0.05, 4, 100, 0.20, 40, 0.03, 20};
  Contents ration{2.6, 14, 9, 4.0, 25, 30, 0.60, 0.40, 0.20, 0.9, 0.25, 0.30, 0.20, 15, 90, 0.60, 45, 0.30, 55};
  // An offer of 0 offers no ration. Later cases use -1 for an open offer, limited by the model's
  // own caps.
  Extended offer = 0, rationDM = 88, lignina = 4, fda = 18, vitA = 2200, vitD = 275, vitE = 15;

  void LinkAll(GrazingIntakeModel& model) {
    model.LinkAvgLW(&lw);
    model.LinkMEDemand(&demand);
    model.LinkNutDMIFactor(&factor);
    model.LinkIMSAdj(&imsAdj);
    model.LinkDMIMult(&dmiMult);
    model.LinkLeafMass(&leafMass);
    model.LinkStemMass(&stemMass);
    model.LinkDeadMass(&deadMass);
    // Each nutrient in kContentFields is linked for leaf, stem, dead material and trough. Lignin,
    // ADF and the vitamins have trough links only.
    for (const auto& [n, field] : kContentFields) {
      model.LinkPart(HerbagePart::Leaf, n, &(leaf.*field));
      model.LinkPart(HerbagePart::Stem, n, &(stem.*field));
      model.LinkPart(HerbagePart::Dead, n, &(dead.*field));
      model.LinkTrough(n, &(ration.*field));
    }
    model.LinkSupplMass(&offer);
    model.LinkSupplDM(&rationDM);
    // The ration's NDF is linked twice. Here it is the supplement NDF that sets the fibre cap on
    // open offers on pasture.
    model.LinkSupplNDF(&ration.fdn);
    model.LinkTrough(Nutrient::Lignin, &lignina);
    model.LinkTrough(Nutrient::ADF, &fda);
    model.LinkTrough(Nutrient::VitA, &vitA);
    model.LinkTrough(Nutrient::VitD, &vitD);
    model.LinkTrough(Nutrient::VitE, &vitE);
  }

  // Initialised in the feedlot (as a run starts), so the diet ME that the
  // first grazing day's potential intake reads is the ration's.
  void Start(GrazingIntakeModel& model) {
    LinkAll(model);
    model.Init();
  }
  // The grazing flag stays set after the call, so later Calculate calls on the same model are
  // pasture days too.
  void GrazeOneDay(GrazingIntakeModel& model) {
    model.SetIsGrazing(true);
    model.Calculate(1);
  }

  // Walks every registered output, so a NaN from a zero live weight or a zero intake is caught
  // wherever it appears.
  static void ExpectNoNaN(const GrazingIntakeModel& model) {
    for (int i = 0; i < model.OutputCount(); ++i) {
      EXPECT_FALSE(std::isnan(model.OutputVar(i).Value())) << model.OutputVar(i).Name();
    }
  }

  // Built with nullptr. Severe grazing then raises an Exception instead of warning through a
  // clock.
  GrazingIntakeModel gi{nullptr};
};

// TDN per Mcal of ME: 1 / 0.03608, about 27.716.
constexpr double kTDNPerME = 1 / (0.044 * 0.82);

// --- Feedlot ---------------------------------------------------------------

TEST_F(GrazingIntakeTest, FeedlotFixedOfferFeedsTheRationAsTheDiet) {
  offer = 8;
  Start(gi);
  gi.Calculate(1);
  EXPECT_EQ(gi.OutTotalDMI().Value(), 8);
  EXPECT_EQ(gi.OutFedOnTroughDMI().Value(), 8);
  // With the flag never set, nothing is grazed.
  for (auto* grazed : {&gi.OutGrazingDMI(), &gi.OutLeafDMI(), &gi.OutStemDMI(), &gi.OutDeadDMI()}) {
    EXPECT_EQ(grazed->Value(), 0) << grazed->Name();
  }
  // Each diet value equals the ration's own content, because the trough is the only source.
  const std::pair<OutputVariable*, Extended> diet[] = {
      {&gi.OutIngesta(Nutrient::DM), 88},     {&gi.OutIngesta(Nutrient::ME), 2.6},
      {&gi.OutIngesta(Nutrient::CP), 14},     {&gi.OutIngesta(Nutrient::DIP), 9},
      {&gi.OutIngesta(Nutrient::EE), 4},      {&gi.OutIngesta(Nutrient::NPN), 25},
      {&gi.OutIngesta(Nutrient::NDF), 30},    {&gi.OutIngesta(Nutrient::Ca), 0.6},
      {&gi.OutIngesta(Nutrient::P), 0.4},     {&gi.OutIngesta(Nutrient::Na), 0.2},
      {&gi.OutIngesta(Nutrient::K), 0.9},     {&gi.OutIngesta(Nutrient::S), 0.25},
      {&gi.OutIngesta(Nutrient::Mg), 0.3},    {&gi.OutIngesta(Nutrient::Co), 0.2},
      {&gi.OutIngesta(Nutrient::Cu), 15},     {&gi.OutIngesta(Nutrient::Fe), 90},
      {&gi.OutIngesta(Nutrient::I), 0.6},     {&gi.OutIngesta(Nutrient::Mn), 45},
      {&gi.OutIngesta(Nutrient::Se), 0.3},    {&gi.OutIngesta(Nutrient::Zn), 55},
      {&gi.OutIngesta(Nutrient::Lignin), 4},  {&gi.OutIngesta(Nutrient::ADF), 18},
      {&gi.OutIngesta(Nutrient::VitA), 2200}, {&gi.OutIngesta(Nutrient::VitD), 275},
      {&gi.OutIngesta(Nutrient::VitE), 15},
  };
  for (const auto& [output, expected] : diet) { EXPECT_EQ(output->Value(), expected) << output->Name(); }
  EXPECT_NEAR(gi.OutIngestaTDN().Value(), 2.6 * kTDNPerME, 1e-9);
  EXPECT_EQ(gi.OutGrazConstraint().Value(), 1);
  // 8 / 400 x 100 = 2.
  EXPECT_NEAR(gi.OutSupplDMIperc().Value(), 2.0, 1e-12) << "8 kg of 400 kg";
}

TEST_F(GrazingIntakeTest, FeedlotOpenOfferEatsWhatDemandAndGutFillAllow) {
  // Potential intake = min(fill, 0.9 x demand), fill = 0.017 x 400^0.85 /
  // (1 - TDN/100) x ME = 25.762 Mcal at 2.6 Mcal/kg; DMI = 1.18 x P / ME.
  struct Case {
    const char* what;
    Extended me, demand, expectedDMI;
  } cases[] = {
      {"ration without energy", 0, 20, 1},
      {"nutritional limit 18 Mcal", 2.6, 20, 1.18 * 18 / 2.6},
      {"gut fill 25.762 Mcal", 2.6, 40, 11.691976},
      {"TDN above 100 %: no fill limit", 3.7, 20, 1.18 * 18 / 3.7},
  };
  // A fresh model per case keeps the previous case's day from carrying over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GrazingIntakeModel model(nullptr);
    // -1 asks for an open offer.
    offer = -1;
    ration.me = c.me;
    demand = c.demand;
    Start(model);
    model.Calculate(1);
    // At the nutritional limit, 1.18 x 18 / 2.6 = 8.169. With demand 40, 0.9 x 40 = 36 exceeds the
    // 25.762 Mcal fill, so fill decides: 1.18 x 25.762 / 2.6 = 11.692. At ME 3.7, TDN is 102.5 %,
    // 1 - TDN/100 turns negative and only the nutritional limit applies. With ME 0 the model
    // yields 1.
    EXPECT_NEAR(model.OutTotalDMI().Value(), c.expectedDMI, 1e-5);
    EXPECT_EQ(model.OutFedOnTroughDMI().Value(), model.OutTotalDMI().Value());
    ExpectNoNaN(model);
  }
}

TEST_F(GrazingIntakeTest, FeedlotAfterGrazingEndsTheGrazingActivity) {
  Start(gi);
  GrazeOneDay(gi);
  // One pasture day with the fixture values gives about 0.505 day of grazing.
  ASSERT_GT(gi.OutGrazingTime().Value(), 0.4);
  offer = 8;
  gi.SetIsGrazing(false);
  gi.Calculate(1);
  EXPECT_EQ(gi.OutGrazingTime().Value(), 0) << "the mob would pay for walking in the feedlot";
  EXPECT_EQ(gi.OutGrazingDMI().Value(), 0);
  EXPECT_EQ(gi.OutIngesta(Nutrient::ME).Value(), 2.6);
}

// --- Grazing ---------------------------------------------------------------

TEST_F(GrazingIntakeTest, FullGrazingDayWithoutSupplement) {
  Start(gi);
  GrazeOneDay(gi);
  // Bites at 400 kg LW: leaf 8e-7 x 300/3 + (400/300) x 300 x 8e-7 = 4e-4;
  // stem 1.2e-7 x 500/3 + (400/300) x 500 x 1.2e-7 = 1e-4; dead 1.2e-7 x 500/3.
  EXPECT_NEAR(gi.BiteLeafMass(), 4e-4, 1e-15);
  EXPECT_NEAR(gi.BiteStemMass(), 1e-4, 1e-15);
  EXPECT_NEAR(gi.BiteDeadMass(), 2e-5, 1e-15);
  // 2.4 x 4e-4 + 1.8 x 1e-4 + 1.4 x 2e-5 Mcal per bite.
  EXPECT_NEAR(gi.BiteEnergy(), 1.168e-3, 1e-15);
  // Mastication 4.4e-7 + rumination 4.0e-7 + 3.5e-5 days.
  EXPECT_NEAR(gi.BiteTime(), 3.584e-5, 1e-15);
  // Energy intake rate is bite energy / bite time: 1.168e-3 / 3.584e-5 = 32.589 Mcal per day of
  // grazing.
  EXPECT_NEAR(gi.EnergyIntakeRate(), 32.589286, 1e-5);
  // With no supplement, all of the potential 0.9 x 20 = 18 Mcal is sought on pasture.
  EXPECT_NEAR(gi.GrazingMEDemand(), 18, 1e-12);
  // 18 / 32.589 = 0.55233 day.
  EXPECT_NEAR(gi.DesiredGrazingTime(), 0.552329, 1e-6);
  // Sustainable time at Dg = 0.55233: 0.42813 days, times the intake adjustment.
  EXPECT_NEAR(gi.OutGrazingTime().Value(), 0.428131 * 1.18, 1e-6);
  EXPECT_NEAR(gi.OutGrazConstraint().Value(), 0.914662, 1e-6);
  // Bites are grazing time / bite time: 0.428131 x 1.18 = 0.505195 day, and 0.505195 / 3.584e-5 =
  // 14095.8 bites.
  EXPECT_NEAR(gi.BitesPerDay(), 14095.82, 0.01);
  // Each part's intake is bites x its bite mass: 14095.82 x 4e-4 = 5.638 kg of leaf, x 1e-4 =
  // 1.410 kg of stem, x 2e-5 = 0.282 kg of dead material.
  EXPECT_NEAR(gi.OutLeafDMI().Value(), 5.638327, 1e-5);
  EXPECT_NEAR(gi.OutStemDMI().Value(), 1.409582, 1e-5);
  EXPECT_NEAR(gi.OutDeadDMI().Value(), 0.281916, 1e-5);
  EXPECT_NEAR(gi.OutGrazingDMI().Value(), 7.329825, 1e-5);
  EXPECT_NEAR(gi.OutTotalDMI().Value(), 7.329825, 1e-5);
  EXPECT_EQ(gi.OutFedOnTroughDMI().Value(), 0);
  EXPECT_EQ(gi.OutSupplDMIperc().Value(), 0);
  // The nutritional constraint reads back the linked factor 0.9.
  EXPECT_EQ(gi.OutNutConstraint().Value(), 0.9);
  // The diet: bite-mass shares 10/13, 2.5/13 and 0.5/13 of leaf, stem, dead.
  EXPECT_NEAR(gi.OutIngesta(Nutrient::ME).Value(), 2.246154, 1e-6);
  // ME is (2.4 x 10 + 1.8 x 2.5 + 1.4 x 0.5) / 13 = 29.2 / 13. The looser TDN tolerance allows for
  // the rounded 2.246154.
  EXPECT_NEAR(gi.OutIngestaTDN().Value(), 2.246154 * kTDNPerME, 1e-4);
  // CP is (18 x 10 + 8 x 2.5 + 5 x 0.5) / 13 = 202.5 / 13.
  EXPECT_NEAR(gi.OutIngesta(Nutrient::CP).Value(), 15.576923, 1e-6);
  EXPECT_NEAR(gi.OutIngesta(Nutrient::Ca).Value(), (0.5 * 10 + 0.3 * 2.5 + 0.2 * 0.5) / 13, 1e-9);
  EXPECT_NEAR(gi.OutIngesta(Nutrient::Zn).Value(), (30 * 10 + 25 * 2.5 + 20 * 0.5) / 13, 1e-9);
  EXPECT_EQ(gi.OutIngesta(Nutrient::DM).Value(), 88) << "dry matter is not recomputed on pasture";
}

TEST_F(GrazingIntakeTest, SupplementSubstitutesPartOfTheForage) {
  Start(gi);
  GrazeOneDay(gi);
  // Forage and total intake without a supplement, kept as the baseline.
  const double forageAlone = gi.OutGrazingDMI().Value();
  const double totalAlone = gi.OutTotalDMI().Value();

  // A second model, so the baseline day does not carry into the supplemented one.
  GrazingIntakeModel supplemented(nullptr);
  offer = 2;
  ration.me = 2.8;
  Start(supplemented);
  GrazeOneDay(supplemented);
  // ME wanted from pasture 18 - 2 x 2.8 = 12.4 Mcal: Dg = 0.38049 day,
  // sustainable 0.34355 day, times 1.18.
  EXPECT_NEAR(supplemented.GrazingMEDemand(), 12.4, 1e-12);
  // Dg = 12.4 / 32.589 = 0.38049 day.
  EXPECT_NEAR(supplemented.OutGrazingTime().Value(), 0.343545 * 1.18, 1e-6);
  // 0.343545 x 1.18 / 3.584e-5 = 11311 bites. At 5.2e-4 kg of herbage per bite that is 5.8817 kg;
  // adding the 2 kg offered gives 7.8817.
  EXPECT_NEAR(supplemented.OutGrazingDMI().Value(), 5.881675, 1e-5);
  EXPECT_NEAR(supplemented.OutTotalDMI().Value(), 7.881675, 1e-5);
  EXPECT_LT(supplemented.OutGrazingDMI().Value(), forageAlone);
  EXPECT_GT(supplemented.OutTotalDMI().Value(), totalAlone);
  // Substitution: the total rises, but by less than the 2 kg offered.
  EXPECT_LT(supplemented.OutTotalDMI().Value() - totalAlone, 2);
  // The supplement weighs into the diet: (2 x 2.8 + 5.8817 x 2.24615) / 7.8817.
  EXPECT_NEAR(supplemented.OutIngesta(Nutrient::ME).Value(), 2.386694, 1e-5);
  // 2 / 400 x 100 = 0.5.
  EXPECT_NEAR(supplemented.OutSupplDMIperc().Value(), 0.5, 1e-12);
}

TEST_F(GrazingIntakeTest, SupplementEatenOnPasture) {
  // Open offers are capped at 0.8 x min(1.35 x LW / NDF, demand / ME).
  struct Case {
    const char* what;
    Extended offered, me, ndf, expected;
  } cases[] = {
      {"energy cap: 0.8 x min(18, 7.69)", -1, 2.6, 30, 6.153846},
      {"fibre cap: 0.8 x min(6.75, 7.69)", -1, 2.6, 80, 5.4},
      {"fixed offer", 3, 2.6, 30, 3},
      {"ration without energy, fixed offer", 3, 0, 30, 3},
      {"ration without energy, open offer", -1, 0, 30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GrazingIntakeModel model(nullptr);
    offer = c.offered;
    ration.me = c.me;
    ration.fdn = c.ndf;
    Start(model);
    GrazeOneDay(model);
    // Energy case: 1.35 x 400 / 30 = 18 and 20 / 2.6 = 7.69, so the cap is 0.8 x 7.69 = 6.154.
    // Fibre case: 1.35 x 400 / 80 = 6.75 is below 7.69, giving 5.4. A fixed offer is eaten whole
    // even without energy; an open offer of a ration with ME 0 gives 0.
    EXPECT_NEAR(model.OutFedOnTroughDMI().Value(), c.expected, 1e-6);
    // Whatever the offer, trough and grazed intake add up to the total.
    EXPECT_NEAR(model.OutTotalDMI().Value(),
                model.OutFedOnTroughDMI().Value() + model.OutGrazingDMI().Value(), 1e-12);
  }
}

TEST_F(GrazingIntakeTest, BiteMassesByHerbageMassAndLiveWeight) {
  // Leaf up to 300 kg/ha and dead up to 800 kg/ha give bites that do not
  // depend on the animal; above, the bite grows with LW / 300.
  struct Case {
    Extended leaf, stem, dead, lw, leafBite, stemBite, deadBite;
  } cases[] = {
      {300, 500, 500, 200, 8e-5, 2e-5, 2e-5},
      {300, 500, 500, 600, 8e-5, 2e-5, 2e-5},
      {150, 500, 650, 600, 4e-5, 2e-5, 2e-5},
      {60, 500, 800, 300, 1.6e-5, 2e-5, 2e-5},
      {600, 600, 900, 300, 3.2e-4, 3.2e-5, 3.2e-5},
      {600, 600, 900, 600, 5.6e-4, 4.4e-5, 4.4e-5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "leaf " << c.leaf << ", dead " << c.dead << ", LW " << c.lw);
    GrazingIntakeModel model(nullptr);
    leafMass = c.leaf;
    stemMass = c.stem;
    deadMass = c.dead;
    lw = c.lw;
    Start(model);
    GrazeOneDay(model);
    // Fifth row: 8e-7 x 300/3 + (300/300) x 300 x 8e-7 = 8e-5 + 2.4e-4 = 3.2e-4 for leaf, and LW
    // 600 doubles the second term to 5.6e-4. Dead mass 900 is 100 above 800: 2e-5 + (LW/300) x 100
    // x 1.2e-7 gives 3.2e-5 and 4.4e-5.
    EXPECT_NEAR(model.BiteLeafMass(), c.leafBite, 1e-15);
    EXPECT_NEAR(model.BiteStemMass(), c.stemBite, 1e-15);
    EXPECT_NEAR(model.BiteDeadMass(), c.deadBite, 1e-15);
  }
}

TEST_F(GrazingIntakeTest, NoPotentialIntakeGrazesAFixedTimeAndKeepsTheConstraint) {
  Start(gi);
  GrazeOneDay(gi);
  const double constraint = gi.OutGrazConstraint().Value();
  // Read through its pointer on the next Calculate, without linking again.
  factor = 0;  // potential intake 0
  gi.Calculate(1);
  // With no potential intake, grazing time is fixed at 0.2 day and the previous day's grazing
  // constraint is carried over.
  EXPECT_EQ(gi.OutGrazingTime().Value(), 0.2);
  EXPECT_EQ(gi.OutGrazConstraint().Value(), constraint);
  EXPECT_EQ(gi.OutNutConstraint().Value(), 0);
  // 0.2 day / 3.584e-5 day per bite x 4e-4 kg of leaf per bite.
  EXPECT_NEAR(gi.OutLeafDMI().Value(), 2.232143, 1e-6);
}

TEST_F(GrazingIntakeTest, SupplementCoveringTheDemandLeavesThePastureAlone) {
  offer = 8;  // 8 x 2.6 = 20.8 Mcal, more than the potential 18 Mcal
  Start(gi);
  GrazeOneDay(gi);
  // With 20.8 Mcal from the trough above the 18 Mcal potential, no time is spent grazing.
  EXPECT_EQ(gi.OutGrazingTime().Value(), 0);
  EXPECT_EQ(gi.OutGrazingDMI().Value(), 0);
  EXPECT_EQ(gi.OutGrazConstraint().Value(), 1);
  EXPECT_EQ(gi.OutTotalDMI().Value(), 8);
  EXPECT_EQ(gi.OutIngesta(Nutrient::ME).Value(), 2.6);
}

TEST_F(GrazingIntakeTest, WithoutLiveWeightNothingBecomesNaN) {
  // Zero live weight gives no gut-fill capacity and no base for the supplement percentage; that
  // percentage reads -1.
  lw = 0;
  Start(gi);
  ExpectNoNaN(gi);
  GrazeOneDay(gi);
  EXPECT_EQ(gi.OutSupplDMIperc().Value(), -1);
  EXPECT_EQ(gi.OutGrazingTime().Value(), 0.2) << "no gut, no potential intake";
  ExpectNoNaN(gi);
}

// --- Severe grazing --------------------------------------------------------

const char* const kStopMessage =
    "A simulação foi abortada. O pastejo foi muito severo e a massa de forragem tende a zero. "
    "\r\nPor favor, considere utilizar uma taxa de lotação mais baixa ou um período mais curto "
    "de pastejo.";
const char* const kAbortMessage = "A simulação será abortada. O pastejo é muito severo";

// Same inputs, but the model is owned by a SimulationControl, and a RecordingInteraction collects
// the warnings shown to the user.
struct GrazingIntakeOnClock : GrazingIntakeTest {
  testing::RecordingInteraction ui;
  SimulationControl clock;
  // Declared after clock, so the clock exists when CreateOwned runs.
  GrazingIntakeModel& model = clock.CreateOwned<GrazingIntakeModel>();
};

TEST_F(GrazingIntakeOnClock, GrazedOutPastureStopsTheRunAfterTheDay) {
  // A grazed-out leaf mass of 40 kg/ha stops the run.
  leafMass = 40;
  Start(model);
  model.SetIsGrazing(true);
  // Calc, unlike Calculate, runs the day under the clock, which turns severe grazing into warnings
  // and a stop or an abort.
  model.Calc(1);
  EXPECT_EQ(ui.warnings, std::vector<std::string>{kStopMessage});
  // A stop moves the end time to the current time but does not mark the run aborted.
  EXPECT_EQ(clock.EndTime(), clock.CurrentTime()) << "stopped";
  EXPECT_FALSE(clock.Aborted());
  // The day was completed.
  EXPECT_GT(model.OutGrazingDMI().Value(), 0);
  // The stopping day's intake is still split into leaf, stem and dead material, which add up to
  // the total.
  EXPECT_NEAR(model.OutTotalDMI().Value(),
              model.OutLeafDMI().Value() + model.OutStemDMI().Value() + model.OutDeadDMI().Value(),
              1e-12);
}

TEST_F(GrazingIntakeOnClock, ADayWithoutIntakeKeepsYesterdaysDiet) {
  // A bare paddock with a zero factor gives no potential intake.
  leafMass = stemMass = deadMass = 0;
  factor = 0;  // no potential intake, so no abort for a bare paddock
  Start(model);
  model.SetIsGrazing(true);
  model.Calc(1);
  EXPECT_EQ(model.OutTotalDMI().Value(), 0);
  // ME and EE keep the ration values Init gave them, since a day without intake does not recompute
  // the diet.
  EXPECT_EQ(model.OutIngesta(Nutrient::ME).Value(), 2.6);
  EXPECT_EQ(model.OutIngesta(Nutrient::EE).Value(), 4);
  EXPECT_EQ(model.OutIngesta(Nutrient::CP).Value(), -1) << "still marked not computed since the start";
  ExpectNoNaN(model);
  // One warning shows that the run is stopped, not aborted.
  EXPECT_EQ(ui.warnings.size(), 1u) << "the bare paddock also stops the run";
}

TEST_F(GrazingIntakeOnClock, HopelessGrazingAbortsTheRun) {
  leafMass = stemMass = 0;
  // Grazing would have to supply far more than a day can give while a 3 kg offer leaves demand, so
  // the run is aborted instead of stopped.
  deadMass = 100;  // about 0.16 Mcal per day of grazing: 64 days wanted
  offer = 3;
  Start(model);
  model.SetIsGrazing(true);
  model.Calc(1);
  // An abort sets the clock's flag and message, and the same text is the only warning recorded.
  EXPECT_TRUE(clock.Aborted());
  EXPECT_EQ(clock.AbortMessage(), kAbortMessage);
  EXPECT_EQ(ui.warnings, std::vector<std::string>{kAbortMessage});
}

// Without a clock the same conditions raise an Exception whose message is the text a clock would
// show.
TEST_F(GrazingIntakeTest, SevereGrazingWithoutAClockRaises) {
  struct Case {
    const char* what;
    Extended leaf, stem, dead, offered;
    const char* message;
  } cases[] = {
      {"grazed-out leaf", 40, 1000, 600, 0, kStopMessage},
      {"64 days of grazing wanted", 0, 0, 100, 3, kAbortMessage},
      {"bare paddock, demand left", 0, 0, 0, 3, kAbortMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GrazingIntakeModel model(nullptr);
    leafMass = c.leaf;
    stemMass = c.stem;
    deadMass = c.dead;
    offer = c.offered;
    Start(model);
    model.SetIsGrazing(true);
    try {
      model.Calculate(1);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// --- Start of a run --------------------------------------------------------

TEST_F(GrazingIntakeTest, MissingLinksAreReportedInOrder) {
  GrazingIntakeModel model(nullptr);
  using Link = std::function<void()>;
  // Init checks inputs in this order and names the first missing one in its message; the remaining
  // links are optional.
  const std::vector<std::pair<std::string, Link>> required = {
      {"LeafMass", [&] { model.LinkLeafMass(&leafMass); }},
      {"StemMass", [&] { model.LinkStemMass(&stemMass); }},
      {"DeadMass", [&] { model.LinkDeadMass(&deadMass); }},
      {"FedOnTroughDMI", [&] { model.LinkSupplMass(&offer); }},
      {"LeafME", [&] { model.LinkPart(HerbagePart::Leaf, Nutrient::ME, &leaf.me); }},
      {"StemME", [&] { model.LinkPart(HerbagePart::Stem, Nutrient::ME, &stem.me); }},
      {"DeadME", [&] { model.LinkPart(HerbagePart::Dead, Nutrient::ME, &dead.me); }},
      {"FedOnTroughME", [&] { model.LinkTrough(Nutrient::ME, &ration.me); }},
      {"LeafPB", [&] { model.LinkPart(HerbagePart::Leaf, Nutrient::CP, &leaf.pb); }},
      {"StemPB", [&] { model.LinkPart(HerbagePart::Stem, Nutrient::CP, &stem.pb); }},
      {"DeadPB", [&] { model.LinkPart(HerbagePart::Dead, Nutrient::CP, &dead.pb); }},
      {"FeedOnThoughPB", [&] { model.LinkTrough(Nutrient::CP, &ration.pb); }},
      {"LeafPDR", [&] { model.LinkPart(HerbagePart::Leaf, Nutrient::DIP, &leaf.pdr); }},
      {"StemPDR", [&] { model.LinkPart(HerbagePart::Stem, Nutrient::DIP, &stem.pdr); }},
      {"DeadPDR", [&] { model.LinkPart(HerbagePart::Dead, Nutrient::DIP, &dead.pdr); }},
      {"FeedOnThoughPDR", [&] { model.LinkTrough(Nutrient::DIP, &ration.pdr); }},
      {"AvgLW", [&] { model.LinkAvgLW(&lw); }},
      {"MEDemand", [&] { model.LinkMEDemand(&demand); }},
      {"NutDMIFactor", [&] { model.LinkNutDMIFactor(&factor); }},
  };
  // Each round expects Init to name the next input, then links it so the following round moves on.
  for (const auto& [name, link] : required) {
    try {
      model.Init();
      ADD_FAILURE() << "no exception before linking " << name;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Input " + name + " não foi conectado à classe GrazingIntakeModel");
    }
    link();
  }
  EXPECT_NO_THROW(model.Init()) << "the remaining inputs are optional";
}

TEST_F(GrazingIntakeOnClock, RunStartsWithIntakesNotComputedAndAccumulatesDaily) {
  offer = 8;
  // An end time of 3 gives three daily steps, starting at t = 0, 1 and 2.
  clock.SetEndTime(3);
  LinkAll(model);
  // InitSimulation takes the place of Start here and leaves the intake outputs at -1.
  ASSERT_TRUE(clock.InitSimulation());
  for (auto* reset : {&model.OutTotalDMI(), &model.OutFedOnTroughDMI(), &model.OutLeafDMI(),
                      &model.OutStemDMI(), &model.OutDeadDMI(), &model.OutIngesta(Nutrient::Ca),
                      &model.OutIngesta(Nutrient::P), &model.OutIngesta(Nutrient::CP), &model.OutIngestaTDN(),
                      &model.OutIngesta(Nutrient::DIP), &model.OutSupplDMIperc()}) {
    EXPECT_EQ(reset->Value(), -1) << reset->Name();
  }
  EXPECT_EQ(model.OutIngesta(Nutrient::ME).Value(), 2.6) << "yesterday's ME for the first potential intake";
  // The accumulated intake starts at 0, not at the -1 of the other outputs, so daily sums can add
  // onto it.
  EXPECT_EQ(model.OutAccDMI().Value(), 0);

  clock.Run();
  // Three days of 8 kg; the average on the day starting at t = 2 is 24 / 3.
  EXPECT_NEAR(model.OutAccDMI().Value(), 24, 1e-12);
  // On the day starting at t = 2: 24 / 3 = 8.
  EXPECT_NEAR(model.OutAvgDMI().Value(), 8, 1e-12);
  // With no day on pasture, the grazing accumulation stays at 0.
  EXPECT_EQ(model.OutGrazingAccDMI().Value(), 0);
}

TEST_F(GrazingIntakeOnClock, AverageIntakeIsNotComputedOnTheFirstDay) {
  Start(model);
  model.SetIsGrazing(true);
  model.Calc(1);
  // The first day has no average yet, so it reads -1.
  EXPECT_EQ(model.OutAvgDMI().Value(), -1);
  EXPECT_NEAR(model.OutAccDMI().Value(), model.OutTotalDMI().Value(), 1e-12);
  EXPECT_NEAR(model.OutGrazingAccDMI().Value(), model.OutGrazingDMI().Value(), 1e-12);
}

TEST(GrazingIntakeOutputs, FollowTheCatalogueRowsInRegistrationOrder) {
  GrazingIntakeModel intake(nullptr);
  // Outputs must be registered in catalogue row order; a new output has to be added at its
  // catalogue position or this list fails.
  testing::ExpectOutputRows(intake, {vr::IMS_Folhas_2201,
                                     vr::IMS_hastes_2202,
                                     vr::IMS_Material_Morto_2203,
                                     vr::FedOnTroughDMI_2213,
                                     vr::IMS_Total_2204,
                                     vr::GrazingDMI_2214,
                                     vr::Ingestao_Acumulada_Materia_Seca_238,
                                     vr::Ingestao_Media_Materia_Seca_239,
                                     vr::Provisorio_1,
                                     vr::IngestaMS_2238,
                                     vr::Ingesta_EM_2205,
                                     vr::IngestaTDN_2215,
                                     vr::Ingesta_PB_2206,
                                     vr::Ingesta_PDR_2207,
                                     vr::IngestaEE_2216,
                                     vr::IngestaNNP_2217,
                                     vr::IngestaFDN_2218,
                                     vr::IngestaCa_2219,
                                     vr::IngestaP_2220,
                                     vr::IngestaNa_2221,
                                     vr::IngestaK_2222,
                                     vr::IngestaS_2223,
                                     vr::IngestaMg_2224,
                                     vr::IngestaCo_2225,
                                     vr::IngestaCu_2226,
                                     vr::IngestaFe_2227,
                                     vr::IngestaI_2228,
                                     vr::IngestaMn_2229,
                                     vr::IngestaSe_2230,
                                     vr::IngestaZn_2231,
                                     vr::IngestaLignina_2232,
                                     vr::IngestaFDA_2233,
                                     vr::IngestaVitA_2234,
                                     vr::IngestaVitD_2235,
                                     vr::IngestaVitE_2236,
                                     vr::Restricao_Nutricional_2208,
                                     vr::Restricao_Pastejo_2209,
                                     vr::Tempo_Pastejo_2210,
                                     vr::IMS_Perc_Suppl_2237});
  // The ADF ingesta output carries the row ID 2233 of IngestaFDA_2233.
  EXPECT_EQ(intake.OutIngesta(Nutrient::ADF).ID(), 2233);
}

}  // namespace
}  // namespace ostrelina
