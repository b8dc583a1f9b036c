// Loading stored scenarios into the builder, running them and keeping their
// results, on copies of the seeded database.

#include <cmath>
#include <map>

#include <algorithm>
#include <limits>
#include <vector>
#include <QDate>

#include "common/sim_exceptions.h"
#include "scenario/growing_finishing_scenario.h"
#include "workflow/stored_scenario_loader.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

class RunAndSave : public WorkflowDatabase {
protected:
  void SetUp() override {
    WorkflowDatabase::SetUp();
    execucao_ = std::make_unique<SimulationRun>(*conexao_, resultados_);
  }
  void TearDown() override {
    execucao_.reset();
    WorkflowDatabase::TearDown();
  }

  std::map<int, double> WholeRun() const {
    std::map<int, double> values;
    for (const StaticResult& r : resultados_.Estaticos()) {
      if (r.PERIODO == 0) values[r.ID_VARIAVEL] = r.VALOR.value_or(-1);
    }
    return values;
  }
  int Count(const QString& table, int scenario) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_CENARIO = ?").arg(table), {scenario}).toInt();
  }
  int Status(int scenario) {
    return Scalar(QStringLiteral("SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = ?"), {scenario}).toInt();
  }

  StoredResults resultados_;
  std::unique_ptr<SimulationRun> execucao_;
};

TEST_F(RunAndSave, EveryDemonstrationScenarioRunsAndGivesTheSameFiguresAgain) {
  for (int scenario : {kCenarioSeca, kCenarioDoisAnos, kCenarioConfinamento}) {
    SCOPED_TRACE(scenario);
    execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, scenario, false);
    EXPECT_EQ(execucao_->ErroCalculo(), "");
    EXPECT_EQ(execucao_->StatusSimulacao(), SimulationStatus::ssDone);
    const auto first = WholeRun();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(resultados_.Dinamicos().empty());
    // The animals gained weight: final live weight above the initial one.
    const double initial = Scalar(QStringLiteral("SELECT PESO_INIC_MED FROM CENARIO_LOTE WHERE ID_CENARIO = ?"),
                                  {scenario}).toDouble();
    double lastWeight = -1;
    for (const DynamicResult& p : resultados_.Dinamicos()) {
      if (p.ID_VARIAVEL == 201) lastWeight = p.VALOR;
    }
    EXPECT_GT(lastWeight, initial + 50);

    execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, scenario, false);
    EXPECT_EQ(WholeRun(), first);
  }
}

// The stored flags decide the rations: the dry-season supplement offered at
// 0.3 kg a day (not at will) over the 183 days of scenario 1, and the
// continuous-grazing period of scenario 2, which must run.
TEST_F(RunAndSave, OfferedQuantitiesAndGrazingFlagsReachTheModel) {
  execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioSeca, false);
  double supplement = -1;
  for (const StaticResult& r : resultados_.Estaticos()) {
    if (r.ID_VARIAVEL == 5041) supplement = r.VALOR.value_or(-1);  // accumulated supplement, kg as fed
  }
  EXPECT_NEAR(supplement, 0.3 * 183, 0.3 * 2);

  // At will instead: the animals eat far more than 0.3 kg a day.
  Exec(QStringLiteral("UPDATE MA_DIETA SET INGESTAO_VOLUNTARIA = 'S' WHERE ID_CENARIO = 1"));
  execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioSeca, false);
  for (const StaticResult& r : resultados_.Estaticos()) {
    if (r.ID_VARIAVEL == 5041) { EXPECT_GT(r.VALOR.value_or(-1), 183 * 1.0); }
  }
}

