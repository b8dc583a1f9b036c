#include "models/sim_feed.h"

#include <algorithm>

#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"
#include "models/nrc2000.h"

namespace ostrelina {

SimFeed::SimFeed(Component* owner) : SimObject(owner) {
  auto content = [this](Nutrient n) {
    FOutNutrient[Index(n)] = &AddOutput(CatalogueRow(kFeedContentRows[Index(n)]));
  };
  // Published in this order: the organic contents, the vitamins, Ca and P,
  // the energies, then the other minerals.
  for (Nutrient n : {Nutrient::DM, Nutrient::ME, Nutrient::EE, Nutrient::CP, Nutrient::ADIN, Nutrient::DIP,
                     Nutrient::NPN, Nutrient::NDF, Nutrient::ADF, Nutrient::Lignin, Nutrient::VitA,
                     Nutrient::VitD, Nutrient::VitE, Nutrient::Ca, Nutrient::P}) {
    content(n);
  }
  FOutTDN = &AddOutput(CatalogueRow(vr::NDT_611));
  FOutELm = &AddOutput(CatalogueRow(vr::ELm_613));
  FOutELg = &AddOutput(CatalogueRow(vr::ELg_614));
  for (Nutrient n : {Nutrient::K, Nutrient::S, Nutrient::Na, Nutrient::Cl, Nutrient::Mg, Nutrient::Co,
                     Nutrient::Cu, Nutrient::Fe, Nutrient::I, Nutrient::Mn, Nutrient::Se, Nutrient::Zn}) {
    content(n);
  }
}

void SimFeed::SetState(int codAlimento, double qtty, const NutrientProfile& contents) {
  FLcCodAlimento = codAlimento;
  FLcQtty = qtty;
  for (Nutrient n : kAllNutrients) FOutNutrient[Index(n)]->SetValue(contents[n]);
  const double me = contents[Nutrient::ME];
  FOutTDN->SetValue(nrc2000::METoTDN(me));
  FOutELm->SetValue(nrc2000::NEmFromME(me));
  FOutELg->SetValue(nrc2000::NEgFromME(me));
}

OutputVariable& SimFeed::TDN() {
  FOutTDN->SetValue(nrc2000::METoTDN(OutNutrient(Nutrient::ME).Value()));
  return *FOutTDN;
}

Diet::Diet(Component* owner)
    : SimFeed(owner),
      FOutIMSAcc(AddOutput(CatalogueRow(vr::MS_Ingerida_2401))),
      FOutIMOAcc(AddOutput(CatalogueRow(vr::MO_Ingerida_2402))),
      FOutConsumpMO(AddOutput(CatalogueRow(vr::MO_Consumida_2403))),
      FOutC_Microbiano(AddOutput(CatalogueRow(vr::Crescimento_Microbiano_2404))) {
  // Bacterial crude protein, g per 100 g TDN, until the diet says otherwise.
  FOutC_Microbiano.SetValue(13);
}

std::string Diet::Caption() const {
  return "Dieta " + (FFeedName.empty() ? std::to_string(FId) : FFeedName);
}

void Diet::SetState(const std::string& acessoRegistro, double aproveitamento,
                     const NutrientProfile& contents, double cMicrobiano) {
  // Written so that NaN is refused too.
  if (!(contents[Nutrient::DM] > 0)) throw Exception(Caption() + ": matéria seca deve ser maior que zero");
  if (!(aproveitamento > 0)) {
    throw Exception(Caption() + ": aproveitamento deve ser maior que zero");
  }

  // No feed has more than 10 Mcal ME per kg DM, so a larger value is a TDN.
  NutrientProfile stored = contents;
  if (stored[Nutrient::ME] > 10) stored[Nutrient::ME] = nrc2000::TDNToME(stored[Nutrient::ME]);
  SimFeed::SetState(FLcCodAlimento, FLcQtty, stored);
  FRecordAccess = acessoRegistro;
  FLcUtilization = aproveitamento;
  FOutC_Microbiano.SetValue(cMicrobiano);
}

void Diet::Initialize() {
  FOutIMSAcc.SetValue(0);
  FOutIMOAcc.SetValue(0);
  FOutConsumpMO.SetValue(0);
}

void Diet::Calculate(double dt) {
  if (FInIntake) {
    FOutIMSAcc.SetValue(FOutIMSAcc.Value() + std::max(*FInIntake, 0.0) * dt);
  } else {
    FOutIMSAcc.SetValue(0);
  }
  FOutIMOAcc.SetValue(FOutIMSAcc.Value() * 100 / OutNutrient(Nutrient::DM).Value());
  FOutConsumpMO.SetValue(FOutIMOAcc.Value() / FLcUtilization);
}

}  // namespace ostrelina
