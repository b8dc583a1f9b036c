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
  Currency PurcAnimalPrice() const { return FLcPurcAnimalPrice; }
  Currency InitialInvestment() const { return FLcInitialInvestment; }
  double DiscountRate() const { return FLcDiscountRate; }
  // The daily equivalent of the discount rate, set by Initialize.
  double DailyDiscountRate() const { return FLcDailyDR; }

  // Daily operating cost per head; each feeding period sets its own.
  Currency DailyOverhead() const { return FLcDailyOverhead; }
  void SetDailyOverhead(Currency value) { FLcDailyOverhead = value; }
  // Opportunity cost of the pasture, R$ per hectare per month; each grazing
  // period sets its own.
  Currency PastureOpportunityCost() const { return FPastureOpportunityCost; }
  void SetPastureOpportunityCost(Currency value) { FPastureOpportunityCost = value; }

  // The scenario's cattle prices. With at least one, the animals are valued
  // at the linked fat-male price; with none, at kDefaultArrobaPrice.
  void AddCattleSlaughterPrice(double time, Currency price);
  void ClearConfig();
  int CattlePriceCount() const { return FLcCattlePrices.Count(); }
  // The cattle price at the current simulated time, rounded to currency.
  Currency CurrentCattlePrice() const;

  // Forgets the cash flow.
  void ResetState();
  int CashFlowCount() const { return FAuxCashFlow.Count(); }
  // (time, amount per head) rows: outflows negative, the final inflow positive.
  const TimeSeriesD& CashFlow() const { return FAuxCashFlow; }

  void Initialize() override;
  void Calculate(double dt) override;
  // The final cash-flow row, net present value, internal rate of return, and
  // the same measures for a sale on the optimum day.
  void Finalize() override;

  // Inputs. Unlinked inputs read as 0.
  void LinkDMI(ExternalVariable& v) { v.Connect(FInDMI); }  // trough DMI, kg DM/head/day
  void LinkDMI(const Extended* p) { FInDMI = p; }
  void LinkOMCost(ExternalVariable& v) { v.Connect(FInOMCost); }  // ration, R$/t as fed
  void LinkOMCost(const Extended* p) { FInOMCost = p; }
  void LinkMSRacao(ExternalVariable& v) { v.Connect(FInRationDM); }  // ration DM, %
  void LinkMSRacao(const Extended* p) { FInRationDM = p; }
  void LinkTechCost(ExternalVariable& v) { v.Connect(FInTechCost); }  // R$/head/day
  void LinkTechCost(const Extended* p) { FInTechCost = p; }
  void LinkStockingRate(ExternalVariable& v) { v.Connect(FInStockingRate); }  // head/ha
  void LinkStockingRate(const Extended* p) { FInStockingRate = p; }
  void LinkCwtGain(ExternalVariable& v) { v.Connect(FInCwtGain); }  // carcass, kg/day
  void LinkCwtGain(const Extended* p) { FInCwtGain = p; }
  void LinkAccCwtGain(ExternalVariable& v) { v.Connect(FInAccCwtGain); }  // carcass, kg
  void LinkAccCwtGain(const Extended* p) { FInAccCwtGain = p; }
  void LinkCwt(ExternalVariable& v) { v.Connect(FInCwt); }  // carcass weight, kg
  void LinkCwt(const Extended* p) { FInCwt = p; }
  // Cattle prices, R$ per arroba; only the fat-male price values the animals.
  void LinkFatMalekgValue(ExternalVariable& v) { v.Connect(FInFatMalekgValue); }
  void LinkFatMalekgValue(const Extended* p) { FInFatMalekgValue = p; }
  void LinkLeanMalekgValue(ExternalVariable& v) { v.Connect(FInLeanMalekgValue); }
  void LinkLeanMalekgValue(const Extended* p) { FInLeanMalekgValue = p; }
  void LinkWeanedMalekgValue(ExternalVariable& v) { v.Connect(FInWeanedMalekgValue); }
  void LinkWeanedMalekgValue(const Extended* p) { FInWeanedMalekgValue = p; }
  void LinkFatFemalekgValue(ExternalVariable& v) { v.Connect(FInFatFemalekgValue); }
  void LinkFatFemalekgValue(const Extended* p) { FInFatFemalekgValue = p; }
  void LinkLeanFemalekgValue(ExternalVariable& v) { v.Connect(FInLeanFemalekgValue); }
  void LinkLeanFemalekgValue(const Extended* p) { FInLeanFemalekgValue = p; }
  void LinkWeanedFemalekgValue(ExternalVariable& v) { v.Connect(FInWeanedFemalekgValue); }
  void LinkWeanedFemalekgValue(const Extended* p) { FInWeanedFemalekgValue = p; }
  // Links the six prices of the run's price tables and keeps the tables, so
  // that valuing the animals with an empty fat-male table is refused with
  // the tables' own message instead of reading its -1.
  void LinkSlaughterPrices(const SlaughterPriceTable& prices);

  // Raised each time a day's gross margin beats every earlier one.
  const NotifyEvent& OnNewOptimumGM() const { return FOnNewOptimumGM; }
  void SetOnNewOptimumGM(NotifyEvent handler) { FOnNewOptimumGM = std::move(handler); }

  // Outputs.
  OutputVariable& OutCattleSlaughterPrice() const { return *FOutCattleSlaughterPrice; }
  OutputVariable& OutMarginalCostofGain() const { return *FOutMarginalCostofGain; }
  OutputVariable& OutMarginalDailyCost() const { return *FOutMarginalDailyCost; }
  OutputVariable& OutMarginalDailyReturn() const { return *FOutMarginalDailyReturn; }
  OutputVariable& OutFeedingCost() const { return *FOutFeedingCost; }
  OutputVariable& OutSteerPrice() const { return *FOutSteerPrice; }
  OutputVariable& OutCost() const { return *FOutCost; }
  OutputVariable& OutRevenue() const { return *FOutRevenue; }
  OutputVariable& OutGrossMargin() const { return *FOutGrossMargin; }
  OutputVariable& OutOptimumTime() const { return *FOutOptimumTime; }
  OutputVariable& OutIRR() const { return *FOutIRR; }
  OutputVariable& OutNPV() const { return *FOutNPV; }
  OutputVariable& OutCostOverAnimalPurch() const { return *FOutCostOverAnimalPurch; }
  OutputVariable& OutVariableCosts() const { return *FOutVariableCosts; }
  OutputVariable& OutDepreciation() const { return *FOutDepreciation; }
  OutputVariable& OutUnitaryCost() const { return *FOutUnitaryCost; }
  OutputVariable& OutOptMarginalCostofGain() const { return *FOutOptMarginalCostofGain; }
  OutputVariable& OutOptMarginalDailyCost() const { return *FOutOptMarginalDailyCost; }
  OutputVariable& OutOptMarginalDailyReturn() const { return *FOutOptMarginalDailyReturn; }
  OutputVariable& OutOptFeedingCost() const { return *FOutOptFeedingCost; }
  OutputVariable& OutOptCattleSlaughterPrice() const { return *FOutOptCattleSlaughterPrice; }
  OutputVariable& OutOptCost() const { return *FOutOptCost; }
  OutputVariable& OutOptCostOverAnimalPurch() const { return *FOutOptCostOverAnimalPurch; }
  OutputVariable& OutOptVariableCosts() const { return *FOutOptVariableCosts; }
  OutputVariable& OutOptDepreciation() const { return *FOutOptDepreciation; }
  OutputVariable& OutOptUnitaryCost() const { return *FOutOptUnitaryCost; }
  OutputVariable& OutOptRevenue() const { return *FOutOptRevenue; }
  OutputVariable& OutOptGrossMargin() const { return *FOutOptGrossMargin; }
  OutputVariable& OutOptNPV() const { return *FOutOptNPV; }
  OutputVariable& OutOptIRR() const { return *FOutOptIRR; }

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
  Currency FLcPurcAnimalPrice;
  Currency FLcInitialInvestment;
  Currency FLcDailyOverhead;
  Currency FPastureOpportunityCost;
  double FLcDiscountRate = 0;
  double FLcDailyDR = 0;
  TimeSeries FLcCattlePrices;
  const SlaughterPriceTable* FLcSlaughterPrices = nullptr;

  // Accumulators per head and the cash flow.
  double FAuxAccFeedingCosts = 0;
  double FAuxAccTechCost = 0;
  double FAuxAccPastureCosts = 0;
  double FAuxAccOverhead = 0;
  TimeSeriesD FAuxCashFlow;
  // The length of the day steps, which spaces the cash-flow rows.
  double FAuxStep = 1;
  // The optimum so far: its day, its gross margin and how many cash-flow
  // rows there were on it.
  double FAuxOptTime = 0;
  double FAuxMaxGM = std::numeric_limits<double>::lowest();
  int FAuxOptCashFlowRows = 0;

  // Inputs.
  const Extended* FInDMI = nullptr;
  const Extended* FInOMCost = nullptr;
  const Extended* FInRationDM = nullptr;
  const Extended* FInTechCost = nullptr;
  const Extended* FInStockingRate = nullptr;
  const Extended* FInCwtGain = nullptr;
  const Extended* FInAccCwtGain = nullptr;
  const Extended* FInCwt = nullptr;
  const Extended* FInFatMalekgValue = nullptr;
  const Extended* FInLeanMalekgValue = nullptr;
  const Extended* FInWeanedMalekgValue = nullptr;
  const Extended* FInFatFemalekgValue = nullptr;
  const Extended* FInLeanFemalekgValue = nullptr;
  const Extended* FInWeanedFemalekgValue = nullptr;

  NotifyEvent FOnNewOptimumGM;

  // Outputs, owned by the object's output list, in registration order.
  OutputVariable *FOutCattleSlaughterPrice, *FOutMarginalCostofGain, *FOutMarginalDailyCost,
      *FOutMarginalDailyReturn, *FOutFeedingCost, *FOutSteerPrice, *FOutCost, *FOutRevenue,
      *FOutGrossMargin, *FOutOptimumTime, *FOutIRR, *FOutNPV, *FOutCostOverAnimalPurch,
      *FOutVariableCosts, *FOutDepreciation, *FOutUnitaryCost;
  OutputVariable *FOutOptMarginalCostofGain, *FOutOptMarginalDailyCost,
      *FOutOptMarginalDailyReturn, *FOutOptFeedingCost, *FOutOptCattleSlaughterPrice,
      *FOutOptCost, *FOutOptCostOverAnimalPurch, *FOutOptVariableCosts, *FOutOptDepreciation,
      *FOutOptUnitaryCost, *FOutOptRevenue, *FOutOptGrossMargin, *FOutOptNPV, *FOutOptIRR;
};

}  // namespace ostrelina
