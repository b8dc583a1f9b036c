#include "ui/dialogs/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ostrelina {

QString GuideFolder() {
  if (QCoreApplication::instance() != nullptr) {
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/ostrelina/guia"));
    if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
  }
  return QStringLiteral(OSTRELINA_SOURCE_GUIDE_DIR);
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Ajuda do Ostrelina"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(820, 640);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  browser_->setSearchPaths({GuideFolder()});

  auto* voltar = new QPushButton(QStringLiteral("Voltar"), this);
  auto* inicio = new QPushButton(QStringLiteral("Início"), this);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
  voltar->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, voltar, &QPushButton::setEnabled);
  connect(voltar, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(inicio, &QPushButton::clicked, this, [this] { ShowPage(QStringLiteral("index.md")); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::close);

  auto* botoes = new QHBoxLayout;
  botoes->addWidget(voltar);
  botoes->addWidget(inicio);
  botoes->addStretch(1);
  botoes->addWidget(fechar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_, 1);
  layout->addLayout(botoes);
}

bool HelpWindow::ShowPage(const QString& page) {
  const QString file = QDir(GuideFolder()).filePath(page);
  if (!QFileInfo(file).isFile()) {
    browser_->setMarkdown(QStringLiteral("# Página não encontrada\n\nA página \"%1\" do guia não está em \"%2\". "
                                         "Reinstale o programa para ter o guia completo.")
                              .arg(page, GuideFolder()));
    return false;
  }
  browser_->setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
  return true;
}

HelpWindow* HelpWindow::Open(QWidget* parent, const QString& page) {
  static QPointer<HelpWindow> aberta;
  if (!aberta) aberta = new HelpWindow(parent);
  aberta->ShowPage(page);
  aberta->show();
  aberta->raise();
  aberta->activateWindow();
  return aberta;
}

}  // namespace ostrelina
