#include "models/grazing_intake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/sim_control.h"
#include "kernel/sim_exceptions.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

// Contents of one source of dry matter (a herbage fraction or the ration):
// ME in Mcal/kg DM, the rest in % or mg/kg of DM.
struct Contents {
  Extended me, pb, pdr, ee, nnp, fdn, ca, p, na, k, s, mg, co, cu, fe, i, mn, se, zn;
};

// A 400 kg steer wanting 20 Mcal ME a day (nutritional factor 0.9, so a
// potential intake of 18 Mcal) with an intake adjustment of 1.18, on a paddock
// of 600 kg DM/ha of leaf, 1000 of stem and 600 of dead material, with a
// ration of 2.6 Mcal/kg DM in the trough. Every input is a plain value.
struct GrazingIntakeTest : ::testing::Test {
  Extended lw = 400, demand = 20, factor = 0.9, imsAdj = 1.18, dmiMult = 1;
  Extended leafMass = 600, stemMass = 1000, deadMass = 600;
  Contents leaf{2.4, 18, 12, 3.0, 20, 55, 0.50, 0.30, 0.05, 2.0, 0.20, 0.25, 0.10, 8, 150, 0.40, 60, 0.05, 30};
  Contents stem{1.8, 8, 5, 1.5, 15, 70, 0.30, 0.20, 0.03, 1.5, 0.15, 0.20, 0.08, 6, 120, 0.30, 50, 0.04, 25};
  Contents dead{1.4, 5, 3, 1.0, 10, 78, 0.20, 0.10, 0.02, 0.8, 0.10, 0.15, 0.05, 4, 100, 0.20, 40, 0.03, 20};
  Contents ration{2.6, 14, 9, 4.0, 25, 30, 0.60, 0.40, 0.20, 0.9, 0.25, 0.30, 0.20, 15, 90, 0.60, 45, 0.30, 55};
  Extended offer = 0, rationDM = 88, lignina = 4, fda = 18, vitA = 2200, vitD = 275, vitE = 15;

  void LinkAll(TSimGrazingIntake& gi) {
    gi.LinkAvgLW(&lw);
    gi.LinkMEDemand(&demand);
    gi.LinkNutDMIFactor(&factor);
    gi.LinkIMSAdj(&imsAdj);
    gi.LinkDMIMult(&dmiMult);
    gi.LinkLeafMass(&leafMass);
    gi.LinkStemMass(&stemMass);
    gi.LinkDeadMass(&deadMass);
#define LINK_FRACTIONS(Nut, field) \
  gi.LinkLeaf##Nut(&leaf.field);   \
  gi.LinkStem##Nut(&stem.field);   \
  gi.LinkDead##Nut(&dead.field);
    LINK_FRACTIONS(ME, me) LINK_FRACTIONS(PB, pb) LINK_FRACTIONS(PDR, pdr)
    LINK_FRACTIONS(EE, ee) LINK_FRACTIONS(NNP, nnp) LINK_FRACTIONS(FDN, fdn)
    LINK_FRACTIONS(Ca, ca) LINK_FRACTIONS(P, p) LINK_FRACTIONS(Na, na) LINK_FRACTIONS(K, k)
    LINK_FRACTIONS(S, s) LINK_FRACTIONS(Mg, mg) LINK_FRACTIONS(Co, co) LINK_FRACTIONS(Cu, cu)
    LINK_FRACTIONS(Fe, fe) LINK_FRACTIONS(I, i) LINK_FRACTIONS(Mn, mn) LINK_FRACTIONS(Se, se)
    LINK_FRACTIONS(Zn, zn)
#undef LINK_FRACTIONS
    gi.LinkSupplMass(&offer);
    gi.LinkSupplME(&ration.me);
    gi.LinkSupplPB(&ration.pb);
    gi.LinkSupplPDR(&ration.pdr);
    gi.LinkSupplDM(&rationDM);
    gi.LinkSupplNDF(&ration.fdn);
    gi.LinkFedOnTroughEE(&ration.ee);
    gi.LinkFedOnTroughNNP(&ration.nnp);
    gi.LinkFedOnTroughFDN(&ration.fdn);
    gi.LinkFedOnTroughCa(&ration.ca);
    gi.LinkFedOnTroughP(&ration.p);
    gi.LinkFedOnTroughNa(&ration.na);
    gi.LinkFedOnTroughK(&ration.k);
    gi.LinkFedOnTroughS(&ration.s);
    gi.LinkFedOnTroughMg(&ration.mg);
    gi.LinkFedOnTroughCo(&ration.co);
    gi.LinkFedOnTroughCu(&ration.cu);
    gi.LinkFedOnTroughFe(&ration.fe);
    gi.LinkFedOnTroughI(&ration.i);
    gi.LinkFedOnTroughMn(&ration.mn);
    gi.LinkFedOnTroughSe(&ration.se);
    gi.LinkFedOnTroughZn(&ration.zn);
    gi.LinkFedOnTroughLignina(&lignina);
    gi.LinkFedOnTroughFDA(&fda);
    gi.LinkFedOnTroughVitA(&vitA);
    gi.LinkFedOnTroughVitD(&vitD);
    gi.LinkFedOnTroughVitE(&vitE);
  }

