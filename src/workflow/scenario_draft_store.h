#pragma once
// Reads and writes a ScenarioDraft: a new draft with the defaults of a new
// scenario, the draft of a stored scenario to edit, the settings of a base
// scenario copied into a new draft, and the write of the whole draft.
//
// The write is one transaction: the scenario row, its lot, the feeding plan
// (rewritten), the technologies and the simulator settings; then the
// scenario is read back through the stored-scenario loader and its feeding
// plan checked by the model as a run checks it (every period has its diet
// or pasture set up for the scenario, a feedlot diet has enough TDN). Any
// refusal rolls everything back: a new scenario leaves nothing behind and
// an edited one stays as it was stored.

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

#include "workflow/scenario_draft.h"

namespace ostrelina {

class Connection;

struct NamedKey {
  int key = -1;
  QString name;
};

class ScenarioDraftStore {
public:
  explicit ScenarioDraftStore(Connection& connection);

  // A new scenario of `farm`: today's start, the lot of the most recently
  // created scenario (else lot 1) with its final weight at 95 % of the
  // breed's mature weight, and the scenario type's simulator settings.
  ScenarioDraft NewDraft(int farm) const;
  // The stored scenario, its periods laid end to end from its start.
  ScenarioDraft LoadDraft(int scenario) const;
  // Copies the base scenario's start, duration, economics, lot, feeding
  // plan, technologies (each keeping its offset from the start) and
  // simulator settings into a new draft.
  void UseBaseScenario(ScenarioDraft& draft, int baseScenario) const;
  // Moves the scenario start, keeping the technologies' offsets and the
  // periods laid end to end.
  static void SetStartDate(ScenarioDraft& draft, const QDate& start);

  // Lookups the pages need.
  // The lot's mature weight: its breed's, scaled by its category's factor
  // (males grow past the breed's figure), as the model takes it; 0 when
  // the lot is unknown.
  double MatureWeight(int lot) const;
  std::vector<QString> OtherScenarioNames(const ScenarioDraft& draft) const;
  std::vector<NamedKey> Lots() const;
  std::vector<NamedKey> Farms() const;
  std::vector<NamedKey> Clients() const;
  std::vector<NamedKey> QuotationGroups() const;
  std::vector<NamedKey> Diets() const;
  std::vector<NamedKey> Technologies() const;
  // Scenarios of every farm that can serve as a base (growing/finishing).
  std::vector<NamedKey> BaseScenarios() const;
  // Pastures that a period of `scenario` can graze: those set up for it
  // ("ATUAL"), then those of the farm's other scenarios; "name (area ha)".
  std::vector<NamedKey> Pastures(int farm, int scenario) const;
  // Pastures the plan grazes that belong to a farm other than the
  // scenario's (a base scenario's): each needs a plot of the scenario's farm
  // in `foreignPasturePlots`, without which the save refuses it.
  std::vector<NamedKey> ForeignPastures(const ScenarioDraft& draft) const;
  // The plots of a farm, by name.
  std::vector<NamedKey> Plots(int farm) const;
  // Copies the technology's five factors into the row.
  void FillTechnologyFactors(DraftTechnology& row) const;

  // Runs every page check, then writes the draft (above) and returns the
  // scenario's key. A scenario with saved results is refused unless
  // `discardResults` (the person agreed): its results are then deleted in
  // the same transaction and it goes back to "Configurado". Throws
  // ERecordRefused (a page rule), EScenarioConfiguration (the plan cannot
  // run) or EDatabaseError; the draft and the database are then unchanged.
  // `alongside` writes further rows of the scenario (its pastures) in the
  // same transaction, after the draft's rows and before the plan is checked.
  using ScenarioRows = std::function<void(QSqlDatabase& db, int scenario)>;
  int Save(ScenarioDraft& draft, bool discardResults = false, const ScenarioRows& alongside = {});

private:
  QSqlDatabase Db() const;
  void Write(QSqlDatabase& db, ScenarioDraft& draft, int key, bool discardResults) const;
  // Every pasture the plan grazes becomes one set up for the scenario: its
  // own, its own of the same name, or a copy brought in (pasture import).
  void BringPasturesIn(QSqlDatabase& db, ScenarioDraft& draft, int key);
  int PastureOfScenario(QSqlDatabase& db, const ScenarioDraft& draft, int key, int pasture);

  Connection& connection_;
};

// A scenario with saved results that editing would discard.
bool HasSavedResults(int status);
QString DiscardResultsQuestion(const QString& scenarioName);

}  // namespace ostrelina
