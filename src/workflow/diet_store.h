#pragma once
// `DietStore`: the formulation diets in the database. A diet is kept as a
// DIETA row with its INGREDIENTE rows and a formulation scenario of its own
// (farm 0: CENARIO, CENARIO_LOTE, MANEJO_ALIMENTAR, MA_DIETA, the
// technologies and the nutrient constraints of RESTRICAO). Every change is
// one transaction: all of it is stored or none.

#include <QString>

#include <string>
#include <vector>

#include "common/sim_exceptions.h"
#include "workflow/stored_diet.h"

namespace ostrelina {

class Connection;

// A diet that cannot be stored or formulated as it stands; the message
// (Portuguese) names the ingredient or nutrient at fault.
class EDietInput : public Exception {
public:
  using Exception::Exception;
};

// What the diet wizard asks for a new diet.
struct NewDietRecord {
  QString name;
  QString description;
  int lotId = 1;
  int animalCount = 1;
  double initialWeight = 350, finalWeight = 480;
  double bodyCondition = 5;
  double carcassDressing = 52;
  double intakeAdjustment = 100, proteinAdjustment = 100;
  double purchasePrice = 0;
  int duration = 100;            // days of the feeding period
  double microbialGrowth = 13;
  QDate start;                   // today when not valid
  std::vector<int> feedIds;      // library feeds, each at share 0 and limits 0-100
  std::vector<DietTechnology> technologies;  // start days counted from `start`
};

// A scenario whose settings the diet wizard can copy: another formulation
// scenario, or a farm's scenario with a feedlot feeding period.
struct SettingsSource {
  int scenarioId = 0;
  QString name;
  QString farm;  // empty for a formulation scenario
};

// A library lot with what the wizard shows of it.
struct LotItem {
  int id = 0;
  QString name, breed, category;
  double matureWeight = 0, matureWeightFactor = 1;
};

struct FeedItem {
  int id = 0;
  QString name;
  int recordType = 1;
};

class DietStore {
public:
  explicit DietStore(Connection& connection) : connection_(connection) {}

  // The formulation diets, by name; with `search`, those whose name or
  // description contains it (letter case ignored).
  std::vector<DietListItem> ListDiets(const QString& search = {}) const;
  // The key of the diet named by `keyOrName` (a key, or its exact name in
  // any letter case). Throws EDietInput when none or several match.
  int FindDiet(const std::string& keyOrName) const;
  // The diet with its ingredients, animals and constraints. Throws
  // EDietInput when it does not exist or has no formulation scenario.
  StoredDiet LoadDiet(int dietId) const;
  // The nutrient constraints of a formulation scenario: its RESTRICAO rows,
  // and for a nutrient without one the catalogue's defaults (active for TDN,
  // CP and DIP only).
  std::vector<NutrientConstraint> LoadConstraints(int scenarioId) const;

  std::vector<LotItem> Lots() const;
  std::vector<FeedItem> Feeds(const QString& search = {}) const;
  // One library feed as an ingredient at share 0 and limits 0-100.
  DietIngredient LibraryFeed(int feedId) const;

  // Checks the shares (summing to 100 within 0.01), limits and prices of the
  // ingredients; throws EDietInput naming the first fault.
  static void CheckForSaving(const StoredDiet& diet);
  // Stores the ingredients (shares, limits, prices, print order; removed
  // ingredients deleted, new ones inserted), the compositions edited in
  // the user's own feeds, and the constraints, in one transaction.
  void SaveDiet(const StoredDiet& diet);
  // Stores only the nutrient constraints of the diet's scenario.
  void SaveConstraints(int scenarioId, const std::vector<NutrientConstraint>& constraints);
  // Stores `diet` (its ingredients as they are) as a new diet named `name`
  // with a copy of its formulation scenario; returns the new diet's key.
  // Throws EDietInput when the name is empty or already used.
  int StoreAsNewDiet(const StoredDiet& diet, const QString& name, int optimizationType);
  // Copies a stored diet under a new name.
  int ReplicateDiet(int dietId, const QString& name);
  // Creates a diet and its formulation scenario with its technologies;
  // returns the diet's key.
  int CreateDiet(const NewDietRecord& record);
  // Deletes a diet with its formulation scenario. Throws EDietInput when a
  // farm's scenario feeds it.
  void DeleteDiet(int dietId);
  // Copies a library feed, with the composition of `ingredient`, into the
  // library as the user's feed named `name`; returns its key.
  int ReplicateFeed(const DietIngredient& ingredient, const QString& name);
  bool DietNameUsed(const QString& name) const;

  // The technologies of the library (TECNOLOGIA), by name, each with its
  // five factors and no schedule.
  std::vector<DietTechnology> TechnologyLibrary() const;
  // The settings of a stored diet as the wizard edits them ("Configurações").
  NewDietRecord DietRecord(int dietId) const;
  // Stores the wizard's settings on an existing diet: name, description,
  // microbial growth, animals, feeding period and technologies (the
  // ingredients stay as they are), in one transaction. The checks are those
  // of CreateDiet.
  void UpdateDietSettings(int dietId, const NewDietRecord& record);
  // Scenarios whose settings can be copied, the one given excluded.
  std::vector<SettingsSource> SettingsSources(int excludedScenarioId) const;
  // Copies a scenario's settings into `record`: the start of its feedlot
  // feeding (or of the scenario) and its length, the animals with their lot
  // and the technologies (their start days counted from that start). Name,
  // description, microbial growth and ingredients stay as they are.
  void CopySettings(int scenarioId, NewDietRecord& record) const;

private:
  // The checks of a new diet's or an edited diet's settings (`dietId` 0
  // for a new one): a unique name, the animals, the feeding period and the
  // technologies.
  void CheckRecord(const NewDietRecord& record, int dietId) const;

  Connection& connection_;
};

}  // namespace ostrelina
