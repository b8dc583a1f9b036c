/*
 * Supplies one fixed nutrient Composition and thin wrappers that pass it, through Contents(), to
 * the SetState of feeds, ingredients, diets and supplements and to FeedMixture::AddIngredient.
 * Contents() lists the 27 fields in the order those calls take them, so a test can check which
 * slot each value reaches. The mixture wrapper always passes limits 0 and 100. The diet and
 * supplement wrappers pass the fixed string "ID_DIETA=1" and default cMicrobiano to 11.
 */
#pragma once
// Feed compositions for the feed, ration and mixture tests. Every nutrient
// has its own value, so an argument passed to the wrong place shows up.

#include <string>

#include "models/feed.h"
#include "models/feed_mixture.h"
#include "models/sim_feed.h"
#include "models/supplement.h"

namespace ostrelina::testing {

struct Composition {
  // Tests copy this and change only the fields a case needs; the rest keep these defaults.
  double MS = 88, ME = 2.9, EE = 3.1, PB = 12.2, N_FDA = 0.9, PDR = 7.3, NNP = 11.4, FDN = 25.5,
         FDA = 9.6, Lignina = 2.7, Ca = 0.38, P = 0.45, K = 0.61, S = 0.19, Na = 0.12, Cl = 0.15,
         Mg = 0.17, Co = 0.21, Cu = 11.1, Fe = 95.2, I = 0.53, Mn = 31.3, Se = 0.34, Zn = 41.5,
         vitA = 2200, vitD = 310, vitE = 27;

  NutrientProfile Contents() const {
    // The order must match the profile order SetState reads. Two neighbours swapped here would
    // store each other's values.
    return {MS, ME, EE, PB, N_FDA, PDR, NNP, FDN, FDA, Lignina, Ca,   P,    K,   S,
            Na, Cl, Mg, Co, Cu,    Fe,  I,   Mn,  Se,  Zn,      vitA, vitD, vitE};
  }
};

inline void SetFeed(Feed& feed, int code, double qtty, const Composition& c) {
  feed.SetState(code, qtty, c.Contents());
}

inline void SetIngredient(Ingredient& ingredient, int code, double proportion, double minimum,
                          double maximum, double price, const Composition& c) {
  ingredient.SetState(code, proportion, minimum, maximum, price, c.Contents());
}

inline Ingredient& AddIngredient(FeedMixture& mix, int code, const std::string& name,
                                   double proportion, double price, const Composition& c) {
  // The share limits are fixed at 0 and 100, so mixture tests cannot set their own.
  return mix.AddIngredient(code, name, proportion, 0, 100, price, c.Contents());
}

inline void SetFeed(SimFeed& feed, int code, double qtty, const Composition& c) {
  feed.SetState(code, qtty, c.Contents());
}

inline void SetDiet(Diet& diet, double utilization, const Composition& c,
                    double cMicrobiano = 11) {
  diet.SetState("ID_DIETA=1", utilization, c.Contents(), cMicrobiano);
}

inline void SetSupplement(StaticSupplement& ration, double dailyMOSupply, double utilization,
                          const Composition& c, double cMicrobiano = 11) {
  ration.SetState("ID_DIETA=1", dailyMOSupply, utilization, c.Contents(), cMicrobiano);
}

}  // namespace ostrelina::testing
