/*
 * A combo box of (key, text) pairs with a blank first entry whose data is invalid, so `Key` reads
 * null for "none". `Fill` runs a query and passes its rows to `FillWith`. `currentIndexChanged`
 * drives `KeyChanged`, while `KeyChosen` is driven by `activated`, which Qt sends only for the
 * person's own choice.
 */
#include "app/library/lookup_combo.h"

#include <QSqlQuery>
#include <QSqlError>

#include "data/database_error.h"

namespace ostrelina {

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent) {
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(12);
  connect(this, &QComboBox::currentIndexChanged, this, [this] { emit KeyChanged(); });
  connect(this, &QComboBox::activated, this, [this] { emit KeyChosen(); });
}

void LookupCombo::FillWith(const QList<QPair<QVariant, QString>>& entries) {
  const QVariant kept = Key();
  // The blocker stays in force through the final `SetKey`, so a refill never sends `KeyChanged`,
  // not even when the kept key is no longer offered and the choice falls back to blank.
  const QSignalBlocker block(this);
  clear();
  addItem(QString(), QVariant());
  for (const auto& [key, text] : entries) addItem(text, key);
  SetKey(kept);
}

void LookupCombo::Fill(const QSqlDatabase& database, const QString& select, const QVariantList& values) {
  QSqlQuery query(database);
  query.setForwardOnly(true);
  if (!query.prepare(select)) throw EDatabaseError(query.lastError().text());
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) throw EDatabaseError(query.lastError().text());
  QList<QPair<QVariant, QString>> entries;
  while (query.next()) {
    QVariant key = query.value(0);
    // Text keys and names are trimmed, so the text comparison in `SetKey` matches a key given
    // without surrounding spaces.
    if (key.typeId() == QMetaType::QString) key = key.toString().trimmed();
    entries.append({key, query.value(1).toString().trimmed()});
  }
  FillWith(entries);
}

QVariant LookupCombo::Key() const {
  const QVariant key = currentData();
  return key.isValid() ? key : QVariant();
}

void LookupCombo::SetKey(const QVariant& key) {
  // Keys are compared as text, so 5 and "5" match. A null key, or one not offered, selects the
  // blank entry at index 0, which the search skips.
  int index = 0;
  if (key.isValid() && !key.isNull()) {
    for (int i = 1; i < count(); ++i)
      if (itemData(i).toString() == key.toString()) {
        index = i;
        break;
      }
  }
  setCurrentIndex(index);
}

QList<QPair<QVariant, QString>> MonthEntries() {
  static const char* const kMonths[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  QList<QPair<QVariant, QString>> entries;
  for (int m = 0; m < 12; ++m) entries.append({m + 1, QString::fromUtf8(kMonths[m])});
  return entries;
}

}  // namespace ostrelina
