// The wizard's draft against a real database: a new scenario built from the
// defaults runs like the demonstration scenario it copies by hand, a base
// scenario's settings are copied, nothing is written before the final save,
// a refused final write leaves nothing behind (new) or the scenario exactly
// as it was (edit), and saved results are discarded only when agreed.

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "common/sim_exceptions.h"
#include "workflow/record_refusal.h"
#include "workflow/scenario_draft_store.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"
#include "workflow/stored_scenario_loader.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

// Each test gets a fresh ScenarioDraftStore over the fixture's connection. It is created after the
// base SetUp and reset before the base TearDown, so the store never exists without the connection
// it was handed.
class DraftStore : public WorkflowDatabase {
protected:
  void SetUp() override {
    WorkflowDatabase::SetUp();
    // The store is built only after the base SetUp, because it takes the connection that the base
    // prepares.
    store_ = std::make_unique<ScenarioDraftStore>(*conexao_);
  }
  void TearDown() override {
    // The store goes first, so it is gone before the base teardown runs on the database it was
    // given.
    store_.reset();
    WorkflowDatabase::TearDown();
  }

  // Every stored row of the scenario, as text, table by table.
  std::string Rows(int scenario) {
    std::string all;
    // The list covers the scenario row and every table keyed by ID_CENARIO, RESULTADO included, so
    // a snapshot also catches results that were added or removed.
    for (const char* table : {"CENARIO", "CENARIO_LOTE", "MANEJO_ALIMENTAR", "MA_DIETA", "MA_PASTEJO",
                              "TECNOLOGIA_USADA", "CONFIG_SIMULACAO", "OBJETO", "RESULTADO"}) {
      QSqlQuery q(conexao_->Conexao());
      // Ordering by the first three columns keeps the text stable between reads. Each section
      // starts with the table name and a colon even when empty, so two snapshots match only when
      // every listed table holds the same rows.
      q.exec(QStringLiteral("SELECT * FROM %1 WHERE ID_CENARIO = %2 ORDER BY 1, 2, 3")
                 .arg(QLatin1String(table))
                 .arg(scenario));
      all += std::string(table) + ":";
      // The column count once: the driver looks the columns up on every call.
      const int columns = q.record().count();
      while (q.next()) {
        // Every value becomes text followed by '|', and each row ends with a newline.
        for (int i = 0; i < columns; ++i) all += q.value(i).toString().toStdString() + "|";
        all += "\n";
      }
    }
    return all;
  }
  int Count(const char* table) {
    // Counts every row of the table across all scenarios, so tests compare totals taken before and
    // after an operation.
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
  }
  // Runs the growing/finishing simulation of the scenario into a fresh StoredResults and keeps
  // only period-0 results, the whole-run values. A result with no value is kept as -1, so it still
  // takes part in the comparison.
  std::map<int, double> WholeRun(int scenario) {
    StoredResults results;
    SimulationRun run(*conexao_, results);
    run.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, scenario, false);
    std::map<int, double> values;
    for (const StaticResult& r : results.Estaticos())
      if (r.PERIODO == 0) values[r.ID_VARIAVEL] = r.VALOR.value_or(-1);
    return values;
  }
  void ExpectSameResults(const std::map<int, double>& a, const std::map<int, double>& b) {
    // The empty check comes first, so two runs that both produced nothing cannot pass as equal.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // The tolerance is relative for large values and absolute for small ones: a value of 2500
    // allows 2.5e-6, and any value of magnitude up to 1 allows 1e-9. b.at throws for an id that b
    // lacks, so with equal sizes the two id sets must match.
    for (const auto& [id, value] : a) EXPECT_NEAR(b.at(id), value, 1e-9 * std::max(1.0, std::abs(value))) << id;
  }

  // Demonstration scenario 3 (100 days in the feedlot) entered by hand.
  ScenarioDraft FeedlotByHand() {
    ScenarioDraft d = store_->NewDraft(1);
    d.scenario.NOME_CENARIO = QStringLiteral("Confinamento digitado");
    // SetStartDate is used rather than assigning DATA_INICIO, because it also re-lays the plan and
    // moves technologies; the technology below copies the date it set.
    ScenarioDraftStore::SetStartDate(d, QDate(2026, 6, 1));
    d.scenario.ID_GRUPO_COTACAO = 2;
    d.scenario.TAXA_JUROS = 12;
    d.scenario.TAXA_DESCONTO = 10;
    d.scenario.PRECO_TERRA = 150;
    d.lot.ID_LOTE = 3;
    d.lot.QTDE_ANIMAIS = 120;
    d.lot.PESO_INIC_MED = 380;
    d.lot.PESO_FINAL_ANIMAL = 520;
    d.lot.COND_CORP_MED = 5;
    d.lot.RED_MED_CARC = 54;
    d.lot.PRECO_COMP = 4100;
    d.lot.CUSTO_DIA_ANIMAL = 1.1;
    // One feedlot period of 100 days. From 2026-06-01 the plan ends on 2026-09-09, which the first
    // test expects for both DATA_FIM and DT_VENDA.
    DraftFeedingPeriod p;
    SetFeedingKind(p, kFeedlot);
    p.DURACAO = 100;
    p.ID_DIETA = 2;
    p.CUSTO_OPER_EXCETO_ALIMENTACAO = 1.1;
    d.feeding.push_back(p);
    DraftTechnology t;
    t.ID_TECNOLOGIA = 1;
    // The start date, whole-period flag and price are assigned after FillTechnologyFactors, so
    // they hold whatever it filled.
    store_->FillTechnologyFactors(t);
    t.DATA_INICIO = d.scenario.DATA_INICIO;
    // A whole-period technology: once saved, its stored DURACAO is the plan's 100 days.
    t.PERIODO_COMPLETO = true;
    t.PRECO = 0.09;
    d.technologies.push_back(t);
    return d;
  }

  std::unique_ptr<ScenarioDraftStore> store_;
};