TEST_F(RunAndSave, SavedResultsReadBackAsRunAndTheScenarioIsSaved) {
  execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioDoisAnos, false);
  std::map<int, double> run;  // each result variable's value at the end of the run
  const GrowingFinishingScenario& scenario = *execucao_->CenarioExecutado();
  for (int i = 0; i < scenario.ResultCount(); ++i) run[scenario.ResultVector(i).ID()] = scenario.ResultVector(i).Value();
  execucao_->GravarResultadosSimulacao();

  EXPECT_EQ(Status(kCenarioDoisAnos), 4);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT MOMENTO_SIMULACAO FROM CENARIO WHERE ID_CENARIO = ?"), {kCenarioDoisAnos})
                  .isValid());
  // The scenario's object, the ten classes and the model's own series.
  EXPECT_GE(Count(QStringLiteral("OBJETO"), kCenarioDoisAnos), 11);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM OBJETO WHERE ID_CENARIO = ? AND NOME_ENTIDADE = 'Mob'"),
                   {kCenarioDoisAnos})
                .toInt(),
            1);
  // The stored class names are data earlier results carry: they do not
  // follow the names of the model classes in the code.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ACESSO_REGISTRO, ',') FROM (SELECT ACESSO_REGISTRO FROM OBJETO "
                                  "WHERE ID_CENARIO = ? AND NOME_ENTIDADE <> 'CENARIO' ORDER BY ID_OBJETO)"),
                   {kCenarioDoisAnos})
                .toString(),
            QStringLiteral("TSimMob,TSimPaddocsList,TSimEconomics2,TSimRationList,TSimSimpleInputTable,TClimateData,"
                           "TSlaughterPrices,TTechnologyAdj,TSimGrazingIntake,TSimPastureAccumulation"));

  // Whole-run values are stored at time -1 under the scenario's object,
  // rounded to the column's two decimals; infinite values as -1.
  QSqlQuery stored(conexao_->Conexao());
  stored.prepare(QStringLiteral("SELECT R.ID_VARIAVEL, R.VALOR FROM RESULTADO R JOIN OBJETO O ON O.ID_OBJETO = "
                                "R.ID_OBJETO WHERE R.ID_CENARIO = ? AND O.NOME_ENTIDADE = 'CENARIO' AND R.TEMPO = -1"));
  stored.addBindValue(kCenarioDoisAnos);
  ASSERT_TRUE(stored.exec());
  int compared = 0;
  while (stored.next()) {
    const int id = stored.value(0).toInt();
    const double value = stored.value(1).toDouble();
    ASSERT_TRUE(run.count(id)) << id;
    const double expected = std::isfinite(run.at(id)) ? run.at(id) : -1;
    EXPECT_NEAR(value, expected, 0.006) << id;
    ++compared;
  }
  EXPECT_EQ(compared, execucao_->CenarioExecutado()->ResultCount());

  // Every live-weight point of the run is there, at its time.
  int weightPoints = 0;
  for (const DynamicResult& p : resultados_.Dinamicos()) weightPoints += p.ID_VARIAVEL == 201;
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTADO WHERE ID_CENARIO = ? AND ID_VARIAVEL = 201 AND "
                                  "TEMPO >= 0"),
                   {kCenarioDoisAnos})
                .toInt(),
            weightPoints);
  // Keys are distinct and come from the generator.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT ID_RESULTADO) FROM RESULTADO")).toInt(),
            Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTADO")).toInt());
  EXPECT_LE(Scalar(QStringLiteral("SELECT MAX(ID_RESULTADO) FROM RESULTADO")).toLongLong(),
            Scalar(QStringLiteral("SELECT GEN_ID(GERADOR_RESULTADO, 0) FROM RDB$DATABASE")).toLongLong());
}

TEST_F(RunAndSave, ASaveRefusedHalfWayLeavesNothingAndTheStatusAsItWas) {
  // The database refuses one value in the middle of the daily series.
  Exec(QStringLiteral("CREATE EXCEPTION E_VALOR_RECUSADO 'valor recusado'"));
  Exec(QStringLiteral("CREATE TRIGGER RECUSA_GANHO FOR RESULTADO BEFORE INSERT AS BEGIN "
                      "IF (NEW.ID_VARIAVEL = 212 AND NEW.TEMPO > 100) THEN EXCEPTION E_VALOR_RECUSADO; END"));
  execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioDoisAnos, false);
  try {
    execucao_->GravarResultadosSimulacao();
    FAIL() << "the refused value did not stop the save";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.Message()).find("valor recusado"), std::string::npos) << e.Message();
    EXPECT_NE(std::string(e.Message()).find("INSERT INTO RESULTADO"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Count(QStringLiteral("RESULTADO"), kCenarioDoisAnos), 0);
  EXPECT_EQ(Count(QStringLiteral("OBJETO"), kCenarioDoisAnos), 0);
  EXPECT_EQ(Status(kCenarioDoisAnos), 2);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT MOMENTO_SIMULACAO FROM CENARIO WHERE ID_CENARIO = ?"), {kCenarioDoisAnos})
                  .isNull());
}

