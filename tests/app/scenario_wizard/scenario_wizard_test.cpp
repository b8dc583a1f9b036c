// "Configuração de Cenário" with real widgets over a copy of the seeded
// database: a two-period scenario entered page by page runs as its scenario
// file does, a base scenario's settings come in, cancelling leaves the
// database as it was (new or edited scenario), a refused final write leaves
// nothing, and each page's rules stop the person on the page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <functional>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/scenario_wizard/scenario_wizard.h"
#include "library/registry_fixture.h"
#include "scenario/scenario_file.h"
#include "ui/message_box_answerer.h"
#include "workflow/active_farm.h"
#include "workflow/active_scenario.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina::testing {
namespace {

// Fixture over a copy of the seeded database that keeps one ActiveFarm and one ActiveScenario on
// the test's connection. Every wizard the tests build shares these two objects, so a test can
// check what a wizard left in them, such as the active farm after a cancel.
class ScenarioWizardTest : public WorkflowDatabase {
protected:
  // The base SetUp has to run first, because the objects below dereference conexao_. Farm 1 is
  // made active and the scenario list is refreshed around kCenarioConfinamento, so each wizard
  // starts from that same state.
  void SetUp() override {
    WorkflowDatabase::SetUp();
    farms_ = std::make_unique<ActiveFarm>(*conexao_);
    scenarios_ = std::make_unique<ActiveScenario>(*conexao_);
    farms_->SetFazendaAtiva(1);
    scenarios_->AtualizarListaCenario(kCenarioConfinamento);
  }
  // Objects are released in reverse order of creation, and both go before the base TearDown, so
  // nothing that holds a reference to the connection outlives it.
  void TearDown() override {
    scenarios_.reset();
    farms_.reset();
    WorkflowDatabase::TearDown();
  }

