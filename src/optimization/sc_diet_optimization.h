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
#include "scenario/sc_stocking_finishing.h"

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
                    double ajustePB, double aFinalLW, int nAnimais);
  // Kept and handed to every growth scenario (which selects nothing by it).
  void ConfigDMIModel(DmiModel aDMIModel, double maxNDFI, double aDMIMult, double aFixedDMI,
                      double aLWPercDMI);
  // Whether the CP minimum and the DIP minimum follow the requirements.
  void ConfigOpt(bool calcPBconstraint, bool calcPDRconstraint);

  // CSense 'G' sets the nutrient's minimum, any other character its maximum;
  // the CP and DIP level rows are not limits and are ignored.
  void AddDietConstraint(DietConstraintType cType, double cValue, char cSense);
  // One technology period [start, end] (days of the feeding period) with its
  // daily cost and the intake, lean-gain, mature-weight, maintenance and
  // rumen-efficiency multipliers.
  void AddTech(int aStartDay, int aEndDay, double aTechDailyCost, double aTechDMIMult,
               double aTechSMult, double aTechMatWtMult, double aTechMaintMult,
               double aTechRumenEffMult);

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
  void WriteTDNs(const std::string& aFileName) const;
  std::string TDNsText() const;

  // Simulates the animals on the diet the optimizer formulated last (strict
  // or relaxed) and reports how they fared. Nothing is recorded. Empty when
  // there is no diet or it is too poor to be fed alone in a feedlot.
  std::optional<DietPerformance> SimulateFormulatedDiet();

  // Settings.
  bool CalcPBconstraint() const { return FCalcPBconstraint; }
  bool CalcPDRconstraint() const { return FCalcPDRconstraint; }
  bool CalcCaReq() const { return FCalcCaReq; }
  void SetCalcCaReq(bool v) { FCalcCaReq = v; }
  bool CalcPReq() const { return FCalcPReq; }
  void SetCalcPReq(bool v) { FCalcPReq = v; }
  bool CalcNaReq() const { return FCalcNaReq; }
  void SetCalcNaReq(bool v) { FCalcNaReq = v; }
  bool CalcNNPConstraint() const { return FCalcNNPConstraint; }
  void SetCalcNNPConstraint(bool v) { FCalcNNPConstraint = v; }
  double PDRMaxTol() const { return FPDRMaxTol; }
  void SetPDRMaxTol(double v) { FPDRMaxTol = v; }
  double MaxFeedingTime() const { return FMaxFeedingTime; }
  void SetMaxFeedingTime(double v) { FMaxFeedingTime = v; }
  double CrescimentoMicrobiano() const { return FCrescimentoMicrobiano; }
  void SetCrescimentoMicrobiano(double v) { FCrescimentoMicrobiano = v; }
  double MaxNPN_PDR_Ratio() const { return FMaxNPN_PDR_Ratio; }
  void SetMaxNPN_PDR_Ratio(double v) { FMaxNPN_PDR_Ratio = v; }
  DateTime InitTime() const { return FInitTime; }
  void SetInitTime(DateTime v) { FInitTime = v; }
  void SetOnRationFormulate(RationFormulateEvent e) { FOnRationFormulate = std::move(e); }

  int OptimizationState() const { return FOptimizationState; }

  // Recorded diets (the optimizer's solutions) and their results, 0-based in
  // recording order.
  int DietCount() const { return FTDNSDietOptimizer->SolutionCount(); }
  const DietPerformance& Result(int i) const { return FResults.at(static_cast<size_t>(i)); }
  double TDNLevel(int i) const { return Result(i).tdnLevel; }
  double FeedingPeriod(int i) const { return Result(i).feedingPeriod; }
  double FinalLW(int i) const { return Result(i).finalLW; }
  double AvgLWG(int i) const { return Result(i).avgLWG; }
  double AvgDMI(int i) const { return Result(i).avgDMI; }
  double RationCost(int i) const { return Result(i).rationCost; }
  double FeedingCost(int i) const { return Result(i).feedingCost; }
  double LWGCost(int i) const { return Result(i).lwgCost; }
  const FeedMixture& RecordedFeedMix(int i) const { return FTDNSDietOptimizer->Solution(i); }
  // The recorded diet with the lowest cost per kg of gain.
  int MinCWGCostIdx() const { return FMinCWGCostIdx; }
  int MinFeedingCostIdx() const { return FMinFeedingCostIdx; }

  TdnSweepOptimizer& Optimizer() { return *FTDNSDietOptimizer; }
  const TdnSweepOptimizer& Optimizer() const { return *FTDNSDietOptimizer; }
  // The growth scenario of the last simulation; null before the first.
  GrowingFinishingScenario* StockingFinishingScenario() const { return FStockingFinishingModel.get(); }
  void SetStockingFinishingScenario(std::unique_ptr<GrowingFinishingScenario> scenario) {
    FStockingFinishingModel = std::move(scenario);
  }
  const PeriodsInputTable& AdjTable() const { return FAdjTable; }
  const PeriodTable& CostTable() const { return FCostTable; }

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

  PeriodsInputTable FAdjTable;
  PeriodTable FCostTable;
  std::unique_ptr<TdnSweepOptimizer> FTDNSDietOptimizer;
  std::unique_ptr<GrowingFinishingScenario> FStockingFinishingModel;
  int FOptimizationState = 0;
  std::string FAcessoRegistro;
  double FCoefPesoMaturidadeCategoria = 1, FPesoAdulto = 0, FCoefMantenca = 1, FCoefIMS = 1, FCoefPB = 1;
  double FPesoInicialMedio = 0, FCondCorpMed = 5, FRendimento = 52, FAjusteIMS = 1, FAjustePB = 1;
  double FConstrFinalLW = -1;
  int FNAnimais = 1;
  double FMaxFeedingTime = 1000;
  int FMinCWGCostIdx = 0;
  int FMinFeedingCostIdx = 0;
  bool FCalcPBconstraint = false, FCalcPDRconstraint = false, FCalcCaReq = false, FCalcPReq = false;
  bool FCalcNaReq = false, FCalcNNPConstraint = false;
  double FPDRMaxTol = 0;
  // One row per recorded diet, plus the row the next one will fill.
  std::vector<DietPerformance> FResults;
  double FMinTDNLevel = 50, FMaxTDNLevel = 90, FTDNInterval = 1;
  RationFormulateEvent FOnRationFormulate;
  DateTime FInitTime = 0;
  double FCrescimentoMicrobiano = 0;
  double FMaxNPN_PDR_Ratio = 0.5;
  DmiModel FDMIModel = DmiModel::dmDMINDFperc;
  double FMaxNDFI = -1, FDMIMult = 1, FFixedDMI = -1, FLWPercDMI = -1;
};

