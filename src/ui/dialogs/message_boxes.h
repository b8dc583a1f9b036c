#pragma once
// The program's message boxes with Portuguese captions and buttons: error,
// warning and information with "OK"; questions with "Sim"/"Não" and, when the
// person may also back out, "Cancelar".

#include <functional>

#include <QString>

class QWidget;

namespace ostrelina {

enum class Answer { Sim, Nao, Cancelar };

void MostrarErro(QWidget* parent, const QString& message);
void MostrarAviso(QWidget* parent, const QString& message);
void MostrarInformacao(QWidget* parent, const QString& message);
// "Sim" / "Não"; closing the box answers "Não".
bool Confirmar(QWidget* parent, const QString& message);
// "Sim" / "Não" / "Cancelar"; closing the box answers "Cancelar".
Answer ConfirmarComCancelamento(QWidget* parent, const QString& message);

// Runs one action of a window. The silent abort ends it quietly; any other
// error reaches the person as an error box with its message. True when the
// action ran to its end.
bool ExecutarAcao(QWidget* parent, const std::function<void()>& action);

}  // namespace ostrelina
