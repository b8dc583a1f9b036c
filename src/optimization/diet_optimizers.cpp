/*
 * Formulates least-cost diets as linear programs and sweeps them over TDN levels.
 * MinDmcDietOptimizer copies a diet problem's rows, objective and ingredient bounds into a
 * LinearProgramming solver, solves one numbered variant, and writes the answer back into its feed
 * mixture; when the strict program fails it can solve a relaxed variant and report which limits
 * the slack columns left unmet. TdnSweepOptimizer is itself a diet problem: before each solve it
 * mirrors itself into the MinDmcDietOptimizer it owns, then keeps a copy of each accepted diet and
 * its text report in two parallel lists. Callbacks run before each solve, so the owner can reset
 * limits, and after each diet is accepted.
 */
#include "optimization/diet_optimizers.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "kernel/text_file.h"
#include "common/user_interaction.h"

namespace ostrelina {
namespace {

// Upper bound of every non-ingredient column, such as the slacks.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A slack column above this value marks a limit the relaxed diet does not meet.
constexpr double kSlackTolerance = 0.0001;
// A recorded diet's TDN lies this close to the level when the level binds.
constexpr double kBindingTDN = 0.05;
// Line break inside the simulation's messages.
constexpr const char* kMsgBreak = "\n\r";

// The separator goes in only once text is non-empty, so empty leading lines add nothing and an
// empty list yields an empty string.
std::string JoinMessage(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += kMsgBreak;
    text += line;
  }
  return text;
}

// A null or empty reason leaves the message unchanged.
std::string WithReason(const std::string& message, const char* reason) {
  const std::string why(reason ? reason : "");
  return why.empty() ? message : message + kMsgBreak + why;
}

// The current date and time as the report shows it.
std::string NowText() {
  // localtime_r fills a local copy; the formatted text, such as 31/12/2024 23:59:59, needs 19 of
  // the 32 bytes.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &local);
  return buf;
}

const char* YesNo(bool value) { return value ? "Sim" : "Não"; }

// Releases the solver binding when a solve ends, however it ends.
class SolverRelease {
public:
  explicit SolverRelease(std::unique_ptr<LinearProgramming>& solver) : solver_(solver) {}
  ~SolverRelease() { solver_.reset(); }
  SolverRelease(const SolverRelease&) = delete;
  SolverRelease& operator=(const SolverRelease&) = delete;

private:
  std::unique_ptr<LinearProgramming>& solver_;
};

}  // namespace

// ---------------------------------------------------------------------------
// MinDmcDietOptimizer

MinDmcDietOptimizer::MinDmcDietOptimizer() : lp_solver_(std::make_unique<LinearProgramming>()) {}

MinDmcDietOptimizer::~MinDmcDietOptimizer() = default;

// Null once a solve has released the solver, until the next solve creates another.
void* MinDmcDietOptimizer::SolverHandle() const {
  return lp_solver_ ? lp_solver_->LibHandle() : nullptr;
}

// Solver columns are 1-based, so slot 0 of row_buf_ stays 0 and column j goes in slot j+1.
// Ingredient columns come first, then any extra columns.
void MinDmcDietOptimizer::LoadProgram(LinearProgramming& solver) {
  const int columns = VariablesCount();
  const int rows = ConstraintCount();
  const int foods = IngredientCount();
  // The model starts with no rows; each constraint row is appended in add-row mode.
  solver.MakeLp(0, columns);
  solver.SetAddRowMode(true);
  row_buf_.assign(static_cast<size_t>(columns) + 1, 0.0);
  for (int r = 0; r < rows; ++r) {
    const LpConstraint& row = Constraints(r);
    for (int j = 0; j < columns; ++j) row_buf_[static_cast<size_t>(j) + 1] = row.Coefficient(j);
    solver.AddConstraint(row_buf_, row.ConstraintSense(), row.RHSVal());
  }
  solver.SetAddRowMode(false);

  for (int j = 0; j < columns; ++j) row_buf_[static_cast<size_t>(j) + 1] = ObjectiveCoef(j);
  solver.SetObjectiveFunction(row_buf_);

  // Ingredient limits are percent of DM, so 10% to 40% becomes the bounds 0.1 to 0.4; every other
  // column may take any value from 0 up.
  for (int j = 0; j < columns; ++j) {
    if (j < foods) {
      const Ingredient& food = FeedMix().Ingredients(j);
      solver.SetBounds(j + 1, food.min_proportion_ / 100, food.max_proportion_ / 100);
    } else {
      solver.SetBounds(j + 1, 0, kInfinity);
    }
  }
}

