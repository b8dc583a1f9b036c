#include "models/ration_list.h"

#include "models/variable_catalogue.h"

namespace ostrelina {

RationList::RationList(Component* owner)
    : SimObjectList(owner),
      dummy_ration_(std::make_unique<StaticSupplement>(this)),
      current_ration_(dummy_ration_.get()) {
  auto content = [this](Nutrient n) {
    out_nutrient_[Index(n)] = &AddOutput(CatalogueRow(kFeedContentRows[Index(n)]));
  };
  auto out = [this](vr::Row row) { return &AddOutput(CatalogueRow(row)); };
  // Published in this order: the organic contents, Ca and P, TDN, the other
  // minerals, fibre fractions and vitamins, the energies, then what the
  // ration was eaten and offered.
  for (Nutrient n : {Nutrient::DM, Nutrient::ME, Nutrient::EE, Nutrient::CP, Nutrient::ADIN, Nutrient::DIP,
                     Nutrient::NPN, Nutrient::NDF, Nutrient::Ca, Nutrient::P}) {
    content(n);
  }
  out_tdn_ = out(vr::NDT_611);
  for (Nutrient n : {Nutrient::I, Nutrient::Se, Nutrient::Cu, Nutrient::Mn, Nutrient::Co, Nutrient::Cl,
                     Nutrient::Na, Nutrient::Zn, Nutrient::Mg, Nutrient::S, Nutrient::Fe, Nutrient::K,
                     Nutrient::ADF, Nutrient::Lignin, Nutrient::VitA, Nutrient::VitD, Nutrient::VitE}) {
    content(n);
  }
  out_e_lm_ = out(vr::ELm_613);
  out_e_lg_ = out(vr::ELg_614);
  out_ims_acc_ = out(vr::MS_Ingerida_2401);
  out_imo_acc_ = out(vr::MO_Ingerida_2402);
  out_price_mo_ = out(vr::Preco_MO_1014);
  out_consump_mo_ = out(vr::MO_Consumida_2403);
  outkg_per_head_day_ms_ = out(vr::Dose_Suplemento_MS_1602);
  outkg_per_head_day_mo_ = out(vr::Dose_Suplemento_MO_1601);
  out_c_microbiano_ = out(vr::Crescimento_Microbiano_2404);
  dummy_ration_->SetId(kDummyRationId);
}

// The rations are not the list's: they may already have been freed by the
// model, so the destructor leaves their intake links alone and frees only the
// placeholder (through dummy_ration_).
RationList::~RationList() = default;

void RationList::AddRation(StaticSupplement& simRation) {
  current_index_ = Add(simRation);
  MakeCurrent(simRation);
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
  if (current_index_ < Count()) MakeCurrent(Ration(current_index_));
}

void RationList::MoveNext() {
  if (current_index_ + 1 < Count()) {
    Next();
    MakeCurrent(Ration(current_index_));
  }
}

void RationList::MakeCurrent(StaticSupplement& ration) {
  current_ration_->UnLink();
  current_ration_ = &ration;
  current_ration_->LinkMobIntake(in_mob_intake_);
}

void RationList::LinkIntake(ExternalVariable& variable) {
  variable.Connect(in_mob_intake_);
  current_ration_->LinkMobIntake(in_mob_intake_);
}

void RationList::LinkIntake(const Extended* variable) {
  in_mob_intake_ = variable;
  current_ration_->LinkMobIntake(in_mob_intake_);
}

void RationList::Initialize() {
  SimObjectList::Initialize();
  // Every ration starts the run with empty accumulators, not only the one
  // current now: the feeding events will make the others current later.
  for (int i = 0; i < Count(); ++i) Ration(i).Init();
  dummy_ration_->Init();
  Calculate(0);
}

void RationList::Calculate(double dt) {
  StaticSupplement& r = *current_ration_;
  r.Calc(dt);

  const auto& contents = r.NutrientOutputs();
  for (std::size_t n = 0; n < out_nutrient_.size(); ++n) out_nutrient_[n]->SetValue(contents[n]->Value());
  out_tdn_->SetValue(r.TDN().Value());
  out_e_lm_->SetValue(r.OutELm().Value());
  out_e_lg_->SetValue(r.OutELg().Value());
  out_ims_acc_->SetValue(r.OutIMSAcc().Value());
  out_imo_acc_->SetValue(r.OutIMOAcc().Value());
  out_price_mo_->SetValue(r.Price().ToDouble());
  out_consump_mo_->SetValue(r.OutConsumpMO().Value());
  outkg_per_head_day_ms_->SetValue(r.OutkgPerHeadDayMS().Value());
  outkg_per_head_day_mo_->SetValue(r.OutkgPerHeadDayMO().Value());
  out_c_microbiano_->SetValue(r.OutMicrobialCp().Value());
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
