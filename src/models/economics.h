#pragma once
// Costs and returns of keeping one animal of the mob, day by day.
//
// Costs: the ration eaten at the trough, the opportunity cost of the pasture
// grazed, the daily operating overhead and the technologies in use, each
// accumulated per head. From them come the day's marginal cost, the cost per
// arroba (15 kg of carcass) gained that day and the cost per arroba of the
// carcass gained so far.
//
// Returns: the animal is valued at its carcass weight times the slaughter
// price per arroba, which gives the revenue if it were sold that day, the
// day's marginal return (the carcass gained that day, valued the same way)
// and the gross margin (revenue less the purchase, the initial investment and
// the costs so far). The day of the largest gross margin is the optimum
// slaughter day; the optimum outputs keep that day's figures.
//
// Cash flow per head: the purchase and the initial investment go out at time
// 0, every day's cost goes out at the end of that day, and at the end of the
// run the investment comes back with the sale of the animal. Its net present
// value at the scenario's discount rate and its internal rate of return are
// worked out at the end of the run, for the whole run and for a sale on the
// optimum day.
//
// Prices are in reais per arroba of carcass (the quotations are kept per
// arroba); the scenario's discount rate is an annual fraction (0.12 for
// 12 % a year); the internal rate of return is published in percent a year.

#include <limits>
#include <utility>

#include "common/currency.h"
#include "kernel/sim_object.h"
#include "kernel/time_series.h"
#include "kernel/variables.h"

namespace ostrelina {

class SlaughterPriceTable;

class EconomicsModel : public SimObject {
public:
  // Kilograms of carcass in one arroba.
  static constexpr double kArroba = 15;
  // The slaughter price, R$ per arroba, of a scenario without cattle prices.
  static constexpr double kDefaultArrobaPrice = 100;
  // Days of a month in the monthly pasture opportunity cost.
  static constexpr double kDaysPerMonth = 30.5;

  // Equivalent rates: daily = (1 + annual)^(1/365) - 1 and back.
  static double DailyRate(double annualRate);
  static double AnnualRate(double dailyRate);

  explicit EconomicsModel(Component* owner);
  ~EconomicsModel() override;

  // Purchase price and other initial capital per head, daily overhead per
  // head and the annual discount rate (a fraction). The ration price is
  // accepted and not used: rations are priced by the linked ration price.
  void SetState(Currency purcAnimalPrice, Currency initialCost, Currency dailyOverhead,
                Currency rationPrice, double discountRate);
  Currency PurcAnimalPrice() const { return lc_purc_animal_price_; }
  Currency InitialInvestment() const { return lc_initial_investment_; }
  double DiscountRate() const { return lc_discount_rate_; }
  // The daily equivalent of the discount rate, set by Initialize.
  double DailyDiscountRate() const { return lc_daily_dr_; }

  // Daily operating cost per head; each feeding period sets its own.
  Currency DailyOverhead() const { return lc_daily_overhead_; }
  void SetDailyOverhead(Currency value) { lc_daily_overhead_ = value; }
  // Opportunity cost of the pasture, R$ per hectare per month; each grazing
  // period sets its own.
  Currency PastureOpportunityCost() const { return pasture_opportunity_cost_; }
  void SetPastureOpportunityCost(Currency value) { pasture_opportunity_cost_ = value; }

  // The scenario's cattle prices. With at least one, the animals are valued
  // at the linked fat-male price; with none, at kDefaultArrobaPrice.
  void AddCattleSlaughterPrice(double time, Currency price);
  void ClearConfig();
  int CattlePriceCount() const { return lc_cattle_prices_.Count(); }
  // The cattle price at the current simulated time, rounded to currency.
  Currency CurrentCattlePrice() const;

  // Forgets the cash flow.
  void ResetState();
  int CashFlowCount() const { return aux_cash_flow_.Count(); }
  // (time, amount per head) rows: outflows negative, the final inflow positive.
  const TimeSeriesD& CashFlow() const { return aux_cash_flow_; }

  void Initialize() override;
  void Calculate(double dt) override;
  // The final cash-flow row, net present value, internal rate of return, and
  // the same measures for a sale on the optimum day.
  void Finalize() override;

