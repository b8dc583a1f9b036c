#pragma once
// The optimization scenarios: least-cost diets whose nutrient limits follow
// the requirements of the animals that will eat them.
//
// TdnSensitivityScenario is the working scenario. It holds the candidate foods
// and the user's limits (it is itself a diet problem), owns the TDN-sweep
// optimizer and a growing/finishing scenario, and offers four runs: the
// least-cost diet, the TDN sweep, and two searches of the TDN level with the
// cheapest gain. Before each formulation it simulates a provisional diet to
// learn the NRC requirements of the animals and turns them into limits; after
// each formulation it simulates the animals on the formulated diet (a feedlot
// with that one ration) and records their performance and costs.
//
// DietOptimizationScenario is the façade the diet-formulation application drives:
// a scenario object that stores the run's settings and hands them to its
// TdnSensitivityScenario when run.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "kernel/period_tables.h"
#include "kernel/scenario_frame.h"
#include "optimization/diet_constraint_type.h"
#include "optimization/diet_opt_type.h"
#include "optimization/diet_optimizers.h"
#include "optimization/min_dmc_diet_problem.h"
#include "scenario/growing_finishing_scenario.h"

namespace ostrelina {

// How the animals fared on one diet: one row of a sweep's results. A figure
// that was not worked out is -1.
struct DietPerformance {
  double tdnLevel = -1;       // TDN of the diet as the growth model read it, % DM
  double feedingPeriod = -1;  // simulated days until the final weight (or the longest period)
  double finalLW = -1;        // kg
  double avgLWG = -1;         // average daily gain, kg/day
  double avgDMI = -1;         // average dry-matter intake, kg/head/day
  double rationCost = -1;     // price of the formulated mixture, R$ per tonne of DM
  double feedingCost = -1;    // cost of the ration eaten over the period, R$/head
  double lwgCost = -1;        // feeding cost per kg of live-weight gain; -1 without gain
};

class TdnSensitivityScenario : public MinDmcDietProblem {
public:
  using RationFormulateEvent = std::function<void(TdnSensitivityScenario& sender)>;

  // Feedlot rations at or below this TDN (% DM) are never simulated.
  static constexpr double kMinSimulatedTDN = 40;

  TdnSensitivityScenario();
  ~TdnSensitivityScenario() override;

  void ConfigBovine(const std::string& acessoRegistro, double coefPesoMaturidadeCategoria,
                    double pesoAdulto, double coefMantenca, double coefIMS, double coefPB,
                    double pesoInicialMedio, double condCorpMed, double rendimento, double ajusteIMS,
                    double ajustePB, double finalLW, int nAnimais);
  // Kept and handed to every growth scenario (which selects nothing by it).
  void ConfigDMIModel(DmiModel aDMIModel, double maxNDFI, double aDMIMult, double fixedDMI,
                      double aLWPercDMI);
  // Whether the CP minimum and the DIP minimum follow the requirements.
  void ConfigOpt(bool calcPBconstraint, bool calcPDRconstraint);

  // CSense 'G' sets the nutrient's minimum, any other character its maximum;
  // the CP and DIP level rows are not limits and are ignored.
  void AddDietConstraint(DietConstraintType cType, double cValue, char cSense);
  // One technology period [start, end] (days of the feeding period) with its
  // daily cost and the intake, lean-gain, mature-weight, maintenance and
  // rumen-efficiency multipliers.
  void AddTech(int startDay, int endDay, double techDailyCost, double techDMIMult,
               double techSMult, double techMatWtMult, double techMaintMult,
               double techRumenEffMult);

  // The least-cost diet; OptimizationState holds the optimizer's answer.
  void RunMCDM();
  // The least-cost diet at each TDN level from fromTDN to toTDN; a sweep that
  // records no diet warns and ends with a silent abort (EAbort).
  void RunTDNS(double fromTDN, double toTDN, double tdnInterval);
  // Sweeps that narrow down on the level with the cheapest gain, then the
  // least-cost diet at that level. The two differ only in name.
  void RunMFC(double fromTDN, double toTDN, double precision);
  void RunMCLWG(double fromTDN, double toTDN, double precision);
  // The sweep's results and the optimizer's solution reports, as text.
  void WriteTDNs(const std::string& fileName) const;
  std::string TDNsText() const;

