#pragma once
// `SqlRecords`: the records of one library registry kept as a cached
// dataset over the database. The rows of a query are held in a model that
// the registry's editors and grids write into; what differs from what was
// read is sent back as inserts, updates and deletes of the registry's table,
// all in one transaction, with the rows of a detail registry (a farm's
// plots, a station's months) in the same transaction as their master.
//
// The registry's rules are checks before a row is accepted (`Check`) and
// before a deletion (`CheckDeletion`): they throw ERecordRefused, which is
// shown to the person through `on_refused` and ends the operation silently.
// A change the database refuses is reported through the shared reconcile
// messages (naming what still uses a record that cannot be deleted), and
// the rows are read again.

#include <functional>
#include <vector>

#include <QList>
#include <QPointer>
#include <QStandardItemModel>
#include <QString>
#include <QVariant>

#include "data/connection.h"
#include "ui/forms/registry_data.h"
#include "workflow/library_table.h"
#include "workflow/record_refusal.h"

namespace ostrelina {

struct RecordColumn {
  QString name;       // the query's column
  QString header;     // shown in grids; empty: not shown
  bool stored = true; // written back to the registry's table
};

class SqlRecords : public RegistryData {
  Q_OBJECT
public:
  // `select` reads the rows (its "?" bound to the values given to Reload);
  // the columns not returned by it start empty.
  SqlRecords(Connection& conexao, LibraryTable table, QList<RecordColumn> columns, QString select,
             QObject* parent = nullptr);

  QAbstractItemModel* Modelo() const override { return const_cast<QStandardItemModel*>(&model_); }
  const LibraryTable& Table() const { return table_; }
  Connection& Conexao() const { return conexao_; }
  const QList<RecordColumn>& Columns() const { return columns_; }

  int Column(const QString& name) const;
  QVariant Value(int row, const QString& column) const;
  QString Text(int row, const QString& column) const { return Value(row, column).toString().trimmed(); }
  void SetValue(int row, const QString& column, const QVariant& value);

  // Reads the rows again; pending changes are dropped.
  void Reload(const QVariantList& values);
  void Reload() { Reload(reload_values_); }

  // What would be sent to the table now.
  QList<RowChange> PendingChanges() const;
  // The steps of one save: this table's changes, then the detail's.
  virtual std::vector<SaveStage> SaveSteps();

  // The key a new row gets from the generator GERADOR_<table>; as text for
  // tables with text keys.
  void SetGenerator(QString generator, bool textKey = false);
  // Values every new row starts with.
  void SetDefaults(QVariantMap defaults) { defaults_ = std::move(defaults); }

  // Detail rows owned by this registry's rows: read for the current row,
  // edited while it is being edited, saved in its transaction. `column` is
  // the detail's column holding the master's key.
  void SetDetail(SqlRecords* detail, QString column);
  SqlRecords* Detail() const { return detail_; }
  // Reads this detail's rows for the master key (null: none).
  void LoadChildrenOf(const QVariant& masterKey);
  const QVariant& MasterKey() const { return master_key_; }

  // Refusal of a deletion of the current row, before the person is asked.
  void CheckCurrentDeletion();
  // Shows a refusal through `on_refused` and ends in the silent abort;
  // without a handler the refusal itself is thrown.
  [[noreturn]] void Refuse(const ERecordRefused& refusal) const;

  // The window's side: how refusals of the checks are shown (and the field
  // focused), how the database's refusals are shown, and what follows a save.
  std::function<void(const ERecordRefused&)> on_refused;
  std::function<void(const QString& message, const QString& detail)> on_database_refusal;
  std::function<void()> after_save;
  // The last refusal of the database, as shown.
  QString LastDatabaseRefusal() const { return last_database_refusal_; }

protected:
  void AoNovoRegistro(int row) override;
  void AntesDePostar(int row) override;
  bool EnviarAlteracoes() override;
  void DescartarAlteracoes() override;

  // The registry's rules for accepting a row; throw ERecordRefused.
  virtual void Check(int row) { Q_UNUSED(row); }
  virtual void CheckDeletion(int row) { Q_UNUSED(row); }
  // A row was read or restored: fill the columns shown but not stored.
  virtual void AfterLoadRow(int row) { Q_UNUSED(row); }
  // A new row got its key and defaults.
  virtual void AfterNewRow(int row) { Q_UNUSED(row); }
  // Rows of other tables that belong to this save (a pasture's rows of its
  // scenario), after this table's and the detail's.
  virtual void AddSaveSteps(std::vector<SaveStage>& steps) { Q_UNUSED(steps); }

private:
  QVariant StoredValue(const QVariant& value) const;
  void Fill(const QList<QVariantList>& rows);
  QList<QVariantList> Rows() const;
  void MarkStored();
  void ReportDatabaseRefusal(const QString& message, const QString& detail);
  // Runs a read whose failure is reported, not thrown (signal handlers).
  void ReadReportingFailure(const std::function<void()>& action);

  Connection& conexao_;
  LibraryTable table_;
  QList<RecordColumn> columns_;
  QString select_;
  QVariantList reload_values_;
  QStandardItemModel model_;
  QList<QVariantList> stored_;
  QString generator_;
  bool text_key_ = false;
  QVariantMap defaults_;
  QPointer<SqlRecords> detail_;
  QString detail_column_;
  QString parent_column_;  // set on a detail: where its master's key goes
  QVariant master_key_;
  QString last_database_refusal_;
};

}  // namespace ostrelina
