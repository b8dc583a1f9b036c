#include "ui/dialogs/error_message_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ostrelina {
namespace {

const QString kMais = QStringLiteral("+ Detalhes");
const QString kMenos = QStringLiteral("- Detalhes");

QString Link(const QString& text) { return QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()); }

}  // namespace

ErrorMessageDialog::ErrorMessageDialog(QWidget* parent, const QString& message, const QString& detail)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Erro"));
  setModal(true);

  auto* icone = new QLabel(this);
  const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(lado, lado));
  icone->setAlignment(Qt::AlignTop);

  mensagem_ = new QLabel(message, this);
  mensagem_->setWordWrap(true);
  mensagem_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  link_detalhes_ = new QLabel(Link(kMais), this);
  link_detalhes_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(link_detalhes_, &QLabel::linkActivated, this, [this] { AlternarDetalhes(); });

  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  detalhes_ = new QPlainTextEdit(detail, this);
  detalhes_->setReadOnly(true);
  detalhes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  detalhes_->setVisible(false);

  auto* topo = new QHBoxLayout;
  topo->addWidget(icone);
  topo->addWidget(mensagem_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(link_detalhes_);
  botoes->addStretch();
  botoes->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(topo, 1);
  layout->addLayout(botoes);
  layout->addWidget(detalhes_, 1);
  // The dialog keeps the two fixed heights; the layout must not stretch it.
  layout->setSizeConstraint(QLayout::SetNoConstraint);

  setFixedSize(420, kAlturaFechada);
}

bool ErrorMessageDialog::DetalhesVisiveis() const { return !detalhes_->isHidden(); }

void ErrorMessageDialog::AlternarDetalhes() {
  const bool mostrar = !DetalhesVisiveis();
  detalhes_->setVisible(mostrar);
  setFixedHeight(mostrar ? kAlturaAberta : kAlturaFechada);
  link_detalhes_->setText(Link(mostrar ? kMenos : kMais));
}

void ErrorMessageDialog::showEvent(QShowEvent* event) {
  // Centred on the owner form.
  if (QWidget* dono = parentWidget() ? parentWidget()->window() : nullptr) {
    const QRect area = dono->frameGeometry();
    move(area.center() - rect().center());
  }
  QDialog::showEvent(event);
}

void ShowErrorDialog(QWidget* parent, QString message, QString detail) {
  ErrorMessageDialog dialogo(parent ? parent : QApplication::activeWindow(), message, detail);
  dialogo.exec();
}

}  // namespace ostrelina
