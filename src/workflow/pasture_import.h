#pragma once
// Bringing a pasture of another scenario into a scenario: a pasture of the
// same farm or of another farm, grown in any scenario, is copied as a new
// pasture of the receiving scenario. The copy is a new CULTIVO row (new key,
// the given name, the source's species, the receiving scenario's farm and a
// plot of that farm), its CENARIO_CULTIVO row with the source's magnitude
// adjustment, its PASTAGEM row with the source's leaf, stem and dead
// masses, the source's monthly accumulation rows (same month, rate and
// nitrogen dose) and, when the receiving scenario has no fraction feeds of
// its own for the species, the source scenario's FRACAO row. All of it is
// written in one transaction: a refused row leaves nothing behind.
//
// Typical use (the pasture registry's "Importar" and the scenario wizard's
// step that brings the pastures of a scenario in):
//
//   const QSqlDatabase db = connection.Conexao();
//   PastureImportRequest request;
//   request.pasture = source;                 // CULTIVO.ID_CULTIVO
//   request.source_scenario = sourceScenario; // -1: any scenario holding it
//   request.scenario = activeScenario;
//   request.name = ImportedPastureName(db, activeScenario, sourceName);
//   if (ImportNeedsPlot(db, source, activeScenario))
//     request.plot = ...;                     // the importer dialog asks
//   const int key = ImportPasture(connection, request);
//
// Every refusal a person can act on (a field not given, a name already in
// use, a plot of another farm, a pasture that does not exist) throws
// ERecordRefused with the Portuguese message and the field to correct,
// before anything is written; a database failure throws EDatabaseError
// after the transaction was rolled back.

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace ostrelina {

class Connection;

// One pasture as grown in one scenario, for the importer's list.
struct ImportablePasture {
  int pasture = -1;   // CULTIVO.ID_CULTIVO
  int scenario = -1;  // the scenario whose rows a copy takes
  int farm = -1;
  int plot = -1;
  QString name, scenario_name, species_name, plot_name;
};

struct PastureImportRequest {
  int pasture = -1;          // the pasture to copy
  int source_scenario = -1;  // whose rows are copied; -1: the first scenario holding the pasture
  int scenario = -1;         // the scenario that receives the copy
  QString name;              // the copy's name, new in `scenario` (surrounding blanks dropped)
  int plot = -1;             // a plot of the receiving farm; -1 keeps the source's (same farm only)
};

// The pastures of `farm` in each scenario that holds them, by name and then
// scenario name.
QList<ImportablePasture> ListImportablePastures(const QSqlDatabase& database, int farm);

// The number of pastures of `scenario` named `name`, case and surrounding
// blanks ignored (0: the name is free).
int CountPasturesNamed(const QSqlDatabase& database, int scenario, const QString& name);

// The name a pasture called `sourceName` takes when it is brought into
// `scenario`: the name cut before its first " (" (the seed's and the
// importer's own suffix); when n pastures of the scenario already begin with
// that name (case ignored), "name (n)", counting on from n while that name is
// in use too, so that the proposal is always free.
QString ImportedPastureName(const QSqlDatabase& database, int scenario, const QString& sourceName);

// True when the pasture's farm is not the scenario's: the copy then needs a
// plot of the scenario's farm, chosen by the person.
bool ImportNeedsPlot(const QSqlDatabase& database, int pasture, int scenario);

// Copies the pasture as described above and returns the new CULTIVO key.
int ImportPasture(Connection& connection, const PastureImportRequest& request);

}  // namespace ostrelina
