#pragma once
// `RegistryCellDelegate`: how a detail grid's cell is shown and typed in:
// numbers with their decimals and bounds (a temperature may be negative, a
// rainfall may pass 99.99), or a choice from a reference list shown by name
// while the key is what the row keeps (a plot's soil).

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>
#include <QVariant>

namespace ostrelina {

class RegistryCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  // A number cell.
  RegistryCellDelegate(int decimals, double minimum, double maximum, QObject* parent = nullptr);
  // A choice among (key, name) entries.
  RegistryCellDelegate(QList<QPair<QVariant, QString>> entries, QObject* parent = nullptr);
  // A cell shown but never typed in (a key, a month's name).
  static RegistryCellDelegate* ReadOnly(QObject* parent);
  // A date cell ("dd/MM/yyyy"), typed in with a calendar.
  static RegistryCellDelegate* Date(QObject* parent);

  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
  RegistryCellDelegate(QObject* parent) : QStyledItemDelegate(parent), read_only_(true) {}
  bool read_only_ = false;
  bool date_ = false;
  bool lookup_ = false;
  int decimals_ = 2;
  double minimum_ = 0, maximum_ = 0;
  QList<QPair<QVariant, QString>> entries_;
};

}  // namespace ostrelina
