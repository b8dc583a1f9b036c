#include "workflow/comparison_groups.h"

#include <QSqlDatabase>

#include <algorithm>

#include "common/sim_exceptions.h"
#include "data/connection.h"
#include "workflow/sql_rows.h"

namespace ostrelina {

ComparisonGroups::ComparisonGroups(Connection& connection) : connection_(connection) {}

std::vector<ComparisonGroup> ComparisonGroups::List() const {
  std::vector<ComparisonGroup> groups;
  QSqlQuery q = sql::Executar(connection_.Conexao(),
                              QStringLiteral("SELECT ID_GRUPO_COMPARACAO, DESCR_GRUPO FROM GRUPO_COMPARACAO "
                                             "ORDER BY DESCR_GRUPO"));
  while (q.next()) groups.push_back({q.value(0).toInt(), q.value(1).toString()});
  return groups;
}

std::optional<ComparisonGroup> ComparisonGroups::FindByName(const QString& name) const {
  QSqlQuery q = sql::Executar(connection_.Conexao(),
                              QStringLiteral("SELECT ID_GRUPO_COMPARACAO, DESCR_GRUPO FROM GRUPO_COMPARACAO "
                                             "WHERE LOWER(DESCR_GRUPO) = LOWER(?)"),
                              {name.trimmed()});
  if (!q.next()) return std::nullopt;
  return ComparisonGroup{q.value(0).toInt(), q.value(1).toString()};
}

std::vector<int> ComparisonGroups::Members(int groupId) const {
  std::vector<int> members;
  QSqlQuery q = sql::Executar(connection_.Conexao(),
                              QStringLiteral("SELECT g.ID_CENARIO FROM GRUPO_COMP_CENARIO g "
                                             "JOIN CENARIO c ON c.ID_CENARIO = g.ID_CENARIO "
                                             "WHERE g.ID_GRUPO_COMPARACAO = ? ORDER BY g.ID_CENARIO"),
                              {groupId});
  while (q.next()) members.push_back(q.value(0).toInt());
  return members;
}

int ComparisonGroups::Save(const QString& name, const std::vector<int>& scenarios) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) throw Exception("Informe o nome do grupo de comparação.");
  if (trimmed.size() > kMaxNameLength) {
    throw Exception(QStringLiteral("O nome do grupo de comparação tem mais de %1 caracteres.")
                        .arg(kMaxNameLength)
                        .toStdString());
  }
  std::vector<int> members;
  for (int id : scenarios) {
    if (std::find(members.begin(), members.end(), id) == members.end()) members.push_back(id);
  }
  if (members.empty()) throw Exception("O grupo de comparação precisa de ao menos um cenário.");

  const std::optional<ComparisonGroup> existing = FindByName(trimmed);
  const int id = existing ? existing->id : connection_.GerarCodigo(QStringLiteral("GERADOR_GRUPO_COMPARACAO"));
  connection_.GravarEmTransacao({
      {QStringLiteral("GRUPO_COMPARACAO"),
       [&](QSqlDatabase& db) {
         if (existing) {
           sql::Executar(db, QStringLiteral("UPDATE GRUPO_COMPARACAO SET DESCR_GRUPO = ? WHERE ID_GRUPO_COMPARACAO = ?"),
                         {trimmed, id});
           sql::Executar(db, QStringLiteral("DELETE FROM GRUPO_COMP_CENARIO WHERE ID_GRUPO_COMPARACAO = ?"), {id});
         } else {
           sql::Executar(db, QStringLiteral("INSERT INTO GRUPO_COMPARACAO (ID_GRUPO_COMPARACAO, DESCR_GRUPO) VALUES (?, ?)"),
                         {id, trimmed});
         }
       }},
      {QStringLiteral("GRUPO_COMP_CENARIO"),
       [&](QSqlDatabase& db) {
         for (int scenario : members) {
           sql::Executar(db,
                         QStringLiteral("INSERT INTO GRUPO_COMP_CENARIO (ID_GRUPO_COMPARACAO, ID_CENARIO) VALUES (?, ?)"),
                         {id, scenario});
         }
       }},
  });
  return id;
}

void ComparisonGroups::Remove(int groupId) {
  connection_.GravarEmTransacao({
      {QStringLiteral("GRUPO_COMPARACAO"), [&](QSqlDatabase& db) {
         sql::Executar(db, QStringLiteral("DELETE FROM GRUPO_COMP_CENARIO WHERE ID_GRUPO_COMPARACAO = ?"), {groupId});
         sql::Executar(db, QStringLiteral("DELETE FROM GRUPO_COMPARACAO WHERE ID_GRUPO_COMPARACAO = ?"), {groupId});
       }},
  });
}

}  // namespace ostrelina
