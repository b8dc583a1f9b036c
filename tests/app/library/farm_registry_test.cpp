// The farm registry with its plots, driven through its window over a real
// embedded database: creating and changing farms, the required fields in
// the form's order, names compared without regard to case, the plots a farm
// needs, coordinates that keep their hemisphere, deletions and their
// refusals, the all-or-nothing save and the map button.
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QSpinBox>
#include <QTableView>

#include "app/library/coordinate_edit.h"
#include "app/library/farm_records.h"
#include "app/library/farm_registry_window.h"
#include "app/library/map_link.h"
#include "app/library/plot_records.h"
#include "registry_fixture.h"
#include "ui/forms/search_grid.h"
#include "workflow/active_farm.h"

namespace ostrelina::testing {
namespace {

// The farm SetUp makes active. The tests find it in the grid as "Fazenda Demonstração", and its
// row in the database has ID_FAZENDA = 1.
constexpr int kDemoFarm = 1;

// A stored coordinate (NUMERIC with five decimals) as the whole number of
// hundred-thousandths the database keeps: exact, whatever the driver's
// conversion to a double adds in the last bit.
long long Fixed5(const QVariant& stored) { return std::llround(stored.toDouble() * 1e5); }
// The municipality key chosen for new farms. The grid shows it as "Campo Grande".
const QString kCampoGrande = QStringLiteral("5002704");

class FarmRegistryTest : public RegistryTest {
protected:
  // The farms are loaded and farm 1 is made active before any window opens, so a window given this
  // ActiveFarm can protect that farm and refresh the farm list after a save.
  void SetUp() override {
    RegistryTest::SetUp();
    active_ = std::make_unique<ActiveFarm>(*conexao_);
    active_->RecuperarFazendas();
    active_->SetFazendaAtiva(kDemoFarm);
  }
  // The window goes first because it was given active_'s pointer. Destroying active_ first would
  // leave the window holding a dangling pointer.
  void TearDown() override {
    window_.reset();
    active_.reset();
    RegistryTest::TearDown();
  }
  // Each call replaces and destroys the previous window. With protectActive false the window gets
  // no ActiveFarm, so the active farm is not protected from deletion.
  FarmRegistryWindow& Open(bool protectActive = true) {
    window_ = std::make_unique<FarmRegistryWindow>(*conexao_, protectActive ? active_.get() : nullptr);
    window_->show();
    QApplication::processEvents();
    return *window_;
  }
  // Exact, case-sensitive match on the record's NOME_FAZENDA over the window's farm records. -1
  // means no row.
  int Row(const QString& name) {
    FarmRecords& farms = window_->Farms();
    for (int r = 0; r < farms.QuantidadeRegistros(); ++r)
      if (farms.Text(r, QStringLiteral("NOME_FAZENDA")) == name) return r;
    return -1;
  }
  // Types the three parts into their own fields and chooses the hemisphere by its key, as a person
  // fills a CoordinateEdit.
  static void TypeCoordinate(CoordinateEdit* edit, const QString& d, const QString& m, const QString& s,
                             const QString& hemisphere) {
    Type(edit->Degrees(), d);
    Type(edit->Minutes(), m);
    Type(edit->Seconds(), s);
    Choose(edit->Hemisphere(), hemisphere);
  }
  // Everything a new farm needs but its plots.
  void FillNewFarm(const QString& name) {
    // 20° 28' 10,92" S is 20 + 28/60 + 10.92/3600 = 20.4697, stored as -20.46970. 54° 37' 12" W is
    // 54.62, stored as -54.62000.
    FarmRegistryWindow& w = *window_;
    Type(w.Name(), name);
    Choose(w.State(), QStringLiteral("MS"));
    Choose(w.Municipality(), kCampoGrande);
    TypeCoordinate(w.Latitude(), QStringLiteral("20"), QStringLiteral("28"), QStringLiteral("10,92"), QStringLiteral("S"));
    TypeCoordinate(w.Longitude(), QStringLiteral("54"), QStringLiteral("37"), QStringLiteral("12"), QStringLiteral("W"));
    Choose(w.Station(), QStringLiteral("83611"));
    // Dry season from day 1 of month 5, wet season from day 15 of month 10. The month combos are
    // chosen by their keys.
    w.DryDay()->setValue(1);
    Choose(w.DryMonth(), 5);
    w.WetDay()->setValue(15);
    Choose(w.WetMonth(), 10);
  }
  // Starts a plot row in the detail grid, sets its fields through the plot records rather than the
  // grid's cells, and posts it. Posting is where a repeated plot name is refused.
  void AddPlot(const QString& name, double area) {
    window_->AddDetailAction()->trigger();
    PlotRecords& plots = window_->Plots();
    plots.SetValue(plots.RegistroAtual(), QStringLiteral("NOME_GLEBA"), name);
    plots.SetValue(plots.RegistroAtual(), QStringLiteral("AREA"), area);
    window_->SaveDetailAction()->trigger();
  }

