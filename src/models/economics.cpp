#include "models/economics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/not_given.h"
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
  out_cattle_slaughter_price_ = out(vr::Preco_Arroba_1403);
  out_marginal_costof_gain_ = out(vr::Custo_Arroba_1401);
  out_marginal_daily_cost_ = out(vr::Custo_Marginal_1402);
  out_marginal_daily_return_ = out(vr::Receita_Marginal_1404);
  out_feeding_cost_ = out(vr::Custo_racao_1405);
  out_steer_price_ = out(vr::Preco_compra_1406);
  out_cost_ = out(vr::Custos_variaveis_1407);
  out_revenue_ = out(vr::Receita_1408);
  out_gross_margin_ = out(vr::Margem_Bruta_1409);
  out_optimum_time_ = out(vr::Tempo_otimo_alimentacao_1416);
  out_irr_ = out(vr::Taxa_Interna_de_Retorno_1410);
  out_npv_ = out(vr::VPL_1411);
  out_cost_over_animal_purch_ = out(vr::Custo_Total_menos_Animal_1412);
  out_variable_costs_ = out(vr::Custos_Variaveis_1413);
  out_depreciation_ = out(vr::Depreciacao_1414);
  out_unitary_cost_ = out(vr::Custo_Ganho_1415);
  out_opt_marginal_costof_gain_ = out(vr::Custo_Arroba_1417);
  out_opt_marginal_daily_cost_ = out(vr::Custo_Marginal_Otimizado_1418);
  out_opt_marginal_daily_return_ = out(vr::Receita_Marginal_Otimo_1420);
  out_opt_feeding_cost_ = out(vr::Cust_diario_racao_Otimo_1421);
  out_opt_cattle_slaughter_price_ = out(vr::Preco_Arroba_AO_1419);
  out_opt_cost_ = out(vr::Custos_variaveis_Otimo_1422);
  out_opt_cost_over_animal_purch_ = out(vr::Custo_Tot_sAnimal_Ot_1427);
  out_opt_variable_costs_ = out(vr::Custos_Variaveis_Otimo_1428);
  out_opt_depreciation_ = out(vr::Depreciacao_otimo_1429);
  out_opt_unitary_cost_ = out(vr::Custo_do_Ganho_Otimo_1430);
  out_opt_revenue_ = out(vr::Receita_Otimo_1423);
  out_opt_gross_margin_ = out(vr::Margem_Bruta_Otimo_1424);
  out_opt_npv_ = out(vr::VPL_Otimo_1426);
  out_opt_irr_ = out(vr::TIR_Otimo_1425);
}

EconomicsModel::~EconomicsModel() = default;

void EconomicsModel::SetState(Currency purcAnimalPrice, Currency initialCost,
                              Currency dailyOverhead, Currency /*rationPrice*/,
                              double discountRate) {
  lc_purc_animal_price_ = purcAnimalPrice;
  lc_initial_investment_ = initialCost;
  lc_daily_overhead_ = dailyOverhead;
  lc_discount_rate_ = discountRate;
}

void EconomicsModel::AddCattleSlaughterPrice(double time, Currency price) {
  lc_cattle_prices_.AddRecord(time, price);
}

void EconomicsModel::ClearConfig() { lc_cattle_prices_.Clear(); }

Currency EconomicsModel::CurrentCattlePrice() const {
  return lc_cattle_prices_.InterpolValue(CurrentTime());
}

void EconomicsModel::ResetState() { aux_cash_flow_.Clear(); }

void EconomicsModel::LinkSlaughterPrices(const SlaughterPriceTable& prices) {
  lc_slaughter_prices_ = &prices;
  LinkFatMalekgValue(prices.FatMalekgValue());
  LinkLeanMalekgValue(prices.LeanMalekgValue());
  LinkWeanedMalekgValue(prices.WeanedMalekgValue());
  LinkFatFemalekgValue(prices.FatFemalekgValue());
  LinkLeanFemalekgValue(prices.LeanFemalekgValue());
  LinkWeanedFemalekgValue(prices.WeanedFemalekgValue());
}

double EconomicsModel::SlaughterPrice() const {
  if (lc_cattle_prices_.Count() == 0) return kDefaultArrobaPrice;
  if (lc_slaughter_prices_) lc_slaughter_prices_->CheckFatMalePrices();
  if (!in_fat_male_kg_value_) {
    throw Exception("O preço do boi gordo não foi conectado à classe " + ClassName() +
                    ": não há como avaliar os animais");
  }
  return *in_fat_male_kg_value_;
}

