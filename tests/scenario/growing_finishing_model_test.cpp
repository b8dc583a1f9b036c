/*
 * Tests for the growing-finishing model. Each test builds a GrowingFinishingScenario with the
 * shared sample helpers (steers, climate, paddocks, rations, feeding records, run length), calls
 * RunScenario, and reads results back by catalogue id. Each result has per-period values (Count,
 * ValueAt) and one whole-run value (Value). The feeding records split the run into periods: events
 * on days 0, 30 and 60 give three periods, and two records on the same day give a zero-day period.
 * The tests also check how the model behaves when a plan is blocked, a run aborts, a day fails to
 * calculate, or the mob reaches its final weight.
 */
#include "scenario/growing_finishing_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/sim_exceptions.h"
#include "models/grazing_intake.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_samples.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

using testing::AddPasture;
using testing::AddRation;
using testing::AddSteers;
using testing::AddWarmClimate;
using testing::ConfigRun;
using testing::kFinishingRation;
using testing::kProteinSupplement;
using testing::RunStart;

// Result identifiers of the variable catalogue.
enum Id {
  // These numbers must match the ids the model gives its results. R throws on an id that no result
  // carries, so a wrong number fails the test instead of reading some other figure.
  kDataInicial = 5200,
  kDataFinal = 5201,
  kPVInicialPeriodo = 5043,
  kPVFinalPeriodo = 5044,
  kIMS = 5238,
  kGMD = 5239,
  kPesoInicial = 5236,
  kPesoFinal = 5237,
  kIngestaoTotalForragem = 5040,
  kIngestaoTotalSuplemento = 5041,
  kIngestaoTotal = 5050,
  kGanhoPeriodo = 5042,
  kForragemPeriodo = 5045,
  kSuplementoPeriodo = 5046,
  kDuracaoTotal = 5038,
  kDuracaoPeriodo = 5039,
  kMassaMedia = 5203,
  kMassaPre = 5204,
  kMassaPos = 5205,
  kFolha = 5206,
  kHaste = 5207,
  kMaterialMorto = 5208,
  kConsumoAcumulado = 5216,
  kFDN_PV = 5217,
  kIMS_PV = 5218,
  kTaxaAcumulo = 5222,
  kTaxaLotacao = 5223,
  kTaxaLotacaoPeriodo = 5051,
  kIMSPastagem = 5228,
  kNDTPastagem = 5229,
  kPBPastagem = 5230,
  kPDRPastagem = 5231,
  kIMSSuplemento = 5232,
  kNDTSuplemento = 5233,
  kPBSuplemento = 5234,
  kPDRSuplemento = 5235,
  kPBExigencia = 5241,
  kPDRExigencia = 5245,
  kCaExigencia = 5249,
  kPExigencia = 5253,
  kGanhoMedioDiarioGeral = 5002,
  kGanhoPesoTotalGeral = 5003,
  kIngestaoMediaMS = 5006,
  kIngestaoTotalMS = 5007,
  kCustoDiarioAlimentacao = 5016,
  kCustoMedioDiario = 5017,
  kCustoGanho = 5018,
  kCustoTotalAlimentacao = 5020,
  kCustoTotal = 5022,
  kConversaoFinal = 5055,
  kDiasPorArroba = 5056,
  kDiasPorArrobaPeriodo = 5057,
  kConversaoPeriodo = 5058,
  kIMS_PV_Periodo = 5059,
  kIMO = 5060,
  kIMO_Periodo = 5061,
  kUserAdjCP = 5052,
};

// Scans the model's results in order and returns the first one with the id. The reference points
// into sc's model, so it stays valid only as long as sc does.
const PeriodResult& R(const GrowingFinishingScenario& sc, int id) {
  const GrowingFinishingModel& model = sc.Model();
  for (int i = 0; i < model.ResultCount(); ++i) {
    if (model.Result(i).ID() == id) return model.Result(i);
  }
  throw Exception("no result " + std::to_string(id));
}

// Adds up the per-period values. A result with no periods sums to 0.
double Sum(const PeriodResult& r) {
  double sum = 0;
  for (int i = 0; i < r.Count(); ++i) sum += r.ValueAt(i);
  return sum;
}

