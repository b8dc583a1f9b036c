#pragma once
// The ribbon of the main window: tabs of tool groups, each group a row of
// large buttons over its caption. Buttons follow their actions (caption,
// icon, screen tip, enabled and visible state).

#include <QList>
#include <QTabWidget>

class QAction;
class QHBoxLayout;
class QToolButton;

namespace ostrelina {

class Ribbon : public QTabWidget {
  Q_OBJECT
public:
  explicit Ribbon(QWidget* parent = nullptr);

  // A new tab; groups are added to it from left to right.
  QWidget* NovaAba(const QString& titulo);
  void NovoGrupo(QWidget* aba, const QString& titulo, const QList<QAction*>& acoes);
  // The group captions of a tab, in order.
  QStringList Grupos(int aba) const;
};

// A button shows and hides with its default action (menus and tool bars do
// this themselves, a lone button does not).
void SeguirVisibilidade(QToolButton* botao);

}  // namespace ostrelina
