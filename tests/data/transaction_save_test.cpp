/*
 * Tests GravarEmTransacao, which runs a list of SaveStage steps, each a table name and a callable
 * given the connection, in one transaction. Either all steps commit together, or at the first
 * failure the remaining steps are skipped, everything is rolled back and the error is rethrown. An
 * Exception thrown by a step reaches the caller with its message unchanged. A save started inside
 * a step joins the outer transaction. Commits are checked by recreating the module and
 * reconnecting, so the counts come from a new connection.
 */
#include "data/database_error.h"
#include "database_fixture.h"

namespace ostrelina::testing {
namespace {

// A scenario and its stored results: the results refer to the scenario.
class MultiTableSave : public ConnectedDatabase {
protected:
  void SetUp() override {
    ConnectedDatabase::SetUp();
    module_->ExecutarComando("CREATE TABLE CENARIO (ID_CENARIO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))");
    module_->ExecutarComando("CREATE TABLE RESULTADO (ID_RESULTADO INTEGER NOT NULL PRIMARY KEY, "
                             "ID_CENARIO INTEGER NOT NULL REFERENCES CENARIO (ID_CENARIO), VALOR DOUBLE PRECISION)");
  }

  // The lambda copies sql and values so the stage stays valid after Insert returns; it ignores the
  // connection argument and goes through module_.
  SaveStage Insert(const QString& table, const QString& sql, QVariantList values) {
    return {table, [this, sql, values](QSqlDatabase&) { module_->ExecutarComando(sql, values); }};
  }