// Checks the whole-run value and every per-period value of every result. Each failure names the
// id, the result's name and the 1-based period.
void ExpectAllFinite(const GrowingFinishingScenario& sc) {
  const GrowingFinishingModel& model = sc.Model();
  for (int i = 0; i < model.ResultCount(); ++i) {
    const PeriodResult& r = model.Result(i);
    EXPECT_TRUE(std::isfinite(r.Value())) << r.ID() << " " << r.Name();
    for (int p = 0; p < r.Count(); ++p) {
      EXPECT_TRUE(std::isfinite(r.ValueAt(p))) << r.ID() << " " << r.Name() << " period " << p + 1;
    }
  }
}

// 10 kg as fed of a 60 % DM ration: 6 kg DM per head per day.
constexpr double kFeedlotOffer = 10;
// 1 kg as fed of a 90 % DM supplement: 0.9 kg DM per head per day.
constexpr double kSupplementOffer = 1;

// Steers in the feedlot on the finishing ration from day 0.
void FeedlotScenario(GrowingFinishingScenario& sc, double days, double offered = kFeedlotOffer) {
  // The feeding record names the ration by kFinishingRation, the id that AddRation registered it
  // under. The record starts on day 0, so the whole run is one feedlot period.
  AddSteers(sc);
  AddRation(sc, kFinishingRation, testing::FinishingRationFeed());
  sc.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 0, kFinishingRation, offered, 3, 1.1);
  ConfigRun(sc, days);
}

// Steers grazing paddock 1 (20 head on 10 ha) from day 0.
void GrazingScenario(GrowingFinishingScenario& sc, double days,
                     const FeedComposition& leaf = testing::LeafFeed(),
                     const FeedComposition& stem = testing::StemFeed(),
                     const FeedComposition& dead = testing::DeadFeed()) {
  AddSteers(sc);
  AddWarmClimate(sc);
  AddPasture(sc, 1, 10, leaf, stem, dead);
  // One grazing record on day 0, on paddock 1, the paddock that AddPasture created just above.
  sc.AddFeedingRecGrazing(FeedingType::ftGrazing, 0, 1, 80, -1, 25, 0.5);
  ConfigRun(sc, days);
}

// 90 days: feedlot from day 0, grazing from day 30, grazing with the
// protein supplement from day 60. Records are added out of date order.
void ThreeRegimesScenario(GrowingFinishingScenario& sc) {
  // The three records added below use day 60, then 0, then 30. The three-period test expects
  // periods starting at 0, 30 and 60 in that order, so the model must order periods by day, not by
  // the order records were added.
  AddSteers(sc);
  AddWarmClimate(sc);
  AddPasture(sc, 1, 10);
  AddRation(sc, kFinishingRation, testing::FinishingRationFeed());
  AddRation(sc, kProteinSupplement, testing::ProteinSupplementFeed(), 2400);
  sc.AddFeedingRecSupplGrazing(FeedingType::ftGrazingAndSuppl, 60, 1, false, 80, -1, kProteinSupplement,
                               kSupplementOffer, 5, 25, 0.7);
  sc.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 0, kFinishingRation, kFeedlotOffer, 3, 1.1);
  sc.AddFeedingRecGrazing(FeedingType::ftGrazing, 30, 1, 80, -1, 25, 0.5);
  ConfigRun(sc, 90);
}

