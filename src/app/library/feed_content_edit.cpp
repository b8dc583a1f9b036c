/*
 * Converts between the text typed in a feed content's editor and the value kept in the record, and
 * gives the grid's text for a stored value. Content reads what was typed. SetContent and
 * FeedContentDelegate::Text both turn the not-given marker, a null or an invalid value into the
 * blank editor or "—".
 */
#include "app/library/feed_content_edit.h"

#include <QLocale>

#include "common/not_given.h"

namespace ostrelina {
namespace {

// Portuguese (Brazil) locale without group separators, so a decimal comma is expected and no
// thousands dot is written.
QLocale Brazil() {
  QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

// Anything that converts to the marker number counts as not given, including stored text that
// reads as that number.
bool IsNotGiven(const QVariant& value) {
  if (value.isNull() || !value.isValid()) return true;
  bool number = false;
  const double v = value.toDouble(&number);
  return number && v == kNotGiven;
}

}  // namespace

FeedContentEdit::FeedContentEdit(QWidget* parent) : QLineEdit(parent) {
  setPlaceholderText(QStringLiteral("—"));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setToolTip(QStringLiteral("Deixe em branco o que o alimento não informa."));
}

QVariant FeedContentEdit::Content() const {
  const QString typed = text().trimmed();
  // A blank editor and the placeholder dash itself, typed or pasted, both mean not given.
  if (typed.isEmpty() || typed == QStringLiteral("—")) return kNotGiven;
  bool ok = false;
  double value = Brazil().toDouble(typed, &ok);
  // When the Brazilian reading fails, the C locale's decimal point is tried, so "2,5" is read by
  // the first reading and a point-decimal number by the second.
  if (!ok) value = QLocale::c().toDouble(typed, &ok);
  // Text that no locale reads is returned as a string, so FeedRecords::Check can refuse it with
  // its "deve ser um número" message.
  return ok ? QVariant(value) : QVariant(typed);
}

void FeedContentEdit::SetContent(const QVariant& value) {
  if (IsNotGiven(value)) {
    clear();
    return;
  }
  bool number = false;
  const double v = value.toDouble(&number);
  // Stored text that is no number is shown as it stands.
  if (!number) {
    setText(value.toString());
    return;
  }
  // Contents are kept with two decimals: shown without the zeros after them.
  QString text = Brazil().toString(v, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  // Trailing zeros and then a bare comma are cut: 12.5 becomes "12,50" and then "12,5"; 3 becomes
  // "3,00", then "3," and then "3".
  if (text.endsWith(Brazil().decimalPoint())) text.chop(1);
  setText(text);
}

// Unlike the editor, the grid keeps both decimals, so 12.5 is shown as "12,50".
QString FeedContentDelegate::Text(const QVariant& value) {
  if (IsNotGiven(value)) return QStringLiteral("—");
  bool number = false;
  const double v = value.toDouble(&number);
  return number ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2) : value.toString();
}

QString FeedContentDelegate::displayText(const QVariant& value, const QLocale&) const { return Text(value); }

// The editor's USER property `content` is what QStyledItemDelegate's default setEditorData and
// setModelData read and write, so the grid gets the same blank-means-not-given reading as the edit
// page.
QWidget* FeedContentDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  return new FeedContentEdit(parent);
}

}  // namespace ostrelina