  // Simulates the animals on the diet the optimizer formulated last (strict
  // or relaxed) and reports how they fared. Nothing is recorded. Empty when
  // there is no diet or it is too poor to be fed alone in a feedlot.
  std::optional<DietPerformance> SimulateFormulatedDiet();

  // Settings.
  bool CalcPBconstraint() const { return calc_pb_constraint_; }
  bool CalcPDRconstraint() const { return calc_pdr_constraint_; }
  bool CalcCaReq() const { return calc_ca_req_; }
  void SetCalcCaReq(bool v) { calc_ca_req_ = v; }
  bool CalcPReq() const { return calc_p_req_; }
  void SetCalcPReq(bool v) { calc_p_req_ = v; }
  bool CalcNaReq() const { return calc_na_req_; }
  void SetCalcNaReq(bool v) { calc_na_req_ = v; }
  bool CalcNNPConstraint() const { return calc_nnp_constraint_; }
  void SetCalcNNPConstraint(bool v) { calc_nnp_constraint_ = v; }
  double PDRMaxTol() const { return pdr_max_tol_; }
  void SetPDRMaxTol(double v) { pdr_max_tol_ = v; }
  double MaxFeedingTime() const { return max_feeding_time_; }
  void SetMaxFeedingTime(double v) { max_feeding_time_ = v; }
  double CrescimentoMicrobiano() const { return crescimento_microbiano_; }
  void SetCrescimentoMicrobiano(double v) { crescimento_microbiano_ = v; }
  double MaxNpnPdrRatio() const { return max_npn_pdr_ratio_; }
  void SetMaxNpnPdrRatio(double v) { max_npn_pdr_ratio_ = v; }
  DateTime InitTime() const { return init_time_; }
  void SetInitTime(DateTime v) { init_time_ = v; }
  void SetOnRationFormulate(RationFormulateEvent e) { on_ration_formulate_ = std::move(e); }

  int OptimizationState() const { return optimization_state_; }

  // Recorded diets (the optimizer's solutions) and their results, 0-based in
  // recording order.
  int DietCount() const { return tdn_sweep_optimizer_->SolutionCount(); }
  const DietPerformance& Result(int i) const { return results_.at(static_cast<size_t>(i)); }
  double TDNLevel(int i) const { return Result(i).tdnLevel; }
  double FeedingPeriod(int i) const { return Result(i).feedingPeriod; }
  double FinalLW(int i) const { return Result(i).finalLW; }
  double AvgLWG(int i) const { return Result(i).avgLWG; }
  double AvgDMI(int i) const { return Result(i).avgDMI; }
  double RationCost(int i) const { return Result(i).rationCost; }
  double FeedingCost(int i) const { return Result(i).feedingCost; }
  double LWGCost(int i) const { return Result(i).lwgCost; }
  const FeedMixture& RecordedFeedMix(int i) const { return tdn_sweep_optimizer_->Solution(i); }
  // The recorded diet with the lowest cost per kg of gain.
  int MinCWGCostIdx() const { return min_cwg_cost_idx_; }
  int MinFeedingCostIdx() const { return min_feeding_cost_idx_; }

  TdnSweepOptimizer& Optimizer() { return *tdn_sweep_optimizer_; }
  const TdnSweepOptimizer& Optimizer() const { return *tdn_sweep_optimizer_; }
  // The growth scenario of the last simulation; null before the first.
  GrowingFinishingScenario* StockingFinishingScenario() const { return stocking_finishing_model_.get(); }
  void SetStockingFinishingScenario(std::unique_ptr<GrowingFinishingScenario> scenario) {
    stocking_finishing_model_ = std::move(scenario);
  }
  const PeriodsInputTable& AdjTable() const { return adj_table_; }
  const PeriodTable& CostTable() const { return cost_table_; }

private:
  // The composition a simulated ration is given.
  struct RationComposition {
    double dm, tdn, ee, cp, nAdf, dip, npn, ndf, adf;  // DIP and NPN in % of DM
  };

  void UpdateLimits();
  // False when nothing was simulated (a ration at or below kMinSimulatedTDN).
  bool SimulateDiet(bool useSolution);
  void BeforeOptimize();
  void RecordDiet();
  // How the animals of the current growth scenario fared on its ration.
  DietPerformance Performance() const;

