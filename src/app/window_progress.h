#pragma once
// The desktop's progress of long work: the "Aguarde..." window, opened at the
// first report, whose Cancel button asks the work to stop; the work is also
// asked to stop when the program is told to end.

#include <memory>

#include "common/work_progress.h"

class QWidget;

namespace ostrelina {

class ProgressWindow;

class WindowProgress : public WorkProgress {
public:
  // `cancelable`: whether the window offers the Cancel button.
  WindowProgress(QWidget* parent, bool cancelable);
  ~WindowProgress() override;

  void Report(const std::string& message, int current, int total) override;
  bool CancelRequested() const override;

  // Closes the window (when it was opened).
  void Close();

private:
  QWidget* parent_;
  bool cancelable_;
  std::unique_ptr<ProgressWindow> window_;
};

}  // namespace ostrelina
