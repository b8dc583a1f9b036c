#pragma once
// The scenario's paddocks, one of them current: the paddock the mob grazes.
// The grazing events select the current paddock by its code; the list never
// chooses. It forwards the climate, pasture-growth and grazing inputs to the
// paddocks, calculates only the current one (the others keep their herbage
// as it was until the mob comes back) and republishes its outputs, so the
// intake and economics models link to the list once and follow every move
// of the mob.
//
// Ownership. The paddocks belong to the growing/finishing model that created
// them; the list refers to them. Only the placeholder paddock, current while
// no paddock was added, is owned by the list.

#include <array>
#include <memory>
#include <string>

#include "kernel/sim_object.h"
#include "kernel/variables.h"
#include "models/paddock.h"

namespace ostrelina {

class TSimPaddocsList : public TSimObjectsList {
public:
  // Code of the placeholder paddock.
  static constexpr int kDummyPaddockId = 2147483647;

  explicit TSimPaddocsList(TComponent* owner);
  ~TSimPaddocsList() override;

  // Appends a paddock (not owned), makes it current and moves the grazing
  // links to it.
  void AddPaddock(TSimPaddock& aPaddock);

  TSimPaddock& Paddock(int index) const { return static_cast<TSimPaddock&>(Item(index)); }
  // Index of the paddock with this code; -1 when there is none.
  int IndexOfCode(int code) const override;
  // The paddock with this code, or null.
  TSimObject* ObjectByCode(int code) const override { return PaddockByCode(code); }
  TSimPaddock* PaddockByCode(int code) const;
  // Makes the paddock with this code current. A code the list does not hold
  // fails with the list's index error.
  void SelectByCode(int code) override { MoveNext(code); }
  void MoveNext(int id);
  // Makes the next paddock current; at the last one nothing changes.
  void MoveNext();

  // The paddock the mob grazes now (the placeholder while the list is empty).
  TSimPaddock& CurrentPaddock() const { return *FCurrentPaddock; }
  const TSimPaddock& DummyPaddock() const { return *FDummyPaddock; }

  // Grazing inputs: kept by the list and handed on to the current paddock
  // and to every paddock that becomes current.
  void LinkLeafIntake(TExtVariable& v);
  void LinkLeafIntake(const Extended* p);
  void LinkStemIntake(TExtVariable& v);
  void LinkStemIntake(const Extended* p);
  void LinkDeadIntake(TExtVariable& v);
  void LinkDeadIntake(const Extended* p);
  void LinkNAnimals(TExtVariable& v);
  void LinkNAnimals(const Extended* p);
  void LinkMEDemand(TExtVariable& v);
  void LinkMEDemand(const Extended* p);
  void LinkAvgLW(TExtVariable& v);
  void LinkAvgLW(const Extended* p);
  // Climate and pasture growth: handed on to the current paddock now and to
  // every paddock when the run starts. Radiation is only kept until then.
  void LinkMinT(TExtVariable& v);
  void LinkMinT(const Extended* p);
  void LinkMeanT(TExtVariable& v);
  void LinkMeanT(const Extended* p);
  void LinkMaxT(TExtVariable& v);
  void LinkMaxT(const Extended* p);
  void LinkRad(TExtVariable& v) { v.Connect(FInRad); }
  void LinkRad(const Extended* p) { FInRad = p; }
  void LinkPastureAccumulation(TExtVariable& v);
  void LinkPastureAccumulation(const Extended* p);

  // Links the climate and growth inputs to every paddock, makes the first
  // paddock current, initialises every paddock and publishes the current
  // one's outputs.
  void Initialize() override;
  // Calculates the current paddock (not on the run's opening step at time 0)
  // and republishes its outputs; nothing when the list is empty.
  void Calculate(double dt) override;

  // "Paddock <index>" followed by that paddock's state text, for every paddock.
  std::string GetStateStr() const;

