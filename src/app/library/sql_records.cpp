/*
 * Keeps the rows of one registry table in a QStandardItemModel, along with `stored_`, a snapshot
 * of what was last read or saved. Reload runs the select with its bound values and trims texts. It
 * then fills the model, lets subclasses fill derived columns, takes the snapshot and loads the
 * detail for the current row. PendingChanges compares the model with the snapshot by key.
 * SaveSteps turns those changes, the detail's steps and a subclass's steps into stages that
 * EnviarAlteracoes writes in one transaction. A detail never saves on its own: its changes travel
 * in its master's stages.
 */
#include "app/library/sql_records.h"

#include <algorithm>

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/sim_exceptions.h"
#include "data/database_error.h"
#include "data/reconcile_error.h"
#include "workflow/library_usage.h"

namespace ostrelina {

SqlRecords::SqlRecords(Connection& conexao, LibraryTable table, QList<RecordColumn> columns, QString select,
                       QObject* parent)
    : RegistryData(parent),
      conexao_(conexao),
      table_(std::move(table)),
      columns_(std::move(columns)),
      select_(std::move(select)) {
  model_.setColumnCount(columns_.size());
  for (int c = 0; c < columns_.size(); ++c)
    model_.setHeaderData(c, Qt::Horizontal, columns_[c].header.isEmpty() ? columns_[c].name : columns_[c].header);
  SetColunaChave(Column(table_.key));
}

// Linear search by exact name. The first match wins, and -1 means unknown, which Value and
// SetValue treat as nothing to read or write.
int SqlRecords::Column(const QString& name) const {
  for (int c = 0; c < columns_.size(); ++c)
    if (columns_[c].name == name) return c;
  return -1;
}

QVariant SqlRecords::Value(int row, const QString& column) const {
  const int c = Column(column);
  if (c < 0 || row < 0 || row >= model_.rowCount()) return {};
  return model_.index(row, c).data(Qt::EditRole);
}

void SqlRecords::SetValue(int row, const QString& column, const QVariant& value) {
  const int c = Column(column);
  if (c < 0 || row < 0 || row >= model_.rowCount()) return;
  model_.setData(model_.index(row, c), value, Qt::EditRole);
}

// Values beyond the column count are ignored, and missing ones leave cells empty. For example, a
// 3-value row in a 5-column model fills columns 0 to 2.
void SqlRecords::Fill(const QList<QVariantList>& rows) {
  model_.setRowCount(0);
  for (const QVariantList& values : rows) {
    const int row = model_.rowCount();
    model_.insertRow(row);
    for (int c = 0; c < values.size() && c < columns_.size(); ++c) model_.setData(model_.index(row, c), values[c]);
  }
}

QList<QVariantList> SqlRecords::Rows() const {
  QList<QVariantList> rows;
  for (int r = 0; r < model_.rowCount(); ++r) {
    QVariantList values;
    for (int c = 0; c < columns_.size(); ++c) values << model_.index(r, c).data(Qt::EditRole);
    rows << values;
  }
  return rows;
}

void SqlRecords::Reload(const QVariantList& values) {
  // Kept so that Reload() without arguments repeats the same query, as after a refused save.
  reload_values_ = values;
  QSqlQuery query(conexao_.Conexao());
  query.setForwardOnly(true);
  if (!query.prepare(select_)) throw EDatabaseError(query.lastError().text());
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) throw EDatabaseError(query.lastError().text());
  const QSqlRecord record = query.record();
  QList<int> from;
  // An index of -1 marks a column the select does not return. Such a column stays empty unless
  // AfterLoadRow fills it.
  for (const RecordColumn& column : columns_) from << record.indexOf(column.name);
  QList<QVariantList> rows;
  while (query.next()) {
    QVariantList row;
    for (int c = 0; c < columns_.size(); ++c) {
      QVariant value = from[c] >= 0 ? query.value(from[c]) : QVariant();
      // Fixed-width texts come padded with blanks.
      if (value.typeId() == QMetaType::QString) value = value.toString().trimmed();
      row << value;
    }
    rows << row;
  }
  // An edit in progress would point at rows that the refill replaces.
  if (EmEdicao()) CancelarEdicao();
  Fill(rows);
  for (int r = 0; r < model_.rowCount(); ++r) AfterLoadRow(r);
  // The snapshot is taken after AfterLoadRow, so the values it derives are not counted as pending
  // changes.
  MarkStored();
  if (detail_) {
    // An out-of-range current row falls back to the first row. An empty model gives -1, which
    // clears the detail through a null key.
    const int current = RegistroAtual() >= 0 && RegistroAtual() < model_.rowCount() ? RegistroAtual()
                                                                                   : (model_.rowCount() ? 0 : -1);
    detail_->LoadChildrenOf(current >= 0 ? Value(current, table_.key) : QVariant());
  }
}

