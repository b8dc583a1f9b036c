#include "models/ration_list.h"

#include "kernel/variable_catalogue.h"

namespace ostrelina {

TSimRationList::TSimRationList(TComponent* owner)
    : TSimObjectsList(owner),
      FDummyRation(std::make_unique<TSimStaticSupplement>(this)),
      FCurrentRation(FDummyRation.get()),
      FOutMS(AddOutput(CatalogueRow(vr::Porcentagem_MS_601))),
      FOutME(AddOutput(CatalogueRow(vr::EM_602))),
      FOutEE(AddOutput(CatalogueRow(vr::EE_603))),
      FOutPB(AddOutput(CatalogueRow(vr::PB_604))),
      FOutN_FDA(AddOutput(CatalogueRow(vr::N_FDA_605))),
      FOutPDR(AddOutput(CatalogueRow(vr::PDR_606))),
      FOutNNP(AddOutput(CatalogueRow(vr::NNP_607))),
      FOutFDN(AddOutput(CatalogueRow(vr::FDN_608))),
      FOutCa(AddOutput(CatalogueRow(vr::Ca_609))),
      FOutP(AddOutput(CatalogueRow(vr::P_610))),
      FOutTDN(AddOutput(CatalogueRow(vr::NDT_611))),
      FOutI(AddOutput(CatalogueRow(vr::I_1009))),
      FOutSe(AddOutput(CatalogueRow(vr::Se_1011))),
      FOutCu(AddOutput(CatalogueRow(vr::Cu_1007))),
      FOutMn(AddOutput(CatalogueRow(vr::Mn_1010))),
      FOutCo(AddOutput(CatalogueRow(vr::Co_1006))),
      FOutCl(AddOutput(CatalogueRow(vr::Cl_1004))),
      FOutNa(AddOutput(CatalogueRow(vr::Na_1003))),
      FOutZn(AddOutput(CatalogueRow(vr::Zn_1012))),
      FOutMg(AddOutput(CatalogueRow(vr::Mg_1005))),
      FOutS(AddOutput(CatalogueRow(vr::S_1002))),
      FOutFe(AddOutput(CatalogueRow(vr::Fe_1008))),
      FOutK(AddOutput(CatalogueRow(vr::K_1001))),
      FOutFDA(AddOutput(CatalogueRow(vr::FDA_615))),
      FOutLignina(AddOutput(CatalogueRow(vr::Lignina_616))),
      FOutVitA(AddOutput(CatalogueRow(vr::Vit_A_617))),
      FOutVitD(AddOutput(CatalogueRow(vr::Vit_D_618))),
      // The catalogue's row after vitamin D carries the vitamin E content.
      FOutVitE(AddOutput(CatalogueRow(vr::Vit_A_618))),
      FOutELm(AddOutput(CatalogueRow(vr::ELm_613))),
      FOutELg(AddOutput(CatalogueRow(vr::ELg_614))),
      FOutIMSAcc(AddOutput(CatalogueRow(vr::MS_Ingerida_2401))),
      FOutIMOAcc(AddOutput(CatalogueRow(vr::MO_Ingerida_2402))),
      FOutPriceMO(AddOutput(CatalogueRow(vr::Preco_MO_1014))),
      FOutConsumpMO(AddOutput(CatalogueRow(vr::MO_Consumida_2403))),
      FOutkgPerHeadDayMS(AddOutput(CatalogueRow(vr::Dose_Suplemento_MS_1602))),
      FOutkgPerHeadDayMO(AddOutput(CatalogueRow(vr::Dose_Suplemento_MO_1601))),
      FOutC_Microbiano(AddOutput(CatalogueRow(vr::Crescimento_Microbiano_2404))) {
  FDummyRation->SetId(kDummyRationId);
}

// The rations are not the list's: they may already have been freed by the
// model, so the destructor leaves their intake links alone and frees only the
// placeholder (through FDummyRation).
TSimRationList::~TSimRationList() = default;

void TSimRationList::AddRation(TSimStaticSupplement& aSimRation) {
  FCurrentIndex = Add(aSimRation);
  MakeCurrent(aSimRation);
}

int TSimRationList::IndexOfCode(int code) const {
  for (int i = 0; i < Count(); ++i) {
    if (Ration(i).Id() == code) return i;
  }
  return Count();
}

TSimStaticSupplement* TSimRationList::RationByCode(int code) const {
  const int index = IndexOfCode(code);
  return index < Count() ? &Ration(index) : nullptr;
}

void TSimRationList::MoveNext(int id) {
  SetCurrentIndex(IndexOfCode(id));
  // An unknown code left the cursor on the current ration; an empty list
  // keeps the placeholder.
  if (FCurrentIndex < Count()) MakeCurrent(Ration(FCurrentIndex));
}

void TSimRationList::MoveNext() {
  if (FCurrentIndex + 1 < Count()) {
    Next();
    MakeCurrent(Ration(FCurrentIndex));
  }
}

void TSimRationList::MakeCurrent(TSimStaticSupplement& ration) {
  FCurrentRation->UnLink();
  FCurrentRation = &ration;
  FCurrentRation->LinkMobIntake(FInMobIntake);
}

void TSimRationList::LinkIntake(TExtVariable& aVariable) {
  aVariable.Connect(FInMobIntake);
  FCurrentRation->LinkMobIntake(FInMobIntake);
}

void TSimRationList::LinkIntake(const Extended* aVariable) {
  FInMobIntake = aVariable;
  FCurrentRation->LinkMobIntake(FInMobIntake);
}

void TSimRationList::Initialize() {
  TSimObjectsList::Initialize();
  // Every ration starts the run with empty accumulators, not only the one
  // current now: the feeding events will make the others current later.
  for (int i = 0; i < Count(); ++i) Ration(i).Init();
  FDummyRation->Init();
  Calculate(0);
}

void TSimRationList::Calculate(double dt) {
  TSimStaticSupplement& r = *FCurrentRation;
  r.Calc(dt);

  FOutMS.SetValue(r.OutMS().Value());
  FOutME.SetValue(r.OutME().Value());
  FOutEE.SetValue(r.OutEE().Value());
  FOutPB.SetValue(r.OutPB().Value());
  FOutN_FDA.SetValue(r.OutN_FDA().Value());
  FOutPDR.SetValue(r.OutPDR().Value());
  FOutNNP.SetValue(r.OutNNP().Value());
  FOutFDN.SetValue(r.OutFDN().Value());
  FOutCa.SetValue(r.OutCa().Value());
  FOutP.SetValue(r.OutP().Value());
  FOutTDN.SetValue(r.TDN().Value());
  FOutI.SetValue(r.OutI().Value());
  FOutSe.SetValue(r.OutSe().Value());
  FOutCu.SetValue(r.OutCu().Value());
  FOutMn.SetValue(r.OutMn().Value());
  FOutCo.SetValue(r.OutCo().Value());
  FOutCl.SetValue(r.OutCl().Value());
  FOutNa.SetValue(r.OutNa().Value());
  FOutZn.SetValue(r.OutZn().Value());
  FOutMg.SetValue(r.OutMg().Value());
  FOutS.SetValue(r.OutS().Value());
  FOutFe.SetValue(r.OutFe().Value());
  FOutK.SetValue(r.OutK().Value());
  FOutFDA.SetValue(r.OutFDA().Value());
  FOutLignina.SetValue(r.OutLignina().Value());
  FOutVitA.SetValue(r.OutvitA().Value());
  FOutVitD.SetValue(r.OutvitD().Value());
  FOutVitE.SetValue(r.OutvitE().Value());
  FOutELm.SetValue(r.OutELm().Value());
  FOutELg.SetValue(r.OutELg().Value());
  FOutIMSAcc.SetValue(r.OutIMSAcc().Value());
  FOutIMOAcc.SetValue(r.OutIMOAcc().Value());
  FOutPriceMO.SetValue(r.Price().ToDouble());
  FOutConsumpMO.SetValue(r.OutConsumpMO().Value());
  FOutkgPerHeadDayMS.SetValue(r.OutkgPerHeadDayMS().Value());
  FOutkgPerHeadDayMO.SetValue(r.OutkgPerHeadDayMO().Value());
  FOutC_Microbiano.SetValue(r.OutC_Microbiano().Value());
}

std::string TSimRationList::GetStateStr() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += "Diet " + std::to_string(i) + "\r\n";
    text += Ration(i).GetStateStr();
  }
  return text;
}

}  // namespace ostrelina
