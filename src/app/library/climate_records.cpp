/*
 * Binds the CLIMA rows of one station to SqlRecords, filtered by ID_ESTACAO and ordered by date.
 * It adds a display-only MES column, which AfterLoadRow fills from each row's date.
 * AppendTwelveMonths seeds a new station with one posted row per month. Check refuses a row whose
 * month is already taken, a blank climate value, or a minimum temperature above the maximum.
 */
#include "app/library/climate_records.h"

#include <QDate>

#include "app/library/lookup_combo.h"

namespace ostrelina {

// The query's single placeholder takes the station id.
ClimateRecords::ClimateRecords(Connection& conexao, QObject* parent)
    : SqlRecords(conexao,
                 LibraryTable{QStringLiteral("CLIMA"),
                              QStringLiteral("DATA_CLIMA"),
                              {QStringLiteral("ID_ESTACAO"), QStringLiteral("DATA_CLIMA"), QStringLiteral("TEMP_MIN"),
                               QStringLiteral("TEMP_MAX"), QStringLiteral("TEMP_MED"),
                               QStringLiteral("RADIACAO_SOLAR"), QStringLiteral("PRECIPTACAO")},
                              {},
                              QStringLiteral("ID_ESTACAO")},
                 {{QStringLiteral("ID_ESTACAO"), {}},
                  {QStringLiteral("DATA_CLIMA"), {}},
                  {QStringLiteral("MES"), QStringLiteral("Mês"), false},
                  {QStringLiteral("TEMP_MIN"), QStringLiteral("Temperatura Miníma (° C)")},
                  {QStringLiteral("TEMP_MAX"), QStringLiteral("Temperatura Máxima (° C)")},
                  {QStringLiteral("TEMP_MED"), QStringLiteral("Temperatura Média (° C)")},
                  {QStringLiteral("RADIACAO_SOLAR"), QStringLiteral("Radiação Solar")},
                  {QStringLiteral("PRECIPTACAO"), QStringLiteral("Preciptação (mm)")}},
                 QStringLiteral("SELECT ID_ESTACAO, DATA_CLIMA, TEMP_MIN, TEMP_MAX, TEMP_MED, RADIACAO_SOLAR, "
                                "PRECIPTACAO FROM CLIMA WHERE ID_ESTACAO = ? ORDER BY DATA_CLIMA"),
                 parent) {}

const QStringList& ClimateRecords::ValueColumns() {
  static const QStringList columns{QStringLiteral("TEMP_MIN"), QStringLiteral("TEMP_MAX"), QStringLiteral("TEMP_MED"),
                                   QStringLiteral("RADIACAO_SOLAR"), QStringLiteral("PRECIPTACAO")};
  return columns;
}

void ClimateRecords::AfterLoadRow(int row) {
  // Only the month of DATA_CLIMA is used. A null or invalid date gives month 0, so MES is left
  // blank instead of indexing the month list out of range; for a valid month, the second element
  // of its entry is shown.
  const int month = Value(row, QStringLiteral("DATA_CLIMA")).toDate().month();
  const auto months = MonthEntries();
  SetValue(row, QStringLiteral("MES"), month >= 1 && month <= 12 ? months[month - 1].second : QString());
}

void ClimateRecords::AppendTwelveMonths() {
  for (int month = 1; month <= 12; ++month) {
    // Each month is inserted, filled, labelled and posted before the next begins. AfterLoadRow is
    // called by hand because these rows never came from a load, and without it their MES would
    // stay blank.
    Inserir();
    const int row = RegistroAtual();
    SetValue(row, QStringLiteral("DATA_CLIMA"), QDate(1900, month, 15));
    for (const QString& column : ValueColumns()) SetValue(row, column, 0.0);
    AfterLoadRow(row);
    Postar();
  }
  // Puts the cursor back on the first row after the twelve inserts.
  SetRegistroAtual(0);
}

void ClimateRecords::Check(int row) {
  const int month = Value(row, QStringLiteral("DATA_CLIMA")).toDate().month();
  // The clash test compares months only, so two dates in different years but the same month
  // collide; skipping the row itself lets an unchanged row be posted again.
  for (int r = 0; r < QuantidadeRegistros(); ++r)
    if (r != row && Value(r, QStringLiteral("DATA_CLIMA")).toDate().month() == month)
      throw ERecordRefused(QStringLiteral("Já existe um clima cadastrado na data informada."), RefusalKind::Warning,
                           QStringLiteral("MES"));
  for (const QString& column : ValueColumns()) {
    const QVariant value = Value(row, column);
    // A null value, or one whose text is empty, counts as missing. The message names the column by
    // its model header, e.g. "Temperatura Miníma (° C)", and the refusal points at that column.
    if (value.isNull() || value.toString().isEmpty())
      throw ERecordRefused(RequiredFieldText(Modelo()->headerData(Column(column), Qt::Horizontal).toString()),
                           RefusalKind::Warning, column);
  }
  // The temperatures are compared as doubles, so an equal minimum and maximum pass; the message
  // names the month from MES in lower case.
  if (Value(row, QStringLiteral("TEMP_MIN")).toDouble() > Value(row, QStringLiteral("TEMP_MAX")).toDouble())
    throw ERecordRefused(QStringLiteral("A temperatura mínima de %1 não pode ser maior que a máxima.")
                             .arg(Text(row, QStringLiteral("MES")).toLower()),
                         RefusalKind::Warning, QStringLiteral("TEMP_MIN"));
}

}  // namespace ostrelina