void SqlRecords::MarkStored() { stored_ = Rows(); }

// Texts are trimmed and an empty text becomes null, so "  " and NULL compare equal and an empty
// field is written as NULL.
QVariant SqlRecords::StoredValue(const QVariant& value) const {
  if (value.typeId() == QMetaType::QString) {
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text);
  }
  return value;
}

QList<RowChange> SqlRecords::PendingChanges() const {
  const int keyColumn = Column(table_.key);
  const int scopeColumn = table_.scope_column.isEmpty() ? -1 : Column(table_.scope_column);
  QList<RowChange> changes;
  QHash<QString, int> storedRows;
  // If a key occurred twice in the snapshot, QHash::insert would keep the last row for it.
  for (int r = 0; r < stored_.size(); ++r) storedRows.insert(stored_[r][keyColumn].toString(), r);
  QSet<QString> present;
  for (int r = 0; r < model_.rowCount(); ++r) {
    const QVariant key = model_.index(r, keyColumn).data(Qt::EditRole);
    present.insert(key.toString());
    QVariantMap values;
    const auto it = storedRows.constFind(key.toString());
    for (int c = 0; c < columns_.size(); ++c) {
      if (!columns_[c].stored) continue;
      const QVariant now = StoredValue(model_.index(r, c).data(Qt::EditRole));
      if (it != storedRows.constEnd()) {
        const QVariant before = StoredValue(stored_[*it][c]);
        // Two values are equal when both are null, or both are non-null with the same text. For
        // example, a stored 1.5 and a model "1.5" count as unchanged.
        if (before.isNull() == now.isNull() && before.toString() == now.toString()) continue;
      }
      values.insert(columns_[c].name, now);
    }
    const QVariant scope = scopeColumn >= 0 ? model_.index(r, scopeColumn).data(Qt::EditRole) : QVariant();
    // A key missing from the snapshot gives an insert with every stored column, nulls included. A
    // known key gives an update only when some column differs, and only with those columns.
    if (it == storedRows.constEnd()) changes << RowChange{RowChangeKind::Insert, key, values, scope};
    else if (!values.isEmpty()) changes << RowChange{RowChangeKind::Update, key, values, scope};
  }
  // Prepending places the deletes ahead of all inserts and updates, in the reverse of the
  // snapshot's order.
  for (const QVariantList& row : stored_)
    if (!present.contains(row[keyColumn].toString()))
      changes.prepend(RowChange{RowChangeKind::Delete, row[keyColumn], {}, scopeColumn >= 0 ? row[scopeColumn] : QVariant()});
  return changes;
}

std::vector<SaveStage> SqlRecords::SaveSteps() {
  std::vector<SaveStage> steps;
  const QList<RowChange> changes = PendingChanges();
  if (!changes.isEmpty())
    steps.push_back({table_.name, [table = table_, changes](QSqlDatabase& database) {
                       ApplyRowChanges(database, table, changes);
                     }});
  if (detail_) {
    // A detail row being typed in belongs to this save.
    if (detail_->EmEdicao()) detail_->Postar();
    for (SaveStage& step : detail_->SaveSteps()) steps.push_back(std::move(step));
  }
  AddSaveSteps(steps);
  return steps;
}

void SqlRecords::SetGenerator(QString generator, bool textKey) {
  generator_ = std::move(generator);
  text_key_ = textKey;
}

// Both sides are set. The detail's `parent_column_` makes EnviarAlteracoes return early on it, and
// makes AoNovoRegistro put the master key into its new rows.
void SqlRecords::SetDetail(SqlRecords* detail, QString column) {
  detail_ = detail;
  detail_column_ = column;
  detail->parent_column_ = std::move(column);
  connect(this, &RegistryData::RegistroAtualMudou, this, [this](int row) {
    // A new row's detail starts empty (and is filled by AfterNewRow).
    if (!detail_ || Estado() == RecordState::dsInsert) return;
    ReadReportingFailure([&] { detail_->LoadChildrenOf(row >= 0 ? Value(row, table_.key) : QVariant()); });
  });
}

void SqlRecords::ReadReportingFailure(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    ReportDatabaseRefusal(QStringLiteral("Não foi possível ler os registros."), QString::fromUtf8(e.what()));
  }
}

// A null or invalid key empties the detail and its snapshot, leaving no pending changes. Otherwise
// the key is bound to the detail's select.
void SqlRecords::LoadChildrenOf(const QVariant& masterKey) {
  master_key_ = masterKey;
  if (masterKey.isNull() || !masterKey.isValid()) {
    if (EmEdicao()) CancelarEdicao();
    model_.setRowCount(0);
    MarkStored();
    return;
  }
  Reload({masterKey});
}