  // Outputs: the current paddock's.
  TOutputVariable& OutLeafMass() const { return FOutLeafMass; }
  TOutputVariable& OutStemMass() const { return FOutStemMass; }
  TOutputVariable& OutDeadMass() const { return FOutDeadMass; }
  TOutputVariable& OutHerbageMass() const { return FOutHerbageMass; }
  TOutputVariable& OutStockingRate() const { return FOutStockingRate; }
  TOutputVariable& OutLeafME() const { return FOutLeafME; }
  TOutputVariable& OutStemME() const { return FOutStemME; }
  TOutputVariable& OutDeadME() const { return FOutDeadME; }
  TOutputVariable& OutLeafPB() const { return FOutLeafPB; }
  TOutputVariable& OutStemPB() const { return FOutStemPB; }
  TOutputVariable& OutDeadPB() const { return FOutDeadPB; }
  TOutputVariable& OutLeafPDR() const { return FOutLeafPDR; }
  TOutputVariable& OutStemPDR() const { return FOutStemPDR; }
  TOutputVariable& OutDeadPDR() const { return FOutDeadPDR; }
  TOutputVariable& OutLeafEE() const { return FOutLeafEE; }
  TOutputVariable& OutLeafNNP() const { return FOutLeafNNP; }
  TOutputVariable& OutLeafFDN() const { return FOutLeafFDN; }
  TOutputVariable& OutLeafCa() const { return FOutLeafCa; }
  TOutputVariable& OutLeafP() const { return FOutLeafP; }
  TOutputVariable& OutLeafI() const { return FOutLeafI; }
  TOutputVariable& OutLeafSe() const { return FOutLeafSe; }
  TOutputVariable& OutLeafCu() const { return FOutLeafCu; }
  TOutputVariable& OutLeafMn() const { return FOutLeafMn; }
  TOutputVariable& OutLeafCo() const { return FOutLeafCo; }
  TOutputVariable& OutLeafCl() const { return FOutLeafCl; }
  TOutputVariable& OutLeafNa() const { return FOutLeafNa; }
  TOutputVariable& OutLeafZn() const { return FOutLeafZn; }
  TOutputVariable& OutLeafMg() const { return FOutLeafMg; }
  TOutputVariable& OutLeafS() const { return FOutLeafS; }
  TOutputVariable& OutLeafFe() const { return FOutLeafFe; }
  TOutputVariable& OutLeafK() const { return FOutLeafK; }
  TOutputVariable& OutStemEE() const { return FOutStemEE; }
  TOutputVariable& OutStemNNP() const { return FOutStemNNP; }
  TOutputVariable& OutStemFDN() const { return FOutStemFDN; }
  TOutputVariable& OutStemCa() const { return FOutStemCa; }
  TOutputVariable& OutStemP() const { return FOutStemP; }
  TOutputVariable& OutStemI() const { return FOutStemI; }
  TOutputVariable& OutStemSe() const { return FOutStemSe; }
  TOutputVariable& OutStemCu() const { return FOutStemCu; }
  TOutputVariable& OutStemMn() const { return FOutStemMn; }
  TOutputVariable& OutStemCo() const { return FOutStemCo; }
  TOutputVariable& OutStemCl() const { return FOutStemCl; }
  TOutputVariable& OutStemNa() const { return FOutStemNa; }
  TOutputVariable& OutStemZn() const { return FOutStemZn; }
  TOutputVariable& OutStemMg() const { return FOutStemMg; }
  TOutputVariable& OutStemS() const { return FOutStemS; }
  TOutputVariable& OutStemFe() const { return FOutStemFe; }
  TOutputVariable& OutStemK() const { return FOutStemK; }
  TOutputVariable& OutDeadEE() const { return FOutDeadEE; }
  TOutputVariable& OutDeadNNP() const { return FOutDeadNNP; }
  TOutputVariable& OutDeadFDN() const { return FOutDeadFDN; }
  TOutputVariable& OutDeadCa() const { return FOutDeadCa; }
  TOutputVariable& OutDeadP() const { return FOutDeadP; }
  TOutputVariable& OutDeadI() const { return FOutDeadI; }
  TOutputVariable& OutDeadSe() const { return FOutDeadSe; }
  TOutputVariable& OutDeadCu() const { return FOutDeadCu; }
  TOutputVariable& OutDeadMn() const { return FOutDeadMn; }
  TOutputVariable& OutDeadCo() const { return FOutDeadCo; }
  TOutputVariable& OutDeadCl() const { return FOutDeadCl; }
  TOutputVariable& OutDeadNa() const { return FOutDeadNa; }
  TOutputVariable& OutDeadZn() const { return FOutDeadZn; }
  TOutputVariable& OutDeadMg() const { return FOutDeadMg; }
  TOutputVariable& OutDeadS() const { return FOutDeadS; }
  TOutputVariable& OutDeadFe() const { return FOutDeadFe; }
  TOutputVariable& OutDeadK() const { return FOutDeadK; }
  TOutputVariable& OutperhaIntakeRate() const { return FOutperhaIntakeRate; }
  TOutputVariable& OutPastureAccRate() const { return FOutPastureAccRate; }

  // Fibre fractions and vitamins of the current paddock's leaf, stem and dead
  // material as their feeds give them (-1 where a feed has no figure): ADF
  // and lignin in % of DM, vitamins A, D and E in IU/kg. They are not
  // results of the run, so they have no catalogue rows; the grazing intake
  // links to them to weigh the day's diet.
  enum FibreOrVitamin { kADF, kLignin, kVitA, kVitD, kVitE, kFibreOrVitaminCount };
  const Extended* LeafFibreOrVitamin(FibreOrVitamin k) const { return &FLeafFibreOrVitamin[k]; }
  const Extended* StemFibreOrVitamin(FibreOrVitamin k) const { return &FStemFibreOrVitamin[k]; }
  const Extended* DeadFibreOrVitamin(FibreOrVitamin k) const { return &FDeadFibreOrVitamin[k]; }

private:
  // Unlinks the grazing inputs from the paddock that stops being current
  // and links them to the new one.
  void MakeCurrent(int index);
  void LinkGrazing(TSimPaddock& paddock) const;

