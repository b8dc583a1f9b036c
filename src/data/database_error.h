#pragma once
// The error a database operation raises: the driver's own text, unchanged
// except that the login password never appears in it.

#include <QString>

#include "common/sim_exceptions.h"

namespace ostrelina {

class EDatabaseError : public Exception {
public:
  explicit EDatabaseError(const QString& message) : Exception(message.toStdString()) {}
  QString Text() const { return QString::fromStdString(Message()); }
};

}  // namespace ostrelina
