/*
 * Tests SplitSqlScript, which cuts isql-style script text into SqlStatement entries holding the
 * text and the line it starts on, and ExecutarScript, which runs a script file one statement at a
 * time. Splitting ignores terminators inside quotes and comments, follows SET TERM, and drops the
 * isql-only commands shown. A run stops at the first failing statement and names its line;
 * statements before it stay applied.
 */
#include <QFile>

#include "data/database_error.h"
#include "data/sql_script.h"
#include "database_fixture.h"

namespace ostrelina::testing {
namespace {

// Keeps only each statement's text, so the cases compare lists of strings and ignore line numbers.
QStringList Texts(const std::vector<SqlStatement>& statements) {
  QStringList texts;
  for (const SqlStatement& s : statements) texts << s.Text;
  return texts;
}

TEST(SqlScriptSplit, StatementsEndOnlyAtTheCurrentTerminatorOutsideQuotesAndComments) {
  struct Case {
    const char* name;
    QString script;
    QStringList statements;
  };
  // The lowercase "set autoddl on" is dropped too, so these commands are matched regardless of
  // case, while SET GENERATOR is kept. In "set term", the procedure's inner ';' does not end it
  // while '^' is the terminator, and "SET TERM ; ^" itself ends with the old '^'.
  const std::vector<Case> cases = {
      {"plain", "CREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1);", {"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)"}},
      {"quoted terminators",
       "INSERT INTO A VALUES ('a;b ^ -- c /* d');INSERT INTO \"B;C\" VALUES ('it''s;');",
       {"INSERT INTO A VALUES ('a;b ^ -- c /* d')", "INSERT INTO \"B;C\" VALUES ('it''s;')"}},
      {"comments",
       "-- cabeçalho; SET TERM ^ ;\n/* bloco; */ DELETE FROM A; /* fim; */",
       {"DELETE FROM A"}},
      {"isql commands",
       "SET SQL DIALECT 3;\nSET NAMES UTF8;\nset autoddl on;\nCOMMIT WORK;\nCOMMIT;\nSET GENERATOR G TO 5;",
       {"SET GENERATOR G TO 5"}},
      {"set term",
       "SET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  DELETE FROM A;\nEND^\nSET TERM ; ^\nDELETE FROM B;",
       {"CREATE PROCEDURE P AS\nBEGIN\n  DELETE FROM A;\nEND", "DELETE FROM B"}},
      {"last statement without terminator", "DELETE FROM A;\nDELETE FROM B\n", {"DELETE FROM A", "DELETE FROM B"}},
      {"blank", "  \n-- só comentário\n;;", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(SplitSqlScript(c.script)), c.statements) << c.name;
  }
}

TEST(SqlScriptSplit, StatementsKnowTheLineTheyStartOn) {
  const auto statements = SplitSqlScript("/* um\ndois */\nSELECT 1\nFROM RDB$DATABASE;\n\n'x\ny';\nSELECT 2 FROM RDB$DATABASE;");
  ASSERT_EQ(statements.size(), 3u);
  EXPECT_EQ(statements[0].Line, 3);
  EXPECT_EQ(statements[1].Line, 6);
  EXPECT_EQ(statements[2].Line, 8);
}

class SqlScriptRun : public ConnectedDatabase {
protected:
  // A failed open is only recorded as a test failure; the path is returned anyway.
  QString WriteScript(const QString& text) {
    const QString path = Path("script.sql");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    return path;
  }
};

TEST_F(SqlScriptRun, ScriptWithProcedureAndTriggerRuns) {
  module_->ExecutarScript(WriteScript(
      "SET SQL DIALECT 3;\n"
      "CREATE TABLE LOTE (ID_LOTE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), PESO NUMERIC(15,2));\n"
      "CREATE SEQUENCE GERADOR_LOTE;\n"
      "SET TERM ^ ;\n"
      "CREATE TRIGGER LOTE_BI FOR LOTE BEFORE INSERT AS\n"
      "BEGIN\n"
      "  IF (NEW.ID_LOTE IS NULL) THEN NEW.ID_LOTE = GEN_ID(GERADOR_LOTE, 1);\n"
      "END^\n"
      "CREATE PROCEDURE PESO_TOTAL RETURNS (TOTAL NUMERIC(15,2)) AS\n"
      "BEGIN\n"
      "  SELECT SUM(PESO) FROM LOTE INTO :TOTAL;\n"
      "  SUSPEND;\n"
      "END^\n"
      "SET TERM ; ^\n"
      "COMMIT WORK;\n"
      "INSERT INTO LOTE (NOME, PESO) VALUES ('Garrotes; lote ''A''', 250.50);\n"
      "INSERT INTO LOTE (NOME, PESO) VALUES ('Novilhas ^ Nelore', 310.25);\n"));
  // 250.50 + 310.25 = 560.75, summed by the procedure created under SET TERM ^.
  EXPECT_EQ(Scalar("SELECT TOTAL FROM PESO_TOTAL").toDouble(), 560.75);
  EXPECT_EQ(Scalar("SELECT NOME FROM LOTE WHERE ID_LOTE = 1").toString(), "Garrotes; lote 'A'");
  // The trigger gave the two inserts keys 1 and 2 from GERADOR_LOTE, so the next key is expected
  // to be 3.
  EXPECT_EQ(module_->GerarCodigoLote(), 3);
}

TEST_F(SqlScriptRun, FailureNamesTheLineAndStopsThere) {
  const QString path = WriteScript(
      "CREATE TABLE A (X INTEGER);\n"
      "\n"
      "INSERT INTO TABELA_INEXISTENTE VALUES (1);\n"
      "CREATE TABLE B (Y INTEGER);\n");
  try {
    module_->ExecutarScript(path);
    ADD_FAILURE() << "a broken script ran";
  } catch (const EDatabaseError& error) {
    EXPECT_TRUE(error.Text().contains("linha 3")) << error.Message();
    EXPECT_TRUE(error.Text().contains("TABELA_INEXISTENTE")) << error.Message();
  }
  // Table A, created before the failing statement, remains; table B, after it, never ran.
  EXPECT_TRUE(Scalar("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'A'").isValid());
  EXPECT_FALSE(Scalar("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'B'").isValid());
  // A missing script file also surfaces as EDatabaseError.
  EXPECT_THROW(module_->ExecutarScript(Path("nao-existe.sql")), EDatabaseError);
}

}  // namespace
}  // namespace ostrelina::testing