  std::unique_ptr<ActiveFarm> active_;
  std::unique_ptr<FarmRegistryWindow> window_;
};

TEST_F(FarmRegistryTest, ANewFarmIsStoredWithItsPlotsAndTheActiveFarmIsReadAgain) {
  FarmRegistryWindow& w = Open();
  const int farmsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA"));
  w.NewRecordAction()->trigger();
  // A new record switches the window to its form page.
  ASSERT_EQ(w.PaginaAtiva(), StandardWindow::kPaginaCadastro);
  // A new plot starts with 1 ha.
  w.AddDetailAction()->trigger();
  // The new plot row starts with AREA 1.
  EXPECT_DOUBLE_EQ(w.Plots().Value(w.Plots().RegistroAtual(), QStringLiteral("AREA")).toDouble(), 1.0);
  // Cancelled, so this default plot is not among the farm's plots.
  w.CancelDetailAction()->trigger();
  FillNewFarm(QStringLiteral("Fazenda Nova"));
  AddPlot(QStringLiteral("Piquete 1"), 12.5);
  AddPlot(QStringLiteral("Piquete 2"), 30);
  Capture(w, QStringLiteral("fazenda"));
  // An empty answer list still records any box that opens. The failure message joins those texts
  // to show why the save failed.
  MessageBoxAnswerer boxes({});
  ASSERT_TRUE(w.Salvar()) << boxes.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(boxes.texts.isEmpty());
  // A successful save returns to the search page.
  EXPECT_EQ(w.PaginaAtiva(), StandardWindow::kPaginaPesquisa);

  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA")), farmsBefore + 1);
  const int key = Scalar(QStringLiteral("SELECT ID_FAZENDA FROM FAZENDA WHERE NOME_FAZENDA = 'Fazenda Nova'")).toInt();
  // -2046970 is -20.46970 in hundred-thousandths, from the latitude typed in FillNewFarm.
  EXPECT_EQ(Fixed5(Scalar(QStringLiteral("SELECT LATITUDE FROM FAZENDA WHERE ID_FAZENDA = ?"), {key})), -2046970);
  EXPECT_EQ(Fixed5(Scalar(QStringLiteral("SELECT LONGITUDE FROM FAZENDA WHERE ID_FAZENDA = ?"), {key})), -5462000);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_ESTACAO FROM FAZENDA WHERE ID_FAZENDA = ?"), {key}).toString().trimmed(),
            QStringLiteral("83611"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT MES_INICIO_AGUA_PADRAO FROM FAZENDA WHERE ID_FAZENDA = ?"), {key}).toInt(), 10);
  // Two plots, 12.5 + 30 = 42.5 ha.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GLEBA WHERE ID_FAZENDA = ?"), {key}), 2);
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT SUM(AREA) FROM GLEBA WHERE ID_FAZENDA = ?"), {key}).toDouble(), 42.5);
  // The active farm's list knows the new farm.
  EXPECT_NE(active_->Fazenda(key), nullptr);
  EXPECT_EQ(active_->FazendaAtiva(), kDemoFarm);
  // The grid shows the place and the coordinates as text.
  const int row = Row(QStringLiteral("Fazenda Nova"));
  ASSERT_GE(row, 0);
  EXPECT_EQ(w.Farms().Text(row, QStringLiteral("MUNICIPIO")), QStringLiteral("Campo Grande"));
  // The grid shows the stored latitude again as degrees, minutes and decimal-comma seconds with
  // its hemisphere.
  EXPECT_EQ(w.Farms().Text(row, QStringLiteral("LATITUDE_TEXTO")), QStringLiteral("20° 28' 10,92\" S"));

  // Changing it: a plot renamed, one removed.
  w.Farms().SetRegistroAtual(row);
  // In edit mode the plot records hold the two stored plots. Deleting the first and saving leaves
  // one in GLEBA.
  w.EditRecordAction()->trigger();
  PlotRecords& plots = w.Plots();
  ASSERT_EQ(plots.QuantidadeRegistros(), 2);
  plots.SetRegistroAtual(0);
  w.DeleteDetailAction()->trigger();
  ASSERT_TRUE(w.Salvar());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GLEBA WHERE ID_FAZENDA = ?"), {key}), 1);
}

// Each missing field is named and focused, in the order of the form; the
// farm is not stored until all are given.
TEST_F(FarmRegistryTest, TheFirstMissingFieldIsNamedAndFocused) {
  FarmRegistryWindow& w = Open();
  const int farmsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA"));
  w.NewRecordAction()->trigger();
  struct Step {
    const char* message;
    QWidget* focused;
    std::function<void()> fill;
  };
  // Each fill supplies only the field just named, so the next Salvar fails on the next field in
  // form order. Filling out of order would change which message comes first.
  const std::vector<Step> steps{
      {"O campo nome da fazenda deve ser informado.", w.Name(), [&] { Type(w.Name(), QStringLiteral("Fazenda Boa Vista")); }},
      {"O campo estado deve ser informado.", w.State(), [&] { Choose(w.State(), QStringLiteral("MS")); }},
      {"O campo município deve ser informado.", w.Municipality(), [&] { Choose(w.Municipality(), kCampoGrande); }},
      {"O campo grau da latitude deve ser informado.", w.Latitude()->Degrees(),
       [&] { Type(w.Latitude()->Degrees(), QStringLiteral("20")); }},
      {"O campo minuto da latitude deve ser informado.", w.Latitude()->Minutes(),
       [&] { Type(w.Latitude()->Minutes(), QStringLiteral("30")); }},
      {"O campo segundo da latitude deve ser informado.", w.Latitude()->Seconds(),
       [&] { Type(w.Latitude()->Seconds(), QStringLiteral("0")); }},
      {"O campo grau da longitude deve ser informado.", w.Longitude()->Degrees(),
       [&] { Type(w.Longitude()->Degrees(), QStringLiteral("54")); }},
      {"O campo minuto da longitude deve ser informado.", w.Longitude()->Minutes(),
       [&] { Type(w.Longitude()->Minutes(), QStringLiteral("0")); }},
      {"O campo segundo da longitude deve ser informado.", w.Longitude()->Seconds(),
       [&] { Type(w.Longitude()->Seconds(), QStringLiteral("0")); }},
      {"O campo estação meteorológica deve ser informado.", w.Station(),
       [&] { Choose(w.Station(), QStringLiteral("83611")); }},
      {"O campo dia de início da seca deve ser informado.", w.DryDay(), [&] { w.DryDay()->setValue(31); }},
      {"O campo mês de início da seca deve ser informado.", w.DryMonth(), [&] { Choose(w.DryMonth(), 4); }},
      // 31 April does not exist.
      {"O dia de início da seca não existe no mês informado.", w.DryDay(), [&] { w.DryDay()->setValue(30); }},
      {"O campo dia de início das águas deve ser informado.", w.WetDay(), [&] { w.WetDay()->setValue(1); }},
      {"O campo mês de início das águas deve ser informado.", w.WetMonth(), [&] { Choose(w.WetMonth(), 10); }},
      // A farm without plots cannot be saved.
      {"Deve-se informar pelo menos um piquete para a fazenda.", w.PlotGrid()->Visao(),
       [&] { AddPlot(QStringLiteral("Sede"), 5); }},
  };
  // Each refused save shows exactly one box, focuses the field, keeps the record in edit mode and
  // stores nothing.
  for (const Step& step : steps) {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    ASSERT_EQ(boxes.texts.size(), 1) << step.message;
    EXPECT_EQ(boxes.texts[0], QString::fromUtf8(step.message));
    EXPECT_EQ(w.focusWidget(), step.focused) << step.message;
    EXPECT_TRUE(w.Farms().EmEdicao());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA")), farmsBefore);
    step.fill();
  }
  // Once every field and a plot are given, the save shows no box at all.
  MessageBoxAnswerer none({});
  EXPECT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA")), farmsBefore + 1);
}

// Bad values get their reason, and nothing is stored.
TEST_F(FarmRegistryTest, BadValuesAreRefusedWithTheirReason) {
  FarmRegistryWindow& w = Open();
  const int farmsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA"));
  w.NewRecordAction()->trigger();
  // The name differs from the demonstration farm's name only in case, so the first save is refused
  // as a duplicate.
  FillNewFarm(QStringLiteral("fazenda DEMONSTRAÇÃO"));
  AddPlot(QStringLiteral("Sede"), 5);
  struct Case {
    std::function<void()> spoil;
    const char* message;
    std::function<void()> mend;
  };
  // The first two cases spoil nothing because the name is already bad: a 51-character name is
  // refused for length, then a name with quotes, an apostrophe, % and _ is accepted.
  const std::vector<Case> cases{
      {[] {}, "Já existe uma fazenda cadastrada com o nome informado.",
       [&] { Type(w.Name(), QString(51, QLatin1Char('x'))); }},
      {[] {}, "O nome da fazenda deve ter no máximo 50 caracteres.",
       [&] { Type(w.Name(), QStringLiteral("Fazenda \"O'Brien\" 100%_")); }},
      {[&] { Type(w.Latitude()->Degrees(), QStringLiteral("91")); }, "A latitude deve estar entre 0° e 90°.",
       [&] { Type(w.Latitude()->Degrees(), QStringLiteral("20")); }},
      {[&] { Type(w.Latitude()->Minutes(), QStringLiteral("60")); }, "Os minutos da latitude devem ser menores que 60.",
       [&] { Type(w.Latitude()->Minutes(), QStringLiteral("28")); }},
      {[&] { Type(w.Longitude()->Degrees(), QStringLiteral("181")); }, "A longitude deve estar entre 0° e 180°.",
       [&] { Type(w.Longitude()->Degrees(), QStringLiteral("54")); }},
  };
  // Each case makes one field bad, expects its message and an unchanged FAZENDA count, then mends
  // the field so the next case reaches its own check.
  for (const Case& c : cases) {
    c.spoil();
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    ASSERT_EQ(boxes.texts.size(), 1) << c.message;
    EXPECT_EQ(boxes.texts[0], QString::fromUtf8(c.message));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA")), farmsBefore);
    c.mend();
  }
  // A repeated plot name is refused when the plot is posted.
  w.AddDetailAction()->trigger();
  // "SEDE" repeats the plot "Sede" in another case. The post is refused and the plot stays in edit
  // mode until cancelled.
  w.Plots().SetValue(w.Plots().RegistroAtual(), QStringLiteral("NOME_GLEBA"), QStringLiteral("SEDE"));
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    w.SaveDetailAction()->trigger();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Já existe um piquete cadastrado com o nome informado."));
    EXPECT_TRUE(w.Plots().EmEdicao());
  }
  // Cancelling drops the duplicate, so the farm saves with its one plot.
  w.CancelDetailAction()->trigger();
  MessageBoxAnswerer none({});
  ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM FAZENDA WHERE NOME_FAZENDA = ?"),
                   {QStringLiteral("Fazenda \"O'Brien\" 100%_")})
                .toInt(),
            1);
}

