// The pasture registry of a scenario driven through its window over a real
// embedded database: "Estimar" on the demonstration farm's shipped station,
// checked against the `estimate-growth` command on the same inputs; the
// estimate stopped by a station missing a month or a farm without a
// station; a new pasture with its herbage split and its rows of the
// scenario saved in one transaction; bad input refused; a pasture the
// feeding plans graze kept from deletion; the fraction feeds' contents
// edited (a standard feed replicated, never changed) with the whole plant
// below them; and the charts of the farm station's months.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include "app/library/feed_content_edit.h"
#include "app/library/feed_name_dialog.h"
#include "app/library/pasture_estimate_dialog.h"
#include "app/library/pasture_month_chart.h"
#include "app/library/pasture_rate_chart.h"
#include "app/library/pasture_records.h"
#include "app/library/pasture_registry_window.h"
#include "registry_fixture.h"
#include "workflow/feed_library.h"
#include "workflow/pasture_growth_estimate.h"

namespace ostrelina::testing {
namespace {

// The deletion test counts this pasture's rows in CONFIG_AC_FORRAGEM across both grazing scenarios
// and expects 24, that is, twelve months in each.
constexpr int kMaranduPasture = 1;  // "Marandu (Piquete 1)", grazed by scenarios 1 and 2

// Answers the estimate's comparison as the person would, noting what it
// showed.
class EstimateDialogAnswerer {
public:
  // The estimate dialog is modal, so clicking "Estimar" blocks inside its event loop. A timer
  // polling every 5 ms runs inside that loop, answers the dialog, and records the twelve current
  // and estimated rates it showed. accept chooses accept or reject, and seen is handed the dialog
  // before it closes.
  explicit EstimateDialogAnswerer(bool accept, std::function<void(QWidget&)> seen = {})
      : accept_(accept), seen_(std::move(seen)) {
    // The slot captures this and the timer is a member. The answerer must therefore still exist
    // when the button is clicked, and destroying it stops the polling.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<PastureEstimateDialog*>(QApplication::activeModalWidget());
      // The "answered" property makes each dialog count once. Without it, a dialog still open on
      // the next tick would raise shown again and append a second set of twelve months.
      if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool()) return;
      dialog->setProperty("answered", true);
      ++shown;
      // Values are read from Qt::UserRole, not from the displayed text, so the comparisons use
      // unformatted doubles. Row m is month m+1; column 1 is the current rate and column 2 the
      // estimate.
      for (int m = 0; m < 12; ++m) {
        current << dialog->Table()->item(m, 1)->data(Qt::UserRole).toDouble();
        estimated << dialog->Table()->item(m, 2)->data(Qt::UserRole).toDouble();
      }
      if (seen_) seen_(*dialog);
      // Closing is deferred to the next pass of the event loop. The timeout slot therefore returns
      // before the dialog's exec() unwinds.
      QTimer::singleShot(0, dialog, accept_ ? &QDialog::accept : &QDialog::reject);
    });
    timer_.start(5);
  }
  // This counts dialogs answered. The tests expect 1 when the comparison appears and 0 when a
  // message stops the estimate first.
  int shown = 0;
  // There are twelve entries per dialog shown, and index m-1 holds month m.
  QList<double> current, estimated;

private:
  bool accept_;
  std::function<void(QWidget&)> seen_;
  QTimer timer_;
};