  // The wizard is shown and pending events are processed before it is returned. This lets its
  // widgets finish setting up before a test drives them.
  std::unique_ptr<ScenarioWizard> NewWizard(bool creating = true) {
    auto wizard = std::make_unique<ScenarioWizard>(*conexao_, *farms_, *scenarios_, creating);
    wizard->show();
    QApplication::processEvents();
    return wizard;
  }
  // Picks the item by its data key, not by its text. If the key is absent, the ASSERT fails and
  // returns from Choose only, not from the calling test; the missing key is printed with the
  // failure.
  static void Choose(QComboBox* combo, int key) {
    const int at = combo->findData(key);
    ASSERT_GE(at, 0) << key;
    combo->setCurrentIndex(at);
  }
  // The table name is pasted into the SQL text, because an identifier cannot be a bound parameter.
  int Count(const char* table) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(); }
  // Dumps every column of every row that the nine tables hold for one scenario into a single
  // string. Each table's name comes before its rows. Rows are ordered by their first three
  // columns, so two dumps of unchanged data compare equal, and any changed, added or removed row
  // makes them differ.
  std::string Rows(int scenario) {
    std::string all;
    for (const char* table : {"CENARIO", "CENARIO_LOTE", "MANEJO_ALIMENTAR", "MA_DIETA", "MA_PASTEJO",
                              "TECNOLOGIA_USADA", "CONFIG_SIMULACAO", "PASTAGEM", "CENARIO_CULTIVO"}) {
      QSqlQuery q(conexao_->Conexao());
      q.exec(QStringLiteral("SELECT * FROM %1 WHERE ID_CENARIO = %2 ORDER BY 1, 2, 3").arg(QLatin1String(table)).arg(scenario));
      all += table;
      const int columns = q.record().count();
      while (q.next())
        for (int i = 0; i < columns; ++i) all += q.value(i).toString().toStdString() + "|";
    }
    return all;
  }
  // Whole-run results by variable of a stored scenario.
  std::map<int, double> WholeRun(int scenario) {
    // Runs the growing/finishing simulation on the stored scenario and keeps only the PERIODO 0
    // results, keyed by variable. A result with no value is stored as -1, so it still takes part
    // in comparisons.
    StoredResults results;
    SimulationRun run(*conexao_, results);
    run.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, scenario, false);
    std::map<int, double> values;
    for (const StaticResult& r : results.Estaticos())
      if (r.PERIODO == 0) values[r.ID_VARIAVEL] = r.VALOR.value_or(-1);
    return values;
  }

  // Fills one feeding period of the grid.
  void Period(ScenarioWizard& w, int kind, int days, int diet, double quantity, int pasture, double efficiency,
              int residual, double opportunity, double operating) {
    // Adds a row and then fills the grid's last row, which is the one just added. A diet or
    // pasture key of 0 or less leaves that part untouched. A quantity of 0 or less ticks voluntary
    // intake instead of setting an amount, and a residual of 0 or less ticks continuous grazing.
    // The efficiency is cast to int because the combo's data keys are ints. For example, Period(w,
    // kGrazing, 181, -1, 0, 1, 60, 1500, 25, 0.30) skips the diet and picks pasture 1, efficiency
    // key 60 and residual mass 1500.
    w.AddFeedingPeriod();
    const int row = w.FeedingGrid()->rowCount() - 1;
    Choose(w.FeedingCell<QComboBox>(row, kColKind), kind);
    w.FeedingCell<QSpinBox>(row, kColDuration)->setValue(days);
    w.FeedingCell<QDoubleSpinBox>(row, kColOperatingCost)->setValue(operating);
    if (diet > 0) {
      Choose(w.FeedingCell<QComboBox>(row, kColDiet), diet);
      w.FeedingCell<QCheckBox>(row, kColVoluntary)->setChecked(quantity <= 0);
      if (quantity > 0) w.FeedingCell<QDoubleSpinBox>(row, kColQuantity)->setValue(quantity);
    }
    if (pasture > 0) {
      Choose(w.FeedingCell<QComboBox>(row, kColPasture), pasture);
      Choose(w.FeedingCell<QComboBox>(row, kColEfficiency), static_cast<int>(efficiency));
      w.FeedingCell<QCheckBox>(row, kColContinuous)->setChecked(residual <= 0);
      if (residual > 0) w.FeedingCell<QSpinBox>(row, kColResidualMass)->setValue(residual);
      w.FeedingCell<QDoubleSpinBox>(row, kColOpportunityCost)->setValue(opportunity);
    }
  }

  void Capture(ScenarioWizard& w, const char* name) {
    // Capturing happens only when the variable names a folder. Pending events are processed first
    // so the grab shows the current state of the widgets.
    const QString folder = qEnvironmentVariable("OSTRELINA_CAPTURA_ASSISTENTE");
    if (folder.isEmpty()) return;
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
  }

  StuckModalGuard guard_;
  std::unique_ptr<ActiveFarm> farms_;
  std::unique_ptr<ActiveScenario> scenarios_;
};

