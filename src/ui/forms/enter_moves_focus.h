#pragma once
// Enter as Tab in record windows: an Enter pressed in any control of the
// window moves the focus to the next control of the window's tab order, as
// people used to keyboard data entry expect. The key is consumed so that it
// does not also press the window's default button.

#include <QObject>
#include <QPointer>

class QWidget;

namespace ostrelina {

class EnterMovesFocus : public QObject {
  Q_OBJECT
public:
  // Watches the keys of every control inside `window` (installed on the
  // application so that it sees them before the controls do).
  explicit EnterMovesFocus(QWidget* window);
  ~EnterMovesFocus() override;

  // The control after `from` in the window's tab order that can take focus.
  static QWidget* ProximoControle(QWidget* window, QWidget* from);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> janela_;
};

}  // namespace ostrelina
