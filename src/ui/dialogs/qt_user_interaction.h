#pragma once
// The desktop program's way of reaching the person from the simulation layer:
// Portuguese message boxes, and the event loop's turn when a run lets the
// interface process pending messages (which is how a Cancel button is heard).

#include <QString>

#include "common/user_interaction.h"

class QWidget;

namespace ostrelina {

class QtUserInteraction : public UserInteraction {
public:
  // Boxes belong to `parent`, or to the active window when none is given.
  explicit QtUserInteraction(QWidget* parent = nullptr) : parent_(parent) {}

  void ShowError(const std::string& message) override;
  void ShowWarning(const std::string& message) override;
  void ShowMessage(const std::string& message) override;
  void ProcessMessages() override;
  // A yes/no question ("Sim"/"Não"); true on "Sim".
  bool Confirm(const std::string& message) override;

private:
  QWidget* parent_;
};

}  // namespace ostrelina
