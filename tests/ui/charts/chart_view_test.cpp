/*
 * Checks ChartView, the QChartView that draws one ChartSetup. It picks the series kind and pen
 * from the line style and the axes from the chart's layout. It saves, copies or prints the picture
 * with an optional title band, and it toggles a cross-hair by clicking. Pixel checks render a
 * shown 640 x 400 view and count matching colours inside the plot rectangle. Text checks paint
 * onto TextPage, whose engine records every string drawn. NearestPointIndex, the cross-hair's
 * lookup, is tested on plain point lists before the mouse test drives it with synthetic events.
 */
#include "ui/charts/chart_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "common/sim_exceptions.h"
#include "ui/charts/chart_time.h"

namespace ostrelina {
namespace {

using testing::ChartRunStart;
using testing::CountPixels;
using testing::HandRun;

// Series of the view's own QChart, in the order Draw added them.
QList<QAbstractSeries*> Series(ChartView& view) { return view.chart()->series(); }

// A 640 x 400 view, shown so that it lays out like a window would.
void Show(ChartView& view) {
  // processEvents lets show() finish the layout, so the plot area and the view size are final
  // before drawing or grabbing.
  view.resize(640, 400);
  view.show();
  QApplication::processEvents();
}

// Maps the plot area from chart to scene to view coordinates, then shrinks it by 2 pixels on each
// side so the axis lines are left out of the count.
int PixelsInPlot(ChartView& view, const QImage& image, QColor color) {
  const QRect plot = view.mapFromScene(view.chart()->mapToScene(view.chart()->plotArea())).boundingRect();
  return CountPixels(image.copy(plot.adjusted(2, 2, -2, -2)), color, 60);
}

// Colours are given as 0xRRGGBB. The background fills the corner pixel, and a 3-pixel red line
// leaves more than 300 red pixels in the plot; after a recolour and redraw the red is gone.
TEST(ChartView, PictureShowsTheSeriesInItsColourOverTheBackground) {
  HandRun run({0, 1, 2, 3, 4});
  auto chart = run.Chart("Peso Vivo", {&run.Series("Peso Vivo", "kg", {300, 320, 310, 340, 360})});
  chart->SetBackGroundColor(0xFFFFE0);
  chart->Series(0).SetSeriesColor(0xFF0000);
  chart->Series(0).SetLineThickness(3);
  ChartView view;
  Show(view);
  view.Draw(*chart);
  QApplication::processEvents();

  QTemporaryDir dir;
  const QString png = dir.filePath("grafico.png");
  const QString bmp = dir.filePath("grafico.bmp");
  // The file format follows the suffix, so the same view is saved once as PNG and once as BMP at
  // the view's size.
  view.SaveImage(png);
  view.SaveImage(bmp);
  const QImage fromPng(png);
  const QImage fromBmp(bmp);
  ASSERT_FALSE(fromPng.isNull());
  EXPECT_EQ(fromPng.size(), QSize(640, 400));
  EXPECT_EQ(fromBmp.size(), QSize(640, 400));
  QFile bmpFile(bmp);
  ASSERT_TRUE(bmpFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(bmpFile.read(2), QByteArray("BM")) << "a bitmap, not a PNG under another name";

  EXPECT_EQ(fromPng.pixelColor(3, 3), QColor(0xFF, 0xFF, 0xE0)) << "the chart's background colour";
  EXPECT_GT(PixelsInPlot(view, fromPng, Qt::red), 300) << "a thick red line across the plot";

  // Another colour for the series: the red line is gone from the plot.
  chart->Series(0).SetSeriesColor(0x0000FF);
  view.Draw(*chart);
  QApplication::processEvents();
  const QImage blue = view.Image();
  EXPECT_LT(PixelsInPlot(view, blue, Qt::red), 10);
  EXPECT_GT(PixelsInPlot(view, blue, Qt::blue), 300);

  view.CopyToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(640, 400));

  // An unsupported suffix and a folder that does not exist both throw EChartExport.
  EXPECT_THROW(view.SaveImage(dir.filePath("grafico.gif")), EChartExport);
  EXPECT_THROW(view.SaveImage(dir.filePath("sem/pasta/grafico.png")), EChartExport);
}

// A paint device that keeps the text drawn on it, to see what a picture or
// a print says without reading pixels.
class TextRecorder : public QPaintEngine {
public:
  // Declaring every feature keeps QPainter from turning text into paths, so text reaches
  // drawTextItem; every other drawing call is dropped.
  TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
  Type type() const override { return QPaintEngine::User; }
  QStringList texts;
};

class TextPage : public QPaintDevice {
public:
  // paintEngine() is const, but QPainter needs an engine it can change, hence the mutable member.
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable TextRecorder engine;

protected:
  // Fixed 800 x 600 pixels at 96 dpi. The millimetre sizes agree with that: 800 / 96 * 25.4 is
  // about 211, and 600 / 96 * 25.4 is about 158.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return 800;
      case PdmHeight: return 600;
      case PdmWidthMM: return 211;
      case PdmHeightMM: return 158;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return 256;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }
};

// PaintTitled writes each title line and then the chart, so the recorded texts hold the three
// lines and more. SaveImage with a title adds a band above the 640 x 400 chart, without one it
// adds none, and Print goes through the same painting.
TEST(ChartView, ExportedPicturesAndPrintsCarryTheirTitleAboveTheChart) {
  HandRun run({0, 1, 2, 3});
  auto chart = run.Chart("Peso Vivo", {&run.Series("Peso Vivo", "kg", {300, 320, 340, 360})});
  ChartView view;
  Show(view);
  view.Draw(*chart);
  QApplication::processEvents();
  const QStringList title{"Peso Vivo", "Cenário: Recria a pasto", "Fazenda: Santa Luzia"};

  // The lines are drawn, the chart under them.
  TextPage page;
  {
    // The painter is scoped so that it ends before the recorded texts are read.
    QPainter painter(&page);
    view.PaintTitled(painter, QRectF(0, 0, 800, 600), title);
  }
  for (const QString& line : title) { EXPECT_TRUE(page.engine.texts.contains(line)) << line.toStdString(); }
  EXPECT_GT(page.engine.texts.size(), title.size()) << "the chart's own texts (axes) follow";

  // The picture grows by a band holding dark text; the chart below it is
  // the one shown, at its size.
  QTemporaryDir dir;
  const QString png = dir.filePath("titulo.png");
  view.SaveImage(png, title);
  const QImage image(png);
  ASSERT_EQ(image.width(), 640);
  const int band = image.height() - 400;
  ASSERT_GT(band, 30) << "three lines of title";
  EXPECT_GT(CountPixels(image.copy(0, 0, 640, band), Qt::black, 90), 50);
  view.SaveImage(dir.filePath("sem.png"));
  EXPECT_EQ(QImage(dir.filePath("sem.png")).size(), QSize(640, 400)) << "no title, no band";

  // A print into a PDF goes through the same painting.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("grafico.pdf"));
  view.Print(printer, title);
  QFile pdf(dir.filePath("grafico.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(4) == "%PDF");
}

// Every line style except ltPoints gives a QLineSeries whose pen style matches and whose width
// equals the thickness. ltPoints gives a QScatterSeries whose marker size grows with the
// thickness, above 10 for a thickness of 4.
TEST(ChartView, LineTypesGivePointsOrLinesWithTheirPen) {
  struct Case {
    LineStyle lineType;
    bool points;
    Qt::PenStyle pen;
  };
  const Case cases[] = {{LineStyle::ltSolid, false, Qt::SolidLine},
                        {LineStyle::ltDash, false, Qt::DashLine},
                        {LineStyle::ltDot, false, Qt::DotLine},
                        {LineStyle::ltPoints, true, Qt::SolidLine}};
  for (const Case& c : cases) {
    HandRun run({0, 1, 2});
    auto chart = run.Chart("IMS", {&run.Series("IMS", "kg/dia", {6, 7, 8})});
    chart->Series(0).SetLineType(c.lineType);
    chart->Series(0).SetLineThickness(4);
    chart->Series(0).SetSeriesColor(0x00AA00);
    ChartView view;
    view.Draw(*chart);
    ASSERT_EQ(Series(view).size(), 1);
    QAbstractSeries* s = Series(view).front();
    SCOPED_TRACE(static_cast<int>(c.lineType));
    if (c.points) {
      auto* scatter = qobject_cast<QScatterSeries*>(s);
      ASSERT_NE(scatter, nullptr);
      EXPECT_EQ(scatter->color(), QColor(0x00, 0xAA, 0x00));
      EXPECT_GT(scatter->markerSize(), 4 + 2 * 3) << "thickness sets the mark size";
    } else {
      auto* line = qobject_cast<QLineSeries*>(s);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->pen().style(), c.pen);
      EXPECT_EQ(line->pen().width(), 4);
      EXPECT_EQ(line->color(), QColor(0x00, 0xAA, 0x00));
    }
    EXPECT_EQ(s->name(), QStringLiteral("IMS"));
    EXPECT_EQ(qobject_cast<QXYSeries*>(s)->count(), 3);
  }
}

// The left axis spans both kg series, 150 to 340. The right axis holds the gain, whose missing
// first value makes drawing start at index 1 and skip the later -1, leaving 1.0, 1.1 and 1.2. The
// fixed MinX of 1 becomes the run start plus one day, and the maximum is the last time, 4.
TEST(ChartView, AxesShowTheModelsRangesTitlesAndAppearance) {
  HandRun run({0, 1, 2, 3, 4});
  VariableVector& lw = run.Series("Peso Vivo", "kg", {300, 310, 320, 330, 340});
  VariableVector& carcass = run.Series("Peso de Carcaça", "kg", {150, 155, 160, 165, 170});
  VariableVector& gain = run.Series("Ganho", "kg/dia", {-1, 1.0, 1.1, -1, 1.2});
  auto chart = run.Chart("Pesos", {&lw, &carcass, &gain});
  chart->Series(2).SetVertAxis(VerticalAxis::vaRight);
  chart->SetMinX(1);
  chart->SetMinXAutomatic(false);
  chart->SetShowGrid(false);
  chart->SetLegendPosition(LegendPlacement::lpBottom);
  chart->SetFontSize(11);
  chart->SetFontColor(0x800000);

  ChartView view;
  view.Draw(*chart);
  auto* x = qobject_cast<QDateTimeAxis*>(view.AxisX());
  ASSERT_NE(x, nullptr) << "dates shown";
  EXPECT_EQ(x->min().date(), QDate(2026, 3, 2)) << "a fixed time limit counts from the run's start";
  EXPECT_EQ(x->max().date(), QDate(2026, 3, 5));
  auto* left = qobject_cast<QValueAxis*>(view.AxisLeft());
  auto* right = qobject_cast<QValueAxis*>(view.AxisRight());
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_DOUBLE_EQ(left->min(), 150);
  EXPECT_DOUBLE_EQ(left->max(), 340);
  EXPECT_DOUBLE_EQ(right->min(), 1.0) << "missing values are not drawn";
  EXPECT_DOUBLE_EQ(right->max(), 1.2);
  EXPECT_EQ(left->titleText(), QStringLiteral("Peso Vivo (kg)")) << "one line per unit";
  EXPECT_EQ(right->titleText(), QStringLiteral("Ganho (kg/dia)"));
  // The axis is titled by what its labels show: dates.
  EXPECT_EQ(x->titleText(), QStringLiteral("Data"));
  // Ticks at round values inside the range.
  EXPECT_EQ(left->tickType(), QValueAxis::TicksDynamic);
  EXPECT_DOUBLE_EQ(left->tickAnchor(), 0);
  EXPECT_DOUBLE_EQ(left->tickInterval(), 50);
  EXPECT_EQ(qobject_cast<QXYSeries*>(Series(view)[2])->count(), 3) << "first value missing: from index 1";
  for (QAbstractAxis* axis : {view.AxisX(), view.AxisLeft(), view.AxisRight()}) {
    EXPECT_FALSE(axis->isGridLineVisible());
    EXPECT_EQ(axis->labelsFont().pointSize(), 11);
    EXPECT_EQ(axis->labelsColor(), QColor(0x80, 0, 0));
  }
  EXPECT_EQ(view.chart()->legend()->alignment(), Qt::AlignBottom);

  // Times from the start instead of dates; no series on the right.
  chart->SetShowDateTime(false);
  chart->Series(2).SetVertAxis(VerticalAxis::vaLeft);
  view.Draw(*chart);
  auto* days = qobject_cast<QValueAxis*>(view.AxisX());
  ASSERT_NE(days, nullptr);
  EXPECT_DOUBLE_EQ(days->min(), 1);
  EXPECT_DOUBLE_EQ(days->max(), 4);
  EXPECT_EQ(view.AxisRight(), nullptr);
  EXPECT_EQ(view.chart()->axes().size(), 2);
  EXPECT_EQ(view.AxisLeft()->titleText(), QStringLiteral("Peso Vivo (kg)<br>Ganho (kg/dia)"));
}

// Moving the second series to the right axis and back must leave as many scene items as before, so
// Draw replaces the former axes and series instead of stacking them.
TEST(ChartView, RedrawingLeavesNothingOfTheFormerDrawingBehind) {
  HandRun run({0, 1, 2, 3});
  VariableVector& lw = run.Series("Peso Vivo", "kg", {300, 310, 320, 330});
  VariableVector& gain = run.Series("Ganho", "kg/dia", {1, 1.1, 1.2, 1.3});
  auto chart = run.Chart("Peso Vivo", {&lw, &gain});
  ChartView view;
  Show(view);
  view.Draw(*chart);
  QApplication::processEvents();
  const qsizetype items = view.scene()->items().size();
  for (VerticalAxis axis : {VerticalAxis::vaRight, VerticalAxis::vaLeft}) {
    chart->Series(1).SetVertAxis(axis);
    view.Draw(*chart);
    QApplication::processEvents();
  }
  EXPECT_EQ(view.scene()->items().size(), items);
}

// The test expects a refused layout to throw before the view changes, so the former series and its
// left maximum of 310 are still shown.
TEST(ChartView, InvertedFixedLimitsAreRefusedAndTheDrawingStays) {
  HandRun run({0, 1});
  auto chart = run.Chart("Peso Vivo", {&run.Series("Peso Vivo", "kg", {300, 310})});
  ChartView view;
  view.Draw(*chart);
  chart->SetMinY(400), chart->SetMinYAutomatic(false);
  chart->SetMaxY(350), chart->SetMaxYAutomatic(false);
  try {
    view.Draw(*chart);
    FAIL() << "inverted limits drawn";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Valor mínimo informado para o eixo do gráfico é maior do que o valor máximo");
  }
  EXPECT_EQ(Series(view).size(), 1);
  EXPECT_DOUBLE_EQ(qobject_cast<QValueAxis*>(view.AxisLeft())->max(), 310);
}

// --- Cross-hair -------------------------------------------------------------

TEST(ChartCrossHair, NearestPointByProportionThenLocalSearch) {
  // Evenly spaced points: 2.2 gives 2, 2.6 gives 3, and x values outside the range clamp to the
  // first or last index.
  const QList<QPointF> even = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  // Missing values leave gaps: the proportional guess lands on the wrong point.
  const QList<QPointF> gaps = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {50, 0}, {100, 0}};
  struct Case {
    const QList<QPointF>* points;
    double x;
    int expected;
  };
  // With gaps the answer is still the nearest x: 20 is 17 from 3 and 30 from 50, giving index 3;
  // 80 gives 100 at index 5; 49 gives 50 at index 4.
  const Case cases[] = {{&even, 2.2, 2}, {&even, 2.6, 3}, {&even, -5, 0},  {&even, 9, 4},
                        {&gaps, 2.9, 3}, {&gaps, 20, 3},  {&gaps, 80, 5}, {&gaps, 49, 4}};
  for (const Case& c : cases) EXPECT_EQ(NearestPointIndex(*c.points, c.x), c.expected) << c.x;
  // An empty list gives -1, and a single point gives 0 wherever x is.
  EXPECT_EQ(NearestPointIndex({}, 1), -1);
  EXPECT_EQ(NearestPointIndex({{5, 1}}, 1), 0);
}

void Mouse(ChartView& view, QEvent::Type type, QPointF at) {
  // Input reaches QGraphicsView through its viewport. A move carries no button, and a press
  // carries the left one as both the cause and the held state.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &event);
}

// Moving the mouse does nothing until a click turns the cross-hair on. The values of the nearest
// point, index 2, are then shown with two decimals, and the time as the date of that day. Leaving
// the plot hides it without turning it off, and a second click turns it off for later moves too.
TEST(ChartCrossHair, ClickTogglesValuesThatFollowTheMouseInsideThePlot) {
  HandRun run({0, 1, 2, 3, 4});
  VariableVector& lw = run.Series("Peso Vivo", "kg", {300, 310, 320, 330, 340});
  VariableVector& dmi = run.Series("IMS", "kg/dia", {6, 6.5, 7, 7.5, 8});
  auto chart = run.Chart("Peso Vivo", {&lw, &dmi});
  ChartView view;
  Show(view);
  view.Draw(*chart);
  QApplication::processEvents();

  QChart* c = view.chart();
  auto* lwSeries = qobject_cast<QXYSeries*>(Series(view).front());
  // Just right of day 2 (3 March), at some height inside the plot.
  const QPointF day2 = c->mapToPosition(QPointF(DayNumberToMSecs(ChartRunStart() + 2.1), 320), lwSeries);
  const QPointF at = view.mapFromScene(c->mapToScene(day2));
  // A point 20 pixels above and left of the plot's top-left corner, certainly outside the plot
  // area.
  const QPointF outside = view.mapFromScene(c->mapToScene(c->plotArea().topLeft() - QPointF(20, 20)));

  Mouse(view, QEvent::MouseMove, at);
  EXPECT_FALSE(view.CrossHair().Shown()) << "off until a click";
  Mouse(view, QEvent::MouseButtonPress, at);
  ASSERT_TRUE(view.CrossHairOn());
  EXPECT_TRUE(view.CrossHair().Shown());
  EXPECT_EQ(view.CrossHair().ValueTexts(), (QStringList{"320,00", "7,00"}));
  EXPECT_EQ(view.CrossHair().XText(), QStringLiteral("03/03/2026"));

  Mouse(view, QEvent::MouseMove, outside);
  EXPECT_FALSE(view.CrossHair().Shown()) << "outside the plot area";
  Mouse(view, QEvent::MouseMove, at);
  EXPECT_TRUE(view.CrossHair().Shown());

  Mouse(view, QEvent::MouseButtonPress, at);
  EXPECT_FALSE(view.CrossHairOn());
  EXPECT_FALSE(view.CrossHair().Shown());
  Mouse(view, QEvent::MouseMove, at);
  EXPECT_FALSE(view.CrossHair().Shown());
}

}  // namespace
}  // namespace ostrelina
