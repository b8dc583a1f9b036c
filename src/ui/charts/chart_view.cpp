#include "ui/charts/chart_view.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <cmath>

#include "common/number_format.h"
#include "ui/charts/chart_colors.h"
#include "ui/charts/chart_time.h"
#include "ui/charts/nice_scale.h"
#include "ui/vocabulary_text.h"

namespace ostrelina {
namespace {

Qt::Alignment LegendAlignment(LegendPlacement position) {
  switch (position) {
    case LegendPlacement::lpLeft:
      return Qt::AlignLeft;
    case LegendPlacement::lpTop:
      return Qt::AlignTop;
    case LegendPlacement::lpBottom:
      return Qt::AlignBottom;
    case LegendPlacement::lpRight:
      break;
  }
  return Qt::AlignRight;
}

Qt::PenStyle PenStyle(LineStyle lineType) {
  switch (lineType) {
    case LineStyle::ltDash:
      return Qt::DashLine;
    case LineStyle::ltDot:
      return Qt::DotLine;
    case LineStyle::ltSolid:
    case LineStyle::ltPoints:
      break;
  }
  return Qt::SolidLine;
}

// The chart's numbers follow the number format in use.
QLocale ChartLocale() {
  return NumberFormat::Current().DecimalSeparator() == ','
             ? QLocale(QLocale::Portuguese, QLocale::Brazil)
             : QLocale(QLocale::English, QLocale::UnitedStates);
}

// A range that Qt Charts can draw: a single value gets room around it.
std::pair<double, double> Drawable(const AxisRange& range) {
  if (range.Max > range.Min) return {range.Min, range.Max};
  const double room = range.Min != 0 ? std::abs(range.Min) * 0.1 : 1.0;
  return {range.Min - room, range.Min + room};
}

QString TitleHtml(const std::vector<std::string>& lines) {
  QStringList escaped;
  for (const std::string& line : lines) escaped << QString::fromStdString(line).toHtmlEscaped();
  return escaped.join(QStringLiteral("<br>"));
}

QXYSeries* MakeSeries(const VectorSeries& source, bool dates) {
  const QColor color = ToQColor(source.SeriesColor());
  const int thickness = std::max(1, source.LineThickness());
  QXYSeries* series = nullptr;
  if (source.SeriesType() == SeriesKind::skPoint) {
    auto* points = new QScatterSeries;
    points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    points->setMarkerSize(4 + 2 * thickness);
    points->setColor(color);
    points->setBorderColor(color);
    series = points;
  } else {
    auto* line = new QLineSeries;
    QPen pen(color);
    pen.setWidth(thickness);
    pen.setStyle(PenStyle(source.LineType()));
    line->setPen(pen);
    series = line;
  }
  series->setName(QString::fromStdString(source.Title()));
  QList<QPointF> points;
  const std::vector<ChartPoint> values = source.Points();
  points.reserve(static_cast<qsizetype>(values.size()));
  for (const ChartPoint& p : values) {
    points.append(QPointF(dates ? static_cast<double>(DayNumberToMSecs(p.x)) : p.x, p.y));
  }
  series->replace(points);
  return series;
}

}  // namespace

ChartView::ChartView(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  ClearChart();
}

ChartView::~ChartView() { cross_hair_.reset(); }

// Every drawing starts on a new chart: axes taken out of a chart that is
// kept leave their labels behind.
void ChartView::ClearChart() {
  cross_hair_.reset();
  QChart* previous = chart();
  setChart(new QChart);
  delete previous;
  chart()->setLocalizeNumbers(true);
  cross_hair_ = std::make_unique<ChartCrossHair>(
      *chart(), [this](double x) { return XValueText(x); }, [](double y) { return YValueText(y); });
  axis_x_ = axis_left_ = axis_right_ = nullptr;
}

void ChartView::Draw(ChartSetup& setup) {
  ChartLayout layout = setup.Plot();  // refuses inverted limits before anything changes
  ClearChart();
  setup_ = &setup;
  layout_ = std::move(layout);
  dates_ = setup.ShowDateTime();

  QChart* c = chart();
  c->setLocale(ChartLocale());
  const QColor background = ToQColor(setup.BackGroundColor());
  const QColor fontColor = ToQColor(setup.FontColor());
  // The background fills the whole picture, corners included.
  c->setBackgroundBrush(background);
  c->setBackgroundRoundness(0);
  setBackgroundBrush(background);
  QFont font = c->font();
  font.setPointSize(std::max(1, setup.FontSize()));

  QLegend* legend = c->legend();
  legend->setAlignment(LegendAlignment(setup.LegendPosition()));
  legend->setFont(font);
  legend->setLabelColor(fontColor);
  legend->setVisible(true);

  auto style = [&](QAbstractAxis* axis, const QString& title) {
    axis->setLabelsFont(font);
    axis->setLabelsColor(fontColor);
    axis->setTitleFont(font);
    axis->setTitleBrush(fontColor);
    axis->setLinePenColor(fontColor);
    axis->setGridLineVisible(setup.ShowGrid());
    axis->setMinorGridLineVisible(false);
    axis->setTitleText(title);
  };
  // The range the chart asks for, with ticks at round values (every 1, 2,
  // 2.5 or 5 times a power of ten, anchored at zero) inside it.
  auto niceRange = [](QValueAxis* axis, const AxisRange& range) {
    const auto [lo, hi] = Drawable(range);
    axis->setRange(lo, hi);
    const double step = NiceTickStep(lo, hi);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(step >= 1 ? QStringLiteral("%.0f") : step >= 0.1 ? QStringLiteral("%.1f")
                                                                          : QStringLiteral("%.2f"));
  };
  auto valueAxis = [&](const AxisRange& range, const std::vector<std::string>& title, Qt::Alignment side) {
    auto* axis = new QValueAxis;
    niceRange(axis, range);
    style(axis, TitleHtml(title));
    c->addAxis(axis, side);
    return axis;
  };

  const auto [xLo, xHi] = Drawable(layout_.Bottom);
  QString xTitle = QString::fromStdString(layout_.BottomTitle).toHtmlEscaped();
  if (dates_) {
    auto* axis = new QDateTimeAxis;
    axis->setFormat(QStringLiteral("dd/MM/yyyy"));
    axis->setRange(DayNumberToDateTime(xLo), DayNumberToDateTime(xHi));
    axis->setTickCount(7);
    axis_x_ = axis;
    // The axis is titled by what its labels show.
    xTitle = VocabText(vocab::caption::kDate);
  } else {
    auto* axis = new QValueAxis;
    niceRange(axis, layout_.Bottom);
    axis_x_ = axis;
  }
  style(axis_x_, xTitle);
  c->addAxis(axis_x_, Qt::AlignBottom);
  axis_left_ = valueAxis(layout_.Left, layout_.LeftTitle, Qt::AlignLeft);

  bool anyRight = false;
  for (int i = 0; i < setup.SeriesCount(); ++i) anyRight |= setup.Series(i).VertAxis() == VerticalAxis::vaRight;
  if (anyRight) axis_right_ = valueAxis(layout_.Right, layout_.RightTitle, Qt::AlignRight);

  // The bands first, so that the series are drawn over them.
  if (dates_) {
    auto* left = static_cast<QValueAxis*>(axis_left_);
    static const QColor kTints[] = {QColor(70, 130, 180, 38), QColor(160, 160, 160, 38)};
    for (size_t i = 0; i < bands_.size(); ++i) {
      const ChartBand& band = bands_[i];
      const double from = static_cast<double>(DayNumberToMSecs(band.FromDay));
      const double to = static_cast<double>(DayNumberToMSecs(band.ToDay));
      auto* upper = new QLineSeries;
      auto* lower = new QLineSeries;
      upper->append({QPointF(from, left->max()), QPointF(to, left->max())});
      lower->append({QPointF(from, left->min()), QPointF(to, left->min())});
      auto* area = new QAreaSeries(upper, lower);
      area->setName(band.Name);
      area->setBrush(kTints[i % 2]);
      area->setPen(Qt::NoPen);
      c->addSeries(area);
      area->attachAxis(axis_x_);
      area->attachAxis(axis_left_);
    }
  }

  for (int i = 0; i < setup.SeriesCount(); ++i) {
    const VectorSeries& source = setup.Series(i);
    QXYSeries* series = MakeSeries(source, dates_);
    c->addSeries(series);
    series->attachAxis(axis_x_);
    series->attachAxis(source.VertAxis() == VerticalAxis::vaRight ? axis_right_ : axis_left_);
  }
  if (hair_on_) cross_hair_->Hide();
}

QString ChartView::XValueText(double axisValue) const {
  if (dates_) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(axisValue)))
        .toString(QStringLiteral("dd/MM/yyyy"));
  }
  return QString::fromStdString(NumberFormat::Current().General(axisValue, 6));
}

