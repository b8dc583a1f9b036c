#include "workflow/economic_summary.h"

#include <algorithm>
#include <cmath>

#include "common/not_given.h"
#include "common/number_format.h"
#include "kernel/data_store.h"
#include "kernel/sim_control.h"
#include "models/economics.h"
#include "models/paddock_list.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_description.h"

namespace ostrelina {
namespace {

// Catalogue ids of the outputs the summary reads.
// Economics of the run, per head, as they stand on its last day.
constexpr int kSalePrice = 1403;        // Preço da Arroba, R$/@
constexpr int kPurchase = 1406;         // Preço de Compra, R$/cab
constexpr int kRunCosts = 1407;         // Custos Variáveis, R$/cab
constexpr int kRevenue = 1408;          // Receita, R$/cab
constexpr int kGrossMargin = 1409;      // Margem Bruta, R$/cab
constexpr int kIrr = 1410;              // Taxa Interna de Retorno, %/ano
constexpr int kNpv = 1411;              // Valor Presente Líquido, R$/cab
constexpr int kCostBesidesAnimal = 1412;  // Custo Total Menos o Animal, R$/cab
constexpr int kUnitaryCost = 1415;      // Custo do Ganho, R$/@
// Whole-run results of the growing/finishing model.
constexpr int kCostOfGain = 5018;       // Custo do Ganho Final, R$/@
constexpr int kTotalRunCost = 5022;     // Custo Total Final, R$/cab
constexpr int kRunDays = 5038;          // Período Simulado, dias
constexpr int kStartDate = 5200;        // Data Inicial (per period)
constexpr int kEndDate = 5201;          // Data Final (whole run and per period)
constexpr int kPostGrazingMass = 5205;  // Massa de Forragem Pós-Pastejo, kg MS/ha (per period)
constexpr int kStockingRate = 5223;     // Taxa de Lotação, cab/ha (mean of the grazing periods)
constexpr int kFinalWeight = 5237;      // Peso Vivo Final, kg

std::string Number(double value) { return NumberFormat::Current().Number(value, 15, 2); }

}  // namespace

RunFigures CollectRunFigures(const GrowingFinishingScenario& run) {
  RunFigures figures;
  const GrowingFinishingModel& model = run.Model();
  for (int i = 0; i < model.ResultCount(); ++i) {
    const PeriodResult& result = model.Result(i);
    if (IsGiven(result.Value())) figures.wholeRun[result.ID()] = result.Value();
    if (result.Count() > 0) {
      std::vector<double>& values = figures.periods[result.ID()];
      for (int k = 0; k < result.Count(); ++k) values.push_back(GivenOrNotGiven(result.ValueAt(k)));
    }
  }
  const EconomicsModel& economics = model.Economics();
  for (int i = 0; i < economics.OutputCount(); ++i) {
    const OutputVariable& output = economics.OutputVar(i);
    if (IsGiven(output.Value())) figures.wholeRun[output.ID()] = output.Value();
  }

  // The lowest stored herbage mass between each period's first and last day.
  const DynDataStore& store = run.GetDynDataStore();
  const VariableVector& times = store.GetTimeVector();
  const VariableVector& herbage = store.VectorOf(model.PaddocksQueue().OutHerbageMass());
  const DateTime origin = run.SimControl().InitTime();
  const auto starts = figures.periods.find(kStartDate);
  const auto ends = figures.periods.find(kEndDate);
  if (starts != figures.periods.end() && ends != figures.periods.end()) {
    const size_t periods = std::min(starts->second.size(), ends->second.size());
    for (size_t k = 0; k < periods; ++k) {
      double lowest = kNotGiven;
      for (int j = 0; j < std::min(times.Count(), herbage.Count()); ++j) {
        const double day = origin + times.ValueAt(j);
        const double mass = herbage.ValueAt(j);
        if (day < starts->second[k] || day > ends->second[k] || !IsGiven(mass)) continue;
        if (lowest == kNotGiven || mass < lowest) lowest = mass;
      }
      figures.lowestHerbage.push_back(lowest);
    }
  }
  return figures;
}

RunTargets TargetsOf(const ScenarioDescription& scenario) {
  RunTargets targets;
  targets.slaughterWeight = scenario.animals.finalWeight;
  targets.slaughterDate = scenario.simulation.endDate;
  for (const FeedingRecord& record : scenario.feedingPlan) {
    // A residual of 0 is no target, as the paddock takes it.
    const bool target = record.kind != FeedingKind::Feedlot && record.residualMass && *record.residualMass > 0;
    targets.residualByPeriod.push_back(target ? record.residualMass : std::nullopt);
  }
  return targets;
}

EconomicSummary SummarizeRun(const RunFigures& figures, const RunTargets& targets) {
  auto given = [&figures](int id) -> std::optional<double> {
    const auto found = figures.wholeRun.find(id);
    if (found == figures.wholeRun.end() || !IsGiven(found->second)) return std::nullopt;
    return found->second;
  };
  auto either = [](std::optional<double> a, std::optional<double> b) { return a ? a : b; };

  EconomicSummary s;
  s.revenue = given(kRevenue);
  s.purchase = given(kPurchase);
  s.runCosts = either(given(kRunCosts), given(kTotalRunCost));
  // Everything spent on a head: the animal, then the initial capital and the
  // run's costs, which the model publishes together.
  if (s.purchase && given(kCostBesidesAnimal)) s.totalCost = *s.purchase + *given(kCostBesidesAnimal);
  s.marginPerHead = given(kGrossMargin);
  if (!s.marginPerHead && s.revenue && s.totalCost) s.marginPerHead = *s.revenue - *s.totalCost;

  // Per hectare: the margin of a head times the heads a hectare carried on
  // average over the grazing periods. A run without grazing has none.
  const std::optional<double> stocking = given(kStockingRate);
  if (s.marginPerHead && stocking && *stocking > 0) s.marginPerHectare = *s.marginPerHead * *stocking;
  // Per month: the margin of a head spread over the months of the run, of
  // the length the model gives a month in its pasture costs.
  const std::optional<double> days = given(kRunDays);
  if (s.marginPerHead && days && *days > 0) {
    s.marginPerMonth = *s.marginPerHead / (*days / EconomicsModel::kDaysPerMonth);
  }

  s.costPerArroba = either(given(kCostOfGain), given(kUnitaryCost));
  s.salePrice = given(kSalePrice);
  // Break-even price: the arroba's price at which the gross margin is zero.
  // The model values the animal as its carcass arrobas times the sale price,
  // so the arrobas sold per head are revenue ÷ sale price, and the margin is
  // zero when that many arrobas pay the whole cost of the head:
  //   break-even = (purchase + initial capital + run costs) ÷ (revenue ÷ sale price).
  if (s.totalCost && s.revenue && s.salePrice && *s.revenue > 0 && *s.salePrice > 0) {
    s.breakEvenPrice = *s.totalCost / (*s.revenue / *s.salePrice);
  }
  s.npv = given(kNpv);
  s.irr = given(kIrr);

  // Warnings.
  const std::optional<double> finalWeight = given(kFinalWeight);
  const std::optional<double> endDate = given(kEndDate);
  const bool weightTarget = targets.slaughterWeight && *targets.slaughterWeight > 0;
  const bool weightMissed = weightTarget && finalWeight && *finalWeight < *targets.slaughterWeight;
  if (weightMissed) {
    std::string text = "O lote não atingiu o peso de abate previsto (" + Number(*targets.slaughterWeight) +
                       " kg): terminou com " + Number(*finalWeight) + " kg";
    if (endDate) text += " em " + FormatBrazilianDate(*endDate);
    s.warnings.push_back(text + ".");
  }
  // A run that reached its slaughter weight ends early by design; one that
  // did not and still stopped before the scenario's last day missed it.
  const bool weightReached = weightTarget && finalWeight && !weightMissed;
  if (!weightReached && targets.slaughterDate && endDate && std::floor(*endDate) < std::floor(*targets.slaughterDate)) {
    s.warnings.push_back("A simulação terminou em " + FormatBrazilianDate(*endDate) +
                         ", antes da data de abate prevista (" + FormatBrazilianDate(*targets.slaughterDate) + ").");
  }
  const auto postGrazing = figures.periods.find(kPostGrazingMass);
  for (size_t k = 0; k < targets.residualByPeriod.size(); ++k) {
    const std::optional<double>& residual = targets.residualByPeriod[k];
    if (!residual || *residual <= 0) continue;
    double lowest = k < figures.lowestHerbage.size() ? figures.lowestHerbage[k] : kNotGiven;
    if (!IsGiven(lowest) && postGrazing != figures.periods.end() && k < postGrazing->second.size()) {
      lowest = postGrazing->second[k];
    }
    if (!IsGiven(lowest) || lowest >= *residual) continue;
    s.warnings.push_back("Período " + std::to_string(k + 1) + ": a massa de forragem chegou a " + Number(lowest) +
                         " kg MS/ha, abaixo do resíduo previsto de " + Number(*residual) + " kg MS/ha.");
  }
  return s;
}

}  // namespace ostrelina
