#include "app/exchange/assistant_progress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace ostrelina {

void AssistantProgress::Report(const std::string& message, int current, int total) {
  step_->setText(QString::fromStdString(message));
  bar_->setRange(0, total > 0 ? total : 0);
  if (total > 0) bar_->setValue(current);
  QCoreApplication::processEvents();
}

}  // namespace ostrelina