// The fixture holds at most one registry window at a time, in window_.
class PastureRegistryTest : public RegistryTest {
protected:
  // The window is destroyed before the base fixture's teardown runs, so it no longer exists when
  // that teardown deals with conexao_.
  void TearDown() override {
    window_.reset();
    RegistryTest::TearDown();
  }
  // Assigning window_ destroys any earlier window. A test can therefore change the database and
  // call Open again to get a window that reads the new state. processEvents lets queued work from
  // show() finish before widgets are inspected.
  PastureRegistryWindow& Open(int scenario = kCenarioSeca) {
    window_ = std::make_unique<PastureRegistryWindow>(*conexao_, scenario);
    window_->show();
    QApplication::processEvents();
    return *window_;
  }
  // Keys are compared as strings, so an int constant and a QVariant returned by a query match
  // whatever their variant types. The function returns -1 when the pasture is not listed, which
  // the tests use with EXPECT_GE to assert presence.
  int Row(const QVariant& key) {
    PastureRecords& pastures = window_->Pastures();
    for (int r = 0; r < pastures.QuantidadeRegistros(); ++r)
      if (pastures.Value(r, QStringLiteral("ID_CULTIVO")).toString() == key.toString()) return r;
    return -1;
  }
  // The ASSERT inside this void helper returns only from the helper. The calling test continues
  // even if editing did not start.
  void Edit(const QVariant& key) {
    window_->Pastures().SetRegistroAtual(Row(key));
    window_->EditRecordAction()->trigger();
    ASSERT_TRUE(window_->Pastures().EmEdicao());
  }
  // QDoubleSpinBox::setValue does not emit editingFinished, and the window reacts to that signal.
  // It is emitted by hand to imitate typing a value and leaving the box.
  static void Enter(QDoubleSpinBox* box, double value) {
    box->setValue(value);
    emit box->editingFinished();
  }
  // This reads the accumulation rate of months 1 to 12 into slots 0 to 11. A std::array allows the
  // whole year to be compared with == against an earlier reading.
  std::array<double, 12> Rates() {
    std::array<double, 12> rates{};
    for (int m = 1; m <= 12; ++m) rates[m - 1] = window_->Pastures().MonthValue(m, PastureRecords::kRate);
    return rates;
  }
  // A new pasture typed in as far as it can be saved.
  void FillNewPasture(const QString& name) {
    // Each field below is one that a save requires. BadInputIsRefused spoils them one at a time
    // from this valid state.
    PastureRegistryWindow& w = *window_;
    Type(w.Name(), name);
    Choose(w.Species(), 5);  // Capim-mombaça
    Choose(w.Plot(), 3);
    // Quality 2 with a total of 4500 kg gives the 1800, 1800 and 900 kg split (40, 40 and 20 %)
    // that the new-pasture test checks.
    Choose(w.Quality(), 2);
    Enter(w.TotalMass(), 4500);
  }
  // What `ostrelina-cli estimate-growth --json` gives for the inputs read
  // straight from the library rows: the rates of the chosen column.
  QList<double> CommandRates(int plot, int species, double magnitude, const std::array<double, 12>& nitrogen,
                             const char* column) {
    // The JSON input for the command is built from the library rows, not from the window. The
    // window's figures are thereby checked against an independent path through the estimator.
    QJsonObject doc;
    // This is the latitude of the farm that owns the plot.
    doc[QStringLiteral("latitude")] =
        Scalar(QStringLiteral("SELECT F.LATITUDE FROM GLEBA G JOIN FAZENDA F ON F.ID_FAZENDA = G.ID_FAZENDA "
                              "WHERE G.ID_GLEBA = ?"),
               {plot})
            .toDouble();
    // This is the water storage capacity of the plot's soil.
    doc[QStringLiteral("soil_water_capacity")] =
        Scalar(QStringLiteral("SELECT S.CAP_ARMAZENAMENTO FROM GLEBA G JOIN SOLO S ON S.ID_SOLO = G.ID_SOLO "
                              "WHERE G.ID_GLEBA = ?"),
               {plot})
            .toDouble();
    doc[QStringLiteral("magnitude")] = magnitude;
    QJsonObject forage;
    // Each pair maps a JSON key of "species" to the FORRAGEIRA column read for that species.
    const char* const parameters[][2] = {{"base_temperature", "TEMP_BASE_INF"},
                                         {"optimum_temperature", "TEMP_OTIMA"},
                                         {"growth_per_degree", "TAXA_ACM_MAX"},
                                         {"n_response", "RESP_NITROGENIO"}};
    for (const auto& p : parameters)
      forage[QString::fromLatin1(p[0])] =
          Scalar(QStringLiteral("SELECT %1 FROM FORRAGEIRA WHERE ID_CULTURA = ?").arg(QString::fromLatin1(p[1])),
                 {species})
              .toDouble();
    doc[QStringLiteral("species")] = forage;
    QJsonArray doses, climate;
    // Nitrogen doses and climate are both emitted in month order, 1 to 12.
    for (int m = 1; m <= 12; ++m) {
      doses.append(nitrogen[m - 1]);
      QSqlQuery q(conexao_->Conexao());
      // Months are matched by EXTRACT(MONTH), and only the first row found is used. If a month is
      // absent, the expectation fails and q.value gives invalid variants, which convert to 0.
      q.prepare(QStringLiteral("SELECT C.TEMP_MIN, C.TEMP_MED, C.PRECIPTACAO FROM CLIMA C JOIN FAZENDA F ON "
                               "F.ID_ESTACAO = C.ID_ESTACAO JOIN GLEBA G ON G.ID_FAZENDA = F.ID_FAZENDA "
                               "WHERE G.ID_GLEBA = ? AND EXTRACT(MONTH FROM C.DATA_CLIMA) = ?"));
      q.addBindValue(plot);
      q.addBindValue(m);
      EXPECT_TRUE(q.exec() && q.next()) << m;
      climate.append(QJsonObject{{QStringLiteral("month"), m},
                                 {QStringLiteral("tmin"), q.value(0).toDouble()},
                                 {QStringLiteral("tmean"), q.value(1).toDouble()},
                                 {QStringLiteral("rain"), q.value(2).toDouble()}});
    }
    doc[QStringLiteral("nitrogen")] = doses;
    doc[QStringLiteral("climate")] = climate;
    // The same file is overwritten by every call. The estimate test calls twice, once for each
    // column.
    const QString file = folder_.filePath(QStringLiteral("pastagem.json"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(doc).toJson());
    out.close();
    QProcess cli;
    // OSTRELINA_CLI_PATH is a build-time macro naming the command's executable. The process gets
    // up to 30 s, and its stderr is printed if the exit code is not 0.
    cli.start(QStringLiteral(OSTRELINA_CLI_PATH), {QStringLiteral("estimate-growth"), file, QStringLiteral("--json")});
    EXPECT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QList<double> rates;
    // The command's "months" array is read, keeping the named column of each month. Output that is
    // not JSON gives an empty list, which the caller's size check of 12 catches.
    for (const QJsonValue& month : QJsonDocument::fromJson(cli.readAllStandardOutput()).object()[QStringLiteral("months")].toArray())
      rates << month.toObject()[QString::fromLatin1(column)].toDouble();
    return rates;
  }
  std::unique_ptr<PastureRegistryWindow> window_;
};

// "Estimar" in rain-fed mode shows the estimate beside the current rates;
// accepted, the twelve months hold exactly what the estimator gives for
// the farm's station, the plot's soil, the species and the nitrogen plan.
TEST_F(PastureRegistryTest, EstimarFillsTheTwelveMonthsWithTheEstimatorsFigures) {
  // The window opens on kCenarioSeca, the default of Open.
  PastureRegistryWindow& w = Open();
  Edit(kMaranduPasture);
  PastureRecords& p = w.Pastures();
  // The stored magnitude of this pasture is 1. It becomes 10, and the save later checks
  // COEFICIENTE_MAGNITUDE holds 10.
  EXPECT_EQ(w.Magnitude()->value(), 1);
  w.Magnitude()->setValue(10);
  emit w.Magnitude()->editingFinished();
  // The plan is 60 in January (index 0), 40 in November (index 10) and zero elsewhere. The same
  // array goes to the command so both sides estimate with the same doses.
  std::array<double, 12> nitrogen{};
  nitrogen[0] = 60;
  nitrogen[10] = 40;
  for (int m = 1; m <= 12; ++m) p.SetMonthValue(m, PastureRecords::kNitrogen, nitrogen[m - 1]);
  const std::array<double, 12> before = Rates();
  // January's stored rate is 62. The other scenario still holds 62 after this one is saved.
  EXPECT_EQ(before[0], 62);

  {  // Declined, the rates stay; the estimates are shown beside them.
    // The declining answerer lives only in this block, so its timer has stopped before the
    // accepting one starts.
    EstimateDialogAnswerer decline(false);
    w.EstimateButton()->click();
    ASSERT_EQ(decline.shown, 1);
    EXPECT_EQ(Rates(), before);
  }
  // Even after a declined estimate, the window's rain-fed and irrigated columns are expected to
  // hold the command's water-limited and potential rates.
  const QList<double> rainFed = CommandRates(1, 1, 10, nitrogen, "water_limited_rate");
  const QList<double> irrigated = CommandRates(1, 1, 10, nitrogen, "potential_rate");
  ASSERT_EQ(rainFed.size(), 12);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_DOUBLE_EQ(p.MonthValue(m, PastureRecords::kRainFed), rainFed[m - 1]) << m;
    EXPECT_DOUBLE_EQ(p.MonthValue(m, PastureRecords::kIrrigated), irrigated[m - 1]) << m;
  }
  // The chart's "Sequeiro" series shows the rain-fed figures.
  EXPECT_EQ(w.Chart()->Values(QStringLiteral("Sequeiro")), rainFed);