TEST(StockingFinishingModel, OneEventAtTimeZeroGivesOnePeriodClosedAtTheEnd) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  FeedlotScenario(sc, 60);
  sc.RunScenario();

  ASSERT_EQ(sc.PeriodCount(), 1);
  EXPECT_EQ(R(sc, kDataInicial).Count(), 1);
  // The only period starts on the run's first day and ends 60 days later, so its dates match the
  // run's.
  EXPECT_EQ(R(sc, kDataInicial).ValueAt(0), RunStart());
  EXPECT_EQ(R(sc, kDataFinal).ValueAt(0), RunStart() + 60);
  EXPECT_EQ(R(sc, kDuracaoPeriodo).ValueAt(0), 60);
  EXPECT_EQ(R(sc, kDuracaoTotal).Value(), 60);
  EXPECT_NEAR(R(sc, kPVInicialPeriodo).ValueAt(0), 300, 1e-9);
  // A fixed offer is eaten whole: 6 kg DM a day, 360 kg over 60 days, of
  // 600 kg as fed; as-fed intake 6 x 100 / 60 = 10 kg a day.
  EXPECT_NEAR(R(sc, kConsumoAcumulado).ValueAt(0), 360, 1e-9);
  EXPECT_NEAR(R(sc, kIMS).ValueAt(0), 6, 1e-9);
  EXPECT_NEAR(R(sc, kIMSSuplemento).ValueAt(0), 6, 1e-9);
  EXPECT_NEAR(R(sc, kSuplementoPeriodo).ValueAt(0), 600, 1e-9);
  EXPECT_NEAR(R(sc, kIMO_Periodo).ValueAt(0), 10, 1e-9);
  EXPECT_EQ(R(sc, kForragemPeriodo).ValueAt(0), 0);
  // Whole run from the one period.
  const double gain = R(sc, kPVFinalPeriodo).ValueAt(0) - R(sc, kPVInicialPeriodo).ValueAt(0);
  EXPECT_GT(gain, 0);
  EXPECT_NEAR(R(sc, kGanhoPeriodo).ValueAt(0), gain, 1e-9);
  EXPECT_NEAR(R(sc, kGanhoPesoTotalGeral).Value(), gain, 1e-9);
  EXPECT_NEAR(R(sc, kGanhoMedioDiarioGeral).Value(), gain / 60, 1e-9);
  EXPECT_NEAR(R(sc, kGMD).ValueAt(0), gain / 60, 1e-9);
  // Feed conversion is DM eaten per day divided by daily gain. For example, a gain of 60 kg over
  // 60 days is 1 kg a day, which gives 6 / 1 = 6.
  EXPECT_NEAR(R(sc, kConversaoPeriodo).ValueAt(0), 6 / (gain / 60), 1e-9);
  // Days per 15 kg of carcass at 52 % dressing.
  EXPECT_NEAR(R(sc, kDiasPorArrobaPeriodo).ValueAt(0), 1500 / (52 * gain / 60), 1e-9);
  // The whole-run figure is the period formula multiplied out: 60 × 1500 / (52 × gain) is the same
  // as 1500 / (52 × gain / 60), because there is only one period.
  EXPECT_NEAR(R(sc, kDiasPorArroba).Value(), 60 * 1500 / (52 * gain), 1e-9);
  EXPECT_NEAR(R(sc, kIngestaoTotal).Value(), 360, 1e-9);
  EXPECT_NEAR(R(sc, kIngestaoTotalSuplemento).Value(), 600, 1e-9);
  EXPECT_NEAR(R(sc, kIMO).Value(), 10, 1e-9);
  EXPECT_NEAR(R(sc, kConversaoFinal).Value(), 360 / gain, 1e-9);
  EXPECT_GT(R(sc, kCustoTotal).Value(), 0);
  // Cost per arroba is the total cost divided by the carcass arrobas gained (gain × 52 / 1500).
  // For example, a 60 kg gain gives 2.08 arrobas. The looser 1e-6 tolerance allows for the size of
  // the cost figures.
  EXPECT_NEAR(R(sc, kCustoGanho).Value(), R(sc, kCustoTotal).Value() / (gain * 52 / 1500), 1e-6);
  ExpectAllFinite(sc);
}

