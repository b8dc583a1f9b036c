/*
 * Makes Enter or Return inside one window move the focus to the next focusable control of that
 * window, using an application-wide event filter that is owned by the window.
 */
#include "ui/forms/enter_moves_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ostrelina {

EnterMovesFocus::EnterMovesFocus(QWidget* window) : QObject(window), janela_(window) {
  // An application filter sees each key press before the focused control does.
  qApp->installEventFilter(this);
}

EnterMovesFocus::~EnterMovesFocus() {
  // The application object may already be gone when the window is destroyed.
  if (qApp) qApp->removeEventFilter(this);
}

QWidget* EnterMovesFocus::ProximoControle(QWidget* window, QWidget* from) {
  // Walks the focus chain at most once around, stopping when it returns to `from`. It skips the
  // window itself, widgets outside it, hidden or disabled widgets, widgets without Tab focus, and
  // widgets with a focus proxy.
  for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
    if (w == window || !window->isAncestorOf(w)) continue;
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) return w;
  }
  return nullptr;
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !janela_ || !watched->isWidgetType()) return false;
  const auto* tecla = static_cast<QKeyEvent*>(event);
  if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
  // Only a bare Enter passes, though the keypad is allowed; Shift+Enter or Ctrl+Enter go on to the
  // control.
  if (tecla->modifiers() & ~Qt::KeypadModifier) return false;
  auto* controle = static_cast<QWidget*>(watched);
  if (controle == janela_ || !janela_->isAncestorOf(controle)) return false;
  // An open message box or popup (a combo's list) keeps its own Enter.
  if (controle->window() != janela_) return false;
  if (QWidget* proximo = ProximoControle(janela_, controle)) proximo->setFocus(Qt::TabFocusReason);
  // The key is consumed even when no next control exists, so the default button is never pressed.
  return true;
}

}  // namespace ostrelina
