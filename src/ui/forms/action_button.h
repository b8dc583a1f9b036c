#pragma once
// A push button that shows an action: its text, hint and enabled state
// follow the action, and a click triggers it.

class QAction;
class QPushButton;
class QWidget;

namespace ostrelina {

QPushButton* BotaoDaAcao(QAction* action, QWidget* parent);

}  // namespace ostrelina
