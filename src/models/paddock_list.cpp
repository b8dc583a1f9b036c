#include "models/paddock_list.h"

#include "models/variable_catalogue.h"

namespace ostrelina {

TSimPaddocsList::TSimPaddocsList(TComponent* owner)
    : TSimObjectsList(owner),
      FDummyPaddock(std::make_unique<TSimPaddock>(this)),
      FCurrentPaddock(FDummyPaddock.get()),
      FOutLeafMass(AddOutput(CatalogueRow(vr::Massa_folhas_1801))),
      FOutStemMass(AddOutput(CatalogueRow(vr::Massa_hastes_1802))),
      FOutDeadMass(AddOutput(CatalogueRow(vr::Massa_Material_Morto_1803))),
      FOutHerbageMass(AddOutput(CatalogueRow(vr::Massa_Forragem_1813))),
      FOutStockingRate(AddOutput(CatalogueRow(vr::Taxa_Lotacao_1814))) {
  std::size_t published = 0;
  auto publish = [&](HerbagePart part, Nutrient n, vr::Row row) {
    FOutPart[Index(part)][Index(n)] = &AddOutput(CatalogueRow(row));
    FPublishedParts[published++] = {Index(part), Index(n)};
  };
  for (const HerbagePartRows& r : kGrazedPartOutputs) {
    for (HerbagePart part : kHerbageParts) publish(part, r.nutrient, r.rows[Index(part)]);
  }
  for (HerbagePart part : kHerbageParts) {
    for (Nutrient n : kFixedPublicationOrder) publish(part, n, FixedPartRows(n)->rows[Index(part)]);
  }
  FOutperhaIntakeRate = &AddOutput(CatalogueRow(vr::Tx_Desaparecimento_Pasto_1870));
  FOutPastureAccRate = &AddOutput(CatalogueRow(vr::TAF_7200));
  FDummyPaddock->SetId(kDummyPaddockId);
  FDummyPaddock->SetPlaceholderState();
}

// The paddocks are not the list's: they may already have been freed by the
// model, so the destructor leaves their links alone and frees only the
// placeholder.
TSimPaddocsList::~TSimPaddocsList() = default;

void TSimPaddocsList::AddPaddock(TSimPaddock& aPaddock) { MakeCurrent(Add(aPaddock)); }

int TSimPaddocsList::IndexOfCode(int code) const {
  for (int i = 0; i < Count(); ++i) {
    if (Paddock(i).Id() == code) return i;
  }
  return -1;
}

TSimPaddock* TSimPaddocsList::PaddockByCode(int code) const {
  const int index = IndexOfCode(code);
  return index >= 0 ? &Paddock(index) : nullptr;
}

void TSimPaddocsList::MoveNext(int id) {
  const int index = IndexOfCode(id);
  if (index >= Count()) return;
  // An absent code (-1) fails here, on the item access.
  TSimPaddock& paddock = Paddock(index);
  // The first paddock is selected (and relinked) again even when current.
  if (index != 0 && &paddock == FCurrentPaddock) return;
  MakeCurrent(index);
}

void TSimPaddocsList::MoveNext() {
  if (FCurrentIndex + 1 < Count()) MakeCurrent(FCurrentIndex + 1);
}

void TSimPaddocsList::MakeCurrent(int index) {
  FCurrentPaddock->UnlinkGrazing();
  FCurrentIndex = index;
  FCurrentPaddock = &Paddock(index);
  LinkGrazing(*FCurrentPaddock);
  FollowCurrentPaddock();
}

void TSimPaddocsList::FollowCurrentPaddock() {
  const TSimPaddock& p = *FCurrentPaddock;
  const HerbagePartOutputs& from = p.PartOutputs();
  for (std::size_t i = 0; i < FPublishedParts.size(); ++i) {
    const auto [part, n] = FPublishedParts[i];
    FPartCopies[i] = {from[part][n], FOutPart[part][n]};
  }
  // The reference feeds do not change during a run: their contents are
  // taken when the paddock becomes current (and again when the run starts).
  FPartContents[Index(HerbagePart::Leaf)] = p.RefLeaf().FNutrients;
  FPartContents[Index(HerbagePart::Stem)] = p.RefStem().FNutrients;
  FPartContents[Index(HerbagePart::Dead)] = p.Dead().FNutrients;
}

void TSimPaddocsList::LinkGrazing(TSimPaddock& paddock) const {
  paddock.LinkLeafIntake(FInLeafIntake);
  paddock.LinkStemIntake(FInStemIntake);
  paddock.LinkDeadIntake(FInDeadIntake);
  paddock.LinkNAnimals(FInNAnimals);
  paddock.LinkMEDemand(FInMEDemand);
  paddock.LinkAvgLW(FInAvgLW);
}

void TSimPaddocsList::LinkLeafIntake(TExtVariable& v) {
  v.Connect(FInLeafIntake);
  FCurrentPaddock->LinkLeafIntake(FInLeafIntake);
}

void TSimPaddocsList::LinkLeafIntake(const Extended* p) {
  FInLeafIntake = p;
  FCurrentPaddock->LinkLeafIntake(p);
}

void TSimPaddocsList::LinkStemIntake(TExtVariable& v) {
  v.Connect(FInStemIntake);
  FCurrentPaddock->LinkStemIntake(FInStemIntake);
}

void TSimPaddocsList::LinkStemIntake(const Extended* p) {
  FInStemIntake = p;
  FCurrentPaddock->LinkStemIntake(p);
}

void TSimPaddocsList::LinkDeadIntake(TExtVariable& v) {
  v.Connect(FInDeadIntake);
  FCurrentPaddock->LinkDeadIntake(FInDeadIntake);
}

void TSimPaddocsList::LinkDeadIntake(const Extended* p) {
  FInDeadIntake = p;
  FCurrentPaddock->LinkDeadIntake(p);
}

void TSimPaddocsList::LinkNAnimals(TExtVariable& v) {
  v.Connect(FInNAnimals);
  FCurrentPaddock->LinkNAnimals(FInNAnimals);
}

void TSimPaddocsList::LinkNAnimals(const Extended* p) {
  FInNAnimals = p;
  FCurrentPaddock->LinkNAnimals(p);
}

void TSimPaddocsList::LinkMEDemand(TExtVariable& v) {
  v.Connect(FInMEDemand);
  FCurrentPaddock->LinkMEDemand(FInMEDemand);
}

void TSimPaddocsList::LinkMEDemand(const Extended* p) {
  FInMEDemand = p;
  FCurrentPaddock->LinkMEDemand(p);
}

void TSimPaddocsList::LinkAvgLW(TExtVariable& v) {
  v.Connect(FInAvgLW);
  FCurrentPaddock->LinkAvgLW(FInAvgLW);
}

void TSimPaddocsList::LinkAvgLW(const Extended* p) {
  FInAvgLW = p;
  FCurrentPaddock->LinkAvgLW(p);
}

void TSimPaddocsList::LinkMinT(TExtVariable& v) {
  v.Connect(FInMinT);
  FCurrentPaddock->LinkMinT(FInMinT);
}

void TSimPaddocsList::LinkMinT(const Extended* p) {
  FInMinT = p;
  FCurrentPaddock->LinkMinT(p);
}

void TSimPaddocsList::LinkMeanT(TExtVariable& v) {
  v.Connect(FInMeanT);
  FCurrentPaddock->LinkMeanT(FInMeanT);
}

void TSimPaddocsList::LinkMeanT(const Extended* p) {
  FInMeanT = p;
  FCurrentPaddock->LinkMeanT(p);
}

void TSimPaddocsList::LinkMaxT(TExtVariable& v) {
  v.Connect(FInMaxT);
  FCurrentPaddock->LinkMaxT(FInMaxT);
}

void TSimPaddocsList::LinkMaxT(const Extended* p) {
  FInMaxT = p;
  FCurrentPaddock->LinkMaxT(p);
}

void TSimPaddocsList::LinkPastureAccumulation(TExtVariable& v) {
  v.Connect(FInPastureAccumulation);
  FCurrentPaddock->LinkPastureAccumulation(FInPastureAccumulation);
}

void TSimPaddocsList::LinkPastureAccumulation(const Extended* p) {
  FInPastureAccumulation = p;
  FCurrentPaddock->LinkPastureAccumulation(p);
}

void TSimPaddocsList::Initialize() {
  TSimObjectsList::Initialize();
  for (int i = 0; i < Count(); ++i) {
    TSimPaddock& paddock = Paddock(i);
    paddock.LinkMinT(FInMinT);
    paddock.LinkMeanT(FInMeanT);
    paddock.LinkMaxT(FInMaxT);
    paddock.LinkRad(FInRad);
    paddock.LinkPastureAccumulation(FInPastureAccumulation);
  }
  if (Count() > 0) MoveNext(Paddock(0).Id());
  for (int i = 0; i < Count(); ++i) Paddock(i).Init();
  Calculate(0);
}

void TSimPaddocsList::Calculate(double dt) {
  if (Count() == 0) return;
  TSimPaddock& p = *FCurrentPaddock;
  // Only real days grow and graze the paddock. The run's first day is
  // calculated at time 0 too, so the test is on the step, not the clock
  // (testing the clock would lose the first day's growth and grazing).
  if (dt > 0) p.Calc(dt);

  FOutLeafMass.SetValue(p.OutLeafMass().Value());
  FOutStemMass.SetValue(p.OutStemMass().Value());
  FOutDeadMass.SetValue(p.OutDeadMass().Value());
  FOutHerbageMass.SetValue(p.OutHerbageMass().Value());
  FOutStockingRate.SetValue(p.OutStockingRate().Value());
  for (const auto& [from, to] : FPartCopies) to->SetValue(from->Value());
  FOutperhaIntakeRate->SetValue(p.OutperhaDisapRate().Value());
  FOutPastureAccRate->SetValue(p.OutPastureAccumulationRate().Value());
}

std::string TSimPaddocsList::GetStateStr() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += "Paddock " + std::to_string(i) + "\r\n";
    text += Paddock(i).GetStateStr();
  }
  return text;
}

}  // namespace ostrelina
