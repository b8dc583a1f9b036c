#pragma once
// `DatabaseUpdate`: at start-up, imports the report layouts delivered next to
// the program, then brings the database to the current schema by applying,
// in order, the upgrade scripts not yet recorded in VERSAO, each in a
// transaction of its own together with its VERSAO row.

#include <vector>

#include <QString>

#include "data/upgrade_scripts.h"

namespace ostrelina {

class Connection;

class DatabaseUpdate {
public:
  static constexpr const char* kCriarTabelaVersao =
      "CREATE TABLE VERSAO(\rVERSAO VARCHAR(30) NOT NULL,\rDATA DATE NOT NULL,\r"
      "CONSTRAINT PK_VERSAO PRIMARY KEY (VERSAO)\r);";

  static constexpr const char* kArquivoModelo = "Modelo.xml";

  explicit DatabaseUpdate(Connection& conexao) : conexao_(conexao) {}

  // Imports "Modelo.xml" of `pasta` (the program's folder) into MODELO when
  // the file is there, and deletes it afterwards; returns whether there was
  // one. Each of its rows edits the MODELO row with the same ID_MODELO, or
  // is appended: the name and grid layout are replaced, the report and
  // filter layouts only when the file has them. All rows are saved in one
  // transaction; on any error nothing is saved, the file is kept and
  // EDatabaseError is thrown.
  bool AtualizarModelo(const QString& pasta);

  // Applies the scripts missing from VERSAO and returns the names of those
  // applied (empty when the database was up to date). A missing VERSAO
  // table is created first. A failing script is rolled back whole and
  // raises "Erro na atualização da versão <name> do banco de dados\r\n
  // <reason>"; the scripts before it stay applied, those after it are not
  // tried.
  std::vector<QString> Executar(const std::vector<UpgradeScript>& scripts);
  std::vector<QString> Executar() { return Executar(ScriptsAtualizacao()); }

private:
  QStringList VersoesAplicadas();
  void AplicarScript(const UpgradeScript& script);

  Connection& conexao_;
};

}  // namespace ostrelina