TEST_F(DraftStore, ANewScenarioTakesTheDefaultsAndIsWrittenOnlyWhenSaved) {
  // The total is taken first, to show that NewDraft and the edits write nothing until Save.
  const int scenarios = Count("CENARIO");
  ScenarioDraft d = store_->NewDraft(1);
  EXPECT_TRUE(d.creating);
  // The defaults start the scenario today and end it the next day.
  EXPECT_EQ(d.scenario.DATA_INICIO, QDate::currentDate());
  EXPECT_EQ(d.scenario.DATA_FIM, QDate::currentDate().addDays(1));
  EXPECT_EQ(d.scenario.TAXA_DESCONTO, 8.5);
  EXPECT_EQ(d.scenario.ID_GRUPO_COTACAO, 1);
  // The lot of the scenario created last, its final weight at 95 % of the
  // steers' mature weight (Nelore 515 kg x 1.22).
  EXPECT_EQ(d.lot.ID_LOTE,
            Scalar(QStringLiteral("SELECT FIRST 1 ID_LOTE FROM CENARIO_LOTE ORDER BY ID_CENARIO DESC")).toInt());
  // 515 × 1.22 gives 628.3 kg, and 95 % of that is 596.885 kg.
  EXPECT_DOUBLE_EQ(d.lot.PESO_FINAL_ANIMAL, 596.885);
  EXPECT_DOUBLE_EQ(d.lot.CUSTO_INICIAL_ANIMAL, 1.0);
  EXPECT_DOUBLE_EQ(d.lot.CUSTO_DIA_ANIMAL, 0.1);
  EXPECT_EQ(Count("CENARIO"), scenarios);

  d = FeedlotByHand();
  // Save returns the new key, stores it in the draft and clears creating.
  const int key = store_->Save(d);
  EXPECT_EQ(d.scenario.ID_CENARIO, key);
  EXPECT_FALSE(d.creating);
  EXPECT_EQ(Count("CENARIO"), scenarios + 1);
  // The new row is stored with status 2, the same status the results test expects after an agreed
  // edit.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = ?"), {key}).toInt(), 2);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DATA_FIM FROM CENARIO WHERE ID_CENARIO = ?"), {key}).toDate(),
            QDate(2026, 9, 9));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DT_VENDA FROM CENARIO_LOTE WHERE ID_CENARIO = ?"), {key}).toDate(),
            QDate(2026, 9, 9));
  // The whole-period technology takes the length of the single 100-day period.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DURACAO FROM TECNOLOGIA_USADA WHERE ID_CENARIO = ?"), {key}).toInt(), 100);
  // Entered by hand, it runs exactly as the demonstration scenario.
  ExpectSameResults(WholeRun(kCenarioConfinamento), WholeRun(key));
}

