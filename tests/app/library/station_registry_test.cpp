// The weather-station registry with its monthly climate, driven through
// its window over a real embedded database: new stations with twelve
// months of zeros, shipped stations protected and copied into stations of
// the user, the search by state and municipality, names compared without
// regard to case, and deletions with and without users.
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QDate>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableView>

#include "app/library/climate_records.h"
#include "app/library/coordinate_edit.h"
#include "app/library/station_records.h"
#include "app/library/station_registry_window.h"
#include "registry_fixture.h"
#include "ui/forms/search_grid.h"

namespace ostrelina::testing {
namespace {

// Municipality key used both for new stations and for the search.
const QString kCampoGrande = QStringLiteral("5002704");
// Key of a shipped station, which is protected from edits.
const QString kCampoGrandeStation = QStringLiteral("83611");

// Station window fixture; station keys are compared as text.
class StationRegistryTest : public RegistryTest {
protected:
  // The window is released before the base teardown, as in the other registry fixtures.
  void TearDown() override {
    window_.reset();
    RegistryTest::TearDown();
  }
  // Replaces any earlier window and processes events so it is ready to be driven.
  StationRegistryWindow& Open() {
    window_ = std::make_unique<StationRegistryWindow>(*conexao_);
    window_->show();
    QApplication::processEvents();
    return *window_;
  }
  // Compares `ID_ESTACAO` as text; returns -1 when the station is not listed.
  int Row(const QString& key) {
    StationRecords& stations = window_->Stations();
    for (int r = 0; r < stations.QuantidadeRegistros(); ++r)
      if (stations.Text(r, QStringLiteral("ID_ESTACAO")) == key) return r;
    return -1;
  }
  // Fills everything a new station needs. Both coordinates are 20°27'00", which is 20 + 27/60 =
  // 20.45 degrees.
  void FillNewStation(const QString& name) {
    StationRegistryWindow& w = *window_;
    Type(w.Name(), name);
    Choose(w.State(), QStringLiteral("MS"));
    Choose(w.Municipality(), kCampoGrande);
    for (CoordinateEdit* edit : {w.Latitude(), w.Longitude()}) {
      Type(edit->Degrees(), QStringLiteral("20"));
      Type(edit->Minutes(), QStringLiteral("27"));
      Type(edit->Seconds(), QStringLiteral("0"));
    }
    w.Altitude()->setValue(530.5);
  }
  std::unique_ptr<StationRegistryWindow> window_;
};

TEST_F(StationRegistryTest, ANewStationHasTwelveMonthsOfZerosAndIsStoredWithThem) {
  StationRegistryWindow& w = Open();
  w.NewRecordAction()->trigger();
  ClimateRecords& climate = w.Climate();
  // A new station starts with one row per month, each dated the 15th of that month of 1900, with
  // every value zero.
  ASSERT_EQ(climate.QuantidadeRegistros(), 12);
  for (int month = 0; month < 12; ++month) {
    EXPECT_EQ(climate.Value(month, QStringLiteral("DATA_CLIMA")).toDate(), QDate(1900, month + 1, 15));
    for (const QString& column : ClimateRecords::ValueColumns())
      EXPECT_EQ(climate.Value(month, column).toDouble(), 0.0) << month << column.toStdString();
  }
  // Row 2 is March, because rows run from January at index 0.
  EXPECT_EQ(climate.Text(2, QStringLiteral("MES")), QStringLiteral("Março"));
  FillNewStation(QStringLiteral("Estação da Fazenda"));
  // Typed into the grid: March's rain.
  climate.SetRegistroAtual(2);
  climate.Editar();
  climate.SetValue(2, QStringLiteral("PRECIPTACAO"), 180.4);
  climate.SetValue(2, QStringLiteral("TEMP_MAX"), 31);
  w.SaveDetailAction()->trigger();
  Capture(w, QStringLiteral("estacao"));
  {
    MessageBoxAnswerer none({});
    ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  }

  // Station keys are text and are trimmed before being used in further queries.
  const QString key =
      Scalar(QStringLiteral("SELECT ID_ESTACAO FROM ESTACAO WHERE NOME_ESTACAO = 'Estação da Fazenda'")).toString().trimmed();
  ASSERT_FALSE(key.isEmpty());
  // A station made in the window is stored with type 2, the same as a copy.
  EXPECT_EQ(Count(QStringLiteral("SELECT TIPO_REGISTRO FROM ESTACAO WHERE ID_ESTACAO = ?"), {key}), 2);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT ALTITUDE FROM ESTACAO WHERE ID_ESTACAO = ?"), {key}).toDouble(), 530.5);
  // Rounding after scaling by 1e5 avoids comparing doubles exactly: -20.45 × 1e5 = -2045000, so
  // the latitude is stored as negative.
  EXPECT_EQ(std::llround(Scalar(QStringLiteral("SELECT LATITUDE FROM ESTACAO WHERE ID_ESTACAO = ?"), {key}).toDouble() * 1e5),
            -2045000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLIMA WHERE ID_ESTACAO = ?"), {key}), 12);
  // Only March has rain, so the sum of all twelve months is 180.4.
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT SUM(PRECIPTACAO) FROM CLIMA WHERE ID_ESTACAO = ?"), {key}).toDouble(),
                   180.4);

  // A user station can be changed and deleted; its months go with it.
  w.Stations().SetRegistroAtual(Row(key));
  EXPECT_TRUE(w.EditRecordAction()->isEnabled());
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ESTACAO WHERE ID_ESTACAO = ?"), {key}), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLIMA WHERE ID_ESTACAO = ?"), {key}), 0);
}

