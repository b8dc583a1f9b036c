/*
 * Imports prices from another quotation into the receiving quotation's PriceRecords. It lists
 * every other quotation, lets PriceImportDialog choose and compute the prices, and then writes
 * each one into prices by date inside ExecutarAcao, whose result is returned. The row that was
 * current before the import is made current again afterwards.
 */
#include "app/library/price_import_action.h"

#include <QSqlQuery>

#include "app/library/price_import_dialog.h"
#include "app/library/price_records.h"
#include "data/connection.h"
#include "ui/dialogs/message_boxes.h"

namespace ostrelina {

bool ImportPricesInto(QWidget* parent, Connection& conexao, PriceRecords& prices, const QVariant& receiving) {
  QList<QPair<QVariant, QString>> others;
  QSqlQuery query(conexao.Conexao());
  // Leaves out the receiving quotation, so a quotation cannot import from itself.
  query.prepare(QStringLiteral("SELECT ID_COTACAO, NOME_COTACAO FROM COTACAO WHERE ID_COTACAO <> ? ORDER BY NOME_COTACAO"));
  query.addBindValue(receiving);
  // A query that fails leaves others empty, so it gets the same "no quotations" message as a
  // database with no other quotation.
  if (query.exec())
    while (query.next()) others.append({query.value(0), query.value(1).toString().trimmed()});
  if (others.isEmpty()) {
    MostrarInformacao(parent, QStringLiteral("Não existem cotações a serem importadas."));
    return false;
  }
  PriceImportDialog dialog(conexao, others, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  const int current = prices.RegistroAtual();
  const bool imported = ExecutarAcao(parent, [&] {
    // A row still in edit is posted first, so Inserir or Editar below does not start while that
    // row is open.
    if (prices.EmEdicao()) prices.Postar();
    for (const DatedPrice& price : dialog.Imported()) {
      int row = -1;
      // This is a linear scan over the loaded rows, and the last matching row wins.
      // PriceRecords::Check allows one price per date, so at most one row matches.
      for (int r = 0; r < prices.QuantidadeRegistros(); ++r)
        if (prices.Value(r, QStringLiteral("DATA_COTACAO")).toDate() == price.date) row = r;
      if (row < 0) {
        // For a date not yet priced, the inserted row becomes current and gets the date.
        prices.Inserir();
        row = prices.RegistroAtual();
        prices.SetValue(row, QStringLiteral("DATA_COTACAO"), price.date);
      } else {
        // For a date already priced, that row becomes current and is edited, so the imported price
        // replaces the old one.
        prices.SetRegistroAtual(row);
        prices.Editar();
      }
      prices.SetValue(row, QStringLiteral("PRECO_VENDA"), price.price);
      // Each row is posted before the next date is searched, so later dates in the import also see
      // the rows written before them.
      prices.Postar();
    }
  });
  // Back to the price that was current.
  if (current >= 0 && current < prices.QuantidadeRegistros()) prices.SetRegistroAtual(current);
  return imported;
}

}  // namespace ostrelina