// A rejected variant throws with the lines gathered in str_mandatory_. Only a state of 0 changes
// the solution and the mix; any other state leaves final_objective_ at 0.
int MinDmcDietOptimizer::LoadAndSolve(int variant) {
  Reset();
  if (!lp_solver_) lp_solver_ = std::make_unique<LinearProgramming>();
  SolverRelease release(lp_solver_);
  final_objective_ = 0;
  if (!ValidateVariant(variant)) throw Exception(JoinMessage(str_mandatory_));

  LoadProgram(*lp_solver_);
  const int state = lp_solver_->Solve();
  SetSolutionState(state);
  if (state == 0) {
    const int columns = VariablesCount();
    DoubleArray values = lp_solver_->GetVariables(columns);
    // Trimmed or padded to exactly one value per column, in column order.
    values.resize(static_cast<size_t>(columns));
    final_objective_ = lp_solver_->GetObjective();
    SetSolution(values);
    ApplySolution(values);
  }
  // Freed before the guard destroys the solver; an exception skips this line but not the guard.
  lp_solver_->DeleteLp();
  return state;
}

// The program's fractions become percent shares, so 0.25 becomes 25, before the mix's own summing
// and update steps and the remaining nutrients run.
void MinDmcDietOptimizer::ApplySolution(const DoubleArray& values) {
  FeedMixture& mix = FeedMix();
  for (int i = 0; i < mix.IngredientCount(); ++i)
    mix.Ingredients(i).proportion_ = 100 * values[static_cast<size_t>(i)];
  mix.SetSumTo100percent();
  mix.Update();
  MixRemainingNutrients(mix);
}

// Slack k sits at column slackStart+k; a value of 0.002 marks its limit as unmet, while 0.00005 is
// within kSlackTolerance and ignored. No warning is shown while str_mandatory_ is empty.
void MinDmcDietOptimizer::ReportUnmetLimits(int slackStart, bool compactWarning) {
  for (int k = 0; k < kSlackCount; ++k) {
    if (std::fabs(GetSolution(slackStart + k)) > kSlackTolerance) {
      str_mandatory_.push_back(UnmetLimitMessage(k));
      unmet_limits_.push_back(SlackName(k));
    }
  }
  if (str_mandatory_.empty()) return;
  std::string text;
  // The compact form puts each line straight after the heading and ends every line with a break;
  // the full form puts a break before each line.
  if (compactWarning) {
    text = "A dieta não pode ser otimizada.Por favor, verifique as seguintes restrições:";
    for (const std::string& line : str_mandatory_) text += line + kMsgBreak;
  } else {
    text = "A dieta não pode ser otimizada.\r\nPor favor, verifique as seguintes restrições:\r\n";
    for (const std::string& line : str_mandatory_) text += kMsgBreak + line;
  }
  CurrentUserInteraction().ShowWarning(text);
}

int MinDmcDietOptimizer::Solve() { return SolvePFElasticity2(); }

// The pending state is overwritten by LoadAndSolve with the solver's state.
int MinDmcDietOptimizer::SolveProtFractions2() {
  SetSolutionState(kDietSolvePending);
  return LoadAndSolve(5);
}

