#include "scenario/growing_finishing_scenario.h"

#include "common/vocabulary.h"
#include "common/sim_exceptions.h"
#include "models/climate_data.h"
#include "models/economics.h"
#include "models/grazing_intake.h"
#include "models/paddock.h"
#include "models/paddock_list.h"
#include "models/ration_list.h"
#include "models/mob_model.h"
#include "models/slaughter_prices.h"
#include "models/technology_adjustment.h"

namespace ostrelina {
namespace {

const char* const kFeedingTypeError = "Erro na configuração do tipo de alimentação";

void CheckFeedingType(FeedingType given, FeedingType expected) {
  if (given != expected) throw Exception(kFeedingTypeError);
}

}  // namespace

GrowingFinishingScenario::GrowingFinishingScenario() {
  auto model = std::make_unique<GrowingFinishingModel>(nullptr, sim_control_.get(), dyn_data_store_.get());
  model_ = model.get();
  // Until ConfigSim installs the frame's final-store routine.
  model_->OnFinishRun = [this](Object&) { model_->Final(); };
  SetDynModel(std::move(model));
  CreateResults();
  RegisterStoredSeries();
}

GrowingFinishingScenario::~GrowingFinishingScenario() = default;

void GrowingFinishingScenario::CreateResults() {
  // Copies of the model's results as they are at construction; readers use
  // ResultVector, which reads the live model.
  for (int i = 0; i < model_->ResultCount(); ++i) {
    const PeriodResult& r = model_->Result(i);
    const VariableRecord record{r.ID(), r.Name().c_str(), r.PrintName().c_str(), r.VarUnit().c_str(),
                                r.Value(), r.PrintOrder(), r.VarType()};
    results_.Add(std::make_unique<PeriodResult>(record));
  }
}

void GrowingFinishingScenario::RegisterStoredSeries() {
  DynDataStore& store = *dyn_data_store_;
  auto add = [&](SimObject& model, OutputVariable& output, bool flag) {
    store.Add(&model, &output, flag, flag);
  };
  MobModel& mob = model_->Mob();
  add(mob, mob.OutCurrLW(), true);
  add(mob, mob.OutDMI(), false);
  add(mob, mob.OutDMIperc(), false);
  for (OutputVariable* o : {&mob.OutBCS(), &mob.OutFatPercent(), &mob.OutBodyFat(), &mob.OutBodyProtein(),
                             &mob.OutInstLWG(), &mob.OutAvgLWG(), &mob.OutCPReq(), &mob.OutDIPReq(),
                             &mob.OutCaReq(), &mob.OutPReq(), &mob.OutNaReq(), &mob.OutKReq(),
                             &mob.OutSReq(), &mob.OutMgReq()}) {
    add(mob, *o, true);
  }
  PaddockList& paddocks = model_->PaddocksQueue();
  add(paddocks, paddocks.OutPart(HerbagePart::Leaf, Nutrient::ME), true);
  RationList& rations = model_->DietsQueue();
  add(rations, rations.OutNutrient(Nutrient::DM), false);
  add(rations, rations.OutTDN(), false);
  for (Nutrient n :
       {Nutrient::CP, Nutrient::DIP, Nutrient::Ca, Nutrient::P, Nutrient::Na, Nutrient::K, Nutrient::S}) {
    add(rations, rations.OutNutrient(n), false);
  }
  for (OutputVariable* o : {&paddocks.OutHerbageMass(), &paddocks.OutLeafMass(), &paddocks.OutStemMass(),
                             &paddocks.OutDeadMass(), &paddocks.OutPastureAccRate(),
                             &paddocks.OutperhaIntakeRate()}) {
    add(paddocks, *o, true);
  }
  store.AddAllOutputs(model_->GrazingIntake());
  EconomicsModel& economics = model_->Economics();
  add(economics, economics.OutCattleSlaughterPrice(), true);
  add(economics, economics.OutMarginalCostofGain(), false);
  add(economics, economics.OutMarginalDailyCost(), false);
  add(economics, economics.OutFeedingCost(), false);
  add(economics, economics.OutCost(), true);
  add(economics, economics.OutMarginalCostofGain(), true);
  add(economics, economics.OutUnitaryCost(), true);
}

std::vector<ChartDefinition> GrowingFinishingScenario::ChartDefinitions() const {
  std::vector<ChartDefinition> charts;
  DynDataStore& store = *dyn_data_store_;
  MobModel& mob = model_->Mob();
  GrazingIntakeModel& intake = model_->GrazingIntake();
  PaddockList& paddocks = model_->PaddocksQueue();
  namespace title = vocab::chart;
  auto chart = [&](std::string_view title, std::initializer_list<OutputVariable*> outputs) {
    ChartDefinition& definition = charts.emplace_back();
    definition.title = std::string(title);
    for (OutputVariable* o : outputs) definition.series.push_back(&store.VectorOf(*o));
  };
  chart(title::kLiveWeight, {&mob.OutCurrLW()});
  chart(title::kAverageDailyGain, {&mob.OutAvgLWG()});
  chart(title::kLiveWeightGainRate, {&mob.OutInstLWG()});
  chart(title::kTdn, {&intake.OutIngestaTDN()});
  chart(title::kCp, {&intake.OutIngesta(Nutrient::CP), &mob.OutCPReq()});
  chart(title::kDip, {&intake.OutIngesta(Nutrient::DIP), &mob.OutDIPReq()});
  chart(title::kCa, {&intake.OutIngesta(Nutrient::Ca), &mob.OutCaReq()});
  chart(title::kP, {&intake.OutIngesta(Nutrient::P), &mob.OutPReq()});
  chart(title::kHerbageMass, {&paddocks.OutHerbageMass(), &paddocks.OutLeafMass(), &paddocks.OutStemMass(),
                              &paddocks.OutDeadMass()});
  chart(title::kAccumulationRate, {&paddocks.OutPastureAccRate(), &paddocks.OutperhaIntakeRate()});
  chart(title::kIntake, {&intake.OutTotalDMI(), &intake.OutGrazingDMI(), &intake.OutFedOnTroughDMI()});
  chart(title::kIntakeOfLiveWeight, {&mob.OutDMIperc()});
  chart(title::kBodyCondition, {&mob.OutBCS()});
  chart(title::kFatPercent, {&mob.OutFatPercent()});
  return charts;
}

void GrowingFinishingScenario::ConfigBovine(const std::string& acessoRegistro, double coefPesoMaturidadeCategoria,
                                        int pesoAdulto, double coefMantenca, double coefIMS, double coefPB,
                                        double pesoInicialMedio, double condCorpMed, double rendimento,
                                        double ajusteIMS, double ajustePB, double finalLW, int nAnimais) {
  MobParameters p;
  p.AcessoRegistro = acessoRegistro;
  p.CoefPesoMaturidadeCategoria = coefPesoMaturidadeCategoria;
  p.PesoAdulto = pesoAdulto;
  p.CoefMantenca = coefMantenca;
  p.CoefIMS = coefIMS;
  p.CoefPB = coefPB;
  p.PesoInicialMedio = pesoInicialMedio;
  p.CondCorpMed = condCorpMed;
  p.Rendimento = rendimento;
  p.AjusteIMS = ajusteIMS;
  p.AjustePB = ajustePB;
  p.NAnimais = nAnimais;
  MobModel& mob = model_->Mob();
  mob.SetState(p);
  mob.SetFinalLW(last_mob_lw_ ? finalLW : -1);
}

void GrowingFinishingScenario::ConfigEconomics(double animalPurchasePrice, double nonAnimalCapital,
                                           double /*monthlyCostperHead*/, double discountRate) {
  EconomicsModel& economics = model_->Economics();
  economics.SetState(Currency::FromDouble(animalPurchasePrice), Currency::FromDouble(nonAnimalCapital),
                     economics.DailyOverhead(), Currency(), discountRate);
}

void GrowingFinishingScenario::AddTechnology(int startDay, int endDay, double techDailyCost, double techDMIMult,
                                   double techSMult, double techMatWtMult, double techMaintMult,
                                   double techRumenEffMult) {
  if (endDay < startDay) {
    throw Exception("O dia de início de uso da tecnologia é posterior ao data final do uso");
  }
  model_->TechnologyAdj().AddTechRecord(startDay, endDay, techDailyCost, techDMIMult, techSMult,
                                        techMatWtMult, techMaintMult, techRumenEffMult);
}

void GrowingFinishingScenario::AddCattleSlaughterPrice(int idCategoria, double time, Currency price) {
  SlaughterPriceTable& prices = model_->SlaughterPrices();
  switch (idCategoria) {
    case 1: prices.AddWeanedMalekgValue(time, price); break;
    case 2: prices.AddWeanedFemalekgValue(time, price); break;
    case 3: prices.AddLeanMalekgValue(time, price); break;
    case 4: prices.AddLeanFemalekgValue(time, price); break;
    case 5:
      prices.AddFatMalekgValue(time, price);
      // The sale is valued with the fat-steer quotation; economics must know
      // that quotations were given.
      model_->Economics().AddCattleSlaughterPrice(time, price);
      break;
    case 6: prices.AddFatFemalekgValue(time, price); break;
    default: break;
  }
}

void GrowingFinishingScenario::AddClimateRecord(int month, double tmin, double tmed, double tmax,
                                            double rainfall, double rad) {
  model_->Climate().AddClimateRecord(month, tmin, tmed, tmax, rainfall, rad);
}

bool GrowingFinishingScenario::AddPaddock(int paddockCode, double paddockArea, double pastureLBT,
                                      double pastureUBT, double pasturePGRDDSlope, double initialLeafMass,
                                      double initialStemMass, double initialDeadMass) {
  if (model_->ExistPaddock(paddockCode)) return false;
  model_->Addpaddock(paddockCode, paddockArea, pastureLBT, pastureUBT, pasturePGRDDSlope, initialLeafMass,
                     initialStemMass, initialDeadMass);
  return true;
}

namespace {

// Degradable protein reaches the models as % of dry matter, not of crude
// protein as entered.
NutrientProfile WithDIPInDM(NutrientProfile contents) {
  contents[Nutrient::DIP] = contents[Nutrient::CP] * contents[Nutrient::DIP] / 100;
  return contents;
}

}  // namespace

#define OSTRELINA_CONFIG_FRACTION(Operation)                                                              \
  void GrowingFinishingScenario::Operation(int paddockCode, int feedCode, const NutrientProfile& contents) { \
    PaddockModel* paddock = model_->PaddockByCode(paddockCode);                                            \
    if (!paddock) throw Exception("Piquete " + std::to_string(paddockCode) + " não existe no cenário");   \
    paddock->Operation(feedCode, WithDIPInDM(contents));                                                 \
  }
OSTRELINA_CONFIG_FRACTION(ConfigLeaf)
OSTRELINA_CONFIG_FRACTION(ConfigStem)
OSTRELINA_CONFIG_FRACTION(ConfigDead)
#undef OSTRELINA_CONFIG_FRACTION

void GrowingFinishingScenario::AddPastureAccumulationRecord(int idCultivo, int month, double txAcumulo) {
  model_->AddPGRRecord(idCultivo, month, txAcumulo);
}

void GrowingFinishingScenario::AddDiet(int dietId, const std::string& /*dietName*/, Currency omPrice,
                                   const NutrientProfile& contents, double crescimentoMicrobiano) {
  model_->AddDiet(std::to_string(dietId), dietId, omPrice, 1, WithDIPInDM(contents), crescimentoMicrobiano);
}

void GrowingFinishingScenario::AddFeedingRecFeedlot(FeedingType feedingType, double startTime, int rationCode,
                                                double qtyOffered, double lossesPerc, double dailyOperCost) {
  CheckFeedingType(feedingType, FeedingType::ftFeedlot);
  model_->AddDietEvent(startTime, rationCode, qtyOffered, lossesPerc, dailyOperCost);
}

void GrowingFinishingScenario::AddFeedingRecGrazing(FeedingType feedingType, double startTime, int paddockCode,
                                                double grazingEff, double residualMass,
                                                double moPastureOportunityCost, double dailyOperCost) {
  CheckFeedingType(feedingType, FeedingType::ftGrazing);
  model_->AddGrazingEvent(startTime, paddockCode, grazingEff, residualMass, moPastureOportunityCost,
                          dailyOperCost);
}

void GrowingFinishingScenario::AddFeedingRecSupplGrazing(FeedingType feedingType, double startTime,
                                                     int paddockCode, bool /*fixedDMI*/, double grazingEff,
                                                     double residualMass, int supplementCode,
                                                     double qtyOffered, double lossesPerc,
                                                     double moPastureOportunityCost, double dailyOperCost) {
  CheckFeedingType(feedingType, FeedingType::ftGrazingAndSuppl);
  model_->AddGrazingSupplementEvent(startTime, supplementCode, paddockCode, grazingEff, residualMass, qtyOffered,
                               lossesPerc, moPastureOportunityCost, dailyOperCost);
}

}  // namespace ostrelina
