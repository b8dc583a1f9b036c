/*
 * Lays out and paints a ReportDocument on any paint device in two passes. Layout measures each
 * block with the device's font metrics (heights, plus column widths and row heights for tables and
 * field lists), then packs the title, blocks and row ranges into pages. PaintPage then draws one
 * page's placements and its footer. Layout must run before PaintPage, because painting reads only
 * the measured and placed state. Print drives both passes over a paged device, and ReportPdf,
 * WriteReportPdf and RenderReportPage each run a new renderer into a PDF buffer, a file or one A4
 * image.
 */
#include "ui/report/report_renderer.h"

#include <QDate>
#include <QBuffer>
#include <QSaveFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <functional>
#include <iterator>
#include <cmath>
#include <limits>

#include "common/sim_exceptions.h"

namespace ostrelina {
namespace {

// Sizes in points.
constexpr double kBodySize = 8.5;
constexpr double kSmallSize = 7.5;
constexpr double kHeadingSize = 12;
constexpr double kTitleSize = 17;
constexpr double kSubtitleSize = 10.5;
constexpr double kCellPadding = 3;
constexpr double kBlockGap = 7;
constexpr double kChartHeight = 215;
constexpr double kFootHeight = 18;

QFont Font(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // No ligatures: "fi" stays two letters for whoever searches or copies the
  // PDF's text.
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

const QColor kRule(150, 150, 150);
const QColor kHeaderFill(226, 234, 222);
const QColor kStripe(246, 248, 245);
const QColor kTitleColour(38, 76, 46);

// Line colours that stay apart in print and for most colour-blind readers.
const QColor kSeriesColours[] = {QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115), QColor(204, 121, 167),
                                 QColor(230, 159, 0), QColor(86, 180, 233), QColor(0, 0, 0)};

double TextHeight(const QFont& font, QPaintDevice& device, double width, const QString& text) {
  const QFontMetricsF fm(font, &device);
  // Empty text still counts as one line, so an empty note keeps its space.
  if (text.isEmpty()) return fm.height();
  // The width is kept at 1 or more, and the nearly unbounded height lets the word-wrapped text
  // grow as tall as it needs.
  return fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e9), Qt::TextWordWrap, text).height();
}

// Round steps (1, 2, 2.5, 5 × 10^n) for about `wanted` intervals.
double NiceStep(double span, int wanted) {
  // Zero, negative or NaN spans fall back to a step of 1.
  if (!(span > 0)) return 1;
  // For example, span 37 with 5 wanted gives raw 7.4 and power 1, so the step is 10; span 0.9
  // gives raw 0.18 and power 0.1, so the step is 0.2.
  const double raw = span / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (raw <= m * power) return m * power;
  }
  return 10 * power;
}

const QLocale& Brazil() {
  // Built once, on the first call.
  static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  return locale;
}

QString TickText(double value, double step) {
  // Decimals follow the step: 0.2 gives 1 and 0.05 gives 2, with a cap of 4. The small epsilon
  // keeps an exact 0.1 at 1 decimal. The locale writes a comma as the decimal separator.
  const int decimals = step >= 1 ? 0 : std::min(4, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  return Brazil().toString(value, 'f', decimals);
}

}  // namespace

ReportRenderer::ReportRenderer(ReportDocument document) : document_(std::move(document)) {}

