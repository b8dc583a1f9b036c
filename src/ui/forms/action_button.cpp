#include "ui/forms/action_button.h"

#include <QAction>
#include <QPushButton>

namespace ostrelina {

QPushButton* BotaoDaAcao(QAction* action, QWidget* parent) {
  auto* botao = new QPushButton(action->text(), parent);
  botao->setAutoDefault(false);
  const auto copiar = [botao, action] {
    botao->setText(action->text());
    botao->setToolTip(action->toolTip());
    botao->setEnabled(action->isEnabled());
    botao->setVisible(action->isVisible());
  };
  copiar();
  QObject::connect(action, &QAction::changed, botao, copiar);
  QObject::connect(botao, &QPushButton::clicked, action, [action] { action->trigger(); });
  return botao;
}

}  // namespace ostrelina