TEST_F(DraftStore, ABaseScenarioGivesItsSettingsAndTheLastOneChosenWins) {
  ScenarioDraft d = store_->NewDraft(1);
  d.scenario.NOME_CENARIO = QStringLiteral("Cópia do ciclo");
  // The second base overwrites what the first gave, so every value checked below comes from the
  // two-year scenario.
  store_->UseBaseScenario(d, kCenarioConfinamento);
  store_->UseBaseScenario(d, kCenarioDoisAnos);
  EXPECT_EQ(d.baseScenario, kCenarioDoisAnos);
  EXPECT_EQ(d.scenario.DATA_INICIO, QDate(2026, 5, 1));
  EXPECT_EQ(d.scenario.DATA_FIM, QDate(2028, 4, 30));
  EXPECT_EQ(d.scenario.ID_GRUPO_COTACAO, 1);  // the second base's group
  EXPECT_EQ(d.scenario.PRECO_TERRA, 250);
  EXPECT_EQ(d.lot.QTDE_ANIMAIS, 80);
  // The base's five periods are copied with their dates; the last is a feedlot from 2028-02-01,
  // where the technology also starts.
  ASSERT_EQ(d.feeding.size(), 5u);
  EXPECT_EQ(d.feeding[4].DATA_INICIO, QDate(2028, 2, 1));
  EXPECT_EQ(d.feeding[4].TIPO_MANEJO, kFeedlot);
  EXPECT_TRUE(d.feeding[1].PERIODO_FIXO_PASTEJO);
  ASSERT_EQ(d.technologies.size(), 1u);
  EXPECT_EQ(d.technologies[0].DATA_INICIO, QDate(2028, 2, 1));

  // A later start moves the technology with it and lays the plan again.
  ScenarioDraftStore::SetStartDate(d, QDate(2026, 6, 1));
  // Moving the start from 2026-05-01 to 2026-06-01 shifts everything by 31 days. 2028 is a leap
  // year, so 2028-02-01 plus 31 days is 2028-03-03. The end moves from 2028-04-30 to 2028-05-31.
  EXPECT_EQ(d.technologies[0].DATA_INICIO, QDate(2028, 3, 3));
  EXPECT_EQ(d.feeding[4].DATA_INICIO, QDate(2028, 3, 3));
  EXPECT_EQ(d.scenario.DATA_FIM, QDate(2028, 5, 31));

  // Written, the copy grazes copies of the base's three pastures brought
  // into it, and runs as the base itself.
  const int pastures = Count("CULTIVO");
  // A fresh draft keeps the base's own dates, so its run can be compared with the base's run.
  ScenarioDraft copy = store_->NewDraft(1);
  copy.scenario.NOME_CENARIO = QStringLiteral("Cópia do ciclo de dois anos");
  store_->UseBaseScenario(copy, kCenarioDoisAnos);
  const int key = store_->Save(copy);
  // One new CULTIVO row per pasture the base grazes.
  EXPECT_EQ(Count("CULTIVO"), pastures + 3);
  // The inner query orders the names by pasture key before LIST joins them with ';', so the
  // expected text fixes both the names and their order.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(CU.NOME_CULTIVO, ';') FROM (SELECT CU.NOME_CULTIVO FROM CULTIVO CU "
                                  "JOIN PASTAGEM PA ON PA.ID_CULTIVO = CU.ID_CULTIVO AND PA.ID_CENARIO = ? "
                                  "ORDER BY CU.ID_CULTIVO) CU"),
                   {key})
                .toString(),
            QStringLiteral("Marandu;Marandu adubado;Mombaça"));
  ExpectSameResults(WholeRun(kCenarioDoisAnos), WholeRun(key));
}

