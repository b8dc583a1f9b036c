/*
 * Builds the price report from a single LEFT JOIN of quotations and prices, walked once in name,
 * key and date order. Each new quotation key pushes a heading and an empty table, and each dated
 * row adds one line to that table. When a quotation ends with no lines, its table is swapped for a
 * note. The subtitle counts the quotations, and a note replaces the list when there are none.
 */
#include "workflow/price_report.h"

#include <QDate>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include "data/database_error.h"

namespace ostrelina {

ReportDocument PriceReport(const QSqlDatabase& database) {
  static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  QSqlQuery query(database);
  query.setForwardOnly(true);
  // Quotations without prices are listed too, with a note.
  if (!query.exec(QStringLiteral(
          "SELECT Q.ID_COTACAO, Q.NOME_COTACAO, Q.TIPO_COTACAO, P.DATA_COTACAO, P.PRECO_VENDA FROM COTACAO Q "
          "LEFT JOIN PRECO P ON P.ID_COTACAO = Q.ID_COTACAO ORDER BY Q.NOME_COTACAO, Q.ID_COTACAO, P.DATA_COTACAO")))
    throw EDatabaseError(query.lastError().text());

  ReportDocument document;
  document.title = QStringLiteral("Relatório de Preços");
  document.footer = QStringLiteral("Ostrelina - Relatório de Preços");
  int quotations = 0;
  QVariant current;
  ReportTable* table = nullptr;
  // Pops the last block, which is the current table only because nothing is pushed after it while
  // its rows are read; so it must run before the next heading is added and once more after the
  // loop.
  const auto close = [&] {
    if (table && table->rows.empty()) {
      document.blocks.pop_back();
      document.blocks.push_back(ReportNote{QStringLiteral("Nenhum preço cadastrado.")});
    }
    table = nullptr;
  };
  while (query.next()) {
    // Quotations are told apart by key, not by name, so two quotations sharing a name still get
    // separate headings (the ORDER BY puts ID after name).
    if (!table || query.value(0) != current) {
      close();
      current = query.value(0);
      ++quotations;
      // TIPO_COTACAO 1 adds " (padrão)" to the heading.
      const bool standard = query.value(2).toInt() == 1;
      document.blocks.push_back(ReportHeading{query.value(1).toString().trimmed() +
                                              (standard ? QStringLiteral(" (padrão)") : QString())});
      document.blocks.push_back(ReportTable{{QStringLiteral("Data"), QStringLiteral("Preço (R$/@)")}, {}, 1});
      // The pointer is taken only after both pushes, since a push can move the vector's elements;
      // no block is pushed while it is in use.
      table = &std::get<ReportTable>(document.blocks.back());
    }
    const QDate date = query.value(3).toDate();
    // A quotation without prices comes back as one row with a null date, which gives an invalid
    // QDate and adds no line.
    if (date.isValid())
      table->rows.push_back({date.toString(QStringLiteral("dd/MM/yyyy")), brazil.toString(query.value(4).toDouble(), 'f', 2)});
  }
  close();
  document.subtitle << (quotations == 1 ? QStringLiteral("1 cotação") : QStringLiteral("%1 cotações").arg(quotations));
  if (quotations == 0) document.blocks.push_back(ReportNote{QStringLiteral("Nenhuma cotação cadastrada.")});
  return document;
}

}  // namespace ostrelina