  // In mode 0, accepting copies the rain-fed figures into the rates, as the loop below expects.
  w.EstimateMode(0)->setChecked(true);
  // A screenshot of the comparison is saved only when OSTRELINA_CAPTURA is set. It goes into that
  // path's directory.
  EstimateDialogAnswerer accept(true, [](QWidget& dialog) {
    const QString destination = qEnvironmentVariable("OSTRELINA_CAPTURA");
    if (destination.isEmpty()) return;
    dialog.grab().save(QFileInfo(destination).absoluteDir().filePath(QStringLiteral("biblioteca-pastagem-estimativa.png")));
  });
  w.EstimateButton()->click();
  ASSERT_EQ(accept.shown, 1);
  for (int m = 1; m <= 12; ++m) {
    // Current rates shown are the stored ones, so they compare exactly. Estimates are compared
    // with EXPECT_DOUBLE_EQ.
    EXPECT_EQ(accept.current[m - 1], before[m - 1]) << m;
    EXPECT_DOUBLE_EQ(accept.estimated[m - 1], rainFed[m - 1]) << m;
    EXPECT_DOUBLE_EQ(Rates()[m - 1], rainFed[m - 1]) << m;
  }
  EXPECT_EQ(w.Chart()->Values(QStringLiteral("Taxa de Acúmulo")), rainFed);
  Capture(w, QStringLiteral("pastagem"));
  MessageBoxAnswerer none({});
  // An empty MessageBoxAnswerer collects the text of any box shown, and prints it if the save
  // fails.
  ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  // Each stored month may differ from the estimator's double by less than 0.005.
  for (int m = 1; m <= 12; ++m)
    EXPECT_NEAR(Scalar(QStringLiteral("SELECT TAXA_ACM_FORRAGEM FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND "
                                      "ID_CULTIVO = ? AND EXTRACT(MONTH FROM DATA_CONF) = ?"),
                       {kCenarioSeca, kMaranduPasture, m})
                    .toDouble(),
                rainFed[m - 1], 0.005)
        << m;
  // The save leaves exactly one row per month for this scenario and pasture.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
                  {kCenarioSeca, kMaranduPasture}),
            12);
  // January's dose of 60 is stored with its month.
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT DOSE_N FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND "
                                         "ID_CULTIVO = ? AND EXTRACT(MONTH FROM DATA_CONF) = 1"),
                          {kCenarioSeca, kMaranduPasture})
                       .toDouble(),
                   60);
  // The magnitude is stored on the pasture's row of this scenario.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COEFICIENTE_MAGNITUDE FROM CENARIO_CULTIVO WHERE ID_CENARIO = ? AND "
                                  "ID_CULTIVO = ?"),
                   {kCenarioSeca, kMaranduPasture})
                .toDouble(),
            10);
  // The other scenario's rates of the same pasture are its own.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT TAXA_ACM_FORRAGEM FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND "
                                  "ID_CULTIVO = ? AND EXTRACT(MONTH FROM DATA_CONF) = 1"),
                   {kCenarioDoisAnos, kMaranduPasture})
                .toDouble(),
            62);
}

// What the estimate lacks stops it with a message naming it; the rates
// stay as they were.
TEST_F(PastureRegistryTest, EstimarStopsWhenTheClimateIsIncomplete) {
  // The station name is trimmed to match how the expected message shows it.
  const QString station =
      Scalar(QStringLiteral("SELECT NOME_ESTACAO FROM ESTACAO WHERE ID_ESTACAO = '83611'")).toString().trimmed();
  // Changes accumulate across cases. In the second case July is still missing, yet the expected
  // message is the farm's, so a farm without a station is reported before any missing month.
  const struct {
    const char* change;
    QString message;
  } cases[] = {
      {"DELETE FROM CLIMA WHERE ID_ESTACAO = '83611' AND EXTRACT(MONTH FROM DATA_CLIMA) = 7",
       QStringLiteral("A estação \"%1\" não tem as normais climáticas de julho; complete-as em Dados Climáticos antes "
                      "de estimar.")
           .arg(station)},
      {"UPDATE FAZENDA SET ID_ESTACAO = NULL WHERE ID_FAZENDA = 1",
       QStringLiteral("A fazenda \"Fazenda Demonstração\" não tem estação meteorológica. Informe a estação no "
                      "cadastro da fazenda para estimar as taxas de acúmulo.")},
  };
  for (const auto& c : cases) {
    Exec(QString::fromLatin1(c.change));
    // A fresh window is opened after each change so it reads the altered database.
    PastureRegistryWindow& w = Open();
    Edit(kMaranduPasture);
    const std::array<double, 12> before = Rates();
    // This answerer would accept a dialog, but shown must stay 0 because the message stops the
    // estimate first.
    EstimateDialogAnswerer never(true);
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    w.EstimateButton()->click();
    EXPECT_EQ(boxes.texts, QStringList{c.message});
    EXPECT_EQ(never.shown, 0);
    EXPECT_EQ(Rates(), before);
    // No estimate was made, so the rain-fed series is empty.
    EXPECT_TRUE(w.Chart()->Values(QStringLiteral("Sequeiro")).isEmpty());
    // The edit is cancelled so no edit is pending before the next case.
    w.CancelRecordAction()->trigger();
  }
}

