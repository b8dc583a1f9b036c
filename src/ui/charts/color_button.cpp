#include "ui/charts/color_button.h"

#include <QColorDialog>

namespace ostrelina {

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
  setMinimumWidth(60);
  SetColor(color_);
  connect(this, &QPushButton::clicked, this, &ColorButton::Pick);
}

void ColorButton::SetColor(const QColor& color) {
  const bool changed = color != color_;
  color_ = color;
  setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
  if (changed) emit ColorChanged(color);
}

void ColorButton::Pick() {
  const QColor color = QColorDialog::getColor(color_, this);
  if (color.isValid()) SetColor(color);
}

}  // namespace ostrelina
