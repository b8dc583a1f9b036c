#pragma once
// `FeedContentEdit`: the editor of one content of a feed. Empty means "not
// given" (the marker -1, shown as "—" in the grids), so that a content the
// feed does not give is never typed as 0. Numbers are read with the comma
// or the point; text that is no number is handed over as text, for the
// record's check to refuse with a message.
//
// `FeedContentDelegate` shows the contents in the grids: "—" when not
// given, otherwise the number with the locale's separators; an editable
// grid types them in a FeedContentEdit.

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVariant>

namespace ostrelina {

class FeedContentEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QVariant content READ Content WRITE SetContent USER true)
public:
  explicit FeedContentEdit(QWidget* parent = nullptr);
  QVariant Content() const;
  void SetContent(const QVariant& value);
};

class FeedContentDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The text of a content as the program shows it.
  static QString Text(const QVariant& value);
};

}  // namespace ostrelina
