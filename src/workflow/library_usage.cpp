/*
 * Finds the records that still refer to a library record about to be deleted, and builds the
 * refusal message that lists them. A fixed table pairs each library table name with a heading and
 * a query whose every placeholder takes the record's key. UsersOf takes the first entry whose
 * table matches exactly, runs its query and returns the names trimmed, without repeats and sorted.
 * DeletionRefusedText appends that list to the reconcile message for a delete.
 */
#include "workflow/library_usage.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/database_error.h"
#include "data/reconcile_error.h"

namespace ostrelina {
namespace {

// One library table's lookup: the table name matched against the caller's, the heading shown
// before the names, and a query whose first column is a user's name.
struct UsageQuery {
  const char* table;
  const char* what;
  const char* statement;
};

// A table not listed here gives an empty LibraryUsers. The ALIMENTO query has three placeholders,
// one per UNION branch, and each of its rows is prefixed with the kind of user.
constexpr UsageQuery kUsages[] = {
    {"LOTE", "Cenários",
     "SELECT DISTINCT C.NOME_CENARIO FROM CENARIO_LOTE L JOIN CENARIO C ON C.ID_CENARIO = L.ID_CENARIO "
     "WHERE L.ID_LOTE = ?"},
    {"TECNOLOGIA", "Cenários",
     "SELECT DISTINCT C.NOME_CENARIO FROM TECNOLOGIA_USADA T JOIN CENARIO C ON C.ID_CENARIO = T.ID_CENARIO "
     "WHERE T.ID_TECNOLOGIA = ?"},
    {"FAZENDA", "Cenários", "SELECT DISTINCT NOME_CENARIO FROM CENARIO WHERE ID_FAZENDA = ?"},
    {"CLIENTE", "Cenários", "SELECT DISTINCT NOME_CENARIO FROM CENARIO WHERE ID_CLIENTE = ?"},
    {"GRUPO_COTACAO", "Cenários", "SELECT DISTINCT NOME_CENARIO FROM CENARIO WHERE ID_GRUPO_COTACAO = ?"},
    {"ESTACAO", "Fazendas", "SELECT DISTINCT NOME_FAZENDA FROM FAZENDA WHERE ID_ESTACAO = ?"},
    {"COTACAO", "Grupos de cotação",
     "SELECT DISTINCT G.NOME_GRUPO_COTACAO FROM GRUPO_CATEGORIA C "
     "JOIN GRUPO_COTACAO G ON G.ID_GRUPO_COTACAO = C.ID_GRUPO_COTACAO WHERE C.ID_COTACAO = ?"},
    {"ALIMENTO", "Usado por",
     "SELECT 'dieta ' || D.NOME_DIETA FROM INGREDIENTE I JOIN DIETA D ON D.ID_DIETA = I.ID_DIETA "
     "WHERE I.ID_ALIMENTO = ? UNION SELECT 'cenário ' || C.NOME_CENARIO FROM FRACAO F "
     "JOIN CENARIO C ON C.ID_CENARIO = F.ID_CENARIO WHERE ? IN (F.ID_FOLHA, F.ID_COLMO, F.ID_MATERIAL_MORTO) "
     "UNION SELECT 'forrageira ' || C.NOME_CULTURA FROM FORRAGEIRA F JOIN CULTURA C ON C.ID_CULTURA = F.ID_CULTURA "
     "WHERE ? IN (F.ID_FOLHA_PADRAO, F.ID_COLMO_PADRAO, F.ID_MATERIAL_MORTO_PADRAO, F.ID_PLANTA_PADRAO_SECA, "
     "F.ID_PLANTA_PADRAO_AGUA)"},
    {"CULTIVO", "Cenários",
     "SELECT DISTINCT C.NOME_CENARIO FROM MA_PASTEJO P JOIN CENARIO C ON C.ID_CENARIO = P.ID_CENARIO "
     "WHERE P.ID_CULTIVO = ?"},
};

}  // namespace

LibraryUsers UsersOf(const QSqlDatabase& database, const QString& table, const QVariant& key) {
  for (const UsageQuery& usage : kUsages) {
    if (table != QLatin1String(usage.table)) continue;
    LibraryUsers users{QString::fromUtf8(usage.what), {}};
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(QString::fromUtf8(usage.statement))) throw EDatabaseError(query.lastError().text());
    const QString statement = QString::fromUtf8(usage.statement);
    // Binds the key once per '?' in the statement: three times for ALIMENTO, once for each other
    // table.
    for (qsizetype i = statement.count(QLatin1Char('?')); i > 0; --i) query.addBindValue(key);
    if (!query.exec()) throw EDatabaseError(query.lastError().text());
    while (query.next()) users.names << query.value(0).toString().trimmed();
    // DISTINCT and UNION compare the untrimmed names, so two names can become equal after
    // trimming; the repeats are removed here.
    users.names.removeDuplicates();
    users.names.sort(Qt::CaseInsensitive);
    return users;
  }
  return {};
}

QString DeletionRefusedText(const QString& errorText, const LibraryUsers& users) {
  QString text = ReconcileErrorText(UpdateKind::ukDelete, errorText).Message;
  // The line is added only when at least one name was found, e.g. "\nCenários: A, B.".
  if (!users.Empty()) text += QStringLiteral("\n%1: %2.").arg(users.what, users.names.join(QStringLiteral(", ")));
  return text;
}

}  // namespace ostrelina