// Dry season on the Marandu pasture with 0.3 kg of protein supplement, then
// the rainy season on the same pasture without it.
TEST_F(ScenarioWizardTest, ATwoPeriodScenarioEnteredPageByPageRunsAsItsScenarioFile) {
  auto w = NewWizard();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Configuração de Cenário"));
  w->NameEdit()->setText(QStringLiteral("Recria na seca e nas águas"));
  // The start date sets every later date. 184 days from 2026-05-01 ends on 2026-11-01, which is
  // the second period's start checked below.
  w->StartEdit()->setDate(QDate(2026, 5, 1));
  Capture(*w, "assistente-cenario.png");
  w->GoNext();
  ASSERT_EQ(w->PaginaAtiva(), 1);
  Choose(w->LotCombo(), 2);
  w->CountSpin()->setValue(60);
  w->InitialWeightSpin()->setValue(190);
  w->FinalWeightSpin()->setValue(330);
  w->PurchasePriceSpin()->setValue(2700);
  w->CarcassSpin()->setValue(50);
  w->ConditionSpin()->setValue(5);
  w->DailyCostSpin()->setValue(0.35);
  Capture(*w, "assistente-animais.png");
  w->GoNext();
  ASSERT_EQ(w->PaginaAtiva(), 2);
  // The first period uses diet 1 at 0.3 kg with pasture 1. The second gives diet -1, so no diet is
  // chosen and only the pasture fields apply.
  Period(*w, kGrazingWithSupplement, 184, 1, 0.3, 1, 60, 1500, 25, 0.35);
  Period(*w, kGrazing, 181, -1, 0, 1, 60, 1500, 25, 0.30);
  // The second period follows the first; the grid shows only its kind's fields.
  EXPECT_EQ(w->FeedingGrid()->item(1, kColStart)->text(), QStringLiteral("01/11/2026"));
  EXPECT_FALSE(w->FeedingGrid()->cellWidget(1, kColDiet)->isEnabled());
  EXPECT_TRUE(w->FeedingGrid()->cellWidget(1, kColPasture)->isEnabled());
  Capture(*w, "assistente-alimentacao.png");
  w->GoNext();
  ASSERT_EQ(w->PaginaAtiva(), 3);
  Choose(w->QuotationGroupCombo(), 1);
  w->InterestSpin()->setValue(12);
  w->DiscountSpin()->setValue(10);
  w->CapitalSpin()->setValue(250);
  Capture(*w, "assistente-economia.png");
  w->GoNext();
  ASSERT_EQ(w->PaginaAtiva(), 4);
  Capture(*w, "assistente-tecnologia.png");
  w->GoNext();
  // The fifth GoNext leaves page 4 and lands on the end page; Concluir then writes the scenario.
  ASSERT_EQ(w->PaginaAtiva(), w->IndiceFim());
  Capture(*w, "assistente-fim.png");
  w->Concluir();
  const int key = w->SavedScenario();
  ASSERT_GT(key, 0);
  // 181 days from 2026-11-01 ends on 2027-05-01. 2027 is not a leap year, so February counts 28
  // days.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DATA_FIM FROM CENARIO WHERE ID_CENARIO = ?"), {key}).toDate(),
            QDate(2027, 5, 1));

  const QString example = QStringLiteral(OSTRELINA_EXAMPLES_DIR "/scenarios/recria-seca-aguas.json");
  // When this variable is set, the stored scenario's JSON overwrites the shipped example file.
  // Otherwise the file already on disk is what the command-line program runs.
  if (qEnvironmentVariableIsSet("OSTRELINA_GERAR_EXEMPLO")) {
    std::ofstream(example.toStdString()) << ScenarioJson(LoadStoredScenario(*conexao_, key).description);
  }
  // `run-file` on the shipped scenario file gives the stored scenario's results.
  QProcess cli;
  // The command-line program must finish within 60 seconds. On a non-zero exit code, its error
  // output is printed with the failure.
  cli.start(QStringLiteral(OSTRELINA_CLI_PATH), {QStringLiteral("run-file"), example, QStringLiteral("--json")});
  ASSERT_TRUE(cli.waitForFinished(60000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  const nlohmann::json file = nlohmann::json::parse(cli.readAllStandardOutput().toStdString());
  const std::map<int, double> stored = WholeRun(key);
  ASSERT_FALSE(stored.empty());
  int compared = 0;
  // Results whose value is not a number are skipped. The tolerance is 1e-9 relative, with a floor
  // of 1e-9 absolute for values below 1. stored.at throws if the file reports a variable the
  // stored run lacks.
  for (const auto& r : file["results"]) {
    if (!r["value"].is_number()) continue;
    const double value = r["value"].get<double>();
    EXPECT_NEAR(stored.at(r["id"].get<int>()), value, 1e-9 * std::max(1.0, std::abs(value))) << r["id"];
    ++compared;
  }
  // Requiring more than 20 comparisons keeps an empty or mostly non-numeric results list from
  // passing.
  EXPECT_GT(compared, 20);
}

TEST_F(ScenarioWizardTest, TheLastBaseScenarioChosenGivesItsSettingsAndTheCopyRunsAsTheBase) {
  auto w = NewWizard();
  w->NameEdit()->setText(QStringLiteral("Cópia"));
  w->BaseOption()->setChecked(true);
  // Choosing a second base replaces the first one's settings: the capital goes from 250 to 150.
  // The client is chosen only after the base, so the saved client can be checked separately.
  Choose(w->BaseCombo(), kCenarioSeca);
  EXPECT_EQ(w->CapitalSpin()->value(), 250);
  Choose(w->BaseCombo(), kCenarioConfinamento);
  Choose(w->ClientCombo(), 1);
  EXPECT_EQ(w->CapitalSpin()->value(), 150);
  EXPECT_EQ(w->QuotationGroupCombo()->currentData().toInt(), 2);
  EXPECT_EQ(w->StartEdit()->date(), QDate(2026, 6, 1));
  EXPECT_EQ(w->CountSpin()->value(), 120);
  EXPECT_EQ(w->FeedingGrid()->rowCount(), 1);
  EXPECT_EQ(w->TechnologyGrid()->rowCount(), 1);
  // From page 0, five GoNext calls pass every page and reach the end page.
  for (int page = 0; page < 5; ++page) w->GoNext();
  ASSERT_EQ(w->PaginaAtiva(), w->IndiceFim());
  w->Concluir();
  ASSERT_GT(w->SavedScenario(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_CLIENTE FROM CENARIO WHERE ID_CENARIO = ?"), {w->SavedScenario()}).toInt(),
            1);
  const std::map<int, double> base = WholeRun(kCenarioConfinamento), copy = WholeRun(w->SavedScenario());
  ASSERT_FALSE(base.empty());
  // Every variable of the base run must appear in the copy's run with the same value; copy.at
  // throws for a missing one.
  for (const auto& [id, value] : base) EXPECT_NEAR(copy.at(id), value, 1e-9 * std::max(1.0, std::abs(value))) << id;
}

// A base scenario of another farm: its pasture is copied onto the plot of
// this farm the person picks when leaving the feeding page.
TEST_F(ScenarioWizardTest, ABaseOfAnotherFarmBringsItsPastureOntoThePlotChosen) {
  // Farm 90 gets exactly one plot, 90, so the plot question can offer only that plot.
  Exec(QStringLiteral("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, ID_ESTACAO, "
                      "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, "
                      "MES_INICIO_AGUA_PADRAO) VALUES (90, 'Fazenda Vizinha', -21, -55, '83611', 1, 5, 1, 10)"));
  Exec(QStringLiteral("INSERT INTO GLEBA (ID_GLEBA, ID_FAZENDA, NOME_GLEBA, ID_SOLO, AREA) "
                      "VALUES (90, 90, 'Piquete Norte', 3, 15)"));
  auto w = NewWizard();
  w->NameEdit()->setText(QStringLiteral("Seca na vizinha"));
  Choose(w->FarmCombo(), 90);
  w->BaseOption()->setChecked(true);
  Choose(w->BaseCombo(), kCenarioSeca);
  QString question;
  QStringList plots;
  // GoNext blocks on a modal input dialog while leaving the feeding page. This timer polls every
  // 20 ms, records the dialog's text and choices, and accepts its current choice, which is the
  // only plot.
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
      question = d->labelText();
      plots = d->comboBoxItems();
      d->accept();
    }
  });
  answer.start();
  for (int page = 0; page < 5; ++page) w->GoNext();
  answer.stop();
  EXPECT_TRUE(question.contains(QStringLiteral("é de outra fazenda"))) << question.toStdString();
  EXPECT_EQ(plots, QStringList{QStringLiteral("Piquete Norte")});
  ASSERT_EQ(w->PaginaAtiva(), w->IndiceFim());
  w->Concluir();
  const int key = w->SavedScenario();
  ASSERT_GT(key, 0);
  const QString grazed = QStringLiteral("SELECT COUNT(*) FROM CULTIVO CU JOIN PASTAGEM PA ON PA.ID_CULTIVO = "
                                        "CU.ID_CULTIVO AND PA.ID_CENARIO = ? WHERE ");
  // The copied pasture must sit on farm 90's plot 90, and none of it may remain on another farm.
  EXPECT_GT(Scalar(grazed + QStringLiteral("CU.ID_FAZENDA = 90 AND CU.ID_GLEBA = 90"), {key}).toInt(), 0);
  EXPECT_EQ(Scalar(grazed + QStringLiteral("CU.ID_FAZENDA <> 90"), {key}).toInt(), 0);
}

