/*
 * One delegate class serves four cell kinds, chosen by how it is built: number, lookup, read-only
 * and date. Each override tests the flags in the same order: date first, then read-only, then
 * lookup, with number as the fallback. setEditorData and setModelData pick their branch from the
 * type of the editor that createEditor made.
 */
#include "app/library/registry_cell_delegate.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>

namespace ostrelina {

RegistryCellDelegate::RegistryCellDelegate(int decimals, double minimum, double maximum, QObject* parent)
    : QStyledItemDelegate(parent), decimals_(decimals), minimum_(minimum), maximum_(maximum) {}

RegistryCellDelegate::RegistryCellDelegate(QList<QPair<QVariant, QString>> entries, QObject* parent)
    : QStyledItemDelegate(parent), lookup_(true), entries_(std::move(entries)) {}

// The private constructor sets read_only_. The cell then shows its value as plain text and gets no
// editor.
RegistryCellDelegate* RegistryCellDelegate::ReadOnly(QObject* parent) { return new RegistryCellDelegate(parent); }

RegistryCellDelegate* RegistryCellDelegate::Date(QObject* parent) {
  auto* delegate = new RegistryCellDelegate(parent);
  // The date branch is tested before read_only_ in every override, so this reset only keeps the
  // flags consistent.
  delegate->read_only_ = false;
  delegate->date_ = true;
  return delegate;
}

QString RegistryCellDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  // A null or invalid date shows as an empty cell.
  if (date_) return value.toDate().isValid() ? value.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
  if (read_only_) return QStyledItemDelegate::displayText(value, locale);
  if (lookup_) {
    for (const auto& [key, name] : entries_)
      if (!value.isNull() && key.toString() == value.toString()) return name;
    return {};
  }
  if (value.isNull() || value.toString().isEmpty()) return {};
  bool ok = false;
  const double number = value.toDouble(&ok);
  // For example, 12.5 with two decimals shows as 12.50, using the view locale's decimal sign. Text
  // that is not a number is shown unchanged.
  return ok ? locale.toString(number, 'f', decimals_) : value.toString();
}

QWidget* RegistryCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  if (date_) {
    auto* edit = new QDateEdit(parent);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    // Wider than a price may be: a date beyond the bounds gets its message.
    edit->setDateRange(QDate(1800, 1, 1), QDate(2200, 12, 31));
    return edit;
  }
  // With no editor, the cell cannot be typed in.
  if (read_only_) return nullptr;
  if (lookup_) {
    auto* combo = new QComboBox(parent);
    for (const auto& [key, name] : entries_) combo->addItem(name, key);
    return combo;
  }
  auto* spin = new QDoubleSpinBox(parent);
  spin->setDecimals(decimals_);
  spin->setRange(minimum_, maximum_);
  // Without a frame, the spin box fits inside the cell.
  spin->setFrame(false);
  return spin;
}

void RegistryCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QVariant value = index.data(Qt::EditRole);
  if (auto* edit = qobject_cast<QDateEdit*>(editor)) {
    // An empty date cell opens on today's date.
    edit->setDate(value.toDate().isValid() ? value.toDate() : QDate::currentDate());
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // Starts on the exact data match, or on the first entry when there is none. The text
    // comparison that follows then selects a key stored with another type, such as 3 against "3".
    combo->setCurrentIndex(std::max(0, combo->findData(value)));
    for (int i = 0; i < combo->count(); ++i)
      if (combo->itemData(i).toString() == value.toString()) combo->setCurrentIndex(i);
  } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
    spin->setValue(value.toDouble());
  }
}

void RegistryCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* edit = qobject_cast<QDateEdit*>(editor)) {
    model->setData(index, edit->date(), Qt::EditRole);
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, combo->currentData(), Qt::EditRole);
  } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
    // Parses text typed but not yet taken, so the value written is what the user sees.
    spin->interpretText();
    model->setData(index, spin->value(), Qt::EditRole);
  }
}

}  // namespace ostrelina
