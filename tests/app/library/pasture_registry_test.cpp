// The pasture registry of a scenario driven through its window over a real
// embedded database: "Estimar" on the demonstration farm's shipped station,
// checked against the `estimate-growth` command on the same inputs; the
// estimate stopped by a station missing a month or a farm without a
// station; a new pasture with its herbage split and its rows of the
// scenario saved in one transaction; bad input refused; and a pasture the
// feeding plans graze kept from deletion.
#include <gtest/gtest.h>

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
#include <QTableWidget>

#include "app/library/pasture_estimate_dialog.h"
#include "app/library/pasture_rate_chart.h"
#include "app/library/pasture_records.h"
#include "app/library/pasture_registry_window.h"
#include "registry_fixture.h"

namespace ostrelina::testing {
namespace {

constexpr int kMaranduPasture = 1;  // "Marandu (Piquete 1)", grazed by scenarios 1 and 2

// Answers the estimate's comparison as the person would, noting what it
// showed.
class EstimateDialogAnswerer {
public:
  explicit EstimateDialogAnswerer(bool accept, std::function<void(QWidget&)> seen = {})
      : accept_(accept), seen_(std::move(seen)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<PastureEstimateDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool()) return;
      dialog->setProperty("answered", true);
      ++shown;
      for (int m = 0; m < 12; ++m) {
        current << dialog->Table()->item(m, 1)->data(Qt::UserRole).toDouble();
        estimated << dialog->Table()->item(m, 2)->data(Qt::UserRole).toDouble();
      }
      if (seen_) seen_(*dialog);
      QTimer::singleShot(0, dialog, accept_ ? &QDialog::accept : &QDialog::reject);
    });
    timer_.start(5);
  }
  int shown = 0;
  QList<double> current, estimated;

private:
  bool accept_;
  std::function<void(QWidget&)> seen_;
  QTimer timer_;
};

