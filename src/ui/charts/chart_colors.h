#pragma once
// Chart colours are kept by the core as 0xRRGGBB; the widgets want QColor.

#include <QColor>

#include "ui/charts/chart_set.h"

namespace ostrelina {

inline QColor ToQColor(ChartColor color) {
  return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

inline ChartColor FromQColor(const QColor& color) {
  return (static_cast<ChartColor>(color.red()) << 16) | (static_cast<ChartColor>(color.green()) << 8) |
         static_cast<ChartColor>(color.blue());
}

}  // namespace ostrelina
