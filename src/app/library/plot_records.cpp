/*
 * Defines the plot registry over table GLEBA, keyed by ID_GLEBA with new keys taken from
 * GERADOR_GLEBA, and lists one farm's plots by name through a query with one ID_FAZENDA parameter.
 * Check runs on a single row and throws ERecordRefused, naming the field, at the first rule it
 * breaks: an empty name, a name over 50 characters, a name another loaded row already uses (case
 * aside), and then a missing or non-positive area.
 */
#include "app/library/plot_records.h"

namespace ostrelina {

// ID_FAZENDA gets no caption, unlike the other four columns.
PlotRecords::PlotRecords(Connection& conexao, QObject* parent)
    : SqlRecords(conexao,
                 LibraryTable{QStringLiteral("GLEBA"), QStringLiteral("ID_GLEBA"),
                              {QStringLiteral("ID_GLEBA"), QStringLiteral("ID_FAZENDA"), QStringLiteral("NOME_GLEBA"),
                               QStringLiteral("AREA"), QStringLiteral("ID_SOLO")},
                              {}},
                 {{QStringLiteral("ID_GLEBA"), QStringLiteral("Código")},
                  {QStringLiteral("ID_FAZENDA"), {}},
                  {QStringLiteral("NOME_GLEBA"), QStringLiteral("Nome do Piquete")},
                  {QStringLiteral("AREA"), QStringLiteral("Área (ha)")},
                  {QStringLiteral("ID_SOLO"), QStringLiteral("Solo")}},
                 QStringLiteral("SELECT ID_GLEBA, ID_FAZENDA, NOME_GLEBA, AREA, ID_SOLO FROM GLEBA "
                                "WHERE ID_FAZENDA = ? ORDER BY NOME_GLEBA"),
                 parent) {
  SetGenerator(QStringLiteral("GERADOR_GLEBA"));
  // A new row's AREA starts at 1.0, so it passes the area check below unless someone changes it.
  SetDefaults({{QStringLiteral("AREA"), 1.0}});
}

void PlotRecords::Check(int row) {
  // The name in the form Text returns is what is checked here and what is written back at the end.
  const QString name = Text(row, QStringLiteral("NOME_GLEBA"));
  if (name.isEmpty())
    throw ERecordRefused(QStringLiteral("O campo \"Nome do Piquete\" deve ser informado!"), RefusalKind::Warning,
                         QStringLiteral("NOME_GLEBA"));
  if (name.size() > 50)
    throw ERecordRefused(QStringLiteral("O nome do piquete deve ter no máximo 50 caracteres."), RefusalKind::Warning,
                         QStringLiteral("NOME_GLEBA"));
  // Within the farm, among the rows as they are now (saved or not).
  for (int r = 0; r < QuantidadeRegistros(); ++r) {
    // Only rows loaded in this record set are compared, saved or not, so "Piquete 1" and "PIQUETE
    // 1" clash here. The row under check is skipped so it does not match itself.
    if (r != row && Text(r, QStringLiteral("NOME_GLEBA")).compare(name, Qt::CaseInsensitive) == 0)
      throw ERecordRefused(QStringLiteral("Já existe um piquete cadastrado com o nome informado."),
                           RefusalKind::Information, QStringLiteral("NOME_GLEBA"));
  }
  const QVariant area = Value(row, QStringLiteral("AREA"));
  if (area.isNull() || area.toDouble() <= 0)
    throw ERecordRefused(QStringLiteral("A área do piquete deve ser maior que zero."), RefusalKind::Warning,
                         QStringLiteral("AREA"));
  // Reached only when every check has passed, so the row keeps the name in the same form that was
  // checked.
  SetValue(row, QStringLiteral("NOME_GLEBA"), name);
}

}  // namespace ostrelina
