// Creating the database with its schema, the ordered upgrade scripts and the
// version check, on real embedded Firebird files.

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

#include <string>
#include <vector>

#include "data/database_update.h"
#include "data/database_error.h"
#include "data/database_startup.h"
#include "data/upgrade_scripts.h"
#include "data/version_check.h"
#include "database_fixture.h"
#include "common/sim_exceptions.h"
#include "common/user_interaction.h"

namespace ostrelina::testing {
namespace {

// The built-in upgrade script names, in the order they must be applied; Recorded() is compared
// against both this order and this count.
const QStringList kBuiltInScripts = {"1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9.1", "1.9.2", "2.0.1", "2.0.2", "2.0.3"};

// Warnings land in errors together with errors, and each ProcessMessages call is counted, so a
// test can check how often the upgrade yielded to the interface.
class RecordedInteraction : public UserInteraction {
public:
  void ShowError(const std::string& m) override { errors.push_back(m); }
  void ShowWarning(const std::string& m) override { errors.push_back(m); }
  void ShowMessage(const std::string& m) override { messages.push_back(m); }
  void ProcessMessages() override { ++processed; }
  std::vector<std::string> messages, errors;
  int processed = 0;
};

// A database prepared the way the program does at start-up.
class PreparedDatabase : public DatabaseFolder {
protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    Open();
  }
  void TearDown() override { module_.reset(); }

  // The old module is dropped first, closing its connection before a new one opens the same file.
  // The recorder is reset and installed only while PrepararBanco runs, and its result is kept in
  // first_.
  void Open() {
    module_.reset();
    module_ = NewModule();
    interaction_ = RecordedInteraction();
    ScopedUserInteraction scoped(interaction_);
    first_ = PrepararBanco(*module_);
  }

  // An invalid QVariant is returned on failure, and toInt turns it into 0, so Count reports 0 when
  // a query fails.
  QVariant Scalar(const QString& sql) {
    QSqlQuery query(module_->Conexao());
    if (!query.exec(sql) || !query.next()) return {};
    return query.value(0);
  }
  // Values are trimmed because fixed-width CHAR columns such as RDB$RELATION_NAME come back padded
  // with blanks.
  QStringList Column(const QString& sql) {
    QSqlQuery query(module_->Conexao());
    QStringList values;
    if (!query.exec(sql)) return values;
    while (query.next()) values << query.value(0).toString().trimmed();
    return values;
  }
  int Count(const QString& sql) { return Scalar(sql).toInt(); }
  // The names are pasted straight into the SQL and must match the upper-case names stored in the
  // system tables.
  bool HasField(const char* table, const char* field) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                                "AND RDB$FIELD_NAME = '%2'").arg(table, field)) == 1;
  }
  bool HasConstraint(const char* name) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = '%1'")
                     .arg(name)) == 1;
  }
  bool HasTable(const char* name) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(name)) == 1;
  }
  // Text ordering matches version ordering here only because no recorded name has a two-digit part
  // such as 1.10.
  QStringList Recorded() { return Column("SELECT VERSAO FROM VERSAO ORDER BY VERSAO"); }

  RecordedInteraction interaction_;
  std::unique_ptr<Connection> module_;
  DatabasePreparation first_;
};

// The tables the schema script declares, read from the script itself.
QStringList DeclaredTables() {
  // The table names are read from the schema script and sorted, so they can be compared with the
  // catalogue listed in name order.
  QFile file(QStringLiteral(OSTRELINA_SOURCE_DB_DIR "/schema/001_tables.sql"));
  file.open(QIODevice::ReadOnly);
  const QString text = QString::fromUtf8(file.readAll());
  QStringList names;
  static const QRegularExpression create(QStringLiteral("CREATE TABLE (\\w+)"));
  for (auto it = create.globalMatch(text); it.hasNext();) names << it.next().captured(1);
  names.sort();
  return names;
}

