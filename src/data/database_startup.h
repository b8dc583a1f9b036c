#pragma once
// Getting the database ready for work: open it (creating and filling a
// missing one), refuse one of another version before anything is written
// to it, then apply the missing upgrade scripts.

#include <vector>

#include <QString>

namespace ostrelina {

class TdtmdlConexao;

struct TPreparoBanco {
  bool Criado = false;               // the file was created by this call
  std::vector<QString> Atualizacoes;  // upgrade scripts applied now
};

// Connects `conexao` (its OnBancoCriado hook becomes PreencherBancoCriado)
// and brings the database up to date. Throws Exception with the connection
// failure's text, with "A versão do banco de dados é incompatível com essa
// versão do sistema!" (the database left as it was), or with the failing
// upgrade script's message.
TPreparoBanco PrepararBanco(TdtmdlConexao& conexao);

}  // namespace ostrelina
