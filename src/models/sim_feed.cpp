#include "models/sim_feed.h"

#include <algorithm>

#include "kernel/sim_exceptions.h"
#include "kernel/variable_catalogue.h"
#include "models/nrc2000.h"

namespace ostrelina {

TFeed::TFeed(TComponent* owner)
    : TSimObject(owner),
      FOutMS(AddOutput(CatalogueRow(vr::Porcentagem_MS_601))),
      FOutME(AddOutput(CatalogueRow(vr::EM_602))),
      FOutEE(AddOutput(CatalogueRow(vr::EE_603))),
      FOutPB(AddOutput(CatalogueRow(vr::PB_604))),
      FOutN_FDA(AddOutput(CatalogueRow(vr::N_FDA_605))),
      FOutPDR(AddOutput(CatalogueRow(vr::PDR_606))),
      FOutNNP(AddOutput(CatalogueRow(vr::NNP_607))),
      FOutFDN(AddOutput(CatalogueRow(vr::FDN_608))),
      FOutFDA(AddOutput(CatalogueRow(vr::FDA_615))),
      FOutLignina(AddOutput(CatalogueRow(vr::Lignina_616))),
      FOutvitA(AddOutput(CatalogueRow(vr::Vit_A_617))),
      FOutvitD(AddOutput(CatalogueRow(vr::Vit_D_618))),
      // The catalogue's row after vitamin D carries the vitamin E content.
      FOutvitE(AddOutput(CatalogueRow(vr::Vit_A_618))),
      FOutCa(AddOutput(CatalogueRow(vr::Ca_609))),
      FOutP(AddOutput(CatalogueRow(vr::P_610))),
      FOutTDN(AddOutput(CatalogueRow(vr::NDT_611))),
      FOutELm(AddOutput(CatalogueRow(vr::ELm_613))),
      FOutELg(AddOutput(CatalogueRow(vr::ELg_614))),
      FOutK(AddOutput(CatalogueRow(vr::K_1001))),
      FOutS(AddOutput(CatalogueRow(vr::S_1002))),
      FOutNa(AddOutput(CatalogueRow(vr::Na_1003))),
      FOutCl(AddOutput(CatalogueRow(vr::Cl_1004))),
      FOutMg(AddOutput(CatalogueRow(vr::Mg_1005))),
      FOutCo(AddOutput(CatalogueRow(vr::Co_1006))),
      FOutCu(AddOutput(CatalogueRow(vr::Cu_1007))),
      FOutFe(AddOutput(CatalogueRow(vr::Fe_1008))),
      FOutI(AddOutput(CatalogueRow(vr::I_1009))),
      FOutMn(AddOutput(CatalogueRow(vr::Mn_1010))),
      FOutSe(AddOutput(CatalogueRow(vr::Se_1011))),
      FOutZn(AddOutput(CatalogueRow(vr::Zn_1012))) {}

void TFeed::SetState(int codAlimento, double qtty, double MS, double ME, double EE, double PB,
                     double N_FDA, double PDR, double NNP_PDR, double FDN, double FDA,
                     double Lignina, double Ca, double P, double K, double S, double Na, double Cl,
                     double Mg, double Co, double Cu, double Fe, double I, double Mn, double Se,
                     double Zn, double vitA, double vitD, double vitE) {
  FLcCodAlimento = codAlimento;
  FLcQtty = qtty;
  FOutMS.SetValue(MS);
  FOutME.SetValue(ME);
  FOutEE.SetValue(EE);
  FOutPB.SetValue(PB);
  FOutN_FDA.SetValue(N_FDA);
  FOutPDR.SetValue(PDR);
  FOutNNP.SetValue(NNP_PDR);
  FOutFDN.SetValue(FDN);
  FOutFDA.SetValue(FDA);
  FOutLignina.SetValue(Lignina);
  FOutCa.SetValue(Ca);
  FOutP.SetValue(P);
  FOutK.SetValue(K);
  FOutS.SetValue(S);
  FOutNa.SetValue(Na);
  FOutCl.SetValue(Cl);
  FOutMg.SetValue(Mg);
  FOutCo.SetValue(Co);
  FOutCu.SetValue(Cu);
  FOutFe.SetValue(Fe);
  FOutI.SetValue(I);
  FOutMn.SetValue(Mn);
  FOutSe.SetValue(Se);
  FOutZn.SetValue(Zn);
  FOutvitA.SetValue(vitA);
  FOutvitD.SetValue(vitD);
  FOutvitE.SetValue(vitE);
  FOutTDN.SetValue(nrc2000::METoTDN(ME));
  FOutELm.SetValue(nrc2000::NEmFromME(ME));
  FOutELg.SetValue(nrc2000::NEgFromME(ME));
}

TOutputVariable& TFeed::TDN() {
  FOutTDN.SetValue(nrc2000::METoTDN(FOutME.Value()));
  return FOutTDN;
}

TDiet::TDiet(TComponent* owner)
    : TFeed(owner),
      FOutIMSAcc(AddOutput(CatalogueRow(vr::MS_Ingerida_2401))),
      FOutIMOAcc(AddOutput(CatalogueRow(vr::MO_Ingerida_2402))),
      FOutConsumpMO(AddOutput(CatalogueRow(vr::MO_Consumida_2403))),
      FOutC_Microbiano(AddOutput(CatalogueRow(vr::Crescimento_Microbiano_2404))) {
  // Bacterial crude protein, g per 100 g TDN, until the diet says otherwise.
  FOutC_Microbiano.SetValue(13);
}

std::string TDiet::Caption() const {
  return "Dieta " + (FFeedName.empty() ? std::to_string(FId) : FFeedName);
}

void TDiet::SetState(const std::string& acessoRegistro, double aproveitamento, double MS,
                     double ME, double EE, double PB, double N_FDA, double PDR, double NNP_PDR,
                     double FDN, double FDA, double Lignina, double Ca, double P, double K,
                     double S, double Na, double Cl, double Mg, double Co, double Cu, double Fe,
                     double I, double Mn, double Se, double Zn, double vitA, double vitD,
                     double vitE, double cMicrobiano) {
  // Written so that NaN is refused too.
  if (!(MS > 0)) throw Exception(Caption() + ": matéria seca deve ser maior que zero");
  if (!(aproveitamento > 0)) {
    throw Exception(Caption() + ": aproveitamento deve ser maior que zero");
  }

  // No feed has more than 10 Mcal ME per kg DM, so a larger value is a TDN.
  if (ME > 10) ME = nrc2000::TDNToME(ME);
  TFeed::SetState(FLcCodAlimento, FLcQtty, MS, ME, EE, PB, N_FDA, PDR, NNP_PDR, FDN, FDA, Lignina,
                  Ca, P, K, S, Na, Cl, Mg, Co, Cu, Fe, I, Mn, Se, Zn, vitA, vitD, vitE);
  FRecordAccess = acessoRegistro;
  FLcUtilization = aproveitamento;
  FOutC_Microbiano.SetValue(cMicrobiano);
}

void TDiet::Initialize() {
  FOutIMSAcc.SetValue(0);
  FOutIMOAcc.SetValue(0);
  FOutConsumpMO.SetValue(0);
}

void TDiet::Calculate(double dt) {
  if (FInIntake) {
    FOutIMSAcc.SetValue(FOutIMSAcc.Value() + std::max(*FInIntake, 0.0) * dt);
  } else {
    FOutIMSAcc.SetValue(0);
  }
  FOutIMOAcc.SetValue(FOutIMSAcc.Value() * 100 / FOutMS.Value());
  FOutConsumpMO.SetValue(FOutIMOAcc.Value() / FLcUtilization);
}

}  // namespace ostrelina