TEST(StockingFinishingModel, EventsAtDays0_30And60GiveThreeThirtyDayPeriodsThatAddUpToTheRun) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  ThreeRegimesScenario(sc);
  sc.RunScenario();
  // Without this check, a day that failed to calculate could end the run early, and the date
  // checks below would fail with a less clear message.
  ASSERT_TRUE(sc.SimControl().LastCalculationCause().empty()) << sc.SimControl().LastCalculationCause();

  ASSERT_EQ(sc.PeriodCount(), 3);
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE("period " + std::to_string(p + 1));
    EXPECT_EQ(R(sc, kDuracaoPeriodo).ValueAt(p), 30);
    EXPECT_EQ(R(sc, kDataInicial).ValueAt(p), RunStart() + 30 * p);
    EXPECT_EQ(R(sc, kDataFinal).ValueAt(p), RunStart() + 30 * (p + 1));
    if (p > 0) {
      EXPECT_EQ(R(sc, kPVInicialPeriodo).ValueAt(p), R(sc, kPVFinalPeriodo).ValueAt(p - 1));
    }
  }
  EXPECT_EQ(R(sc, kDuracaoTotal).Value(), 90);
  EXPECT_EQ(R(sc, kDataInicial).Value(), RunStart());
  EXPECT_EQ(R(sc, kDataFinal).Value(), RunStart() + 90);

  // Intakes: the periods add up to the run's accumulated intake.
  const double runIntake = sc.Model().GrazingIntake().OutAccDMI().Value();
  // The tolerance scales with the run's intake, so rounding over about 90 daily additions does not
  // fail the check.
  EXPECT_NEAR(Sum(R(sc, kConsumoAcumulado)), runIntake, 1e-9 * runIntake);
  EXPECT_NEAR(R(sc, kIngestaoTotalMS).Value(), runIntake, 1e-9 * runIntake);
  EXPECT_NEAR(R(sc, kIngestaoTotal).Value(), runIntake, 1e-9 * runIntake);
  EXPECT_NEAR(R(sc, kIngestaoTotalForragem).Value(), Sum(R(sc, kForragemPeriodo)), 1e-9);
  EXPECT_NEAR(R(sc, kIngestaoTotalForragem).Value(),
              sc.Model().GrazingIntake().OutGrazingAccDMI().Value(), 1e-9 * runIntake);
  // Feedlot: 6 kg DM a day eaten whole, none of it forage.
  EXPECT_NEAR(R(sc, kConsumoAcumulado).ValueAt(0), 180, 1e-9);
  EXPECT_EQ(R(sc, kForragemPeriodo).ValueAt(0), 0);
  // Grazing alone: everything eaten is forage.
  EXPECT_NEAR(R(sc, kForragemPeriodo).ValueAt(1), R(sc, kConsumoAcumulado).ValueAt(1), 1e-9);
  // 30 days × 4 kg = 120 kg of grass at least.
  EXPECT_GT(R(sc, kForragemPeriodo).ValueAt(1), 30 * 4.0) << "over 4 kg DM of grass a day";
  // With the supplement: 0.9 kg DM a day of it, 30 kg as fed in the period.
  EXPECT_NEAR(R(sc, kIMSSuplemento).ValueAt(2), 0.9, 1e-9);
  EXPECT_NEAR(R(sc, kSuplementoPeriodo).ValueAt(2), 30, 1e-9);
  // The supplement gives 0.9 kg DM × 30 days = 27 kg DM. Forage is whatever else was eaten in that
  // period.
  EXPECT_NEAR(R(sc, kForragemPeriodo).ValueAt(2), R(sc, kConsumoAcumulado).ValueAt(2) - 27, 1e-9);
  // The as-fed supplement total: 10 kg × 30 feedlot days = 300, plus 1 kg × 30 supplemented days =
  // 30.
  EXPECT_NEAR(R(sc, kIngestaoTotalSuplemento).Value(), 300 + 30, 1e-9);

  // Gains: the periods add up to the whole-run gain.
  const double gain = R(sc, kPesoFinal).Value() - R(sc, kPesoInicial).Value();
  EXPECT_NEAR(R(sc, kPesoInicial).Value(), 300, 1e-9);
  EXPECT_EQ(R(sc, kPesoFinal).Value(), R(sc, kPVFinalPeriodo).ValueAt(2));
  EXPECT_NEAR(Sum(R(sc, kGanhoPeriodo)), gain, 1e-9);
  EXPECT_NEAR(R(sc, kGanhoPesoTotalGeral).Value(), gain, 1e-9);
  // This is tighter than the gain checks above because it only divides the same gain by 90.
  EXPECT_NEAR(R(sc, kGanhoMedioDiarioGeral).Value(), gain / 90, 1e-12);
  ExpectAllFinite(sc);
}

