#pragma once
// How the simulation layer reaches a person without knowing any window:
// a front end installs its own implementation (message boxes on the desktop,
// stderr in the command-line program, a recorder in tests).

#include <string>

namespace ostrelina {

class UserInteraction {
public:
  virtual ~UserInteraction() = default;
  // An error box with an OK button.
  virtual void ShowError(const std::string& message) = 0;
  // A warning box with an OK button.
  virtual void ShowWarning(const std::string& message) = 0;
  // A plain information box.
  virtual void ShowMessage(const std::string& message) = 0;
  // Lets the interface handle pending events (repaints, a Cancel button).
  virtual void ProcessMessages() = 0;
  // A question with the buttons "Sim" and "Não"; true for "Sim". Front ends
  // that cannot ask (scripts, batch runs) keep this default: the question
  // is shown as a message and answered "Sim", so the work goes on as asked.
  virtual bool Confirm(const std::string& question) {
    ShowMessage(question);
    return true;
  }
};

// Writes boxes to stderr and has no events to process. Used until a front
// end installs something else.
class StderrUserInteraction : public UserInteraction {
public:
  void ShowError(const std::string& message) override;
  void ShowWarning(const std::string& message) override;
  void ShowMessage(const std::string& message) override;
  void ProcessMessages() override {}
};

// The installed implementation (never null).
UserInteraction& CurrentUserInteraction();
// Installs an implementation; nullptr restores the stderr one. The caller
// keeps ownership and must keep it alive while installed.
void InstallUserInteraction(UserInteraction* interaction);

// Installs an implementation for the lifetime of the guard.
class ScopedUserInteraction {
public:
  explicit ScopedUserInteraction(UserInteraction& interaction);
  ~ScopedUserInteraction();
  ScopedUserInteraction(const ScopedUserInteraction&) = delete;
  ScopedUserInteraction& operator=(const ScopedUserInteraction&) = delete;

private:
  UserInteraction* previous_;
};

// Installs an implementation for the calling thread only, for the lifetime
// of the guard; it comes before the process-wide one. Worker threads that
// run scenarios side by side keep their messages to themselves this way.
class ScopedThreadUserInteraction {
public:
  explicit ScopedThreadUserInteraction(UserInteraction& interaction);
  ~ScopedThreadUserInteraction();
  ScopedThreadUserInteraction(const ScopedThreadUserInteraction&) = delete;
  ScopedThreadUserInteraction& operator=(const ScopedThreadUserInteraction&) = delete;

private:
  UserInteraction* previous_;
};

}  // namespace ostrelina