  PeriodsInputTable adj_table_;
  PeriodTable cost_table_;
  std::unique_ptr<TdnSweepOptimizer> tdn_sweep_optimizer_;
  std::unique_ptr<GrowingFinishingScenario> stocking_finishing_model_;
  int optimization_state_ = 0;
  std::string acesso_registro_;
  double coef_peso_maturidade_categoria_ = 1, peso_adulto_ = 0, coef_mantenca_ = 1, coef_ims_ = 1, coef_pb_ = 1;
  double peso_inicial_medio_ = 0, cond_corp_med_ = 5, rendimento_ = 52, ajuste_ims_ = 1, ajuste_pb_ = 1;
  double constr_final_lw_ = -1;
  int n_animais_ = 1;
  double max_feeding_time_ = 1000;
  int min_cwg_cost_idx_ = 0;
  int min_feeding_cost_idx_ = 0;
  bool calc_pb_constraint_ = false, calc_pdr_constraint_ = false, calc_ca_req_ = false, calc_p_req_ = false;
  bool calc_na_req_ = false, calc_nnp_constraint_ = false;
  double pdr_max_tol_ = 0;
  // One row per recorded diet, plus the row the next one will fill.
  std::vector<DietPerformance> results_;
  RationFormulateEvent on_ration_formulate_;
  DateTime init_time_ = 0;
  double crescimento_microbiano_ = 0;
  double max_npn_pdr_ratio_ = 0.5;
  DmiModel dmi_model_ = DmiModel::dmDMINDFperc;
  double max_ndfi_ = -1, dmi_mult_ = 1, fixed_dmi_ = -1, lw_perc_dmi_ = -1;
};

class DietOptimizationScenario : public BaseScenario {
public:
  DietOptimizationScenario();
  ~DietOptimizationScenario() override;

  void ConfigBovine(const std::string& acessoRegistro, double coefPesoMaturidadeCategoria, int pesoAdulto,
                    double coefMantenca, double coefIMS, double coefPB, double pesoInicialMedio,
                    double condCorpMed, double rendimento, double ajusteIMS, double ajustePB, double finalLW,
                    int nAnimais);
  void ConfigDMIModel(DmiModel aDMIModel, double maxNDFI, double aDMIMult, double fixedDMI,
                      double aLWPercDMI);
  void ConfigOpt(DietOptType dietOptType) { diet_opt_type_ = dietOptType; }
  // The TDN range of a sweep and of the searches, % DM.
  void ConfigTDNRange(double minTDN, double maxTDN, double tdnInterval);

  // Forwarded to the working scenario (see MinDmcDietProblem::AddIngredient).
  void AddIngredient(int codAlimento, const std::string& nomeAlimento, double proportion, double min,
                     double max, double price, const NutrientProfile& contents);
  void AddDietConstraint(DietConstraintType cType, double cValue, char cSense);
  void AddTechnology(int startDay, int endDay, double techDailyCost, double techDMIMult, double techSMult,
               double techMatWtMult, double techMaintMult, double techRumenEffMult);
  // Whether micro-mineral limits become rows of the program.
  void SetMicromineralsConstrained(bool value) { sc_diet_tdn_sensitivity_->SetMicromineralsConstrained(value); }

  // Hands the settings to the working scenario and runs the kind of run
  // chosen by ConfigOpt.
  void RunScenario() override;

