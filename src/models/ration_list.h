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

class RationList : public SimObjectList {
public:
  // Code of the placeholder ration.
  static constexpr int kDummyRationId = 200;

  explicit RationList(Component* owner);
  ~RationList() override;

  // Appends a ration (not owned) and makes it current.
  void AddRation(StaticSupplement& simRation);

  StaticSupplement& Ration(int index) const {
    return static_cast<StaticSupplement&>(Item(index));
  }

  // Index of the ration with this code; Count when there is none.
  int IndexOfCode(int code) const override;
  // The ration with this code, or null.
  SimObject* ObjectByCode(int code) const override { return RationByCode(code); }
  StaticSupplement* RationByCode(int code) const;
  // Makes the ration with this code current; an unknown code keeps the
  // current ration.
  void SelectByCode(int code) override { MoveNext(code); }
  void MoveNext(int id);
  // Makes the next ration current; at the last one nothing changes.
  void MoveNext();

  // The ration the mob eats now (the placeholder while the list is empty).
  StaticSupplement& CurrentRation() const { return *current_ration_; }

  // The mob's dry-matter intake, kg/head/day; handed on to the current
  // ration and to every ration that becomes current.
  void LinkIntake(ExternalVariable& variable);
  void LinkIntake(const Extended* variable);

  // Empties every ration's accumulators, then publishes the current ration.
  void Initialize() override;
  void Calculate(double dt) override;

  // "Diet <index>" followed by that ration's state text, for every ration.
  std::string GetStateStr() const;

  // The current ration's content of a nutrient.
  OutputVariable& OutNutrient(Nutrient n) { return *out_nutrient_[Index(n)]; }
  OutputVariable& OutTDN() { return *out_tdn_; }
  OutputVariable& OutELm() { return *out_e_lm_; }
  OutputVariable& OutELg() { return *out_e_lg_; }
  OutputVariable& OutIMSAcc() { return *out_ims_acc_; }
  OutputVariable& OutIMOAcc() { return *out_imo_acc_; }
  OutputVariable& OutPriceMO() { return *out_price_mo_; }
  OutputVariable& OutConsumpMO() { return *out_consump_mo_; }
  OutputVariable& OutkgPerHeadDayMS() { return *outkg_per_head_day_ms_; }
  OutputVariable& OutkgPerHeadDayMO() { return *outkg_per_head_day_mo_; }
  OutputVariable& OutMicrobialCp() { return *out_c_microbiano_; }

private:
  // Unlinks the intake from the ration that stops being current and links it
  // to the new one.
  void MakeCurrent(StaticSupplement& ration);

  std::unique_ptr<StaticSupplement> dummy_ration_;
  StaticSupplement* current_ration_;
  const Extended* in_mob_intake_ = nullptr;

  std::array<OutputVariable*, kNutrientCount> out_nutrient_{};
  OutputVariable *out_tdn_, *out_e_lm_, *out_e_lg_, *out_ims_acc_, *out_imo_acc_, *out_price_mo_, *out_consump_mo_,
      *outkg_per_head_day_ms_, *outkg_per_head_day_mo_, *out_c_microbiano_;
};

}  // namespace ostrelina