TEST_F(PastureRegistryTest, ANewPastureIsStoredWithItsRowsOfTheScenario) {
  PastureRegistryWindow& w = Open();
  w.NewRecordAction()->trigger();
  PastureRecords& p = w.Pastures();
  ASSERT_TRUE(p.EmEdicao());
  // A new pasture starts with magnitude 10 and twelve months at rate zero.
  EXPECT_EQ(w.Magnitude()->value(), 10);
  EXPECT_EQ(p.Months().rowCount(), 12);
  EXPECT_EQ(Rates(), (std::array<double, 12>{}));
  FillNewPasture(QStringLiteral("Mombaça novo"));
  const int row = p.RegistroAtual();
  // The species' own fraction feeds, and the quality "Média" of 4500 kg.
  EXPECT_EQ(w.FractionFeed(0)->Key().toInt(), 189);
  EXPECT_EQ(p.Masses(row), (FractionValues{1800, 1800, 900}));
  EXPECT_EQ(w.MassClass()->currentText(), QStringLiteral("Média"));
  // 40 → 50 % of leaf: stem and dead absorb it in proportion.
  Enter(w.FractionShare(0), 50);
  EXPECT_NEAR(w.FractionShare(1)->value(), 33.3333, 1e-9);
  EXPECT_NEAR(w.FractionShare(2)->value(), 16.6667, 1e-9);
  EXPECT_EQ(w.FractionMass(0)->value(), 2250);
  EXPECT_EQ(w.Quality()->currentText(), QStringLiteral("Alta"));
  // A typed mass sets the total.
  Enter(w.FractionMass(2), 1000);
  EXPECT_NEAR(w.TotalMass()->value(), 2250 + 1500 + 1000, 0.01);
  EXPECT_EQ(w.MassClass()->currentText(), QStringLiteral("Média"));
  // January's rate is set to 80. It is checked after the save on its stored date.
  p.SetMonthValue(1, PastureRecords::kRate, 80);
  MessageBoxAnswerer none({});
  ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();

  const QVariant key = Scalar(QStringLiteral("SELECT ID_CULTIVO FROM CULTIVO WHERE NOME_CULTIVO = 'Mombaça novo'"));
  ASSERT_TRUE(key.isValid());
  // Count is given a value column here rather than COUNT(*). Expecting 1 checks that the pasture
  // was stored on farm 1.
  EXPECT_EQ(Count(QStringLiteral("SELECT ID_FAZENDA FROM CULTIVO WHERE ID_CULTIVO = ?"), {key}), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COEFICIENTE_MAGNITUDE FROM CENARIO_CULTIVO WHERE ID_CENARIO = ? AND "
                                 "ID_CULTIVO = ?"),
                  {kCenarioSeca, key}),
            10);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT MASSA_INICIAL_MORTO FROM PASTAGEM WHERE ID_CENARIO = ? AND "
                                         "ID_CULTIVO = ?"),
                          {kCenarioSeca, key})
                       .toDouble(),
                   1000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
                  {kCenarioSeca, key}),
            12);
  // Months are stored on day 15 of year 1900. January's row is '1900-01-15' and must hold 80.
  EXPECT_EQ(Count(QStringLiteral("SELECT TAXA_ACM_FORRAGEM FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND "
                                 "ID_CULTIVO = ? AND DATA_CONF = '1900-01-15'"),
                  {kCenarioSeca, key}),
            80);
  // The species' defaults are not copied into the scenario.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FRACAO WHERE ID_CENARIO = ?"), {kCenarioSeca}), 0);
  EXPECT_GE(Row(key), 0);
}

// Bad input is refused with the editor focused, and nothing is stored.
TEST_F(PastureRegistryTest, BadInputIsRefusedAndNothingIsStored) {
  // Species 90 has growth parameters but no fraction feeds, for the "species without fractions"
  // case.
  Exec(QStringLiteral("INSERT INTO CULTURA (ID_CULTURA, NOME_CULTURA, ID_TIPO_CULTURA) VALUES (90, 'Capim sem frações', 1)"));
  Exec(QStringLiteral("INSERT INTO FORRAGEIRA (ID_CULTURA, TEMP_BASE_INF, TEMP_BASE_SUP, TEMP_OTIMA, TAXA_ACM_MAX, "
                      "RESP_NITROGENIO) VALUES (90, 15, 40, 32, 100, 25)"));
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO"));
  PastureRegistryWindow& w = Open();
  PastureRecords& p = w.Pastures();
  // All cases run on the same new record. Each spoils one field, expects its message and focus,
  // then mends it so the next case starts from a savable pasture.
  const struct {
    const char* what;
    std::function<void()> spoil;
    std::function<void()> mend;
    QString message;
    QWidget* focus;
  } cases[] = {
      {"name", [&] { Type(w.Name(), QString()); }, [&] { Type(w.Name(), QStringLiteral("Pasto novo")); },
       QStringLiteral("O campo Nome do Pasto deve ser informado."), w.Name()},
      {"same name", [&] { Type(w.Name(), QStringLiteral("marandu (PIQUETE 1)")); },
       [&] { Type(w.Name(), QStringLiteral("Pasto novo")); },
       QStringLiteral("Já existe uma pastagem cadastrada com o nome informado."), w.Name()},
      {"plot", [&] { Choose(w.Plot(), QVariant()); }, [&] { Choose(w.Plot(), 3); },
       QStringLiteral("O campo Piquete deve ser informado."), w.Plot()},
      {"shares 99",
       [&] {
         // With share calculation off, lowering leaf to 39 leaves stem and dead at 40 and 20, a
         // total of 99. The mend puts leaf back to 40 for a total of 100.
         w.CalculateShares()->setChecked(false);
         Enter(w.FractionShare(0), 39);
       },
       [&] { Enter(w.FractionShare(0), 40); }, QStringLiteral("Proporção total deve ser igual a 100%."),
       w.FractionShare(0)},
      {"species without fractions", [&] { Choose(w.Species(), 90); }, [&] { Choose(w.Species(), 5); },
       QStringLiteral("A espécie forrageira \"Capim sem frações\" não tem alimento que descreva a fração folhas. "
                      "Escolha o alimento de cada fração."),
       w.FractionFeed(0)},
      {"negative rate", [&] { p.SetMonthValue(4, PastureRecords::kRate, -3); },
       [&] { p.SetMonthValue(4, PastureRecords::kRate, 3); },
       QStringLiteral("A taxa de acúmulo de abril não pode ser negativa."), w.MonthsGrid()},
  };
  // Before the form is filled, the missing species is the first refusal.
  w.NewRecordAction()->trigger();
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    Type(w.Name(), QStringLiteral("Pasto novo"));
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("O campo Espécie Forrageira deve ser informado.")});
  }
  FillNewPasture(QStringLiteral("Pasto novo"));
  for (const auto& c : cases) {
    c.spoil();
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar()) << c.what;
    EXPECT_EQ(boxes.texts, QStringList{c.message}) << c.what;
    EXPECT_EQ(w.focusWidget(), c.focus) << c.what;
    EXPECT_TRUE(p.EmEdicao()) << c.what;
    c.mend();
  }
  // None of the refused saves added a pasture.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO")), before);
  MessageBoxAnswerer none({});
  EXPECT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO")), before + 1);
}

