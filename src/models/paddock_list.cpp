#include "models/paddock_list.h"

#include "models/variable_catalogue.h"

namespace ostrelina {

PaddockList::PaddockList(Component* owner)
    : SimObjectList(owner),
      FDummyPaddock(std::make_unique<PaddockModel>(this)),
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
PaddockList::~PaddockList() = default;

void PaddockList::AddPaddock(PaddockModel& aPaddock) { MakeCurrent(Add(aPaddock)); }

int PaddockList::IndexOfCode(int code) const {
  for (int i = 0; i < Count(); ++i) {
    if (Paddock(i).Id() == code) return i;
  }
  return -1;
}

PaddockModel* PaddockList::PaddockByCode(int code) const {
  const int index = IndexOfCode(code);
  return index >= 0 ? &Paddock(index) : nullptr;
}

void PaddockList::MoveNext(int id) {
  const int index = IndexOfCode(id);
  if (index >= Count()) return;
  // An absent code (-1) fails here, on the item access.
  PaddockModel& paddock = Paddock(index);
  // The first paddock is selected (and relinked) again even when current.
  if (index != 0 && &paddock == FCurrentPaddock) return;
  MakeCurrent(index);
}

void PaddockList::MoveNext() {
  if (FCurrentIndex + 1 < Count()) MakeCurrent(FCurrentIndex + 1);
}

void PaddockList::MakeCurrent(int index) {
  FCurrentPaddock->UnlinkGrazing();
  FCurrentIndex = index;
  FCurrentPaddock = &Paddock(index);
  LinkGrazing(*FCurrentPaddock);
  FollowCurrentPaddock();
}

void PaddockList::FollowCurrentPaddock() {
  const PaddockModel& p = *FCurrentPaddock;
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

void PaddockList::LinkGrazing(PaddockModel& paddock) const {
  paddock.LinkLeafIntake(FInLeafIntake);
  paddock.LinkStemIntake(FInStemIntake);
  paddock.LinkDeadIntake(FInDeadIntake);
  paddock.LinkNAnimals(FInNAnimals);
  paddock.LinkMEDemand(FInMEDemand);
  paddock.LinkAvgLW(FInAvgLW);
}

void PaddockList::LinkLeafIntake(ExternalVariable& v) {
  v.Connect(FInLeafIntake);
  FCurrentPaddock->LinkLeafIntake(FInLeafIntake);
}

void PaddockList::LinkLeafIntake(const Extended* p) {
  FInLeafIntake = p;
  FCurrentPaddock->LinkLeafIntake(p);
}

void PaddockList::LinkStemIntake(ExternalVariable& v) {
  v.Connect(FInStemIntake);
  FCurrentPaddock->LinkStemIntake(FInStemIntake);
}

void PaddockList::LinkStemIntake(const Extended* p) {
  FInStemIntake = p;
  FCurrentPaddock->LinkStemIntake(p);
}

void PaddockList::LinkDeadIntake(ExternalVariable& v) {
  v.Connect(FInDeadIntake);
  FCurrentPaddock->LinkDeadIntake(FInDeadIntake);
}

void PaddockList::LinkDeadIntake(const Extended* p) {
  FInDeadIntake = p;
  FCurrentPaddock->LinkDeadIntake(p);
}

void PaddockList::LinkNAnimals(ExternalVariable& v) {
  v.Connect(FInNAnimals);
  FCurrentPaddock->LinkNAnimals(FInNAnimals);
}

void PaddockList::LinkNAnimals(const Extended* p) {
  FInNAnimals = p;
  FCurrentPaddock->LinkNAnimals(p);
}

void PaddockList::LinkMEDemand(ExternalVariable& v) {
  v.Connect(FInMEDemand);
  FCurrentPaddock->LinkMEDemand(FInMEDemand);
}

void PaddockList::LinkMEDemand(const Extended* p) {
  FInMEDemand = p;
  FCurrentPaddock->LinkMEDemand(p);
}

void PaddockList::LinkAvgLW(ExternalVariable& v) {
  v.Connect(FInAvgLW);
  FCurrentPaddock->LinkAvgLW(FInAvgLW);
}

void PaddockList::LinkAvgLW(const Extended* p) {
  FInAvgLW = p;
  FCurrentPaddock->LinkAvgLW(p);
}

void PaddockList::LinkMinT(ExternalVariable& v) {
  v.Connect(FInMinT);
  FCurrentPaddock->LinkMinT(FInMinT);
}

void PaddockList::LinkMinT(const Extended* p) {
  FInMinT = p;
  FCurrentPaddock->LinkMinT(p);
}

void PaddockList::LinkMeanT(ExternalVariable& v) {
  v.Connect(FInMeanT);
  FCurrentPaddock->LinkMeanT(FInMeanT);
}

void PaddockList::LinkMeanT(const Extended* p) {
  FInMeanT = p;
  FCurrentPaddock->LinkMeanT(p);
}

void PaddockList::LinkMaxT(ExternalVariable& v) {
  v.Connect(FInMaxT);
  FCurrentPaddock->LinkMaxT(FInMaxT);
}

void PaddockList::LinkMaxT(const Extended* p) {
  FInMaxT = p;
  FCurrentPaddock->LinkMaxT(p);
}

void PaddockList::LinkPastureAccumulation(ExternalVariable& v) {
  v.Connect(FInPastureAccumulation);
  FCurrentPaddock->LinkPastureAccumulation(FInPastureAccumulation);
}

void PaddockList::LinkPastureAccumulation(const Extended* p) {
  FInPastureAccumulation = p;
  FCurrentPaddock->LinkPastureAccumulation(p);
}

void PaddockList::Initialize() {
  SimObjectList::Initialize();
  for (int i = 0; i < Count(); ++i) {
    PaddockModel& paddock = Paddock(i);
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

void PaddockList::Calculate(double dt) {
  if (Count() == 0) return;
  PaddockModel& p = *FCurrentPaddock;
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

std::string PaddockList::GetStateStr() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += "Paddock " + std::to_string(i) + "\r\n";
    text += Paddock(i).GetStateStr();
  }
  return text;
}

}  // namespace ostrelina
