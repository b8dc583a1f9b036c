#pragma once
// Writing many rows fast: the engine's own statement interface on the
// attachment of the process's connection. A prepared statement keeps its
// parameter buffer and is executed again and again with new values, without
// the per-value conversions of the SQL driver; the transaction is one of
// its own on the same attachment, so a save stays all or nothing.
//
// Values are always parameters, never text pasted into a statement.

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace ostrelina {

class NativeTransaction {
public:
  // Starts a read-write transaction on the connection's attachment. Throws
  // EDatabaseError when the connection is not open on the engine.
  explicit NativeTransaction(const QSqlDatabase& database);
  // Rolls back what was not committed.
  ~NativeTransaction();
  NativeTransaction(const NativeTransaction&) = delete;
  NativeTransaction& operator=(const NativeTransaction&) = delete;

  void Commit();
  void Rollback();

private:
  friend class NativeStatement;
  struct Handles;
  std::unique_ptr<Handles> handles_;
};

class NativeStatement {
public:
  // Prepares `sql` (with "?" or named parameters) in `transaction`.
  NativeStatement(NativeTransaction& transaction, const QString& sql);
  ~NativeStatement();
  NativeStatement(const NativeStatement&) = delete;
  NativeStatement& operator=(const NativeStatement&) = delete;

  int ParameterCount() const;
  // Parameters are numbered from 0; a value stays set until replaced.
  void SetInt32(int index, std::int32_t value);
  void SetInt64(int index, std::int64_t value);
  void SetDouble(int index, double value);
  void SetText(int index, const QString& value);

  // Runs the statement with the values set. Throws EDatabaseError with the
  // engine's text when the database refuses it.
  void Execute();

private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ostrelina
