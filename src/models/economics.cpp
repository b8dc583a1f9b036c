#include "models/economics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "models/variable_catalogue.h"
#include "models/slaughter_prices.h"

namespace ostrelina {
namespace {

constexpr double kDaysPerYear = 365;

double ValueOr(const Extended* input, double fallback) { return input ? *input : fallback; }

}  // namespace

double EconomicsModel::DailyRate(double annualRate) {
  return std::pow(1 + annualRate, 1 / kDaysPerYear) - 1;
}

double EconomicsModel::AnnualRate(double dailyRate) {
  return std::pow(1 + dailyRate, kDaysPerYear) - 1;
}

EconomicsModel::EconomicsModel(Component* owner) : SimObject(owner) {
  auto out = [this](vr::Row row) { return &AddOutput(CatalogueRow(row)); };
  FOutCattleSlaughterPrice = out(vr::Preco_Arroba_1403);
  FOutMarginalCostofGain = out(vr::Custo_Arroba_1401);
  FOutMarginalDailyCost = out(vr::Custo_Marginal_1402);
  FOutMarginalDailyReturn = out(vr::Receita_Marginal_1404);
  FOutFeedingCost = out(vr::Custo_racao_1405);
  FOutSteerPrice = out(vr::Preco_compra_1406);
  FOutCost = out(vr::Custos_variaveis_1407);
  FOutRevenue = out(vr::Receita_1408);
  FOutGrossMargin = out(vr::Margem_Bruta_1409);
  FOutOptimumTime = out(vr::Tempo_otimo_alimentacao_1416);
  FOutIRR = out(vr::Taxa_Interna_de_Retorno_1410);
  FOutNPV = out(vr::VPL_1411);
  FOutCostOverAnimalPurch = out(vr::Custo_Total_menos_Animal_1412);
  FOutVariableCosts = out(vr::Custos_Variaveis_1413);
  FOutDepreciation = out(vr::Depreciacao_1414);
  FOutUnitaryCost = out(vr::Custo_Ganho_1415);
  FOutOptMarginalCostofGain = out(vr::Custo_Arroba_1417);
  FOutOptMarginalDailyCost = out(vr::Custo_Marginal_Otimizado_1418);
  FOutOptMarginalDailyReturn = out(vr::Receita_Marginal_Otimo_1420);
  FOutOptFeedingCost = out(vr::Cust_diario_racao_Otimo_1421);
  FOutOptCattleSlaughterPrice = out(vr::Preco_Arroba_AO_1419);
  FOutOptCost = out(vr::Custos_variaveis_Otimo_1422);
  FOutOptCostOverAnimalPurch = out(vr::Custo_Tot_sAnimal_Ot_1427);
  FOutOptVariableCosts = out(vr::Custos_Variaveis_Otimo_1428);
  FOutOptDepreciation = out(vr::Depreciacao_otimo_1429);
  FOutOptUnitaryCost = out(vr::Custo_do_Ganho_Otimo_1430);
  FOutOptRevenue = out(vr::Receita_Otimo_1423);
  FOutOptGrossMargin = out(vr::Margem_Bruta_Otimo_1424);
  FOutOptNPV = out(vr::VPL_Otimo_1426);
  FOutOptIRR = out(vr::TIR_Otimo_1425);
}

EconomicsModel::~EconomicsModel() = default;

void EconomicsModel::SetState(Currency purcAnimalPrice, Currency initialCost,
                              Currency dailyOverhead, Currency /*rationPrice*/,
                              double discountRate) {
  FLcPurcAnimalPrice = purcAnimalPrice;
  FLcInitialInvestment = initialCost;
  FLcDailyOverhead = dailyOverhead;
  FLcDiscountRate = discountRate;
}

void EconomicsModel::AddCattleSlaughterPrice(double time, Currency price) {
  FLcCattlePrices.AddRecord(time, price);
}

void EconomicsModel::ClearConfig() { FLcCattlePrices.Clear(); }

Currency EconomicsModel::CurrentCattlePrice() const {
  return FLcCattlePrices.InterpolValue(CurrentTime());
}

void EconomicsModel::ResetState() { FAuxCashFlow.Clear(); }

void EconomicsModel::LinkSlaughterPrices(const SlaughterPriceTable& prices) {
  FLcSlaughterPrices = &prices;
  LinkFatMalekgValue(prices.FatMalekgValue());
  LinkLeanMalekgValue(prices.LeanMalekgValue());
  LinkWeanedMalekgValue(prices.WeanedMalekgValue());
  LinkFatFemalekgValue(prices.FatFemalekgValue());
  LinkLeanFemalekgValue(prices.LeanFemalekgValue());
  LinkWeanedFemalekgValue(prices.WeanedFemalekgValue());
}

double EconomicsModel::SlaughterPrice() const {
  if (FLcCattlePrices.Count() == 0) return kDefaultArrobaPrice;
  if (FLcSlaughterPrices) FLcSlaughterPrices->CheckFatMalePrices();
  if (!FInFatMalekgValue) {
    throw Exception("O preço do boi gordo não foi conectado à classe " + ClassName() +
                    ": não há como avaliar os animais");
  }
  return *FInFatMalekgValue;
}

void EconomicsModel::Initialize() {
  ResetState();
  FAuxMaxGM = std::numeric_limits<double>::lowest();
  FAuxOptTime = 0;
  FAuxOptCashFlowRows = 0;
  FAuxStep = 1;
  FAuxAccFeedingCosts = 0;
  FAuxAccTechCost = 0;
  FAuxAccPastureCosts = 0;
  FAuxAccOverhead = 0;

  // Nothing of an earlier run survives: every figure is "not computed yet"
  // until the first step sets it.
  for (int i = 0; i < OutputCount(); ++i) OutputVar(i).SetValue(-1);
  const double purchase = FLcPurcAnimalPrice.ToDouble();
  const double investment = FLcInitialInvestment.ToDouble();
  FOutSteerPrice->SetValue(purchase);
  FOutCostOverAnimalPurch->SetValue(investment);
  // No depreciation is modelled: the capital invested comes back whole.
  FOutDepreciation->SetValue(0);

  FLcDailyDR = DailyRate(FLcDiscountRate);
  // One cash-flow row per day, the opening and the sale: room for all of
  // them now, so the daily step does not reallocate.
  if (const SimulationControl* clock = SimControl()) {
    const double days = clock->EndTime() / std::max(clock->dt(), 1e-9);
    if (std::isfinite(days) && days > 0) FAuxCashFlow.Reserve(static_cast<int>(std::min(days, 1e6)) + 3);
  }
  FAuxCashFlow.AddRecord(0, -(purchase + investment));
  FOutCattleSlaughterPrice->SetValue(SlaughterPrice());
}

void EconomicsModel::Calculate(double dt) {
  // The linked models have already stepped: their values are those at the
  // end of this step.
  const double time = CurrentTime() + dt;

  // Ration at the trough, priced per tonne of dry matter. A ration without
  // dry matter has nothing to price.
  const double rationDM = ValueOr(FInRationDM, 0);
  const double pricePerTonneDM = rationDM > 0 ? ValueOr(FInOMCost, 0) * 100 / rationDM : 0;
  const double feedingCost = ValueOr(FInDMI, 0) * pricePerTonneDM / 1000;
  FAuxAccFeedingCosts += feedingCost * dt;

  // Pasture: the monthly cost of a hectare shared by the head on it.
  const double stockingRate = ValueOr(FInStockingRate, 0);
  const double pastureCost =
      stockingRate > 0
          ? Currency::FromDouble(FPastureOpportunityCost.ToDouble() /
                                 (stockingRate * kDaysPerMonth))
                .ToDouble()
          : 0;
  FAuxAccPastureCosts += pastureCost * dt;

  const double overhead = FLcDailyOverhead.ToDouble();
  const double techCost = ValueOr(FInTechCost, 0);
  FAuxAccOverhead += overhead * dt;
  FAuxAccTechCost += techCost * dt;
  FOutFeedingCost->SetValue(FAuxAccFeedingCosts);

  const double dailyCost = feedingCost + overhead + techCost + pastureCost;
  FOutMarginalDailyCost->SetValue(dailyCost);
  // One outflow per day step; the zero-length opening step spends nothing.
  if (dt > 0) {
    FAuxStep = dt;
    FAuxCashFlow.AddRecord(time, -dailyCost * dt);
  }

  // Cost per arroba gained today; a day without carcass gain has none.
  const double cwtGain = ValueOr(FInCwtGain, 0);
  FOutMarginalCostofGain->SetValue(cwtGain > 0 ? dailyCost / (cwtGain / kArroba) : -1);

  const double cost = FAuxAccFeedingCosts + FAuxAccPastureCosts + FAuxAccOverhead +
                      FAuxAccTechCost;
  FOutCost->SetValue(cost);
  const double accArrobas = ValueOr(FInAccCwtGain, 0) / kArroba;
  if (accArrobas > 0) FOutUnitaryCost->SetValue(cost / accArrobas);
  // Not broken down further: the costs so far are FOutCost.
  FOutVariableCosts->SetValue(-1);
  const double purchase = FLcPurcAnimalPrice.ToDouble();
  const double investment = FLcInitialInvestment.ToDouble();
  // Everything spent per head except the animal itself.
  FOutCostOverAnimalPurch->SetValue(investment + cost);

  // The animal valued as if sold today.
  const double price = SlaughterPrice();
  FOutCattleSlaughterPrice->SetValue(price);
  const double revenue = ValueOr(FInCwt, 0) / kArroba * price;
  FOutRevenue->SetValue(revenue);
  FOutMarginalDailyReturn->SetValue(cwtGain / kArroba * price);
  const double grossMargin = revenue - purchase - investment - cost;
  FOutGrossMargin->SetValue(grossMargin);

  // The earliest day of the largest margin, even when every margin is a loss.
  if (grossMargin > FAuxMaxGM) KeepOptimum(time, grossMargin);
  FOutOptimumTime->SetValue(FAuxOptTime);
}

void EconomicsModel::KeepOptimum(double time, double grossMargin) {
  FAuxMaxGM = grossMargin;
  FAuxOptTime = time;
  FAuxOptCashFlowRows = FAuxCashFlow.Count();
  FOutOptMarginalCostofGain->SetValue(FOutMarginalCostofGain->Value());
  FOutOptMarginalDailyCost->SetValue(FOutMarginalDailyCost->Value());
  FOutOptMarginalDailyReturn->SetValue(FOutMarginalDailyReturn->Value());
  FOutOptFeedingCost->SetValue(FOutFeedingCost->Value());
  FOutOptCattleSlaughterPrice->SetValue(FOutCattleSlaughterPrice->Value());
  FOutOptCost->SetValue(FOutCost->Value());
  FOutOptCostOverAnimalPurch->SetValue(FOutCostOverAnimalPurch->Value());
  FOutOptVariableCosts->SetValue(FOutVariableCosts->Value());
  FOutOptDepreciation->SetValue(FOutDepreciation->Value());
  FOutOptUnitaryCost->SetValue(FOutUnitaryCost->Value());
  FOutOptRevenue->SetValue(FOutRevenue->Value());
  FOutOptGrossMargin->SetValue(grossMargin);
  Fire(FOnNewOptimumGM, *this);
}

void EconomicsModel::DiscountedMeasures(int rows, double inflow, double& npv,
                                        double& irr) const {
  // The sale and the last day's cost fall on the same day, so they share
  // one record and the records stay evenly spaced.
  TimeSeriesD flow;
  for (int i = 0; i < rows; ++i) {
    const double sale = i == rows - 1 ? inflow : 0;
    flow.AddRecord(FAuxCashFlow.Time(i), FAuxCashFlow.Value(i) + sale);
  }
  npv = flow.NPV(FLcDailyDR);
  irr = -1;
  try {
    // The rate per record, started from the discount rate of one record.
    const double perRecord = flow.IRR(std::pow(1 + FLcDailyDR, FAuxStep) - 1);
    const double annual = std::pow(1 + perRecord, kDaysPerYear / FAuxStep) - 1;
    if (std::isfinite(annual)) irr = annual * 100;
  } catch (const EInvalidArgument&) {
    // No rate zeroes this flow (it never changes sign) or none was found.
  }
}

void EconomicsModel::Finalize() {
  // A run that never started has no cash flow to close.
  if (FAuxCashFlow.Count() == 0) return;

  const double investment = FLcInitialInvestment.ToDouble();
  const double inflow = investment + FOutRevenue->Value() - FOutDepreciation->Value();
  double npv = -1;
  double irr = -1;
  DiscountedMeasures(FAuxCashFlow.Count(), inflow, npv, irr);
  FOutNPV->SetValue(npv);
  FOutIRR->SetValue(irr);
  FAuxCashFlow.AddRecord(CurrentTime(), inflow);

  if (FAuxOptCashFlowRows > 0) {
    const double optInflow =
        investment + FOutOptRevenue->Value() - FOutOptDepreciation->Value();
    DiscountedMeasures(FAuxOptCashFlowRows, optInflow, npv, irr);
    FOutOptNPV->SetValue(npv);
    FOutOptIRR->SetValue(irr);
  }
  FOutOptimumTime->SetValue(FAuxOptTime);
}

}  // namespace ostrelina
