#pragma once
// The scenario's rations and supplements, one of them current. The feeding
// events select the current ration by its code; the list links the mob's
// intake to it, calculates only that ration (the others keep their
// accumulators frozen) and republishes its values, so the intake, mob and
// economics models link to the list once and follow every change of ration.
//
// Ownership. The rations belong to the growing/finishing model that created
// them; the list refers to them. Only the placeholder ration, current while
// no ration was added, is owned by the list.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kernel/sim_object.h"
#include "kernel/variables.h"
#include "models/nutrient_profile.h"
#include "models/supplement.h"

namespace ostrelina {

class TSimRationList : public TSimObjectsList {
public:
  // Code of the placeholder ration.
  static constexpr int kDummyRationId = 200;

  explicit TSimRationList(TComponent* owner);
  ~TSimRationList() override;

  // Appends a ration (not owned) and makes it current.
  void AddRation(TSimStaticSupplement& aSimRation);

  TSimStaticSupplement& Ration(int index) const {
    return static_cast<TSimStaticSupplement&>(Item(index));
  }

  // Index of the ration with this code; Count when there is none.
  int IndexOfCode(int code) const override;
  // The ration with this code, or null.
  TSimObject* ObjectByCode(int code) const override { return RationByCode(code); }
  TSimStaticSupplement* RationByCode(int code) const;
  // Makes the ration with this code current; an unknown code keeps the
  // current ration.
  void SelectByCode(int code) override { MoveNext(code); }
  void MoveNext(int id);
  // Makes the next ration current; at the last one nothing changes.
  void MoveNext();

  // The ration the mob eats now (the placeholder while the list is empty).
  TSimStaticSupplement& CurrentRation() const { return *FCurrentRation; }

  // The mob's dry-matter intake, kg/head/day; handed on to the current
  // ration and to every ration that becomes current.
  void LinkIntake(TExtVariable& aVariable);
  void LinkIntake(const Extended* aVariable);

  // Empties every ration's accumulators, then publishes the current ration.
  void Initialize() override;
  void Calculate(double dt) override;

  // "Diet <index>" followed by that ration's state text, for every ration.
  std::string GetStateStr() const;

  // The current ration's content of a nutrient.
  TOutputVariable& OutNutrient(Nutrient n) { return *FOutNutrient[Index(n)]; }
  TOutputVariable& OutTDN() { return *FOutTDN; }
  TOutputVariable& OutELm() { return *FOutELm; }
  TOutputVariable& OutELg() { return *FOutELg; }
  TOutputVariable& OutIMSAcc() { return *FOutIMSAcc; }
  TOutputVariable& OutIMOAcc() { return *FOutIMOAcc; }
  TOutputVariable& OutPriceMO() { return *FOutPriceMO; }
  TOutputVariable& OutConsumpMO() { return *FOutConsumpMO; }
  TOutputVariable& OutkgPerHeadDayMS() { return *FOutkgPerHeadDayMS; }
  TOutputVariable& OutkgPerHeadDayMO() { return *FOutkgPerHeadDayMO; }
  TOutputVariable& OutC_Microbiano() { return *FOutC_Microbiano; }

private:
  // Unlinks the intake from the ration that stops being current and links it
  // to the new one.
  void MakeCurrent(TSimStaticSupplement& ration);

  std::unique_ptr<TSimStaticSupplement> FDummyRation;
  TSimStaticSupplement* FCurrentRation;
  const Extended* FInMobIntake = nullptr;

  std::array<TOutputVariable*, kNutrientCount> FOutNutrient{};
  TOutputVariable *FOutTDN, *FOutELm, *FOutELg, *FOutIMSAcc, *FOutIMOAcc, *FOutPriceMO, *FOutConsumpMO,
      *FOutkgPerHeadDayMS, *FOutkgPerHeadDayMO, *FOutC_Microbiano;
};

}  // namespace ostrelina