// Results that do not apply to a period read -1: pasture results in the
// feedlot, supplement contents on grass alone.
TEST(StockingFinishingModel, ResultsThatDoNotApplyToAPeriodReadMinusOne) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  ThreeRegimesScenario(sc);
  sc.RunScenario();
  ASSERT_EQ(sc.PeriodCount(), 3);

  const std::vector<int> pasture = {kNDTPastagem, kPBPastagem, kPDRPastagem, kMassaPre, kMassaPos, kFolha,
                                    kHaste, kMaterialMorto, kMassaMedia, kTaxaAcumulo, kTaxaLotacaoPeriodo};
  const std::vector<int> supplement = {kNDTSuplemento, kPBSuplemento, kPDRSuplemento};
  for (int id : pasture) {
    SCOPED_TRACE(id);
    // -1 marks a content or pasture figure that has no meaning in a feedlot period.
    EXPECT_EQ(R(sc, id).ValueAt(0), -1) << "feedlot";
    EXPECT_GT(R(sc, id).ValueAt(1), 0) << "grazing";
    EXPECT_GT(R(sc, id).ValueAt(2), 0) << "grazing with supplement";
  }
  // Pasture intake is a quantity, so in the feedlot it reads 0, not the -1 marker.
  EXPECT_EQ(R(sc, kIMSPastagem).ValueAt(0), 0);
  for (int id : supplement) {
    SCOPED_TRACE(id);
    EXPECT_EQ(R(sc, id).ValueAt(1), -1) << "grazing";
  }
  // Contents of what was in the trough; degradable protein as % of DM.
  EXPECT_NEAR(R(sc, kNDTSuplemento).ValueAt(0), 72, 1e-9);
  EXPECT_NEAR(R(sc, kPBSuplemento).ValueAt(0), 13, 1e-12);
  // Degradable protein is CP × its degradable fraction: 13 × 0.65 = 8.45 % of DM for the feedlot
  // ration, and 40 × 0.78 = 31.2 % below for the supplement.
  EXPECT_NEAR(R(sc, kPDRSuplemento).ValueAt(0), 13 * 0.65, 1e-12);
  EXPECT_NEAR(R(sc, kNDTSuplemento).ValueAt(2), 66, 1e-9);
  EXPECT_NEAR(R(sc, kPBSuplemento).ValueAt(2), 40, 1e-12);
  EXPECT_NEAR(R(sc, kPDRSuplemento).ValueAt(2), 40 * 0.78, 1e-12);
  // Twenty head on 10 ha; the run's rate is the mean over grazed periods.
  EXPECT_NEAR(R(sc, kTaxaLotacaoPeriodo).ValueAt(1), 2, 1e-9);
  EXPECT_NEAR(R(sc, kTaxaLotacaoPeriodo).ValueAt(2), 2, 1e-9);
  EXPECT_NEAR(R(sc, kTaxaLotacao).Value(), 2, 1e-9);
  // The sward's TDN lies between that of its dead material and its leaf.
  for (int p : {1, 2}) {
    EXPECT_GE(R(sc, kNDTPastagem).ValueAt(p), 40);
    EXPECT_LE(R(sc, kNDTPastagem).ValueAt(p), 62);
  }
}