class DietOptimizationScenario : public BaseScenario {
public:
  DietOptimizationScenario();
  ~DietOptimizationScenario() override;

  void ConfigBovine(const std::string& acessoRegistro, double coefPesoMaturidadeCategoria, int pesoAdulto,
                    double coefMantenca, double coefIMS, double coefPB, double pesoInicialMedio,
                    double condCorpMed, double rendimento, double ajusteIMS, double ajustePB, double aFinalLW,
                    int nAnimais);
  void ConfigDMIModel(DmiModel aDMIModel, double aMaxNDFI, double aDMIMult, double aFixedDMI,
                      double aLWPercDMI);
  void ConfigOpt(DietOptType dietOptType) { FDietOptType = dietOptType; }
  // The TDN range of a sweep and of the searches, % DM.
  void ConfigTDNRange(double minTDN, double maxTDN, double tdnInterval);

  // Forwarded to the working scenario (see MinDmcDietProblem::AddIngredient).
  void AddIngredient(int codAlimento, const std::string& nomeAlimento, double proportion, double min,
                     double max, double price, const NutrientProfile& contents);
  void AddDietConstraint(DietConstraintType cType, double cValue, char cSense);
  void addTech(int aStartDay, int aEndDay, double aTechDailyCost, double aTechDMIMult, double aTechSMult,
               double aTechMatWtMult, double aTechMaintMult, double aTechRumenEffMult);
  // Whether micro-mineral limits become rows of the program.
  void SetMicromineralsConstrained(bool value) { FScDietTDNSensitivity->SetMicromineralsConstrained(value); }

  // Hands the settings to the working scenario and runs the kind of run
  // chosen by ConfigOpt.
  void RunScenario() override;

