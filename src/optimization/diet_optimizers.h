#pragma once
// The diet optimizers: they build the least-cost program, load it into
// lp_solve, solve it and put the formulated shares back into the feed mixture.
//
// A least-cost diet, in the order a caller makes the calls:
//   MinDmcDietOptimizer opt;
//   opt.Clear();                          // limits "not defined", no foods
//   opt.SetMinTDN(70); opt.SetMaxTDN(...); ...   // or SetMinLimit(ctX, v)
//   opt.AddIngredient(code, name, 0, minShare, maxShare, price, MS, ME, ...);
//                              // shares in % of DM, price per unit of DM,
//                              // PDR in % of CP, NNP_PDR in % of PDR
//   int state = opt.Solve();   // 0 strict optimum; 10002 relaxed stage used.
//                              // Throws Exception with the check lines
//                              // (StrMandatory) when the checks fail.
//   opt.FeedMix().Ingredients(i).proportion_   // share, % of DM (sum 100)
//   opt.SolutionContent(Nutrient::Ca) ... SolutionDMCost()     // the diet's levels and cost
//   opt.FinalObjective()     // optimum of the final program as lp_solve gave it
//   opt.Relaxed()            // true when the relaxed program gave the diet
//   opt.UnmetLimits()        // slack names of the limits not met ("NDTMin")
//   opt.StrMandatory()       // after a relaxed solve: the unmet-limit messages
//   opt.SolutionState()      // after 10002: the relaxed solve's lp_solve result
//                            // (0 when a relaxed diet was found)
//   opt.SolutionStr()        // the solution report; WriteFile(path) saves it
//   opt.WriteLp(path)        // the final program in lp_solve's LP format
// The relaxed stage's warning goes to CurrentUserInteraction().ShowWarning
// before Solve returns.
//
// A TDN sweep or the two-pass least-cost run (owned by the optimization
// scenario):
//   TdnSweepOptimizer tdn;
//   tdn.Clear(); limits and foods as above (or MirrorDMCDProblem(source));
//   tdn.SetOnBeforeTDNsOptimize(...); tdn.SetOnTDNsRationFormulate(...);
//   tdn.SetOnBeforeMCDMOptimize(...); tdn.SetOnMCDMFormulate(...);
//   tdn.Run(fromTDN, toTDN, interval);   // diets recorded per binding level;
//                              // stops at the first level lp_solve finds no
//                              // diet for (OptimizationState() != 0); raises,
//                              // naming the level and the reason, when a
//                              // level fails its checks (a TDN no food has) or
//                              // a callback raises; recorded diets stay
//   tdn.SolutionCount(); tdn.Solution(i); tdn.SolutionString(); tdn.WriteFile(path)
//   int state = tdn.RunMCDM();   // 0, 10002, other lp_solve codes, or 10001
//   tdn.FailureMessage()         // with 10001: why the run raised (check lines)
//   tdn.MsgForSolution(); tdn.GetCurrentFeedMix(); tdn.DietOptimizer()

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/feed_mixture.h"
#include "optimization/lp_solve_binding.h"
#include "optimization/min_dmc_diet_problem.h"

namespace ostrelina {

// Result codes of the optimizers beside lp_solve's own (0 = optimal).
inline constexpr int kDietRunRaised = 10001;       // the least-cost run raised
inline constexpr int kDietRelaxed = 10002;         // the relaxed program was solved
inline constexpr int kDietSolvePending = 10003;    // strict solve not answered yet

class MinDmcDietOptimizer : public MinDmcDietProblem {
public:
  MinDmcDietOptimizer();
  ~MinDmcDietOptimizer() override;

  // The least-cost formulation (SolvePFElasticity2).
  int Solve();
  // Strict solve of variant 5; lp_solve's result.
  int SolveProtFractions2();
  // Strict variant 5, then relaxed variant 6 when it is not optimal; 0 or 10002.
  int SolvePFElasticity2();
  // Strict solve of variant 3 (one TDN level); lp_solve's result.
  int SolveProtFractions();
  // Strict variant 3, then relaxed variant 4; the relaxed solve's result.
  int SolvePFElasticity();
  // One relaxed solve of variant 2; lp_solve's result.
  int SolvewithElasticity();

  // "A dieta formulada com sucesso" when the last state is 0, otherwise
  // "Dieta não atende especificações".
  std::string MsgForSolution() const;
  // The solution report.
  std::string SolutionStr() const;
  void WriteFile(const std::string& fileName) const;
  // Loads the program last built (the final one of the last solve) into
  // lp_solve and writes it through lp_solve's write_lp. Raises when no
  // program has been built.
  void WriteLp(const std::string& fileName);
  // The same program as LP text, for a caller that writes the file itself.
  std::string LpText();