QString ChartView::YValueText(double value) {
  return QString::fromStdString(NumberFormat::Current().Number(value, 15, ChartDecimals(value)));
}

QImage ChartView::Image(const QStringList& title) {
  // The picture is the chart itself, without the cross-hair.
  cross_hair_->Hide();
  if (title.isEmpty()) return grab().toImage();
  QImage probe(1, 1, QImage::Format_ARGB32);
  const QSize chart = viewport()->size();
  QImage image(chart.width(), chart.height() + static_cast<int>(std::ceil(TitleHeight(title, &probe))),
               QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintTitled(painter, QRectF(QPointF(0, 0), QSizeF(image.size())), title);
  return image;
}

void ChartView::SaveImage(const QString& fileName, const QStringList& title) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  const char* format = suffix == QLatin1String("bmp") ? "BMP" : suffix == QLatin1String("png") ? "PNG" : nullptr;
  if (!format) {
    throw EChartExport(QStringLiteral("Não foi possível gravar o arquivo \"%1\": formato de imagem desconhecido")
                           .arg(fileName)
                           .toStdString());
  }
  QImageWriter writer(fileName, format);
  if (!writer.write(Image(title))) {
    throw EChartExport(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, writer.errorString()).toStdString());
  }
}

void ChartView::CopyToClipboard() { QGuiApplication::clipboard()->setImage(Image()); }