TEST_F(DraftStore, ABaseOfAnotherFarmGrazesCopiesOnThePlotsChosenForThem) {
  // Farm 90 with its single plot 90 makes the two-year base's pastures belong to another farm.
  Exec(QStringLiteral("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, ID_ESTACAO, "
                      "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, "
                      "MES_INICIO_AGUA_PADRAO) VALUES (90, 'Fazenda Vizinha', -21, -55, '83611', 1, 5, 1, 10)"));
  Exec(QStringLiteral("INSERT INTO GLEBA (ID_GLEBA, ID_FAZENDA, NOME_GLEBA, ID_SOLO, AREA) "
                      "VALUES (90, 90, 'Piquete Norte', 3, 15)"));
  ScenarioDraft d = store_->NewDraft(90);
  d.scenario.NOME_CENARIO = QStringLiteral("Ciclo na vizinha");
  store_->UseBaseScenario(d, kCenarioDoisAnos);
  // The base grazes three pastures of another farm, and the new farm has one plot to put them on.
  const std::vector<NamedKey> foreign = store_->ForeignPastures(d);
  ASSERT_EQ(foreign.size(), 3u);
  ASSERT_EQ(store_->Plots(90).size(), 1u);

  // A pasture without its plot: refused, and nothing written.
  const int pastures = Count("CULTIVO");
  const int scenarios = Count("CENARIO");
  // Only the first of the three pastures gets a plot, so Save must refuse the draft.
  d.foreignPasturePlots[foreign[0].key] = 90;
  EXPECT_THROW(store_->Save(d), ERecordRefused);
  // Both totals are unchanged, so neither a pasture copy nor a scenario row outlives the refusal.
  EXPECT_EQ(Count("CULTIVO"), pastures);
  EXPECT_EQ(Count("CENARIO"), scenarios);

  // Every foreign pasture goes to the one plot. The map keeps one plot per pasture, so the first
  // entry is simply set again.
  for (const NamedKey& p : foreign) d.foreignPasturePlots[p.key] = 90;
  const int key = store_->Save(d);
  EXPECT_EQ(Count("CULTIVO"), pastures + 3);
  // All three copies are stored on farm 90 and plot 90.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CULTIVO CU JOIN PASTAGEM PA ON PA.ID_CULTIVO = CU.ID_CULTIVO "
                                  "AND PA.ID_CENARIO = ? WHERE CU.ID_FAZENDA = 90 AND CU.ID_GLEBA = 90"),
                   {key})
                .toInt(),
            3);
  EXPECT_TRUE(store_->ForeignPastures(d).empty());  // the saved plan grazes the farm's own copies
}

TEST_F(DraftStore, ARefusedFinalWriteLeavesNothingNewAndTheEditedScenarioAsItWas) {
  // The exception and the BEFORE INSERT trigger make every insert into TECNOLOGIA_USADA fail, so
  // any save that writes a technology row fails there.
  Exec(QStringLiteral("CREATE EXCEPTION E_TECNOLOGIA_RECUSADA 'tecnologia recusada'"));
  Exec(QStringLiteral("CREATE TRIGGER RECUSA_TECNOLOGIA FOR TECNOLOGIA_USADA BEFORE INSERT AS BEGIN "
                      "EXCEPTION E_TECNOLOGIA_RECUSADA; END"));
  // Totals of the other tables a new scenario writes. The map is keyed by the literals themselves,
  // which are passed back to Count.
  const std::map<const char*, int> before = {{"CENARIO", Count("CENARIO")}, {"CENARIO_LOTE", Count("CENARIO_LOTE")},
                                             {"MANEJO_ALIMENTAR", Count("MANEJO_ALIMENTAR")},
                                             {"MA_DIETA", Count("MA_DIETA")}, {"CONFIG_SIMULACAO", Count("CONFIG_SIMULACAO")}};
  ScenarioDraft d = FeedlotByHand();
  EXPECT_THROW(store_->Save(d), Exception);
  for (const auto& [table, count] : before) EXPECT_EQ(Count(table), count) << table;
  // The failed save leaves the draft as new: creating stays true and the key stays -1, so no key
  // points at rows that were not kept.
  EXPECT_TRUE(d.creating);
  EXPECT_EQ(d.scenario.ID_CENARIO, -1);

  const std::string stored = Rows(kCenarioConfinamento);
  // The edit changes the lot and the first period. Its save must fail too and leave every row Rows
  // collects exactly as in the snapshot.
  ScenarioDraft edit = store_->LoadDraft(kCenarioConfinamento);
  edit.lot.QTDE_ANIMAIS = 10;
  edit.feeding[0].DURACAO = 80;
  EXPECT_THROW(store_->Save(edit), Exception);
  EXPECT_EQ(Rows(kCenarioConfinamento), stored);
}

