/*
 * Defines the quotation group registry over GRUPO_COTACAO, with categories_ as its detail linked
 * by ID_GRUPO_COTACAO and quotations_ saved together with it. Check tests the name against the
 * other stored groups, then requires every category to point at a quotation that quotations_ still
 * holds. A new group marks no quotation and gets every category appended. SaveSteps puts the
 * quotations' stages before the group's own, and after the changes are sent, quotations_ is read
 * again.
 */
#include "app/library/quotation_group_records.h"

#include "app/library/group_category_records.h"
#include "app/library/group_quotation_records.h"

namespace ostrelina {

QuotationGroupRecords::QuotationGroupRecords(Connection& conexao, GroupCategoryRecords& categories,
                                             GroupQuotationRecords& quotations, QObject* parent)
    : SqlRecords(conexao,
                 LibraryTable{QStringLiteral("GRUPO_COTACAO"),
                              QStringLiteral("ID_GRUPO_COTACAO"),
                              {QStringLiteral("ID_GRUPO_COTACAO"), QStringLiteral("NOME_GRUPO_COTACAO")},
                              {{QStringLiteral("GRUPO_CATEGORIA"), QStringLiteral("ID_GRUPO_COTACAO")}}},
                 {{QStringLiteral("ID_GRUPO_COTACAO"), QStringLiteral("Código")},
                  {QStringLiteral("NOME_GRUPO_COTACAO"), QStringLiteral("Nome")}},
                 QStringLiteral("SELECT ID_GRUPO_COTACAO, NOME_GRUPO_COTACAO FROM GRUPO_COTACAO "
                                "ORDER BY NOME_GRUPO_COTACAO"),
                 parent),
      categories_(categories),
      quotations_(quotations) {
  SetGenerator(QStringLiteral("GERADOR_GRUPO_COTACAO"));
  SetDetail(&categories, QStringLiteral("ID_GRUPO_COTACAO"));
}

bool QuotationGroupRecords::NameTakenByAnother(int row, const QString& name) const {
  // The check runs against the database, so only stored groups count, and the row's own
  // ID_GRUPO_COTACAO is passed so the group does not clash with itself.
  return NameTaken(Conexao().Conexao(), QStringLiteral("GRUPO_COTACAO"), QStringLiteral("NOME_GRUPO_COTACAO"),
                   QStringLiteral("ID_GRUPO_COTACAO"), Value(row, QStringLiteral("ID_GRUPO_COTACAO")), name);
}

void QuotationGroupRecords::Check(int row) {
  const QString name = Text(row, QStringLiteral("NOME_GRUPO_COTACAO"));
  if (name.isEmpty())
    throw ERecordRefused(QStringLiteral("O campo Nome deve ser informado."), RefusalKind::Warning,
                         QStringLiteral("NOME_GRUPO_COTACAO"));
  // With kNameLength 80, an 81-character name is refused here. The name field in the window
  // accepts up to 100 characters, so such a name reaches this message.
  if (name.size() > kNameLength)
    throw ERecordRefused(QStringLiteral("O nome do grupo de cotação deve ter no máximo %1 caracteres.").arg(kNameLength),
                         RefusalKind::Warning, QStringLiteral("NOME_GRUPO_COTACAO"));
  if (NameTakenByAnother(row, name))
    throw ERecordRefused(QStringLiteral("Já existe um grupo de cotação cadastrado com o nome informado."),
                         RefusalKind::Information, QStringLiteral("NOME_GRUPO_COTACAO"));
  // The name is written back before the category checks, so the row keeps it even if a category
  // check below then refuses the row.
  SetValue(row, QStringLiteral("NOME_GRUPO_COTACAO"), name);
  // A category row still in edit is posted first, so its quotation counts in the checks below.
  if (categories_.EmEdicao()) categories_.Postar();
  for (int r = 0; r < categories_.QuantidadeRegistros(); ++r) {
    // A quotation key of 0 means no quotation is assigned. The offending category becomes current,
    // and "CATEGORIA" lets the window focus the category grid.
    if (categories_.QuotationOf(r) != 0) continue;
    categories_.SetRegistroAtual(r);
    throw ERecordRefused(QStringLiteral("A cotação da categoria %1 deve ser informada.").arg(categories_.CategoryName(r)),
                         RefusalKind::Warning, QStringLiteral("CATEGORIA"));
  }
  // A quotation deleted after it was assigned.
  for (int r = 0; r < categories_.QuantidadeRegistros(); ++r) {
    // A row index below 0 means the assigned key is not among the loaded quotations.
    if (quotations_.RowOf(categories_.QuotationOf(r)) >= 0) continue;
    categories_.SetRegistroAtual(r);
    throw ERecordRefused(QStringLiteral("Não foi informado a praça para a categoria %1.").arg(categories_.CategoryName(r)),
                         RefusalKind::Warning, QStringLiteral("CATEGORIA"));
  }
}

void QuotationGroupRecords::AfterNewRow(int row) {
  Q_UNUSED(row);
  // A new group starts with no quotation marked.
  quotations_.Mark({});
  // Every category is appended, and each one needs a quotation before Check accepts the group.
  categories_.AppendAllCategories();
}

std::vector<SaveStage> QuotationGroupRecords::SaveSteps() {
  // A quotation still in edit is posted first, so its change is among the stages taken next.
  if (quotations_.EmEdicao()) quotations_.Postar();
  std::vector<SaveStage> steps = quotations_.SaveSteps();
  for (SaveStage& step : SqlRecords::SaveSteps()) steps.push_back(std::move(step));
  return steps;
}

bool QuotationGroupRecords::EnviarAlteracoes() {
  // The base result is returned unchanged. A failure to reload is swallowed, so it never turns a
  // successful send into a failure.
  const bool applied = SqlRecords::EnviarAlteracoes();
  // The quotations went with the group (or were refused with it): as stored.
  try {
    quotations_.Reload();
  } catch (const std::exception&) {
    // Read again when the registry is next edited.
  }
  return applied;
}

}  // namespace ostrelina