TEST_F(ScenarioWizardTest, CancellingANewScenarioLeavesNothingAndTheActiveFarm) {
  // Farm 7 is chosen in the wizard only. After the cancel, the active farm must still be 1.
  Exec(QStringLiteral("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, ID_ESTACAO, ID_MUNICIPIO, "
      "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, MES_INICIO_AGUA_PADRAO) "
                      "VALUES (7, 'Fazenda Vizinha', -20.4, -54.6, '83611', '5002704', 1, 5, 1, 10)"));
  const int scenarios = Count("CENARIO");
  auto w = NewWizard();
  w->NameEdit()->setText(QStringLiteral("Desistido"));
  Choose(w->FarmCombo(), 7);
  w->GoNext();
  ASSERT_EQ(w->PaginaAtiva(), 1);
  // Answers "Sim" to the cancel confirmation that Cancelar asks.
  MessageBoxAnswerer answers({QStringLiteral("Sim")});
  w->Cancelar();
  EXPECT_EQ(w->result(), QDialog::Rejected);
  EXPECT_EQ(answers.texts, QStringList{QString::fromUtf8(StandardWizard::kPerguntaCancelar)});
  EXPECT_EQ(Count("CENARIO"), scenarios);
  EXPECT_EQ(farms_->FazendaAtiva(), 1);
}