void ReportRenderer::Measure(QPaintDevice& device) {
  const double width = page_.width();
  const QFont body = Font(kBodySize);
  const QFont bold = Font(kBodySize, true);
  // One empty entry per block keeps measured_ indexed like document_.blocks.
  measured_.assign(document_.blocks.size(), {});
  // The title and subtitle advance the same amounts here as in PaintTitle; the extra 10 points
  // hold the rule drawn 4 points below the subtitle.
  title_height_ = TextHeight(Font(kTitleSize, true), device, width, document_.title) + Points(4);
  for (const QString& line : document_.subtitle) title_height_ += TextHeight(Font(kSubtitleSize), device, width, line);
  title_height_ += Points(10);

  for (std::size_t b = 0; b < document_.blocks.size(); ++b) {
    Measured& m = measured_[b];
    const ReportBlock& block = document_.blocks[b];
    if (const auto* heading = std::get_if<ReportHeading>(&block)) {
      // The extra 8 points include the 4-point top offset at which PaintBlock draws the heading.
      m.height = TextHeight(Font(kHeadingSize, true), device, width, heading->text) + Points(8);
    } else if (const auto* note = std::get_if<ReportNote>(&block)) {
      m.height = TextHeight(body, device, width, note->text) + Points(4);
    } else if (std::holds_alternative<ReportChart>(block)) {
      m.height = Points(kChartHeight);
    } else if (const auto* fields = std::get_if<ReportFields>(&block)) {
      const QFontMetricsF fm(bold, &device);
      double labels = 0;
      for (const auto& [label, value] : fields->rows) labels = std::max(labels, fm.horizontalAdvance(label));
      // The label column takes the widest bold label plus padding, but at most 55% of the width;
      // for example, a 500-point page with 320-point labels gets a 275-point label column.
      labels = std::min(labels + Points(2 * kCellPadding), width * 0.55);
      m.columnWidths = {labels, width - labels};
      for (const auto& [label, value] : fields->rows) {
        const double h = std::max(TextHeight(bold, device, labels - Points(2 * kCellPadding), label),
                                  TextHeight(body, device, width - labels - Points(2 * kCellPadding), value));
        m.rowHeights.push_back(h + Points(2));
      }
    } else if (const auto* table = std::get_if<ReportTable>(&block)) {
      // Natural widths first; when they do not fit, the text columns give
      // way (their cells wrap), then every column does.
      const int columns = static_cast<int>(table->header.size());
      const QFontMetricsF fm(body, &device), fmBold(bold, &device);
      // Every column starts at a 24-point minimum.
      std::vector<double> natural(columns, Points(24));
      for (int c = 0; c < columns; ++c) {
        // A header may wrap at its blanks, but a short one stays on one line.
        const double header = fmBold.horizontalAdvance(table->header[c]);
        // A header adds its full width only up to 46 points, but never less than its longest word
        // (next loop); for example, a 70-point header whose widest word is 30 points contributes
        // 46.
        natural[c] = std::max(natural[c], std::min(header, Points(46)));
        for (const QString& word : table->header[c].split(QLatin1Char(' ')))
          natural[c] = std::max(natural[c], fmBold.horizontalAdvance(word));
        for (const QStringList& row : table->rows)
          if (c < row.size()) natural[c] = std::max(natural[c], fm.horizontalAdvance(row[c]));
        natural[c] += Points(2 * kCellPadding + 1);
      }
      double total = 0;
      for (double w : natural) total += w;
      if (total > width) {
        // The widest text columns give way first (their cells wrap): all
        // text columns wider than a common cap are cut to it.
        std::vector<double> text;
        double fixed = 0;
        // The first textColumns columns hold text and may shrink; the rest are numeric and count
        // as fixed.
        for (int c = 0; c < columns; ++c) (c < table->textColumns ? text.push_back(natural[c]) : void(fixed += natural[c]));
        std::sort(text.begin(), text.end(), std::greater<>());
        double cap = -1;
        // For each i, the i+1 widest text columns share whatever the fixed and narrower columns
        // leave. The cap is accepted only if it is at least the next column's width and at least
        // 40 points. Example: width 500, fixed 200, text 180/120/60; at i=0 the candidate is
        // (500−200−180)/1 = 120, which equals the next width, so the 180 column is cut to 120 and
        // the total is exactly 500.
        for (std::size_t i = 0; i < text.size(); ++i) {
          double below = 0;
          for (std::size_t j = i + 1; j < text.size(); ++j) below += text[j];
          const double candidate = (width - fixed - below) / static_cast<double>(i + 1);
          const double next = i + 1 < text.size() ? text[i + 1] : 0;
          if (candidate >= next && candidate >= Points(40)) {
            cap = candidate;
            break;
          }
        }
        // cap stays −1 when no candidate qualifies, and only the proportional shrink below
        // applies.
        if (cap > 0) {
          // No cell is cut inside a word.
          for (int c = 0; c < std::min(columns, table->textColumns); ++c) {
            double longestWord = 0;
            for (const QStringList& row : table->rows) {
              if (c >= row.size()) continue;
              for (const QString& word : row[c].split(QLatin1Char(' ')))
                longestWord = std::max(longestWord, fm.horizontalAdvance(word) + Points(2 * kCellPadding + 1));
            }
            // A column is never made narrower than its longest word plus padding, so the total can
            // still exceed the width.
            natural[c] = std::max(std::min(natural[c], cap), longestWord);
          }
        }
        total = 0;
        for (double w : natural) total += w;
        if (total > width) {
          // Scales every column by the same factor; for example, a total of 600 on a 500-point
          // page multiplies each width by 5/6.
          for (double& w : natural) w *= width / total;
        }
      } else if (columns > 0) {
        // The spare width goes to the first column, so tables fill the page.
        natural[0] += width - total;
      }
      m.columnWidths = natural;
      auto rowHeight = [&](const QStringList& cells, const QFont& font) {
        double h = 0;
        for (int c = 0; c < columns && c < cells.size(); ++c)
          h = std::max(h, TextHeight(font, device, natural[c] - Points(2 * kCellPadding), cells[c]));
        return h + Points(2 * kCellPadding - 2);
      };
      // rowHeights[0] is the header and data row r sits at r+1; Layout and PaintTable both rely on
      // this offset.
      m.rowHeights.push_back(rowHeight(table->header, bold));
      for (const QStringList& row : table->rows) m.rowHeights.push_back(rowHeight(row, body));
    }
  }
}