class PastureRegistryTest : public RegistryTest {
protected:
  void TearDown() override {
    window_.reset();
    RegistryTest::TearDown();
  }
  PastureRegistryWindow& Open(int scenario = kCenarioSeca) {
    window_ = std::make_unique<PastureRegistryWindow>(*conexao_, scenario);
    window_->show();
    QApplication::processEvents();
    return *window_;
  }
  int Row(const QVariant& key) {
    PastureRecords& pastures = window_->Pastures();
    for (int r = 0; r < pastures.QuantidadeRegistros(); ++r)
      if (pastures.Value(r, QStringLiteral("ID_CULTIVO")).toString() == key.toString()) return r;
    return -1;
  }
  void Edit(const QVariant& key) {
    window_->Pastures().SetRegistroAtual(Row(key));
    window_->EditRecordAction()->trigger();
    ASSERT_TRUE(window_->Pastures().EmEdicao());
  }
  static void Enter(QDoubleSpinBox* box, double value) {
    box->setValue(value);
    emit box->editingFinished();
  }
  std::array<double, 12> Rates() {
    std::array<double, 12> rates{};
    for (int m = 1; m <= 12; ++m) rates[m - 1] = window_->Pastures().MonthValue(m, PastureRecords::kRate);
    return rates;
  }
  // A new pasture typed in as far as it can be saved.
  void FillNewPasture(const QString& name) {
    PastureRegistryWindow& w = *window_;
    Type(w.Name(), name);
    Choose(w.Species(), 5);  // Capim-mombaça
    Choose(w.Plot(), 3);
    Choose(w.Quality(), 2);
    Enter(w.TotalMass(), 4500);
  }
  // What `ostrelina-cli estimate-growth --json` gives for the inputs read
  // straight from the library rows: the rates of the chosen column.
  QList<double> CommandRates(int plot, int species, double magnitude, const std::array<double, 12>& nitrogen,
                             const char* column) {
    QJsonObject doc;
    doc[QStringLiteral("latitude")] =
        Scalar(QStringLiteral("SELECT F.LATITUDE FROM GLEBA G JOIN FAZENDA F ON F.ID_FAZENDA = G.ID_FAZENDA "
                              "WHERE G.ID_GLEBA = ?"),
               {plot})
            .toDouble();
    doc[QStringLiteral("soil_water_capacity")] =
        Scalar(QStringLiteral("SELECT S.CAP_ARMAZENAMENTO FROM GLEBA G JOIN SOLO S ON S.ID_SOLO = G.ID_SOLO "
                              "WHERE G.ID_GLEBA = ?"),
               {plot})
            .toDouble();
    doc[QStringLiteral("magnitude")] = magnitude;
    QJsonObject forage;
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
    for (int m = 1; m <= 12; ++m) {
      doses.append(nitrogen[m - 1]);
      QSqlQuery q(conexao_->Conexao());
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
    const QString file = folder_.filePath(QStringLiteral("pastagem.json"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(doc).toJson());
    out.close();
    QProcess cli;
    cli.start(QStringLiteral(OSTRELINA_CLI_PATH), {QStringLiteral("estimate-growth"), file, QStringLiteral("--json")});
    EXPECT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QList<double> rates;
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
  PastureRegistryWindow& w = Open();
  Edit(kMaranduPasture);
  PastureRecords& p = w.Pastures();
  EXPECT_EQ(w.Magnitude()->value(), 1);
  w.Magnitude()->setValue(10);
  emit w.Magnitude()->editingFinished();
  std::array<double, 12> nitrogen{};
  nitrogen[0] = 60;
  nitrogen[10] = 40;
  for (int m = 1; m <= 12; ++m) p.SetMonthValue(m, PastureRecords::kNitrogen, nitrogen[m - 1]);
  const std::array<double, 12> before = Rates();
  EXPECT_EQ(before[0], 62);

  {  // Declined, the rates stay; the estimates are shown beside them.
    EstimateDialogAnswerer decline(false);
    w.EstimateButton()->click();
    ASSERT_EQ(decline.shown, 1);
    EXPECT_EQ(Rates(), before);
  }
  const QList<double> rainFed = CommandRates(1, 1, 10, nitrogen, "water_limited_rate");
  const QList<double> irrigated = CommandRates(1, 1, 10, nitrogen, "potential_rate");
  ASSERT_EQ(rainFed.size(), 12);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_DOUBLE_EQ(p.MonthValue(m, PastureRecords::kRainFed), rainFed[m - 1]) << m;
    EXPECT_DOUBLE_EQ(p.MonthValue(m, PastureRecords::kIrrigated), irrigated[m - 1]) << m;
  }
  EXPECT_EQ(w.Chart()->Values(QStringLiteral("Sequeiro")), rainFed);

  w.EstimateMode(0)->setChecked(true);
  EstimateDialogAnswerer accept(true, [](QWidget& dialog) {
    const QString destination = qEnvironmentVariable("OSTRELINA_CAPTURA");
    if (destination.isEmpty()) return;
    dialog.grab().save(QFileInfo(destination).absoluteDir().filePath(QStringLiteral("biblioteca-pastagem-estimativa.png")));
  });
  w.EstimateButton()->click();
  ASSERT_EQ(accept.shown, 1);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(accept.current[m - 1], before[m - 1]) << m;
    EXPECT_DOUBLE_EQ(accept.estimated[m - 1], rainFed[m - 1]) << m;
    EXPECT_DOUBLE_EQ(Rates()[m - 1], rainFed[m - 1]) << m;
  }
  EXPECT_EQ(w.Chart()->Values(QStringLiteral("Taxa de Acúmulo")), rainFed);
  Capture(w, QStringLiteral("pastagem"));
  MessageBoxAnswerer none({});
  ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  for (int m = 1; m <= 12; ++m)
    EXPECT_NEAR(Scalar(QStringLiteral("SELECT TAXA_ACM_FORRAGEM FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND "
                                      "ID_CULTIVO = ? AND EXTRACT(MONTH FROM DATA_CONF) = ?"),
                       {kCenarioSeca, kMaranduPasture, m})
                    .toDouble(),
                rainFed[m - 1], 0.005)
        << m;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
                  {kCenarioSeca, kMaranduPasture}),
            12);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT DOSE_N FROM CONFIG_AC_FORRAGEM WHERE ID_CENARIO = ? AND "
                                         "ID_CULTIVO = ? AND EXTRACT(MONTH FROM DATA_CONF) = 1"),
                          {kCenarioSeca, kMaranduPasture})
                       .toDouble(),
                   60);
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
  const QString station =
      Scalar(QStringLiteral("SELECT NOME_ESTACAO FROM ESTACAO WHERE ID_ESTACAO = '83611'")).toString().trimmed();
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
    PastureRegistryWindow& w = Open();
    Edit(kMaranduPasture);
    const std::array<double, 12> before = Rates();
    EstimateDialogAnswerer never(true);
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    w.EstimateButton()->click();
    EXPECT_EQ(boxes.texts, QStringList{c.message});
    EXPECT_EQ(never.shown, 0);
    EXPECT_EQ(Rates(), before);
    EXPECT_TRUE(w.Chart()->Values(QStringLiteral("Sequeiro")).isEmpty());
    w.CancelRecordAction()->trigger();
  }
}

