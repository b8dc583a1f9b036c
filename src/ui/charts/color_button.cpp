#include "ui/charts/color_button.h"

#include <QColorDialog>

namespace ostrelina {

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
  setMinimumWidth(60);
  SetColor(FColor);
  connect(this, &QPushButton::clicked, this, &TColorButton::Pick);
}

void TColorButton::SetColor(const QColor& color) {
  const bool changed = color != FColor;
  FColor = color;
  setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
  if (changed) emit ColorChanged(color);
}

void TColorButton::Pick() {
  const QColor color = QColorDialog::getColor(FColor, this);
  if (color.isValid()) SetColor(color);
}

}  // namespace ostrelina
