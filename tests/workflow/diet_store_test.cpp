// The formulation diets in a real database: listing and searching, reading a
// diet with its animals and constraints, storing shares all or nothing,
// copying, creating and deleting diets.

#include <gtest/gtest.h>

#include "workflow/diet_store.h"
#include "workflow_fixture.h"

namespace ostrelina {
namespace {

using testing::WorkflowDatabase;

// The demonstration diets of the seed.
constexpr int kSupplementDiet = 1;  // fed in the farm's dry-season scenarios
constexpr int kFeedlotDiet = 2;
// The diet copied by the last test.
constexpr int kDietToFormulate = 3;

class DietStoreTest : public WorkflowDatabase {
protected:
  // Reads the shares straight from INGREDIENTE in print order, bypassing DietStore, so a failed
  // save is checked independently of LoadDiet. The result is empty when the diet has no rows.
  std::vector<double> StoredShares(int diet) {
    std::vector<double> shares;
    QSqlQuery q(conexao_->Conexao());
    q.prepare(QStringLiteral("SELECT PROPORCAO FROM INGREDIENTE WHERE ID_DIETA = ? ORDER BY ORDEM_IMPRESSAO"));
    q.addBindValue(diet);
    q.exec();
    while (q.next()) shares.push_back(q.value(0).toDouble());
    return shares;
  }
};

TEST_F(DietStoreTest, ListsAndSearchesTheFormulationDiets) {
  DietStore store(*conexao_);
  const auto all = store.ListDiets();
  ASSERT_EQ(all.size(), 3u);
  for (const DietListItem& d : all) {
    EXPECT_GT(d.ID_CENARIO, 0) << "every diet has its formulation scenario";
    EXPECT_GT(d.ingredientCount, 0);
  }
  EXPECT_EQ(store.ListDiets(QStringLiteral("TERMINAÇÃO")).size(), 2u);
  EXPECT_EQ(store.ListDiets(QStringLiteral("proteinado")).size(), 1u);
  EXPECT_EQ(store.FindDiet("ração de terminação (confinamento)"), kFeedlotDiet);
  // A number passed to FindDiet is taken as a diet id.
  EXPECT_EQ(store.FindDiet("3"), kDietToFormulate);
  EXPECT_THROW(store.FindDiet("não existe"), EDietInput);
}

TEST_F(DietStoreTest, ReadsTheDietWithItsAnimalsAndDefaultConstraints) {
  const StoredDiet d = DietStore(*conexao_).LoadDiet(kFeedlotDiet);
  ASSERT_EQ(d.ingredients.size(), 5u);
  // Ingredients come back in print order, so feed 45 comes first.
  EXPECT_EQ(d.ingredients[0].feedId, 45) << "print order";
  EXPECT_NEAR(d.ShareSum(), 100, 1e-9);
  EXPECT_DOUBLE_EQ(d.ingredients[1].pricePerTonneAsFed, 1150);
  EXPECT_DOUBLE_EQ(d.ingredients[1].composition.tdn, 87.6);
  // A content the library does not give stays -1 after loading; only building a request turns it
  // into 0.
  EXPECT_EQ(d.ingredients[1].composition.npn, -1) << "a content the library does not give stays not given";
  // The template's lot: Nelore steers from 350 to 480 kg.
  EXPECT_DOUBLE_EQ(d.animals.description.initialWeight, 350);
  EXPECT_DOUBLE_EQ(*d.animals.description.finalWeight, 480);
  EXPECT_EQ(d.animals.description.matureWeight, 515);
  EXPECT_DOUBLE_EQ(d.animals.description.matureWeightFactor, 1.22);
  ASSERT_EQ(d.constraints.size(), static_cast<size_t>(kNutrientConstraintCount));
  for (const NutrientConstraint& c : d.constraints) {
    // By default only TDN, CP and DIP are active, matching the request builder test's setup.
    EXPECT_EQ(c.active, c.type == ctTDN || c.type == ctCP || c.type == ctDIP) << c.description.toStdString();
  }
  EXPECT_THROW(DietStore(*conexao_).LoadDiet(999), EDietInput);
}

TEST_F(DietStoreTest, RefusesBadIngredientsAndLeavesTheStoredDietUnchanged) {
  DietStore store(*conexao_);
  const std::vector<double> before = StoredShares(kFeedlotDiet);
  struct Case {
    const char* what;
    std::function<void(StoredDiet&)> spoil;
    const char* message;
  };
  // Shares of 0, 99.5 and 105 all fail the 100 % rule. The last two cases name the ingredient at
  // fault rather than the diet.
  const Case cases[] = {
      {"shares summing to 0", [](StoredDiet& d) { for (auto& i : d.ingredients) i.share = 0; }, "100%"},
      {"shares summing to 99.5", [](StoredDiet& d) { d.ingredients[0].share -= 0.5; }, "100%"},
      {"shares over 100", [](StoredDiet& d) { d.ingredients[0].share += 5; }, "100%"},
      {"minimum above maximum", [](StoredDiet& d) { d.ingredients[2].minShare = 30; }, "Farelo de soja 48"},
      {"negative price", [](StoredDiet& d) { d.ingredients[0].pricePerTonneAsFed = -1; }, "Silagem de milho"},
  };
  for (const Case& c : cases) {
    // Each case reloads the stored diet, so only its own spoil is tested.
    StoredDiet d = store.LoadDiet(kFeedlotDiet);
    c.spoil(d);
    try {
      store.SaveDiet(d);
      ADD_FAILURE() << c.what << " was stored";
    } catch (const EDietInput& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.what << ": " << e.Message();
    }
    // After every refused save the stored shares must equal the snapshot taken before any attempt.
    EXPECT_EQ(StoredShares(kFeedlotDiet), before) << c.what;
  }
  // The database refusing one row (a feed that does not exist) takes back
  // the whole save.
  StoredDiet d = store.LoadDiet(kFeedlotDiet);
  // Taking 1 from the first share and giving it to the appended row keeps the sum at 100.
  // Validation therefore passes, and only the database rejects the unknown feed 99999. The
  // rollback must then restore every row.
  d.ingredients[0].share -= 1;
  d.ingredients.push_back(d.ingredients[0]);
  d.ingredients.back().feedId = 99999;
  d.ingredients.back().share = 1;
  EXPECT_ANY_THROW(store.SaveDiet(d));
  EXPECT_EQ(StoredShares(kFeedlotDiet), before);
}

TEST_F(DietStoreTest, SavesSharesAndConstraintsTogether) {
  DietStore store(*conexao_);
  StoredDiet d = store.LoadDiet(kFeedlotDiet);
  // 35 + 51 equals the replaced 40 + 46, so the sum stays 100 and the save is accepted.
  d.ingredients[0].share = 35;
  d.ingredients[1].share = 51;
  d.constraints[ctNDF].active = true;
  d.constraints[ctNDF].useDefaults = false;
  d.constraints[ctNDF].min = 25;
  d.constraints[ctNDF].max = 40;
  store.SaveDiet(d);
  const StoredDiet again = store.LoadDiet(kFeedlotDiet);
  EXPECT_EQ(StoredShares(kFeedlotDiet), (std::vector<double>{35, 51, 10, 1, 3}));
  EXPECT_TRUE(again.constraints[ctNDF].active);
  EXPECT_FALSE(again.constraints[ctNDF].useDefaults);
  // With useDefaults false, EffectiveMin and EffectiveMax return the stored 25 and 40.
  EXPECT_DOUBLE_EQ(again.constraints[ctNDF].EffectiveMin(), 25);
  EXPECT_DOUBLE_EQ(again.constraints[ctNDF].EffectiveMax(), 40);

  std::vector<NutrientConstraint> crossed = again.constraints;
  crossed[ctCa].active = true;
  crossed[ctCa].useDefaults = false;
  crossed[ctCa].min = 1;
  // A minimum of 1 above a maximum of 0.5 is refused, and the message names the constraint's
  // description.
  crossed[ctCa].max = 0.5;
  try {
    store.SaveConstraints(again.scenarioId, crossed);
    ADD_FAILURE() << "crossed limits stored";
  } catch (const EDietInput& e) {
    EXPECT_NE(e.Message().find("Ca (% da MS), a restrição mínima está maior que a máxima"), std::string::npos)
        << e.Message();
  }
  // Ca is still inactive, so no part of the refused constraints was stored.
  EXPECT_FALSE(store.LoadDiet(kFeedlotDiet).constraints[ctCa].active);
}

TEST_F(DietStoreTest, CopiesCreatesAndDeletesDietsWithTheirScenarios) {
  DietStore store(*conexao_);
  const int copy = store.ReplicateDiet(kDietToFormulate, QStringLiteral("Cópia da dieta"));
  const StoredDiet original = store.LoadDiet(kDietToFormulate);
  const StoredDiet copied = store.LoadDiet(copy);
  EXPECT_NE(copied.scenarioId, original.scenarioId);
  ASSERT_EQ(copied.ingredients.size(), original.ingredients.size());
  EXPECT_DOUBLE_EQ(copied.ingredients[2].maxShare, original.ingredients[2].maxShare);
  EXPECT_EQ(copied.animals.lotId, original.animals.lotId);
  // The name differs only in case and surrounding spaces, so it counts as taken.
  EXPECT_THROW(store.ReplicateDiet(kDietToFormulate, QStringLiteral("  CÓPIA DA DIETA ")), EDietInput);

  NewDietRecord r;
  r.name = QStringLiteral("Nova dieta");
  r.feedIds = {40, 129};
  const int created = store.CreateDiet(r);
  EXPECT_EQ(store.LoadDiet(created).ingredients.size(), 2u);
  r.name = QStringLiteral("Outra");
  // A final weight equal to the initial weight is refused.
  r.finalWeight = 350;  // equal to the initial weight
  EXPECT_THROW(store.CreateDiet(r), EDietInput);
  r.finalWeight = 489.5;  // Nelore: 95 % of 515 kg is 489.25
  EXPECT_THROW(store.CreateDiet(r), EDietInput);
  r.finalWeight = 489.25;
  EXPECT_NO_THROW(store.CreateDiet(r));

  // The scenario id is kept before deletion so the rows left behind can be counted afterwards.
  const int scenario = copied.scenarioId;
  store.DeleteDiet(copy);
  EXPECT_THROW(store.LoadDiet(copy), EDietInput);
  // Deleting the diet also removes its scenario and that scenario's constraints.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CENARIO WHERE ID_CENARIO = ?"), {scenario}).toInt(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RESTRICAO WHERE ID_CENARIO = ?"), {scenario}).toInt(), 0);
  // A diet a farm's scenario feeds stays, and says why.
  try {
    // Diet 1 feeds a farm's dry-season scenario, so deletion is refused with a message naming the
    // use.
    store.DeleteDiet(kSupplementDiet);
    ADD_FAILURE() << "a diet in use was deleted";
  } catch (const EDietInput& e) {
    EXPECT_NE(e.Message().find("usada pelo cenário"), std::string::npos) << e.Message();
  }
  EXPECT_NO_THROW(store.LoadDiet(kSupplementDiet));
}

}  // namespace
}  // namespace ostrelina
