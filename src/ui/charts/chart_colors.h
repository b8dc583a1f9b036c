#pragma once
// Chart colours are kept by the core as 0xRRGGBB; the widgets want QColor.

#include <QColor>

#include "ui/charts/chart_set.h"

namespace ostrelina {

inline QColor ToQColor(TChartColor color) {
  return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

inline TChartColor FromQColor(const QColor& color) {
  return (static_cast<TChartColor>(color.red()) << 16) | (static_cast<TChartColor>(color.green()) << 8) |
         static_cast<TChartColor>(color.blue());
}

}  // namespace ostrelina
