#pragma once
// `TAtualizaBD`: brings the database to the current schema at start-up by
// applying, in order, the upgrade scripts not yet recorded in VERSAO, each
// in a transaction of its own together with its VERSAO row.

#include <vector>

#include <QString>

#include "data/upgrade_scripts.h"

namespace ostrelina {

class TdtmdlConexao;

class TAtualizaBD {
public:
  static constexpr const char* kCriarTabelaVersao =
      "CREATE TABLE VERSAO(\rVERSAO VARCHAR(30) NOT NULL,\rDATA DATE NOT NULL,\r"
      "CONSTRAINT PK_VERSAO PRIMARY KEY (VERSAO)\r);";

  explicit TAtualizaBD(TdtmdlConexao& conexao) : FConexao(conexao) {}

  // Applies the scripts missing from VERSAO and returns the names of those
  // applied (empty when the database was up to date). A missing VERSAO
  // table is created first. A failing script is rolled back whole and
  // raises "Erro na atualização da versão <name> do banco de dados\r\n
  // <reason>"; the scripts before it stay applied, those after it are not
  // tried.
  std::vector<QString> Executar(const std::vector<TScriptAtualizacao>& scripts);
  std::vector<QString> Executar() { return Executar(ScriptsAtualizacao()); }

private:
  QStringList VersoesAplicadas();
  void AplicarScript(const TScriptAtualizacao& script);

  TdtmdlConexao& FConexao;
};

}  // namespace ostrelina
