#pragma once
// `Settings`: the program's settings kept in the one configuration
// row (`OSTRELINA_INI`) beside the active farm and scenario: the skin the
// person chose in the "Tema" list, so that the next start opens with it.

#include <QString>

namespace ostrelina {

class Connection;

class Settings {
public:
  explicit Settings(Connection& conexao) : conexao_(conexao) {}

  // The stored skin name ("Blue", "Black", "Silver"), empty when none was
  // stored yet or the row cannot be read.
  QString TemaAtivo() const;
  // Stores the skin name. Throws EDatabaseError when the row cannot be written.
  void GuardarTemaAtivo(const QString& tema);

private:
  Connection& conexao_;
};

}  // namespace ostrelina