// Ration 21, at 44.9 % TDN, is fed only from day 40. Even so, the checks below find the run
// stopped at iteration 0 and time 0, so the plan is checked before any day is simulated.
TEST(StockingFinishingModel, FeedlotRationBelowFortyFivePercentTdnBlocksTheRun) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  AddSteers(sc);
  AddRation(sc, kFinishingRation, testing::FinishingRationFeed(72));
  AddRation(sc, 21, testing::FinishingRationFeed(44.9));
  sc.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 0, kFinishingRation, kFeedlotOffer, 3, 1.1);
  sc.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 40, 21, kFeedlotOffer, 3, 1.1);
  ConfigRun(sc, 90);

  try {
    sc.RunScenario();
    FAIL() << "the plan ran";
  } catch (const EFeedingPlan& e) {
    EXPECT_NE(e.Message().find("21"), std::string::npos) << e.Message();
    // The number is matched with a decimal comma, so the message has to use that formatting.
    EXPECT_NE(e.Message().find("44,9"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(sc.SimControl().CurrIteration(), 0);
  EXPECT_EQ(sc.SimTime(), 0);
  EXPECT_EQ(sc.GetDynDataStore().RecordCount(), 0) << "no day stored";
  EXPECT_EQ(sc.PeriodCount(), 0);
  // With no day run, the run's duration is 0 and both its dates sit on the start date.
  EXPECT_EQ(R(sc, kDuracaoTotal).Value(), 0);
  EXPECT_EQ(R(sc, kDataInicial).Value(), RunStart());
  EXPECT_EQ(R(sc, kDataFinal).Value(), RunStart());
  for (int id : {kIMO, kGanhoMedioDiarioGeral, kIngestaoMediaMS, kIngestaoTotalMS, kCustoTotalAlimentacao,
                 kConversaoFinal, kDiasPorArroba, kCustoDiarioAlimentacao, kIMS_PV, kCustoTotal,
                 kCustoMedioDiario}) {
    // Every whole-run average, total, ratio and cost is the -1 marker, not 0 or a division by zero
    // days.
    EXPECT_EQ(R(sc, id).Value(), -1) << id;
  }
  // The requirements at the start are still reported.
  for (int id : {kPBExigencia, kPDRExigencia, kCaExigencia, kPExigencia}) EXPECT_EQ(R(sc, id).Count(), 1) << id;
  ExpectAllFinite(sc);
}

// The limit is 45 % itself: a ration of exactly 45 % TDN is fed, and the
// check covers feedlot rations only, not supplements on pasture.
TEST(StockingFinishingModel, RationsAtTheLimitOrOnPastureAreNotBlocked) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  AddSteers(sc);
  AddWarmClimate(sc);
  AddPasture(sc, 1, 10);
  AddRation(sc, kFinishingRation, testing::FinishingRationFeed(45));
  FeedComposition poorSupplement = testing::ProteinSupplementFeed();
  poorSupplement.tdn = 40;
  AddRation(sc, kProteinSupplement, poorSupplement);
  sc.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 0, kFinishingRation, kFeedlotOffer, 3, 1.1);
  // The supplement on pasture starts on day 10. Its TDN of 40 is under the feedlot limit, yet the
  // run is not blocked.
  sc.AddFeedingRecSupplGrazing(FeedingType::ftGrazingAndSuppl, 10, 1, false, 80, -1, kProteinSupplement, 0.5,
                               0, 0, 0.5);
  ConfigRun(sc, 20);

  EXPECT_NO_THROW(sc.RunScenario());
  EXPECT_EQ(sc.SimTime(), 20);
  // One period comes from the day-0 feedlot record and one from the day-10 record.
  EXPECT_EQ(sc.PeriodCount(), 2);
}

TEST(StockingFinishingModel, AbortedRunClosesNoPeriod) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  // Herbage without energy: no grazing time can meet the demand.
  GrazingScenario(sc, 60, testing::LeafFeed(0), testing::StemFeed(0), testing::DeadFeed(0));

  // An abort is thrown out of RunScenario. The calculation-error case further down is not.
  EXPECT_THROW(sc.RunScenario(), EAbort);
  EXPECT_TRUE(sc.SimControl().Aborted());
  EXPECT_FALSE(sc.SimControl().AbortMessage().empty());
  ASSERT_EQ(ui.warnings.size(), 1u);
  // The abort message also reaches the interaction, once, as its only warning.
  EXPECT_EQ(ui.warnings[0], sc.SimControl().AbortMessage());
  EXPECT_EQ(sc.PeriodCount(), 0);
  for (int id : {kDataInicial, kDuracaoPeriodo, kGMD, kConsumoAcumulado}) EXPECT_EQ(R(sc, id).Count(), 0) << id;
  // No run close either: the whole-run results keep their initial values.
  const GrowingFinishingScenario fresh;
  for (int id : {kDuracaoTotal, kDataFinal, kGanhoPesoTotalGeral, kCustoTotal, kUserAdjCP}) {
    EXPECT_EQ(R(sc, id).Value(), R(fresh, id).Value()) << id;
  }
}

