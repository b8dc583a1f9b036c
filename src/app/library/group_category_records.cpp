/*
 * Loads the category rows of one quotation group, whose key fills the query's single parameter,
 * with the category and quotation names joined in for display. AppendAllCategories fills a new
 * group with one row per category, and Assign sets the current row's quotation. Both change one
 * row at a time through Inserir or Editar, then SetValue, then Postar.
 */
#include "app/library/group_category_records.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/database_error.h"

namespace ostrelina {

// Only the three GRUPO_CATEGORIA columns are listed for storage; the two names come from the
// joins. The LEFT JOIN keeps rows whose quotation has no COTACAO row, such as quotation 0, with a
// null name.
GroupCategoryRecords::GroupCategoryRecords(Connection& conexao, QObject* parent)
    : SqlRecords(conexao,
                 LibraryTable{QStringLiteral("GRUPO_CATEGORIA"),
                              QStringLiteral("ID_CATEGORIA"),
                              {QStringLiteral("ID_GRUPO_COTACAO"), QStringLiteral("ID_CATEGORIA"),
                               QStringLiteral("ID_COTACAO")},
                              {},
                              QStringLiteral("ID_GRUPO_COTACAO")},
                 {{QStringLiteral("ID_GRUPO_COTACAO"), {}},
                  {QStringLiteral("ID_CATEGORIA"), {}},
                  {QStringLiteral("NOME_CATEGORIA"), QStringLiteral("Categoria"), false},
                  {QStringLiteral("ID_COTACAO"), {}},
                  {QStringLiteral("NOME_COTACAO"), QStringLiteral("Cotação"), false}},
                 QStringLiteral("SELECT GC.ID_GRUPO_COTACAO, GC.ID_CATEGORIA, C.NOME_CATEGORIA, GC.ID_COTACAO, "
                                "Q.NOME_COTACAO FROM GRUPO_CATEGORIA GC "
                                "JOIN CATEGORIA C ON C.ID_CATEGORIA = GC.ID_CATEGORIA "
                                "LEFT JOIN COTACAO Q ON Q.ID_COTACAO = GC.ID_COTACAO "
                                "WHERE GC.ID_GRUPO_COTACAO = ? ORDER BY GC.ID_CATEGORIA"),
                 parent) {}

void GroupCategoryRecords::AppendAllCategories() {
  QSqlQuery query(Conexao().Conexao());
  query.setForwardOnly(true);
  // A failed query throws EDatabaseError with the driver's text before any row is added.
  if (!query.exec(QStringLiteral("SELECT ID_CATEGORIA, NOME_CATEGORIA FROM CATEGORIA ORDER BY ID_CATEGORIA")))
    throw EDatabaseError(query.lastError().text());
  while (query.next()) {
    Inserir();
    const int row = RegistroAtual();
    SetValue(row, QStringLiteral("ID_CATEGORIA"), query.value(0).toInt());
    SetValue(row, QStringLiteral("NOME_CATEGORIA"), query.value(1).toString().trimmed());
    // Quotation 0 marks the row as not yet priced.
    SetValue(row, QStringLiteral("ID_COTACAO"), 0);
    Postar();
  }
  // The first row becomes current, or none when CATEGORIA is empty.
  SetRegistroAtual(QuantidadeRegistros() > 0 ? 0 : -1);
}

void GroupCategoryRecords::Assign(const QVariant& key, const QString& name) {
  const int row = RegistroAtual();
  // Without a current row nothing is assigned.
  if (row < 0) return;
  // If the row is already being edited the change joins that edit; otherwise an edit is opened.
  // Either way Postar ends it.
  if (!EmEdicao()) Editar();
  SetValue(row, QStringLiteral("ID_COTACAO"), key);
  SetValue(row, QStringLiteral("NOME_COTACAO"), name);
  Postar();
}

}  // namespace ostrelina
