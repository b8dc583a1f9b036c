#pragma once
// Filling a database that was just created: the schema scripts in file-name
// order, then the one OSTRELINA_INI row with the version this program
// expects.

#include <functional>

#include <QString>

namespace ostrelina {

class Connection;

// The database version text this program works with.
inline constexpr const char* kVersaoBancoEsperada = "1.0.0.1";

// Runs every "*.sql" of `schemaFolder` in file-name order and inserts the
// OSTRELINA_INI row. Throws EDatabaseError when the folder holds no script
// or a script fails.
void CriarEsquema(Connection& conexao, const QString& schemaFolder);

// Runs every "*.sql" of `seedFolder` (the reference rows: states and
// municipalities, variables, categories, breeds, soils, feeds...) in
// file-name order, in one transaction; a missing folder loads nothing.
// `avanco`, when given, hears before each file how many are done of all.
void CarregarReferencias(Connection& conexao, const QString& seedFolder,
                         const std::function<void(int feitos, int total)>& avanco = {});

// The OnBancoCriado hook: the schema and the reference rows of
// DatabaseFilesFolder(), then a message to the person that the database was
// created at its location. The steps are told to the connection's
// preparation progress.
void PreencherBancoCriado(Connection& conexao);

}  // namespace ostrelina
