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

#include <memory>
#include <string>
#include <vector>

#include "kernel/sim_object.h"
#include "kernel/variables.h"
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

  TOutputVariable& OutMS() { return FOutMS; }
  TOutputVariable& OutME() { return FOutME; }
  TOutputVariable& OutEE() { return FOutEE; }
  TOutputVariable& OutPB() { return FOutPB; }
  TOutputVariable& OutN_FDA() { return FOutN_FDA; }
  TOutputVariable& OutPDR() { return FOutPDR; }
  TOutputVariable& OutNNP() { return FOutNNP; }
  TOutputVariable& OutFDN() { return FOutFDN; }
  TOutputVariable& OutCa() { return FOutCa; }
  TOutputVariable& OutP() { return FOutP; }
  TOutputVariable& OutTDN() { return FOutTDN; }
  TOutputVariable& OutI() { return FOutI; }
  TOutputVariable& OutSe() { return FOutSe; }
  TOutputVariable& OutCu() { return FOutCu; }
  TOutputVariable& OutMn() { return FOutMn; }
  TOutputVariable& OutCo() { return FOutCo; }
  TOutputVariable& OutCl() { return FOutCl; }
  TOutputVariable& OutNa() { return FOutNa; }
  TOutputVariable& OutZn() { return FOutZn; }
  TOutputVariable& OutMg() { return FOutMg; }
  TOutputVariable& OutS() { return FOutS; }
  TOutputVariable& OutFe() { return FOutFe; }
  TOutputVariable& OutK() { return FOutK; }
  TOutputVariable& OutFDA() { return FOutFDA; }
  TOutputVariable& OutLignina() { return FOutLignina; }
  TOutputVariable& OutVitA() { return FOutVitA; }
  TOutputVariable& OutVitD() { return FOutVitD; }
  TOutputVariable& OutVitE() { return FOutVitE; }
  TOutputVariable& OutELm() { return FOutELm; }
  TOutputVariable& OutELg() { return FOutELg; }
  TOutputVariable& OutIMSAcc() { return FOutIMSAcc; }
  TOutputVariable& OutIMOAcc() { return FOutIMOAcc; }
  TOutputVariable& OutPriceMO() { return FOutPriceMO; }
  TOutputVariable& OutConsumpMO() { return FOutConsumpMO; }
  TOutputVariable& OutkgPerHeadDayMS() { return FOutkgPerHeadDayMS; }
  TOutputVariable& OutkgPerHeadDayMO() { return FOutkgPerHeadDayMO; }
  TOutputVariable& OutC_Microbiano() { return FOutC_Microbiano; }

private:
  // Unlinks the intake from the ration that stops being current and links it
  // to the new one.
  void MakeCurrent(TSimStaticSupplement& ration);

  std::unique_ptr<TSimStaticSupplement> FDummyRation;
  TSimStaticSupplement* FCurrentRation;
  const Extended* FInMobIntake = nullptr;

  // Declared in the order they are registered as outputs.
  TOutputVariable& FOutMS;
  TOutputVariable& FOutME;
  TOutputVariable& FOutEE;
  TOutputVariable& FOutPB;
  TOutputVariable& FOutN_FDA;
  TOutputVariable& FOutPDR;
  TOutputVariable& FOutNNP;
  TOutputVariable& FOutFDN;
  TOutputVariable& FOutCa;
  TOutputVariable& FOutP;
  TOutputVariable& FOutTDN;
  TOutputVariable& FOutI;
  TOutputVariable& FOutSe;
  TOutputVariable& FOutCu;
  TOutputVariable& FOutMn;
  TOutputVariable& FOutCo;
  TOutputVariable& FOutCl;
  TOutputVariable& FOutNa;
  TOutputVariable& FOutZn;
  TOutputVariable& FOutMg;
  TOutputVariable& FOutS;
  TOutputVariable& FOutFe;
  TOutputVariable& FOutK;
  TOutputVariable& FOutFDA;
  TOutputVariable& FOutLignina;
  TOutputVariable& FOutVitA;
  TOutputVariable& FOutVitD;
  TOutputVariable& FOutVitE;
  TOutputVariable& FOutELm;
  TOutputVariable& FOutELg;
  TOutputVariable& FOutIMSAcc;
  TOutputVariable& FOutIMOAcc;
  TOutputVariable& FOutPriceMO;
  TOutputVariable& FOutConsumpMO;
  TOutputVariable& FOutkgPerHeadDayMS;
  TOutputVariable& FOutkgPerHeadDayMO;
  TOutputVariable& FOutC_Microbiano;
};

}  // namespace ostrelina