  // The table name is joined into the SQL text, so it is only given fixed names.
  int Rows(const QString& table) { return Scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

TEST_F(MultiTableSave, ParentAndChildrenAreStoredTogether) {
  module_->GravarEmTransacao({
      Insert("CENARIO", "INSERT INTO CENARIO VALUES (?, ?)", {1, QString("Seca 2024")}),
      Insert("RESULTADO", "INSERT INTO RESULTADO VALUES (?, ?, ?)", {10, 1, 0.85}),
      Insert("RESULTADO", "INSERT INTO RESULTADO VALUES (?, ?, ?)", {11, 1, 1.25}),
  });
  // Committed: another connection after a restart sees the rows.
  module_.reset();
  // A new module and connection see the rows only if they were committed.
  module_ = NewModule();
  ASSERT_TRUE(module_->ConectarAoBanco());
  EXPECT_EQ(Rows("CENARIO"), 1);
  EXPECT_EQ(Rows("RESULTADO"), 2);
}

// Scenario 1 is committed before the save; its third step refers to scenario 99, so the foreign
// key fails, the fourth step never runs, and scenario 2 and result 10 are rolled back, leaving 1
// and 0 rows.
TEST_F(MultiTableSave, FailureHalfWayLeavesNothingAndIsReported) {
  module_->ExecutarComando("INSERT INTO CENARIO VALUES (?, ?)", {1, QString("existente")});
  bool lastStepRan = false;
  try {
    module_->GravarEmTransacao({
        Insert("CENARIO", "INSERT INTO CENARIO VALUES (?, ?)", {2, QString("novo")}),
        Insert("RESULTADO", "INSERT INTO RESULTADO VALUES (?, ?, ?)", {10, 2, 0.5}),
        Insert("RESULTADO", "INSERT INTO RESULTADO VALUES (?, ?, ?)", {11, 99, 0.7}),  // no such scenario
        {"RESULTADO", [&](QSqlDatabase&) { lastStepRan = true; }},
    });
    ADD_FAILURE() << "a save that broke a reference was accepted";
  } catch (const EDatabaseError& error) {
    EXPECT_TRUE(error.Text().contains("FOREIGN KEY")) << error.Message();
  }
  EXPECT_FALSE(lastStepRan);
  EXPECT_EQ(Rows("CENARIO"), 1);
  EXPECT_EQ(Rows("RESULTADO"), 0);

  // The connection is back in its own commits: the next save works.
  module_->GravarEmTransacao({Insert("CENARIO", "INSERT INTO CENARIO VALUES (?, ?)", {3, QString("depois")})});
  module_.reset();
  // Scenarios 1 and 3 remain after reopening: the failed save left none, the later one committed.
  module_ = NewModule();
  ASSERT_TRUE(module_->ConectarAoBanco());
  EXPECT_EQ(Rows("CENARIO"), 2);
}

TEST_F(MultiTableSave, AStepsOwnErrorRollsBackAndReachesTheCallerUnchanged) {
  try {
    module_->GravarEmTransacao({
        Insert("CENARIO", "INSERT INTO CENARIO VALUES (?, ?)", {1, QString("parcial")}),
        {"RESULTADO", [](QSqlDatabase&) { throw Exception(" O campo \"Peso\" deve ser informado!"); }},
    });
    ADD_FAILURE() << "the step's error was swallowed";
  } catch (const EDatabaseError&) {
    ADD_FAILURE() << "the step's error was replaced";
  } catch (const Exception& error) {
    // The leading blank and the inner quotes are kept exactly.
    EXPECT_EQ(error.Message(), " O campo \"Peso\" deve ser informado!");
  }
  EXPECT_EQ(Rows("CENARIO"), 0);
}

// A save made by a step of another save (the scenario wizard's write brings
// pastures in through the pasture import, itself a save) is part of the
// outer one: kept only when the outer commits, undone when it fails.
TEST_F(MultiTableSave, ASaveStartedInsideAnotherJoinsItsTransaction) {
  // The inner save finished (innerRan is true), yet its row 2 disappears because the outer step
  // then throws.
  bool innerRan = false;
  EXPECT_THROW(module_->GravarEmTransacao({{"CENARIO", [&](QSqlDatabase&) {
                                              module_->ExecutarComando("INSERT INTO CENARIO VALUES (1, 'x')");
                                              module_->GravarEmTransacao({Insert(
                                                  "CENARIO", "INSERT INTO CENARIO VALUES (?, ?)", {2, QString("y")})});
                                              innerRan = true;
                                              throw EDatabaseError(QStringLiteral("recusado depois"));
                                            }}}),
               EDatabaseError);
  EXPECT_TRUE(innerRan);
  EXPECT_EQ(Rows("CENARIO"), 0);

  // An inner save that fails fails the outer one too.
  EXPECT_THROW(module_->GravarEmTransacao({{"CENARIO", [&](QSqlDatabase&) {
                                              module_->ExecutarComando("INSERT INTO CENARIO VALUES (1, 'x')");
                                              // Result 10 refers to missing scenario 99; the inner
                                              // failure propagates and also undoes the outer
                                              // step's row 1.
                                              module_->GravarEmTransacao({Insert(
                                                  "RESULTADO", "INSERT INTO RESULTADO VALUES (?, ?, ?)", {10, 99, 0.5})});
                                            }}}),
               EDatabaseError);
  EXPECT_EQ(Rows("CENARIO"), 0);

  // Here both levels succeed, so the outer commit keeps the inner result row as well, checked
  // after reconnecting.
  module_->GravarEmTransacao({{"CENARIO", [&](QSqlDatabase&) {
                                 module_->ExecutarComando("INSERT INTO CENARIO VALUES (1, 'x')");
                                 module_->GravarEmTransacao(
                                     {Insert("RESULTADO", "INSERT INTO RESULTADO VALUES (?, ?, ?)", {10, 1, 0.5})});
                               }}});
  module_.reset();
  module_ = NewModule();
  ASSERT_TRUE(module_->ConectarAoBanco());
  EXPECT_EQ(Rows("CENARIO"), 1);
  EXPECT_EQ(Rows("RESULTADO"), 1);
}

}  // namespace
}  // namespace ostrelina::testing
