#pragma once
// The least-cost request of a stored diet: its ingredients become the
// candidate feeds (price per tonne as fed, as stored; the optimization turns
// it into a price per tonne of dry matter once), its active nutrient
// constraints the limits, its formulation scenario's animals and their
// technologies the animals to feed, and the settings of the configuration
// dialog the rest.

#include "optimization/diet_request.h"
#include "workflow/stored_diet.h"

namespace ostrelina {

// The choices of the least-cost configuration dialog.
struct FormulationSettings {
  DietOptType run = doMinCDM;
  TdnRange tdnRange;  // 50 to 90 by 1
  RequirementSwitches requirements{true, true, false, false};
  double dipMaxTolerance = 1.0;  // "Tolerância NNP", % of the DIP minimum
  double maxFeedingDays = 10000;
};

// "Formular Concentrado": the least-cost mixture that meets the diet's own
// nutrient limits only. No limit follows the animals' requirements (the
// concentrate is one part of what they eat), so the person's limits are the
// concentrate's.
FormulationSettings ConcentrateSettings(FormulationSettings settings = {});

// Throws EDietInput (workflow/diet_store.h) with a Portuguese message that
// names the ingredient or nutrient at fault: no or one ingredient, a price
// not above 0, a share limit out of 0-100 or with the minimum above the
// maximum, limits that cannot add up to 100 %, a nutrient constraint with its
// minimum above its maximum, a feed without dry matter, or a feed that does
// not give a content a limit of the request needs. Contents that no limit
// needs and the library does not give are counted as none (0), as a diet
// request file leaves them out.
DietRequest BuildDietRequest(const StoredDiet& diet, const FormulationSettings& settings = {});

}  // namespace ostrelina
