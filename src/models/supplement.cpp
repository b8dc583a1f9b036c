/*
 * Models a supplement fed at a set daily amount per head, kept as an MO amount and an MS amount
 * next to the Diet nutrient profile it inherits. SetState configures the Diet part and then
 * derives the MS offer from the MO offer and the DM percentage. Calculate uses the Diet logic when
 * the MO offer is negative. Otherwise it accumulates the offered amounts itself. GetStateStr
 * prints the parameters and the current nutrient outputs.
 */
#include "models/supplement.h"

#include <algorithm>
#include <vector>

#include "common/number_format.h"
#include "kernel/text_file.h"
#include "models/variable_catalogue.h"

namespace ostrelina {

StaticSupplement::StaticSupplement(Component* owner)
    : Diet(owner),
      outkg_per_head_day_ms_(AddOutput(CatalogueRow(vr::Dose_Suplemento_MS_1602))),
      outkg_per_head_day_mo_(AddOutput(CatalogueRow(vr::Dose_Suplemento_MO_1601))) {}

void StaticSupplement::SetState(const std::string& acessoRegistro, double dailyMOSupply,
                                    double aproveitamento, const NutrientProfile& contents,
                                    double cMicrobiano) {
  Diet::SetState(acessoRegistro, aproveitamento, contents, cMicrobiano);
  // A negative MO supply is stored here as 0, so it cannot select the at-will branch of Calculate.
  // The MS line below still uses the value as given.
  outkg_per_head_day_mo_.SetValue(dailyMOSupply >= 0 ? dailyMOSupply : 0);
  // DM is a percentage, so with DM 88 and 2 kg MO per day the MS offer is 88 × 2 / 100 = 1.76 kg.
  outkg_per_head_day_ms_.SetValue(contents[Nutrient::DM] * dailyMOSupply / 100);
}

// Uses the DM output currently published rather than a profile argument. It stores the value
// unclamped, so a negative value here switches Calculate to the Diet path.
void StaticSupplement::SetkgperheadDayMO(double value) {
  outkg_per_head_day_mo_.SetValue(value);
  outkg_per_head_day_ms_.SetValue(value * OutNutrient(Nutrient::DM).Value() / 100);
}

void StaticSupplement::Calculate(double dt) {
  if (outkg_per_head_day_mo_.Value() < 0) {
    // Fed at will: the mob's intake says what was eaten.
    Diet::Calculate(dt);
    return;
  }
  // Each step adds dt times the daily offer, so a 1.76 kg MS offer adds 1.76 per one-day step.
  // After 10 kg MO has been offered, a utilization of 0.8 gives a consumption of 10 / 0.8 = 12.5
  // kg.
  out_ims_acc_.SetValue(out_ims_acc_.Value() + dt * std::max(outkg_per_head_day_ms_.Value(), 0.0));
  out_imo_acc_.SetValue(out_imo_acc_.Value() + dt * std::max(outkg_per_head_day_mo_.Value(), 0.0));
  // Same fractional utilization as the open offer (see sim_feed.h).
  out_consump_mo_.SetValue(out_imo_acc_.Value() / lc_utilization_);
}

// Numbers use the current NumberFormat, so the same state prints differently under another locale
// setting.
std::string StaticSupplement::GetStateStr() const {
  const NumberFormat& format = NumberFormat::Current();
  auto line = [&](const char* label, double value) {
    return std::string(label) + " = " + format.General(value);
  };
  const std::vector<std::string> lines = {
      "FeedName = " + feed_name_,
      "Id = " + std::to_string(id_),
      line("Diet Utilization", lc_utilization_),
      line("Price", price_.ToDouble()),
      line("Supplement Utilization", utilization_),
      line("Supplement DM Offered", outkg_per_head_day_ms_.Value()),
      line("Supplement OM Offered", outkg_per_head_day_mo_.Value()),
      line("DM%", OutNutrient(Nutrient::DM).Value()),
      line("ME", OutNutrient(Nutrient::ME).Value()),
      line("TDN", out_tdn_->Value()),
      line("ELm", out_e_lm_->Value()),
      line("ELg", out_e_lg_->Value()),
      line("EE", OutNutrient(Nutrient::EE).Value()),
      line("CP", OutNutrient(Nutrient::CP).Value()),
      line("N_FDA", OutNutrient(Nutrient::ADIN).Value()),
      line("PDR", OutNutrient(Nutrient::DIP).Value()),
      line("NNP", OutNutrient(Nutrient::NPN).Value()),
      line("NDF", OutNutrient(Nutrient::NDF).Value()),
      line("ADF", OutNutrient(Nutrient::ADF).Value()),
      line("Lignin", OutNutrient(Nutrient::Lignin).Value()),
      line("VitA", OutNutrient(Nutrient::VitA).Value()),
      line("VitD", OutNutrient(Nutrient::VitD).Value()),
      line("VitE", OutNutrient(Nutrient::VitE).Value()),
      line("Ca", OutNutrient(Nutrient::Ca).Value()),
      line("P", OutNutrient(Nutrient::P).Value()),
      line("K", OutNutrient(Nutrient::K).Value()),
      line("S", OutNutrient(Nutrient::S).Value()),
      line("Na", OutNutrient(Nutrient::Na).Value()),
      line("Mg", OutNutrient(Nutrient::Mg).Value()),
      line("Co", OutNutrient(Nutrient::Co).Value()),
      line("Cu", OutNutrient(Nutrient::Cu).Value()),
      line("Fe", OutNutrient(Nutrient::Fe).Value()),
      line("I", OutNutrient(Nutrient::I).Value()),
      line("Mn", OutNutrient(Nutrient::Mn).Value()),
      line("Se", OutNutrient(Nutrient::Se).Value()),
      line("Zn", OutNutrient(Nutrient::Zn).Value()),
  };
  // The lines are joined with CR LF separators in the order listed.
  return JoinLinesCrLf(lines);
}

}  // namespace ostrelina