TEST_F(PastureRegistryTest, ANewPastureIsStoredWithItsRowsOfTheScenario) {
  PastureRegistryWindow& w = Open();
  w.NewRecordAction()->trigger();
  PastureRecords& p = w.Pastures();
  ASSERT_TRUE(p.EmEdicao());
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
  p.SetMonthValue(1, PastureRecords::kRate, 80);
  MessageBoxAnswerer none({});
  ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();

  const QVariant key = Scalar(QStringLiteral("SELECT ID_CULTIVO FROM CULTIVO WHERE NOME_CULTIVO = 'Mombaça novo'"));
  ASSERT_TRUE(key.isValid());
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
  Exec(QStringLiteral("INSERT INTO CULTURA (ID_CULTURA, NOME_CULTURA, ID_TIPO_CULTURA) VALUES (90, 'Capim sem frações', 1)"));
  Exec(QStringLiteral("INSERT INTO FORRAGEIRA (ID_CULTURA, TEMP_BASE_INF, TEMP_BASE_SUP, TEMP_OTIMA, TAXA_ACM_MAX, "
                      "RESP_NITROGENIO) VALUES (90, 15, 40, 32, 100, 25)"));
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO"));
  PastureRegistryWindow& w = Open();
  PastureRecords& p = w.Pastures();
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
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO")), before);
  MessageBoxAnswerer none({});
  EXPECT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CULTIVO")), before + 1);
}

// A save the database refuses half-way leaves every table as it was: the
// pasture, its row of the scenario, its herbage and its months.
TEST_F(PastureRegistryTest, ARefusedSaveLeavesNothingHalfWritten) {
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
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tables[t])), before[t]) << tables[t].toStdString();

  // An existing pasture: its magnitude and masses, written before the
  // months were refused, are rolled back with them.
  Edit(kMaranduPasture);
  w.Magnitude()->setValue(55);
  emit w.Magnitude()->editingFinished();
  Enter(w.FractionMass(0), 3000);
  {
    ErrorDialogReader errors;
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Não foi possível alterar o registro.")});
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COEFICIENTE_MAGNITUDE FROM CENARIO_CULTIVO WHERE ID_CENARIO = ? AND "
                                 "ID_CULTIVO = ?"),
                  {kCenarioSeca, kMaranduPasture}),
            1);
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
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AC_FORRAGEM WHERE ID_CULTIVO = ?"), {kMaranduPasture}),
            24);
  EXPECT_GE(Row(kMaranduPasture), 0);
}

}  // namespace
}  // namespace ostrelina::testing
