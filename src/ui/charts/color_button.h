#pragma once
// A button showing a colour; clicking it lets the user pick another.

#include <QColor>
#include <QPushButton>

namespace ostrelina {

class ColorButton : public QPushButton {
  Q_OBJECT

public:
  explicit ColorButton(QWidget* parent = nullptr);

  QColor Color() const { return color_; }
  void SetColor(const QColor& color);

signals:
  void ColorChanged(const QColor& color);

private:
  void Pick();

  QColor color_ = Qt::white;
};

}  // namespace ostrelina