  std::unique_ptr<TSimPaddock> FDummyPaddock;
  std::array<Extended, kFibreOrVitaminCount> FLeafFibreOrVitamin{-1, -1, -1, -1, -1};
  std::array<Extended, kFibreOrVitaminCount> FStemFibreOrVitamin{-1, -1, -1, -1, -1};
  std::array<Extended, kFibreOrVitaminCount> FDeadFibreOrVitamin{-1, -1, -1, -1, -1};
  TSimPaddock* FCurrentPaddock;
  const Extended* FInLeafIntake = nullptr;
  const Extended* FInStemIntake = nullptr;
  const Extended* FInDeadIntake = nullptr;
  const Extended* FInNAnimals = nullptr;
  const Extended* FInMEDemand = nullptr;
  const Extended* FInAvgLW = nullptr;
  const Extended* FInMinT = nullptr;
  const Extended* FInMeanT = nullptr;
  const Extended* FInMaxT = nullptr;
  const Extended* FInRad = nullptr;
  const Extended* FInPastureAccumulation = nullptr;

  // Declared in the order they are registered as outputs.
  TOutputVariable& FOutLeafMass;
  TOutputVariable& FOutStemMass;
  TOutputVariable& FOutDeadMass;
  TOutputVariable& FOutHerbageMass;
  TOutputVariable& FOutStockingRate;
  TOutputVariable& FOutLeafME;
  TOutputVariable& FOutStemME;
  TOutputVariable& FOutDeadME;
  TOutputVariable& FOutLeafPB;
  TOutputVariable& FOutStemPB;
  TOutputVariable& FOutDeadPB;
  TOutputVariable& FOutLeafPDR;
  TOutputVariable& FOutStemPDR;
  TOutputVariable& FOutDeadPDR;
  TOutputVariable& FOutLeafEE;
  TOutputVariable& FOutLeafNNP;
  TOutputVariable& FOutLeafFDN;
  TOutputVariable& FOutLeafCa;
  TOutputVariable& FOutLeafP;
  TOutputVariable& FOutLeafI;
  TOutputVariable& FOutLeafSe;
  TOutputVariable& FOutLeafCu;
  TOutputVariable& FOutLeafMn;
  TOutputVariable& FOutLeafCo;
  TOutputVariable& FOutLeafCl;
  TOutputVariable& FOutLeafNa;
  TOutputVariable& FOutLeafZn;
  TOutputVariable& FOutLeafMg;
  TOutputVariable& FOutLeafS;
  TOutputVariable& FOutLeafFe;
  TOutputVariable& FOutLeafK;
  TOutputVariable& FOutStemEE;
  TOutputVariable& FOutStemNNP;
  TOutputVariable& FOutStemFDN;
  TOutputVariable& FOutStemCa;
  TOutputVariable& FOutStemP;
  TOutputVariable& FOutStemI;
  TOutputVariable& FOutStemSe;
  TOutputVariable& FOutStemCu;
  TOutputVariable& FOutStemMn;
  TOutputVariable& FOutStemCo;
  TOutputVariable& FOutStemCl;
  TOutputVariable& FOutStemNa;
  TOutputVariable& FOutStemZn;
  TOutputVariable& FOutStemMg;
  TOutputVariable& FOutStemS;
  TOutputVariable& FOutStemFe;
  TOutputVariable& FOutStemK;
  TOutputVariable& FOutDeadEE;
  TOutputVariable& FOutDeadNNP;
  TOutputVariable& FOutDeadFDN;
  TOutputVariable& FOutDeadCa;
  TOutputVariable& FOutDeadP;
  TOutputVariable& FOutDeadI;
  TOutputVariable& FOutDeadSe;
  TOutputVariable& FOutDeadCu;
  TOutputVariable& FOutDeadMn;
  TOutputVariable& FOutDeadCo;
  TOutputVariable& FOutDeadCl;
  TOutputVariable& FOutDeadNa;
  TOutputVariable& FOutDeadZn;
  TOutputVariable& FOutDeadMg;
  TOutputVariable& FOutDeadS;
  TOutputVariable& FOutDeadFe;
  TOutputVariable& FOutDeadK;
  TOutputVariable& FOutperhaIntakeRate;
  TOutputVariable& FOutPastureAccRate;
};

}  // namespace ostrelina
