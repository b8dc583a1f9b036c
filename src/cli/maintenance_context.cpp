#include "cli/maintenance_context.h"

#include <unistd.h>

#include <cstdio>

#include <fmt/core.h>

#include "cli/cli_output.h"
#include "common/sim_exceptions.h"
#include "data/database_location.h"
#include "data/firebird_environment.h"

namespace ostrelina::cli {

MaintenanceProgress::MaintenanceProgress() : shown_(isatty(STDERR_FILENO) != 0) {}

MaintenanceProgress::~MaintenanceProgress() { End(); }

void MaintenanceProgress::Report(const std::string& message, int current, int total) {
  if (!shown_) return;
  if (message != step_) {
    End();
    step_ = message;
    last_percent_ = -100;
    std::fprintf(stderr, "%s...", message.c_str());
    open_ = true;
  }
  if (total <= 0) return;
  const int percent = int(100.0 * current / total);
  if (percent / 5 == last_percent_ / 5) return;
  last_percent_ = percent;
  std::fprintf(stderr, "\r%s... %3d%%", message.c_str(), percent);
}

void MaintenanceProgress::End() {
  if (open_) std::fprintf(stderr, "\n");
  open_ = false;
}

MaintenanceContext::MaintenanceContext() {
  if (QCoreApplication::instance() == nullptr) app_.emplace(argc_, argv_);
  location_ = DatabaseLocation();
  login_ = LoadDatabaseLogin();
}

MaintenanceContext::~MaintenanceContext() { ShutdownEmbeddedFirebird(5000); }

int MaintenanceContext::Run(const std::function<void()>& job, std::string_view interrupted,
                            std::string_view failure) {
  int status = kExitSuccess;
  try {
    job();
  } catch (const EAbort&) {
    progress_.End();
    PrintError(std::string(interrupted));
    status = kExitInterrupted;
  } catch (const std::exception& error) {
    progress_.End();
    PrintError(fmt::format("{}\nErro: {}", failure, error.what()));
    status = kExitFailure;
  }
  progress_.End();
  return status;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace ostrelina::cli