  // Initialised in the feedlot (as a run starts), so the diet ME that the
  // first grazing day's potential intake reads is the ration's.
  void Start(TSimGrazingIntake& gi) {
    LinkAll(gi);
    gi.Init();
  }
  void GrazeOneDay(TSimGrazingIntake& gi) {
    gi.SetIsGrazing(true);
    gi.Calculate(1);
  }

  static void ExpectNoNaN(const TSimGrazingIntake& gi) {
    for (int i = 0; i < gi.OutputCount(); ++i) {
      EXPECT_FALSE(std::isnan(gi.OutputVar(i).Value())) << gi.OutputVar(i).Name();
    }
  }

  TSimGrazingIntake gi{nullptr};
};

constexpr double kTDNPerME = 1 / (0.044 * 0.82);

// --- Feedlot ---------------------------------------------------------------

TEST_F(GrazingIntakeTest, FeedlotFixedOfferFeedsTheRationAsTheDiet) {
  offer = 8;
  Start(gi);
  gi.Calculate(1);
  EXPECT_EQ(gi.OutTotalDMI().Value(), 8);
  EXPECT_EQ(gi.OutFedOnTroughDMI().Value(), 8);
  for (auto* grazed : {&gi.OutGrazingDMI(), &gi.OutLeafDMI(), &gi.OutStemDMI(), &gi.OutDeadDMI()}) {
    EXPECT_EQ(grazed->Value(), 0) << grazed->Name();
  }
  const std::pair<TOutputVariable*, Extended> diet[] = {
      {&gi.OutIngestaMS(), 88},      {&gi.OutIngestaME(), 2.6},     {&gi.OutIngestaPB(), 14},
      {&gi.OutIngestaPDR(), 9},      {&gi.OutIngestaEE(), 4},       {&gi.OutIngestaNNP(), 25},
      {&gi.OutIngestaFDN(), 30},     {&gi.OutIngestaCa(), 0.6},     {&gi.OutIngestaP(), 0.4},
      {&gi.OutIngestaNa(), 0.2},     {&gi.OutIngestaK(), 0.9},      {&gi.OutIngestaS(), 0.25},
      {&gi.OutIngestaMg(), 0.3},     {&gi.OutIngestaCo(), 0.2},     {&gi.OutIngestaCu(), 15},
      {&gi.OutIngestaFe(), 90},      {&gi.OutIngestaI(), 0.6},      {&gi.OutIngestaMn(), 45},
      {&gi.OutIngestaSe(), 0.3},     {&gi.OutIngestaZn(), 55},      {&gi.OutIngestaLignina(), 4},
      {&gi.OutIngestaFDA(), 18},     {&gi.OutIngestaVitA(), 2200},  {&gi.OutIngestaVitD(), 275},
      {&gi.OutIngestaVitE(), 15},
  };
  for (const auto& [output, expected] : diet) EXPECT_EQ(output->Value(), expected) << output->Name();
  EXPECT_NEAR(gi.OutIngestaTDN().Value(), 2.6 * kTDNPerME, 1e-9);
  EXPECT_EQ(gi.OutGrazConstraint().Value(), 1);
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TSimGrazingIntake model(nullptr);
    offer = -1;
    ration.me = c.me;
    demand = c.demand;
    Start(model);
    model.Calculate(1);
    EXPECT_NEAR(model.OutTotalDMI().Value(), c.expectedDMI, 1e-5);
    EXPECT_EQ(model.OutFedOnTroughDMI().Value(), model.OutTotalDMI().Value());
    ExpectNoNaN(model);
  }
}

