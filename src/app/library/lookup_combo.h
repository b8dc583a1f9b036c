#pragma once
// `LookupCombo`: a choice among the rows of a reference list (states,
// municipalities, stations, breeds), shown by name and bound by key. The key
// is the editor's user property, so a QDataWidgetMapper writes it into the
// record; choosing an entry hands it over at once.

#include <QComboBox>
#include <QSqlDatabase>
#include <QVariant>

namespace ostrelina {

class LookupCombo : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(QVariant key READ Key WRITE SetKey NOTIFY KeyChanged USER true)
public:
  explicit LookupCombo(QWidget* parent = nullptr);

  // Replaces the entries with the rows of `select` (key, text), keeping the
  // chosen key when it is still offered; a blank entry comes first.
  void Fill(const QSqlDatabase& database, const QString& select, const QVariantList& values = {});
  // Replaces the entries with fixed ones (key, text).
  void FillWith(const QList<QPair<QVariant, QString>>& entries);

  // The chosen key, null when the blank entry is chosen.
  QVariant Key() const;
  void SetKey(const QVariant& key);
  bool HasKey() const { return !Key().isNull(); }

signals:
  void KeyChanged();
  // The person chose an entry (not a change made by the program).
  void KeyChosen();
};

// The months as (number, name) entries of a choice: 1 "Janeiro" ... 12 "Dezembro".
QList<QPair<QVariant, QString>> MonthEntries();

}  // namespace ostrelina
