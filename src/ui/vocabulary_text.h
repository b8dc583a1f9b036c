#pragma once
// The vocabulary's words as the windows take them.

#include <QString>

#include <string_view>

#include "common/vocabulary.h"

namespace ostrelina {

inline QString VocabText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString VocabPeriod(int period) { return QString::fromStdString(vocab::PeriodCaption(period)); }

inline QString VocabLabel(const QString& name, const QString& unit) {
  return QString::fromStdString(vocab::VariableLabel(name.toStdString(), unit.toStdString()));
}

}  // namespace ostrelina