  bool CalcPBReq() const { return calc_pb_req_; }
  void SetCalcPBReq(bool v) { calc_pb_req_ = v; }
  bool CalcPDRReq() const { return calc_pdr_req_; }
  void SetCalcPDRReq(bool v) { calc_pdr_req_ = v; }
  bool CalcCaReq() const { return calc_ca_req_; }
  void SetCalcCaReq(bool v) { calc_ca_req_ = v; }
  bool CalcPReq() const { return calc_p_req_; }
  void SetCalcPReq(bool v) { calc_p_req_ = v; }
  bool CalcNNPConstraint() const { return calc_nnp_constraint_; }
  void SetCalcNNPConstraint(bool v) { calc_nnp_constraint_ = v; }
  bool CalcNaReq() const { return calc_na_req_; }
  void SetCalcNaReq(bool v) { calc_na_req_ = v; }
  bool CalcNDTRange() const { return calc_ndt_range_; }
  void SetCalcNDTRange(bool v) { calc_ndt_range_ = v; }
  double CrescimentoMicrobiano() const { return crescimento_microbiano_; }
  void SetCrescimentoMicrobiano(double v) { crescimento_microbiano_ = v; }
  double MaxFeedingTime() const { return max_feeding_time_; }
  void SetMaxFeedingTime(double v) { max_feeding_time_ = v; }
  // Tolerance that widens the DIP maximum above its minimum, %.
  double NNPMaxTol() const { return pdr_max_tol_; }
  void SetNNPMaxTol(double v) { pdr_max_tol_ = v; }
  void SetStockingFinishingScenario(std::unique_ptr<GrowingFinishingScenario> scenario) {
    sc_diet_tdn_sensitivity_->SetStockingFinishingScenario(std::move(scenario));
  }

  int OptimizationState() const { return sc_diet_tdn_sensitivity_->OptimizationState(); }
  // The resulting diet of a least-cost run that reached state 0.
  const FeedMixture& GetFeedMix() const { return sc_diet_tdn_sensitivity_->FeedMix(); }
  int DietCount() const { return sc_diet_tdn_sensitivity_->DietCount(); }
  double TDNLevel(int i) const { return sc_diet_tdn_sensitivity_->TDNLevel(i); }
  double FeedingPeriod(int i) const { return sc_diet_tdn_sensitivity_->FeedingPeriod(i); }
  double FinalLW(int i) const { return sc_diet_tdn_sensitivity_->FinalLW(i); }
  double AvgLWG(int i) const { return sc_diet_tdn_sensitivity_->AvgLWG(i); }
  double AvgDMI(int i) const { return sc_diet_tdn_sensitivity_->AvgDMI(i); }
  double RationCost(int i) const { return sc_diet_tdn_sensitivity_->RationCost(i); }
  double FeedingCost(int i) const { return sc_diet_tdn_sensitivity_->FeedingCost(i); }
  double LWGCost(int i) const { return sc_diet_tdn_sensitivity_->LWGCost(i); }
  const FeedMixture& RecordedFeedMix(int i) const { return sc_diet_tdn_sensitivity_->RecordedFeedMix(i); }
  // Writes the TDN report.
  void WriteFile(const std::string& fileName) const { sc_diet_tdn_sensitivity_->WriteTDNs(fileName); }
  std::optional<DietPerformance> SimulateFormulatedDiet() { return sc_diet_tdn_sensitivity_->SimulateFormulatedDiet(); }

  TdnSensitivityScenario& Sensitivity() { return *sc_diet_tdn_sensitivity_; }
  const TdnSensitivityScenario& Sensitivity() const { return *sc_diet_tdn_sensitivity_; }

private:
  std::unique_ptr<TdnSensitivityScenario> sc_diet_tdn_sensitivity_;
  std::string acesso_registro_;
  double coef_peso_maturidade_categoria_ = 1;
  int peso_adulto_ = 0;
  double coef_mantenca_ = 1, coef_ims_ = 1, coef_pb_ = 1, peso_inicial_medio_ = 0, cond_corp_med_ = 5;
  double rendimento_ = 52, ajuste_ims_ = 1, ajuste_pb_ = 1, final_lw_ = -1;
  int n_animais_ = 1;
  DietOptType diet_opt_type_ = doMinCDM;
  double max_tdn_ = 90, min_tdn_ = 50, tdn_interval_ = 1;
  bool calc_pdr_req_ = true, calc_pb_req_ = true, calc_ca_req_ = true, calc_p_req_ = true;
  bool calc_nnp_constraint_ = true;
  double pdr_max_tol_ = 0.01;
  double crescimento_microbiano_ = 12;
  DmiModel dmi_model_ = DmiModel::dmDMINDFperc;
  double max_ndfi_ = -1, dmi_mult_ = 1, fixed_dmi_ = -1, lw_perc_dmi_ = -1;
  double max_feeding_time_ = 10000;
  bool calc_na_req_ = false, calc_ndt_range_ = false;
};

}  // namespace ostrelina
