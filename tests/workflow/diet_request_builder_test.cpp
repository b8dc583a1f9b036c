// The least-cost request of a diet: what is carried over, and the bad
// inputs refused with a message that names the culprit.

#include <gtest/gtest.h>

#include <functional>

#include "workflow/diet_request_builder.h"
#include "workflow/diet_store.h"

namespace ostrelina {
namespace {

// Every feed gets the same DM 88, DIP 60, Ca and P 0.3. NPN is set to -1, meaning not given; only
// price, share limits, TDN and CP vary.
DietIngredient Feed(int id, const char* name, double price, double min, double max, double tdn, double cp) {
  DietIngredient i;
  i.feedId = id;
  i.name = QString::fromUtf8(name);
  i.pricePerTonneAsFed = price;
  i.minShare = min;
  i.maxShare = max;
  i.composition.dm = 88;
  i.composition.tdn = tdn;
  i.composition.cp = cp;
  i.composition.dip = 60;
  i.composition.npn = -1;  // not given, as most library feeds
  i.composition.ca = 0.3;
  i.composition.p = 0.3;
  return i;
}

// The constraint uses its own min and max because useDefaults is false. Its default maximum is
// 1000 for types from ctCa onward and 100 for earlier ones, which relies on the enum order.
NutrientConstraint Constraint(DietConstraintType t, bool active, double min, double max) {
  NutrientConstraint c;
  c.type = t;
  c.description = QString::fromLatin1(DietConstraintTag(t).data()) + QStringLiteral(" (% da MS)");
  c.active = active;
  c.useDefaults = false;
  c.min = min;
  c.max = max;
  c.defaultMin = 0;
  c.defaultMax = t >= ctCa ? 1000 : 100;
  return c;
}

// Corn and soybean meal have maxima of 80 + 40 = 120 and minima of 0, so 100 % is reachable. Only
// TDN, CP and DIP limits are active, and Ca uses its 0–1000 defaults.
StoredDiet Diet() {
  StoredDiet d;
  d.name = QStringLiteral("Teste");
  d.microbialGrowth = 13;
  d.animals.description.initialWeight = 350;
  d.animals.description.finalWeight = 480;
  d.animals.description.matureWeight = 515;
  d.ingredients = {Feed(40, "Milho grão", 1150, 0, 80, 87.6, 8.8), Feed(129, "Farelo de soja 48", 2150, 0, 40, 79.5, 52.8)};
  for (int t = 0; t < kNutrientConstraintCount; ++t) {
    const auto type = static_cast<DietConstraintType>(t);
    d.constraints.push_back(Constraint(type, type == ctTDN || type == ctCP || type == ctDIP, 0, 100));
  }
  d.constraints[ctTDN].min = 70;
  d.constraints[ctCa].useDefaults = true;
  return d;
}

TEST(DietRequestBuilder, CarriesFeedsLimitsAndAnimals) {
  const DietRequest r = BuildDietRequest(Diet());
  ASSERT_EQ(r.feeds.size(), 2u);
  EXPECT_DOUBLE_EQ(r.feeds[1].pricePerTonne, 2150) << "the price stays per tonne as fed";
  // The corn's NPN of -1 becomes 0 because no active limit needs it.
  EXPECT_DOUBLE_EQ(r.feeds[0].composition.npn, 0) << "a content no limit needs counts as none";
  EXPECT_DOUBLE_EQ(*r.Limit(ctTDN).min, 70);
  // NDF is inactive, so both optional bounds stay empty.
  EXPECT_FALSE(r.Limit(ctNDF).min || r.Limit(ctNDF).max) << "an inactive constraint limits nothing";
  EXPECT_DOUBLE_EQ(r.feeding.microbialGrowth, 13);
  EXPECT_DOUBLE_EQ(*r.animals.finalWeight, 480);

  StoredDiet d = Diet();
  d.constraints[ctCa].active = true;  // defaults 0-1000 %
  // With defaults 0–1000 applied, the maximum sent is clipped to 100.
  EXPECT_DOUBLE_EQ(*BuildDietRequest(d).Limit(ctCa).max, 100) << "a percentage limits nothing above 100";
}

TEST(DietRequestBuilder, RefusesBadInputNamingTheCulprit) {
  struct Case {
    const char* what;
    std::function<void(StoredDiet&)> spoil;
    const char* named;
  };
  // Corn is the first feed and soybean meal the second. Maxima of 50 + 40 = 90 cannot reach 100,
  // and minima of 70 + 40 = 110 exceed it, while 70 stays under corn's 80 maximum. TDN 70–60 is
  // crossed. Activating the NNP limit meets corn's not-given NPN first, and soybean meal's Ca of
  // -1 fails only because the calcium requirement is on.
  const Case cases[] = {
      {"price 0", [](StoredDiet& d) { d.ingredients[1].pricePerTonneAsFed = 0; }, "Farelo de soja 48"},
      {"min above max", [](StoredDiet& d) { d.ingredients[0].minShare = 90; }, "Milho grão"},
      {"one ingredient", [](StoredDiet& d) { d.ingredients.pop_back(); }, "um só ingrediente"},
      {"maximums under 100", [](StoredDiet& d) { d.ingredients[0].maxShare = 50; }, "máximas"},
      {"minimums over 100", [](StoredDiet& d) { d.ingredients[0].minShare = 70; d.ingredients[1].minShare = 40; },
       "mínimas"},
      {"crossed nutrient limits", [](StoredDiet& d) { d.constraints[ctTDN].max = 60; }, "NDT"},
      {"not-given NPN a limit needs",
       [](StoredDiet& d) { d.constraints[ctNNP].active = true; }, "\"Milho grão\" não tem o teor de NNP"},
      {"not-given Ca the requirement needs", [](StoredDiet& d) { d.ingredients[1].composition.ca = -1; },
       "\"Farelo de soja 48\" não tem o teor de Ca"},
      {"no dry matter", [](StoredDiet& d) { d.ingredients[0].composition.dm = 0; }, "matéria seca"},
  };
  // Each case spoils a fresh diet, so one failure cannot leak into the next.
  for (const Case& c : cases) {
    StoredDiet d = Diet();
    c.spoil(d);
    FormulationSettings settings;
    settings.requirements.calcium = true;
    try {
      BuildDietRequest(d, settings);
      // ADD_FAILURE records the failure and lets the remaining cases run.
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const EDietInput& e) {
      EXPECT_NE(e.Message().find(c.named), std::string::npos) << c.what << ": " << e.Message();
    }
  }
}

}  // namespace
}  // namespace ostrelina
