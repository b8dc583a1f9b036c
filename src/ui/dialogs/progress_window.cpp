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

  FMensagem = new QLabel(this);
  FMensagem->setWordWrap(true);
  FBarra = new QProgressBar(this);
  FBarra->setVisible(false);
  FCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  FCancelar->setVisible(false);
  FCancelar->setAutoDefault(false);
  connect(FCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(FCancelar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FMensagem);
  layout->addWidget(FBarra);
  layout->addLayout(botoes);
  resize(360, sizeHint().height());
}

void ProgressWindow::MostrarProgresso(const QString& aMensagem, int aAtual, int aTotal, WorkProgress* cancelable) {
  FMensagem->setText(aMensagem);
  if (aTotal <= 0) {
    FBarra->setVisible(false);
  } else {
    FBarra->setVisible(true);
    FBarra->setMaximum(aTotal);
    FBarra->setValue(aAtual);
  }
  FTrabalho = cancelable;
  FCancelar->setVisible(cancelable != nullptr);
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
  FFechando = true;
  close();
  FFechando = false;
}

void ProgressWindow::Cancelar() {
  // The work reads the request at its next safe point: a run ends normally
  // with the days it has simulated, a save rolls back.
  if (FTrabalho) FTrabalho->RequestCancel();
}

void ProgressWindow::reject() {
  // Escape does not dismiss the window; only the work that opened it does.
  if (FFechando) QDialog::reject();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  if (!FFechando) {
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