// Returns kDietRelaxed whenever strict variant 5 fails, whether or not relaxed variant 6 solves;
// relaxed_ and the solution state set by LoadAndSolve tell the two apart. Variant 6's slacks start
// one column after the ingredients.
int MinDmcDietOptimizer::SolvePFElasticity2() {
  relaxed_ = false;
  unmet_limits_.clear();
  if (SolveProtFractions2() == 0) return 0;

  relaxed_ = true;
  if (LoadAndSolve(6) == 0) ReportUnmetLimits(IngredientCount() + 1, false);
  return kDietRelaxed;
}

int MinDmcDietOptimizer::SolveProtFractions() {
  SetSolutionState(kDietSolvePending);
  return LoadAndSolve(3);
}

// Here a 0 can come from the relaxed variant 4, whose slacks start two columns after the
// ingredients; only relaxed_ shows which program solved.
int MinDmcDietOptimizer::SolvePFElasticity() {
  relaxed_ = false;
  unmet_limits_.clear();
  const int strict = SolveProtFractions();
  if (strict == 0) return 0;

  relaxed_ = true;
  const int state = LoadAndSolve(4);
  if (state == 0) ReportUnmetLimits(IngredientCount() + 2, false);
  return state;
}

// Skips the strict program; variant 2's slacks start right after the ingredients, and the warning
// is compact.
int MinDmcDietOptimizer::SolvewithElasticity() {
  relaxed_ = true;
  unmet_limits_.clear();
  const int state = LoadAndSolve(2);
  if (state == 0) ReportUnmetLimits(IngredientCount(), true);
  return state;
}

std::string MinDmcDietOptimizer::MsgForSolution() const {
  return SolutionState() == 0 ? "A dieta formulada com sucesso" : "Dieta não atende especificações";
}

// A report with a header, validity and state, mineral flags, gathered errors and notes, then each
// ingredient and nutrient with its [min, max] limits.
std::string MinDmcDietOptimizer::SolutionStr() const {
  const NumberFormat& fmt = NumberFormat::Current();
  std::vector<std::string> lines = {"",
                                    "Relatório do Problema de MCMS - TMinDMCDietOptimizer",
                                    NowText(),
                                    "",
                                    std::string("Problema válido: ") + YesNo(LPValid()),
                                    "",
                                    "Estado da solução: " + MsgForSolution(),
                                    "",
                                    std::string("Restrição de macrominerais: ") +
                                        YesNo(MacromineralsConstrained()),
                                    std::string("Restrição de microminerais: ") +
                                        YesNo(MicromineralsConstrained())};
  if (!str_mandatory_.empty()) {
    lines.push_back("");
    lines.push_back("Erros de formulação");
    lines.insert(lines.end(), str_mandatory_.begin(), str_mandatory_.end());
  }
  if (!str_information_.empty()) {
    lines.push_back("");
    lines.push_back("Informações sobre a formulação");
    lines.insert(lines.end(), str_information_.begin(), str_information_.end());
  }

  lines.push_back("");
  lines.push_back("Ingredientes:");
  lines.push_back("");
  // Shares are held in percent of the diet DM (the program's fraction x 100).
  for (int i = 0; i < IngredientCount(); ++i) {
    const Ingredient& food = FeedMix().Ingredients(i);
    lines.push_back(food.FeedName() + "= " + fmt.Number(food.proportion_, 8, 4) + " [" +
                    fmt.General(food.min_proportion_) + ", " + fmt.General(food.max_proportion_) +
                    "]");
  }

  lines.push_back("");
  lines.push_back("NíveisNutricionais:");
  lines.push_back("");
  auto level = [&](const char* tag, double value, double min, double max) {
    lines.push_back(std::string(tag) + "= " + fmt.General(value) + " [" + fmt.General(min) + ", " +
                    fmt.General(max) + "]");
  };
  // Nutrients with constraint types, in report order; vitamins follow separately because they are
  // read through SolutionContent and their own limit getters.
  const struct {
    const char* tag;
    DietConstraintType type;
  } limited[] = {{"NDT", ctTDN}, {"MS", ctDM}, {"PB", ctCP}, {"EE", ctEE}, {"NDF", ctNDF}, {"PDR", ctDIP},
                 {"NNP", ctNNP}, {"Ca", ctCa},  {"P", ctP},   {"K", ctK},   {"S", ctS},     {"Na", ctNa},
                 {"Mg", ctMg},   {"Co", ctCo},  {"Cu", ctCu}, {"Fe", ctFe}, {"I", ctI},     {"Mn", ctMn},
                 {"Se", ctSe},   {"Zn", ctZn}};
  for (const auto& l : limited) level(l.tag, SolutionNutrient(l.type), MinLimit(l.type), MaxLimit(l.type));
  level("VitA", SolutionContent(Nutrient::VitA), MinVitA(), MaxVitA());
  level("VitD", SolutionContent(Nutrient::VitD), MinVitD(), MaxVitD());
  level("VitE", SolutionContent(Nutrient::VitE), MinVitE(), MaxVitE());
  return JoinLinesCrLf(lines);
}

