#pragma once
// Stores a scenario described in a scenario file as a scenario of a farm,
// through the wizard's own draft and one-transaction write (the same page
// checks, the same plan check a run makes). What the file names and the
// library already holds with the same figures is used as it is: the lot
// (breed and category), the technologies, the rations, the pastures' crops,
// plots and fraction feeds, a quotation group giving the same prices. What
// the library lacks becomes new records, in the same transaction. The
// pastures' set-up for the scenario (initial masses, monthly accumulation
// rates, fraction feeds) is written from the file.
//
// The scenario runs with the climate of the farm's weather station: when
// the file's climate differs, a note says so.

#include <QString>

#include <vector>

#include "scenario/scenario_description.h"

namespace ostrelina {

class Connection;

struct ImportedScenario {
  int id = -1;
  QString name;
  // What the person should know: records created, figures the database
  // keeps with fewer decimals, a climate that differs.
  std::vector<QString> notes;
};

// Throws ERecordRefused (a page rule, an unknown farm, what the database
// cannot hold), EScenarioConfiguration (the plan cannot run) or
// EDatabaseError; nothing is then written.
ImportedScenario ImportScenarioDescription(Connection& connection, const ScenarioDescription& description, int farm);

}  // namespace ostrelina
