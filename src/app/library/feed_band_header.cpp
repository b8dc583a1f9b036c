/*
 * Replaces a table's horizontal header with one that draws an extra strip above the normal labels,
 * with one caption spanning each run of columns in the same group. bands_ maps logical column
 * indices to captions, and Bands turns it into spans in visual order. paintSection moves the
 * ordinary label of a banded column below the strip, and paintEvent draws the spans over it.
 * ArrangeFeedBands installs the header, gathers the nutrient columns into group order starting at
 * the leftmost of them, and assigns their captions.
 */
#include "app/library/feed_band_header.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

#include "workflow/feed_library.h"

namespace ostrelina {

FeedBandHeader::FeedBandHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(true);
  setHighlightSections(true);
}

// An empty caption removes the band. Geometry is updated because the header's height depends on
// whether any band exists.
void FeedBandHeader::SetBand(int logical, const QString& caption) {
  if (caption.isEmpty()) bands_.remove(logical);
  else bands_.insert(logical, caption);
  updateGeometries();
  viewport()->update();
}

// Walks the columns in visual order, skipping hidden ones and those without a caption. Example:
// visual 3 and 4 "Fibras", 5 hidden, 6 "Fibras" gives one band from 3 to 6. If column 5 were
// visible without a caption, column 6 would start a second "Fibras" band.
QList<FeedBandHeader::Band> FeedBandHeader::Bands() const {
  QList<Band> bands;
  for (int visual = 0; visual < count(); ++visual) {
    const int logical = logicalIndex(visual);
    if (isSectionHidden(logical)) continue;
    const QString caption = bands_.value(logical);
    if (caption.isEmpty()) continue;
    // A hidden column between two of one group does not split the band.
    if (!bands.isEmpty() && bands.last().caption == caption) {
      bool adjacent = true;
      for (int v = bands.last().last_visual + 1; v < visual; ++v)
        if (!isSectionHidden(logicalIndex(v))) adjacent = false;
      if (adjacent) {
        bands.last().last_visual = visual;
        continue;
      }
    }
    bands.append({caption, visual, visual});
  }
  return bands;
}

// The strip is one line of text plus 8 pixels of padding. It is 0 when there are no bands, so the
// header keeps its usual height.
int FeedBandHeader::BandHeight() const { return bands_.isEmpty() ? 0 : fontMetrics().height() + 8; }

QSize FeedBandHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(size.height() + BandHeight());
  return size;
}

void FeedBandHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const {
  // Banded columns give the band the upper line; the others keep the full
  // height, as a header of one line.
  QRect below = rect;
  if (bands_.contains(logical)) below.setTop(rect.top() + BandHeight());
  QHeaderView::paintSection(painter, below, logical);
}

void FeedBandHeader::paintEvent(QPaintEvent* event) {
  QHeaderView::paintEvent(event);
  if (bands_.isEmpty()) return;
  QPainter painter(viewport());
  for (const Band& band : Bands()) {
    // The span runs from the left edge of the first section to the right edge of the last. Hidden
    // sections inside it have zero width.
    const int first = logicalIndex(band.first_visual), last = logicalIndex(band.last_visual);
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(left, 0, right - left, BandHeight());
    option.section = first;
    option.text = band.caption;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
  }
}

// Adds the units to the known groups. Any other group, such as "Frações Proteicas", keeps its own
// name as the caption.
QString FeedBandCaption(const QString& group) {
  if (group == QLatin1String("Energia")) return QStringLiteral("Energia (Teores na MS, %)");
  if (group == QLatin1String("Fibras")) return QStringLiteral("Fibras (Teores na MS, %)");
  if (group == QLatin1String("Macrominerais")) return QStringLiteral("Macrominerais (Teores na MS, %)");
  if (group == QLatin1String("Microminerais")) return QStringLiteral("Microminerais (Teores na MS, mg/kg)");
  if (group == QLatin1String("Vitaminas")) return QStringLiteral("Vitaminas na MS (UI/kg)");
  return group;
}

// The new header copies the old one's font and last-section stretch. Nutrients missing from
// `columns` are skipped, and with none present the header is returned without bands.
FeedBandHeader* ArrangeFeedBands(QTableView& view, const QMap<QString, int>& columns) {
  auto* header = new FeedBandHeader(&view);
  QFont font = view.horizontalHeader()->font();
  header->setFont(font);
  header->setStretchLastSection(view.horizontalHeader()->stretchLastSection());
  view.setHorizontalHeader(header);
  // The groups in the order of the edit page; within a group, the
  // library's order.
  const QStringList groups{QStringLiteral("Energia"),       QStringLiteral("Fibras"),
                           QStringLiteral("Frações Proteicas"), QStringLiteral("Macrominerais"),
                           QStringLiteral("Microminerais"), QStringLiteral("Vitaminas")};
  int first = -1;
  for (const FeedNutrient& n : FeedNutrients()) {
    const int logical = columns.value(QString::fromLatin1(n.column), -1);
    if (logical >= 0 && (first < 0 || header->visualIndex(logical) < first)) first = header->visualIndex(logical);
  }
  if (first < 0) return header;
  int next = first;
  for (const QString& group : groups)
    for (const FeedNutrient& n : FeedNutrients()) {
      if (QString::fromUtf8(n.group) != group) continue;
      const int logical = columns.value(QString::fromLatin1(n.column), -1);
      if (logical < 0) continue;
      // Each nutrient is moved to the next slot after the leftmost nutrient column, so each group
      // ends up contiguous. A nutrient whose group is not in `groups` is neither moved nor banded.
      header->moveSection(header->visualIndex(logical), next++);
      header->SetBand(logical, FeedBandCaption(group));
    }
  return header;
}

}  // namespace ostrelina