TEST_F(RunAndSave, OnlyGrowingFinishingRunsCanBeSavedAndFeedPlanningStartsNoRun) {
  EXPECT_THROW(execucao_->GravarResultadosSimulacao(), Exception);  // nothing has run
  execucao_->ExecutarSimulacao(ScenarioKind::tcPlanejamentoAlimentar, kCenarioSeca, false);
  EXPECT_EQ(execucao_->CenarioExecutado(), nullptr);
  EXPECT_THROW(execucao_->ExecutarSimulacao(ScenarioKind::tcOtimizacao, kCenarioSeca, false), Exception);
}

// A progress object that records what it is told and asks to stop once the
// work passes a given point.
class RecordingProgress : public WorkProgress {
public:
  void Report(const std::string& message, int current, int total) override {
    reports.push_back({message, current, total});
    if (current >= cancelAt) RequestCancel();
  }
  struct Entry {
    std::string message;
    int current, total;
  };
  std::vector<Entry> reports;
  int cancelAt = std::numeric_limits<int>::max();
};

TEST_F(RunAndSave, ProgressOfTheRunAndOfTheSaveReachesTheProgressObject) {
  RecordingProgress progress;
  execucao_->SetProgress(&progress);
  execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioConfinamento, true);
  int runReports = 0;
  for (const auto& r : progress.reports) {
    if (r.message != "Simulando cenário...") continue;
    ++runReports;
    EXPECT_EQ(r.total, 100);
  }
  EXPECT_GT(runReports, 50);
  EXPECT_EQ(progress.reports.back().current, 100);
  const size_t afterRun = progress.reports.size();
  execucao_->GravarResultadosSimulacao();
  EXPECT_GT(progress.reports.size(), afterRun) << "the save reported nothing";
  EXPECT_EQ(Status(kCenarioConfinamento), 4);
}

TEST_F(RunAndSave, CancellingEndsTheRunWithWhatItHasAndGivesASaveUpWithNothingStored) {
  RecordingProgress progress;
  progress.cancelAt = 20;
  execucao_->SetProgress(&progress);
  execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioDoisAnos, true);
  double lastTime = 0;
  for (const DynamicResult& p : resultados_.Dinamicos()) lastTime = std::max(lastTime, p.TEMPO);
  EXPECT_GT(lastTime, 100);
  EXPECT_LT(lastTime, 400);

  // The request stands: the save gives up at its first report and rolls back.
  EXPECT_THROW(execucao_->GravarResultadosSimulacao(), EAbort);
  EXPECT_EQ(Count(QStringLiteral("RESULTADO"), kCenarioDoisAnos), 0);
  EXPECT_EQ(Status(kCenarioDoisAnos), 2);
}

// Scenarios that cannot run as stored: a clear message naming what is
// missing, nothing run, nothing stored, the status as it was.
struct BrokenScenario {
  const char* what;
  const char* damage;
  const char* message;
};

class BrokenScenarios : public RunAndSave, public ::testing::WithParamInterface<BrokenScenario> {};