TEST(StockingFinishingModel, CalculationErrorClosesThePeriodsOverTheDaysSimulated) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  // 400 head on 2 ha graze the paddock bare within weeks; the paddock then
  // refuses to go on.
  AddSteers(sc, 400);
  AddWarmClimate(sc);
  AddPasture(sc, 1, 2);
  sc.AddFeedingRecGrazing(FeedingType::ftGrazing, 0, 1, 80, -1, 25, 0.5);
  ConfigRun(sc, 60);
  // A failed day does not throw. The run stops and records its cause, and the checks below show
  // that one error reached the interaction.
  ASSERT_NO_THROW(sc.RunScenario());

  ASSERT_FALSE(sc.SimControl().LastCalculationCause().empty());
  ASSERT_EQ(ui.errors.size(), 1u);
  const double days = sc.SimTime();
  EXPECT_GT(days, 0);
  EXPECT_LT(days, 60);
  ASSERT_EQ(sc.PeriodCount(), 1);
  // The period is closed over only the days that were simulated, which lie strictly between 0 and
  // 60.
  EXPECT_EQ(R(sc, kDuracaoPeriodo).ValueAt(0), days);
  EXPECT_EQ(R(sc, kDuracaoTotal).Value(), days);
  EXPECT_EQ(R(sc, kDataFinal).Value(), RunStart() + days);
  EXPECT_LT(R(sc, kGanhoPesoTotalGeral).Value(), 0) << "the mob starved on the bare paddock";
  ExpectAllFinite(sc);
}

TEST(StockingFinishingModel, CostPerArrobaIsZeroWhenTheMobDoesNotGain) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  // 0.6 kg DM a day: far below maintenance.
  FeedlotScenario(sc, 30, 1);
  sc.RunScenario();

  ASSERT_EQ(sc.PeriodCount(), 1);
  EXPECT_LT(R(sc, kGanhoPesoTotalGeral).Value(), 0);
  EXPECT_GT(R(sc, kCustoTotal).Value(), 0);
  // With no gain in arrobas, cost per arroba reads 0, not a negative or infinite figure, even
  // though the total cost is positive.
  EXPECT_EQ(R(sc, kCustoGanho).Value(), 0);
  ExpectAllFinite(sc);
}

TEST(StockingFinishingModel, ZeroDayPeriodStoresMinusOneForItsDailyFigures) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  AddSteers(sc);
  AddWarmClimate(sc);
  AddPasture(sc, 1, 10);
  AddRation(sc, kFinishingRation, testing::FinishingRationFeed());
  sc.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 0, kFinishingRation, kFeedlotOffer, 3, 1.1);
  sc.AddFeedingRecGrazing(FeedingType::ftGrazing, 30, 1, 80, -1, 25, 0.5);
  // This second record on day 30 closes the grazing period opened that same day, so the middle
  // period lasts zero days.
  sc.AddFeedingRecFeedlot(FeedingType::ftFeedlot, 30, kFinishingRation, kFeedlotOffer, 3, 1.1);
  ConfigRun(sc, 60);
  sc.RunScenario();

  ASSERT_EQ(sc.PeriodCount(), 3);
  EXPECT_EQ(R(sc, kDuracaoPeriodo).ValueAt(1), 0);
  EXPECT_EQ(R(sc, kDataInicial).ValueAt(1), RunStart() + 30);
  EXPECT_EQ(R(sc, kDataFinal).ValueAt(1), RunStart() + 30);
  EXPECT_EQ(R(sc, kConsumoAcumulado).ValueAt(1), 0);
  EXPECT_EQ(R(sc, kGanhoPeriodo).ValueAt(1), 0);
  for (int id : {kIMS, kGMD, kDiasPorArrobaPeriodo, kConversaoPeriodo, kIMS_PV_Periodo, kFDN_PV, kIMO_Periodo,
                 kIMSSuplemento, kIMSPastagem}) {
    // Each of these daily figures divides by the period's days, so a zero-day period stores -1 for
    // each one. Totals such as the intake and gain above read 0.
    EXPECT_EQ(R(sc, id).ValueAt(1), -1) << id;
  }
  // Only the feedlot periods take up days: 30 + 30 = 60.
  EXPECT_EQ(R(sc, kDuracaoPeriodo).ValueAt(0) + R(sc, kDuracaoPeriodo).ValueAt(2), 60);
  ExpectAllFinite(sc);
}