void ChartView::Print(QPrinter& printer, const QStringList& title) {
  QPainter painter(&printer);
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  PaintTitled(painter, QRectF(0, 0, page.width(), page.height()), title);
}

QFont ChartView::TitleFont(int line) const {
  // The first line names the chart; the others (scenario, farm) are smaller.
  QFont font = chart() ? chart()->font() : this->font();
  font.setPointSizeF((font.pointSizeF() > 0 ? font.pointSizeF() : 9) * (line == 0 ? 1.4 : 1.1));
  font.setBold(line == 0);
  return font;
}

double ChartView::TitleHeight(const QStringList& title, QPaintDevice* device) const {
  if (title.isEmpty()) return 0;
  double height = 0;
  for (int i = 0; i < title.size(); ++i) height += QFontMetricsF(TitleFont(i), device).lineSpacing();
  // Half a line of space above and below the lines.
  return height + QFontMetricsF(TitleFont(1), device).lineSpacing();
}

void ChartView::PaintTitled(QPainter& painter, const QRectF& area, const QStringList& title) {
  cross_hair_->Hide();
  QPaintDevice* device = painter.device();
  double top = area.top();
  if (!title.isEmpty()) {
    top += QFontMetricsF(TitleFont(1), device).lineSpacing() / 2;
    painter.save();
    painter.setPen(Qt::black);
    for (int i = 0; i < title.size(); ++i) {
      const QFont font = TitleFont(i);
      const QFontMetricsF metrics(font, device);
      painter.setFont(font);
      const QRectF line(area.left(), top, area.width(), metrics.lineSpacing());
      painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                       metrics.elidedText(title[i], Qt::ElideRight, area.width()));
      top += metrics.lineSpacing();
    }
    painter.restore();
    top = area.top() + TitleHeight(title, device);
  }
  const QRectF rest(area.left(), top, area.width(), std::max(0.0, area.bottom() - top));
  QSizeF size = QSizeF(viewport()->size());
  size.scale(rest.size(), Qt::KeepAspectRatio);
  render(&painter, QRectF(QPointF(rest.left() + (rest.width() - size.width()) / 2, rest.top()), size),
         viewport()->rect());
}

void ChartView::SetCrossHairOn(bool on) {
  hair_on_ = on;
  if (!on) cross_hair_->Hide();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QChartView::mousePressEvent(event);
    return;
  }
  SetCrossHairOn(!hair_on_);
  if (hair_on_) cross_hair_->Follow(mapToScene(event->position().toPoint()));
  event->accept();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  if (hair_on_) cross_hair_->Follow(mapToScene(event->position().toPoint()));
  QChartView::mouseMoveEvent(event);
}

void ChartView::leaveEvent(QEvent* event) {
  cross_hair_->Hide();
  QChartView::leaveEvent(event);
}

}  // namespace ostrelina