TEST_F(GrazingIntakeTest, FeedlotAfterGrazingEndsTheGrazingActivity) {
  Start(gi);
  GrazeOneDay(gi);
  ASSERT_GT(gi.OutGrazingTime().Value(), 0.4);
  offer = 8;
  gi.SetIsGrazing(false);
  gi.Calculate(1);
  EXPECT_EQ(gi.OutGrazingTime().Value(), 0) << "the mob would pay for walking in the feedlot";
  EXPECT_EQ(gi.OutGrazingDMI().Value(), 0);
  EXPECT_EQ(gi.OutIngestaME().Value(), 2.6);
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
  EXPECT_NEAR(gi.EnergyIntakeRate(), 32.589286, 1e-5);
  EXPECT_NEAR(gi.GrazingMEDemand(), 18, 1e-12);
  EXPECT_NEAR(gi.DesiredGrazingTime(), 0.552329, 1e-6);
  // Sustainable time at Dg = 0.55233: 0.42813 days, times the intake adjustment.
  EXPECT_NEAR(gi.OutGrazingTime().Value(), 0.428131 * 1.18, 1e-6);
  EXPECT_NEAR(gi.OutGrazConstraint().Value(), 0.914662, 1e-6);
  EXPECT_NEAR(gi.BitesPerDay(), 14095.82, 0.01);
  EXPECT_NEAR(gi.OutLeafDMI().Value(), 5.638327, 1e-5);
  EXPECT_NEAR(gi.OutStemDMI().Value(), 1.409582, 1e-5);
  EXPECT_NEAR(gi.OutDeadDMI().Value(), 0.281916, 1e-5);
  EXPECT_NEAR(gi.OutGrazingDMI().Value(), 7.329825, 1e-5);
  EXPECT_NEAR(gi.OutTotalDMI().Value(), 7.329825, 1e-5);
  EXPECT_EQ(gi.OutFedOnTroughDMI().Value(), 0);
  EXPECT_EQ(gi.OutSupplDMIperc().Value(), 0);
  EXPECT_EQ(gi.OutNutConstraint().Value(), 0.9);
  // The diet: bite-mass shares 10/13, 2.5/13 and 0.5/13 of leaf, stem, dead.
  EXPECT_NEAR(gi.OutIngestaME().Value(), 2.246154, 1e-6);
  EXPECT_NEAR(gi.OutIngestaTDN().Value(), 2.246154 * kTDNPerME, 1e-4);
  EXPECT_NEAR(gi.OutIngestaPB().Value(), 15.576923, 1e-6);
  EXPECT_NEAR(gi.OutIngestaCa().Value(), (0.5 * 10 + 0.3 * 2.5 + 0.2 * 0.5) / 13, 1e-9);
  EXPECT_NEAR(gi.OutIngestaZn().Value(), (30 * 10 + 25 * 2.5 + 20 * 0.5) / 13, 1e-9);
  EXPECT_EQ(gi.OutIngestaMS().Value(), 88) << "dry matter is not recomputed on pasture";
}