void SqlRecords::AoNovoRegistro(int row) {
  const QString key = table_.key;
  if (!generator_.isEmpty()) {
    if (text_key_) {
      // Text keys share their table with keys given elsewhere (the shipped
      // stations): a generated value already taken is skipped.
      for (;;) {
        // Candidates are drawn until the count finds no row with that key. A count query that
        // fails also ends the loop and takes the candidate.
        const QString candidate = QString::number(conexao_.GerarCodigo(generator_));
        QSqlQuery query(conexao_.Conexao());
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table_.name, key));
        query.addBindValue(candidate);
        if (!query.exec() || !query.next() || query.value(0).toInt() == 0) {
          SetValue(row, key, candidate);
          break;
        }
      }
    } else {
      SetValue(row, key, conexao_.GerarCodigo(generator_));
    }
  }
  // The defaults come after the key, then the master key, so AfterNewRow sees all of them.
  for (auto it = defaults_.constBegin(); it != defaults_.constEnd(); ++it) SetValue(row, it.key(), it.value());
  if (!parent_column_.isEmpty()) SetValue(row, parent_column_, master_key_);
  // The detail's master key becomes the new key, so rows added to the detail receive it through
  // their `parent_column_`.
  if (detail_) detail_->LoadChildrenOf(Value(row, key));
  AfterNewRow(row);
}

void SqlRecords::Refuse(const ERecordRefused& refusal) const {
  // With a handler, the refusal is shown and then EAbort ends the operation without a further
  // message.
  if (!on_refused) throw refusal;
  on_refused(refusal);
  throw EAbort();
}

void SqlRecords::AntesDePostar(int row) {
  try {
    Check(row);
  } catch (const ERecordRefused& refusal) {
    Refuse(refusal);
  }
}

void SqlRecords::CheckCurrentDeletion() {
  if (!TemRegistroAtual()) return;
  try {
    CheckDeletion(RegistroAtual());
  } catch (const ERecordRefused& refusal) {
    Refuse(refusal);
  }
}

void SqlRecords::ReportDatabaseRefusal(const QString& message, const QString& detail) {
  last_database_refusal_ = message;
  if (on_database_refusal) on_database_refusal(message, detail);
}

bool SqlRecords::EnviarAlteracoes() {
  // A detail's changes travel with its master's save.
  if (!parent_column_.isEmpty()) return true;
  try {
    conexao_.GravarEmTransacao(SaveSteps());
  } catch (const ERowRefused& e) {
    QString message;
    // A foreign-key refusal on a deletion names what still uses the record. When the failing table
    // is this one, or one of its owned tables, the users are looked up under this table's name.
    if (e.Kind() == UpdateKind::ukDelete) {
      LibraryUsers users;
      if (e.Text().contains(QStringLiteral("FOREIGN KEY"))) {
        // The refusal may come from the rows the record owns: the users
        // are the record's.
        bool owned = e.Table() == table_.name;
        for (const auto& [detail, column] : table_.owned_rows) owned = owned || e.Table() == detail;
        ReadReportingFailure([&] { users = UsersOf(conexao_.Conexao(), owned ? table_.name : e.Table(), e.Key()); });
      }
      message = DeletionRefusedText(e.Text(), users);
    } else {
      message = ReconcileErrorText(e.Kind(), e.Text()).Message;
    }
    ReportDatabaseRefusal(message, e.Text());
    // Reading the rows again returns the model to what the database holds, dropping the pending
    // changes.
    ReadReportingFailure([this] { Reload(); });
    return false;
  } catch (const std::exception& e) {
    ReportDatabaseRefusal(QStringLiteral("Não foi possível gravar o registro."), QString::fromUtf8(e.what()));
    ReadReportingFailure([this] { Reload(); });
    return false;
  }
  // The snapshots move only after the transaction succeeded. The detail's moves too, since its
  // changes went in the same transaction.
  MarkStored();
  if (detail_) detail_->MarkStored();
  if (after_save) after_save();
  return true;
}

void SqlRecords::DescartarAlteracoes() {
  // The master's rows are restored from the snapshot, not the database. The detail is read again
  // for the current row, clamped into range: with 3 rows and a current row of 5, row 2 is used.
  Fill(stored_);
  if (detail_) {
    const int rows = model_.rowCount();
    const int current = rows == 0 ? -1 : std::clamp(RegistroAtual(), 0, rows - 1);
    ReadReportingFailure([&] { detail_->LoadChildrenOf(current >= 0 ? Value(current, table_.key) : QVariant()); });
  }
}

}  // namespace ostrelina