int ReportRenderer::Layout(QPaintDevice& device, QSizeF pageSize) {
  // Set before Measure, which uses Points throughout.
  dpi_ = device.logicalDpiY();
  page_ = pageSize;
  // The bottom kFootHeight points of every page are kept for the footer.
  content_height_ = page_.height() - Points(kFootHeight);
  Measure(device);
  pages_.assign(1, {});
  double y = 0;
  auto newPage = [&] {
    pages_.emplace_back();
    y = 0;
  };
  auto place = [&](Placed p) {
    p.top = y;
    y += p.height;
    pages_.back().push_back(p);
  };
  // Block −1 marks the title, which PaintPage sends to PaintTitle.
  place({-1, 0, 0, 0, title_height_});

  const double gap = Points(kBlockGap);
  for (std::size_t b = 0; b < document_.blocks.size(); ++b) {
    const int block = static_cast<int>(b);
    const Measured& m = measured_[b];
    const ReportBlock& item = document_.blocks[b];
    const bool isTable = std::holds_alternative<ReportTable>(item);
    if (isTable || std::holds_alternative<ReportFields>(item)) {
      const int first = isTable ? 1 : 0;  // rowHeights[0] is a table's header
      const double header = isTable ? m.rowHeights[0] : 0;
      const int rows = static_cast<int>(m.rowHeights.size());
      int row = first;
      // The second condition lets a table or field list with no rows place its header once; the
      // break below then ends the loop.
      while (row < rows || (row == first && rows == first)) {
        // At least the header and one row on a page.
        const double firstRow = row < rows ? m.rowHeights[row] : 0;
        // A chunk moves to a new page when its header and first row do not fit. On an empty page
        // it stays, so an oversized row is still placed.
        if (y > 0 && y + header + firstRow > content_height_) newPage();
        double h = header;
        int end = row;
        while (end < rows && (end == row || y + h + m.rowHeights[end] <= content_height_)) h += m.rowHeights[end++];
        // rowBegin and rowEnd count data rows from 0, without the table's header.
        place({block, row - first, end - first, 0, h});
        row = end;
        if (row < rows) newPage();
        if (rows == first) break;
      }
      y += gap;
      continue;
    }
    double h = m.height;
    // A heading stays with the start of what follows it.
    double keep = h;
    if (std::holds_alternative<ReportHeading>(item) && b + 1 < document_.blocks.size()) {
      const Measured& next = measured_[b + 1];
      // The keep height is the heading plus either the next block's height or its first two row
      // heights (for a table, its header and first row); for example, 20 + 15 + 12 = 47.
      keep += next.rowHeights.empty() ? next.height
                                      : next.rowHeights[0] + (next.rowHeights.size() > 1 ? next.rowHeights[1] : 0);
    }
    if (y > 0 && y + keep > content_height_) newPage();
    place({block, 0, 0, 0, h});
    // No gap follows a heading, so it sits directly on its block.
    if (!std::holds_alternative<ReportHeading>(item)) y += gap;
  }
  return PageCount();
}

void ReportRenderer::PaintPage(QPainter& painter, int page) const {
  // Out-of-range pages draw nothing; save and restore keep the caller's painter state unchanged
  // between pages.
  if (page < 0 || page >= PageCount()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const Placed& placed : pages_[page]) {
    if (placed.block < 0) PaintTitle(painter, placed);
    else PaintBlock(painter, placed);
  }
  PaintFoot(painter, page);
  painter.restore();
}

