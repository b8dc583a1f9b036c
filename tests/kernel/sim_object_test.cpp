#include "kernel/sim_object.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"

namespace ostrelina {
namespace {

class TSimFailing : public TSimObject {
public:
  explicit TSimFailing(TComponent* owner) : TSimObject(owner) {
    AddOutput(std::make_unique<TOutputVariable>(201, "Peso", "Peso Vivo", "kg", 350, 1, 0));
  }
  void Calculate(double) override {
    if (throwAbort) throw EAbort();
    if (throwAbortSubclass) throw Subclass();
    throw std::runtime_error("divisão por zero");
  }
  void Finalize() override { throw std::runtime_error("falha"); }
  struct Subclass : EAbort {};
  bool throwAbort = false;
  bool throwAbortSubclass = false;
};

TEST(SimObject, CalculationErrorsCarryClassNameAndOutputStates) {
  TSimFailing model(nullptr);
  try {
    model.Calc(1);
    FAIL();
  } catch (const ESimCalculationException& e) {
    EXPECT_EQ(e.Message(),
              "Erro nos cálculos do objeto de simulação da classe TSimFailing\n\r"
              "TSimFailing\n\r201: Peso(kg);350");
    EXPECT_EQ(e.SimObjectClassName(), "TSimFailing");
    ASSERT_EQ(e.Detalhe().size(), 1u);
    EXPECT_EQ(e.Detalhe()[0], "divisão por zero");
  }
}

TEST(SimObject, OnlyTheExactSilentAbortIsSwallowed) {
  TSimFailing model(nullptr);
  model.throwAbort = true;
  EXPECT_NO_THROW(model.Calc(1));
  model.throwAbort = false;
  model.throwAbortSubclass = true;
  EXPECT_THROW(model.Calc(1), ESimCalculationException);
}

TEST(SimObject, FinalizeFailureNamesTheClass) {
  TSimFailing model(nullptr);
  try {
    model.Final();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Erro na finalização da classe TSimFailing");
  }
}

class TSimLeaf : public TSimObject {
public:
  explicit TSimLeaf(TComponent* owner) : TSimObject(owner) { AddOutput(CatalogueRow(vr::Input_2001)); }
  void Calculate(double) override {}
};

TEST(SimObject, FindsItsClockThroughItsOwners) {
  TSimControl clock;
  TSimLeaf& direct = clock.CreateOwned<TSimLeaf>();
  TSimLeaf& nested = direct.CreateOwned<TSimLeaf>();
  TSimLeaf orphan(nullptr);
  EXPECT_EQ(direct.SimControl(), &clock);
  EXPECT_EQ(nested.SimControl(), &clock);
  EXPECT_EQ(orphan.SimControl(), nullptr);
  EXPECT_EQ(orphan.CurrentTime(), 0);
  EXPECT_EQ(direct.OutputVar(0).ID(), 2001);
  EXPECT_EQ(direct.OutputVar(0).Value(), -1) << "a new output reads as missing";
}

class TSimLeafList : public TSimObjectsList {
public:
  using TSimObjectsList::TSimObjectsList;
  int IndexOfCode(int code) const override { return code < Count() ? code : -1; }
  TSimObject* ObjectByCode(int code) const override { return &Item(code); }
  void SelectByCode(int code) override { SetCurrentIndex(code); }
  void Calculate(double) override {}
};

TEST(SimObjectsList, CursorMovesOnlyWithinTheList) {
  TSimLeafList list(nullptr);
  TSimLeaf& first = list.CreateOwned<TSimLeaf>();
  TSimLeaf& second = list.CreateOwned<TSimLeaf>();
  EXPECT_EQ(list.Add(first), 0);
  EXPECT_EQ(list.Add(second), 1);
  EXPECT_EQ(&list.Item(1), &second);
  EXPECT_TRUE(list.SetCurrentIndex(1));
  EXPECT_FALSE(list.SetCurrentIndex(list.Count()));
  EXPECT_EQ(list.CurrentIndex(), 1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.ComponentCount(), 2) << "the items' owner still holds them";
}

}  // namespace
}  // namespace ostrelina

namespace ostrelina {
namespace {

// A model that steps another one, as the paddock list steps its paddock.
class TSimOuter : public TSimObject {
public:
  explicit TSimOuter(TComponent* owner) : TSimObject(owner), inner_(CreateOwned<TSimFailing>()) {}
  void Calculate(double dt) override { inner_.Calc(dt); }

private:
  TSimFailing& inner_;
};

TEST(SimObject, TwiceWrappedErrorsKeepTheirRootCause) {
  TSimOuter outer(nullptr);
  try {
    outer.Calc(1);
    FAIL();
  } catch (const ESimCalculationException& e) {
    EXPECT_EQ(e.SimObjectClassName(), "TSimOuter");
    ASSERT_FALSE(e.Detalhe().empty());
    EXPECT_EQ(e.Detalhe().front(), "divisão por zero");
  }
}

}  // namespace
}  // namespace ostrelina