// A save the database refuses half-way leaves every table as it was: the
// pasture, its row of the scenario, its herbage and its months.
TEST_F(PastureRegistryTest, ARefusedSaveLeavesNothingHalfWritten) {
  // A Firebird exception and trigger refuse every insert into CONFIG_AC_FORRAGEM. The month rows
  // are thus refused after the other tables were written, and those writes must be rolled back.
  Exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ACUMULO 'acúmulo recusado'"));
  Exec(QStringLiteral("CREATE TRIGGER T_TESTE_ACUMULO FOR CONFIG_AC_FORRAGEM BEFORE INSERT AS BEGIN "
                      "EXCEPTION E_TESTE_ACUMULO; END"));
  const QString tables[] = {QStringLiteral("CULTIVO"), QStringLiteral("CENARIO_CULTIVO"), QStringLiteral("PASTAGEM"),
                            QStringLiteral("CONFIG_AC_FORRAGEM")};
  QList<int> before;
  for (const QString& table : tables) before << Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
  PastureRegistryWindow& w = Open();
  w.NewRecordAction()->trigger();
  FillNewPasture(QStringLiteral("Recusado"));
  {
    ErrorDialogReader errors;
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Não foi possível incluir o registro.")});
  }
  // Each of the four tables keeps its count from before the new pasture's save.
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tables[t])), before[t]) << tables[t].toStdString();

  // An existing pasture: its magnitude and masses, written before the
  // months were refused, are rolled back with them.
  Edit(kMaranduPasture);
  // The trigger refuses only inserts. This refusal therefore shows that saving an existing pasture
  // inserts its month rows.
  w.Magnitude()->setValue(55);
  emit w.Magnitude()->editingFinished();
  Enter(w.FractionMass(0), 3000);
  {
    ErrorDialogReader errors;
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Não foi possível alterar o registro.")});
  }
  // Count reads the magnitude value, which is still 1.
  EXPECT_EQ(Count(QStringLiteral("SELECT COEFICIENTE_MAGNITUDE FROM CENARIO_CULTIVO WHERE ID_CENARIO = ? AND "
                                 "ID_CULTIVO = ?"),
                  {kCenarioSeca, kMaranduPasture}),
            1);
  // The leaf mass is still 1500, not the 3000 typed.
  EXPECT_EQ(Count(QStringLiteral("SELECT MASSA_INICIAL_FOLHAS FROM PASTAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
                  {kCenarioSeca, kMaranduPasture}),
            1500);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
                  {kCenarioSeca, kMaranduPasture}),
            12);
}

// A pasture the feeding plans graze is not deleted: the refusal names the
// scenarios, and all its rows stay.
TEST_F(PastureRegistryTest, APastureScenariosGrazeIsNotDeleted) {
  // The deletion is confirmed with "Sim". The refusal then lists both scenarios by name.
  PastureRegistryWindow& w = Open();
  w.Pastures().SetRegistroAtual(Row(kMaranduPasture));
  ErrorDialogReader errors;
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_EQ(errors.messages[0],
            QStringLiteral("Registro não pode ser excluído pois está sendo utilizado na configuração de outros "
                           "cenários.\nCenários: Ciclo de dois anos com terminação em confinamento, Recria a pasto "
                           "com proteinado na seca."))
      << errors.messages[0].toStdString();
  // The 24 rows are twelve months in each of the two scenarios, all kept.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AC_FORRAGEM WHERE ID_CULTIVO = ?"), {kMaranduPasture}),
            24);
  EXPECT_GE(Row(kMaranduPasture), 0);
}

// Names the copy the "Cadastrar alimento" dialog asks for, noting what it
// proposed.
class FeedNameAnswerer {
public:
  // This uses the same polling as the estimate answerer. It records the name proposed, types
  // name_, and clicks OK on the next event-loop pass.
  explicit FeedNameAnswerer(QString name) : name_(std::move(name)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<FeedNameDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool()) return;
      dialog->setProperty("answered", true);
      proposed << dialog->Editor()->text();
      dialog->Editor()->setText(name_);
      QTimer::singleShot(0, dialog->OkButton(), &QPushButton::click);
    });
    timer_.start(5);
  }
  QStringList proposed;

private:
  QString name_;
  QTimer timer_;
};

