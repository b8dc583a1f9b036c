#include "ui/dialogs/progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/work_progress.h"

namespace ostrelina {

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Aguarde..."));
  // A title without a close button; the window stays above the program's others.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

  mensagem_ = new QLabel(this);
  mensagem_->setWordWrap(true);
  barra_ = new QProgressBar(this);
  barra_->setVisible(false);
  cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar_->setVisible(false);
  cancelar_->setAutoDefault(false);
  connect(cancelar_, &QPushButton::clicked, this, [this] { Cancelar(); });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(cancelar_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mensagem_);
  layout->addWidget(barra_);
  layout->addLayout(botoes);
  resize(360, sizeHint().height());
}

void ProgressWindow::MostrarProgresso(const QString& mensagem, int atual, int total, WorkProgress* cancelable) {
  mensagem_->setText(mensagem);
  if (total <= 0) {
    barra_->setVisible(false);
  } else {
    barra_->setVisible(true);
    barra_->setMaximum(total);
    barra_->setValue(atual);
  }
  trabalho_ = cancelable;
  cancelar_->setVisible(cancelable != nullptr);
  if (isHidden()) show();
  QCoreApplication::processEvents();
}

void ProgressWindow::SetFicarNoTopo(bool onTop) {
  if (onTop == FicaNoTopo()) return;
  const bool visivel = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  // Changing the flags hides a window; bring it back as it was.
  if (visivel) show();
}

bool ProgressWindow::FicaNoTopo() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void ProgressWindow::Fechar() {
  fechando_ = true;
  close();
  fechando_ = false;
}

void ProgressWindow::Cancelar() {
  // The work reads the request at its next safe point: a run ends normally
  // with the days it has simulated, a save rolls back.
  if (trabalho_) trabalho_->RequestCancel();
}

void ProgressWindow::reject() {
  // Escape does not dismiss the window; only the work that opened it does.
  if (fechando_) QDialog::reject();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  if (!fechando_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ProgressWindow::showEvent(QShowEvent* event) {
  // Centred on the main window (the parent's window, else the active one).
  QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr;
  if (principal && principal->isVisible()) move(principal->frameGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

}  // namespace ostrelina
