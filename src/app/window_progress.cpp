#include "app/window_progress.h"

#include <QString>

#include "app/shutdown_signals.h"
#include "ui/dialogs/progress_window.h"

namespace ostrelina {

WindowProgress::WindowProgress(QWidget* parent, bool cancelable) : parent_(parent), cancelable_(cancelable) {}

WindowProgress::~WindowProgress() { Close(); }

void WindowProgress::Report(const std::string& message, int current, int total) {
  if (!window_) {
    window_ = std::make_unique<ProgressWindow>(parent_);
    // Only the Cancel button is heard while the work runs.
    window_->setWindowModality(Qt::ApplicationModal);
  }
  window_->MostrarProgresso(QString::fromStdString(message), current, total, cancelable_ ? this : nullptr);
}

bool WindowProgress::CancelRequested() const {
  return WorkProgress::CancelRequested() || WorkInProgress::EncerramentoPedido();
}

void WindowProgress::Close() {
  if (window_) window_->Fechar();
  window_.reset();
}

}  // namespace ostrelina