// This fixture adds helpers that read feed rows and type into the fraction contents grid.
class PastureFractionTest : public PastureRegistryTest {
protected:
  // Every column of a feed, as text.
  QString FeedRow(const QVariant& feed) {
    QSqlQuery q(conexao_->Conexao());
    q.prepare(QStringLiteral("SELECT * FROM ALIMENTO WHERE ID_ALIMENTO = ?"));
    q.addBindValue(feed);
    if (!q.exec() || !q.next()) return {};
    // One record: each call of record() costs the driver a transaction.
    const QSqlRecord record = q.record();
    QStringList values;
    for (int c = 0; c < record.count(); ++c) values << record.fieldName(c) + QLatin1Char('=') + q.value(c).toString();
    return values.join(QLatin1Char('|'));
  }
  void TypeContent(int fraction, const char* column, const QVariant& value) {
    const auto& columns = FractionContentColumns();
    // The column name is located in FractionContentColumns. Model column kFirstContentColumn + c
    // holds that content for each fraction row.
    const int c = int(std::find_if(columns.begin(), columns.end(), [&](const char* k) { return qstrcmp(k, column) == 0; }) -
                      columns.begin());
    QStandardItemModel& m = window_->Pastures().Fractions();
    ASSERT_TRUE(m.itemFromIndex(m.index(fraction, PastureRecords::kFirstContentColumn + c))->isEditable());
    // The value is written through EditRole, as editing in the grid would write it.
    m.setData(m.index(fraction, PastureRecords::kFirstContentColumn + c), value, Qt::EditRole);
  }
  // The footer's cell as the grid shows it.
  QString FooterText(int content) {
    // Text comes from the delegate's displayText with the grid's locale, so it shows the grid's
    // formatting, such as "43,00" or "—". The result is empty if the cell has no styled delegate.
    QTableView* grid = window_->FractionGrid();
    const QModelIndex cell =
        grid->model()->index(PastureRecords::kWholePlantRow, PastureRecords::kFirstContentColumn + content);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(cell));
    return delegate ? delegate->displayText(cell.data(Qt::DisplayRole), grid->locale()) : QString();
  }
};

// A standard fraction feed whose contents were edited: "Não" stores nothing
// for it, "Sim" replicates it under the name given and the scenario's
// fractions name the copy; the standard feed never changes, and the copy,
// a user feed, takes later edits directly.
TEST_F(PastureFractionTest, AnEditedStandardFeedIsReplicatedAndNeverChanged) {
  PastureRegistryWindow& w = Open();
  PastureRecords& p = w.Pastures();
  // These are species 1's default feeds for leaf, stem and dead material.
  const QVariant leaf = Scalar(QStringLiteral("SELECT ID_FOLHA_PADRAO FROM FORRAGEIRA WHERE ID_CULTURA = 1"));
  const QVariant stem = Scalar(QStringLiteral("SELECT ID_COLMO_PADRAO FROM FORRAGEIRA WHERE ID_CULTURA = 1"));
  const QVariant dead = Scalar(QStringLiteral("SELECT ID_MATERIAL_MORTO_PADRAO FROM FORRAGEIRA WHERE ID_CULTURA = 1"));
  const QString standard = FeedRow(leaf);
  const int feeds = Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO"));
  const QString question = QStringLiteral("A fração Folha foi alterada e um novo alimento será incluido na biblioteca "
                                          "de alimentos. Deseja replicar o alimento?");
  Edit(kMaranduPasture);
  ASSERT_EQ(p.FeedOf(0).key, leaf);
  ASSERT_EQ(p.FeedOf(0).record_type, kStandardFeed);
  EXPECT_EQ(w.FractionGrid()->model()->index(0, 0).data().toString(), p.FeedOf(0).name);

  // Only the leaf fraction (row 0) is changed, so only its flag is set.
  TypeContent(0, "PB", 15.5);
  EXPECT_TRUE(p.FractionChanged(0));
  EXPECT_FALSE(p.FractionChanged(1));
  {
    // With "Não", the save succeeds but stores neither a feed nor a FRACAO row, and the change
    // flag is cleared.
    MessageBoxAnswerer no({QStringLiteral("Não")});
    ASSERT_TRUE(w.Salvar());
    EXPECT_EQ(no.texts, QStringList{question});
  }
  EXPECT_EQ(FeedRow(leaf), standard);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO")), feeds);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FRACAO WHERE ID_CENARIO = ?"), {kCenarioSeca}), 0);
  EXPECT_FALSE(p.FractionChanged(0));

  Edit(kMaranduPasture);
  TypeContent(0, "PB", 15.5);
  const QString leafName = p.FeedOf(0).name;
  {
    MessageBoxAnswerer yes({QStringLiteral("Sim")});
    FeedNameAnswerer name(QStringLiteral("Folha de Marandu editada"));
    ASSERT_TRUE(w.Salvar());
    EXPECT_EQ(yes.texts, QStringList{question});
    ASSERT_EQ(name.proposed.size(), 1);
    // The leaf feed's name and the number of feeds named like it.
    EXPECT_EQ(name.proposed[0], QStringLiteral("%1 %2").arg(leafName).arg(FeedsNamedLike(conexao_->Conexao(), leafName)));
  }
  const QVariant copy = Scalar(QStringLiteral("SELECT ID_ALIMENTO FROM ALIMENTO WHERE NOME_ALIMENTO = ?"),
                               {QStringLiteral("Folha de Marandu editada")});
  ASSERT_TRUE(copy.isValid());
  EXPECT_EQ(FeedRow(leaf), standard);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO")), feeds + 1);
  // The copy: the standard feed's class and contents, the edited one, a user feed.
  QStringList copied = FeedRow(copy).split(QLatin1Char('|')), source = standard.split(QLatin1Char('|'));
  ASSERT_EQ(copied.size(), source.size());
  for (int c = 0; c < source.size(); ++c) {
    const QString column = source[c].section(QLatin1Char('='), 0, 0);
    if (column == QLatin1String("PB")) {
      EXPECT_EQ(copied[c].section(QLatin1Char('='), 1).toDouble(), 15.5);
    } else if (column == QLatin1String("TIPO_REGISTRO")) {
      EXPECT_EQ(copied[c], QStringLiteral("TIPO_REGISTRO=2"));
    } else if (column != QLatin1String("ID_ALIMENTO") && column != QLatin1String("NOME_ALIMENTO")) {
      EXPECT_EQ(copied[c], source[c]);
    }
  }
  QSqlQuery fraction(conexao_->Conexao());
  // Scenario 1's FRACAO row for species 1 names the copy for leaf, while stem and dead keep the
  // standard feeds.
  ASSERT_TRUE(fraction.exec(QStringLiteral("SELECT ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO FROM FRACAO "
                                           "WHERE ID_CENARIO = 1 AND ID_CULTURA = 1")));
  ASSERT_TRUE(fraction.next());
  EXPECT_EQ(fraction.value(0), copy);
  EXPECT_EQ(fraction.value(1), stem);
  EXPECT_EQ(fraction.value(2), dead);
  EXPECT_EQ(w.FractionFeed(0)->Key(), copy);
  EXPECT_EQ(p.FeedOf(0).record_type, kUserFeed);

  // The user feed is written directly, without a question.
  Edit(kMaranduPasture);
  // The copy is a user feed, so NDT 61 is written to it without a question and no new feed is
  // added.
  TypeContent(0, "NDT", 61);
  {
    MessageBoxAnswerer none({});
    ASSERT_TRUE(w.Salvar());
    EXPECT_TRUE(none.texts.isEmpty()) << none.texts.join(QLatin1Char('|')).toStdString();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT NDT FROM ALIMENTO WHERE ID_ALIMENTO = ?"), {copy}).toDouble(), 61);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO")), feeds + 1);
}