void MinDmcDietOptimizer::WriteFile(const std::string& fileName) const {
  WriteTextFile(fileName, SolutionStr());
}

// Uses a solver of its own, so lp_solver_ and the stored solution are untouched; throws when no
// valid program has columns.
void MinDmcDietOptimizer::WriteLp(const std::string& fileName) {
  if (VariablesCount() == 0 || !IsValid())
    throw Exception("Nenhum programa de formulação de dieta foi montado");
  LinearProgramming solver;
  LoadProgram(solver);
  solver.WriteLp(fileName);
  solver.DeleteLp();
}

// Same checks and local solver as WriteLp, returning the model as text instead.
std::string MinDmcDietOptimizer::LpText() {
  if (VariablesCount() == 0 || !IsValid())
    throw Exception("Nenhum programa de formulação de dieta foi montado");
  LinearProgramming solver;
  LoadProgram(solver);
  std::string text = solver.LpText();
  solver.DeleteLp();
  return text;
}

// ---------------------------------------------------------------------------
// TdnSweepOptimizer

TdnSweepOptimizer::TdnSweepOptimizer() : diet_optimizer_(std::make_unique<MinDmcDietOptimizer>()) {}

TdnSweepOptimizer::~TdnSweepOptimizer() = default;

void TdnSweepOptimizer::Clear() {
  MinDmcDietProblem::Clear();
  solution_list_.clear();
  solution_string_.clear();
}

// A zero, negative or NaN interval throws. The TDN maximum is set one above the top level, so 80
// gives 81, and each level can be used as a minimum.
void TdnSweepOptimizer::Run(double TDNMin, double TDNMax, double Interval) {
  if (!(Interval > 0)) throw Exception("O intervalo entre os níveis de NDT deve ser maior que zero");
  SetMaxTDN(TDNMax + 1);
  current_tdn_constraint_ = TDNMin;
  optimization_state_ = 0;
  // Levels are counted from TDNMin rather than summed step by step, so that
  // a fractional interval does not drift past the last level.
  const double tolerance = 1e-9 * Interval;
  try {
    // Levels are TDNMin + k·Interval; from 60 to 62 by 0.5 the levels are 60, 60.5, 61, 61.5 and
    // 62. The sweep stops at the first level whose state is not 0.
    for (int k = 1; current_tdn_constraint_ <= TDNMax + tolerance && optimization_state_ == 0; ++k) {
      next_tdn_constraint_ = TDNMin + k * Interval;
      optimization_state_ = Step(current_tdn_constraint_);
      current_tdn_constraint_ = next_tdn_constraint_;
    }
  } catch (const std::exception& e) {
    // The level has not yet advanced when Step throws, so the message names the level that failed.
    throw Exception(WithReason("Otimização truncada no NDT = " +
                                   NumberFormat::Current().Number(current_tdn_constraint_, 2, 4),
                               e.what()));
  }
}

