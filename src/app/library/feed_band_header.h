#pragma once
// `FeedBandHeader`: the feed grid's column header with a second line above
// the columns' names, where neighbouring columns of one group share a band
// with the group's caption ("Energia (Teores na MS, %)", "Frações
// Proteicas"...). The band follows the columns as they are shown: columns
// of one group that stand apart get a band each.

#include <QHeaderView>
#include <QMap>

class QTableView;

namespace ostrelina {

class FeedBandHeader : public QHeaderView {
  Q_OBJECT
public:
  struct Band {
    QString caption;
    int first_visual = 0, last_visual = 0;
  };

  explicit FeedBandHeader(QWidget* parent = nullptr);

  void SetBand(int logical, const QString& caption);
  QString BandOf(int logical) const { return bands_.value(logical); }
  // The bands as drawn: runs of shown columns with the same caption, left
  // to right.
  QList<Band> Bands() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override;

private:
  int BandHeight() const;
  QMap<int, QString> bands_;
};

// The caption of the band of a feed-library group ("Energia" ->
// "Energia (Teores na MS, %)").
QString FeedBandCaption(const QString& group);

// Gives the view a FeedBandHeader and shows the contents of `columns`
// (ALIMENTO's column name -> model column) grouped: the groups in the
// library's order, each group's columns side by side.
FeedBandHeader* ArrangeFeedBands(QTableView& view, const QMap<QString, int>& columns);

}  // namespace ostrelina
