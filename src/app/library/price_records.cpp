/*
 * Defines the price registry over PRECO for one quotation, with DATA_COTACAO as the key column and
 * ID_COTACAO passed as the last LibraryTable entry. Rows are listed by date through a query with
 * one ID_COTACAO parameter. Check refuses a row whose date is missing or outside the years
 * 1900–2100, whose date another loaded row already has, or whose price is missing, empty or not
 * above zero.
 */
#include "app/library/price_records.h"

#include <QDate>

namespace ostrelina {

PriceRecords::PriceRecords(Connection& conexao, QObject* parent)
    : SqlRecords(conexao,
                 LibraryTable{QStringLiteral("PRECO"),
                              QStringLiteral("DATA_COTACAO"),
                              {QStringLiteral("ID_COTACAO"), QStringLiteral("DATA_COTACAO"), QStringLiteral("PRECO_VENDA")},
                              {},
                              QStringLiteral("ID_COTACAO")},
                 {{QStringLiteral("ID_COTACAO"), {}},
                  {QStringLiteral("DATA_COTACAO"), QStringLiteral("Data")},
                  {QStringLiteral("PRECO_VENDA"), QStringLiteral("Preço (R$/@)")}},
                 QStringLiteral("SELECT ID_COTACAO, DATA_COTACAO, PRECO_VENDA FROM PRECO WHERE ID_COTACAO = ? "
                                "ORDER BY DATA_COTACAO"),
                 parent) {}

void PriceRecords::Check(int row) {
  // A date that is unset or does not convert becomes an invalid QDate, which is refused as a
  // required field.
  const QDate date = Value(row, QStringLiteral("DATA_COTACAO")).toDate();
  if (!date.isValid())
    throw ERecordRefused(RequiredFieldText(QStringLiteral("Data")), RefusalKind::Warning, QStringLiteral("DATA_COTACAO"));
  if (date < QDate(1900, 1, 1) || date > QDate(2100, 12, 31))
    throw ERecordRefused(QStringLiteral("A data deve estar entre 01/01/1900 e 31/12/2100."), RefusalKind::Warning,
                         QStringLiteral("DATA_COTACAO"));
  // Every other loaded row of this quotation is compared, saved or not. This rule is what lets the
  // importer find at most one row per date.
  for (int r = 0; r < QuantidadeRegistros(); ++r)
    if (r != row && Value(r, QStringLiteral("DATA_COTACAO")).toDate() == date)
      throw ERecordRefused(QStringLiteral("Já existe um preço cadastrado na data informada."), RefusalKind::Warning,
                           QStringLiteral("DATA_COTACAO"));
  const QVariant price = Value(row, QStringLiteral("PRECO_VENDA"));
  // The empty-text check catches a value that holds an empty string, which isNull does not count
  // as null.
  if (price.isNull() || price.toString().isEmpty())
    throw ERecordRefused(RequiredFieldText(QStringLiteral("Preço (R$/@)")), RefusalKind::Warning,
                         QStringLiteral("PRECO_VENDA"));
  if (price.toDouble() <= 0)
    throw ERecordRefused(QStringLiteral("O preço deve ser maior que zero."), RefusalKind::Warning,
                         QStringLiteral("PRECO_VENDA"));
}

}  // namespace ostrelina