void ReportRenderer::PaintTitle(QPainter& painter, const Placed& placed) const {
  double y = placed.top;
  const double width = page_.width();
  painter.setPen(kTitleColour);
  painter.setFont(Font(kTitleSize, true));
  QRectF used;
  painter.drawText(QRectF(0, y, width, 1e6), Qt::TextWordWrap, document_.title, &used);
  // Advances the same amounts as Measure, so the title ends within title_height_.
  y += used.height() + Points(4);
  painter.setPen(Qt::black);
  painter.setFont(Font(kSubtitleSize));
  for (const QString& line : document_.subtitle) {
    painter.drawText(QRectF(0, y, width, 1e6), Qt::TextWordWrap, line, &used);
    y += used.height();
  }
  painter.setPen(QPen(kTitleColour, Points(1)));
  painter.drawLine(QPointF(0, y + Points(4)), QPointF(width, y + Points(4)));
}

void ReportRenderer::PaintBlock(QPainter& painter, const Placed& placed) const {
  const ReportBlock& block = document_.blocks[placed.block];
  const Measured& m = measured_[placed.block];
  const QRectF area(0, placed.top, page_.width(), placed.height);
  if (const auto* heading = std::get_if<ReportHeading>(&block)) {
    painter.setPen(kTitleColour);
    painter.setFont(Font(kHeadingSize, true));
    painter.drawText(area.adjusted(0, Points(4), 0, 0), Qt::TextWordWrap, heading->text);
  } else if (const auto* note = std::get_if<ReportNote>(&block)) {
    painter.setPen(Qt::black);
    painter.setFont(Font(kBodySize));
    painter.drawText(area, Qt::TextWordWrap, note->text);
  } else if (const auto* chart = std::get_if<ReportChart>(&block)) {
    PaintChart(painter, *chart, area);
  } else if (const auto* table = std::get_if<ReportTable>(&block)) {
    PaintTable(painter, *table, m, placed);
  } else if (const auto* fields = std::get_if<ReportFields>(&block)) {
    PaintFields(painter, *fields, m, placed);
  }
}

void ReportRenderer::PaintFields(QPainter& painter, const ReportFields& fields, const Measured& m,
                                 const Placed& placed) const {
  const double pad = Points(kCellPadding);
  double y = placed.top;
  // For field lists the row indices point straight into rows and rowHeights, because there is no
  // header.
  for (int r = placed.rowBegin; r < placed.rowEnd; ++r) {
    const auto& [label, value] = fields.rows[r];
    const double h = m.rowHeights[r];
    painter.setPen(Qt::black);
    painter.setFont(Font(kBodySize, true));
    painter.drawText(QRectF(pad, y, m.columnWidths[0] - 2 * pad, h), Qt::TextWordWrap, label);
    painter.setFont(Font(kBodySize));
    painter.drawText(QRectF(m.columnWidths[0] + pad, y, m.columnWidths[1] - 2 * pad, h), Qt::TextWordWrap, value);
    y += h;
  }
}