  // Inputs. Unlinked inputs read as 0.
  void LinkDMI(ExternalVariable& v) { v.Connect(in_dmi_); }  // trough DMI, kg DM/head/day
  void LinkDMI(const Extended* p) { in_dmi_ = p; }
  void LinkOMCost(ExternalVariable& v) { v.Connect(in_om_cost_); }  // ration, R$/t as fed
  void LinkOMCost(const Extended* p) { in_om_cost_ = p; }
  void LinkMSRacao(ExternalVariable& v) { v.Connect(in_ration_dm_); }  // ration DM, %
  void LinkMSRacao(const Extended* p) { in_ration_dm_ = p; }
  void LinkTechCost(ExternalVariable& v) { v.Connect(in_tech_cost_); }  // R$/head/day
  void LinkTechCost(const Extended* p) { in_tech_cost_ = p; }
  void LinkStockingRate(ExternalVariable& v) { v.Connect(in_stocking_rate_); }  // head/ha
  void LinkStockingRate(const Extended* p) { in_stocking_rate_ = p; }
  void LinkCwtGain(ExternalVariable& v) { v.Connect(in_cwt_gain_); }  // carcass, kg/day
  void LinkCwtGain(const Extended* p) { in_cwt_gain_ = p; }
  void LinkAccCwtGain(ExternalVariable& v) { v.Connect(in_acc_cwt_gain_); }  // carcass, kg
  void LinkAccCwtGain(const Extended* p) { in_acc_cwt_gain_ = p; }
  void LinkCwt(ExternalVariable& v) { v.Connect(in_cwt_); }  // carcass weight, kg
  void LinkCwt(const Extended* p) { in_cwt_ = p; }
  // Cattle prices, R$ per arroba; only the fat-male price values the animals.
  void LinkFatMalekgValue(ExternalVariable& v) { v.Connect(in_fat_male_kg_value_); }
  void LinkFatMalekgValue(const Extended* p) { in_fat_male_kg_value_ = p; }
  void LinkLeanMalekgValue(ExternalVariable& v) { v.Connect(in_lean_male_kg_value_); }
  void LinkLeanMalekgValue(const Extended* p) { in_lean_male_kg_value_ = p; }
  void LinkWeanedMalekgValue(ExternalVariable& v) { v.Connect(in_weaned_male_kg_value_); }
  void LinkWeanedMalekgValue(const Extended* p) { in_weaned_male_kg_value_ = p; }
  void LinkFatFemalekgValue(ExternalVariable& v) { v.Connect(in_fat_female_kg_value_); }
  void LinkFatFemalekgValue(const Extended* p) { in_fat_female_kg_value_ = p; }
  void LinkLeanFemalekgValue(ExternalVariable& v) { v.Connect(in_lean_female_kg_value_); }
  void LinkLeanFemalekgValue(const Extended* p) { in_lean_female_kg_value_ = p; }
  void LinkWeanedFemalekgValue(ExternalVariable& v) { v.Connect(in_weaned_female_kg_value_); }
  void LinkWeanedFemalekgValue(const Extended* p) { in_weaned_female_kg_value_ = p; }
  // Links the six prices of the run's price tables and keeps the tables, so
  // that valuing the animals with an empty fat-male table is refused with
  // the tables' own message instead of reading its -1.
  void LinkSlaughterPrices(const SlaughterPriceTable& prices);

  // The prices at which a sale on the current day leaves a gross margin of
  // zero, everything else as it stands: the sale price per arroba, from the
  // carcass weight (the revenue is the carcass arrobas times that price),
  // and the purchase price per head. -1 before the first step, and the sale
  // price also when there is no carcass to sell.
  double BreakEvenSalePrice() const;
  double BreakEvenPurchasePrice() const;

  // Raised each time a day's gross margin beats every earlier one.
  const NotifyEvent& OnNewOptimumGM() const { return on_new_optimum_gm_; }
  void SetOnNewOptimumGM(NotifyEvent handler) { on_new_optimum_gm_ = std::move(handler); }