  // The last lp_solve objective value of the final program (0 before a solve
  // reached an answer).
  double FinalObjective() const { return final_objective_; }
  // True when the last Solve went through the relaxed stage.
  bool Relaxed() const { return relaxed_; }
  // Slack names of the limits the relaxed diet does not meet.
  const std::vector<std::string>& UnmetLimits() const { return unmet_limits_; }

  // The binding's library handle (null when lp_solve could not be loaded).
  void* SolverHandle() const;

private:
  // Builds variant `variant`, loads it into lp_solve, solves and stores the
  // state and, on an optimum, the shares. Raises the check lines when the
  // program cannot be built.
  int LoadAndSolve(int variant);
  // Loads the rows, objective and bounds of the built program into the
  // binding's model.
  void LoadProgram(LinearProgramming& solver);
  // Collects the unmet-limit messages of the slack block starting at column
  // `slackStart` and shows the warning; `compactWarning` selects the
  // one-line wording of the plain elastic variant.
  void ReportUnmetLimits(int slackStart, bool compactWarning);
  void ApplySolution(const DoubleArray& values);

  std::unique_ptr<LinearProgramming> lp_solver_;
  double final_objective_ = 0;
  bool relaxed_ = false;
  std::vector<std::string> unmet_limits_;
  // Reused arrays for loading the program (1-based for lp_solve).
  RealArray row_buf_;
};

class TdnSweepOptimizer : public MinDmcDietProblem {
public:
  using OptimizerEvent = std::function<void(TdnSweepOptimizer& sender)>;

  TdnSweepOptimizer();
  ~TdnSweepOptimizer() override;

  // Besides the problem's own Clear, forgets the recorded diets and reports.
  void Clear() override;

  // TDN sweep from TDNMin to TDNMax by Interval; records one diet per level
  // whose minimum TDN is binding, stops at the first level that is not
  // optimal (OptimizationState). Exceptions are raised again naming the level.
  void Run(double TDNMin, double TDNMax, double Interval);
  // Two-pass least-cost run; 0, 10002, another lp_solve code or 10001.
  int RunMCDM();

  FeedMixture& GetCurrentFeedMix() { return diet_optimizer_->FeedMix(); }
  MinDmcDietOptimizer& DietOptimizer() { return *diet_optimizer_; }
  const MinDmcDietOptimizer& DietOptimizer() const { return *diet_optimizer_; }
  // The worker's message; with state 10001 followed by the reason the run
  // raised.
  std::string MsgForSolution() const;
  // Why the last RunMCDM raised (empty otherwise).
  const std::string& FailureMessage() const { return failure_message_; }
  void WriteFile(const std::string& fileName) const;

  int OptimizationState() const { return optimization_state_; }
  int SolutionCount() const { return static_cast<int>(solution_list_.size()); }
  const FeedMixture& Solution(int i) const { return *solution_list_.at(static_cast<size_t>(i)); }
  // Every recorded report, one after the other.
  std::string SolutionString() const;
  const std::vector<std::string>& SolutionStrings() const { return solution_string_; }
  double CurrentTDNConstraint() const { return current_tdn_constraint_; }
  double NextTDNConstraint() const { return next_tdn_constraint_; }

  void SetOnTDNsRationFormulate(OptimizerEvent e) { on_td_ns_ration_formulate_ = std::move(e); }
  void SetOnBeforeTDNsOptimize(OptimizerEvent e) { on_before_td_ns_optimize_ = std::move(e); }
  void SetOnMCDMFormulate(OptimizerEvent e) { on_mcdm_formulate_ = std::move(e); }
  void SetOnBeforeMCDMOptimize(OptimizerEvent e) { on_before_mcdm_optimize_ = std::move(e); }

private:
  int Step(double level);
  void AddSolution();
  int SolvePass();

  std::unique_ptr<MinDmcDietOptimizer> diet_optimizer_;
  std::vector<std::unique_ptr<FeedMixture>> solution_list_;
  std::vector<std::string> solution_string_;
  OptimizerEvent on_td_ns_ration_formulate_;
  OptimizerEvent on_before_td_ns_optimize_;
  double next_tdn_constraint_ = 0;
  double current_tdn_constraint_ = 0;
  OptimizerEvent on_mcdm_formulate_;
  OptimizerEvent on_before_mcdm_optimize_;
  int optimization_state_ = 0;
  std::string failure_message_;
};

}  // namespace ostrelina
