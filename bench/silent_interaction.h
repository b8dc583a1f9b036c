#pragma once
// What the models and the workflow would show a person (the "database
// created" box, "Dieta otimizada com sucesso", ...) goes nowhere while a
// benchmark runs: reading it is not part of what is measured.

#include <string>

#include "common/user_interaction.h"

namespace ostrelina {

class SilentInteraction : public UserInteraction {
public:
  void ShowError(const std::string&) override {}
  void ShowWarning(const std::string&) override {}
  void ShowMessage(const std::string&) override {}
  void ProcessMessages() override {}
};

}  // namespace ostrelina
