#pragma once
// `Connection`: the one database connection of the process ("b_connection_",
// Qt's Firebird driver over the embedded engine, UTF8 text) and the services
// every data module uses on it: opening it at start-up (creating a missing
// database file), new keys from the generators GERADOR_<TABLE>, free commands
// with bound values, the stored version text and the all-or-nothing save of
// several tables in one transaction.

#include <cstdint>
#include <functional>
#include <vector>

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "data/database_login.h"

namespace ostrelina {

// One part of a multi-table save: sends one cached table's changes to the
// database and throws when the database refuses any of them.
struct SaveStage {
  QString Nome;
  std::function<void(QSqlDatabase&)> Aplicar;
};

class Connection {
public:
  // The connection's name among Qt's database connections.
  static constexpr const char* kConnectionName = "FBConnection";
  static constexpr const char* kMensagemFalhaConexao = "Não foi possível conectar com o banco de dados.";

  // Shows the connection failure: message and technical detail.
  using ErrorDisplay = std::function<void(const QString& message, const QString& detail)>;
  // Fills a database that was just created (schema and reference rows) and
  // tells the person so; throws when it cannot.
  using DatabaseFiller = std::function<void(Connection&)>;

  // Only one may exist at a time. Throws Exception when one already does.
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The live module, or nullptr.
  static Connection* Instance();

  // The error dialog; by default the installed user interaction's error box.
  void SetMostrarErro(ErrorDisplay show) { mostrar_erro_ = std::move(show); }
  void SetOnBancoCriado(DatabaseFiller fill) { on_banco_criado_ = std::move(fill); }

  // The advance of a long preparation of the database (filling a new one):
  // what is being done, steps done so far, steps in all.
  using PreparationProgress = std::function<void(const QString& etapa, int atual, int total)>;
  void SetProgressoPreparo(PreparationProgress progresso) { progresso_preparo_ = std::move(progresso); }
  void InformarProgresso(const QString& etapa, int atual, int total) const {
    if (progresso_preparo_) progresso_preparo_(etapa, atual, total);
  }

  // Opens the connection to DatabaseLocation() with the configured login.
  // A missing local database file is created first (folders too) and handed
  // to the OnBancoCriado hook; when filling fails the new file is removed so
  // the next start tries again. Any failure shows "Não foi possível conectar
  // com o banco de dados." with the driver's reason and returns false. Throws
  // only when the system has no data folder.
  bool ConectarAoBanco();
  bool Conectado() const;
  // True when the last ConectarAoBanco created the database file.
  bool BancoCriado() const { return banco_criado_; }
  // The database the connection was opened on.
  QString Local() const { return local_; }

  // The shared connection, for the data modules' own queries.
  QSqlDatabase Conexao() const { return conexao_; }

  // Next value of a generator, consumed even when the record that gets it is
  // never stored. Throws EDatabaseError with the driver's text (unknown
  // generator, or a value beyond the 32-bit keys).
  std::int32_t GerarCodigo(const QString& generatorName);
  std::int32_t GerarCodigoCenario() { return GerarCodigo(QStringLiteral("GERADOR_CENARIO")); }
  std::int32_t GerarCodigoFazenda() { return GerarCodigo(QStringLiteral("GERADOR_FAZENDA")); }
  std::int32_t GerarCodigoLote() { return GerarCodigo(QStringLiteral("GERADOR_LOTE")); }
  std::int32_t GerarCodigoObjeto() { return GerarCodigo(QStringLiteral("GERADOR_OBJETO")); }

  // Runs one command that returns no rows. Values are always bound to the
  // command's "?" placeholders, in order, never pasted into its text.
  // Throws EDatabaseError with the driver's text.
  void ExecutarComando(const QString& command, const QVariantList& values = {});

  // Runs an isql-style script file (see sql_script.h) on the connection.
  void ExecutarScript(const QString& fileName);

  // The database version stored in OSTRELINA_INI, without surrounding blanks
  // (the column is fixed-width); empty when the table has no row.
  QString RecuperarInfoBD();

  // Saves several tables all or nothing: starts a transaction, applies each
  // step in the given order (parents before children), commits. Any failure,
  // of a step, of the start or of the commit, rolls the transaction back and
  // is thrown to the caller with its reason (EDatabaseError for the
  // database's own failures; a step's exception as it was). Called from a
  // step of another save, it joins that save's transaction: the outer save
  // commits or rolls back the whole.
  void GravarEmTransacao(const std::vector<SaveStage>& etapas);

private:
  bool Falhar(const QString& detail);
  // Creates the database file (or the server's database) for filling.
  bool Criar();
  bool Abrir();
  // Fills a database created (or found empty) by this connection.
  bool Preencher();
  bool SemTabelas();
  // Removes a database this connection created and could not fill.
  void Descartar();

  QSqlDatabase conexao_;
  DatabaseLogin login_;
  QString local_;
  bool banco_criado_ = false;
  bool gravando_ = false;  // a GravarEmTransacao is running its steps
  // The file was made by the last ConectarAoBanco (not merely found empty).
  bool arquivo_novo_ = false;
  ErrorDisplay mostrar_erro_;
  DatabaseFiller on_banco_criado_;
  PreparationProgress progresso_preparo_;
};

}  // namespace ostrelina