// Coordinates typed with their hemisphere are stored signed and shown
// again as typed, also within one degree of the equator and the meridian.
TEST_F(FarmRegistryTest, CoordinatesRoundTripInBothHemispheres) {
  struct Case {
    const char* degrees;
    const char* minutes;
    const char* seconds;
    const char* hemisphere;
    double stored;
  };
  // 15° 30' is 15.5. With 0 degrees, 30' S must still be stored as -0.5, so the sign has to come
  // from the hemisphere, not from the degrees. 0° 0' 0" N stores 0.
  for (const Case& c : {Case{"15", "30", "0", "S", -15.5}, Case{"0", "30", "0", "S", -0.5},
                        Case{"0", "30", "0", "N", 0.5}, Case{"0", "0", "0", "N", 0.0}}) {
    // A fresh window for each case, editing farm 1 in place.
    FarmRegistryWindow& w = Open();
    w.Farms().SetRegistroAtual(Row(QStringLiteral("Fazenda Demonstração")));
    w.EditRecordAction()->trigger();
    TypeCoordinate(w.Latitude(), QString::fromLatin1(c.degrees), QString::fromLatin1(c.minutes),
                   QString::fromLatin1(c.seconds), QString::fromLatin1(c.hemisphere));
    TypeCoordinate(w.Longitude(), QString::fromLatin1(c.degrees), QString::fromLatin1(c.minutes),
                   QString::fromLatin1(c.seconds), QString::fromLatin1(*c.hemisphere == 'S' ? "W" : "E"));
    MessageBoxAnswerer none({});
    ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
    // Compared in hundred-thousandths through Fixed5, so a double conversion cannot fail an exact
    // check.
    EXPECT_EQ(Fixed5(Scalar(QStringLiteral("SELECT LATITUDE FROM FAZENDA WHERE ID_FAZENDA = 1"))), std::llround(c.stored * 1e5));
    EXPECT_EQ(Fixed5(Scalar(QStringLiteral("SELECT LONGITUDE FROM FAZENDA WHERE ID_FAZENDA = 1"))), std::llround(c.stored * 1e5));

    // A window opened afterwards shows what was typed.
    FarmRegistryWindow& again = Open();
    again.Farms().SetRegistroAtual(Row(QStringLiteral("Fazenda Demonstração")));
    for (CoordinateEdit* edit : {again.Latitude(), again.Longitude()}) {
      EXPECT_EQ(edit->Degrees()->text(), QString::fromLatin1(c.degrees)) << c.stored;
      EXPECT_EQ(edit->Minutes()->text(), QString::fromLatin1(c.minutes)) << c.stored;
      EXPECT_EQ(edit->Seconds()->text(), QString::fromLatin1(c.seconds)) << c.stored;
    }
    // The hemisphere comes back by its key, so 0.5 S and 0.5 N are shown apart.
    EXPECT_EQ(again.Latitude()->Hemisphere()->Key().toString(), QString::fromLatin1(c.hemisphere)) << c.stored;
  }
}

