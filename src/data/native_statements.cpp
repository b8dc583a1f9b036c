#include "data/native_statements.h"

#include <ibase.h>

#include <cstring>
#include <vector>

#include <QSqlDriver>
#include <QVariant>

#include "data/database_error.h"
#include "data/firebird_status.h"

namespace ostrelina {

namespace {

void Check(const ISC_STATUS* status) {
  if (status[0] == 1 && status[1] != 0) throw EDatabaseError(FirebirdStatusText(status));
}

// The attachment behind Qt's connection to the engine.
isc_db_handle AttachmentOf(const QSqlDatabase& database) {
  if (!database.isOpen() || database.driver() == nullptr) {
    throw EDatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."));
  }
  const QVariant handle = database.driver()->handle();
  // The Firebird driver hands out its attachment handle, whose type is a
  // plain unsigned integer.
  if (database.driverName() != QLatin1String("QIBASE") || !handle.isValid() ||
      handle.metaType().sizeOf() != int(sizeof(isc_db_handle))) {
    throw EDatabaseError(QStringLiteral("A conexão não é do banco de dados Firebird (%1).")
                             .arg(QString::fromLatin1(handle.typeName())));
  }
  return *static_cast<const isc_db_handle*>(handle.constData());
}

}  // namespace

struct NativeTransaction::Handles {
  isc_db_handle database = 0;
  isc_tr_handle transaction = 0;
};

NativeTransaction::NativeTransaction(const QSqlDatabase& database) : handles_(std::make_unique<Handles>()) {
  handles_->database = AttachmentOf(database);
  static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
  ISC_STATUS_ARRAY status{};
  isc_start_transaction(status, &handles_->transaction, 1, &handles_->database, short(sizeof tpb), tpb);
  Check(status);
}

NativeTransaction::~NativeTransaction() {
  if (handles_->transaction) {
    ISC_STATUS_ARRAY status{};
    isc_rollback_transaction(status, &handles_->transaction);
  }
}

void NativeTransaction::Commit() {
  ISC_STATUS_ARRAY status{};
  isc_commit_transaction(status, &handles_->transaction);
  Check(status);
}

void NativeTransaction::Rollback() {
  if (!handles_->transaction) return;
  ISC_STATUS_ARRAY status{};
  isc_rollback_transaction(status, &handles_->transaction);
  Check(status);
}

// One parameter's value, where the engine reads it from.
struct Slot {
  union {
    std::int32_t int32;
    std::int64_t int64;
    double real;
  } number{};
  QByteArray text;
  short null = -1;
};

struct NativeStatement::State {
  NativeTransaction::Handles* handles = nullptr;
  isc_stmt_handle statement = 0;
  std::vector<char> sqlda;
  std::vector<Slot> values;

  XSQLDA* Parameters() { return reinterpret_cast<XSQLDA*>(sqlda.data()); }
  XSQLVAR& Variable(int index) {
    if (index < 0 || index >= int(values.size())) {
      throw EDatabaseError(QStringLiteral("Parâmetro %1 inexistente no comando.").arg(index));
    }
    return Parameters()->sqlvar[index];
  }
  // Declares parameter `index` as a non-null value of `type` and `length`;
  // the caller then points it at its slot. Returns the index.
  int Bind(int index, short type, std::size_t length) {
    XSQLVAR& v = Variable(index);
    values[size_t(index)].null = 0;
    v.sqltype = short(type + 1);  // + 1: the parameter may be null
    v.sqlscale = 0;
    v.sqllen = short(length);
    return index;
  }
};

NativeStatement::NativeStatement(NativeTransaction& transaction, const QString& sql)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.handles = transaction.handles_.get();
  ISC_STATUS_ARRAY status{};
  isc_dsql_allocate_statement(status, &s.handles->database, &s.statement);
  Check(status);
  const QByteArray text = sql.toUtf8();
  isc_dsql_prepare(status, &s.handles->transaction, &s.statement, 0, text.constData(), SQL_DIALECT_V6, nullptr);
  Check(status);

  s.sqlda.assign(XSQLDA_LENGTH(1), 0);
  s.Parameters()->version = SQLDA_VERSION1;
  s.Parameters()->sqln = 1;
  isc_dsql_describe_bind(status, &s.statement, SQLDA_VERSION1, s.Parameters());
  Check(status);
  const int count = s.Parameters()->sqld;
  if (count > 1) {
    s.sqlda.assign(XSQLDA_LENGTH(count), 0);
    s.Parameters()->version = SQLDA_VERSION1;
    s.Parameters()->sqln = short(count);
    isc_dsql_describe_bind(status, &s.statement, SQLDA_VERSION1, s.Parameters());
    Check(status);
  }
  s.values.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    XSQLVAR& v = s.Parameters()->sqlvar[i];
    v.sqlind = &s.values[size_t(i)].null;
    v.sqldata = nullptr;
  }
}

NativeStatement::~NativeStatement() {
  if (state_->statement) {
    ISC_STATUS_ARRAY status{};
    isc_dsql_free_statement(status, &state_->statement, DSQL_drop);
  }
}

int NativeStatement::ParameterCount() const { return int(state_->values.size()); }

// The engine converts each value from the type it is given here to the
// column's own.
void NativeStatement::SetInt32(int index, std::int32_t value) {
  Slot& slot = state_->values[size_t(state_->Bind(index, SQL_LONG, sizeof value))];
  slot.number.int32 = value;
  state_->Variable(index).sqldata = reinterpret_cast<char*>(&slot.number.int32);
}

void NativeStatement::SetInt64(int index, std::int64_t value) {
  Slot& slot = state_->values[size_t(state_->Bind(index, SQL_INT64, sizeof value))];
  slot.number.int64 = value;
  state_->Variable(index).sqldata = reinterpret_cast<char*>(&slot.number.int64);
}

void NativeStatement::SetDouble(int index, double value) {
  Slot& slot = state_->values[size_t(state_->Bind(index, SQL_DOUBLE, sizeof value))];
  slot.number.real = value;
  state_->Variable(index).sqldata = reinterpret_cast<char*>(&slot.number.real);
}

void NativeStatement::SetText(int index, const QString& value) {
  XSQLVAR& v = state_->Variable(index);
  Slot& slot = state_->values[size_t(index)];
  slot.text = value.toUtf8();
  slot.null = 0;
  v.sqltype = SQL_TEXT + 1;
  v.sqlscale = 0;
  v.sqlsubtype = 4;  // the bytes are UTF-8
  v.sqllen = short(slot.text.size());
  v.sqldata = slot.text.data();
}

void NativeStatement::Execute() {
  State& s = *state_;
  for (size_t i = 0; i < s.values.size(); ++i) {
    if (s.Parameters()->sqlvar[i].sqldata == nullptr) {
      throw EDatabaseError(QStringLiteral("O parâmetro %1 do comando não recebeu valor.").arg(i));
    }
  }
  ISC_STATUS_ARRAY status{};
  isc_dsql_execute(status, &s.handles->transaction, &s.statement, SQLDA_VERSION1,
                   s.values.empty() ? nullptr : s.Parameters());
  Check(status);
}

}  // namespace ostrelina
