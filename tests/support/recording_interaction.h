#pragma once
// Records what the simulation layer would have shown a person, so tests can
// assert on messages without any window.

#include <functional>
#include <string>
#include <vector>

#include "common/user_interaction.h"

namespace ostrelina::testing {

class RecordingInteraction : public UserInteraction {
public:
  RecordingInteraction() : guard_(*this) {}

  void ShowError(const std::string& message) override { errors.push_back(message); }
  void ShowWarning(const std::string& message) override { warnings.push_back(message); }
  void ShowMessage(const std::string& message) override { messages.push_back(message); }
  void ProcessMessages() override {
    ++processCalls;
    if (onProcessMessages) onProcessMessages();
  }

  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> messages;
  int processCalls = 0;
  // What the "user" does while the interface has its turn (Pause, Stop...).
  std::function<void()> onProcessMessages;

private:
  ScopedUserInteraction guard_;
};

}  // namespace ostrelina::testing
