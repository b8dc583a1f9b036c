#pragma once
// What a diet run would have shown in message boxes, kept for the command
// to report in its own words: the relaxed stage's warning is part of the
// printed diet, the success message says nothing the output does not, and a
// sweep that found no diet ends with its warning as the one error message.

#include <string>
#include <vector>

#include "common/user_interaction.h"

namespace ostrelina::cli {

class CollectedMessages : public UserInteraction {
public:
  CollectedMessages() : guard_(*this) {}

  void ShowError(const std::string& message) override { errors.push_back(message); }
  void ShowWarning(const std::string& message) override { warnings.push_back(message); }
  void ShowMessage(const std::string&) override {}
  void ProcessMessages() override {}

  std::vector<std::string> errors;
  std::vector<std::string> warnings;

private:
  ScopedUserInteraction guard_;
};

}  // namespace ostrelina::cli
