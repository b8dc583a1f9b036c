#pragma once
// Small helpers the workflow modules share: run a bound statement or fail
// with the engine's text, and move dates between Qt and the model's day
// numbers.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "common/date_time.h"

namespace ostrelina::sql {

// Prepares `statement`, binds `values` in order and executes it, forward
// only. Throws EDatabaseError with the engine's text on failure.
QSqlQuery Executar(const QSqlDatabase& database, const QString& statement, const QVariantList& values = {});

// The first row of a bound query; false when there is none.
bool PrimeiraLinha(QSqlQuery& query);

DateTime ParaDiaModelo(const QDate& date);
QDate ParaQDate(DateTime date);

// A stored value read as a number: NULL reads 0, as a dataset field does.
inline double Numero(const QVariant& value) { return value.isNull() ? 0.0 : value.toDouble(); }

}  // namespace ostrelina::sql
