/*
 * Maps the COTACAO table into records and keeps each quotation's PRECO rows as its detail, linked
 * by ID_COTACAO. When rows are loaded, the shown-only TIPO column is filled from TIPO_COTACAO.
 * Saving a row runs Check, which refuses standard rows and empty, overlong or duplicate names,
 * then posts any price row still being edited. Deleting a row runs CheckDeletion, which refuses
 * only standard rows.
 */
#include "app/library/quotation_records.h"

#include <QDate>

namespace ostrelina {

// Any extra columns come after the four own columns, so the own columns keep their indices. TIPO
// is not in the table's column list, so it is shown but never written.
QuotationRecords::QuotationRecords(Connection& conexao, SqlRecords& prices, QObject* parent,
                                   const QList<RecordColumn>& extraColumns)
    : SqlRecords(conexao,
                 LibraryTable{QStringLiteral("COTACAO"),
                              QStringLiteral("ID_COTACAO"),
                              {QStringLiteral("ID_COTACAO"), QStringLiteral("NOME_COTACAO"), QStringLiteral("TIPO_COTACAO")},
                              {{QStringLiteral("PRECO"), QStringLiteral("ID_COTACAO")}}},
                 QList<RecordColumn>{{QStringLiteral("ID_COTACAO"), QStringLiteral("Código")},
                                     {QStringLiteral("NOME_COTACAO"), QStringLiteral("Praça")},
                                     {QStringLiteral("TIPO_COTACAO"), {}},
                                     {QStringLiteral("TIPO"), QStringLiteral("Tipo"), false}} +
                     extraColumns,
                 QStringLiteral("SELECT ID_COTACAO, NOME_COTACAO, TIPO_COTACAO FROM COTACAO ORDER BY NOME_COTACAO"),
                 parent) {
  SetGenerator(QStringLiteral("GERADOR_COTACAO"));
  // A new row starts as a user quotation labelled "Usuário", so IsStandard is false for it and the
  // checks below let it through.
  SetDefaults({{QStringLiteral("TIPO_COTACAO"), kUser}, {QStringLiteral("TIPO"), QStringLiteral("Usuário")}});
  SetDetail(&prices, QStringLiteral("ID_COTACAO"));
}

void QuotationRecords::AfterLoadRow(int row) {
  // Runs for each loaded row. A row is "Padrão" only when TIPO_COTACAO equals kStandard; any other
  // value gives "Usuário".
  SetValue(row, QStringLiteral("TIPO"), IsStandard(row) ? QStringLiteral("Padrão") : QStringLiteral("Usuário"));
}

void QuotationRecords::Check(int row) {
  // This comes first, so a shipped quotation is refused before its name is looked at.
  if (IsStandard(row))
    throw ERecordRefused(QStringLiteral("Uma cotação padrão não pode ser alterada."), RefusalKind::Information);
  const QString name = Text(row, QStringLiteral("NOME_COTACAO"));
  if (name.isEmpty())
    throw ERecordRefused(QStringLiteral("O campo Nome deve ser informado."), RefusalKind::Warning,
                         QStringLiteral("NOME_COTACAO"));
  if (name.size() > 100)
    throw ERecordRefused(QStringLiteral("O nome da cotação deve ter no máximo 100 caracteres."), RefusalKind::Warning,
                         QStringLiteral("NOME_COTACAO"));
  if (NameTaken(Conexao().Conexao(), QStringLiteral("COTACAO"), QStringLiteral("NOME_COTACAO"),
                QStringLiteral("ID_COTACAO"), Value(row, QStringLiteral("ID_COTACAO")), name))
    throw ERecordRefused(QStringLiteral("Já existe uma cotação cadastrada com o nome informado."),
                         RefusalKind::Information, QStringLiteral("NOME_COTACAO"));
  // The pending price row is posted only after every check on the quotation has passed. If the
  // quotation is refused, the price edit stays open.
  if (Detail() && Detail()->EmEdicao()) Detail()->Postar();
  SetValue(row, QStringLiteral("NOME_COTACAO"), name);
}

void QuotationRecords::CheckDeletion(int row) {
  // User quotations have no deletion check here.
  if (IsStandard(row))
    throw ERecordRefused(QStringLiteral("Não é possível excluir uma cotação padrão!"), RefusalKind::Information);
}

}  // namespace ostrelina