void ReportRenderer::PaintTable(QPainter& painter, const ReportTable& table, const Measured& m,
                                const Placed& placed) const {
  const double pad = Points(kCellPadding);
  const int columns = static_cast<int>(table.header.size());
  double width = 0;
  for (double w : m.columnWidths) width += w;
  auto paintRow = [&](const QStringList& cells, double y, double h, bool header, bool stripe) {
    // Odd data rows are striped by their index in the whole table, so the pattern continues across
    // pages.
    if (header || stripe) painter.fillRect(QRectF(0, y, width, h), header ? kHeaderFill : kStripe);
    painter.setFont(Font(kBodySize, header));
    painter.setPen(Qt::black);
    double x = 0;
    for (int c = 0; c < columns; ++c) {
      const bool number = c >= table.textColumns;
      // Headers are centred on their bottom edge; numeric columns are right-aligned.
      const Qt::Alignment align =
          header ? (Qt::AlignHCenter | Qt::AlignBottom) : ((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      if (c < cells.size())
        painter.drawText(QRectF(x + pad, y + pad / 2, m.columnWidths[c] - 2 * pad, h - pad),
                         static_cast<int>(align) | Qt::TextWordWrap, cells[c]);
      x += m.columnWidths[c];
    }
    painter.setPen(QPen(kRule, 0));
    painter.drawLine(QPointF(0, y + h), QPointF(width, y + h));
  };
  double y = placed.top;
  paintRow(table.header, y, m.rowHeights[0], true, false);
  painter.setPen(QPen(kRule, 0));
  // Every row draws the rule below itself; this one closes the top of the header.
  painter.drawLine(QPointF(0, y), QPointF(width, y));
  y += m.rowHeights[0];
  for (int r = placed.rowBegin; r < placed.rowEnd; ++r) {
    paintRow(table.rows[r], y, m.rowHeights[r + 1], false, r % 2 == 1);
    y += m.rowHeights[r + 1];
  }
}

void ReportRenderer::PaintChart(QPainter& painter, const ReportChart& chart, const QRectF& area) const {
  painter.save();
  const QFont small = Font(kSmallSize);
  const QFontMetricsF fm(small, painter.device());
  painter.setPen(Qt::black);
  painter.setFont(Font(kBodySize + 1, true));
  const double titleHeight = QFontMetricsF(painter.font(), painter.device()).height();
  painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignHCenter, chart.title);

  // The ranges over every finite point.
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (const ReportSeries& s : chart.series) {
    for (const auto& [x, y] : s.points) {
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  // With no finite point the chart gets a unit square.
  if (minX > maxX) minX = 0, maxX = 1, minY = 0, maxY = 1;
  if (maxX <= minX) maxX = minX + 1;
  if (maxY <= minY) {
    // A flat series is widened by 5% of its value, or at least 1, on each side; for example, all
    // values at 40 give half = 2, so 38..42.
    const double half = std::max(1.0, std::abs(minY) * 0.05);
    minY -= half, maxY += half;
  }
  const double stepY = NiceStep(maxY - minY, 5);
  // Rounds the range outward to whole steps; 38..42 has a span of 4, NiceStep gives 1, and the
  // range stays 38..42.
  minY = std::floor(minY / stepY) * stepY;
  maxY = std::ceil(maxY / stepY) * stepY;
  const double stepX = NiceStep(maxX - minX, 6);

  double labelWidth = 0;
  // The half-step tolerance keeps maxY in the loop despite floating-point drift.
  for (double v = minY; v <= maxY + stepY / 2; v += stepY) labelWidth = std::max(labelWidth, fm.horizontalAdvance(TickText(v, stepY)));
  const double legendHeight = chart.series.size() > 1 ? fm.height() * 1.5 : 0;
  // Only the left and top edges are set here; the left edge leaves room for the rotated axis
  // title, the tick labels and 4 points.
  const QRectF plot(area.left() + fm.height() * 1.6 + labelWidth + Points(4), area.top() + titleHeight + Points(6),
                    0, 0);
  QRectF frame = plot;
  frame.setRight(area.right() - Points(8));
  // The bottom edge leaves room for the tick labels, the axis title and the legend.
  frame.setBottom(area.bottom() - Points(6) - legendHeight - 2.4 * fm.height());
  auto toX = [&](double x) { return frame.left() + (x - minX) / (maxX - minX) * frame.width(); };
  auto toY = [&](double y) { return frame.bottom() - (y - minY) / (maxY - minY) * frame.height(); };

  painter.setFont(small);
  // Horizontal grid and the vertical axis' labels.
  for (double v = minY; v <= maxY + stepY / 2; v += stepY) {
    const double y = toY(v);
    painter.setPen(QPen(QColor(225, 225, 225), 0));
    painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(frame.left() - labelWidth - Points(4), y - fm.height() / 2, labelWidth, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, TickText(v, stepY));
  }
  // Ticks of the horizontal axis: days, or their dates.
  for (double v = std::ceil(minX / stepX) * stepX; v <= maxX + 1e-9; v += stepX) {
    const double x = toX(v);
    painter.setPen(QPen(QColor(235, 235, 235), 0));
    painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + Points(2)));
    const QString text = chart.startDate
                             ? QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(*chart.startDate + v)))
                                   .toString(QStringLiteral("dd/MM/yy"))
                             : TickText(v, stepX);
    painter.drawText(QRectF(x - Points(30), frame.bottom() + Points(3), Points(60), fm.height()), Qt::AlignHCenter, text);
  }
  painter.setPen(QPen(Qt::black, 0));
  painter.drawRect(frame);
  // Axis titles.
  painter.drawText(QRectF(frame.left(), frame.bottom() + Points(3) + fm.height(), frame.width(), fm.height() * 1.2),
                   Qt::AlignHCenter, chart.xLabel);
  painter.save();
  // Rotating by −90° around the area's left edge, at the frame's vertical centre, draws the y
  // title reading upward.
  painter.translate(area.left(), frame.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-frame.height() / 2, 0, frame.height(), fm.height() * 1.4), Qt::AlignHCenter | Qt::AlignTop,
                   chart.yLabel);
  painter.restore();

  // The lines, clipped to the frame.
  painter.save();
  // The clip is one unit larger than the frame, so lines along the border are not half cut off.
  painter.setClipRect(frame.adjusted(-1, -1, 1, 1));
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    QPainterPath path;
    bool started = false;
    for (const auto& [x, y] : chart.series[s].points) {
      if (!std::isfinite(x) || !std::isfinite(y)) {
        // A non-finite point breaks the line, and the next finite point starts a new subpath.
        started = false;
        continue;
      }
      const QPointF p(toX(x), toY(y));
      if (started) path.lineTo(p);
      else path.moveTo(p);
      started = true;
    }
    // Colours repeat after the seventh series.
    painter.setPen(QPen(kSeriesColours[s % std::size(kSeriesColours)], Points(1.3)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  painter.restore();

  // The legend, one entry per line, under the axis title.
  if (legendHeight > 0) {
    double x = frame.left();
    const double y = area.bottom() - legendHeight;
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
      painter.setPen(QPen(kSeriesColours[s % std::size(kSeriesColours)], Points(2)));
      painter.drawLine(QPointF(x, y + fm.height() / 2), QPointF(x + Points(14), y + fm.height() / 2));
      painter.setPen(Qt::black);
      const double w = fm.horizontalAdvance(chart.series[s].name);
      painter.drawText(QRectF(x + Points(17), y, w + Points(2), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       chart.series[s].name);
      // Each entry moves x by its text width plus 30 points, so the entries run left to right
      // along one row.
      x += w + Points(30);
    }
  }
  painter.restore();
}

void ReportRenderer::PaintFoot(QPainter& painter, int page) const {
  // The rule sits 6 points into the band that Layout reserves at the page bottom.
  const double top = page_.height() - Points(kFootHeight) + Points(6);
  painter.setPen(QPen(kRule, 0));
  painter.drawLine(QPointF(0, top), QPointF(page_.width(), top));
  painter.setPen(Qt::black);
  painter.setFont(Font(kSmallSize));
  const QRectF line(0, top + Points(2), page_.width(), page_.height() - top);
  painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, document_.footer);
  // The page total is the current layout's page count.
  painter.drawText(line, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Página %1 de %2").arg(page + 1).arg(PageCount()));
}

bool ReportRenderer::Print(QPagedPaintDevice& device) {
  // The printable area is measured in device pixels at the device's logical DPI and passed to
  // Layout as the page size.
  const QRectF printable = device.pageLayout().paintRectPixels(device.logicalDpiY());
  Layout(device, printable.size());
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int page = 0; page < PageCount(); ++page) {
    // New pages go only between pages, so no blank page comes first.
    if (page > 0) device.newPage();
    PaintPage(painter, page);
  }
  // Returns false when painting could not start or finish.
  return painter.end();
}