  bool CalcPBReq() const { return FCalcPBReq; }
  void SetCalcPBReq(bool v) { FCalcPBReq = v; }
  bool CalcPDRReq() const { return FCalcPDRReq; }
  void SetCalcPDRReq(bool v) { FCalcPDRReq = v; }
  bool CalcCaReq() const { return FCalcCaReq; }
  void SetCalcCaReq(bool v) { FCalcCaReq = v; }
  bool CalcPReq() const { return FCalcPReq; }
  void SetCalcPReq(bool v) { FCalcPReq = v; }
  bool CalcNNPConstraint() const { return FCalcNNPConstraint; }
  void SetCalcNNPConstraint(bool v) { FCalcNNPConstraint = v; }
  bool CalcNaReq() const { return FCalcNaReq; }
  void SetCalcNaReq(bool v) { FCalcNaReq = v; }
  bool CalcNDTRange() const { return FCalcNDTRange; }
  void SetCalcNDTRange(bool v) { FCalcNDTRange = v; }
  double CrescimentoMicrobiano() const { return FCrescimentoMicrobiano; }
  void SetCrescimentoMicrobiano(double v) { FCrescimentoMicrobiano = v; }
  double MaxFeedingTime() const { return FMaxFeedingTime; }
  void SetMaxFeedingTime(double v) { FMaxFeedingTime = v; }
  // Tolerance that widens the DIP maximum above its minimum, %.
  double NNPMaxTol() const { return FPDRMaxTol; }
  void SetNNPMaxTol(double v) { FPDRMaxTol = v; }
  void SetStockingFinishingScenario(std::unique_ptr<GrowingFinishingScenario> scenario) {
    FScDietTDNSensitivity->SetStockingFinishingScenario(std::move(scenario));
  }

  int OptimizationState() const { return FScDietTDNSensitivity->OptimizationState(); }
  // The resulting diet of a least-cost run that reached state 0.
  const FeedMixture& GetFeedMix() const { return FScDietTDNSensitivity->FeedMix(); }
  int DietCount() const { return FScDietTDNSensitivity->DietCount(); }
  double TDNLevel(int i) const { return FScDietTDNSensitivity->TDNLevel(i); }
  double FeedingPeriod(int i) const { return FScDietTDNSensitivity->FeedingPeriod(i); }
  double FinalLW(int i) const { return FScDietTDNSensitivity->FinalLW(i); }
  double AvgLWG(int i) const { return FScDietTDNSensitivity->AvgLWG(i); }
  double AvgDMI(int i) const { return FScDietTDNSensitivity->AvgDMI(i); }
  double RationCost(int i) const { return FScDietTDNSensitivity->RationCost(i); }
  double FeedingCost(int i) const { return FScDietTDNSensitivity->FeedingCost(i); }
  double LWGCost(int i) const { return FScDietTDNSensitivity->LWGCost(i); }
  const FeedMixture& RecordedFeedMix(int i) const { return FScDietTDNSensitivity->RecordedFeedMix(i); }
  // Writes the TDN report.
  void WriteFile(const std::string& aFileName) const { FScDietTDNSensitivity->WriteTDNs(aFileName); }
  std::optional<DietPerformance> SimulateFormulatedDiet() { return FScDietTDNSensitivity->SimulateFormulatedDiet(); }

  TdnSensitivityScenario& Sensitivity() { return *FScDietTDNSensitivity; }
  const TdnSensitivityScenario& Sensitivity() const { return *FScDietTDNSensitivity; }

private:
  std::unique_ptr<TdnSensitivityScenario> FScDietTDNSensitivity;
  std::string FAcessoRegistro;
  double FCoefPesoMaturidadeCategoria = 1;
  int FPesoAdulto = 0;
  double FCoefMantenca = 1, FCoefIMS = 1, FCoefPB = 1, FPesoInicialMedio = 0, FCondCorpMed = 5;
  double FRendimento = 52, FAjusteIMS = 1, FAjustePB = 1, FFinalLW = -1;
  int FNAnimais = 1;
  DietOptType FDietOptType = doMinCDM;
  double FMaxTDN = 90, FMinTDN = 50, FTDNInterval = 1;
  bool FCalcPDRReq = true, FCalcPBReq = true, FCalcCaReq = true, FCalcPReq = true;
  bool FCalcNNPConstraint = true;
  double FPDRMaxTol = 0.01;
  double FCrescimentoMicrobiano = 12;
  DmiModel FDMIModel = DmiModel::dmDMINDFperc;
  double FMaxNDFI = -1, FDMIMult = 1, FFixedDMI = -1, FLWPercDMI = -1;
  double FMaxFeedingTime = 10000;
  bool FCalcNaReq = false, FCalcNDTRange = false;
};

}  // namespace ostrelina
