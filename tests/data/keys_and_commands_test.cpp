/*
 * Tests the module's key generators, single commands, stored version lookup and the wording of
 * refused changes, on a connected database where each test gets a fresh CENARIO table and
 * GERADOR_CENARIO sequence. Keys come from sequences, not from stored rows, so neither a
 * rolled-back insert nor an imported row changes the next key. Driver failures reach the caller as
 * EDatabaseError whose Text carries the engine's message. Values are bound to placeholders, so
 * quotes and accents are stored exactly as given.
 */
#include "data/database_error.h"
#include "data/reconcile_error.h"
#include "database_fixture.h"

namespace ostrelina::testing {
namespace {

// SetUp creates only CENARIO and GERADOR_CENARIO; there is no GERADOR_FAZENDA, and
// GeneratorFailuresReachTheCaller relies on that.
class KeysAndCommands : public ConnectedDatabase {
protected:
  void SetUp() override {
    ConnectedDatabase::SetUp();
    module_->ExecutarComando("CREATE TABLE CENARIO (ID_CENARIO INTEGER NOT NULL PRIMARY KEY, "
                             "NOME VARCHAR(100))");
    module_->ExecutarComando("CREATE SEQUENCE GERADOR_CENARIO");
  }
};

TEST_F(KeysAndCommands, GeneratorGivesStrictlyIncreasingKeysEvenAfterARolledBackInsert) {
  const std::int32_t first = module_->GerarCodigoCenario();
  const std::int32_t second = module_->GerarCodigoCenario();
  EXPECT_GT(second, first);

  // A scenario that took a key and was never stored: the key is not given back.
  std::int32_t lost = 0;
  // The step takes a key, inserts with it and then throws; GravarEmTransacao rolls the insert back
  // and lets the Exception reach EXPECT_THROW.
  EXPECT_THROW(module_->GravarEmTransacao({{"CENARIO", [&](QSqlDatabase&) {
                                              lost = module_->GerarCodigoCenario();
                                              module_->ExecutarComando("INSERT INTO CENARIO VALUES (?, ?)",
                                                                       {lost, QString("descartado")});
                                              throw Exception("cancelado");
                                            }}}),
               Exception);
  // The row is gone but the sequence has still moved on, because a Firebird generator increment is
  // not undone by a rollback.
  EXPECT_FALSE(Scalar("SELECT 1 FROM CENARIO WHERE ID_CENARIO = ?", {lost}).isValid());
  EXPECT_GT(lost, second);
  EXPECT_GT(module_->GerarCodigoCenario(), lost);
}

TEST_F(KeysAndCommands, KeysNeverComeFromTheLargestStoredKey) {
  module_->ExecutarComando("INSERT INTO CENARIO VALUES (?, ?)", {500, QString("importado")});
  // A fresh sequence starts at 1 even though a row with key 500 is already stored.
  EXPECT_EQ(module_->GerarCodigoCenario(), 1);
}

TEST_F(KeysAndCommands, GeneratorFailuresReachTheCaller) {
  try {
    module_->GerarCodigoFazenda();
    ADD_FAILURE() << "a missing generator gave a key";
  } catch (const EDatabaseError& error) {
    EXPECT_TRUE(error.Text().contains("GERADOR_FAZENDA")) << error.Message();
  }
  // Keys are 32-bit: a generator past the largest one must not wrap round.
  module_->ExecutarComando("ALTER SEQUENCE GERADOR_CENARIO RESTART WITH 2147483646");
  // Restarted at 2147483646, the first call gives 2147483647, the int32 maximum; the next value
  // would be 2147483648, which does not fit, so the call must throw.
  EXPECT_EQ(module_->GerarCodigoCenario(), 2147483647);
  EXPECT_THROW(module_->GerarCodigoCenario(), EDatabaseError);
  // Only a plain name reaches the SQL text.
  EXPECT_THROW(module_->GerarCodigo("GERADOR_CENARIO, 1) FROM CENARIO --"), EDatabaseError);
}

TEST_F(KeysAndCommands, QuotesAndAccentsRoundTripThroughBoundValues) {
  // Each name mixes quotes, doubled quotes, comment markers, a semicolon, a bare placeholder or
  // multi-byte accents; because it is bound, none of it is read as SQL.
  const std::vector<QString> names = {
      "Invernada d'Água",   "O''Brien ' solto",  "Ração de Engorda — Açúcar, Pão, Ñandú",
      "\"entre aspas\"",    "a;b -- não comentário", "?", "' OR 1=1 --",
  };
  for (int i = 0; i < int(names.size()); ++i) {
    module_->ExecutarComando("INSERT INTO CENARIO (ID_CENARIO, NOME) VALUES (?, ?)", {i + 1, names[i]});
  }
  for (int i = 0; i < int(names.size()); ++i) {
    EXPECT_EQ(Scalar("SELECT NOME FROM CENARIO WHERE ID_CENARIO = ?", {i + 1}).toString(), names[i]);
  }
  // Exactly seven rows means no name such as "' OR 1=1 --" changed what the insert did.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CENARIO").toInt(), int(names.size()));
  // Character count, not bytes: the text is stored as UTF8 characters.
  EXPECT_EQ(Scalar("SELECT CHAR_LENGTH(NOME) FROM CENARIO WHERE ID_CENARIO = 3").toInt(), names[2].size());
}

TEST_F(KeysAndCommands, FailingCommandThrowsTheDriversText) {
  module_->ExecutarComando("INSERT INTO CENARIO VALUES (?, ?)", {1, QString("a")});
  try {
    module_->ExecutarComando("INSERT INTO CENARIO VALUES (?, ?)", {1, QString("b")});
    ADD_FAILURE() << "a duplicate key was accepted";
  } catch (const EDatabaseError& error) {
    // Text is the engine's own message, here Firebird's wording for a duplicate key.
    EXPECT_TRUE(error.Text().contains("PRIMARY or UNIQUE KEY")) << error.Message();
  }
  EXPECT_THROW(module_->ExecutarComando("UPDATE TABELA_QUE_NAO_EXISTE SET X = 1"), EDatabaseError);
}

TEST_F(KeysAndCommands, StoredVersionComesBackWithoutPadding) {
  module_->ExecutarComando("CREATE TABLE OSTRELINA_INI (VERSAO CHAR(20))");
  // An empty table gives an empty string rather than an error.
  EXPECT_EQ(module_->RecuperarInfoBD(), "");
  module_->ExecutarComando("INSERT INTO OSTRELINA_INI VALUES (?)", {QString(" 1.0.0.1")});
  // CHAR(20) pads the value with trailing blanks, and the stored leading blank is dropped as well.
  EXPECT_EQ(module_->RecuperarInfoBD(), "1.0.0.1");
}

TEST_F(KeysAndCommands, RefusedChangesAreToldByKind) {
  module_->ExecutarComando("CREATE TABLE OBJETO (ID_OBJETO INTEGER NOT NULL PRIMARY KEY, "
                           "ID_CENARIO INTEGER NOT NULL REFERENCES CENARIO (ID_CENARIO))");
  module_->ExecutarComando("INSERT INTO CENARIO VALUES (1, 'usado')");
  module_->ExecutarComando("INSERT INTO OBJETO VALUES (1, 1)");
  QString engineText;
  try {
    // Deleting a scenario that OBJETO still references must fail; its real engine text is captured
    // for the first case below.
    module_->ExecutarComando("DELETE FROM CENARIO WHERE ID_CENARIO = 1");
  } catch (const EDatabaseError& error) {
    engineText = error.Text();
  }
  ASSERT_FALSE(engineText.isEmpty()) << "a referenced row was deleted";

  struct Case {
    UpdateKind kind;
    QString error;
    QString message;
  };
  const std::vector<Case> cases = {
      {UpdateKind::ukDelete, engineText,
       "Registro não pode ser excluído pois está sendo utilizado na configuração de outros cenários."},
      {UpdateKind::ukDelete, "lock conflict", "Não foi possível excluir o registro.\nErro: lock conflict"},
      {UpdateKind::ukModify, "lock conflict", "Não foi possível alterar o registro."},
      {UpdateKind::ukInsert, "violation of PRIMARY or UNIQUE KEY", "Não foi possível incluir o registro."},
  };
  // ReconcileErrorText picks the message from the kind and the engine text: a foreign-key refusal
  // on delete gets the in-use message; any other delete error gets a generic line plus "Erro: "
  // and the text; modify and insert get a generic line only. In all four cases Detail is the
  // engine text unchanged.
  for (const Case& c : cases) {
    const ReconcileMessage text = ReconcileErrorText(c.kind, c.error);
    EXPECT_EQ(text.Message, c.message);
    EXPECT_EQ(text.Detail, c.error);
  }
}

}  // namespace
}  // namespace ostrelina::testing