namespace {

QPageLayout A4Layout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
}

}  // namespace

QByteArray ReportPdf(const ReportDocument& document, int* pageCount) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 300 DPI the fonts are measured at the same resolution they are painted at.
    writer.setResolution(300);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Ostrelina"));
    writer.setPageLayout(A4Layout());
    ReportRenderer renderer(document);
    if (!renderer.Print(writer)) throw Exception("não foi possível compor o relatório em PDF");
    if (pageCount) *pageCount = renderer.PageCount();
  }
  return bytes;
}

void WriteReportPdf(const ReportDocument& document, const QString& fileName) {
  const QByteArray bytes = ReportPdf(document);
  // QSaveFile writes to a temporary file, and commit replaces the target only when all bytes were
  // written.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw Exception(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, file.errorString()).toStdString());
  }
}

QImage RenderReportPage(const ReportDocument& document, int page, int dpi) {
  const QPageLayout layout = A4Layout();
  QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
  // An inch is 0.0254 m, so, for example, 96 DPI gives 3780 dots per metre.
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  image.fill(Qt::white);
  const QRect printable = layout.paintRectPixels(dpi);
  ReportRenderer renderer(document);
  // Measuring on the image keeps its font metrics the same as the painting that follows.
  renderer.Layout(image, printable.size());
  QPainter painter(&image);
  // Shifting to the printable area's corner leaves the margins white.
  painter.translate(printable.topLeft());
  // A page outside the layout leaves the image blank.
  renderer.PaintPage(painter, page);
  return image;
}

}  // namespace ostrelina
