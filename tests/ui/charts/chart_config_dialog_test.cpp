#include "ui/charts/chart_config_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "../../support/recording_interaction.h"
#include "charts/chart_fixture.h"
#include "ui/charts/color_button.h"

namespace ostrelina {
namespace {

using testing::HandRun;

// A dialog on a chart of live weight (300 to 340 kg) on the left and
// intake (6 to 8 kg/dia) as a second series, over days 0 to 4.
class ChartConfigDialogTest : public ::testing::Test {
protected:
  ChartConfigDialogTest()
      : run({0, 1, 2, 3, 4}),
        chart(run.Chart("Peso Vivo", {&run.Series("Peso Vivo", "kg", {300, 310, 320, 330, 340}),
                                      &run.Series("IMS", "kg/dia", {6, 6.5, 7, 7.5, 8})})) {}

  template <typename T>
  T* Field(ChartConfigDialog& dialog, const char* name) {
    T* w = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Type(ChartConfigDialog& dialog, const char* field, const QString& text) {
    Field<QLineEdit>(dialog, field)->setText(text);
  }
  void Click(ChartConfigDialog& dialog, const char* button) { Field<QPushButton>(dialog, button)->click(); }

  ostrelina::testing::RecordingInteraction ui;
  HandRun run;
  std::unique_ptr<ChartSetup> chart;
};

TEST_F(ChartConfigDialogTest, ShowsTheChartsSettingsUnderTheirCaptions) {
  chart->SetMaxY(500), chart->SetMaxYAutomatic(false);
  chart->SetLegendPosition(LegendPlacement::lpTop);
  ChartConfigDialog dialog(*chart);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configuração do Gráfico"));
  auto* tabs = dialog.findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Geral"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Variáveis"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Escala"));

  EXPECT_EQ(Field<QComboBox>(dialog, "cbxPosicaoLegenda")->currentText(), QStringLiteral("Cima"));
  EXPECT_TRUE(Field<QRadioButton>(dialog, "rbtData")->isChecked());
  auto* variable = Field<QComboBox>(dialog, "cbxVariavel");
  ASSERT_EQ(variable->count(), 2);
  EXPECT_EQ(variable->itemText(1), QStringLiteral("IMS"));
  EXPECT_EQ(Field<QComboBox>(dialog, "cbxTipoLinha")->currentText(), QStringLiteral("Sólido"));
  // Automatic limits show where the data put them; fixed ones their value.
  EXPECT_EQ(Field<QLineEdit>(dialog, "edtMinY1")->text(), QStringLiteral("6"));
  EXPECT_EQ(Field<QLineEdit>(dialog, "edtMaxY1")->text(), QStringLiteral("500"));
  EXPECT_EQ(Field<QLineEdit>(dialog, "edtMinX")->text(), QStringLiteral("01/03/2026"));
  EXPECT_EQ(Field<QLineEdit>(dialog, "edtMaxX")->text(), QStringLiteral("05/03/2026"));
}

TEST_F(ChartConfigDialogTest, RefusesAMinimumAboveAFixedMaximumAndWritesNothing) {
  chart->SetMaxY(320), chart->SetMaxYAutomatic(false);
  ChartConfigDialog dialog(*chart);
  int applied = 0;
  QObject::connect(&dialog, &ChartConfigDialog::Applied, [&applied] { ++applied; });
  Field<QComboBox>(dialog, "cbxPosicaoLegenda")->setCurrentIndex(3);
  Type(dialog, "edtMinY1", "330");
  Type(dialog, "edtMinX", "2");

  EXPECT_FALSE(dialog.Apply());
  EXPECT_EQ(ui.warnings,
            std::vector<std::string>{"Valor mínimo informado para o eixo do gráfico é maior do que o valor máximo"});
  EXPECT_TRUE(chart->MinYAutomatic());
  EXPECT_TRUE(chart->MinXAutomatic()) << "no part of a refused scale is written";
  EXPECT_EQ(chart->LegendPosition(), LegendPlacement::lpRight);
  EXPECT_EQ(applied, 0);

  // OK refuses the same way and keeps the dialog open.
  dialog.show();
  Click(dialog, "btnOK");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(ui.warnings.size(), 2u);
}

TEST_F(ChartConfigDialogTest, AcceptsAValidScaleAndFixesTheLimitsSet) {
  struct Case {
    const char* what;
    QString min;
    QString max;
    bool minAutomatic;
    double minY;
    bool maxAutomatic;
    double maxY;
  };
  const Case cases[] = {
      {"both limits", "250", "350,5", false, 250, false, 350.5},
      {"a maximum not above the new minimum stays automatic", "330", "320", false, 330, true, 0},
      {"a maximum not above the data's minimum stays automatic", "6", "5", true, 0, true, 0},
      {"only the maximum", "6", "400", true, 0, false, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fresh = run.Chart("Peso Vivo", {&run.store.Vector(0), &run.store.Vector(1)});
    ChartConfigDialog dialog(*fresh);
    int applied = 0;
    QObject::connect(&dialog, &ChartConfigDialog::Applied, [&applied] { ++applied; });
    Type(dialog, "edtMinY1", c.min);
    Type(dialog, "edtMaxY1", c.max);
    ASSERT_TRUE(dialog.Apply());
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(fresh->MinYAutomatic(), c.minAutomatic);
    if (!c.minAutomatic) {
      EXPECT_DOUBLE_EQ(fresh->MinY(), c.minY);
    }
    EXPECT_EQ(fresh->MaxYAutomatic(), c.maxAutomatic);
    if (!c.maxAutomatic) {
      EXPECT_DOUBLE_EQ(fresh->MaxY(), c.maxY);
    }
    EXPECT_TRUE(fresh->MinXAutomatic() && fresh->MaxXAutomatic() && fresh->MinY2Automatic())
        << "untouched limits keep following the data";
  }
  EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(ChartConfigDialogTest, TimeLimitsAreDatesOrDaysAndAnEmptyFieldFollowsTheData) {
  chart->SetMaxY(500), chart->SetMaxYAutomatic(false);
  ChartConfigDialog dialog(*chart);
  Type(dialog, "edtMinX", "03/03/2026");
  Type(dialog, "edtMaxX", "4");
  Type(dialog, "edtMaxY1", "");
  ASSERT_TRUE(dialog.Apply());
  EXPECT_FALSE(chart->MinXAutomatic());
  EXPECT_DOUBLE_EQ(chart->MinX(), 2);
  EXPECT_FALSE(chart->MaxXAutomatic());
  EXPECT_DOUBLE_EQ(chart->MaxX(), 4);
  EXPECT_TRUE(chart->MaxYAutomatic());
  EXPECT_EQ(Field<QLineEdit>(dialog, "edtMinX")->text(), QStringLiteral("03/03/2026")) << "read again";
}

TEST_F(ChartConfigDialogTest, TextThatIsNotANumberIsRefused) {
  ChartConfigDialog dialog(*chart);
  Type(dialog, "edtMaxY2", "muito");
  EXPECT_FALSE(dialog.Apply());
  EXPECT_EQ(ui.warnings, std::vector<std::string>{"'muito' não é um valor numérico válido"});
  EXPECT_TRUE(chart->MaxY2Automatic());
}

TEST_F(ChartConfigDialogTest, GeneralAndSeriesSettingsAreWrittenBack) {
  chart->SetMinY2(1), chart->SetMinY2Automatic(false);
  ChartConfigDialog dialog(*chart);
  Field<ColorButton>(dialog, "btnCorFundo")->SetColor(QColor(0x10, 0x20, 0x30));
  Field<ColorButton>(dialog, "btnCorFonte")->SetColor(QColor(0xAA, 0xBB, 0xCC));
  Field<QComboBox>(dialog, "cbxPosicaoLegenda")->setCurrentText(QStringLiteral("Baixo"));
  Field<QSpinBox>(dialog, "spnTamanhoFonte")->setValue(12);
  Field<QCheckBox>(dialog, "chkMostrarGrid")->setChecked(false);
  Field<QRadioButton>(dialog, "rbtTempoInicio")->setChecked(true);

  // Edit the second series, then look at the first again: each keeps its own.
  auto* variable = Field<QComboBox>(dialog, "cbxVariavel");
  variable->setCurrentIndex(1);
  Field<QComboBox>(dialog, "cbxTipoLinha")->setCurrentText(QStringLiteral("Traço"));
  Field<ColorButton>(dialog, "btnCorLinha")->SetColor(QColor(0x00, 0x80, 0x00));
  Field<QSpinBox>(dialog, "spnEspessuraLinha")->setValue(3);
  Field<QComboBox>(dialog, "cbxEixoY")->setCurrentText(QStringLiteral("Direito"));
  variable->setCurrentIndex(0);
  Field<QComboBox>(dialog, "cbxTipoLinha")->setCurrentText(QStringLiteral("Pontos"));
  ASSERT_TRUE(dialog.Apply());

  EXPECT_EQ(chart->BackGroundColor(), 0x102030u);
  EXPECT_EQ(chart->FontColor(), 0xAABBCCu);
  EXPECT_EQ(chart->LegendPosition(), LegendPlacement::lpBottom);
  EXPECT_EQ(chart->FontSize(), 12);
  EXPECT_FALSE(chart->ShowGrid());
  EXPECT_FALSE(chart->ShowDateTime());
  const VectorSeries& lw = chart->Series(0);
  const VectorSeries& dmi = chart->Series(1);
  EXPECT_EQ(lw.LineType(), LineStyle::ltPoints);
  EXPECT_EQ(lw.SeriesType(), SeriesKind::skPoint);
  EXPECT_EQ(lw.VertAxis(), VerticalAxis::vaLeft);
  EXPECT_FALSE(lw.ShowDateTime());
  EXPECT_EQ(dmi.LineType(), LineStyle::ltDash);
  EXPECT_EQ(dmi.SeriesColor(), 0x008000u);
  EXPECT_EQ(dmi.LineThickness(), 3);
  EXPECT_EQ(dmi.VertAxis(), VerticalAxis::vaRight);
  EXPECT_TRUE(chart->MinY2Automatic()) << "moving a series to an axis lets that axis follow the data";
}

}  // namespace
}  // namespace ostrelina
