/*
 * Publishes a feed's composition as output variables and, for a diet, integrates the dry matter
 * the mob eats into as-fed matter eaten and supplied. SimFeed::SetState writes every nutrient
 * output and derives TDN, NEm and NEg from ME through nrc2000. Diet::SetState checks and converts
 * its inputs before delegating to SimFeed::SetState. Diet::Initialize empties the accumulators
 * that Calculate adds to at each step.
 */
#include "models/sim_feed.h"

#include <algorithm>

#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"
#include "models/nrc2000.h"

namespace ostrelina {

// Registration order differs from enumeration order, but out_nutrient_ is indexed by nutrient, so
// lookups do not depend on it. The two loops together must name all 27 nutrients, because SetState
// writes through every entry.
SimFeed::SimFeed(Component* owner) : SimObject(owner) {
  auto content = [this](Nutrient n) {
    out_nutrient_[Index(n)] = &AddOutput(CatalogueRow(kFeedContentRows[Index(n)]));
  };
  // Published in this order: the organic contents, the vitamins, Ca and P,
  // the energies, then the other minerals.
  for (Nutrient n : {Nutrient::DM, Nutrient::ME, Nutrient::EE, Nutrient::CP, Nutrient::ADIN, Nutrient::DIP,
                     Nutrient::NPN, Nutrient::NDF, Nutrient::ADF, Nutrient::Lignin, Nutrient::VitA,
                     Nutrient::VitD, Nutrient::VitE, Nutrient::Ca, Nutrient::P}) {
    content(n);
  }
  out_tdn_ = &AddOutput(CatalogueRow(vr::NDT_611));
  out_e_lm_ = &AddOutput(CatalogueRow(vr::ELm_613));
  out_e_lg_ = &AddOutput(CatalogueRow(vr::ELg_614));
  for (Nutrient n : {Nutrient::K, Nutrient::S, Nutrient::Na, Nutrient::Cl, Nutrient::Mg, Nutrient::Co,
                     Nutrient::Cu, Nutrient::Fe, Nutrient::I, Nutrient::Mn, Nutrient::Se, Nutrient::Zn}) {
    content(n);
  }
}

void SimFeed::SetState(int codAlimento, double qtty, const NutrientProfile& contents) {
  lc_cod_alimento_ = codAlimento;
  lc_qtty_ = qtty;
  for (Nutrient n : kAllNutrients) out_nutrient_[Index(n)]->SetValue(contents[n]);
  const double me = contents[Nutrient::ME];
  out_tdn_->SetValue(nrc2000::METoTDN(me));
  out_e_lm_->SetValue(nrc2000::NEmFromME(me));
  out_e_lg_->SetValue(nrc2000::NEgFromME(me));
}

// The TDN output is recomputed from the ME output on each call, so an ME written after SetState is
// reflected.
OutputVariable& SimFeed::TDN() {
  out_tdn_->SetValue(nrc2000::METoTDN(OutNutrient(Nutrient::ME).Value()));
  return *out_tdn_;
}

// Reference members are initialised after SimFeed's constructor, so these four outputs are
// registered after every feed output.
Diet::Diet(Component* owner)
    : SimFeed(owner),
      out_ims_acc_(AddOutput(CatalogueRow(vr::MS_Ingerida_2401))),
      out_imo_acc_(AddOutput(CatalogueRow(vr::MO_Ingerida_2402))),
      out_consump_mo_(AddOutput(CatalogueRow(vr::MO_Consumida_2403))),
      out_c_microbiano_(AddOutput(CatalogueRow(vr::Crescimento_Microbiano_2404))) {
  // Bacterial crude protein, g per 100 g TDN, until the diet says otherwise.
  out_c_microbiano_.SetValue(13);
}

std::string Diet::Caption() const {
  return "Dieta " + (feed_name_.empty() ? std::to_string(id_) : feed_name_);
}

// Both checks run before anything is written, so a refused call leaves the diet as it was.
void Diet::SetState(const std::string& acessoRegistro, double aproveitamento,
                     const NutrientProfile& contents, double cMicrobiano) {
  // Written so that NaN is refused too.
  if (!(contents[Nutrient::DM] > 0)) throw Exception(Caption() + ": matéria seca deve ser maior que zero");
  if (!(aproveitamento > 0)) {
    throw Exception(Caption() + ": aproveitamento deve ser maior que zero");
  }

  // No feed has more than 10 Mcal ME per kg DM, so a larger value is a TDN.
  NutrientProfile stored = contents;
  // Example: an ME of 65 is read as 65 % TDN and converted, while 2.8 is kept as ME.
  if (stored[Nutrient::ME] > 10) stored[Nutrient::ME] = nrc2000::TDNToME(stored[Nutrient::ME]);
  // The diet's own code and quantity are passed back, so they stay unchanged.
  SimFeed::SetState(lc_cod_alimento_, lc_qtty_, stored);
  record_access_ = acessoRegistro;
  lc_utilization_ = aproveitamento;
  out_c_microbiano_.SetValue(cMicrobiano);
}

void Diet::Initialize() {
  out_ims_acc_.SetValue(0);
  out_imo_acc_.SetValue(0);
  out_consump_mo_.SetValue(0);
}

void Diet::Calculate(double dt) {
  // Without a linked intake the accumulator is zeroed at every step, and a negative intake adds
  // nothing. Example: 8 kg/day with dt 1 and DM 88 % gives 8 kg DM, 9.09 kg as-fed matter eaten
  // and, at utilization 0.9, 10.10 kg supplied.
  if (in_intake_) {
    out_ims_acc_.SetValue(out_ims_acc_.Value() + std::max(*in_intake_, 0.0) * dt);
  } else {
    out_ims_acc_.SetValue(0);
  }
  out_imo_acc_.SetValue(out_ims_acc_.Value() * 100 / OutNutrient(Nutrient::DM).Value());
  out_consump_mo_.SetValue(out_imo_acc_.Value() / lc_utilization_);
}

}  // namespace ostrelina
