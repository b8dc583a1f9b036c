#include "models/paddock_list.h"

#include "kernel/variable_catalogue.h"

namespace ostrelina {

TSimPaddocsList::TSimPaddocsList(TComponent* owner)
    : TSimObjectsList(owner),
      FDummyPaddock(std::make_unique<TSimPaddock>(this)),
      FCurrentPaddock(FDummyPaddock.get()),
      FOutLeafMass(AddOutput(CatalogueRow(vr::Massa_folhas_1801))),
      FOutStemMass(AddOutput(CatalogueRow(vr::Massa_hastes_1802))),
      FOutDeadMass(AddOutput(CatalogueRow(vr::Massa_Material_Morto_1803))),
      FOutHerbageMass(AddOutput(CatalogueRow(vr::Massa_Forragem_1813))),
      FOutStockingRate(AddOutput(CatalogueRow(vr::Taxa_Lotacao_1814))),
      FOutLeafME(AddOutput(CatalogueRow(vr::EM_Folhas_1804))),
      FOutStemME(AddOutput(CatalogueRow(vr::EM_Hastes_1805))),
      FOutDeadME(AddOutput(CatalogueRow(vr::EM_Material_Morto_1806))),
      FOutLeafPB(AddOutput(CatalogueRow(vr::PB_Folhas_1807))),
      FOutStemPB(AddOutput(CatalogueRow(vr::PB_hastes_1808))),
      FOutDeadPB(AddOutput(CatalogueRow(vr::PB_Material_Morto_1809))),
      FOutLeafPDR(AddOutput(CatalogueRow(vr::PDR_Folhas_1810))),
      FOutStemPDR(AddOutput(CatalogueRow(vr::PDR_hastes_1811))),
      FOutDeadPDR(AddOutput(CatalogueRow(vr::PDR_Material_Morto_1812))),
      FOutLeafEE(AddOutput(CatalogueRow(vr::LeafEE_1821))),
      FOutLeafNNP(AddOutput(CatalogueRow(vr::LeafNNP_1823))),
      FOutLeafFDN(AddOutput(CatalogueRow(vr::LeafFDN_1819))),
      FOutLeafCa(AddOutput(CatalogueRow(vr::LeafCa_1828))),
      FOutLeafP(AddOutput(CatalogueRow(vr::LeafP_1831))),
      FOutLeafI(AddOutput(CatalogueRow(vr::LeafI_1834))),
      FOutLeafSe(AddOutput(CatalogueRow(vr::LeafSe_1835))),
      FOutLeafCu(AddOutput(CatalogueRow(vr::LeafCu_1836))),
      FOutLeafMn(AddOutput(CatalogueRow(vr::LeafMn_1837))),
      FOutLeafCo(AddOutput(CatalogueRow(vr::LeafCo_1838))),
      FOutLeafCl(AddOutput(CatalogueRow(vr::LeafCl_1839))),
      FOutLeafNa(AddOutput(CatalogueRow(vr::LeafNa_1840))),
      FOutLeafZn(AddOutput(CatalogueRow(vr::LeafZn_1841))),
      FOutLeafMg(AddOutput(CatalogueRow(vr::LeafMg_1842))),
      FOutLeafS(AddOutput(CatalogueRow(vr::LeafS_1843))),
      FOutLeafFe(AddOutput(CatalogueRow(vr::LeafFe_1844))),
      FOutLeafK(AddOutput(CatalogueRow(vr::LeafK_1845))),
      FOutStemEE(AddOutput(CatalogueRow(vr::StemEE_1822))),
      FOutStemNNP(AddOutput(CatalogueRow(vr::StemNNP_1824))),
      FOutStemFDN(AddOutput(CatalogueRow(vr::StemFDN_1820))),
      FOutStemCa(AddOutput(CatalogueRow(vr::StemCa_1829))),
      FOutStemP(AddOutput(CatalogueRow(vr::StemP_1832))),
      FOutStemI(AddOutput(CatalogueRow(vr::StemI_1846))),
      FOutStemSe(AddOutput(CatalogueRow(vr::StemSe_1847))),
      FOutStemCu(AddOutput(CatalogueRow(vr::StemCu_1848))),
      FOutStemMn(AddOutput(CatalogueRow(vr::StemMn_1849))),
      FOutStemCo(AddOutput(CatalogueRow(vr::StemCo_1850))),
      FOutStemCl(AddOutput(CatalogueRow(vr::StemCl_1851))),
      FOutStemNa(AddOutput(CatalogueRow(vr::StemNa_1852))),
      FOutStemZn(AddOutput(CatalogueRow(vr::StemZn_1853))),
      FOutStemMg(AddOutput(CatalogueRow(vr::StemMg_1854))),
      FOutStemS(AddOutput(CatalogueRow(vr::StemS_1855))),
      FOutStemFe(AddOutput(CatalogueRow(vr::StemFe_1856))),
      FOutStemK(AddOutput(CatalogueRow(vr::StemK_1857))),
      FOutDeadEE(AddOutput(CatalogueRow(vr::DeadEE_1826))),
      FOutDeadNNP(AddOutput(CatalogueRow(vr::DeadNNP_1827))),
      FOutDeadFDN(AddOutput(CatalogueRow(vr::DeadFDN_1825))),
      FOutDeadCa(AddOutput(CatalogueRow(vr::DeadCa_1830))),
      FOutDeadP(AddOutput(CatalogueRow(vr::DeadP_1833))),
      FOutDeadI(AddOutput(CatalogueRow(vr::DeadI_1858))),
      FOutDeadSe(AddOutput(CatalogueRow(vr::DeadSe_1859))),
      FOutDeadCu(AddOutput(CatalogueRow(vr::DeadCu_1860))),
      FOutDeadMn(AddOutput(CatalogueRow(vr::DeadMn_1861))),
      FOutDeadCo(AddOutput(CatalogueRow(vr::DeadCo_1862))),
      FOutDeadCl(AddOutput(CatalogueRow(vr::DeadCl_1863))),
      FOutDeadNa(AddOutput(CatalogueRow(vr::DeadNa_1864))),
      FOutDeadZn(AddOutput(CatalogueRow(vr::DeadZn_1865))),
      FOutDeadMg(AddOutput(CatalogueRow(vr::DeadMg_1866))),
      FOutDeadS(AddOutput(CatalogueRow(vr::DeadS_1867))),
      FOutDeadFe(AddOutput(CatalogueRow(vr::DeadFe_1868))),
      FOutDeadK(AddOutput(CatalogueRow(vr::DeadK_1869))),
      FOutperhaIntakeRate(AddOutput(CatalogueRow(vr::Tx_Desaparecimento_Pasto_1870))),
      FOutPastureAccRate(AddOutput(CatalogueRow(vr::TAF_7200))) {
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
  FOutLeafME.SetValue(p.OutLeafME().Value());
  FOutStemME.SetValue(p.OutStemME().Value());
  FOutDeadME.SetValue(p.OutDeadME().Value());
  FOutLeafPB.SetValue(p.OutLeafPB().Value());
  FOutStemPB.SetValue(p.OutStemPB().Value());
  FOutDeadPB.SetValue(p.OutDeadPB().Value());
  FOutLeafPDR.SetValue(p.OutLeafPDR().Value());
  FOutStemPDR.SetValue(p.OutStemPDR().Value());
  FOutDeadPDR.SetValue(p.OutDeadPDR().Value());
  FOutLeafEE.SetValue(p.OutLeafEE().Value());
  FOutLeafNNP.SetValue(p.OutLeafNNP().Value());
  FOutLeafFDN.SetValue(p.OutLeafFDN().Value());
  FOutLeafCa.SetValue(p.OutLeafCa().Value());
  FOutLeafP.SetValue(p.OutLeafP().Value());
  FOutLeafI.SetValue(p.OutLeafI().Value());
  FOutLeafSe.SetValue(p.OutLeafSe().Value());
  FOutLeafCu.SetValue(p.OutLeafCu().Value());
  FOutLeafMn.SetValue(p.OutLeafMn().Value());
  FOutLeafCo.SetValue(p.OutLeafCo().Value());
  FOutLeafCl.SetValue(p.OutLeafCl().Value());
  FOutLeafNa.SetValue(p.OutLeafNa().Value());
  FOutLeafZn.SetValue(p.OutLeafZn().Value());
  FOutLeafMg.SetValue(p.OutLeafMg().Value());
  FOutLeafS.SetValue(p.OutLeafS().Value());
  FOutLeafFe.SetValue(p.OutLeafFe().Value());
  FOutLeafK.SetValue(p.OutLeafK().Value());
  FOutStemEE.SetValue(p.OutStemEE().Value());
  FOutStemNNP.SetValue(p.OutStemNNP().Value());
  FOutStemFDN.SetValue(p.OutStemFDN().Value());
  FOutStemCa.SetValue(p.OutStemCa().Value());
  FOutStemP.SetValue(p.OutStemP().Value());
  FOutStemI.SetValue(p.OutStemI().Value());
  FOutStemSe.SetValue(p.OutStemSe().Value());
  FOutStemCu.SetValue(p.OutStemCu().Value());
  FOutStemMn.SetValue(p.OutStemMn().Value());
  FOutStemCo.SetValue(p.OutStemCo().Value());
  FOutStemCl.SetValue(p.OutStemCl().Value());
  FOutStemNa.SetValue(p.OutStemNa().Value());
  FOutStemZn.SetValue(p.OutStemZn().Value());
  FOutStemMg.SetValue(p.OutStemMg().Value());
  FOutStemS.SetValue(p.OutStemS().Value());
  FOutStemFe.SetValue(p.OutStemFe().Value());
  FOutStemK.SetValue(p.OutStemK().Value());
  FOutDeadEE.SetValue(p.OutDeadEE().Value());
  FOutDeadNNP.SetValue(p.OutDeadNNP().Value());
  FOutDeadFDN.SetValue(p.OutDeadFDN().Value());
  FOutDeadCa.SetValue(p.OutDeadCa().Value());
  FOutDeadP.SetValue(p.OutDeadP().Value());
  FOutDeadI.SetValue(p.OutDeadI().Value());
  FOutDeadSe.SetValue(p.OutDeadSe().Value());
  FOutDeadCu.SetValue(p.OutDeadCu().Value());
  FOutDeadMn.SetValue(p.OutDeadMn().Value());
  FOutDeadCo.SetValue(p.OutDeadCo().Value());
  FOutDeadCl.SetValue(p.OutDeadCl().Value());
  FOutDeadNa.SetValue(p.OutDeadNa().Value());
  FOutDeadZn.SetValue(p.OutDeadZn().Value());
  FOutDeadMg.SetValue(p.OutDeadMg().Value());
  FOutDeadS.SetValue(p.OutDeadS().Value());
  FOutDeadFe.SetValue(p.OutDeadFe().Value());
  FOutDeadK.SetValue(p.OutDeadK().Value());
  FOutperhaIntakeRate.SetValue(p.OutperhaDisapRate().Value());
  FOutPastureAccRate.SetValue(p.OutPastureAccumulationRate().Value());
  auto fibreAndVitamins = [](std::array<Extended, kFibreOrVitaminCount>& to, const T_Feed& feed) {
    to = {feed.FOutFDA, feed.FOutLignina, feed.FOutvitA, feed.FOutvitD, feed.FOutvitE};
  };
  fibreAndVitamins(FLeafFibreOrVitamin, p.RefLeaf());
  fibreAndVitamins(FStemFibreOrVitamin, p.RefStem());
  fibreAndVitamins(FDeadFibreOrVitamin, p.Dead());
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
