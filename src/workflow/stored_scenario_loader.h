#pragma once
// Reads one stored growing/finishing scenario — its lot, technologies,
// economics, slaughter prices, the farm's monthly climate, the feeding plan
// with its pastures and rations, and the simulation settings — into the same
// ScenarioDescription a scenario file gives, converting the stored units to
// the ones a description holds. The description is then applied through
// ApplyScenario, exactly as a file is: one way into the builder.
//
// A scenario that cannot run as stored (no lot, dates out of order, no
// climate, a feeding period whose pasture, ration or pasture set-up is
// missing) is refused with a message that names what is missing:
// `EScenarioConfiguration`.

#include <QString>

#include "common/sim_exceptions.h"
#include "scenario/scenario_description.h"

class QSqlDatabase;

namespace ostrelina {

class Connection;

class EScenarioConfiguration : public Exception {
public:
  explicit EScenarioConfiguration(const QString& message) : Exception(message.toStdString()) {}
};

struct StoredScenario {
  ScenarioDescription description;
  int status = 0;  // STATUS_CENARIO as stored
};

// Reads scenario `scenarioId` in one transaction (one consistent view of its
// rows). Throws EScenarioConfiguration for a scenario that cannot run and
// EDatabaseError when the database fails.
StoredScenario LoadStoredScenario(Connection& connection, int scenarioId);
StoredScenario LoadStoredScenario(const QSqlDatabase& db, int scenarioId);

}  // namespace ostrelina