// A shipped station stays as it is; its copy belongs to the user and can be
// changed.
TEST_F(StationRegistryTest, ACopiedStandardStationIsEditableWhileTheOriginalIsNot) {
  StationRegistryWindow& w = Open();
  // The shipped station must be listed. It may be copied but neither edited nor deleted.
  const int original = Row(kCampoGrandeStation);
  ASSERT_GE(original, 0);
  w.Stations().SetRegistroAtual(original);
  EXPECT_FALSE(w.EditRecordAction()->isEnabled());
  EXPECT_FALSE(w.DeleteRecordAction()->isEnabled());
  EXPECT_TRUE(w.CopyAction()->isEnabled());
  const double januaryRain = w.Climate().Value(0, QStringLiteral("PRECIPTACAO")).toDouble();
  EXPECT_GT(januaryRain, 0);
  const QString name = w.Stations().Text(original, QStringLiteral("NOME_ESTACAO"));

  // Copying opens an edit on the registration page with the original's name prefixed by "Cópia de
  // ", plus its coordinates and all twelve months.
  w.CopyAction()->trigger();
  ASSERT_TRUE(w.Stations().EmEdicao());
  EXPECT_EQ(w.PaginaAtiva(), StandardWindow::kPaginaCadastro);
  EXPECT_EQ(w.Name()->text(), QStringLiteral("Cópia de ") + name);
  EXPECT_EQ(w.Latitude()->Degrees()->text(), QStringLiteral("20"));
  EXPECT_EQ(w.Climate().QuantidadeRegistros(), 12);
  EXPECT_DOUBLE_EQ(w.Climate().Value(0, QStringLiteral("PRECIPTACAO")).toDouble(), januaryRain);
  MessageBoxAnswerer none({});
  // The saved copy is a user station, with the same total rain as the original.
  ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  const QString copy = Scalar(QStringLiteral("SELECT ID_ESTACAO FROM ESTACAO WHERE NOME_ESTACAO = ?"),
                              {QStringLiteral("Cópia de ") + name})
                           .toString()
                           .trimmed();
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_EQ(Count(QStringLiteral("SELECT TIPO_REGISTRO FROM ESTACAO WHERE ID_ESTACAO = ?"), {copy}), 2);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT SUM(PRECIPTACAO) FROM CLIMA WHERE ID_ESTACAO = ?"), {copy}).toDouble(),
                   Scalar(QStringLiteral("SELECT SUM(PRECIPTACAO) FROM CLIMA WHERE ID_ESTACAO = ?"), {kCampoGrandeStation})
                       .toDouble());

  // The copy is the user's to change.
  w.Stations().SetRegistroAtual(Row(copy));
  ASSERT_TRUE(w.EditRecordAction()->isEnabled());
  w.EditRecordAction()->trigger();
  w.Climate().SetRegistroAtual(0);
  w.Climate().Editar();
  w.Climate().SetValue(0, QStringLiteral("PRECIPTACAO"), januaryRain + 10);
  ASSERT_TRUE(w.Salvar());
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT PRECIPTACAO FROM CLIMA WHERE ID_ESTACAO = ? AND DATA_CLIMA = ?"),
                          {copy, QDate(1900, 1, 15)})
                       .toDouble(),
                   januaryRain + 10);
  // The original is untouched and still protected; a second copy gets a
  // name of its own.
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT PRECIPTACAO FROM CLIMA WHERE ID_ESTACAO = ? AND "
                                         "EXTRACT(MONTH FROM DATA_CLIMA) = 1"),
                          {kCampoGrandeStation})
                       .toDouble(),
                   januaryRain);
  // "Cópia de <name>" is already taken, so a second copy is named with " (2)". Cancelling it
  // leaves a single station whose name starts with "Cópia de ".
  w.Stations().SetRegistroAtual(Row(kCampoGrandeStation));
  EXPECT_FALSE(w.EditRecordAction()->isEnabled());
  w.CopyAction()->trigger();
  EXPECT_EQ(w.Name()->text(), QStringLiteral("Cópia de %1 (2)").arg(name));
  w.CancelRecordAction()->trigger();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ESTACAO WHERE NOME_ESTACAO LIKE 'Cópia de %'")), 1);
}