// The period count is not bounded by a byte.
TEST(StockingFinishingModel, ThreeHundredOneDayPeriodsAreAllKept) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  AddSteers(sc);
  AddWarmClimate(sc);
  AddPasture(sc, 1, 10);
  AddPasture(sc, 2, 10);
  for (int day = 0; day < 300; ++day) {
    // 1 + day % 2 puts the mob on paddock 1 on even days and paddock 2 on odd days, so each day
    // starts a new period.
    sc.AddFeedingRecGrazing(FeedingType::ftGrazing, day, 1 + day % 2, 80, -1, 25, 0.5);
  }
  ConfigRun(sc, 300);
  sc.RunScenario();
  ASSERT_TRUE(sc.SimControl().LastCalculationCause().empty()) << sc.SimControl().LastCalculationCause();

  EXPECT_EQ(sc.PeriodCount(), 300);
  for (int id : {kDataInicial, kDuracaoPeriodo, kGMD, kConsumoAcumulado, kTaxaLotacaoPeriodo}) {
    EXPECT_EQ(R(sc, id).Count(), 300) << id;
  }
  EXPECT_EQ(R(sc, kDataInicial).ValueAt(299), RunStart() + 299);
  EXPECT_EQ(R(sc, kDataFinal).ValueAt(299), RunStart() + 300);
  EXPECT_EQ(Sum(R(sc, kDuracaoPeriodo)), 300);
  // Even over 300 short periods, the period gains still add up to the run's gain.
  EXPECT_NEAR(Sum(R(sc, kGanhoPeriodo)), R(sc, kGanhoPesoTotalGeral).Value(), 1e-9);
}

TEST(StockingFinishingModel, MobPassingItsFinalWeightEndsTheRunAndItsLastPeriodThatDay) {
  testing::RecordingInteraction ui;
  GrowingFinishingScenario sc;
  FeedlotScenario(sc, 90);
  // The run length stays 90 days, so a shorter SimTime can only come from the final-weight stop.
  sc.ConfigEndSim(true);
  sc.ConfigBovine("lote-teste", 1, 540, 0.9, 1, 1, 300, 5, 52, 1, 1, 315, 20);
  sc.RunScenario();

  const double days = sc.SimTime();
  EXPECT_LT(days, 90);
  ASSERT_EQ(sc.PeriodCount(), 1);
  EXPECT_EQ(R(sc, kDataFinal).ValueAt(0), RunStart() + days);
  EXPECT_EQ(R(sc, kDuracaoTotal).Value(), days);
  // Stopped on the day it passed 315 kg, not later: less than a day's gain over.
  EXPECT_GT(R(sc, kPesoFinal).Value(), 315);
  // The upper bound of 1.5 kg allows for less than one day's gain beyond 315 kg.
  EXPECT_LT(R(sc, kPesoFinal).Value(), 315 + 1.5);
}

TEST(StockingFinishingModel, SameScenarioRunTwiceGivesIdenticalResults) {
  testing::RecordingInteraction ui;
  // One scenario lives on the heap and one on the stack. Both go through the same setup, so any
  // difference comes from the model, not from how the object was built.
  auto first = std::make_unique<GrowingFinishingScenario>();
  ThreeRegimesScenario(*first);
  first->RunScenario();
  GrowingFinishingScenario second;
  ThreeRegimesScenario(second);
  second.RunScenario();

  ASSERT_EQ(first->PeriodCount(), 3);
  ASSERT_EQ(second.PeriodCount(), 3);
  // The results are compared position by position, which relies on both models listing their
  // results in the same order.
  for (int i = 0; i < second.Model().ResultCount(); ++i) {
    const PeriodResult& a = first->Model().Result(i);
    const PeriodResult& b = second.Model().Result(i);
    SCOPED_TRACE(std::to_string(a.ID()) + " " + a.Name());
    EXPECT_EQ(a.Value(), b.Value());
    ASSERT_EQ(a.Count(), b.Count());
    // Exact equality, not a tolerance: the same inputs must give bit-identical values in every
    // period.
    for (int p = 0; p < a.Count(); ++p) EXPECT_EQ(a.ValueAt(p), b.ValueAt(p)) << "period " << p + 1;
  }
}

}  // namespace
}  // namespace ostrelina