void EconomicsModel::Initialize() {
  ResetState();
  aux_max_gm_ = std::numeric_limits<double>::lowest();
  aux_opt_time_ = 0;
  aux_opt_cash_flow_rows_ = 0;
  aux_step_ = 1;
  aux_acc_feeding_costs_ = 0;
  aux_acc_tech_cost_ = 0;
  aux_acc_pasture_costs_ = 0;
  aux_acc_overhead_ = 0;

  // Nothing of an earlier run survives: every figure is "not computed yet"
  // until the first step sets it.
  for (int i = 0; i < OutputCount(); ++i) OutputVar(i).SetValue(-1);
  const double purchase = lc_purc_animal_price_.ToDouble();
  const double investment = lc_initial_investment_.ToDouble();
  out_steer_price_->SetValue(purchase);
  out_cost_over_animal_purch_->SetValue(investment);
  // No depreciation is modelled: the capital invested comes back whole.
  out_depreciation_->SetValue(0);

  lc_daily_dr_ = DailyRate(lc_discount_rate_);
  // One cash-flow row per day, the opening and the sale: room for all of
  // them now, so the daily step does not reallocate.
  if (const SimulationControl* clock = SimControl()) {
    const double days = clock->EndTime() / std::max(clock->TimeStep(), 1e-9);
    if (std::isfinite(days) && days > 0) aux_cash_flow_.Reserve(static_cast<int>(std::min(days, 1e6)) + 3);
  }
  aux_cash_flow_.AddRecord(0, -(purchase + investment));
  out_cattle_slaughter_price_->SetValue(SlaughterPrice());
}

void EconomicsModel::Calculate(double dt) {
  // The linked models have already stepped: their values are those at the
  // end of this step.
  const double time = CurrentTime() + dt;

  // Ration at the trough, priced per tonne of dry matter. A ration without
  // dry matter has nothing to price.
  const double rationDM = ValueOr(in_ration_dm_, 0);
  const double pricePerTonneDM = rationDM > 0 ? ValueOr(in_om_cost_, 0) * 100 / rationDM : 0;
  const double feedingCost = ValueOr(in_dmi_, 0) * pricePerTonneDM / 1000;
  aux_acc_feeding_costs_ += feedingCost * dt;

  // Pasture: the monthly cost of a hectare shared by the head on it.
  const double stockingRate = ValueOr(in_stocking_rate_, 0);
  const double pastureCost =
      stockingRate > 0
          ? Currency::FromDouble(pasture_opportunity_cost_.ToDouble() /
                                 (stockingRate * kDaysPerMonth))
                .ToDouble()
          : 0;
  aux_acc_pasture_costs_ += pastureCost * dt;

  const double overhead = lc_daily_overhead_.ToDouble();
  const double techCost = ValueOr(in_tech_cost_, 0);
  aux_acc_overhead_ += overhead * dt;
  aux_acc_tech_cost_ += techCost * dt;
  out_feeding_cost_->SetValue(aux_acc_feeding_costs_);

  const double dailyCost = feedingCost + overhead + techCost + pastureCost;
  out_marginal_daily_cost_->SetValue(dailyCost);
  // One outflow per day step; the zero-length opening step spends nothing.
  if (dt > 0) {
    aux_step_ = dt;
    aux_cash_flow_.AddRecord(time, -dailyCost * dt);
  }

  // Cost per arroba gained today; a day without carcass gain has none.
  const double cwtGain = ValueOr(in_cwt_gain_, 0);
  out_marginal_costof_gain_->SetValue(cwtGain > 0 ? dailyCost / (cwtGain / kArroba) : -1);

  const double cost = aux_acc_feeding_costs_ + aux_acc_pasture_costs_ + aux_acc_overhead_ +
                      aux_acc_tech_cost_;
  out_cost_->SetValue(cost);
  const double accArrobas = ValueOr(in_acc_cwt_gain_, 0) / kArroba;
  if (accArrobas > 0) out_unitary_cost_->SetValue(cost / accArrobas);
  // Not broken down further: the costs so far are out_cost_.
  out_variable_costs_->SetValue(-1);
  const double purchase = lc_purc_animal_price_.ToDouble();
  const double investment = lc_initial_investment_.ToDouble();
  // Everything spent per head except the animal itself.
  out_cost_over_animal_purch_->SetValue(investment + cost);

  // The animal valued as if sold today.
  const double price = SlaughterPrice();
  out_cattle_slaughter_price_->SetValue(price);
  const double revenue = ValueOr(in_cwt_, 0) / kArroba * price;
  out_revenue_->SetValue(revenue);
  out_marginal_daily_return_->SetValue(cwtGain / kArroba * price);
  const double grossMargin = revenue - purchase - investment - cost;
  out_gross_margin_->SetValue(grossMargin);

  // The earliest day of the largest margin, even when every margin is a loss.
  if (grossMargin > aux_max_gm_) KeepOptimum(time, grossMargin);
  out_optimum_time_->SetValue(aux_opt_time_);
}