// "Planta Inteira": each content of the fractions weighted by their shares
// of the dry matter, on a small fixture computed by hand.
TEST_F(PastureFractionTest, TheFooterIsTheWholePlantByHand) {
  // A value of -1 means the content is not given: P of the leaf and N_FDA of the dead material.
  const struct {
    int key;
    const char* name;
    double ms, ndt, ee, pb, nfda, pdr, ca, p;
  } feeds[] = {{9001, "Folha teste", 30, 60, 2.5, 12, 5, 70, 0.40, -1},
               {9002, "Colmo teste", 40, 50, 1.5, 6, 10, 60, 0.20, 0.10},
               {9003, "Morto teste", 80, 40, 1.0, 4, -1, 50, 0.10, 0.05}};
  // The feeds are inserted with TIPO_REGISTRO 2, the same kind as the replicated user copy.
  for (const auto& f : feeds)
    Exec(QStringLiteral("INSERT INTO ALIMENTO (ID_ALIMENTO, NOME_ALIMENTO, TIPO_ALIMENTO, TIPO_REGISTRO, MS, NDT, EE, "
                        "PB, N_FDA, PDR, CA, P) VALUES (?, ?, 1, 2, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {f.key, QString::fromUtf8(f.name), f.ms, f.ndt, f.ee, f.pb, f.nfda, f.pdr, f.ca, f.p});
  // This FRACAO row points scenario 1's species 1 at the test feeds instead of the defaults.
  Exec(QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                      "VALUES (1, 1, 9001, 9002, 9003)"));
  // Masses of 2000, 1200 and 800 out of 4000 give shares of 0.5, 0.3 and 0.2.
  Exec(QStringLiteral("UPDATE PASTAGEM SET MASSA_INICIAL_FOLHAS = 2000, MASSA_INICIAL_COLMO = 1200, "
                      "MASSA_INICIAL_MORTO = 800 WHERE ID_CENARIO = 1 AND ID_CULTIVO = 1"));
  PastureRegistryWindow& w = Open();
  PastureRecords& p = w.Pastures();
  p.SetRegistroAtual(Row(kMaranduPasture));
  // Events are processed so the selected pasture's fractions load before they are read.
  QApplication::processEvents();
  EXPECT_EQ(w.FractionGrid()->model()->headerData(PastureRecords::kWholePlantRow, Qt::Vertical).toString(),
            QStringLiteral("Planta Inteira"));
  // 0.5 × leaf + 0.3 × stem + 0.2 × dead; a content the leaf or the dead
  // material does not give leaves the plant's not given.
  const FractionContents byHand{43, 53, 1.9, 8.6, -1, 63, 0.28, -1};
  // For example, MS is 0.5×30 + 0.3×40 + 0.2×80 = 43 and CA is 0.2 + 0.06 + 0.02 = 0.28. N_FDA
  // (index 4) and P (index 7) are -1 because one fraction lacks them.
  const FractionContents plant = p.WholePlantContents();
  for (int c = 0; c < kFractionContentCount; ++c) EXPECT_NEAR(plant[c], byHand[c], 1e-9) << c;
  EXPECT_EQ(FooterText(0), QStringLiteral("43,00"));
  EXPECT_EQ(FooterText(4), QStringLiteral("—"));
  EXPECT_EQ(FooterText(6), QStringLiteral("0,28"));

  // The footer follows the shares: leaf 50 → 40 %, stem and dead absorb it
  // (36 and 24 %).
  Edit(kMaranduPasture);
  // Leaf goes from 50 to 40, and stem 30 and dead 20 absorb the 10 points in a 3:2 ratio, becoming
  // 36 and 24. MS becomes 12 + 14.4 + 19.2 = 45.6.
  Enter(w.FractionShare(0), 40);
  EXPECT_NEAR(p.WholePlantContents()[0], 0.40 * 30 + 0.36 * 40 + 0.24 * 80, 1e-9);
  // And the contents typed in.
  TypeContent(2, "MS", 90);
  EXPECT_NEAR(p.WholePlantContents()[0], 0.40 * 30 + 0.36 * 40 + 0.24 * 90, 1e-9);
  Capture(w, QStringLiteral("pastagem-fracoes"));
}

// Contents out of range, not numbers, or required and cleared are refused
// before any question, with the grid focused; nothing is stored.
TEST_F(PastureFractionTest, BadContentsAreRefusedAndNothingIsStored) {
  PastureRegistryWindow& w = Open();
  PastureRecords& p = w.Pastures();
  const QVariant leaf = Scalar(QStringLiteral("SELECT ID_FOLHA_PADRAO FROM FORRAGEIRA WHERE ID_CULTURA = 1"));
  const QString standard = FeedRow(leaf);
  const int feeds = Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO"));
  const QVariant masses = Scalar(QStringLiteral("SELECT MASSA_INICIAL_FOLHAS FROM PASTAGEM WHERE ID_CENARIO = 1 AND "
                                                "ID_CULTIVO = 1"));
  // PB −2 and MS 120 are out of range, and the text "abc" for P gets the range message. NDT −1
  // counts as a required content cleared, so its message asks for it.
  const struct {
    int fraction;
    const char* column;
    QVariant value;
    QString message;
  } cases[] = {
      {0, "PB", -2.0, QStringLiteral("O teor de PB da fração Folha deve estar entre 0 e 300 (% da MS).")},
      {1, "MS", 120.0, QStringLiteral("O teor de MS da fração Colmos deve estar entre 0 e 100 (%).")},
      {2, "P", QStringLiteral("abc"), QStringLiteral("O teor de P da fração Material Morto deve estar entre 0 e 100 (% da MS).")},
      {0, "NDT", -1.0, QStringLiteral("O campo NDT da fração Folha deve ser informado.")},
  };
  for (const auto& c : cases) {
    Edit(kMaranduPasture);
    // The leaf mass is changed as well, so the final check also shows that pending masses are not
    // written when contents are refused.
    Enter(w.FractionMass(0), 1700);
    TypeContent(c.fraction, c.column, c.value);
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar()) << c.column;
    EXPECT_EQ(boxes.texts, QStringList{c.message}) << c.column;
    EXPECT_EQ(w.focusWidget(), w.FractionGrid()) << c.column;
    EXPECT_TRUE(p.EmEdicao());
    // Cancelling discards the edit before the next case starts a fresh one.
    w.CancelRecordAction()->trigger();
  }
  EXPECT_EQ(FeedRow(leaf), standard);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO")), feeds);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT MASSA_INICIAL_FOLHAS FROM PASTAGEM WHERE ID_CENARIO = 1 AND ID_CULTIVO = 1")),
            masses);
}

