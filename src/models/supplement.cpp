#include "models/supplement.h"

#include <algorithm>
#include <vector>

#include "common/number_format.h"
#include "kernel/text_file.h"
#include "kernel/variable_catalogue.h"

namespace ostrelina {

TSimStaticSupplement::TSimStaticSupplement(TComponent* owner)
    : TDiet(owner),
      FOutkgPerHeadDayMS(AddOutput(CatalogueRow(vr::Dose_Suplemento_MS_1602))),
      FOutkgPerHeadDayMO(AddOutput(CatalogueRow(vr::Dose_Suplemento_MO_1601))) {}

void TSimStaticSupplement::SetState(const std::string& acessoRegistro, double dailyMOSupply,
                                    double aproveitamento, double MS, double ME, double EE,
                                    double PB, double N_FDA, double PDR, double NNP_PDR,
                                    double FDN, double FDA, double Lignina, double Ca, double P,
                                    double K, double S, double Na, double Cl, double Mg,
                                    double Co, double Cu, double Fe, double I, double Mn,
                                    double Se, double Zn, double vitA, double vitD, double vitE,
                                    double cMicrobiano) {
  TDiet::SetState(acessoRegistro, aproveitamento, MS, ME, EE, PB, N_FDA, PDR, NNP_PDR, FDN, FDA,
                  Lignina, Ca, P, K, S, Na, Cl, Mg, Co, Cu, Fe, I, Mn, Se, Zn, vitA, vitD, vitE,
                  cMicrobiano);
  FOutkgPerHeadDayMO.SetValue(dailyMOSupply >= 0 ? dailyMOSupply : 0);
  FOutkgPerHeadDayMS.SetValue(MS * dailyMOSupply / 100);
}

void TSimStaticSupplement::SetkgperheadDayMO(double value) {
  FOutkgPerHeadDayMO.SetValue(value);
  FOutkgPerHeadDayMS.SetValue(value * FOutMS.Value() / 100);
}

void TSimStaticSupplement::Calculate(double dt) {
  if (FOutkgPerHeadDayMO.Value() < 0) {
    // Fed at will: the mob's intake says what was eaten.
    TDiet::Calculate(dt);
    return;
  }
  FOutIMSAcc.SetValue(FOutIMSAcc.Value() + dt * std::max(FOutkgPerHeadDayMS.Value(), 0.0));
  FOutIMOAcc.SetValue(FOutIMOAcc.Value() + dt * std::max(FOutkgPerHeadDayMO.Value(), 0.0));
  // Same fractional utilization as the open offer (see sim_feed.h).
  FOutConsumpMO.SetValue(FOutIMOAcc.Value() / FLcUtilization);
}

std::string TSimStaticSupplement::GetStateStr() const {
  const NumberFormat& format = NumberFormat::Current();
  auto line = [&](const char* label, double value) {
    return std::string(label) + " = " + format.General(value);
  };
  const std::vector<std::string> lines = {
      "FeedName = " + FFeedName,
      "Id = " + std::to_string(FId),
      line("Diet Utilization", FLcUtilization),
      line("Price", FPrice.ToDouble()),
      line("Supplement Utilization", FUtilization),
      line("Supplement DM Offered", FOutkgPerHeadDayMS.Value()),
      line("Supplement OM Offered", FOutkgPerHeadDayMO.Value()),
      line("DM%", FOutMS.Value()),
      line("ME", FOutME.Value()),
      line("TDN", FOutTDN.Value()),
      line("ELm", FOutELm.Value()),
      line("ELg", FOutELg.Value()),
      line("EE", FOutEE.Value()),
      line("CP", FOutPB.Value()),
      line("N_FDA", FOutN_FDA.Value()),
      line("PDR", FOutPDR.Value()),
      line("NNP", FOutNNP.Value()),
      line("NDF", FOutFDN.Value()),
      line("ADF", FOutFDA.Value()),
      line("Lignin", FOutLignina.Value()),
      line("VitA", FOutvitA.Value()),
      line("VitD", FOutvitD.Value()),
      line("VitE", FOutvitE.Value()),
      line("Ca", FOutCa.Value()),
      line("P", FOutP.Value()),
      line("K", FOutK.Value()),
      line("S", FOutS.Value()),
      line("Na", FOutNa.Value()),
      line("Mg", FOutMg.Value()),
      line("Co", FOutCo.Value()),
      line("Cu", FOutCu.Value()),
      line("Fe", FOutFe.Value()),
      line("I", FOutI.Value()),
      line("Mn", FOutMn.Value()),
      line("Se", FOutSe.Value()),
      line("Zn", FOutZn.Value()),
  };
  return JoinLinesCrLf(lines);
}

}  // namespace ostrelina
