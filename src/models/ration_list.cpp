#include "models/ration_list.h"

#include "models/variable_catalogue.h"

namespace ostrelina {

RationList::RationList(Component* owner)
    : SimObjectList(owner),
      FDummyRation(std::make_unique<StaticSupplement>(this)),
      FCurrentRation(FDummyRation.get()) {
  auto content = [this](Nutrient n) {
    FOutNutrient[Index(n)] = &AddOutput(CatalogueRow(kFeedContentRows[Index(n)]));
  };
  auto out = [this](vr::Row row) { return &AddOutput(CatalogueRow(row)); };
  // Published in this order: the organic contents, Ca and P, TDN, the other
  // minerals, fibre fractions and vitamins, the energies, then what the
  // ration was eaten and offered.
  for (Nutrient n : {Nutrient::DM, Nutrient::ME, Nutrient::EE, Nutrient::CP, Nutrient::ADIN, Nutrient::DIP,
                     Nutrient::NPN, Nutrient::NDF, Nutrient::Ca, Nutrient::P}) {
    content(n);
  }
  FOutTDN = out(vr::NDT_611);
  for (Nutrient n : {Nutrient::I, Nutrient::Se, Nutrient::Cu, Nutrient::Mn, Nutrient::Co, Nutrient::Cl,
                     Nutrient::Na, Nutrient::Zn, Nutrient::Mg, Nutrient::S, Nutrient::Fe, Nutrient::K,
                     Nutrient::ADF, Nutrient::Lignin, Nutrient::VitA, Nutrient::VitD, Nutrient::VitE}) {
    content(n);
  }
  FOutELm = out(vr::ELm_613);
  FOutELg = out(vr::ELg_614);
  FOutIMSAcc = out(vr::MS_Ingerida_2401);
  FOutIMOAcc = out(vr::MO_Ingerida_2402);
  FOutPriceMO = out(vr::Preco_MO_1014);
  FOutConsumpMO = out(vr::MO_Consumida_2403);
  FOutkgPerHeadDayMS = out(vr::Dose_Suplemento_MS_1602);
  FOutkgPerHeadDayMO = out(vr::Dose_Suplemento_MO_1601);
  FOutC_Microbiano = out(vr::Crescimento_Microbiano_2404);
  FDummyRation->SetId(kDummyRationId);
}

// The rations are not the list's: they may already have been freed by the
// model, so the destructor leaves their intake links alone and frees only the
// placeholder (through FDummyRation).
RationList::~RationList() = default;

void RationList::AddRation(StaticSupplement& aSimRation) {
  FCurrentIndex = Add(aSimRation);
  MakeCurrent(aSimRation);
}

int RationList::IndexOfCode(int code) const {
  for (int i = 0; i < Count(); ++i) {
    if (Ration(i).Id() == code) return i;
  }
  return Count();
}

StaticSupplement* RationList::RationByCode(int code) const {
  const int index = IndexOfCode(code);
  return index < Count() ? &Ration(index) : nullptr;
}

void RationList::MoveNext(int id) {
  SetCurrentIndex(IndexOfCode(id));
  // An unknown code left the cursor on the current ration; an empty list
  // keeps the placeholder.
  if (FCurrentIndex < Count()) MakeCurrent(Ration(FCurrentIndex));
}

void RationList::MoveNext() {
  if (FCurrentIndex + 1 < Count()) {
    Next();
    MakeCurrent(Ration(FCurrentIndex));
  }
}

void RationList::MakeCurrent(StaticSupplement& ration) {
  FCurrentRation->UnLink();
  FCurrentRation = &ration;
  FCurrentRation->LinkMobIntake(FInMobIntake);
}

void RationList::LinkIntake(ExternalVariable& aVariable) {
  aVariable.Connect(FInMobIntake);
  FCurrentRation->LinkMobIntake(FInMobIntake);
}

void RationList::LinkIntake(const Extended* aVariable) {
  FInMobIntake = aVariable;
  FCurrentRation->LinkMobIntake(FInMobIntake);
}

void RationList::Initialize() {
  SimObjectList::Initialize();
  // Every ration starts the run with empty accumulators, not only the one
  // current now: the feeding events will make the others current later.
  for (int i = 0; i < Count(); ++i) Ration(i).Init();
  FDummyRation->Init();
  Calculate(0);
}

void RationList::Calculate(double dt) {
  StaticSupplement& r = *FCurrentRation;
  r.Calc(dt);

  const auto& contents = r.NutrientOutputs();
  for (std::size_t n = 0; n < FOutNutrient.size(); ++n) FOutNutrient[n]->SetValue(contents[n]->Value());
  FOutTDN->SetValue(r.TDN().Value());
  FOutELm->SetValue(r.OutELm().Value());
  FOutELg->SetValue(r.OutELg().Value());
  FOutIMSAcc->SetValue(r.OutIMSAcc().Value());
  FOutIMOAcc->SetValue(r.OutIMOAcc().Value());
  FOutPriceMO->SetValue(r.Price().ToDouble());
  FOutConsumpMO->SetValue(r.OutConsumpMO().Value());
  FOutkgPerHeadDayMS->SetValue(r.OutkgPerHeadDayMS().Value());
  FOutkgPerHeadDayMO->SetValue(r.OutkgPerHeadDayMO().Value());
  FOutC_Microbiano->SetValue(r.OutC_Microbiano().Value());
}

std::string RationList::GetStateStr() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += "Diet " + std::to_string(i) + "\r\n";
    text += Ration(i).GetStateStr();
  }
  return text;
}

}  // namespace ostrelina