TEST_F(GrazingIntakeTest, SupplementSubstitutesPartOfTheForage) {
  Start(gi);
  GrazeOneDay(gi);
  const double forageAlone = gi.OutGrazingDMI().Value();
  const double totalAlone = gi.OutTotalDMI().Value();

  TSimGrazingIntake supplemented(nullptr);
  offer = 2;
  ration.me = 2.8;
  Start(supplemented);
  GrazeOneDay(supplemented);
  // ME wanted from pasture 18 - 2 x 2.8 = 12.4 Mcal: Dg = 0.38049 day,
  // sustainable 0.34355 day, times 1.18.
  EXPECT_NEAR(supplemented.GrazingMEDemand(), 12.4, 1e-12);
  EXPECT_NEAR(supplemented.OutGrazingTime().Value(), 0.343545 * 1.18, 1e-6);
  EXPECT_NEAR(supplemented.OutGrazingDMI().Value(), 5.881675, 1e-5);
  EXPECT_NEAR(supplemented.OutTotalDMI().Value(), 7.881675, 1e-5);
  EXPECT_LT(supplemented.OutGrazingDMI().Value(), forageAlone);
  EXPECT_GT(supplemented.OutTotalDMI().Value(), totalAlone);
  EXPECT_LT(supplemented.OutTotalDMI().Value() - totalAlone, 2);
  // The supplement weighs into the diet: (2 x 2.8 + 5.8817 x 2.24615) / 7.8817.
  EXPECT_NEAR(supplemented.OutIngestaME().Value(), 2.386694, 1e-5);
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
    TSimGrazingIntake model(nullptr);
    offer = c.offered;
    ration.me = c.me;
    ration.fdn = c.ndf;
    Start(model);
    GrazeOneDay(model);
    EXPECT_NEAR(model.OutFedOnTroughDMI().Value(), c.expected, 1e-6);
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
    TSimGrazingIntake model(nullptr);
    leafMass = c.leaf;
    stemMass = c.stem;
    deadMass = c.dead;
    lw = c.lw;
    Start(model);
    GrazeOneDay(model);
    EXPECT_NEAR(model.BiteLeafMass(), c.leafBite, 1e-15);
    EXPECT_NEAR(model.BiteStemMass(), c.stemBite, 1e-15);
    EXPECT_NEAR(model.BiteDeadMass(), c.deadBite, 1e-15);
  }
}

TEST_F(GrazingIntakeTest, NoPotentialIntakeGrazesAFixedTimeAndKeepsTheConstraint) {
  Start(gi);
  GrazeOneDay(gi);
  const double constraint = gi.OutGrazConstraint().Value();
  factor = 0;  // potential intake 0
  gi.Calculate(1);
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
  EXPECT_EQ(gi.OutGrazingTime().Value(), 0);
  EXPECT_EQ(gi.OutGrazingDMI().Value(), 0);
  EXPECT_EQ(gi.OutGrazConstraint().Value(), 1);
  EXPECT_EQ(gi.OutTotalDMI().Value(), 8);
  EXPECT_EQ(gi.OutIngestaME().Value(), 2.6);
}