TEST_F(ScenarioWizardTest, CancellingAnEditOpenedOnItsPageChangesNothing) {
  const std::string stored = Rows(kCenarioConfinamento);
  int shownPage = -1;
  MessageBoxAnswerer answers({QStringLiteral("Sim")});
  // ShowScenarioWizard runs its own modal loop, so the edits are made from a timer that fires
  // inside that loop. Cancelar is posted with w as the context, so it runs on a later pass and is
  // dropped if the wizard is already gone.
  QTimer::singleShot(50, [&] {
    auto* w = qobject_cast<ScenarioWizard*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    shownPage = w->PaginaAtiva();
    w->FeedingCell<QSpinBox>(0, kColDuration)->setValue(60);
    w->GoNext();
    w->CountSpin()->setValue(5);
    QTimer::singleShot(0, w, [w] { w->Cancelar(); });
  });
  bool saved = true;
  const int selected = ShowScenarioWizard(*conexao_, *farms_, *scenarios_, ScenarioWizardPage::Feeding, false, nullptr,
                                          &saved);
  EXPECT_EQ(shownPage, 2);
  EXPECT_FALSE(saved);
  // Cancelling still returns the active scenario as selected, while saved reports that nothing was
  // written.
  EXPECT_EQ(selected, kCenarioConfinamento);
  EXPECT_EQ(Rows(kCenarioConfinamento), stored);
}