TEST_F(DraftStore, APlanARunWouldRefuseIsRefusedBeforeAnythingIsKept) {
  // A ration of one feed poor in energy (straw-like, below 45 % TDN).
  const QVariant poorFeed =
      Scalar(QStringLiteral("SELECT FIRST 1 ID_ALIMENTO FROM ALIMENTO WHERE NDT > 0 AND NDT < 45 AND MS > 0"));
  ASSERT_FALSE(poorFeed.isNull());
  // Diet 99 is that one feed at 100 %, with bounds 0 to 100.
  Exec(QStringLiteral("INSERT INTO DIETA (ID_DIETA, NOME_DIETA) VALUES (99, 'Palhada')"));
  Exec(QStringLiteral("INSERT INTO INGREDIENTE (ID_DIETA, ID_ALIMENTO, PROPORCAO, PROPORCAO_MIN, PROPORCAO_MAX, PRECO) "
                      "VALUES (99, ?, 100, 0, 100, 50)"),
       {poorFeed});
  const int scenarios = Count("CENARIO");
  struct Case {
    const char* plan;
    std::function<void(DraftFeedingPeriod&)> change;
    const char* message;
  };
  // Each case spoils the single feedlot period of FeedlotByHand and names a fragment of the
  // message the refusal must carry.
  const Case cases[] = {
      {"feedlot on straw", [](DraftFeedingPeriod& p) { p.ID_DIETA = 99; }, "abaixo do mínimo de 45 %"},
      // A pasture of the farm that no scenario has set up: nothing to bring in.
      {"pasture set up nowhere",
       [](DraftFeedingPeriod& p) {
         SetFeedingKind(p, kGrazing);
         p.ID_CULTIVO = 4;
       },
       "não tem massa inicial no cenário de origem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    ScenarioDraft d = FeedlotByHand();
    c.change(d.feeding[0]);
    // Any Exception is accepted; only its message text is checked.
    try {
      store_->Save(d);
      ADD_FAILURE() << "saved";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
    // The scenario total is unchanged after each case, so the refusal comes before any row is
    // kept.
    EXPECT_EQ(Count("CENARIO"), scenarios);
  }
}

TEST_F(DraftStore, SavedResultsAreDiscardedOnlyWhenThePersonAgrees) {
  {
    StoredResults results;
    SimulationRun run(*conexao_, results);
    run.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioConfinamento, false);
    run.GravarResultadosSimulacao();
  }
  ASSERT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTADO WHERE ID_CENARIO = ?"), {kCenarioConfinamento}).toInt(), 0);
  const std::string saved = Rows(kCenarioConfinamento);
  ScenarioDraft d = store_->LoadDraft(kCenarioConfinamento);
  // The draft carries the status read when it was loaded, and that status says results are stored.
  EXPECT_TRUE(HasSavedResults(d.storedStatus));
  d.lot.QTDE_ANIMAIS = 100;
  // Without agreement, Save refuses with the discard question for this scenario, and every row,
  // results included, stays as it was.
  try {
    store_->Save(d);
    ADD_FAILURE() << "saved over the results";
  } catch (const ERecordRefused& e) {
    EXPECT_EQ(e.Text(), DiscardResultsQuestion(QStringLiteral("Terminação em confinamento (100 dias)")));
  }
  EXPECT_EQ(Rows(kCenarioConfinamento), saved);

  // With agreement the results are removed, the status is 2 again and the new head count is
  // written.
  store_->Save(d, true);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTADO WHERE ID_CENARIO = ?"), {kCenarioConfinamento}).toInt(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = ?"), {kCenarioConfinamento}).toInt(), 2);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT QTDE_ANIMAIS FROM CENARIO_LOTE WHERE ID_CENARIO = ?"), {kCenarioConfinamento}).toInt(), 100);
}

}  // namespace
}  // namespace ostrelina::testing
