/*
 * Simulates a mob of cattle fed on pasture, on trough rations or on both, and condenses the run
 * into result rows per feeding period and for the whole run. CreateModels makes the submodels,
 * LinkModels wires each one's outputs into the inputs of the others, and the contents (paddocks,
 * monthly growth rates, rations) and the feeding events are added before Run. Each event that
 * fires after time 0 first closes the period that just ended (NextPeriod, then ClosePeriod) and
 * then switches the diet, paddock and daily costs. CloseRun closes the last period and fills the
 * whole-run figures. The shared state is period_nb_, the last_acc_* run totals and the result
 * rows, which later closes read back by period index.
 */
#include "scenario/growing_finishing_model.h"

#include <cmath>

#include "common/not_given.h"
#include "common/number_format.h"
#include "kernel/sim_control.h"
#include "kernel/text_file.h"
#include "models/variable_catalogue.h"
#include "models/climate_data.h"
#include "models/economics.h"
#include "models/grazing_intake.h"
#include "models/paddock.h"
#include "models/paddock_list.h"
#include "models/pasture_accumulation.h"
#include "models/ration_list.h"
#include "models/mob_model.h"
#include "models/slaughter_prices.h"
#include "models/supplement.h"
#include "models/technology_adjustment.h"

namespace ostrelina {

// The result rows are registered after BuildModel, so CreateResults always finds the submodels
// that its closes read from.
GrowingFinishingModel::GrowingFinishingModel(Component* owner, SimulationControl* simControl,
                                                 DynDataStore* dataStore)
    : SysDynModel(owner, simControl, dataStore) {
  BuildModel();
  CreateResults();
}

GrowingFinishingModel::~GrowingFinishingModel() = default;

void GrowingFinishingModel::CreateModels() {
  // Creation order is the daily calculation order.
  climate_data_ = &sim_control_->CreateOwned<ClimateData>();
  pasture_acc_rates_ = &sim_control_->CreateOwned<PastureAccumulation>();
  diets_list_ = &sim_control_->CreateOwned<RationList>();
  paddocks_list_ = &sim_control_->CreateOwned<PaddockList>();
  technology_adj_ = &sim_control_->CreateOwned<TechnologyAdjustment>();
  sim_grazing_intake_ = &sim_control_->CreateOwned<GrazingIntakeModel>();
  slaughter_prices_ = &sim_control_->CreateOwned<SlaughterPriceTable>();
  sim_bovine_ = &sim_control_->CreateOwned<MobModel>();
  sim_economics_ = &sim_control_->CreateOwned<EconomicsModel>();
  // A handler that does nothing is installed, so a new optimum gross margin found by the economics
  // model sets off no action in this model.
  sim_economics_->SetOnNewOptimumGM([](Object&) {});
}

// Wiring only: no value is computed here, and each Link call binds an input to the live output of
// another submodel for the whole run.
void GrowingFinishingModel::LinkModels() {
  GrazingIntakeModel& intake = *sim_grazing_intake_;
  PaddockList& paddocks = *paddocks_list_;
  RationList& rations = *diets_list_;
  MobModel& mob = *sim_bovine_;
  TechnologyAdjustment& technology = *technology_adj_;
  EconomicsModel& economics = *sim_economics_;

  // Grazing intake: the herbage of the current paddock, part by part, and
  // the trough side, from the current ration.
  intake.LinkLeafMass(paddocks.OutLeafMass());
  intake.LinkStemMass(paddocks.OutStemMass());
  intake.LinkDeadMass(paddocks.OutDeadMass());
  // The mixed nutrients come from the paddock list's OutPart outputs, but the fibre and vitamins
  // in the next loop come from PartContent instead; each nutrient is also paired with the matching
  // content of the current ration for the trough side.
  for (Nutrient n : GrazingIntakeModel::kMixedNutrients) {
    for (HerbagePart part : kHerbageParts) intake.LinkPart(part, n, paddocks.OutPart(part, n));
    intake.LinkTrough(n, rations.OutNutrient(n));
  }
  for (Nutrient n : GrazingIntakeModel::kFibreAndVitamins) {
    for (HerbagePart part : kHerbageParts) intake.LinkPart(part, n, paddocks.PartContent(part, n));
    intake.LinkTrough(n, rations.OutNutrient(n));
  }
  // Supplement offer, DM and NDF are taken from whichever ration the list has selected, so a
  // feeding event that changes the selection changes what the intake model sees from the next day
  // on.
  intake.LinkSupplMass(rations.OutkgPerHeadDayMS());
  intake.LinkSupplDM(rations.OutNutrient(Nutrient::DM));
  intake.LinkSupplNDF(rations.OutNutrient(Nutrient::NDF));

  // Grazing intake: the animal and its technology.
  intake.LinkIMSAdj(mob.OutIMSAdj());
  intake.LinkMEDemand(mob.OutMEDemand());
  intake.LinkAvgLW(mob.OutCurrLW());
  intake.LinkNutDMIFactor(mob.OutNutDMIFactor());
  intake.LinkRumenDIPFactor(mob.DIPConstraint());
  intake.LinkDMIMult(technology.TechDmiMult());

  // Paddocks: weather, the mob, what it ate yesterday and the growth rate.
  paddocks.LinkMinT(climate_data_->MinT());
  paddocks.LinkMeanT(climate_data_->MeanT());
  paddocks.LinkMaxT(climate_data_->MaxT());
  paddocks.LinkRad(climate_data_->Rad());
  paddocks.LinkNAnimals(mob.OutNAnimals());
  paddocks.LinkAvgLW(mob.OutCurrLW());
  paddocks.LinkMEDemand(mob.OutMEDemand());
  paddocks.LinkLeafIntake(intake.OutLeafDMI());
  paddocks.LinkStemIntake(intake.OutStemDMI());
  paddocks.LinkDeadIntake(intake.OutDeadDMI());
  paddocks.LinkPastureAccumulation(pasture_acc_rates_->PGR());

  // The ration list is told the mob's intake, which closes the loop between what the mob eats and
  // what the trough supplies.
  rations.LinkIntake(mob.OutDMI());

  // The mob: technology, intake and the ration's fat, N and microbial yield.
  mob.LinkTechSMult(technology.TechSMult());
  mob.LinkTechMatureWeightMult(technology.TechMatureWeightMult());
  mob.LinkTechMaintMult(technology.TechMaintMult());
  mob.LinkTechRumenEffMult(technology.TechRumenEffMult());
  mob.LinkGrazingTime(intake.OutGrazingTime());
  mob.LinkIngestaME(intake.OutIngesta(Nutrient::ME));
  mob.LinkIngestaCP(intake.OutIngesta(Nutrient::CP));
  mob.LinkIngestaDIP(intake.OutIngesta(Nutrient::DIP));
  mob.LinkDMI(intake.OutTotalDMI());
  mob.LinkIngestaEE(rations.OutNutrient(Nutrient::EE));
  mob.LinkMicrobialCp(rations.OutMicrobialCp());
  mob.LinkIngestaNFDA(rations.OutNutrient(Nutrient::ADIN));

  // Economics.
  economics.LinkStockingRate(paddocks.OutStockingRate());
  economics.LinkMSRacao(rations.OutNutrient(Nutrient::DM));
  economics.LinkOMCost(rations.OutPriceMO());
  economics.LinkDMI(intake.OutFedOnTroughDMI());
  economics.LinkCwtGain(mob.OutInstCWTGain());
  economics.LinkCwt(mob.OutCarcassWt());
  economics.LinkAccCwtGain(mob.OutAccCWTGain());
  // The six class prices, and the tables behind them for the check that
  // quotations exist wherever a price is read.
  economics.LinkSlaughterPrices(*slaughter_prices_);
  economics.LinkTechCost(technology.TechDailyCost());
}

// The row's metadata comes from the variable catalogue. The object lives on the heap, so the raw
// pointer it returns stays valid after the unique_ptr is moved into AddOutput, for as long as the
// model keeps that output.
PeriodResult* GrowingFinishingModel::AddResult(int row) {
  auto result = std::make_unique<PeriodResult>(CatalogueRow(static_cast<vr::Row>(row)));
  PeriodResult* raw = result.get();
  AddOutput(std::move(result));
  return raw;
}

// Registration order fixes each row's output index, which Result(index) and ResultCount() use;
// every row here is a PeriodResult.
void GrowingFinishingModel::CreateResults() {
  out_data_inicial_ = AddResult(vr::DATA_INICIAL_5200);
  out_data_final_ = AddResult(vr::DATA_FINAL_5201);
  out_pv_inicial_periodo_ = AddResult(vr::PV_INICIAL_PERIODO_5043);
  out_pv_final_periodo_ = AddResult(vr::PV_FINAL_PERIODO_5044);
  out_ims_ = AddResult(vr::IMS_5238);
  out_gmd_ = AddResult(vr::GMD_5239);
  out_peso_inicial_ = AddResult(vr::PESO_INICIAL_5236);
  out_peso_final_ = AddResult(vr::PESO_FINAL_5237);
  out_ingestao_total_forragem_ = AddResult(vr::IMS_FORRAGEM_TOTAL_5040);
  out_ingestao_total_suplemento_ = AddResult(vr::QTDE_SUPLEMENTO_TOTAL_5041);
  out_ingestao_total_ = AddResult(vr::IMS_TOTAL_5050);
  out_ganho_peso_total_periodo_ = AddResult(vr::GDP_PERIODO_5042);
  out_ingestao_forragem_periodo_ = AddResult(vr::IMS_FORRAGEM_PERIODO_5045);
  out_ingestao_suplemento_periodo_ = AddResult(vr::QTDE_SUPLEMENTO_PERIODO_5046);
  out_massa_in_forragem_ = AddResult(vr::MF_INICIAL_5048);
  out_massa_fin_forragem_ = AddResult(vr::MF_FINAL_5049);
  out_duracao_total_ = AddResult(vr::DURACAO_TOTAL_5038);
  out_duracao_periodo_ = AddResult(vr::DURACAO_PERIODO_5039);
  out_massa_inicial_ = AddResult(vr::MASSA_INICIAL_5202);
  out_massa_media_ = AddResult(vr::MASSA_MEDIA_5203);
  out_massa_final_ = AddResult(vr::MF_FINAL_5047);
  out_massa_pre_ = AddResult(vr::MASSA_PRE_5204);
  out_massa_pos_ = AddResult(vr::MASSA_POS_5205);
  out_folha_ = AddResult(vr::FOLHA_5206);
  out_haste_ = AddResult(vr::COLMO_5207);
  out_material_morto_ = AddResult(vr::MATERIAL_MORTO_5208);
  out_consumo_acumulado_ = AddResult(vr::CONSUMO_ACUMULADO_5216);
  out_fdn_pv_ = AddResult(vr::FDN_PV_5217);
  out_ims_pv_ = AddResult(vr::IMS_PV_5218);
  out_taxa_acumulo_ = AddResult(vr::TAXA_ACUMULO_5222);
  out_taxa_lotacao_ = AddResult(vr::TAXA_LOTACAO_5223);
  out_taxa_lotacao_periodo_ = AddResult(vr::TAXA_LOTACAO_PERIODO_5051);
  out_teor_ndt_ingesta_ = AddResult(vr::TEOR_NDT_INGESTA_5224);
  out_teor_ee_ingesta_ = AddResult(vr::TEOR_EE_INGESTA_5225);
  out_teor_nnp_ingesta_ = AddResult(vr::TEOR_NNP_INGESTA_5226);
  out_teor_fdn_ingesta_ = AddResult(vr::TEOR_FDN_INGESTA_5227);
  out_ims_pastagem_ = AddResult(vr::IMS_PASTAGEM_5228);
  out_teor_ndt_pastagem_ = AddResult(vr::TEOR_NDT_PASTAGEM_5229);
  out_teor_pb_pastagem_ = AddResult(vr::TEOR_PB_PASTAGEM_5230);
  out_teor_pdr_pastagem_ = AddResult(vr::TEOR_PDR_PASTAGEM_5231);
  out_ims_suplemento_ = AddResult(vr::IMS_SUPLEMENTO_5232);
  out_teor_ndt_suplemento_ = AddResult(vr::TEOR_NDT_SUPLEMENTO_5233);
  out_teor_pb_suplemento_ = AddResult(vr::TEOR_PB_SUPLEMENTO_5234);
  out_teor_pdr_suplemento_ = AddResult(vr::TEOR_PDR_SUPLEMENTO_5235);
  // Crude protein, with the calcium/phosphorus ratio registered among its rows.
  nutrients_[0].Ingesta = AddResult(vr::PB_INGESTA_5240);
  // Registered between the CP intake row and the CP requirement row, so the Ca:P ratio sits among
  // the CP rows while the CP rows themselves still use the consecutive catalogue rows 5240 to
  // 5243.
  out_ca_p_ = AddResult(vr::RELACAO_CA_P_5062);
  nutrients_[0].Exigencia = AddResult(vr::PB_INGESTA_5240 + 1);
  nutrients_[0].Diferenca = AddResult(vr::PB_INGESTA_5240 + 2);
  nutrients_[0].Suplemento = AddResult(vr::PB_INGESTA_5240 + 3);
  // The other nineteen nutrients, four consecutive rows each.
  for (size_t n = 1; n < nutrients_.size(); ++n) {
    // Nutrient n uses four consecutive catalogue rows after PDR_INGESTA_5244: n = 1 takes 5244 to
    // 5247, n = 2 takes 5248 to 5251, and n = 19 takes 5316 to 5319.
    const int first = vr::PDR_INGESTA_5244 + 4 * static_cast<int>(n - 1);
    // Elements of a braced initializer list are evaluated left to right, so the four rows are
    // registered, and get their indexes, in intake, requirement, difference, supplement order.
    nutrients_[n] = {AddResult(first), AddResult(first + 1), AddResult(first + 2), AddResult(first + 3)};
  }
  out_ganho_medio_diario_geral_ = AddResult(vr::GANHO_MEDIO_DIARIO_5002);
  out_ganho_peso_total_geral_ = AddResult(vr::GANHO_PESO_TOTAL_5003);
  out_ingestao_media_materia_seca_ = AddResult(vr::INGESTAO_MEDIA_MATERIA_SECA_5006);
  out_ingestao_total_materia_seca_ = AddResult(vr::INGESTAO_TOTAL_MATERIA_SECA_5007);
  out_custo_diario_alimentacao_final_ = AddResult(vr::CUSTO_DIARIO_ALIMENTACAO_FINAL_5016);
  out_custo_medio_diario_final_ = AddResult(vr::CUSTO_MEDIO_DIARIO_FINAL_5017);
  out_custo_ganho_final_ = AddResult(vr::CUSTO_GANHO_FINAL_5018);
  out_custo_total_alimentacao_final_ = AddResult(vr::CUSTO_TOTAL_ALIMENTACAO_FINAL_5020);
  out_custos_variaveis_exceto_alimentacao_final_ = AddResult(vr::CUSTOS_VARIAVEIS_EXCETO_ALIMENTACAO_FINAL_5021);
  out_custo_total_final_ = AddResult(vr::CUSTO_TOTAL_FINAL_5022);
  out_user_adj_cp_ = AddResult(vr::AJUSTE_PB_5052);
  out_user_adj_dmi_ = AddResult(vr::AJUSTE_IMS_5053);
  out_rendimento_ = AddResult(vr::RENDIMENTO_CARCACA_5054);
  out_conversao_final_ = AddResult(vr::CONVERSAO_FINAL_5055);
  out_dias_por_arroba_ = AddResult(vr::DIAS_ARROBA_5056);
  out_dias_por_arroba_periodo_ = AddResult(vr::DIAS_ARROBA_PERIODO_5057);
  out_conversao_periodo_ = AddResult(vr::CONVERSAO_PERIODO_5058);
  out_ims_pv_periodo_ = AddResult(vr::IMS_PV_5059);
  out_imo_ = AddResult(vr::IMS_PV_5060);
  out_imo_periodo_ = AddResult(vr::IMS_PV_5061);
  revenue_ = AddResult(vr::RECEITA_FINAL_5063);
  gross_margin_ = AddResult(vr::MARGEM_BRUTA_PROJETADA_FINAL_5024);
  npv_ = AddResult(vr::VALOR_PRESENTE_LIQUIDO_FINAL_5025);
  irr_ = AddResult(vr::IRR_FINAL_5026);
  break_even_sale_price_ = AddResult(vr::PRECO_EQUILIBRIO_VENDA_5064);
  break_even_purchase_price_ = AddResult(vr::PRECO_EQUILIBRIO_COMPRA_5065);
}

// The cast holds because every output this model registers comes through AddResult.
PeriodResult& GrowingFinishingModel::Result(int index) const {
  return static_cast<PeriodResult&>(OutputVar(index));
}

// Adds one value to the row's per-period series. NaN or infinity, for instance from a period of
// zero days, is stored as -1, the marker for a figure that was not worked out.
void GrowingFinishingModel::Append(PeriodResult* result, double value) {
  result->AddNextValue(std::isfinite(value) ? value : -1);
}

// Sets the row's single whole-run value, with the same NaN-and-infinity-to-minus-one rule as
// Append.
void GrowingFinishingModel::Put(PeriodResult* result, double value) {
  result->SetValue(std::isfinite(value) ? value : -1);
}

// A time-based average of the stored series between the two simulation times, where times are days
// counted from the run's start.
double GrowingFinishingModel::PeriodAverage(ExternalVariable& variable, double startTime,
                                              double endTime) const {
  return dyn_data_store_->VectorOf(variable).AverageByTime(startTime, endTime);
}

double GrowingFinishingModel::PeriodContent(ExternalVariable& variable, double startTime,
                                              double endTime) const {
  // The days eaten in the period: the record at its start time closed the
  // day before (the previous period's diet, or the setup of day 0).
  const VariableVector& series = dyn_data_store_->VectorOf(variable);
  const VariableVector& times = dyn_data_store_->GetTimeVector();
  int first = dyn_data_store_->GetTimeIdx(startTime, false);
  const int last = dyn_data_store_->GetTimeIdx(endTime, false);
  // Example: for a period from day 10 to day 20, when a record stamped exactly day 10 exists it is
  // skipped, so the average covers the records that close days 11 to 20. A period spanning a
  // single record index keeps that record.
  if (first < last && times.ValueAt(first) <= startTime) ++first;
  // Not given on any of those days (the diet had something without a figure
  // for it): not given for the period, never an average of the other days.
  for (int i = first; i <= last; ++i) {
    if (!IsGiven(series.ValueAt(i))) return kNotGiven;
  }
  // An empty range, where last comes before first, is also not given, rather than zero.
  return last >= first ? series.Average(first, last) : kNotGiven;
}

// --- contents ---------------------------------------------------------------

PaddockModel& GrowingFinishingModel::Addpaddock(int paddockCode, double paddockArea, double pastureLBT,
                                                 double pastureUBT, double pasturePGRDDSlope,
                                                 double initialLeafMass, double initialStemMass,
                                                 double initialDeadMass) {
  // The paddock is owned by this model; the list only keeps a reference, and the list is what
  // grazing events select from by code.
  PaddockModel& paddock = CreateOwned<PaddockModel>();
  paddock.SetState(paddockArea, initialLeafMass, initialStemMass, initialDeadMass);
  paddock.SetId(paddockCode);
  paddock.SetPastureLBT(pastureLBT);
  paddock.SetPastureUBT(pastureUBT);
  paddock.SetPasturePGRDDSlope(pasturePGRDDSlope);
  paddocks_list_->AddPaddock(paddock);
  return paddock;
}

bool GrowingFinishingModel::ExistPaddock(int paddockID) const { return PaddockByCode(paddockID) != nullptr; }

PaddockModel* GrowingFinishingModel::PaddockByCode(int paddockCode) const {
  return static_cast<PaddockModel*>(paddocks_list_->ObjectByCode(paddockCode));
}

// The paddock code is ignored. Growth rates are kept in one table keyed by month, so every paddock
// shares them.
void GrowingFinishingModel::AddPGRRecord(int /*paddockCode*/, int month, double pgr) {
  pasture_acc_rates_->AddPGRRecord(month, pgr);
}

StaticSupplement& GrowingFinishingModel::AddDiet(const std::string& acessoRegistro, int dietId,
                                                       Currency price, double aproveitamento,
                                                       const NutrientProfile& contents,
                                                       double crescimentoMicrobiano) {
  StaticSupplement& ration = CreateOwned<StaticSupplement>();
  ration.SetId(dietId);
  // Every ration starts with an open offer; the feeding events set the offer.
  ration.SetState(acessoRegistro, -1, aproveitamento, contents, crescimentoMicrobiano);
  ration.SetPrice(price);
  diets_list_->AddRation(ration);
  return ration;
}

// --- feeding events ---------------------------------------------------------

void GrowingFinishingModel::AddGrazingEvent(double time, int paddockCode, double grazingEff,
                                              double residualMass, double moPastureOportunityCost,
                                              double dailyOperCost) {
  // Each event goes into the future-event calendar with a handler that captures this model, so the
  // handler runs against this model's submodels when the event time is reached.
  auto event = std::make_unique<GrazingOnlyEvent>(time, paddockCode, grazingEff, residualMass,
                                                   moPastureOportunityCost, dailyOperCost);
  event->SetExecuteProc([this](Object& sender) { OnGrazing(sender); });
  sim_control_->FEC().Push(std::move(event));
}

void GrowingFinishingModel::AddGrazingSupplementEvent(double time, int dietCode, int paddockCode,
                                                   double grazingEff, double residualMass,
                                                   double qtyOffered, double lossesPerc,
                                                   double moPastureOportunityCost,
                                                   double dailyOperCost) {
  auto event = std::make_unique<GrazingSupplementEvent>(time, paddockCode, grazingEff, residualMass,
                                                    dietCode, qtyOffered, lossesPerc,
                                                    moPastureOportunityCost, dailyOperCost);
  event->SetExecuteProc([this](Object& sender) { OnGrazingSuppl(sender); });
  sim_control_->FEC().Push(std::move(event));
}

void GrowingFinishingModel::AddDietEvent(double time, int dietCode, double qtyOffered,
                                           double lossesPerc, double dailyOperCost) {
  auto event = std::make_unique<FeedlotEvent>(time, dietCode, qtyOffered, lossesPerc, dailyOperCost);
  event->SetExecuteProc([this](Object& sender) { OnFeedlot(sender); });
  sim_control_->FEC().Push(std::move(event));
}

// At time 0 there is no period behind the event yet, so nothing is closed. Example with events on
// days 0 and 30: the day-0 event leaves period_nb_ at 0, and the day-30 event raises it to 1 and
// closes days 0 to 30.
void GrowingFinishingModel::NextPeriod() {
  if (CurrentTime() > 0) {
    // The counter is raised before ClosePeriod, so ClosePeriod sees the 1-based number of the
    // period it closes.
    ++period_nb_;
    ClosePeriod();
  }
}

void GrowingFinishingModel::SelectPaddock(int paddockCode, double grazingEff, double residualMass) {
  paddocks_list_->SelectByCode(paddockCode);
  PaddockModel& paddock = paddocks_list_->CurrentPaddock();
  paddock.SetGrazingEff(grazingEff);
  paddock.SetTargetResidualMass(residualMass);
}

// The previous period is closed before the ration changes, so its figures still come from the diet
// it was actually fed.
void GrowingFinishingModel::OnFeedlot(Object& sender) {
  const auto& e = static_cast<FeedlotEvent&>(sender);
  NextPeriod();
  diets_list_->SelectByCode(e.RationCode);
  StaticSupplement& ration = diets_list_->CurrentRation();
  ration.SetkgperheadDayMO(e.QtyOffered);
  // The losses are a percentage of the offer. Example: 5 % losses gives a utilization of 0.95.
  ration.SetUtilization((100 - e.LossesPerc) / 100);
  sim_economics_->SetDailyOverhead(Currency::FromDouble(e.DailyOperCost));
  sim_grazing_intake_->SetIsGrazing(false);
}

// The ration that stays selected is offered nothing, so a grazing-only period has no trough intake
// even though the ration list still points at a ration.
void GrowingFinishingModel::OnGrazing(Object& sender) {
  const auto& e = static_cast<GrazingOnlyEvent&>(sender);
  NextPeriod();
  // The offer is zeroed on the current ration, whichever one the last feeding event selected.
  diets_list_->CurrentRation().SetkgperheadDayMO(0);
  SelectPaddock(e.PaddockCode, e.GrazingEff, e.ResidualMass);
  sim_grazing_intake_->SetIsGrazing(true);
  sim_economics_->SetDailyOverhead(Currency::FromDouble(e.DailyOperCost));
  sim_economics_->SetPastureOpportunityCost(Currency::FromDouble(e.MoPastureOportunityCost));
}

// The same steps as a feedlot event plus a grazing event: the ration and its offer are set, then
// the paddock, and grazing is switched on.
void GrowingFinishingModel::OnGrazingSuppl(Object& sender) {
  const auto& e = static_cast<GrazingSupplementEvent&>(sender);
  NextPeriod();
  diets_list_->SelectByCode(e.RationCode);
  StaticSupplement& ration = diets_list_->CurrentRation();
  ration.SetkgperheadDayMO(e.QtyOffered);
  ration.SetUtilization((100 - e.LossesPerc) / 100);
  SelectPaddock(e.PaddockCode, e.GrazingEff, e.ResidualMass);
  sim_grazing_intake_->SetIsGrazing(true);
  sim_economics_->SetDailyOverhead(Currency::FromDouble(e.DailyOperCost));
  sim_economics_->SetPastureOpportunityCost(Currency::FromDouble(e.MoPastureOportunityCost));
}

// --- running ------------------------------------------------------------------

bool GrowingFinishingModel::CheckFeedingPlan(int* badRation, double* badTDN) {
  // Only queued feedlot events whose ration code is known are checked; any other event and any
  // unknown code are passed over. The first ration below kMinFeedlotTDN stops the scan, and its
  // code and TDN are reported through whichever out-pointers are not null.
  const FutureEvents& queue = sim_control_->FEC();
  for (int i = 0; i < queue.Count(); ++i) {
    const auto* feedlot = dynamic_cast<const FeedlotEvent*>(&queue.QueuedEvent(i));
    if (!feedlot) continue;
    StaticSupplement* ration = diets_list_->RationByCode(feedlot->RationCode);
    if (!ration) continue;
    const double tdn = ration->TDN().Value();
    if (tdn < kMinFeedlotTDN) {
      if (badRation) *badRation = feedlot->RationCode;
      if (badTDN) *badTDN = tdn;
      return false;
    }
  }
  return true;
}

void GrowingFinishingModel::Run() {
  period_nb_ = 0;
  last_acc_dmi_ = 0;
  last_acc_grazing_dmi_ = 0;
  // Counters and every result row are reset, so running the same model again does not append to
  // the previous run's periods.
  for (int i = 0; i < ResultCount(); ++i) Result(i).ClearData();
  int badRation = 0;
  double badTDN = 0;
  // The feeding plan is checked before any day is simulated; a plan that passes runs the base
  // model, whose finish leads to Finalize and so to CloseRun.
  if (CheckFeedingPlan(&badRation, &badTDN)) {
    SysDynModel::Run();
    return;
  }
  // Nothing is simulated: the run is closed at time 0 and the user is told why.
  sim_control_->EndSimulation();
  // With the clock still at 0, CloseRun takes its zero-length branch, fills the whole-run rows
  // with -1 and records the current requirements, before the exception tells the caller why
  // nothing ran.
  CloseRun();
  throw EFeedingPlan("A ração " + std::to_string(badRation) + " tem NDT de " +
                     NumberFormat::Current().Number(badTDN, 12, 1) +
                     " % da MS, abaixo do mínimo de 45 % para confinamento. A simulação não foi executada.");
}

// The base finishes first, so CloseRun reads the submodels' final state.
void GrowingFinishingModel::Finalize() {
  SysDynModel::Finalize();
  CloseRun();
}

// An unweighted mean over every stored record of the run, not per period.
double GrowingFinishingModel::MobCPReq() const {
  return dyn_data_store_->VectorOf(sim_bovine_->OutCPReq()).Average();
}

// Each submodel's state text, in mob, paddocks, rations, technology order, each ended by CR LF.
std::string GrowingFinishingModel::StateText() const {
  return sim_bovine_->GetStateStr() + "\r\n" + paddocks_list_->GetStateStr() + "\r\n" + diets_list_->GetStateStr() +
         "\r\n" + technology_adj_->GetStateStr() + "\r\n";
}

void GrowingFinishingModel::WriteState(const std::string& fileName) const {
  const std::string text = StateText();
  try {
    WriteTextFile(fileName, text);
  } catch (const std::exception& e) {
    // Any write failure surfaces as this model's Exception with the library's message appended.
    throw Exception(std::string("Arquivo não pode ser gravado\n\r") + e.what());
  }
}

// --- period and run closes ----------------------------------------------------

void GrowingFinishingModel::ClosePeriod() {
  // Period number 3 is read back at index 2 of each series, and `last` = 1 is period 2's index,
  // the one before it.
  const int p = period_nb_;  // 1-based
  const int last = p - 2;   // index of the previous period
  MobModel& mob = *sim_bovine_;
  GrazingIntakeModel& intake = *sim_grazing_intake_;
  PaddockList& paddocks = *paddocks_list_;
  RationList& rations = *diets_list_;
  const DateTime initDate = sim_control_->InitTime();

  Put(out_rendimento_, mob.Rendimento());

  // Opening values.
  const DateTime startDate = p == 1 ? initDate : out_data_final_->ValueAt(last);
  // The first period opens on the start date and the first stored live weight; a later period
  // opens where the previous one ended, taken from the rows it appended.
  const double initialLW = p == 1 ? dyn_data_store_->VectorOf(mob.OutCurrLW()).FirstValue()
                                  : out_pv_final_periodo_->ValueAt(last);
  Append(out_data_inicial_, startDate);
  Append(out_pv_inicial_periodo_, initialLW);

  // Intakes of the period, from the intake model's run totals.
  const double accDMI = intake.OutAccDMI().Value();
  const double accGrazing = intake.OutGrazingAccDMI().Value();
  // Both are differences of run totals since the previous close. Example: a total DMI of 900 kg
  // now and 400 kg at the last close gives 500 kg for this period.
  const double totalIntake = accDMI - last_acc_dmi_;
  const double forageIntake = accGrazing - last_acc_grazing_dmi_;
  last_acc_dmi_ = accDMI;
  last_acc_grazing_dmi_ = accGrazing;
  // Rounding of two run totals must not show as a trace of supplement.
  double supplementIntake = totalIntake - forageIntake;
  // The threshold scales with the intake: with 500 kg of total intake anything smaller than 5e-7
  // kg counts as no supplement.
  if (std::fabs(supplementIntake) < 1e-9 * std::max(1.0, totalIntake)) supplementIntake = 0;

  const DateTime endDate = sim_control_->CurrentDate();
  // Dates subtract to days. A zero-length period makes the per-day figures below infinite or NaN,
  // which Append stores as -1.
  const double duration = endDate - startDate;
  Append(out_data_final_, endDate);
  Append(out_duracao_periodo_, duration);

  const double finalLW = mob.OutCurrLW().Value();
  const double gain = finalLW - initialLW;
  const double dmi = totalIntake / duration;
  const double adg = gain / duration;
  Append(out_consumo_acumulado_, totalIntake);
  Append(out_ingestao_forragem_periodo_, forageIntake);
  Append(out_pv_final_periodo_, finalLW);
  Append(out_ganho_peso_total_periodo_, gain);
  Append(out_ims_, dmi);
  Append(out_gmd_, adg);
  // Example: a dressing figure of 52 and a daily gain of 1.0 kg gives 1500 / 52, about 28.8 days.
  Append(out_dias_por_arroba_periodo_, 1500 / (mob.Rendimento() * adg));
  // Feed conversion of the period: kg of DM per kg of gain, for instance 8 kg of DMI at a gain of
  // 1.0 kg/day gives 8.
  Append(out_conversao_periodo_, dmi / adg);

  // Store times are days from the run's start, so the period's dates are shifted to that scale
  // before the averages are taken.
  const double t0 = startDate - initDate;
  const double t1 = endDate - initDate;
  const double avgLW = PeriodAverage(mob.OutCurrLW(), t0, t1);
  // Computed only when the intake's NDF content is given; otherwise the row gets the not-given
  // marker, not a number computed from it.
  Append(out_fdn_pv_, ComputeIfGiven([&](double ndf) { return ndf * dmi / avgLW; },
                                    intake.OutIngesta(Nutrient::NDF).Value()));
  // Example: 8 kg of DMI on a mean weight of 400 kg gives 2.0 % of live weight.
  Append(out_ims_pv_periodo_, dmi * 100 / avgLW);
  const double intakeDM = intake.OutIngesta(Nutrient::DM).Value();
  // A DM content of zero would divide by zero, so the row takes 0 instead.
  Append(out_imo_periodo_, intakeDM > 0 ? dmi * 100 / intakeDM : 0);

  const double rationP = rations.OutNutrient(Nutrient::P).Value();
  // The ratio of the current ration's Ca and P contents. It is 0 when the ration has no P, and not
  // given when its Ca is not given.
  const double caP = rationP > 0 ? ComputeIfGiven([&](double ca) { return ca / rationP; },
                                                  rations.OutNutrient(Nutrient::Ca).Value())
                                 : 0;
  Append(out_ca_p_, caP);
  // Put also sets the row's single value, so after the run it holds the ratio of the last closed
  // period.
  Put(out_ca_p_, caP);

  // Contents and requirements averaged over the period; the amount to
  // supplement is what the intake lacks, per day (g, or mg for trace
  // minerals and the rest).
  auto nutrient = [&](int index, ExternalVariable& content, ExternalVariable* requirement, bool averagedRequirement,
                      double perDayFactor) {
    // A content that the diet does not give has no difference to report and
    // nothing to supplement against: those are not given either.
    const NutrientResults& r = nutrients_[static_cast<size_t>(index)];
    const double inIntake = PeriodContent(content, t0, t1);
    // An averaged requirement is the period's mean, with the same day rule as the intake content;
    // otherwise the requirement's value at the close is used. Rows without a requirement compare
    // against 0.
    const double required = !requirement ? 0
                            : averagedRequirement ? PeriodContent(*requirement, t0, t1)
                                                  : requirement->Value();
    const double difference = ComputeIfGiven([](double c, double q) { return c - q; }, inIntake, required);
    Append(r.Ingesta, inIntake);
    Append(r.Exigencia, required);
    Append(r.Diferenca, difference);
    // Only a deficit is supplemented. Example: CP at 12 % DM against a requirement of 13 % with 8
    // kg DMI gives 1 × 8 × 10 = 80 g per day; a trace mineral in mg/kg uses a factor of 1 and
    // gives mg.
    Append(r.Suplemento, ComputeIfGiven([&](double d) { return d >= 0 ? 0 : -d * dmi * perDayFactor; },
                                        difference));
  };
  // Each index must match its slot in nutrients_, which CreateResults tied to the catalogue rows:
  // 0 is CP and 1 is DIP, then the ones further down.
  nutrient(0, intake.OutIngesta(Nutrient::CP), &mob.OutCPReq(), true, 10);
  nutrient(1, intake.OutIngesta(Nutrient::DIP), &mob.OutDIPReq(), true, 10);
  nutrient(2, intake.OutIngesta(Nutrient::Ca), &mob.OutCaReq(), true, 10);
  nutrient(3, intake.OutIngesta(Nutrient::P), &mob.OutPReq(), true, 10);

  Append(out_teor_ndt_ingesta_, PeriodAverage(intake.OutIngestaTDN(), t0, t1));
  Append(out_teor_ee_ingesta_, PeriodContent(intake.OutIngesta(Nutrient::EE), t0, t1));
  Append(out_teor_fdn_ingesta_, PeriodContent(intake.OutIngesta(Nutrient::NDF), t0, t1));

  // Supplement eaten in the period: what the intake model counted beyond
  // the forage, per day as dry matter and over the period as fed.
  const double supplementPerDay = supplementIntake / duration;
  // The supplement's DM content turns dry matter into the amount fed: 400 kg of DM at 80 % DM is
  // 500 kg as fed. A ration with no DM content gives 0.
  const double rationDM = rations.OutNutrient(Nutrient::DM).Value();
  Append(out_ims_suplemento_, supplementPerDay);
  Append(out_ingestao_suplemento_periodo_, rationDM > 0 ? supplementIntake * 100 / rationDM : 0);

  const double herbageNow = paddocks.OutHerbageMass().Value();
  Append(out_massa_final_, herbageNow);
  // Read back from the row just appended. With supplement eaten, only the grazed part counts as
  // pasture intake; without it, the whole period's DMI is counted as pasture intake.
  const double forageDMI = out_ims_suplemento_->ValueAt(p - 1) != 0 ? forageIntake / duration : dmi;
  Append(out_ims_pastagem_, forageDMI);
  const double initialHerbage = p == 1 ? dyn_data_store_->VectorOf(paddocks.OutHerbageMass()).FirstValue()
                                       : out_massa_final_->ValueAt(last);
  // After the first period the opening mass is the previous period's closing mass, read from
  // `last` because this period's own value was appended just above.
  Append(out_massa_inicial_, initialHerbage);

  // Pasture figures are recorded only for a period whose pasture intake is above zero. Either
  // branch appends exactly one value to each of these rows, which keeps every row at one value per
  // period so the index reads of later closes stay in step.
  if (out_ims_pastagem_->ValueAt(p - 1) > 0) {
    PaddockModel& paddock = paddocks.CurrentPaddock();
    Append(out_teor_ndt_pastagem_, paddock.OutTDN().Value());
    Append(out_teor_pb_pastagem_, paddock.OutPB().Value());
    Append(out_teor_pdr_pastagem_, paddock.OutPDR().Value());
    // Herbage on offer when the period's grazing began and what it left.
    Append(out_massa_pre_, initialHerbage);
    Append(out_massa_pos_, herbageNow);
    Append(out_folha_, PeriodAverage(paddocks.OutLeafMass(), t0, t1));
    Append(out_haste_, PeriodAverage(paddocks.OutStemMass(), t0, t1));
    Append(out_material_morto_, PeriodAverage(paddocks.OutDeadMass(), t0, t1));
    Append(out_massa_media_, PeriodAverage(paddocks.OutHerbageMass(), t0, t1));
    Append(out_taxa_acumulo_, PeriodAverage(paddocks.OutPastureAccRate(), t0, t1));
    Append(out_taxa_lotacao_periodo_, paddocks.OutStockingRate().Value());
  } else {
    for (PeriodResult* r : {out_teor_ndt_pastagem_, out_teor_pb_pastagem_, out_teor_pdr_pastagem_,
                                     out_massa_pre_, out_massa_pos_, out_folha_, out_haste_, out_material_morto_,
                                     out_massa_media_, out_taxa_acumulo_, out_taxa_lotacao_periodo_}) {
      Append(r, -1);
    }
  }
  // Supplement contents follow the same rule: they are taken from the current ration only when
  // supplement was actually eaten in the period, and are -1 otherwise.
  if (out_ims_suplemento_->ValueAt(p - 1) > 0) {
    Append(out_teor_ndt_suplemento_, rations.OutTDN().Value());
    Append(out_teor_pb_suplemento_, rations.OutNutrient(Nutrient::CP).Value());
    Append(out_teor_pdr_suplemento_, rations.OutNutrient(Nutrient::DIP).Value());
  } else {
    Append(out_teor_ndt_suplemento_, -1);
    Append(out_teor_pb_suplemento_, -1);
    Append(out_teor_pdr_suplemento_, -1);
  }

  nutrient(4, intake.OutIngesta(Nutrient::Na), &mob.OutNaReq(), true, 10);
  nutrient(5, intake.OutIngesta(Nutrient::K), &mob.OutKReq(), true, 10);
  nutrient(6, intake.OutIngesta(Nutrient::S), &mob.OutSReq(), true, 10);
  nutrient(7, intake.OutIngesta(Nutrient::Mg), &mob.OutMgReq(), true, 10);
  nutrient(8, intake.OutIngesta(Nutrient::Co), &mob.OutCoReq(), false, 1);
  nutrient(9, intake.OutIngesta(Nutrient::Cu), &mob.OutCuReq(), false, 1);
  nutrient(10, intake.OutIngesta(Nutrient::Fe), &mob.OutFeReq(), false, 1);
  nutrient(11, intake.OutIngesta(Nutrient::I), &mob.OutIReq(), false, 1);
  nutrient(12, intake.OutIngesta(Nutrient::Mn), &mob.OutMnReq(), false, 1);
  nutrient(13, intake.OutIngesta(Nutrient::Se), &mob.OutSeReq(), false, 1);
  nutrient(14, intake.OutIngesta(Nutrient::Zn), &mob.OutZnReq(), false, 1);
  // From here on there is no requirement, so the difference equals the content and nothing is ever
  // supplemented.
  nutrient(15, intake.OutIngesta(Nutrient::ADF), nullptr, false, 1);
  nutrient(16, intake.OutIngesta(Nutrient::Lignin), nullptr, false, 1);
  nutrient(17, intake.OutIngesta(Nutrient::VitA), nullptr, false, 1);
  nutrient(18, intake.OutIngesta(Nutrient::VitD), nullptr, false, 1);
  nutrient(19, intake.OutIngesta(Nutrient::VitE), nullptr, false, 1);
}

void GrowingFinishingModel::CloseRun() {
  MobModel& mob = *sim_bovine_;
  GrazingIntakeModel& intake = *sim_grazing_intake_;
  PaddockList& paddocks = *paddocks_list_;
  EconomicsModel& economics = *sim_economics_;

  // The user's adjustments are stored as percentages, for example a factor of 1.05 as 105.
  Put(out_user_adj_cp_, mob.UserAdjCp() * 100);
  Put(out_user_adj_dmi_, mob.UserAdjDmi() * 100);
  // Closes the final period, the one after the last feeding event, in the same way an event would;
  // at time 0 nothing is closed.
  NextPeriod();

  const double t = CurrentTime();
  // Put sets the whole-run value of these rows, apart from the per-period dates that ClosePeriod
  // appended to them.
  Put(out_data_inicial_, sim_control_->InitTime());
  Put(out_data_final_, sim_control_->CurrentDate());
  // A run that advanced past time 0 gets whole-run figures built from the period rows; a run
  // closed at time 0 has no periods to add up.
  if (t != 0) {
    Put(out_duracao_total_, t);
    Put(out_massa_in_forragem_, out_massa_inicial_->Count() > 0 ? out_massa_inicial_->ValueAt(0) : -1);
    Put(out_massa_fin_forragem_, paddocks.OutHerbageMass().Value());
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0;
    int grazed = 0;
    for (int i = 0; i < period_nb_; ++i) {
      const double duration = out_duracao_periodo_->ValueAt(i);
      // Weighted by period length and then divided by the run length. Example: 10 days at 2.0 and
      // 20 days at 2.5 give (20 + 50) / 30, about 2.33; -1 markers count as 0.
      s1 += duration * std::max(out_imo_periodo_->ValueAt(i), 0.0);
      const double stocking = out_taxa_lotacao_periodo_->ValueAt(i);
      // Only periods with a positive stocking rate are averaged, so the -1 of periods without
      // pasture is left out of the average.
      if (stocking > 0) {
        ++grazed;
        s2 += stocking;
      }
      // Supplement is added up as fed (s3) and, through the per-day DM times the days, as dry
      // matter (s4); the total intake in DM adds s4 to the forage s5.
      s3 += std::max(out_ingestao_suplemento_periodo_->ValueAt(i), 0.0);
      s4 += std::max(out_ims_suplemento_->ValueAt(i), 0.0) * duration;
      s5 += out_ingestao_forragem_periodo_->ValueAt(i);
    }
    Put(out_imo_, s1 / t);
    Put(out_taxa_lotacao_, grazed > 0 ? s2 / grazed : 0);
    Put(out_ingestao_total_forragem_, s5);
    Put(out_ingestao_total_, s4 + s5);
    Put(out_ingestao_total_suplemento_, s3);

    const double initialLW = out_pv_inicial_periodo_->ValueAt(0);
    const double finalLW = mob.OutCurrLW().Value();
    const double gain = finalLW - initialLW;
    Put(out_peso_inicial_, initialLW);
    Put(out_peso_final_, finalLW);
    Put(out_ganho_peso_total_geral_, gain);
    // Daily gain over the whole run, from the first period's opening weight to the mob's weight
    // now.
    Put(out_ganho_medio_diario_geral_, gain / t);
    Put(out_ingestao_media_materia_seca_, intake.OutAvgDMI().Value());
    Put(out_ingestao_total_materia_seca_, intake.OutAccDMI().Value());
    // A cost or intake that is not given (an overflow came out as the
    // marker) gives figures that are not given either, never a number
    // computed from the marker.
    const auto perDay = [t](double total) { return total / t; };
    Put(out_custo_total_alimentacao_final_, economics.OutFeedingCost().Value());
    Put(out_custo_diario_alimentacao_final_, ComputeIfGiven(perDay, out_custo_total_alimentacao_final_->Value()));
    Put(out_custo_total_final_, economics.OutCost().Value());
    Put(out_custo_medio_diario_final_, ComputeIfGiven(perDay, out_custo_total_final_->Value()));
    // Total intake in DM per kg of gain, not given when the total intake is not given.
    Put(out_conversao_final_, ComputeIfGiven([gain](double total) { return total / gain; }, out_ingestao_total_->Value()));
    // Example: 100 days, a dressing figure of 52 and 100 kg of gain give 150000 / 5200, about 28.8
    // days.
    Put(out_dias_por_arroba_, t * 100 * 15 / (mob.Rendimento() * gain));
    Put(out_ims_pv_, ComputeIfGiven([&](double dmi) { return dmi * 100 / ((finalLW + initialLW) / 2); },
                                   out_ingestao_media_materia_seca_->Value()));
    // Total cost divided by gain × dressing / 1500. A run without gain shows 0 rather than a
    // negative or infinite cost.
    Put(out_custo_ganho_final_,
        gain > 0 ? ComputeIfGiven([&](double cost) { return cost / (gain * mob.Rendimento() / 1500); },
                                  out_custo_total_final_->Value())
                 : 0);
    // The sale at the end of the run, as the economics values it; its net
    // present value and rate of return are not given when the run was
    // stopped before its close.
    Put(revenue_, economics.OutRevenue().Value());
    Put(gross_margin_, economics.OutGrossMargin().Value());
    Put(npv_, economics.OutNPV().Value());
    Put(irr_, economics.OutIRR().Value());
    Put(break_even_sale_price_, economics.BreakEvenSalePrice());
    Put(break_even_purchase_price_, economics.BreakEvenPurchasePrice());
  } else {
    // The zero-length run: the whole-run figures become -1, and the herbage masses are taken as
    // they stand.
    Put(out_duracao_total_, 0);
    Put(out_massa_in_forragem_, paddocks.CurrentPaddock().OutHerbageMass().Value());
    Put(out_massa_fin_forragem_, paddocks.OutHerbageMass().Value());
    for (PeriodResult* r : {out_imo_, out_ganho_medio_diario_geral_, out_ingestao_media_materia_seca_,
                                     out_ingestao_total_materia_seca_, out_custo_total_alimentacao_final_,
                                     out_conversao_final_, out_dias_por_arroba_, out_custo_diario_alimentacao_final_,
                                     out_ims_pv_, out_custo_total_final_, out_custo_medio_diario_final_, revenue_,
                                     gross_margin_, npv_, irr_, break_even_sale_price_,
                                     break_even_purchase_price_}) {
      Put(r, -1);
    }
    // With no period closed, these requirement rows get one value each from the mob's current
    // state, so a run refused at time 0 still reports what the animals need.
    Append(nutrients_[0].Exigencia, mob.OutCPReq().Value());
    Append(nutrients_[1].Exigencia, mob.OutDIPReq().Value());
    Append(nutrients_[2].Exigencia, mob.OutCaReq().Value());
    Append(nutrients_[3].Exigencia, mob.OutPReq().Value());
  }
}

}  // namespace ostrelina