// The station's charts draw its twelve months as stored; a month the
// station lacks is left out, and a farm without a station draws nothing.
TEST_F(PastureRegistryTest, TheChartsDrawTheStationsMonths) {
  // Rows are taken in date order, keeping the first row of each month, as the charts are expected
  // to show them.
  const auto stationMonths = [&](const char* column) {
    QList<QPair<int, double>> rows;
    QSqlQuery q(conexao_->Conexao());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT EXTRACT(MONTH FROM DATA_CLIMA), %1 FROM CLIMA WHERE ID_ESTACAO = '83611' "
                                      "ORDER BY DATA_CLIMA")
                           .arg(QString::fromLatin1(column))));
    QList<int> seen;
    while (q.next())
      if (!seen.contains(q.value(0).toInt())) {
        seen << q.value(0).toInt();
        rows.append({q.value(0).toInt(), q.value(1).toDouble()});
      }
    return rows;
  };
  {
    PastureRegistryWindow& w = Open();
    const auto tmin = stationMonths("TEMP_MIN");
    ASSERT_EQ(tmin.size(), 12);
    EXPECT_EQ(w.TemperatureChart()->Values(QStringLiteral("Mínima")), tmin);
    EXPECT_EQ(w.TemperatureChart()->Values(QStringLiteral("Média")), stationMonths("TEMP_MED"));
    EXPECT_EQ(w.TemperatureChart()->Values(QStringLiteral("Máxima")), stationMonths("TEMP_MAX"));
    EXPECT_EQ(w.RainChart()->Values(QStringLiteral("Precipitação")), stationMonths("PRECIPTACAO"));
    // The water balance is the estimator's, for the pasture's plot, species
    // and magnitude.
    w.Pastures().SetRegistroAtual(Row(kMaranduPasture));
    QApplication::processEvents();
    // isna of each month is compared within 1e-9; slot m is month m+1.
    const GrowthEstimate estimate = EstimatePastureGrowth(conexao_->Conexao(), 1, 1, 1, {});
    const auto isna = w.WaterBalanceChart()->Values(QStringLiteral("ISNA"));
    ASSERT_EQ(isna.size(), 12);
    for (int m = 0; m < 12; ++m) EXPECT_NEAR(isna[m].second, estimate[m].isna, 1e-9) << m + 1;
    Edit(kMaranduPasture);
    w.Charts()->setCurrentWidget(w.TemperatureChart());
    Capture(w, QStringLiteral("pastagem-temperatura"));
    // The cancel is answered "Sim" in case it asks before leaving the edit.
    MessageBoxAnswerer yes({QStringLiteral("Sim")});
    w.CancelRecordAction()->trigger();
  }
  // With July removed, the charts have 11 points and none for month 7.
  Exec(QStringLiteral("DELETE FROM CLIMA WHERE ID_ESTACAO = '83611' AND EXTRACT(MONTH FROM DATA_CLIMA) = 7"));
  {
    PastureRegistryWindow& w = Open();
    const auto tmin = w.TemperatureChart()->Values(QStringLiteral("Mínima"));
    EXPECT_EQ(tmin.size(), 11);
    for (const auto& [month, value] : tmin) EXPECT_NE(month, 7);
  }
  // With no station on farm 1, the charts draw nothing, and the temperature chart's title contains
  // "sem estação".
  Exec(QStringLiteral("UPDATE FAZENDA SET ID_ESTACAO = NULL WHERE ID_FAZENDA = 1"));
  {
    PastureRegistryWindow& w = Open();
    EXPECT_TRUE(w.TemperatureChart()->Values(QStringLiteral("Mínima")).isEmpty());
    EXPECT_TRUE(w.RainChart()->Values(QStringLiteral("Precipitação")).isEmpty());
    EXPECT_NE(w.TemperatureChart()->Title().indexOf(QStringLiteral("sem estação")), -1);
  }
}

}  // namespace
}  // namespace ostrelina::testing
