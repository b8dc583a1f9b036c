#pragma once
// `VersionCheck`: whether the database is of the version this program
// expects ("1.0.0.1" in OSTRELINA_INI).

namespace ostrelina {

class Connection;

class VersionCheck {
public:
  static constexpr const char* kMensagemVersaoIncompativel =
      "A versão do banco de dados é incompatível com essa versão do sistema!";

  explicit VersionCheck(Connection& conexao) : conexao_(conexao) {}

  // True when the stored version, without surrounding blanks, is the
  // expected one. Throws EDatabaseError when OSTRELINA_INI cannot be read.
  bool VerificarVersao();

private:
  Connection& conexao_;
};

}  // namespace ostrelina
