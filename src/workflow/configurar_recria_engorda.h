#pragma once
// `TdtmdlConfigurarRegriaEngorda`: reads one stored growing/finishing
// scenario — its lot, technologies, economics, slaughter prices, the farm's
// monthly climate, the feeding plan with its pastures and rations, and the
// simulation settings — and turns every row into a call on the scenario
// builder, in that order, converting the stored units to the model's.
//
// A scenario that cannot run as stored (no lot, dates out of order, no
// climate, a feeding period whose pasture, ration or pasture set-up is
// missing) is refused with a message that names what is missing, before the
// builder has received anything: `EScenarioConfiguration`.

#include <QString>

#include "kernel/object.h"
#include "kernel/sim_exceptions.h"

namespace ostrelina {

class TdtmdlConexao;
class TScStockingFinishing;

class EScenarioConfiguration : public Exception {
public:
  explicit EScenarioConfiguration(const QString& message) : Exception(message.toStdString()) {}
};

class TdtmdlConfigurarRegriaEngorda {
public:
  explicit TdtmdlConfigurarRegriaEngorda(TdtmdlConexao& conexao) : FConexao(conexao) {}

  // Fills `aRegriaEngorda` for scenario `aCodCenario`. `aMetodoProgresso`
  // becomes the builder's after-step hook; `aAdicionarDieta` says whether
  // feedlot rations are added (supplements always are). Throws
  // EScenarioConfiguration for a scenario that cannot run, EDatabaseError
  // when the database fails, and EAbort (silent) when the person declines
  // to run with a store interval longer than the run.
  void ConfigurarSimulacao(TScStockingFinishing& aRegriaEngorda, TNotifyEvent aMetodoProgresso, int aCodCenario,
                           bool aAdicionarDieta);

private:
  TdtmdlConexao& FConexao;
};

}  // namespace ostrelina