// The before-callback runs ahead of the mirror so its limit changes reach the solver; each level
// is solved strictly, with no relaxation.
int TdnSweepOptimizer::Step(double level) {
  std::string levelText(1, ' ');
  levelText += NumberFormat::Current().General(level);
  SetMinTDN(level);
  if (on_before_td_ns_optimize_) {
    try {
      on_before_td_ns_optimize_(*this);
    } catch (const std::exception& e) {
      throw Exception(WithReason(
          "Otimização encontrou problemas no BeforeTDNsRationFormulate" + levelText, e.what()));
    }
  }
  int state;
  try {
    diet_optimizer_->MirrorDMCDProblem(*this);
    state = diet_optimizer_->SolveProtFractions();
  } catch (const std::exception& e) {
    throw Exception(WithReason("Otimização encontrou problemas no NDT nível" + levelText, e.what()));
  }
  optimization_state_ = state;
  if (state != 0) return state;

  // A diet is kept only when the level binds: at level 65 a diet with 65.03 TDN is recorded, one
  // with 66.2 is not.
  if (std::fabs(diet_optimizer_->SolutionTDN() - MinTDN()) < kBindingTDN) {
    AddSolution();
    if (on_td_ns_ration_formulate_) {
      try {
        on_td_ns_ration_formulate_(*this);
      } catch (const std::exception& e) {
        throw Exception(WithReason(
            "Otimização encontrou problemas no TDNsRationFormulate" + levelText, e.what()));
      }
    }
  }
  return state;
}

// The list copy and this problem's own mix both get the optimizer's diet; solution i in
// solution_list_ matches report i in solution_string_.
void TdnSweepOptimizer::AddSolution() {
  auto copy = std::make_unique<FeedMixture>();
  copy->CopyFeedMix(diet_optimizer_->FeedMix());
  MixRemainingNutrients(*copy);
  solution_list_.push_back(std::move(copy));
  FeedMix().CopyFeedMix(diet_optimizer_->FeedMix());
  MixRemainingNutrients(FeedMix());
  solution_string_.push_back(diet_optimizer_->SolutionStr());
}

// Solve falls back to the relaxed program, so a failed strict program returns kDietRelaxed rather
// than 0.
int TdnSweepOptimizer::SolvePass() {
  if (on_before_mcdm_optimize_) on_before_mcdm_optimize_(*this);
  diet_optimizer_->MirrorDMCDProblem(*this);
  return diet_optimizer_->Solve();
}

// Two passes, with on_mcdm_formulate_ in between, and a diet is recorded only when both return 0.
// Only the first pass is wrapped, so exceptions from the second reach the caller.
int TdnSweepOptimizer::RunMCDM() {
  current_tdn_constraint_ = MinTDN();
  failure_message_.clear();
  try {
    optimization_state_ = SolvePass();
  } catch (const std::exception& e) {
    // The reason travels with the state, so the user learns why no diet came.
    optimization_state_ = kDietRunRaised;
    failure_message_ = e.what();
  }
  if (optimization_state_ == 0) {
    if (on_mcdm_formulate_) on_mcdm_formulate_(*this);
    optimization_state_ = SolvePass();
  }
  if (optimization_state_ == 0) AddSolution();
  return optimization_state_;
}

// The failure reason is added only after the first pass raised with a non-empty message.
std::string TdnSweepOptimizer::MsgForSolution() const {
  if (optimization_state_ == kDietRunRaised && !failure_message_.empty())
    return diet_optimizer_->MsgForSolution() + kMsgBreak + failure_message_;
  return diet_optimizer_->MsgForSolution();
}

// Reports are concatenated in recording order with no separator between them.
std::string TdnSweepOptimizer::SolutionString() const {
  std::string text;
  for (const std::string& report : solution_string_) text += report;
  return text;
}

void TdnSweepOptimizer::WriteFile(const std::string& fileName) const {
  WriteTextFile(fileName, SolutionString());
}

}  // namespace ostrelina