TEST_F(FarmRegistryTest, DeletionsKeepTheActiveFarmAndWhatScenariosUse) {
  // A second farm, unused, with a plot.
  Exec(QStringLiteral("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, ID_ESTACAO, ID_MUNICIPIO, "
                      "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, MES_INICIO_AGUA_PADRAO) "
                      "VALUES (70, 'Fazenda Sem Uso', -1, -1, '83611', '5002704', 1, 5, 1, 10)"));
  Exec(QStringLiteral("INSERT INTO GLEBA (ID_GLEBA, ID_FAZENDA, NOME_GLEBA, AREA) VALUES (700, 70, 'P1', 3)"));
  {
    // Farm 1 is active and this window protects it, so deletion is refused before any question is
    // asked.
    FarmRegistryWindow& w = Open();
    // The active farm.
    w.Farms().SetRegistroAtual(Row(QStringLiteral("Fazenda Demonstração")));
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    w.DeleteRecordAction()->trigger();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("A fazenda ativa não pode ser excluida!")});
  }
  {
    // An unused farm goes with its plots, after the question.
    FarmRegistryWindow& w = Open();
    w.Farms().SetRegistroAtual(Row(QStringLiteral("Fazenda Sem Uso")));
    // "Sim" answers the confirmation. Farm 70 and its plots leave the database and the grid.
    MessageBoxAnswerer boxes({QStringLiteral("Sim")});
    w.DeleteRecordAction()->trigger();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Deseja realmente excluir esse registro?")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA WHERE ID_FAZENDA = 70")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GLEBA WHERE ID_FAZENDA = 70")), 0);
    EXPECT_EQ(Row(QStringLiteral("Fazenda Sem Uso")), -1);
  }
  {
    // The only farm left.
    FarmRegistryWindow& w = Open(false);
    w.Farms().SetRegistroAtual(Row(QStringLiteral("Fazenda Demonstração")));
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    w.DeleteRecordAction()->trigger();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("É necessário ter mais de uma Fazenda para excluir!")});
  }
  // With another farm and no active farm to protect, the demonstration farm
  // is still used by its scenarios: the database refuses, the message names
  // them and the farm is shown again.
  Exec(QStringLiteral("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, ID_ESTACAO, ID_MUNICIPIO, "
                      "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, MES_INICIO_AGUA_PADRAO) "
                      "VALUES (71, 'Outra', -1, -1, '83611', '5002704', 1, 5, 1, 10)"));
  // With farm 71 present, the window lets the delete reach the database. The database refuses
  // because scenarios use farm 1, and the error names them.
  FarmRegistryWindow& w = Open(false);
  w.Farms().SetRegistroAtual(Row(QStringLiteral("Fazenda Demonstração")));
  ErrorDialogReader errors;
  MessageBoxAnswerer boxes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith(
      QStringLiteral("Registro não pode ser excluído pois está sendo utilizado na configuração de outros cenários.")));
  EXPECT_TRUE(errors.messages[0].contains(QStringLiteral("Cenários: Ciclo de dois anos")));
  // The refusal leaves farm 1 and its plots stored, and the window shows the farm and its plots
  // again.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA WHERE ID_FAZENDA = 1")), 1);
  EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM GLEBA WHERE ID_FAZENDA = 1")), 0);
  EXPECT_GE(Row(QStringLiteral("Fazenda Demonstração")), 0);
  EXPECT_GT(w.Plots().QuantidadeRegistros(), 0);
}