TEST_F(ScenarioWizardTest, ARefusedFinalWriteShowsWhyAndLeavesNothing) {
  // This exception and trigger make every insert into MA_DIETA fail. The final write is then
  // refused, and the unchanged CENARIO and CENARIO_LOTE counts show that none of its rows stay.
  Exec(QStringLiteral("CREATE EXCEPTION E_PLANO_RECUSADO 'plano recusado'"));
  Exec(QStringLiteral("CREATE TRIGGER RECUSA_PLANO FOR MA_DIETA BEFORE INSERT AS BEGIN EXCEPTION E_PLANO_RECUSADO; END"));
  const int scenarios = Count("CENARIO"), lots = Count("CENARIO_LOTE");
  auto w = NewWizard();
  w->NameEdit()->setText(QStringLiteral("Recusado"));
  w->BaseOption()->setChecked(true);
  Choose(w->BaseCombo(), kCenarioConfinamento);
  // Four GoNext calls reach page 4. The next GoNext is the one that attempts the final write.
  for (int page = 0; page < 4; ++page) w->GoNext();
  ASSERT_EQ(w->PaginaAtiva(), 4);
  MessageBoxAnswerer answers({QStringLiteral("OK")});
  w->GoNext();
  ASSERT_EQ(answers.texts.size(), 1);
  EXPECT_TRUE(answers.texts[0].contains(QStringLiteral("plano recusado"))) << answers.texts[0].toStdString();
  EXPECT_EQ(w->PaginaAtiva(), 4);  // back on the last page, the draft kept
  EXPECT_EQ(w->SavedScenario(), -1);
  EXPECT_EQ(Count("CENARIO"), scenarios);
  EXPECT_EQ(Count("CENARIO_LOTE"), lots);
}

TEST_F(ScenarioWizardTest, EachPageStopsOnItsRuleWithTheMessageAndTheField) {
  // Each case names a rule and brings a fresh wizard to a page. One GoNext must then show exactly
  // that message, stay on the same page and, when a field name is given, focus that field.
  struct Case {
    const char* rule;
    std::function<void(ScenarioWizard&)> enter;
    int page;
    const char* message;
    const char* focused;
  };
  const Case cases[] = {
      {"name", [](ScenarioWizard&) {}, 0, "O campo \"Cenário\" deve ser informado!", "NOME_CENARIO"},
      {"name of another scenario of the farm",
       [](ScenarioWizard& w) { w.NameEdit()->setText(QStringLiteral("terminação em confinamento (100 dias)")); }, 0,
       "Já existe um cenário cadastrado com o nome informado.", "NOME_CENARIO"},
      {"base chosen but not given",
       [](ScenarioWizard& w) {
         w.NameEdit()->setText(QStringLiteral("Novo"));
         w.BaseOption()->setChecked(true);
       },
       0, "Informe o cenário base antes de avançar.", "BASE"},
      {"final weight",
       [](ScenarioWizard& w) {
         w.NameEdit()->setText(QStringLiteral("Novo"));
         w.GoNext();
         w.CountSpin()->setValue(10);
         w.InitialWeightSpin()->setValue(300);
         w.FinalWeightSpin()->setValue(300);
         w.CarcassSpin()->setValue(52);
         w.ConditionSpin()->setValue(5);
       },
       1, "A peso final deve ser maior que a peso inicial.", "PESO_FINAL_ANIMAL"},
      {"no feeding period",
       [](ScenarioWizard& w) {
         // The base scenario supplies one feeding period, and removing row 0 leaves the grid
         // empty. This case gives no field to focus.
         w.NameEdit()->setText(QStringLiteral("Novo"));
         w.BaseOption()->setChecked(true);
         Choose(w.BaseCombo(), kCenarioConfinamento);
         w.GoNext();
         w.GoNext();
         w.RemoveFeedingPeriod(0);
       },
       2, "É obrigatorio informar a alimentação que será utilizada no cenário.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case gets its own wizard and its own answerer, so messages and state from one case
    // cannot carry into the next.
    auto w = NewWizard();
    c.enter(*w);
    ASSERT_EQ(w->PaginaAtiva(), c.page);
    MessageBoxAnswerer answers({QStringLiteral("OK")});
    w->GoNext();
    EXPECT_EQ(answers.texts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(w->PaginaAtiva(), c.page);
    if (c.focused) {
      ASSERT_NE(w->focusWidget(), nullptr);
      EXPECT_EQ(w->focusWidget()->objectName().toStdString(), c.focused);
    }
  }
}

}  // namespace
}  // namespace ostrelina::testing