double EconomicsModel::BreakEvenSalePrice() const {
  const double arrobas = ValueOr(in_cwt_, 0) / kArroba;
  const double cost = out_cost_->Value();
  if (!(arrobas > 0) || !IsGiven(cost)) return kNotGiven;
  return GivenOrNotGiven((lc_purc_animal_price_.ToDouble() + lc_initial_investment_.ToDouble() + cost) / arrobas);
}

double EconomicsModel::BreakEvenPurchasePrice() const {
  const double revenue = out_revenue_->Value();
  const double cost = out_cost_->Value();
  if (!IsGiven(revenue) || !IsGiven(cost)) return kNotGiven;
  return revenue - lc_initial_investment_.ToDouble() - cost;
}

void EconomicsModel::KeepOptimum(double time, double grossMargin) {
  aux_max_gm_ = grossMargin;
  aux_opt_time_ = time;
  aux_opt_cash_flow_rows_ = aux_cash_flow_.Count();
  out_opt_marginal_costof_gain_->SetValue(out_marginal_costof_gain_->Value());
  out_opt_marginal_daily_cost_->SetValue(out_marginal_daily_cost_->Value());
  out_opt_marginal_daily_return_->SetValue(out_marginal_daily_return_->Value());
  out_opt_feeding_cost_->SetValue(out_feeding_cost_->Value());
  out_opt_cattle_slaughter_price_->SetValue(out_cattle_slaughter_price_->Value());
  out_opt_cost_->SetValue(out_cost_->Value());
  out_opt_cost_over_animal_purch_->SetValue(out_cost_over_animal_purch_->Value());
  out_opt_variable_costs_->SetValue(out_variable_costs_->Value());
  out_opt_depreciation_->SetValue(out_depreciation_->Value());
  out_opt_unitary_cost_->SetValue(out_unitary_cost_->Value());
  out_opt_revenue_->SetValue(out_revenue_->Value());
  out_opt_gross_margin_->SetValue(grossMargin);
  Fire(on_new_optimum_gm_, *this);
}

void EconomicsModel::DiscountedMeasures(int rows, double inflow, double& npv,
                                        double& irr) const {
  // The sale and the last day's cost fall on the same day, so they share
  // one record and the records stay evenly spaced.
  TimeSeriesD flow;
  for (int i = 0; i < rows; ++i) {
    const double sale = i == rows - 1 ? inflow : 0;
    flow.AddRecord(aux_cash_flow_.Time(i), aux_cash_flow_.Value(i) + sale);
  }
  npv = flow.NPV(lc_daily_dr_);
  irr = -1;
  try {
    // The rate per record, started from the discount rate of one record.
    const double perRecord = flow.IRR(std::pow(1 + lc_daily_dr_, aux_step_) - 1);
    const double annual = std::pow(1 + perRecord, kDaysPerYear / aux_step_) - 1;
    if (std::isfinite(annual)) irr = annual * 100;
  } catch (const EInvalidArgument&) {
    // No rate zeroes this flow (it never changes sign) or none was found.
  }
}

void EconomicsModel::Finalize() {
  // A run that never started has no cash flow to close.
  if (aux_cash_flow_.Count() == 0) return;

  const double investment = lc_initial_investment_.ToDouble();
  const double inflow = investment + out_revenue_->Value() - out_depreciation_->Value();
  double npv = -1;
  double irr = -1;
  DiscountedMeasures(aux_cash_flow_.Count(), inflow, npv, irr);
  out_npv_->SetValue(npv);
  out_irr_->SetValue(irr);
  aux_cash_flow_.AddRecord(CurrentTime(), inflow);

  if (aux_opt_cash_flow_rows_ > 0) {
    const double optInflow =
        investment + out_opt_revenue_->Value() - out_opt_depreciation_->Value();
    DiscountedMeasures(aux_opt_cash_flow_rows_, optInflow, npv, irr);
    out_opt_npv_->SetValue(npv);
    out_opt_irr_->SetValue(irr);
  }
  out_optimum_time_->SetValue(aux_opt_time_);
}

}  // namespace ostrelina