// A farm whose plots the database refuses is not stored either.
TEST_F(FarmRegistryTest, AFailureHalfWayLeavesTheDatabaseAsItWas) {
  // The trigger makes every GLEBA insert fail, so the farm row written before its plots must be
  // undone with them.
  Exec(QStringLiteral("CREATE EXCEPTION E_TESTE_GLEBA 'gleba recusada'"));
  Exec(QStringLiteral("CREATE TRIGGER T_TESTE_GLEBA FOR GLEBA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_GLEBA; END"));
  FarmRegistryWindow& w = Open();
  const int farmsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA"));
  w.NewRecordAction()->trigger();
  FillNewFarm(QStringLiteral("Fazenda Recusada"));
  AddPlot(QStringLiteral("Sede"), 5);
  ErrorDialogReader errors;
  // One error dialog, no new FAZENDA row, no grid row, and the form leaves edit mode.
  EXPECT_FALSE(w.Salvar());
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_EQ(errors.messages[0], QStringLiteral("Não foi possível incluir o registro."));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FAZENDA")), farmsBefore);
  EXPECT_EQ(Row(QStringLiteral("Fazenda Recusada")), -1);
  EXPECT_FALSE(w.Farms().EmEdicao());
}

TEST_F(FarmRegistryTest, TheMapOpensTheFarmsPlaceInTheConfiguredAddress) {
  QList<QUrl> opened;
  // The map opener is replaced by one that records the URL instead of opening it. SetMapOpener
  // returns the previous opener so it can be put back at the end.
  const MapOpener previous = SetMapOpener([&](const QUrl& url) {
    opened << url;
    return true;
  });
  FarmRegistryWindow& w = Open();
  w.Farms().SetRegistroAtual(Row(QStringLiteral("Fazenda Demonstração")));
  w.MapAction()->trigger();
  ASSERT_EQ(opened.size(), 1);
  // The URL carries the stored coordinates with five decimals, once as mlat/mlon and again after
  // "#map=12/".
  EXPECT_EQ(opened[0].toString(),
            QStringLiteral("https://www.openstreetmap.org/?mlat=-20.46970&mlon=-54.62010#map=12/-20.46970/-54.62010"));
  // While editing, the coordinates as typed.
  w.EditRecordAction()->trigger();
  // Switching the hemisphere without saving changes the latitude's sign in the next URL, so the
  // map reads the form's current values while editing.
  Choose(w.Latitude()->Hemisphere(), QStringLiteral("N"));
  w.MapAction()->trigger();
  ASSERT_EQ(opened.size(), 2);
  EXPECT_TRUE(opened[1].toString().contains(QStringLiteral("mlat=20.46970&"))) << opened[1].toString().toStdString();
  SetMapOpener(previous);
}

}  // namespace
}  // namespace ostrelina::testing
