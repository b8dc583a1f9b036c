/*
 * Holds paddocks owned elsewhere, one of them current, and stands between them and the rest of the
 * model. The constructor registers the list's outputs and records each part output's (part,
 * nutrient) position. MakeCurrent moves the grazing links from the old current paddock to the new
 * one and re-pairs its outputs with the list's. Calculate then steps only that paddock and copies
 * its values out. The Link methods keep each input pointer so that a paddock made current later
 * gets it too. Initialize must run after the paddocks are added.
 */
#include "models/paddock_list.h"

#include "models/variable_catalogue.h"

namespace ostrelina {

// current_paddock_ starts on the placeholder so that Link calls made before any AddPaddock have a
// target; this relies on dummy_paddock_ being declared before current_paddock_.
PaddockList::PaddockList(Component* owner)
    : SimObjectList(owner),
      dummy_paddock_(std::make_unique<PaddockModel>(this)),
      current_paddock_(dummy_paddock_.get()),
      out_leaf_mass_(AddOutput(CatalogueRow(vr::Massa_folhas_1801))),
      out_stem_mass_(AddOutput(CatalogueRow(vr::Massa_hastes_1802))),
      out_dead_mass_(AddOutput(CatalogueRow(vr::Massa_Material_Morto_1803))),
      out_herbage_mass_(AddOutput(CatalogueRow(vr::Massa_Forragem_1813))),
      out_stocking_rate_(AddOutput(CatalogueRow(vr::Taxa_Lotacao_1814))) {
  // published is the next free slot of published_parts_, so that array keeps the exact order in
  // which part outputs are registered.
  std::size_t published = 0;
  auto publish = [&](HerbagePart part, Nutrient n, vr::Row row) {
    out_part_[Index(part)][Index(n)] = &AddOutput(CatalogueRow(row));
    published_parts_[published++] = {Index(part), Index(n)};
  };
  // Grazed contents are registered nutrient by nutrient, each for every part (with leaf, stem and
  // dead, the first row fills slots 0 to 2). After them come the fixed contents, part by part in
  // kFixedPublicationOrder.
  for (const HerbagePartRows& r : kGrazedPartOutputs) {
    for (HerbagePart part : kHerbageParts) publish(part, r.nutrient, r.rows[Index(part)]);
  }
  for (HerbagePart part : kHerbageParts) {
    for (Nutrient n : kFixedPublicationOrder) publish(part, n, FixedPartRows(n)->rows[Index(part)]);
  }
  // Registered after all part outputs, so these two come last in the output order.
  outperha_intake_rate_ = &AddOutput(CatalogueRow(vr::Tx_Desaparecimento_Pasto_1870));
  out_pasture_acc_rate_ = &AddOutput(CatalogueRow(vr::TAF_7200));
  dummy_paddock_->SetId(kDummyPaddockId);
  dummy_paddock_->SetPlaceholderState();
}

// The paddocks are not the list's: they may already have been freed by the
// model, so the destructor leaves their links alone and frees only the
// placeholder.
PaddockList::~PaddockList() = default;

// Add returns the new paddock's index. Each added paddock becomes current, so after several adds
// the last one is current until Initialize selects the first.
void PaddockList::AddPaddock(PaddockModel& paddock) { MakeCurrent(Add(paddock)); }

// Linear search; with duplicate codes the first match wins.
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

// Returning early when the paddock is already current avoids unlinking and relinking it.
void PaddockList::MoveNext(int id) {
  const int index = IndexOfCode(id);
  if (index >= Count()) return;
  // An absent code (-1) fails here, on the item access.
  PaddockModel& paddock = Paddock(index);
  // The first paddock is selected (and relinked) again even when current.
  if (index != 0 && &paddock == current_paddock_) return;
  MakeCurrent(index);
}

// At the last paddock nothing changes: with 3 paddocks and index 2, 3 < 3 fails.
void PaddockList::MoveNext() {
  if (current_index_ + 1 < Count()) MakeCurrent(current_index_ + 1);
}

// The old paddock is unlinked before the switch so it stops reading grazing inputs. Climate and
// growth links are not moved here, because Initialize gives them to every paddock.
void PaddockList::MakeCurrent(int index) {
  current_paddock_->UnlinkGrazing();
  current_index_ = index;
  current_paddock_ = &Paddock(index);
  LinkGrazing(*current_paddock_);
  FollowCurrentPaddock();
}

// The copy pairs must be rebuilt on each change of paddock; otherwise Calculate would keep
// publishing the previous paddock's part values.
void PaddockList::FollowCurrentPaddock() {
  const PaddockModel& p = *current_paddock_;
  const HerbagePartOutputs& from = p.PartOutputs();
  for (std::size_t i = 0; i < published_parts_.size(); ++i) {
    const auto [part, n] = published_parts_[i];
    part_copies_[i] = {from[part][n], out_part_[part][n]};
  }
  // The reference feeds do not change during a run: their contents are
  // taken when the paddock becomes current (and again when the run starts).
  part_contents_[Index(HerbagePart::Leaf)] = p.RefLeaf().nutrients_;
  part_contents_[Index(HerbagePart::Stem)] = p.RefStem().nutrients_;
  part_contents_[Index(HerbagePart::Dead)] = p.Dead().nutrients_;
}

// Only the six grazing inputs follow the mob; the climate inputs stay linked to every paddock.
void PaddockList::LinkGrazing(PaddockModel& paddock) const {
  paddock.LinkLeafIntake(in_leaf_intake_);
  paddock.LinkStemIntake(in_stem_intake_);
  paddock.LinkDeadIntake(in_dead_intake_);
  paddock.LinkNAnimals(in_n_animals_);
  paddock.LinkMEDemand(in_me_demand_);
  paddock.LinkAvgLW(in_avg_lw_);
}

// In each pair of overloads the list's pointer is set first, either by v.Connect or directly, and
// then handed to the current paddock. Keeping it lets MakeCurrent relink it later.
void PaddockList::LinkLeafIntake(ExternalVariable& v) {
  v.Connect(in_leaf_intake_);
  current_paddock_->LinkLeafIntake(in_leaf_intake_);
}

void PaddockList::LinkLeafIntake(const Extended* p) {
  in_leaf_intake_ = p;
  current_paddock_->LinkLeafIntake(p);
}

void PaddockList::LinkStemIntake(ExternalVariable& v) {
  v.Connect(in_stem_intake_);
  current_paddock_->LinkStemIntake(in_stem_intake_);
}

void PaddockList::LinkStemIntake(const Extended* p) {
  in_stem_intake_ = p;
  current_paddock_->LinkStemIntake(p);
}

void PaddockList::LinkDeadIntake(ExternalVariable& v) {
  v.Connect(in_dead_intake_);
  current_paddock_->LinkDeadIntake(in_dead_intake_);
}

void PaddockList::LinkDeadIntake(const Extended* p) {
  in_dead_intake_ = p;
  current_paddock_->LinkDeadIntake(p);
}

void PaddockList::LinkNAnimals(ExternalVariable& v) {
  v.Connect(in_n_animals_);
  current_paddock_->LinkNAnimals(in_n_animals_);
}

void PaddockList::LinkNAnimals(const Extended* p) {
  in_n_animals_ = p;
  current_paddock_->LinkNAnimals(p);
}

void PaddockList::LinkMEDemand(ExternalVariable& v) {
  v.Connect(in_me_demand_);
  current_paddock_->LinkMEDemand(in_me_demand_);
}

void PaddockList::LinkMEDemand(const Extended* p) {
  in_me_demand_ = p;
  current_paddock_->LinkMEDemand(p);
}

void PaddockList::LinkAvgLW(ExternalVariable& v) {
  v.Connect(in_avg_lw_);
  current_paddock_->LinkAvgLW(in_avg_lw_);
}

void PaddockList::LinkAvgLW(const Extended* p) {
  in_avg_lw_ = p;
  current_paddock_->LinkAvgLW(p);
}

// Climate inputs reach only the current paddock here; Initialize passes them to every paddock.
void PaddockList::LinkMinT(ExternalVariable& v) {
  v.Connect(in_min_t_);
  current_paddock_->LinkMinT(in_min_t_);
}

void PaddockList::LinkMinT(const Extended* p) {
  in_min_t_ = p;
  current_paddock_->LinkMinT(p);
}

void PaddockList::LinkMeanT(ExternalVariable& v) {
  v.Connect(in_mean_t_);
  current_paddock_->LinkMeanT(in_mean_t_);
}

void PaddockList::LinkMeanT(const Extended* p) {
  in_mean_t_ = p;
  current_paddock_->LinkMeanT(p);
}

void PaddockList::LinkMaxT(ExternalVariable& v) {
  v.Connect(in_max_t_);
  current_paddock_->LinkMaxT(in_max_t_);
}

void PaddockList::LinkMaxT(const Extended* p) {
  in_max_t_ = p;
  current_paddock_->LinkMaxT(p);
}

void PaddockList::LinkPastureAccumulation(ExternalVariable& v) {
  v.Connect(in_pasture_accumulation_);
  current_paddock_->LinkPastureAccumulation(in_pasture_accumulation_);
}

void PaddockList::LinkPastureAccumulation(const Extended* p) {
  in_pasture_accumulation_ = p;
  current_paddock_->LinkPastureAccumulation(p);
}

void PaddockList::Initialize() {
  SimObjectList::Initialize();
  // Climate links come before the first paddock is selected and before Init, so every paddock
  // starts with its inputs in place.
  for (int i = 0; i < Count(); ++i) {
    PaddockModel& paddock = Paddock(i);
    paddock.LinkMinT(in_min_t_);
    paddock.LinkMeanT(in_mean_t_);
    paddock.LinkMaxT(in_max_t_);
    paddock.LinkRad(in_rad_);
    paddock.LinkPastureAccumulation(in_pasture_accumulation_);
  }
  // Selecting by the first paddock's code resets the current paddock left by the adds and rebuilds
  // the copy pairs.
  if (Count() > 0) MoveNext(Paddock(0).Id());
  for (int i = 0; i < Count(); ++i) Paddock(i).Init();
  // Passing dt = 0 publishes the starting values without growing or grazing.
  Calculate(0);
}

void PaddockList::Calculate(double dt) {
  // With no paddocks the outputs keep their previous values.
  if (Count() == 0) return;
  PaddockModel& p = *current_paddock_;
  // Only real days grow and graze the paddock. The run's first day is
  // calculated at time 0 too, so the test is on the step, not the clock
  // (testing the clock would lose the first day's growth and grazing).
  if (dt > 0) p.Calc(dt);

  out_leaf_mass_.SetValue(p.OutLeafMass().Value());
  out_stem_mass_.SetValue(p.OutStemMass().Value());
  out_dead_mass_.SetValue(p.OutDeadMass().Value());
  out_herbage_mass_.SetValue(p.OutHerbageMass().Value());
  out_stocking_rate_.SetValue(p.OutStockingRate().Value());
  // Walks the pairs built by FollowCurrentPaddock, in registration order.
  for (const auto& [from, to] : part_copies_) to->SetValue(from->Value());
  outperha_intake_rate_->SetValue(p.OutperhaDisapRate().Value());
  out_pasture_acc_rate_->SetValue(p.OutPastureAccumulationRate().Value());
}

std::string PaddockList::GetStateStr() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    // The label uses the position in the list, not the paddock code, and lines end in CR LF.
    text += "Paddock " + std::to_string(i) + "\r\n";
    text += Paddock(i).GetStateStr();
  }
  return text;
}

}  // namespace ostrelina
