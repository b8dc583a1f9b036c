#pragma once
// What the commands over stored scenarios share: the connection to the
// database at the configured location (OSTRELINA_DB, else the user's data
// folder), which must already exist, and finding a scenario by key or name.

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <string>

#include "data/connection.h"

namespace ostrelina {
class ActiveScenario;
}

namespace ostrelina::cli {

// An open connection and the Qt application object its drivers need.
// Throws Exception with the reason when the database is missing or refuses
// the connection; it never creates a database (that is `init`'s job).
class WorkflowDatabase {
public:
  WorkflowDatabase();
  ~WorkflowDatabase();
  WorkflowDatabase(const WorkflowDatabase&) = delete;
  WorkflowDatabase& operator=(const WorkflowDatabase&) = delete;

  Connection& Conexao() { return *conexao_; }

private:
  int argc_ = 1;
  char name_[14] = "ostrelina-cli";
  char* argv_[2] = {name_, nullptr};
  std::optional<QCoreApplication> app_;
  std::unique_ptr<Connection> conexao_;
};

// The key of the farm scenario named by `keyOrName` (a key, or its exact
// name in any letter case). Throws Exception when none matches, or when the
// name belongs to several scenarios.
int FindScenario(const ActiveScenario& cenarios, const std::string& keyOrName);

}  // namespace ostrelina::cli