  // Outputs.
  OutputVariable& OutCattleSlaughterPrice() const { return *out_cattle_slaughter_price_; }
  OutputVariable& OutMarginalCostofGain() const { return *out_marginal_costof_gain_; }
  OutputVariable& OutMarginalDailyCost() const { return *out_marginal_daily_cost_; }
  OutputVariable& OutMarginalDailyReturn() const { return *out_marginal_daily_return_; }
  OutputVariable& OutFeedingCost() const { return *out_feeding_cost_; }
  OutputVariable& OutSteerPrice() const { return *out_steer_price_; }
  OutputVariable& OutCost() const { return *out_cost_; }
  OutputVariable& OutRevenue() const { return *out_revenue_; }
  OutputVariable& OutGrossMargin() const { return *out_gross_margin_; }
  OutputVariable& OutOptimumTime() const { return *out_optimum_time_; }
  OutputVariable& OutIRR() const { return *out_irr_; }
  OutputVariable& OutNPV() const { return *out_npv_; }
  OutputVariable& OutCostOverAnimalPurch() const { return *out_cost_over_animal_purch_; }
  OutputVariable& OutVariableCosts() const { return *out_variable_costs_; }
  OutputVariable& OutDepreciation() const { return *out_depreciation_; }
  OutputVariable& OutUnitaryCost() const { return *out_unitary_cost_; }
  OutputVariable& OutOptMarginalCostofGain() const { return *out_opt_marginal_costof_gain_; }
  OutputVariable& OutOptMarginalDailyCost() const { return *out_opt_marginal_daily_cost_; }
  OutputVariable& OutOptMarginalDailyReturn() const { return *out_opt_marginal_daily_return_; }
  OutputVariable& OutOptFeedingCost() const { return *out_opt_feeding_cost_; }
  OutputVariable& OutOptCattleSlaughterPrice() const { return *out_opt_cattle_slaughter_price_; }
  OutputVariable& OutOptCost() const { return *out_opt_cost_; }
  OutputVariable& OutOptCostOverAnimalPurch() const { return *out_opt_cost_over_animal_purch_; }
  OutputVariable& OutOptVariableCosts() const { return *out_opt_variable_costs_; }
  OutputVariable& OutOptDepreciation() const { return *out_opt_depreciation_; }
  OutputVariable& OutOptUnitaryCost() const { return *out_opt_unitary_cost_; }
  OutputVariable& OutOptRevenue() const { return *out_opt_revenue_; }
  OutputVariable& OutOptGrossMargin() const { return *out_opt_gross_margin_; }
  OutputVariable& OutOptNPV() const { return *out_opt_npv_; }
  OutputVariable& OutOptIRR() const { return *out_opt_irr_; }

private:
  // R$ per arroba the animals are valued at today.
  double SlaughterPrice() const;
  // Copies today's figures into the optimum outputs.
  void KeepOptimum(double time, double grossMargin);
  // Net present value and internal rate of return (percent a year) of a sale
  // after the first `rows` cash-flow rows, the sale's inflow falling on the
  // last of them; -1 for a measure that cannot be had.
  void DiscountedMeasures(int rows, double inflow, double& npv, double& irr) const;

  // Configuration.
  Currency lc_purc_animal_price_;
  Currency lc_initial_investment_;
  Currency lc_daily_overhead_;
  Currency pasture_opportunity_cost_;
  double lc_discount_rate_ = 0;
  double lc_daily_dr_ = 0;
  TimeSeries lc_cattle_prices_;
  const SlaughterPriceTable* lc_slaughter_prices_ = nullptr;

  // Accumulators per head and the cash flow.
  double aux_acc_feeding_costs_ = 0;
  double aux_acc_tech_cost_ = 0;
  double aux_acc_pasture_costs_ = 0;
  double aux_acc_overhead_ = 0;
  TimeSeriesD aux_cash_flow_;
  // The length of the day steps, which spaces the cash-flow rows.
  double aux_step_ = 1;
  // The optimum so far: its day, its gross margin and how many cash-flow
  // rows there were on it.
  double aux_opt_time_ = 0;
  double aux_max_gm_ = std::numeric_limits<double>::lowest();
  int aux_opt_cash_flow_rows_ = 0;

  // Inputs.
  const Extended* in_dmi_ = nullptr;
  const Extended* in_om_cost_ = nullptr;
  const Extended* in_ration_dm_ = nullptr;
  const Extended* in_tech_cost_ = nullptr;
  const Extended* in_stocking_rate_ = nullptr;
  const Extended* in_cwt_gain_ = nullptr;
  const Extended* in_acc_cwt_gain_ = nullptr;
  const Extended* in_cwt_ = nullptr;
  const Extended* in_fat_male_kg_value_ = nullptr;
  const Extended* in_lean_male_kg_value_ = nullptr;
  const Extended* in_weaned_male_kg_value_ = nullptr;
  const Extended* in_fat_female_kg_value_ = nullptr;
  const Extended* in_lean_female_kg_value_ = nullptr;
  const Extended* in_weaned_female_kg_value_ = nullptr;

  NotifyEvent on_new_optimum_gm_;

  // Outputs, owned by the object's output list, in registration order.
  OutputVariable *out_cattle_slaughter_price_, *out_marginal_costof_gain_, *out_marginal_daily_cost_,
      *out_marginal_daily_return_, *out_feeding_cost_, *out_steer_price_, *out_cost_, *out_revenue_,
      *out_gross_margin_, *out_optimum_time_, *out_irr_, *out_npv_, *out_cost_over_animal_purch_,
      *out_variable_costs_, *out_depreciation_, *out_unitary_cost_;
  OutputVariable *out_opt_marginal_costof_gain_, *out_opt_marginal_daily_cost_,
      *out_opt_marginal_daily_return_, *out_opt_feeding_cost_, *out_opt_cattle_slaughter_price_,
      *out_opt_cost_, *out_opt_cost_over_animal_purch_, *out_opt_variable_costs_, *out_opt_depreciation_,
      *out_opt_unitary_cost_, *out_opt_revenue_, *out_opt_gross_margin_, *out_opt_npv_, *out_opt_irr_;
};

}  // namespace ostrelina
