/*
 * Checks how SimObject wraps failures from Calculate and Finalize, how it finds its clock and how
 * SimObjectList moves its cursor. Calc turns an error thrown by Calculate into
 * ESimCalculationException. That exception carries the class name, the state text of each output
 * and the root message in Detalhe. Only an exact EAbort passes silently. SimFailing is the shared
 * failing model, and SimOuter nests it to show that a twice-wrapped error keeps its root cause.
 */
#include "kernel/sim_object.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"

namespace ostrelina {
namespace {

// Calculate always throws; the flags choose which exception. The single output, 201 at 350 kg, is
// what shows up in the wrapped message.
class SimFailing : public SimObject {
public:
  explicit SimFailing(Component* owner) : SimObject(owner) {
    AddOutput(std::make_unique<OutputVariable>(201, "Peso", "Peso Vivo", "kg", 350, 1, 0));
  }
  void Calculate(double) override {
    // The plain EAbort check comes first, so with both flags set the exact EAbort is thrown.
    if (throwAbort) throw EAbort();
    if (throwAbortSubclass) throw Subclass();
    throw std::runtime_error("divisão por zero");
  }
  void Finalize() override { throw std::runtime_error("falha"); }
  // Subclass is an EAbort by type but not the exact type, so Calc wraps it.
  struct Subclass : EAbort {};
  bool throwAbort = false;
  bool throwAbortSubclass = false;
};

TEST(SimObject, CalculationErrorsCarryClassNameAndOutputStates) {
  SimFailing model(nullptr);
  try {
    model.Calc(1);
    FAIL();
  } catch (const ESimCalculationException& e) {
    // The message is a header, the class name, then each output's state text, joined by "\n\r".
    EXPECT_EQ(e.Message(),
              "Erro nos cálculos do objeto de simulação da classe SimFailing\n\r"
              "SimFailing\n\r201: Peso(kg);350");
    EXPECT_EQ(e.SimObjectClassName(), "SimFailing");
    ASSERT_EQ(e.Detalhe().size(), 1u);
    EXPECT_EQ(e.Detalhe()[0], "divisão por zero");
  }
}

TEST(SimObject, OnlyTheExactSilentAbortIsSwallowed) {
  SimFailing model(nullptr);
  model.throwAbort = true;
  EXPECT_NO_THROW(model.Calc(1));
  // The flag must be cleared, or its check runs first and Subclass is never thrown.
  model.throwAbort = false;
  model.throwAbortSubclass = true;
  EXPECT_THROW(model.Calc(1), ESimCalculationException);
}

TEST(SimObject, FinalizeFailureNamesTheClass) {
  SimFailing model(nullptr);
  try {
    model.Final();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Erro na finalização da classe SimFailing");
  }
}

class SimLeaf : public SimObject {
public:
  explicit SimLeaf(Component* owner) : SimObject(owner) { AddOutput(CatalogueRow(vr::Input_2001)); }
  void Calculate(double) override {}
};

TEST(SimObject, FindsItsClockThroughItsOwners) {
  SimulationControl clock;
  // The clock owns direct and direct owns nested, so SimControl walks up the chain of owners.
  SimLeaf& direct = clock.CreateOwned<SimLeaf>();
  SimLeaf& nested = direct.CreateOwned<SimLeaf>();
  SimLeaf orphan(nullptr);
  EXPECT_EQ(direct.SimControl(), &clock);
  EXPECT_EQ(nested.SimControl(), &clock);
  EXPECT_EQ(orphan.SimControl(), nullptr);
  // Without a clock, the current time reads as 0.
  EXPECT_EQ(orphan.CurrentTime(), 0);
  EXPECT_EQ(direct.OutputVar(0).ID(), 2001);
  EXPECT_EQ(direct.OutputVar(0).Value(), -1) << "a new output reads as missing";
}

class SimLeafList : public SimObjectList {
public:
  using SimObjectList::SimObjectList;
  // Here a code is just the index, and codes at or past Count give -1.
  int IndexOfCode(int code) const override { return code < Count() ? code : -1; }
  SimObject* ObjectByCode(int code) const override { return &Item(code); }
  void SelectByCode(int code) override { SetCurrentIndex(code); }
  void Calculate(double) override {}
};

TEST(SimObjectsList, CursorMovesOnlyWithinTheList) {
  SimLeafList list(nullptr);
  SimLeaf& first = list.CreateOwned<SimLeaf>();
  SimLeaf& second = list.CreateOwned<SimLeaf>();
  EXPECT_EQ(list.Add(first), 0);
  EXPECT_EQ(list.Add(second), 1);
  EXPECT_EQ(&list.Item(1), &second);
  EXPECT_TRUE(list.SetCurrentIndex(1));
  // An index equal to Count is refused and the cursor stays at 1.
  EXPECT_FALSE(list.SetCurrentIndex(list.Count()));
  EXPECT_EQ(list.CurrentIndex(), 1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Clear empties the list but not ownership: both items are still components of the list.
  EXPECT_EQ(list.ComponentCount(), 2) << "the items' owner still holds them";
}

}  // namespace
}  // namespace ostrelina

namespace ostrelina {
namespace {

// A model that steps another one, as the paddock list steps its paddock.
class SimOuter : public SimObject {
public:
  // The base is built before the initializer runs, so CreateOwned can make outer own inner_.
  explicit SimOuter(Component* owner) : SimObject(owner), inner_(CreateOwned<SimFailing>()) {}
  void Calculate(double dt) override { inner_.Calc(dt); }

private:
  SimFailing& inner_;
};

TEST(SimObject, TwiceWrappedErrorsKeepTheirRootCause) {
  SimOuter outer(nullptr);
  try {
    outer.Calc(1);
    FAIL();
  } catch (const ESimCalculationException& e) {
    // The outer wrapper names SimOuter, but the front of Detalhe is still the innermost message.
    EXPECT_EQ(e.SimObjectClassName(), "SimOuter");
    ASSERT_FALSE(e.Detalhe().empty());
    EXPECT_EQ(e.Detalhe().front(), "divisão por zero");
  }
}

}  // namespace
}  // namespace ostrelina
