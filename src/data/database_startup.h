#pragma once
// Getting the database ready for work: open it (creating and filling a
// missing one), refuse one of another version before anything is written
// to it, import the report layouts delivered next to the program, apply the
// missing upgrade scripts, then give every diet its formulation scenario.

#include <vector>

#include <QString>

namespace ostrelina {

class Connection;

struct DatabasePreparation {
  bool Criado = false;               // the file was created by this call
  bool ModelosImportados = false;    // a report-layout file was imported
  std::vector<QString> Atualizacoes;  // upgrade scripts applied now
  int CenariosFormulacao = 0;         // formulation scenarios created now
};

// Connects `conexao` (its OnBancoCriado hook becomes PreencherBancoCriado)
// and brings the database up to date. Throws Exception with the connection
// failure's text, with "A versão do banco de dados é incompatível com essa
// versão do sistema!" (the database left as it was), with the failing
// upgrade script's message, or with the error of a diet whose formulation
// scenario could not be created.
// `pastaPrograma` is where the report-layout file is looked for; without it,
// the program's own folder.
DatabasePreparation PrepararBanco(Connection& conexao, const QString& pastaPrograma);
DatabasePreparation PrepararBanco(Connection& conexao);

}  // namespace ostrelina