TEST_F(GrazingIntakeTest, WithoutLiveWeightNothingBecomesNaN) {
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

struct GrazingIntakeOnClock : GrazingIntakeTest {
  testing::RecordingInteraction ui;
  TSimControl clock;
  TSimGrazingIntake& model = clock.CreateOwned<TSimGrazingIntake>();
};

TEST_F(GrazingIntakeOnClock, GrazedOutPastureStopsTheRunAfterTheDay) {
  leafMass = 40;
  Start(model);
  model.SetIsGrazing(true);
  model.Calc(1);
  EXPECT_EQ(ui.warnings, std::vector<std::string>{kStopMessage});
  EXPECT_EQ(clock.EndTime(), clock.CurrentTime()) << "stopped";
  EXPECT_FALSE(clock.Aborted());
  // The day was completed.
  EXPECT_GT(model.OutGrazingDMI().Value(), 0);
  EXPECT_NEAR(model.OutTotalDMI().Value(),
              model.OutLeafDMI().Value() + model.OutStemDMI().Value() + model.OutDeadDMI().Value(),
              1e-12);
}

TEST_F(GrazingIntakeOnClock, ADayWithoutIntakeKeepsYesterdaysDiet) {
  leafMass = stemMass = deadMass = 0;
  factor = 0;  // no potential intake, so no abort for a bare paddock
  Start(model);
  model.SetIsGrazing(true);
  model.Calc(1);
  EXPECT_EQ(model.OutTotalDMI().Value(), 0);
  EXPECT_EQ(model.OutIngestaME().Value(), 2.6);
  EXPECT_EQ(model.OutIngestaEE().Value(), 4);
  EXPECT_EQ(model.OutIngestaPB().Value(), -1) << "still marked not computed since the start";
  ExpectNoNaN(model);
  EXPECT_EQ(ui.warnings.size(), 1u) << "the bare paddock also stops the run";
}

TEST_F(GrazingIntakeOnClock, HopelessGrazingAbortsTheRun) {
  leafMass = stemMass = 0;
  deadMass = 100;  // about 0.16 Mcal per day of grazing: 64 days wanted
  offer = 3;
  Start(model);
  model.SetIsGrazing(true);
  model.Calc(1);
  EXPECT_TRUE(clock.Aborted());
  EXPECT_EQ(clock.AbortMessage(), kAbortMessage);
  EXPECT_EQ(ui.warnings, std::vector<std::string>{kAbortMessage});
}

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
    TSimGrazingIntake model(nullptr);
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
  TSimGrazingIntake model(nullptr);
  using Link = std::function<void()>;
  const std::vector<std::pair<std::string, Link>> required = {
      {"LeafMass", [&] { model.LinkLeafMass(&leafMass); }},
      {"StemMass", [&] { model.LinkStemMass(&stemMass); }},
      {"DeadMass", [&] { model.LinkDeadMass(&deadMass); }},
      {"FedOnTroughDMI", [&] { model.LinkSupplMass(&offer); }},
      {"LeafME", [&] { model.LinkLeafME(&leaf.me); }},
      {"StemME", [&] { model.LinkStemME(&stem.me); }},
      {"DeadME", [&] { model.LinkDeadME(&dead.me); }},
      {"FedOnTroughME", [&] { model.LinkSupplME(&ration.me); }},
      {"LeafPB", [&] { model.LinkLeafPB(&leaf.pb); }},
      {"StemPB", [&] { model.LinkStemPB(&stem.pb); }},
      {"DeadPB", [&] { model.LinkDeadPB(&dead.pb); }},
      {"FeedOnThoughPB", [&] { model.LinkSupplPB(&ration.pb); }},
      {"LeafPDR", [&] { model.LinkLeafPDR(&leaf.pdr); }},
      {"StemPDR", [&] { model.LinkStemPDR(&stem.pdr); }},
      {"DeadPDR", [&] { model.LinkDeadPDR(&dead.pdr); }},
      {"FeedOnThoughPDR", [&] { model.LinkSupplPDR(&ration.pdr); }},
      {"AvgLW", [&] { model.LinkAvgLW(&lw); }},
      {"MEDemand", [&] { model.LinkMEDemand(&demand); }},
      {"NutDMIFactor", [&] { model.LinkNutDMIFactor(&factor); }},
  };
  for (const auto& [name, link] : required) {
    try {
      model.Init();
      ADD_FAILURE() << "no exception before linking " << name;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Input " + name + " não foi conectado à classe TSimGrazingIntake");
    }
    link();
  }
  EXPECT_NO_THROW(model.Init()) << "the remaining inputs are optional";
}

TEST_F(GrazingIntakeOnClock, RunStartsWithIntakesNotComputedAndAccumulatesDaily) {
  offer = 8;
  clock.SetEndTime(3);
  LinkAll(model);
  ASSERT_TRUE(clock.InitSimulation());
  for (auto* reset : {&model.OutTotalDMI(), &model.OutFedOnTroughDMI(), &model.OutLeafDMI(),
                      &model.OutStemDMI(), &model.OutDeadDMI(), &model.OutIngestaCa(),
                      &model.OutIngestaP(), &model.OutIngestaPB(), &model.OutIngestaTDN(),
                      &model.OutIngestaPDR(), &model.OutSupplDMIperc()}) {
    EXPECT_EQ(reset->Value(), -1) << reset->Name();
  }
  EXPECT_EQ(model.OutIngestaME().Value(), 2.6) << "yesterday's ME for the first potential intake";
  EXPECT_EQ(model.OutAccDMI().Value(), 0);

  clock.Run();
  // Three days of 8 kg; the average on the day starting at t = 2 is 24 / 3.
  EXPECT_NEAR(model.OutAccDMI().Value(), 24, 1e-12);
  EXPECT_NEAR(model.OutAvgDMI().Value(), 8, 1e-12);
  EXPECT_EQ(model.OutGrazingAccDMI().Value(), 0);
}

TEST_F(GrazingIntakeOnClock, AverageIntakeIsNotComputedOnTheFirstDay) {
  Start(model);
  model.SetIsGrazing(true);
  model.Calc(1);
  EXPECT_EQ(model.OutAvgDMI().Value(), -1);
  EXPECT_NEAR(model.OutAccDMI().Value(), model.OutTotalDMI().Value(), 1e-12);
  EXPECT_NEAR(model.OutGrazingAccDMI().Value(), model.OutGrazingDMI().Value(), 1e-12);
}

}  // namespace
}  // namespace ostrelina