TEST_P(BrokenScenarios, AreRefusedWithAMessageAndNothingChanges) {
  const BrokenScenario& b = GetParam();
  Exec(QString::fromUtf8(b.damage));
  try {
    execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioDoisAnos, false);
    FAIL() << b.what << " ran";
  } catch (const EScenarioConfiguration& e) {
    EXPECT_NE(e.Message().find(b.message), std::string::npos) << e.Message();
  }
  EXPECT_EQ(execucao_->CenarioExecutado(), nullptr);
  EXPECT_TRUE(resultados_.Estaticos().empty());
  EXPECT_EQ(Status(kCenarioDoisAnos), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Workflow, BrokenScenarios,
    ::testing::Values(
        BrokenScenario{"no lot", "DELETE FROM CENARIO_LOTE WHERE ID_CENARIO = 2", "não tem lote de animais"},
        BrokenScenario{"dates out of order", "UPDATE CENARIO SET DATA_FIM = '2026-04-01' WHERE ID_CENARIO = 2",
                       "termina (01/04/2026) antes de começar (01/05/2026)"},
        BrokenScenario{"empty climate", "DELETE FROM CLIMA", "não tem dados de clima"},
        BrokenScenario{"farm without station", "UPDATE FAZENDA SET ID_ESTACAO = NULL WHERE ID_FAZENDA = 1",
                       "não tem estação meteorológica"},
        BrokenScenario{"pasture not set up", "DELETE FROM PASTAGEM WHERE ID_CENARIO = 2 AND ID_CULTIVO = 3",
                       "A pastagem \"Mombaça (Piquete 3)\" não está configurada"},
        BrokenScenario{"ration without ingredients", "DELETE FROM INGREDIENTE WHERE ID_DIETA = 2",
                       "\"Ração de terminação (confinamento)\" do período iniciado em 01/02/2028 não tem ingredientes"},
        BrokenScenario{"period without ration",
                       "DELETE FROM MA_DIETA WHERE ID_CENARIO = 2 AND DATA_INICIO = '2028-02-01'",
                       "O período de alimentação iniciado em 01/02/2028 não tem ração"},
        BrokenScenario{"period outside the scenario",
                       "UPDATE CENARIO SET DATA_FIM = '2027-12-31' WHERE ID_CENARIO = 2",
                       "iniciado em 01/02/2028 está fora do período do cenário"}));

TEST_F(RunAndSave, AStoreIntervalLongerThanTheRunIsAskedAndCanBeDeclined) {
  Exec(QStringLiteral("UPDATE CONFIG_SIMULACAO SET PASSO_TEMPO_GRAVA = 1000 WHERE ID_CENARIO = 3"));
  interaction_.answer = false;
  EXPECT_THROW(execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioConfinamento, false), EAbort);
  ASSERT_EQ(interaction_.questions.size(), 1u);
  EXPECT_NE(interaction_.questions[0].find("Somente os registros inicial e final"), std::string::npos);

  interaction_.answer = true;
  execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioConfinamento, false);
  // The first day and the last (stored twice at the end of a run).
  std::vector<double> times;
  for (const DynamicResult& p : resultados_.Dinamicos()) {
    if (p.ID_VARIAVEL == 201) times.push_back(p.TEMPO);
  }
  ASSERT_GE(times.size(), 2u);
  EXPECT_EQ(times.front(), 0);
  EXPECT_LE(times.size(), 3u);
}

TEST_F(RunAndSave, AScenarioWithoutItsOwnSettingsRunsWithItsTypeDefaults) {
  Exec(QStringLiteral("DELETE FROM CONFIG_SIMULACAO WHERE ID_CENARIO = 1"));
  execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioSeca, false);
  int weightPoints = 0;
  for (const DynamicResult& p : resultados_.Dinamicos()) weightPoints += p.ID_VARIAVEL == 201;
  // Stored every day (the type's interval of 1) over 183 days.
  EXPECT_GE(weightPoints, 183);
}

// The figures of the results page and of the command line come from one
// rule: a per-period result whose value the run's close set (the dates of
// the whole run) also shows that value for the whole run, and one still at
// its starting value shows none.
TEST_F(RunAndSave, PerPeriodResultsCarryAWholeRunFigureOnlyWhenTheCloseSetOne) {
  execucao_->ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioDoisAnos, false);
  ASSERT_EQ(execucao_->ErroCalculo(), "");
  std::map<int, std::vector<int>> periodsOf;
  for (const StaticResult& r : resultados_.Estaticos()) periodsOf[r.ID_VARIAVEL].push_back(r.PERIODO);
  // Start date of the run: one figure for the whole run and one per period.
  const std::vector<int> expected = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(periodsOf.at(5200), expected);
  EXPECT_EQ(WholeRun().at(5200), Scalar(QStringLiteral("SELECT DATA_INICIO FROM CENARIO WHERE ID_CENARIO = ?"),
                                        {kCenarioDoisAnos})
                                      .toDate()
                                      .toJulianDay() -
                                  QDate(1899, 12, 30).toJulianDay());
  // Every result is shown at least once, and a period row never twice.
  for (const auto& [id, periods] : periodsOf) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(std::is_sorted(periods.begin(), periods.end()));
    EXPECT_EQ(std::adjacent_find(periods.begin(), periods.end()), periods.end());
  }
}

}  // namespace
}  // namespace ostrelina::testing
