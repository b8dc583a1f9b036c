// Names in the feed library on a real embedded database: copies named after
// the number of feeds whose name begins with the original's, wildcards typed
// by a person taken literally, and names compared without regard to case.
#include <gtest/gtest.h>

#include "workflow/feed_library.h"
#include "workflow/library_usage.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

class FeedLibraryTest : public WorkflowDatabase {
protected:
  void AddFeed(int key, const QString& name) {
    Exec(QStringLiteral("INSERT INTO ALIMENTO (ID_ALIMENTO, NOME_ALIMENTO, TIPO_REGISTRO) VALUES (?, ?, 2)"),
         {key, name});
  }
};

TEST_F(FeedLibraryTest, ACopyIsNamedAfterTheFeedsWhoseNameBeginsWithItsOwn) {
  AddFeed(9001, QStringLiteral("Grão Teste"));
  EXPECT_EQ(ReplicaName(conexao_->Conexao(), QStringLiteral("Grão Teste")), QStringLiteral("Grão Teste 1"));
  AddFeed(9002, QStringLiteral("Grão Teste moído"));
  EXPECT_EQ(ReplicaName(conexao_->Conexao(), QStringLiteral("Grão Teste")), QStringLiteral("Grão Teste 2"));
  EXPECT_EQ(FeedsNamedLike(conexao_->Conexao(), QStringLiteral("GRÃO TESTE")), 2);
}

// "%" and "_" typed in a name match only themselves.
TEST_F(FeedLibraryTest, WildcardsInANameAreTakenLiterally) {
  EXPECT_EQ(LiteralPrefixPattern(QStringLiteral("50%_A\\b")), QStringLiteral("50\\%\\_a\\\\b%"));
  EXPECT_EQ(FeedsNamedLike(conexao_->Conexao(), QStringLiteral("%")), 0);
  EXPECT_EQ(FeedsNamedLike(conexao_->Conexao(), QStringLiteral("_")), 0);
  AddFeed(9003, QStringLiteral("Sal 50% fosfato"));
  AddFeed(9004, QStringLiteral("Sal 50x fosfato"));
  EXPECT_EQ(FeedsNamedLike(conexao_->Conexao(), QStringLiteral("Sal 50%")), 1);
  EXPECT_EQ(FeedsNamedLike(conexao_->Conexao(), QStringLiteral("Sal 50_")), 0);
}

TEST_F(FeedLibraryTest, NamesAreComparedWithoutRegardToCase) {
  AddFeed(9005, QStringLiteral("Farelo Teste"));
  EXPECT_TRUE(FeedNameTaken(conexao_->Conexao(), QStringLiteral("  farelo TESTE ")));
  EXPECT_FALSE(FeedNameTaken(conexao_->Conexao(), QStringLiteral("farelo teste"), 9005));
  EXPECT_FALSE(FeedNameTaken(conexao_->Conexao(), QStringLiteral("Farelo Teste 2")));
}

}  // namespace
}  // namespace ostrelina::testing

namespace ostrelina::testing {
namespace {

// A feed or a pasture that others still use names them.
TEST_F(FeedLibraryTest, TheUsersOfAFeedAndOfAPastureAreNamed) {
  AddFeed(9006, QStringLiteral("Folha usada"));
  Exec(QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                      "VALUES (1, 1, 9006, 170, 171)"));
  const LibraryUsers feed = UsersOf(conexao_->Conexao(), QStringLiteral("ALIMENTO"), 9006);
  EXPECT_EQ(feed.names, QStringList{QStringLiteral("cenário Recria a pasto com proteinado na seca")});
  const LibraryUsers standard = UsersOf(conexao_->Conexao(), QStringLiteral("ALIMENTO"), 189);
  EXPECT_EQ(standard.names, QStringList{QStringLiteral("forrageira Capim-mombaça")});
  const LibraryUsers pasture = UsersOf(conexao_->Conexao(), QStringLiteral("CULTIVO"), 1);
  EXPECT_EQ(pasture.names, (QStringList{QStringLiteral("Ciclo de dois anos com terminação em confinamento"),
                                        QStringLiteral("Recria a pasto com proteinado na seca")}));
}

}  // namespace
}  // namespace ostrelina::testing