TEST_F(StationRegistryTest, SearchingNeedsTheStateAndTheMunicipality) {
  StationRegistryWindow& w = Open();
  // With no search applied, every station is listed.
  const int all = w.Stations().QuantidadeRegistros();
  EXPECT_GT(all, 300);
  Capture(w, QStringLiteral("estacoes"));
  {
    // The municipality is cleared both before and after the state is chosen, so the search has a
    // state but no municipality.
    Choose(w.SearchMunicipality(), QVariant());
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    Choose(w.SearchState(), QStringLiteral("MS"));
    w.SearchMunicipality()->SetKey(QVariant());
    w.SearchButton()->click();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Informe o município antes de pesquisar.")});
    EXPECT_EQ(w.focusWidget(), w.SearchMunicipality());
  }
  {
    // The state is cleared while a municipality is chosen, which must be refused as well.
    w.SearchState()->SetKey(QVariant());
    Choose(w.SearchMunicipality(), kCampoGrande);
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    w.SearchButton()->click();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Informe o Estado antes de pesquisar.")});
  }
  // With both chosen, every result is in that municipality, and the shipped station is among them.
  Choose(w.SearchState(), QStringLiteral("MS"));
  Choose(w.SearchMunicipality(), kCampoGrande);
  w.SearchButton()->click();
  ASSERT_GE(w.Stations().QuantidadeRegistros(), 1);
  for (int r = 0; r < w.Stations().QuantidadeRegistros(); ++r)
    EXPECT_EQ(w.Stations().Text(r, QStringLiteral("ID_MUNICIPIO")), kCampoGrande);
  EXPECT_GE(Row(kCampoGrandeStation), 0);
}

TEST_F(StationRegistryTest, NamesAndClimateValuesAreChecked) {
  StationRegistryWindow& w = Open();
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM ESTACAO"));
  // The shipped station's name in upper case must be refused as taken, with the focus sent back to
  // the name editor.
  const QString existing = Scalar(QStringLiteral("SELECT NOME_ESTACAO FROM ESTACAO WHERE ID_ESTACAO = ?"),
                                  {kCampoGrandeStation}).toString().trimmed();
  w.NewRecordAction()->trigger();
  FillNewStation(existing.toUpper());
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Já existe uma estação cadastrada com o nome informado.")});
    EXPECT_EQ(w.focusWidget(), w.Name());
  }
  Type(w.Name(), QStringLiteral("Estação nova"));
  // Row 6 is July. A minimum of 20 above a maximum of 10 is refused, naming the month, and the
  // focus goes to the climate grid.
  w.Climate().SetRegistroAtual(6);
  w.Climate().Editar();
  w.Climate().SetValue(6, QStringLiteral("TEMP_MIN"), 20);
  w.Climate().SetValue(6, QStringLiteral("TEMP_MAX"), 10);
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts,
              QStringList{QStringLiteral("A temperatura mínima de julho não pode ser maior que a máxima.")});
    EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.ClimateGrid()->Visao()));
  }
  // A maximum of 29 is not below the minimum of 20, so the station saves and one row is added.
  w.Climate().SetValue(6, QStringLiteral("TEMP_MAX"), 29);
  MessageBoxAnswerer none({});
  EXPECT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ESTACAO")), before + 1);
}

// A station that farms use cannot be deleted: the refusal names them.
TEST_F(StationRegistryTest, AStationFarmsUseIsNotDeleted) {
  StationRegistryWindow& w = Open();
  w.NewRecordAction()->trigger();
  FillNewStation(QStringLiteral("Estação usada"));
  ASSERT_TRUE(w.Salvar());
  const QString key =
      Scalar(QStringLiteral("SELECT ID_ESTACAO FROM ESTACAO WHERE NOME_ESTACAO = 'Estação usada'")).toString().trimmed();
  // Farm 1 now uses the new station, so deleting it must be refused.
  Exec(QStringLiteral("UPDATE FAZENDA SET ID_ESTACAO = ? WHERE ID_FAZENDA = 1"), {key});
  w.Stations().SetRegistroAtual(Row(key));
  ErrorDialogReader errors;
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  // One refusal, ending with the farm's name. The station, its twelve climate rows and its loaded
  // months all remain.
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].endsWith(QStringLiteral("\nFazendas: Fazenda Demonstração.")))
      << errors.messages[0].toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLIMA WHERE ID_ESTACAO = ?"), {key}), 12);
  EXPECT_GE(Row(key), 0);
  EXPECT_EQ(w.Climate().QuantidadeRegistros(), 12);
}

}  // namespace
}  // namespace ostrelina::testing
