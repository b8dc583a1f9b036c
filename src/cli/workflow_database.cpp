#include "cli/workflow_database.h"

#include <fmt/core.h>

#include <QFileInfo>

#include "data/database_location.h"
#include "common/sim_exceptions.h"
#include "workflow/active_scenario.h"

namespace ostrelina::cli {

WorkflowDatabase::WorkflowDatabase() {
  if (QCoreApplication::instance() == nullptr) app_.emplace(argc_, argv_);
  const QString location = DatabaseLocation();
  if (!IsServerLocation(location) && !QFileInfo::exists(location)) {
    throw Exception(fmt::format("o banco de dados {} não existe; crie-o com \"ostrelina-cli init\"",
                                location.toStdString()));
  }
  conexao_ = std::make_unique<Connection>();
  QString failure;
  conexao_->SetMostrarErro([&failure](const QString& message, const QString& detail) {
    failure = message + QLatin1Char('\n') + detail;
  });
  if (!conexao_->ConectarAoBanco()) throw Exception(failure.toStdString());
}

// The connection goes before the application object that holds its driver.
WorkflowDatabase::~WorkflowDatabase() { conexao_.reset(); }

int FindScenario(const ActiveScenario& cenarios, const std::string& keyOrName) {
  const std::optional<int> found = cenarios.EncontrarCenario(QString::fromStdString(keyOrName));
  if (!found) {
    throw Exception(fmt::format(
        "nenhum cenário tem o código ou o nome \"{}\" (veja a lista com \"ostrelina-cli scenarios\")", keyOrName));
  }
  return *found;
}

}  // namespace ostrelina::cli
