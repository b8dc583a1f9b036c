#pragma once
// What the backup, restore and check commands share: the Qt application
// object the database drivers need, the location and login of the
// database, and the advance of the work on stderr for a person at a
// terminal, which Ctrl+C asks to stop.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QString>

#include "cli/interrupt_request.h"
#include "common/work_progress.h"
#include "data/database_login.h"

namespace ostrelina::cli {

class MaintenanceProgress : public WorkProgress {
public:
  MaintenanceProgress();
  ~MaintenanceProgress() override;
  void Report(const std::string& message, int current, int total) override;
  bool CancelRequested() const override { return WorkProgress::CancelRequested() || interrupt_.Requested(); }
  // Ends the line in progress, so that what follows starts on its own.
  void End();

private:
  InterruptRequest interrupt_;
  bool shown_;
  bool open_ = false;
  std::string step_;
  int last_percent_ = -100;
};

class MaintenanceContext {
public:
  MaintenanceContext();
  // Ends the engine's own threads (the service that ran the work may still
  // be tidying up) before the program's exit takes their memory away.
  ~MaintenanceContext();
  const QString& Location() const { return location_; }
  const DatabaseLogin& Login() const { return login_; }
  MaintenanceProgress& Progress() { return progress_; }
  // Runs one long job under the progress line and gives the exit status: a
  // cancel prints `interrupted`, an error prints `failure` followed by the
  // engine's words. Either way the progress line is ended first, so the
  // message stands on a line of its own.
  int Run(const std::function<void()>& job, std::string_view interrupted, std::string_view failure);

private:
  int argc_ = 1;
  char name_[14] = "ostrelina-cli";
  char* argv_[2] = {name_, nullptr};
  std::optional<QCoreApplication> app_;
  QString location_;
  DatabaseLogin login_;
  MaintenanceProgress progress_;
};

std::string Utf8(const QString& text);

}  // namespace ostrelina::cli
