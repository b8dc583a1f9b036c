#pragma once
// The progress page of the package assistants: the step in a label, the
// advance in a bar, the window kept alive between steps, and the
// assistant's Cancelar asking the work to stop at its next safe point.

#include "common/work_progress.h"

class QLabel;
class QProgressBar;

namespace ostrelina {

class AssistantProgress : public WorkProgress {
public:
  AssistantProgress(QLabel* step, QProgressBar* bar) : step_(step), bar_(bar) {}
  void Report(const std::string& message, int current, int total) override;

private:
  QLabel* step_;
  QProgressBar* bar_;
};

}  // namespace ostrelina
