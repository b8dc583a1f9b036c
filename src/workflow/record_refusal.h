#pragma once
// A record that cannot be accepted as it is: the message a person reads,
// how it is shown (information or warning, as each rule says) and the field
// to put the cursor on. Thrown by the library's checks; the window shows it,
// focuses the field and abandons the operation silently.

#include <QString>

#include "common/sim_exceptions.h"

namespace ostrelina {

enum class RefusalKind { Information, Warning };

class ERecordRefused : public Exception {
public:
  ERecordRefused(const QString& text, RefusalKind kind, QString field = {})
      : Exception(text.toStdString()), kind_(kind), field_(std::move(field)) {}
  QString Text() const { return QString::fromStdString(Message()); }
  RefusalKind Kind() const { return kind_; }
  // The column (or editor name) the person must correct; empty for none.
  const QString& Field() const { return field_; }

private:
  RefusalKind kind_;
  QString field_;
};

// The registries' shared message for a required field left blank.
inline QString RequiredFieldText(const QString& label) {
  return QStringLiteral("O campo \"%1\" deve ser informado!").arg(label);
}

}  // namespace ostrelina
