/*
 * Checks the scenario life-cycle rules that need no database. It maps stored type keys to scenario
 * kinds, where only the growing/finishing kind runs as a simulation and every other kind gives a
 * reason. It also covers how a run changes a scenario's status and which statuses allow storing
 * results. The case tables run under SCOPED_TRACE, so a failure names the key or status involved.
 */
#include "workflow/scenario_life_cycle.h"

#include <gtest/gtest.h>

#include "workflow/active_scenario.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina::testing {
namespace {

TEST(ScenarioLifeCycle, OnlyGrowingFinishingScenariosRunAsASimulation) {
  struct Case {
    int key;
    ScenarioKind type;
    bool simulated;
  };
  for (const Case& c : {Case{0, ScenarioKind::tcFormulacao, false}, Case{1, ScenarioKind::tcRecriaEngorda, true},
                        Case{2, ScenarioKind::tcOtimizacao, false},
                        Case{3, ScenarioKind::tcPlanejamentoAlimentar, false}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(StoredScenarioType(c.key, "X"), c.type);
    EXPECT_EQ(RunsAsSimulation(c.type), c.simulated);
    // A type that does not run says why; one that runs has nothing to say.
    EXPECT_EQ(WhyNotSimulated(c.type).empty(), c.simulated);
  }
  // Key 9 maps to no kind, and the EScenarioConfiguration message must name both the scenario and
  // the key.
  try {
    StoredScenarioType(9, "Cenário estranho");
    FAIL() << "an unknown type was taken";
  } catch (const EScenarioConfiguration& e) {
    EXPECT_NE(e.Message().find("Cenário estranho"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("9"), std::string::npos) << e.Message();
  }
}

TEST(ScenarioLifeCycle, StatusMovesOnlyWhenAConfiguredScenarioRunsToItsEnd) {
  struct Case {
    int before;
    bool completed;
    int after;
  };
  // Only a configured scenario whose run completed becomes executed. An incomplete run, or any
  // other starting status, leaves the status unchanged.
  for (const Case& c : {Case{scConfigurado, true, scExecutado}, Case{scConfigurado, false, scConfigurado},
                        Case{scNaoConfigurado, true, scNaoConfigurado}, Case{scExecutado, true, scExecutado},
                        Case{scGravado, true, scGravado}, Case{scBibliotecaAlterada, true, scBibliotecaAlterada}}) {
    SCOPED_TRACE(c.before);
    EXPECT_EQ(StatusAfterRun(c.before, c.completed), c.after);
  }
  // Among the statuses shown, only configured and executed allow storing results.
  EXPECT_TRUE(CanStoreResults(scConfigurado));
  EXPECT_TRUE(CanStoreResults(scExecutado));
  EXPECT_FALSE(CanStoreResults(scGravado));
  EXPECT_FALSE(CanStoreResults(scBibliotecaAlterada));
}

}  // namespace
}  // namespace ostrelina::testing