TEST_F(PreparedDatabase, NewDatabaseHoldsEveryTableTheVersionAndEveryScriptRecorded) {
  EXPECT_TRUE(first_.Criado);
  // The demonstration diets get their formulation scenarios at once.
  EXPECT_EQ(first_.CenariosFormulacao, 3);
  EXPECT_EQ(QStringList(first_.Atualizacoes.begin(), first_.Atualizacoes.end()), kBuiltInScripts)
      << "the list is applied in version order, and on the new schema each one runs cleanly";
  const QStringList declared = DeclaredTables();
  // Requiring more than 50 names shows that the pattern actually matched the script.
  ASSERT_GT(declared.size(), 50);
  EXPECT_EQ(Column("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                   "ORDER BY RDB$RELATION_NAME"),
            declared);
  // RecuperarInfoBD returns the version stored in OSTRELINA_INI, the same value the final test
  // overwrites.
  EXPECT_EQ(module_->RecuperarInfoBD(), "1.0.0.1");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM OSTRELINA_INI"), 1);
  EXPECT_EQ(Recorded().size(), kBuiltInScripts.size());
  // The upgrades changed nothing of the fresh schema: the keys they drop and
  // re-create are back with their cascade rules.
  EXPECT_EQ(Scalar("SELECT TRIM(RDB$UPDATE_RULE) FROM RDB$REF_CONSTRAINTS "
                   "WHERE RDB$CONSTRAINT_NAME = 'CENARIO_CLIENTE_FK'").toString(), "CASCADE");
  EXPECT_EQ(Scalar("SELECT TRIM(RDB$DELETE_RULE) FROM RDB$REF_CONSTRAINTS "
                   "WHERE RDB$CONSTRAINT_NAME = 'MANEJO_ALIMENT_MA_DIETA_FK'").toString(), "CASCADE");
  // Creating the database shows exactly one message, and it names the file that was created.
  ASSERT_EQ(interaction_.messages.size(), 1u);
  EXPECT_NE(interaction_.messages[0].find("criado"), std::string::npos);
  EXPECT_NE(interaction_.messages[0].find(DatabasePath().toStdString()), std::string::npos);
}

// Preparing the same file again finds it existing and up to date, so nothing is created and no
// script runs.
TEST_F(PreparedDatabase, ReopeningAnUpToDateDatabaseRunsNoCommand) {
  Open();
  EXPECT_FALSE(first_.Criado);
  EXPECT_TRUE(first_.Atualizacoes.empty());
  // A recorded script is skipped without looking at its body.
  const std::vector<UpgradeScript> scripts = {{"1.3", {"ISTO NAO E SQL", "GO"}}};
  EXPECT_TRUE(DatabaseUpdate(*module_).Executar(scripts).empty());
  EXPECT_EQ(interaction_.processed, 0);
}

TEST_F(PreparedDatabase, OldDatabaseWithoutVersionTableGetsItAndEveryScript) {
  // An older release's database: no version table, and objects the upgrades
  // add are missing.
  module_->ExecutarComando("DROP TABLE VERSAO");
  module_->ExecutarComando("ALTER TABLE CENARIO DROP CONSTRAINT CENARIO_CLIENTE_FK");
  module_->ExecutarComando("ALTER TABLE CENARIO DROP DATA_ULTIMO_ACESSO");
  module_->ExecutarComando("ALTER TABLE CLIENTE DROP NOME_PRODUTOR");
  module_->ExecutarComando("DROP SEQUENCE GERADOR_CLIENTE");
  // The rows the upgrades relabel, as an older release had them (the new
  // database may already hold them from its reference rows).
  module_->ExecutarComando("UPDATE OR INSERT INTO TIPO_CENARIO VALUES (1, 'Recria e engorda', 1, 1, 1, 'E', 'N', 1) "
                           "MATCHING (ID_TIPO_CENARIO)");
  module_->ExecutarComando("UPDATE OR INSERT INTO RESTRICAO_VARIAVEL VALUES (7, 'PDR', 1, 0, 100, 0, 100, 1) "
                           "MATCHING (ID_RESTRICAO_VARIAVEL)");
  // Results that an older release did not store have no variable row yet.
  module_->ExecutarComando("DELETE FROM VARIAVEL WHERE ID_VARIAVEL BETWEEN 5063 AND 5065");
  ASSERT_FALSE(HasTable("VERSAO"));

  // The count is reset because Open's preparation had already added to it; the scoped recorder
  // covers only Executar.
  interaction_.processed = 0;
  ScopedUserInteraction scoped(interaction_);
  const auto applied = DatabaseUpdate(*module_).Executar();
  EXPECT_EQ(QStringList(applied.begin(), applied.end()), kBuiltInScripts);
  EXPECT_EQ(Recorded(), kBuiltInScripts);
  EXPECT_TRUE(HasField("CENARIO", "DATA_ULTIMO_ACESSO"));
  EXPECT_TRUE(HasField("CLIENTE", "NOME_PRODUTOR"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GERADOR_CLIENTE'"), 1);
  EXPECT_EQ(Scalar("SELECT TRIM(RDB$UPDATE_RULE) FROM RDB$REF_CONSTRAINTS "
                   "WHERE RDB$CONSTRAINT_NAME = 'CENARIO_CLIENTE_FK'").toString(), "CASCADE");
  EXPECT_EQ(Scalar("SELECT DESC_RESTRICAO FROM RESTRICAO_VARIAVEL WHERE ID_RESTRICAO_VARIAVEL = 7").toString(),
            "PDR(% da PB)");
  EXPECT_EQ(Column("SELECT NOME_VARIAVEL FROM VARIAVEL WHERE ID_VARIAVEL BETWEEN 5063 AND 5065 ORDER BY ID_VARIAVEL"),
            QStringList({"RECEITA_FINAL", "PRECO_EQUILIBRIO_VENDA", "PRECO_EQUILIBRIO_COMPRA"}));
  // Every command let the interface breathe: 24 + 1 + 3 + 1 + 4 + 2 + 4 + 3 + 2 + 1 + 3.
  EXPECT_EQ(interaction_.processed, 48);

  // Forgetting the records runs the guarded steps again on objects that now
  // exist: nothing fails and everything is recorded again.
  module_->ExecutarComando("DELETE FROM VERSAO");
  // With every record deleted, all 11 scripts run again on objects that already exist, and each is
  // recorded once more.
  EXPECT_EQ(DatabaseUpdate(*module_).Executar().size(), kBuiltInScripts.size());
  EXPECT_EQ(Recorded(), kBuiltInScripts);
}

// Each script runs in its own transaction. 9.1 commits and is recorded, 9.2's CREATE is undone
// with its failing INSERT, and 9.3 never runs.
TEST_F(PreparedDatabase, FailingScriptIsRolledBackWholeAndStopsTheList) {
  const std::vector<UpgradeScript> scripts = {
      {"9.1", {"CREATE TABLE ETAPA_A (X INTEGER)", "GO"}},
      {"9.2", {"CREATE TABLE ETAPA_B (X INTEGER)", "GO", "INSERT INTO TABELA_INEXISTENTE VALUES (1)", "GO"}},
      {"9.3", {"CREATE TABLE ETAPA_C (X INTEGER)", "GO"}},
  };
  try {
    DatabaseUpdate(*module_).Executar(scripts);
    FAIL() << "the second script must fail";
  } catch (const EDatabaseError& error) {
    // The error text opens with the failing version and CRLF, and the engine's message naming the
    // missing table follows.
    EXPECT_TRUE(error.Text().startsWith("Erro na atualização da versão 9.2 do banco de dados\r\n")) << error.Message();
    EXPECT_TRUE(error.Text().contains("TABELA_INEXISTENTE")) << error.Message();
  }
  EXPECT_TRUE(HasTable("ETAPA_A"));
  EXPECT_FALSE(HasTable("ETAPA_B")) << "the failing script's earlier command is undone";
  EXPECT_FALSE(HasTable("ETAPA_C"));
  const QStringList recorded = Recorded();
  EXPECT_TRUE(recorded.contains("9.1"));
  EXPECT_FALSE(recorded.contains("9.2"));
  EXPECT_FALSE(recorded.contains("9.3"));
}

TEST_F(PreparedDatabase, VersionCheckIgnoresSurroundingBlanksOnly) {
  struct Case { const char* stored; bool accepted; };
  const Case cases[] = {{"1.0.0.1", true}, {"  1.0.0.1 ", true}, {"1.0.0.2", false},
                        {"1.0.0.10", false}, {"1.0.0", false}};
  for (const Case& c : cases) {
    module_->ExecutarComando("UPDATE OSTRELINA_INI SET VERSAO = ?", {QString(c.stored)});
    EXPECT_EQ(VersionCheck(*module_).VerificarVersao(), c.accepted) << '"' << c.stored << '"';
  }
}

// VERSAO is dropped so that an upgrade run before the check would recreate it; its absence
// afterwards shows that the refusal came first.
TEST_F(PreparedDatabase, DatabaseOfAnotherVersionIsRefusedBeforeAnythingIsWritten) {
  module_->ExecutarComando("UPDATE OSTRELINA_INI SET VERSAO = '2.0.0.0'");
  module_->ExecutarComando("DROP TABLE VERSAO");
  module_.reset();

  auto module = NewModule();
  try {
    PrepararBanco(*module);
    FAIL() << "a database of another version must be refused";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "A versão do banco de dados é incompatível com essa versão do sistema!");
  }
  // The refused module stays connected, so the helpers can query through it.
  module_ = std::move(module);
  EXPECT_FALSE(HasTable("VERSAO")) << "the upgrade must not have touched the refused database";
  EXPECT_EQ(module_->RecuperarInfoBD(), "2.0.0.0");
}

TEST(UpgradeScripts, CommandsAreTheLinesBeforeEachGo) {
  // Only the first and last line of each command are trimmed at their ends, the lines are joined
  // with CRLF, and text after the last GO ("SOBRA") is dropped.
  const QStringList lines = {"  UPDATE A", "SET X = 1  ", "GO", "EXECUTE BLOCK AS", "BEGIN", "END", "GO", "SOBRA"};
  EXPECT_EQ(ComandosDoScript(lines),
            QStringList({"UPDATE A\r\nSET X = 1", "EXECUTE BLOCK AS\r\nBEGIN\r\nEND"}));
}

TEST(UpgradeScripts, FilesAreOrderedByVersionNumberNotByText) {
  QTemporaryDir folder;
  // As text, 1.10 would sort before 1.3. Comparing part by part puts 1.9 before 1.9.2 and 1.9.2
  // before 1.10, because 9 is less than 10.
  for (const char* name : {"2.0.1", "1.10", "1.9.2", "1.9", "1.3"}) {
    QFile file(folder.filePath(QString(name) + ".sql"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SELECT 1 FROM RDB$DATABASE\r\nGO\r\n");
  }
  const auto scripts = CarregarScriptsAtualizacao(folder.path());
  QStringList names;
  for (const auto& s : scripts) names << s.Nome;
  EXPECT_EQ(names, QStringList({"1.3", "1.9", "1.9.2", "1.10", "2.0.1"}));
  // The file ends with CRLF, yet only two lines come back, so the empty text after the final line
  // break is not kept.
  EXPECT_EQ(scripts[0].Linhas, QStringList({"SELECT 1 FROM RDB$DATABASE", "GO"}));
}

}  // namespace
}  // namespace ostrelina::testing
