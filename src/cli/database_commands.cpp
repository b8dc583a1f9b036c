#include "cli/database_commands.h"

#include "common/user_interaction.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "data/connection.h"
#include "data/database_error.h"
#include "data/database_location.h"
#include "data/database_startup.h"

namespace ostrelina::cli {
namespace {

// Qt finds its database drivers through the application object, which the
// other commands have no use for.
class QtApplication {
public:
  QtApplication() {
    if (QCoreApplication::instance() == nullptr) app_.emplace(argc_, argv_);
  }

private:
  int argc_ = 1;
  char name_[14] = "ostrelina-cli";
  char* argv_[2] = {name_, nullptr};
  std::optional<QCoreApplication> app_;
};

std::string Text(const QString& text) { return text.toStdString(); }

// `init` reports what it did on stdout; the start-up's own information box
// ("Banco de dados criado em ...") would say it a second time on stderr.
// Warnings and errors still reach stderr.
class WithoutInformationBoxes : public StderrUserInteraction {
public:
  void ShowMessage(const std::string&) override {}
};

int Init(bool json) {
  QtApplication qt;
  WithoutInformationBoxes interaction;
  ScopedUserInteraction scoped(interaction);
  Connection conexao;
  const DatabasePreparation done = PrepararBanco(conexao);
  const bool changed = done.Criado || !done.Atualizacoes.empty() || done.ModelosImportados ||
                       done.CenariosFormulacao > 0;
  std::vector<std::string> upgrades;
  for (const QString& name : done.Atualizacoes) upgrades.push_back(Text(name));
  if (json) {
    PrintJson({{"location", Text(conexao.Local())},
               {"created", done.Criado},
               {"upgrades", upgrades},
               {"layouts_imported", done.ModelosImportados},
               {"formulation_scenarios_created", done.CenariosFormulacao},
               {"changed", changed},
               {"version", Text(conexao.RecuperarInfoBD())}});
    return 0;
  }
  if (done.Criado) {
    fmt::print("Banco de dados criado em {}\n", Text(conexao.Local()));
  } else if (!upgrades.empty()) {
    fmt::print("Banco de dados {} atualizado: {}\n", Text(conexao.Local()), fmt::join(upgrades, ", "));
  } else if (!changed) {
    fmt::print("Banco de dados {} já está atualizado; nada foi alterado.\n", Text(conexao.Local()));
  }
  if (done.ModelosImportados) fmt::print("Modelos de relatório importados.\n");
  if (done.CenariosFormulacao > 0) {
    fmt::print("Cenários de formulação criados para {} dieta(s).\n", done.CenariosFormulacao);
  }
  return 0;
}

struct TableCount {
  std::string name;
  long long rows = 0;
};

std::vector<TableCount> CountRows(Connection& conexao) {
  QSqlQuery tables(conexao.Conexao());
  if (!tables.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                  "ORDER BY RDB$RELATION_NAME"))) {
    throw EDatabaseError(tables.lastError().text());
  }
  QStringList names;
  while (tables.next()) names << tables.value(0).toString();
  std::vector<TableCount> counts;
  for (const QString& name : names) {
    QSqlQuery count(conexao.Conexao());
    // The name comes from the system tables, quoted as an identifier.
    if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name)) || !count.next()) {
      throw EDatabaseError(count.lastError().text());
    }
    counts.push_back({Text(name), count.value(0).toLongLong()});
  }
  return counts;
}

// Weather stations whose climate covers all twelve months: the ones a
// pasture can grow on.
long long StationsWithFullClimate(Connection& conexao) {
  QSqlQuery count(conexao.Conexao());
  if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM (SELECT ID_ESTACAO FROM CLIMA GROUP BY ID_ESTACAO "
                                 "HAVING COUNT(DISTINCT EXTRACT(MONTH FROM DATA_CLIMA)) = 12)")) ||
      !count.next()) {
    throw EDatabaseError(count.lastError().text());
  }
  return count.value(0).toLongLong();
}

int DbInfo(bool json) {
  QtApplication qt;
  const QString location = DatabaseLocation();
  if (!IsServerLocation(location) && !QFileInfo::exists(location)) {
    PrintError(fmt::format("o banco de dados {} não existe; crie-o com \"ostrelina-cli init\"", Text(location)));
    return 1;
  }
  Connection conexao;
  QString failure;
  conexao.SetMostrarErro([&failure](const QString& message, const QString& detail) {
    failure = message + QLatin1Char('\n') + detail;
  });
  if (!conexao.ConectarAoBanco()) {
    PrintError(Text(failure));
    return 1;
  }
  const std::string version = Text(conexao.RecuperarInfoBD());
  const std::vector<TableCount> counts = CountRows(conexao);
  const long long stations = StationsWithFullClimate(conexao);
  if (json) {
    nlohmann::json tables = nlohmann::json::array();
    for (const TableCount& table : counts) tables.push_back({{"name", table.name}, {"rows", table.rows}});
    PrintJson({{"location", Text(conexao.Local())}, {"version", version}, {"tables", tables},
               {"stations_with_twelve_months", stations}});
    return 0;
  }
  fmt::print("Local: {}\nVersão: {}\nEstações com os doze meses de clima: {}\n\n", Text(conexao.Local()), version,
             stations);
  std::vector<std::vector<std::string>> rows;
  for (const TableCount& table : counts) rows.push_back({table.name, std::to_string(table.rows)});
  PrintTable({"Tabela", "Registros"}, rows);
  return 0;
}

}  // namespace

void RegisterDatabaseCommands(CLI::App& app) {
  auto initJson = std::make_shared<bool>(false);
  CLI::App* init = app.add_subcommand(
      "init", "Create the database (schema and version) or bring an existing one up to date");
  init->add_flag("--json", *initJson, "Print the outcome as one JSON object");
  init->final_callback([initJson] { throw CLI::RuntimeError(Init(*initJson)); });

  auto infoJson = std::make_shared<bool>(false);
  CLI::App* info = app.add_subcommand("db-info", "Show the database location, version and rows per table");
  info->add_flag("--json", *infoJson, "Print the description as one JSON object");
  info->final_callback([infoJson] { throw CLI::RuntimeError(DbInfo(*infoJson)); });
}

}  // namespace ostrelina::cli
