#include "scenario/stocking_finishing_model.h"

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
#include "models/sim_mob.h"
#include "models/slaughter_prices.h"
#include "models/supplement.h"
#include "models/technology_adj.h"

namespace ostrelina {

GrowingFinishingModel::GrowingFinishingModel(Component* owner, SimulationControl* aSimControl,
                                                 DynDataStore* aDataStore)
    : SysDynModel(owner, aSimControl, aDataStore) {
  BuildModel();
  CreateResults();
}

GrowingFinishingModel::~GrowingFinishingModel() = default;

void GrowingFinishingModel::CreateModels() {
  // Creation order is the daily calculation order.
  FClimateData = &FSimControl->CreateOwned<ClimateData>();
  FPastureAccRates = &FSimControl->CreateOwned<PastureAccumulation>();
  FDietsList = &FSimControl->CreateOwned<RationList>();
  FPaddocksList = &FSimControl->CreateOwned<PaddockList>();
  FTechnologyAdj = &FSimControl->CreateOwned<TechnologyAdjustment>();
  FSimGrazingIntake = &FSimControl->CreateOwned<GrazingIntakeModel>();
  FSlaughterPrices = &FSimControl->CreateOwned<SlaughterPriceTable>();
  FSimBovine = &FSimControl->CreateOwned<MobModel>();
  FSimEconomics = &FSimControl->CreateOwned<EconomicsModel>();
  FSimEconomics->SetOnNewOptimumGM([](Object&) {});
}

void GrowingFinishingModel::LinkModels() {
  GrazingIntakeModel& intake = *FSimGrazingIntake;
  PaddockList& paddocks = *FPaddocksList;
  RationList& rations = *FDietsList;
  MobModel& mob = *FSimBovine;
  TechnologyAdjustment& technology = *FTechnologyAdj;
  EconomicsModel& economics = *FSimEconomics;

  // Grazing intake: the herbage of the current paddock, part by part, and
  // the trough side, from the current ration.
  intake.LinkLeafMass(paddocks.OutLeafMass());
  intake.LinkStemMass(paddocks.OutStemMass());
  intake.LinkDeadMass(paddocks.OutDeadMass());
  for (Nutrient n : GrazingIntakeModel::kMixedNutrients) {
    for (HerbagePart part : kHerbageParts) intake.LinkPart(part, n, paddocks.OutPart(part, n));
    intake.LinkTrough(n, rations.OutNutrient(n));
  }
  for (Nutrient n : GrazingIntakeModel::kFibreAndVitamins) {
    for (HerbagePart part : kHerbageParts) intake.LinkPart(part, n, paddocks.PartContent(part, n));
    intake.LinkTrough(n, rations.OutNutrient(n));
  }
  intake.LinkSupplMass(rations.OutkgPerHeadDayMS());
  intake.LinkSupplDM(rations.OutNutrient(Nutrient::DM));
  intake.LinkSupplNDF(rations.OutNutrient(Nutrient::NDF));

  // Grazing intake: the animal and its technology.
  intake.LinkIMSAdj(mob.OutIMSAdj());
  intake.LinkMEDemand(mob.OutMEDemand());
  intake.LinkAvgLW(mob.OutCurrLW());
  intake.LinkNutDMIFactor(mob.OutNutDMIFactor());
  intake.LinkRumenDIPFactor(mob.DIPConstraint());
  intake.LinkDMIMult(technology.Tech_DMI_Mult());

  // Paddocks: weather, the mob, what it ate yesterday and the growth rate.
  paddocks.LinkMinT(FClimateData->MinT());
  paddocks.LinkMeanT(FClimateData->MeanT());
  paddocks.LinkMaxT(FClimateData->MaxT());
  paddocks.LinkRad(FClimateData->Rad());
  paddocks.LinkNAnimals(mob.OutNAnimals());
  paddocks.LinkAvgLW(mob.OutCurrLW());
  paddocks.LinkMEDemand(mob.OutMEDemand());
  paddocks.LinkLeafIntake(intake.OutLeafDMI());
  paddocks.LinkStemIntake(intake.OutStemDMI());
  paddocks.LinkDeadIntake(intake.OutDeadDMI());
  paddocks.LinkPastureAccumulation(FPastureAccRates->PGR());

  rations.LinkIntake(mob.OutDMI());

  // The mob: technology, intake and the ration's fat, N and microbial yield.
  mob.LinkTech_S_Mult(technology.Tech_S_Mult());
  mob.LinkTech_MatWt_Mult(technology.Tech_MatWt_Mult());
  mob.LinkTech_Maint_Mult(technology.Tech_Maint_Mult());
  mob.LinkTech_RumenEff_Mult(technology.Tech_RumenEff_Mult());
  mob.LinkGrazingTime(intake.OutGrazingTime());
  mob.LinkIngestaME(intake.OutIngesta(Nutrient::ME));
  mob.LinkIngestaCP(intake.OutIngesta(Nutrient::CP));
  mob.LinkIngestaDIP(intake.OutIngesta(Nutrient::DIP));
  mob.LinkDMI(intake.OutTotalDMI());
  mob.LinkIngestaEE(rations.OutNutrient(Nutrient::EE));
  mob.LinkC_Microbiano(rations.OutC_Microbiano());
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
  economics.LinkSlaughterPrices(*FSlaughterPrices);
  economics.LinkTechCost(technology.Tech_Daily_Cost());
}

PeriodResult* GrowingFinishingModel::AddResult(int row) {
  auto result = std::make_unique<PeriodResult>(CatalogueRow(static_cast<vr::Row>(row)));
  PeriodResult* raw = result.get();
  AddOutput(std::move(result));
  return raw;
}

void GrowingFinishingModel::CreateResults() {
  FOutDataInicial = AddResult(vr::DATA_INICIAL_5200);
  FOutDataFinal = AddResult(vr::DATA_FINAL_5201);
  FOutPVInicialPeriodo = AddResult(vr::PV_INICIAL_PERIODO_5043);
  FOutPVFinalPeriodo = AddResult(vr::PV_FINAL_PERIODO_5044);
  FOutIMS = AddResult(vr::IMS_5238);
  FOutGMD = AddResult(vr::GMD_5239);
  FOutPesoInicial = AddResult(vr::PESO_INICIAL_5236);
  FOutPesoFinal = AddResult(vr::PESO_FINAL_5237);
  FOutIngestaoTotalForragem = AddResult(vr::IMS_FORRAGEM_TOTAL_5040);
  FOutIngestaoTotalSuplemento = AddResult(vr::QTDE_SUPLEMENTO_TOTAL_5041);
  FOutIngestaoTotal = AddResult(vr::IMS_TOTAL_5050);
  FOutGanhoPesoTotalPeriodo = AddResult(vr::GDP_PERIODO_5042);
  FOutIngestaoForragemPeriodo = AddResult(vr::IMS_FORRAGEM_PERIODO_5045);
  FOutIngestaoSuplementoPeriodo = AddResult(vr::QTDE_SUPLEMENTO_PERIODO_5046);
  FOutMassaInForragem = AddResult(vr::MF_INICIAL_5048);
  FOutMassaFinForragem = AddResult(vr::MF_FINAL_5049);
  FOutDuracaoTotal = AddResult(vr::DURACAO_TOTAL_5038);
  FOutDuracaoPeriodo = AddResult(vr::DURACAO_PERIODO_5039);
  FOutMassaInicial = AddResult(vr::MASSA_INICIAL_5202);
  FOutMassaMedia = AddResult(vr::MASSA_MEDIA_5203);
  FOutMassaFinal = AddResult(vr::MF_FINAL_5047);
  FOutMassaPre = AddResult(vr::MASSA_PRE_5204);
  FOutMassaPos = AddResult(vr::MASSA_POS_5205);
  FOutFolha = AddResult(vr::FOLHA_5206);
  FOutHaste = AddResult(vr::COLMO_5207);
  FOutMaterialMorto = AddResult(vr::MATERIAL_MORTO_5208);
  FOutConsumoAcumulado = AddResult(vr::CONSUMO_ACUMULADO_5216);
  FOutFDN_PV = AddResult(vr::FDN_PV_5217);
  FOutIMS_PV = AddResult(vr::IMS_PV_5218);
  FOutTaxaAcumulo = AddResult(vr::TAXA_ACUMULO_5222);
  FOutTaxaLotacao = AddResult(vr::TAXA_LOTACAO_5223);
  FOutTaxaLotacaoPeriodo = AddResult(vr::TAXA_LOTACAO_PERIODO_5051);
  FOutTeorNDTIngesta = AddResult(vr::TEOR_NDT_INGESTA_5224);
  FOutTeorEEIngesta = AddResult(vr::TEOR_EE_INGESTA_5225);
  FOutTeorNNPIngesta = AddResult(vr::TEOR_NNP_INGESTA_5226);
  FOutTeorFDNIngesta = AddResult(vr::TEOR_FDN_INGESTA_5227);
  FOutIMSPastagem = AddResult(vr::IMS_PASTAGEM_5228);
  FOutTeorNDTPastagem = AddResult(vr::TEOR_NDT_PASTAGEM_5229);
  FOutTeorPBPastagem = AddResult(vr::TEOR_PB_PASTAGEM_5230);
  FOutTeorPDRPastagem = AddResult(vr::TEOR_PDR_PASTAGEM_5231);
  FOutIMSSuplemento = AddResult(vr::IMS_SUPLEMENTO_5232);
  FOutTeorNDTSuplemento = AddResult(vr::TEOR_NDT_SUPLEMENTO_5233);
  FOutTeorPBSuplemento = AddResult(vr::TEOR_PB_SUPLEMENTO_5234);
  FOutTeorPDRSuplemento = AddResult(vr::TEOR_PDR_SUPLEMENTO_5235);
  // Crude protein, with the calcium/phosphorus ratio registered among its rows.
  FNutrients[0].Ingesta = AddResult(vr::PB_INGESTA_5240);
  FOutCaP = AddResult(vr::RELACAO_CA_P_5062);
  FNutrients[0].Exigencia = AddResult(vr::PB_INGESTA_5240 + 1);
  FNutrients[0].Diferenca = AddResult(vr::PB_INGESTA_5240 + 2);
  FNutrients[0].Suplemento = AddResult(vr::PB_INGESTA_5240 + 3);
  // The other nineteen nutrients, four consecutive rows each.
  for (size_t n = 1; n < FNutrients.size(); ++n) {
    const int first = vr::PDR_INGESTA_5244 + 4 * static_cast<int>(n - 1);
    FNutrients[n] = {AddResult(first), AddResult(first + 1), AddResult(first + 2), AddResult(first + 3)};
  }
  FOutGanhoMedioDiarioGeral = AddResult(vr::GANHO_MEDIO_DIARIO_5002);
  FOutGanhoPesoTotalGeral = AddResult(vr::GANHO_PESO_TOTAL_5003);
  FOutIngestaoMediaMateriaSeca = AddResult(vr::INGESTAO_MEDIA_MATERIA_SECA_5006);
  FOutIngestaoTotalMateriaSeca = AddResult(vr::INGESTAO_TOTAL_MATERIA_SECA_5007);
  FOutCustoDiarioAlimentacaoFinal = AddResult(vr::CUSTO_DIARIO_ALIMENTACAO_FINAL_5016);
  FOutCustoMedioDiarioFinal = AddResult(vr::CUSTO_MEDIO_DIARIO_FINAL_5017);
  FOutCustoGanhoFinal = AddResult(vr::CUSTO_GANHO_FINAL_5018);
  FOutCustoTotalAlimentacaoFinal = AddResult(vr::CUSTO_TOTAL_ALIMENTACAO_FINAL_5020);
  FOutCustosVariaveisExcetoAlimentacaoFinal = AddResult(vr::CUSTOS_VARIAVEIS_EXCETO_ALIMENTACAO_FINAL_5021);
  FOutCustoTotalFinal = AddResult(vr::CUSTO_TOTAL_FINAL_5022);
  FOutUserAdj_CP = AddResult(vr::AJUSTE_PB_5052);
  FOutUserAdj_DMI = AddResult(vr::AJUSTE_IMS_5053);
  FOutRendimento = AddResult(vr::RENDIMENTO_CARCACA_5054);
  FOutConversaoFinal = AddResult(vr::CONVERSAO_FINAL_5055);
  FOutDiasPorArroba = AddResult(vr::DIAS_ARROBA_5056);
  FOutDiasPorArrobaPeriodo = AddResult(vr::DIAS_ARROBA_PERIODO_5057);
  FOutConversaoPeriodo = AddResult(vr::CONVERSAO_PERIODO_5058);
  FOutIMS_PV_Periodo = AddResult(vr::IMS_PV_5059);
  FOutIMO = AddResult(vr::IMS_PV_5060);
  FOutIMO_Periodo = AddResult(vr::IMS_PV_5061);
}

PeriodResult& GrowingFinishingModel::Result(int index) const {
  return static_cast<PeriodResult&>(OutputVar(index));
}

void GrowingFinishingModel::Append(PeriodResult* result, double value) {
  result->AddNextValue(std::isfinite(value) ? value : -1);
}

void GrowingFinishingModel::Put(PeriodResult* result, double value) {
  result->SetValue(std::isfinite(value) ? value : -1);
}

double GrowingFinishingModel::PeriodAverage(ExternalVariable& variable, double startTime,
                                              double endTime) const {
  return FDynDataStore->VectorOf(variable).AverageByTime(startTime, endTime);
}

double GrowingFinishingModel::PeriodContent(ExternalVariable& variable, double startTime,
                                              double endTime) const {
  // The days eaten in the period: the record at its start time closed the
  // day before (the previous period's diet, or the setup of day 0).
  const VariableVector& series = FDynDataStore->VectorOf(variable);
  const VariableVector& times = FDynDataStore->GetTimeVector();
  int first = FDynDataStore->GetTimeIdx(startTime, false);
  const int last = FDynDataStore->GetTimeIdx(endTime, false);
  if (first < last && times.ValueAt(first) <= startTime) ++first;
  // Not given on any of those days (the diet had something without a figure
  // for it): not given for the period, never an average of the other days.
  for (int i = first; i <= last; ++i) {
    if (!IsGiven(series.ValueAt(i))) return kNotGiven;
  }
  return last >= first ? series.Average(first, last) : kNotGiven;
}

// --- contents ---------------------------------------------------------------

PaddockModel& GrowingFinishingModel::Addpaddock(int paddockCode, double paddockArea, double pastureLBT,
                                                 double pastureUBT, double pasturePGRDDSlope,
                                                 double initialLeafMass, double initialStemMass,
                                                 double initialDeadMass) {
  PaddockModel& paddock = CreateOwned<PaddockModel>();
  paddock.SetState(paddockArea, initialLeafMass, initialStemMass, initialDeadMass);
  paddock.SetId(paddockCode);
  paddock.SetPastureLBT(pastureLBT);
  paddock.SetPastureUBT(pastureUBT);
  paddock.SetPasturePGRDDSlope(pasturePGRDDSlope);
  FPaddocksList->AddPaddock(paddock);
  return paddock;
}

bool GrowingFinishingModel::ExistPaddock(int paddockID) const { return PaddockByCode(paddockID) != nullptr; }

PaddockModel* GrowingFinishingModel::PaddockByCode(int paddockCode) const {
  return static_cast<PaddockModel*>(FPaddocksList->ObjectByCode(paddockCode));
}

void GrowingFinishingModel::AddPGRRecord(int /*paddockCode*/, int month, double pgr) {
  FPastureAccRates->AddPGRRecord(month, pgr);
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
  FDietsList->AddRation(ration);
  return ration;
}

// --- feeding events ---------------------------------------------------------

void GrowingFinishingModel::addGrazingEvent(double time, int paddockCode, double grazingEff,
                                              double residualMass, double moPastureOportunityCost,
                                              double dailyOperCost) {
  auto event = std::make_unique<GrazingOnlyEvent>(time, paddockCode, grazingEff, residualMass,
                                                   moPastureOportunityCost, dailyOperCost);
  event->SetExecuteProc([this](Object& sender) { OnGrazing(sender); });
  FSimControl->FEC().Push(std::move(event));
}

void GrowingFinishingModel::addGrazingSupplEvent(double time, int dietCode, int paddockCode,
                                                   double grazingEff, double residualMass,
                                                   double qtyOffered, double lossesPerc,
                                                   double moPastureOportunityCost,
                                                   double dailyOperCost) {
  auto event = std::make_unique<GrazingSupplementEvent>(time, paddockCode, grazingEff, residualMass,
                                                    dietCode, qtyOffered, lossesPerc,
                                                    moPastureOportunityCost, dailyOperCost);
  event->SetExecuteProc([this](Object& sender) { OnGrazingSuppl(sender); });
  FSimControl->FEC().Push(std::move(event));
}

void GrowingFinishingModel::addDietEvent(double time, int dietCode, double qtyOffered,
                                           double lossesPerc, double dailyOperCost) {
  auto event = std::make_unique<FeedlotEvent>(time, dietCode, qtyOffered, lossesPerc, dailyOperCost);
  event->SetExecuteProc([this](Object& sender) { OnFeedlot(sender); });
  FSimControl->FEC().Push(std::move(event));
}

void GrowingFinishingModel::NextPeriod() {
  if (CurrentTime() > 0) {
    ++FPeriodNb;
    ClosePeriod();
  }
}

void GrowingFinishingModel::SelectPaddock(int paddockCode, double grazingEff, double residualMass) {
  FPaddocksList->SelectByCode(paddockCode);
  PaddockModel& paddock = FPaddocksList->CurrentPaddock();
  paddock.SetGrazingEff(grazingEff);
  paddock.SetTargetResidualMass(residualMass);
}

void GrowingFinishingModel::OnFeedlot(Object& sender) {
  const auto& e = static_cast<FeedlotEvent&>(sender);
  NextPeriod();
  FDietsList->SelectByCode(e.RationCode);
  StaticSupplement& ration = FDietsList->CurrentRation();
  ration.SetkgperheadDayMO(e.QtyOffered);
  ration.SetUtilization((100 - e.LossesPerc) / 100);
  FSimEconomics->SetDailyOverhead(Currency::FromDouble(e.DailyOperCost));
  FSimGrazingIntake->SetIsGrazing(false);
}

void GrowingFinishingModel::OnGrazing(Object& sender) {
  const auto& e = static_cast<GrazingOnlyEvent&>(sender);
  NextPeriod();
  FDietsList->CurrentRation().SetkgperheadDayMO(0);
  SelectPaddock(e.PaddockCode, e.GrazingEff, e.ResidualMass);
  FSimGrazingIntake->SetIsGrazing(true);
  FSimEconomics->SetDailyOverhead(Currency::FromDouble(e.DailyOperCost));
  FSimEconomics->SetPastureOpportunityCost(Currency::FromDouble(e.MoPastureOportunityCost));
}

void GrowingFinishingModel::OnGrazingSuppl(Object& sender) {
  const auto& e = static_cast<GrazingSupplementEvent&>(sender);
  NextPeriod();
  FDietsList->SelectByCode(e.RationCode);
  StaticSupplement& ration = FDietsList->CurrentRation();
  ration.SetkgperheadDayMO(e.QtyOffered);
  ration.SetUtilization((100 - e.LossesPerc) / 100);
  SelectPaddock(e.PaddockCode, e.GrazingEff, e.ResidualMass);
  FSimGrazingIntake->SetIsGrazing(true);
  FSimEconomics->SetDailyOverhead(Currency::FromDouble(e.DailyOperCost));
  FSimEconomics->SetPastureOpportunityCost(Currency::FromDouble(e.MoPastureOportunityCost));
}

// --- running ------------------------------------------------------------------

bool GrowingFinishingModel::CheckFeedingPlan(int* badRation, double* badTDN) {
  const FutureEvents& queue = FSimControl->FEC();
  for (int i = 0; i < queue.Count(); ++i) {
    const auto* feedlot = dynamic_cast<const FeedlotEvent*>(&queue.QueuedEvent(i));
    if (!feedlot) continue;
    StaticSupplement* ration = FDietsList->RationByCode(feedlot->RationCode);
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
  FPeriodNb = 0;
  FLastAccDMI = 0;
  FLastAccGrazingDMI = 0;
  for (int i = 0; i < ResultCount(); ++i) Result(i).ClearData();
  int badRation = 0;
  double badTDN = 0;
  if (CheckFeedingPlan(&badRation, &badTDN)) {
    SysDynModel::Run();
    return;
  }
  // Nothing is simulated: the run is closed at time 0 and the user is told why.
  FSimControl->EndSimulation();
  CloseRun();
  throw EFeedingPlan("A ração " + std::to_string(badRation) + " tem NDT de " +
                     NumberFormat::Current().Number(badTDN, 12, 1) +
                     " % da MS, abaixo do mínimo de 45 % para confinamento. A simulação não foi executada.");
}

void GrowingFinishingModel::Finalize() {
  SysDynModel::Finalize();
  CloseRun();
}

double GrowingFinishingModel::MobCPReq() const {
  return FDynDataStore->VectorOf(FSimBovine->OutCPReq()).Average();
}

std::string GrowingFinishingModel::StateText() const {
  return FSimBovine->GetStateStr() + "\r\n" + FPaddocksList->GetStateStr() + "\r\n" + FDietsList->GetStateStr() +
         "\r\n" + FTechnologyAdj->GetStateStr() + "\r\n";
}

void GrowingFinishingModel::WriteState(const std::string& aFileName) const {
  const std::string text = StateText();
  try {
    WriteTextFile(aFileName, text);
  } catch (const std::exception& e) {
    throw Exception(std::string("Arquivo não pode ser gravado\n\r") + e.what());
  }
}

// --- period and run closes ----------------------------------------------------

void GrowingFinishingModel::ClosePeriod() {
  const int p = FPeriodNb;  // 1-based
  const int last = p - 2;   // index of the previous period
  MobModel& mob = *FSimBovine;
  GrazingIntakeModel& intake = *FSimGrazingIntake;
  PaddockList& paddocks = *FPaddocksList;
  RationList& rations = *FDietsList;
  const DateTime initDate = FSimControl->InitTime();

  Put(FOutRendimento, mob.Rendimento());

  // Opening values.
  const DateTime startDate = p == 1 ? initDate : FOutDataFinal->ValueAt(last);
  const double initialLW = p == 1 ? FDynDataStore->VectorOf(mob.OutCurrLW()).FirstValue()
                                  : FOutPVFinalPeriodo->ValueAt(last);
  Append(FOutDataInicial, startDate);
  Append(FOutPVInicialPeriodo, initialLW);

  // Intakes of the period, from the intake model's run totals.
  const double accDMI = intake.OutAccDMI().Value();
  const double accGrazing = intake.OutGrazingAccDMI().Value();
  const double totalIntake = accDMI - FLastAccDMI;
  const double forageIntake = accGrazing - FLastAccGrazingDMI;
  FLastAccDMI = accDMI;
  FLastAccGrazingDMI = accGrazing;
  // Rounding of two run totals must not show as a trace of supplement.
  double supplementIntake = totalIntake - forageIntake;
  if (std::fabs(supplementIntake) < 1e-9 * std::max(1.0, totalIntake)) supplementIntake = 0;

  const DateTime endDate = FSimControl->CurrentDate();
  const double duration = endDate - startDate;
  Append(FOutDataFinal, endDate);
  Append(FOutDuracaoPeriodo, duration);

  const double finalLW = mob.OutCurrLW().Value();
  const double gain = finalLW - initialLW;
  const double dmi = totalIntake / duration;
  const double adg = gain / duration;
  Append(FOutConsumoAcumulado, totalIntake);
  Append(FOutIngestaoForragemPeriodo, forageIntake);
  Append(FOutPVFinalPeriodo, finalLW);
  Append(FOutGanhoPesoTotalPeriodo, gain);
  Append(FOutIMS, dmi);
  Append(FOutGMD, adg);
  Append(FOutDiasPorArrobaPeriodo, 1500 / (mob.Rendimento() * adg));
  Append(FOutConversaoPeriodo, dmi / adg);

  const double t0 = startDate - initDate;
  const double t1 = endDate - initDate;
  const double avgLW = PeriodAverage(mob.OutCurrLW(), t0, t1);
  Append(FOutFDN_PV, ComputeIfGiven([&](double ndf) { return ndf * dmi / avgLW; },
                                    intake.OutIngesta(Nutrient::NDF).Value()));
  Append(FOutIMS_PV_Periodo, dmi * 100 / avgLW);
  const double intakeDM = intake.OutIngesta(Nutrient::DM).Value();
  Append(FOutIMO_Periodo, intakeDM > 0 ? dmi * 100 / intakeDM : 0);

  const double rationP = rations.OutNutrient(Nutrient::P).Value();
  const double caP = rationP > 0 ? ComputeIfGiven([&](double ca) { return ca / rationP; },
                                                  rations.OutNutrient(Nutrient::Ca).Value())
                                 : 0;
  Append(FOutCaP, caP);
  Put(FOutCaP, caP);

  // Contents and requirements averaged over the period; the amount to
  // supplement is what the intake lacks, per day (g, or mg for trace
  // minerals and the rest).
  auto nutrient = [&](int index, ExternalVariable& content, ExternalVariable* requirement, bool averagedRequirement,
                      double perDayFactor) {
    // A content that the diet does not give has no difference to report and
    // nothing to supplement against: those are not given either.
    const NutrientResults& r = FNutrients[static_cast<size_t>(index)];
    const double inIntake = PeriodContent(content, t0, t1);
    const double required = !requirement ? 0
                            : averagedRequirement ? PeriodContent(*requirement, t0, t1)
                                                  : requirement->Value();
    const double difference = ComputeIfGiven([](double c, double q) { return c - q; }, inIntake, required);
    Append(r.Ingesta, inIntake);
    Append(r.Exigencia, required);
    Append(r.Diferenca, difference);
    Append(r.Suplemento, ComputeIfGiven([&](double d) { return d >= 0 ? 0 : -d * dmi * perDayFactor; },
                                        difference));
  };
  nutrient(0, intake.OutIngesta(Nutrient::CP), &mob.OutCPReq(), true, 10);
  nutrient(1, intake.OutIngesta(Nutrient::DIP), &mob.OutDIPReq(), true, 10);
  nutrient(2, intake.OutIngesta(Nutrient::Ca), &mob.OutCaReq(), true, 10);
  nutrient(3, intake.OutIngesta(Nutrient::P), &mob.OutPReq(), true, 10);

  Append(FOutTeorNDTIngesta, PeriodAverage(intake.OutIngestaTDN(), t0, t1));
  Append(FOutTeorEEIngesta, PeriodContent(intake.OutIngesta(Nutrient::EE), t0, t1));
  Append(FOutTeorFDNIngesta, PeriodContent(intake.OutIngesta(Nutrient::NDF), t0, t1));

  // Supplement eaten in the period: what the intake model counted beyond
  // the forage, per day as dry matter and over the period as fed.
  const double supplementPerDay = supplementIntake / duration;
  const double rationDM = rations.OutNutrient(Nutrient::DM).Value();
  Append(FOutIMSSuplemento, supplementPerDay);
  Append(FOutIngestaoSuplementoPeriodo, rationDM > 0 ? supplementIntake * 100 / rationDM : 0);

  const double herbageNow = paddocks.OutHerbageMass().Value();
  Append(FOutMassaFinal, herbageNow);
  const double forageDMI = FOutIMSSuplemento->ValueAt(p - 1) != 0 ? forageIntake / duration : dmi;
  Append(FOutIMSPastagem, forageDMI);
  const double initialHerbage = p == 1 ? FDynDataStore->VectorOf(paddocks.OutHerbageMass()).FirstValue()
                                       : FOutMassaFinal->ValueAt(last);
  Append(FOutMassaInicial, initialHerbage);

  if (FOutIMSPastagem->ValueAt(p - 1) > 0) {
    PaddockModel& paddock = paddocks.CurrentPaddock();
    Append(FOutTeorNDTPastagem, paddock.OutTDN().Value());
    Append(FOutTeorPBPastagem, paddock.OutPB().Value());
    Append(FOutTeorPDRPastagem, paddock.OutPDR().Value());
    // Herbage on offer when the period's grazing began and what it left.
    Append(FOutMassaPre, initialHerbage);
    Append(FOutMassaPos, herbageNow);
    Append(FOutFolha, PeriodAverage(paddocks.OutLeafMass(), t0, t1));
    Append(FOutHaste, PeriodAverage(paddocks.OutStemMass(), t0, t1));
    Append(FOutMaterialMorto, PeriodAverage(paddocks.OutDeadMass(), t0, t1));
    Append(FOutMassaMedia, PeriodAverage(paddocks.OutHerbageMass(), t0, t1));
    Append(FOutTaxaAcumulo, PeriodAverage(paddocks.OutPastureAccRate(), t0, t1));
    Append(FOutTaxaLotacaoPeriodo, paddocks.OutStockingRate().Value());
  } else {
    for (PeriodResult* r : {FOutTeorNDTPastagem, FOutTeorPBPastagem, FOutTeorPDRPastagem,
                                     FOutMassaPre, FOutMassaPos, FOutFolha, FOutHaste, FOutMaterialMorto,
                                     FOutMassaMedia, FOutTaxaAcumulo, FOutTaxaLotacaoPeriodo}) {
      Append(r, -1);
    }
  }
  if (FOutIMSSuplemento->ValueAt(p - 1) > 0) {
    Append(FOutTeorNDTSuplemento, rations.OutTDN().Value());
    Append(FOutTeorPBSuplemento, rations.OutNutrient(Nutrient::CP).Value());
    Append(FOutTeorPDRSuplemento, rations.OutNutrient(Nutrient::DIP).Value());
  } else {
    Append(FOutTeorNDTSuplemento, -1);
    Append(FOutTeorPBSuplemento, -1);
    Append(FOutTeorPDRSuplemento, -1);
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
  nutrient(15, intake.OutIngesta(Nutrient::ADF), nullptr, false, 1);
  nutrient(16, intake.OutIngesta(Nutrient::Lignin), nullptr, false, 1);
  nutrient(17, intake.OutIngesta(Nutrient::VitA), nullptr, false, 1);
  nutrient(18, intake.OutIngesta(Nutrient::VitD), nullptr, false, 1);
  nutrient(19, intake.OutIngesta(Nutrient::VitE), nullptr, false, 1);
}

void GrowingFinishingModel::CloseRun() {
  MobModel& mob = *FSimBovine;
  GrazingIntakeModel& intake = *FSimGrazingIntake;
  PaddockList& paddocks = *FPaddocksList;
  EconomicsModel& economics = *FSimEconomics;

  Put(FOutUserAdj_CP, mob.UserAdj_CP() * 100);
  Put(FOutUserAdj_DMI, mob.UserAdj_DMI() * 100);
  NextPeriod();

  const double t = CurrentTime();
  Put(FOutDataInicial, FSimControl->InitTime());
  Put(FOutDataFinal, FSimControl->CurrentDate());
  if (t != 0) {
    Put(FOutDuracaoTotal, t);
    Put(FOutMassaInForragem, FOutMassaInicial->Count() > 0 ? FOutMassaInicial->ValueAt(0) : -1);
    Put(FOutMassaFinForragem, paddocks.OutHerbageMass().Value());
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0;
    int grazed = 0;
    for (int i = 0; i < FPeriodNb; ++i) {
      const double duration = FOutDuracaoPeriodo->ValueAt(i);
      s1 += duration * std::max(FOutIMO_Periodo->ValueAt(i), 0.0);
      const double stocking = FOutTaxaLotacaoPeriodo->ValueAt(i);
      if (stocking > 0) {
        ++grazed;
        s2 += stocking;
      }
      s3 += std::max(FOutIngestaoSuplementoPeriodo->ValueAt(i), 0.0);
      s4 += std::max(FOutIMSSuplemento->ValueAt(i), 0.0) * duration;
      s5 += FOutIngestaoForragemPeriodo->ValueAt(i);
    }
    Put(FOutIMO, s1 / t);
    Put(FOutTaxaLotacao, grazed > 0 ? s2 / grazed : 0);
    Put(FOutIngestaoTotalForragem, s5);
    Put(FOutIngestaoTotal, s4 + s5);
    Put(FOutIngestaoTotalSuplemento, s3);

    const double initialLW = FOutPVInicialPeriodo->ValueAt(0);
    const double finalLW = mob.OutCurrLW().Value();
    const double gain = finalLW - initialLW;
    Put(FOutPesoInicial, initialLW);
    Put(FOutPesoFinal, finalLW);
    Put(FOutGanhoPesoTotalGeral, gain);
    Put(FOutGanhoMedioDiarioGeral, gain / t);
    Put(FOutIngestaoMediaMateriaSeca, intake.OutAvgDMI().Value());
    Put(FOutIngestaoTotalMateriaSeca, intake.OutAccDMI().Value());
    // A cost or intake that is not given (an overflow came out as the
    // marker) gives figures that are not given either, never a number
    // computed from the marker.
    const auto perDay = [t](double total) { return total / t; };
    Put(FOutCustoTotalAlimentacaoFinal, economics.OutFeedingCost().Value());
    Put(FOutCustoDiarioAlimentacaoFinal, ComputeIfGiven(perDay, FOutCustoTotalAlimentacaoFinal->Value()));
    Put(FOutCustoTotalFinal, economics.OutCost().Value());
    Put(FOutCustoMedioDiarioFinal, ComputeIfGiven(perDay, FOutCustoTotalFinal->Value()));
    Put(FOutConversaoFinal, ComputeIfGiven([gain](double intake) { return intake / gain; }, FOutIngestaoTotal->Value()));
    Put(FOutDiasPorArroba, t * 100 * 15 / (mob.Rendimento() * gain));
    Put(FOutIMS_PV, ComputeIfGiven([&](double dmi) { return dmi * 100 / ((finalLW + initialLW) / 2); },
                                   FOutIngestaoMediaMateriaSeca->Value()));
    Put(FOutCustoGanhoFinal,
        gain > 0 ? ComputeIfGiven([&](double cost) { return cost / (gain * mob.Rendimento() / 1500); },
                                  FOutCustoTotalFinal->Value())
                 : 0);
  } else {
    Put(FOutDuracaoTotal, 0);
    Put(FOutMassaInForragem, paddocks.CurrentPaddock().OutHerbageMass().Value());
    Put(FOutMassaFinForragem, paddocks.OutHerbageMass().Value());
    for (PeriodResult* r : {FOutIMO, FOutGanhoMedioDiarioGeral, FOutIngestaoMediaMateriaSeca,
                                     FOutIngestaoTotalMateriaSeca, FOutCustoTotalAlimentacaoFinal,
                                     FOutConversaoFinal, FOutDiasPorArroba, FOutCustoDiarioAlimentacaoFinal,
                                     FOutIMS_PV, FOutCustoTotalFinal, FOutCustoMedioDiarioFinal}) {
      Put(r, -1);
    }
    Append(FNutrients[0].Exigencia, mob.OutCPReq().Value());
    Append(FNutrients[1].Exigencia, mob.OutDIPReq().Value());
    Append(FNutrients[2].Exigencia, mob.OutCaReq().Value());
    Append(FNutrients[3].Exigencia, mob.OutPReq().Value());
  }
}

}  // namespace ostrelina
