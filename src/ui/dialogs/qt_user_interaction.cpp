#include "ui/dialogs/qt_user_interaction.h"

#include <QCoreApplication>

#include "ui/dialogs/message_boxes.h"

namespace ostrelina {
namespace {

// The simulation writes its line breaks as line feed + carriage return; a
// box shows a plain line feed.
QString Texto(const std::string& message) {
  return QString::fromStdString(message).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

}  // namespace

void QtUserInteraction::ShowError(const std::string& message) { MostrarErro(parent_, Texto(message)); }

void QtUserInteraction::ShowWarning(const std::string& message) { MostrarAviso(parent_, Texto(message)); }

void QtUserInteraction::ShowMessage(const std::string& message) { MostrarInformacao(parent_, Texto(message)); }

void QtUserInteraction::ProcessMessages() { QCoreApplication::processEvents(); }

bool QtUserInteraction::Confirm(const std::string& message) { return Confirmar(parent_, Texto(message)); }

}  // namespace ostrelina
