#pragma once
// Numbers in the formulation windows: shown with the Portuguese (Brazil)
// separators, read back with either a comma or a point as decimal mark.

#include <QLocale>
#include <QString>

#include <optional>

namespace ostrelina {

inline QString NumberText(double value, int decimals) {
  if (value == -1) return QStringLiteral("—");
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', decimals);
}

inline std::optional<double> ReadNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t == QStringLiteral("—")) return -1.0;
  bool ok = false;
  double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  if (!ok) return std::nullopt;
  return v;
}

}  // namespace ostrelina
