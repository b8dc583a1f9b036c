#pragma once
// The question a record window asks when it is closed in the middle of an
// edit: "Sim" saves and closes, "Não" drops the edit and closes, "Cancelar"
// keeps the window open with the edit intact.

#include <functional>

class QWidget;

namespace ostrelina {

class RegistryData;

// True when the window may close. `gravar` saves and answers whether it did;
// a refused save keeps the window open.
bool PodeFecharDuranteEdicao(QWidget* window, RegistryData* dados, const std::function<bool()>& gravar);

}  // namespace ostrelina
