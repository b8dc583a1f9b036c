#pragma once
// A solver-independent description of a linear program held in memory: an
// objective, named variables with bounds, and constraints, each a dense row
// of coefficients with a sense character ('L' <=, 'G' >=, 'E' =) and a
// right-hand side. Rows here are 0-based: entry j belongs to the variable at
// position j (the optimizers shift them to lp_solve's 1-based layout). The
// least-cost diet problem derives from LpProblem and fills it; the
// optimizers read it back, load lp_solve and store the solution in it. The
// model also renders itself as readable text and words solver states in
// Portuguese.

#include <memory>
#include <string>
#include <vector>

#include "optimization/lp_arrays.h"

namespace ostrelina {

// A linear function given by its coefficients, one per variable.
class LinearFunction {
public:
  LinearFunction() = default;
  explicit LinearFunction(const DoubleArray& coefs) : variables_coeficients_(coefs) {}

  void AddVarCoef(double value) { variables_coeficients_.push_back(value); }
  void Clear() { variables_coeficients_.clear(); }
  int Count() const { return static_cast<int>(variables_coeficients_.size()); }
  // The coefficient at index; 0 for an index past the end (or negative).
  double Coefficient(int index) const;

private:
  DoubleArray variables_coeficients_;
};

// One constraint row.
class LpConstraint {
public:
  LpConstraint(int id, const DoubleArray& coefs, char constraintSense, double rhsVal)
      : id_(id), constraint_sense_(constraintSense), rhs_val_(rhsVal), variables_coeficients_(coefs) {}

  // Caller-chosen identifier (the diet problem encodes nutrient and sense).
  int ID() const { return id_; }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }
  char ConstraintSense() const { return constraint_sense_; }
  double RHSVal() const { return rhs_val_; }
  int Count() const { return static_cast<int>(variables_coeficients_.size()); }
  // A copy of all the coefficients.
  DoubleArray ValuesArray() const { return variables_coeficients_; }
  // The coefficient at index; 0 for an index past the end (or negative).
  double Coefficient(int index) const;

private:
  int id_;
  std::string description_;
  char constraint_sense_;
  double rhs_val_;
  DoubleArray variables_coeficients_;
};

// One column: a name and a kind tag ('L' for the diet problem's continuous
// columns, 'I' for variables made by SetVariableNames). The bounds are kept
// for completeness; the optimizers take column bounds from the foods.
class LpVariable {
public:
  LpVariable(std::string name, char type, double aUB, double aLB)
      : name_(std::move(name)), type_(type), upper_bound_(aUB), lower_bound_(aLB) {}

  const std::string& Name() const { return name_; }
  char VarType() const { return type_; }
  double UpperBound() const { return upper_bound_; }
  double LowerBound() const { return lower_bound_; }

private:
  std::string name_;
  char type_;
  double upper_bound_;
  double lower_bound_;
};

class LpProblem {
public:
  // Objective and solution each start as one coefficient 0; no rows, no
  // variables, solution state -1.
  LpProblem();
  virtual ~LpProblem();
  LpProblem(const LpProblem&) = delete;
  LpProblem& operator=(const LpProblem&) = delete;

  bool ObjMin() const { return is_min_; }
  int VariablesCount() const { return static_cast<int>(variables_list_.size()); }
  int VarCount() const { return VariablesCount(); }
  int ConstraintCount() const { return static_cast<int>(constraints_list_.size()); }
  int SolutionState() const { return solution_state_; }
  void SetSolutionState(int state) { solution_state_ = state; }
  // Nothing fills it: stays 0.
  double ObjectiveVal() const { return obj_val_; }

  void AddVariable(const std::string& name, char type, double aUB, double aLB);
  // A free variable: bounds -1e300 and +1e300.
  void AddVariable(const std::string& name, char type);
  // One variable per name, type 'I', bounds 0 to 1.7e308.
  void SetVariableNames(const std::vector<std::string>& names);
  void AddConstraint(int id, const DoubleArray& coefs, char constraintSense, double rhsVal,
                     const std::string& descript);
  bool HasConstraint(int constraintID) const;
  void SetObjectiveFunc(bool isMin, const DoubleArray& coefs);
  void SetSolution(const DoubleArray& coefs);
  // The solution value at idx; raises "Índice da solução do problema de PL
  // não existe" for an index the solution does not have.
  double GetSolution(int idx) const;
  int SolutionCount() const { return solution_.Count(); }
  // Empties variables and rows; objective and solution stay as they are.
  void Reset();
  // Every row has one coefficient per variable (a row that does not raises
  // "Erro na restrição " + its description); true when there are variables
  // and the objective has one coefficient per variable.
  bool IsValid() const;
  // Takes the other problem's minimise flag and objective, and appends
  // copies of its variables and rows after this problem's own. The objective
  // is replaced, not appended to: a fresh problem's objective already holds
  // one coefficient, so appending would leave the copy one coefficient too
  // long and never valid.
  void MirrorProblem(const LpProblem& aLPProblem);

  // Portuguese wording of a solver state (a state above 100 is first reduced
  // by 100).
  std::string MsgForSolution(int state) const;
  // The problem text in an information box.
  void ShowProblem() const;
  // The problem text in a file, followed by a line break. Raises
  // "Diretório \"<dir>\" inválido" when the folder does not exist.
  void SaveProblem(const std::string& fileName) const;
  // When the last state is 0: a box with the lines "Solution: " and
  // "Constraints: ".
  void ShowSolution() const;

  // Readers for the optimizers.
  const LpConstraint& Constraints(int i) const {
    return *constraints_list_.at(static_cast<size_t>(i));
  }
  // The first row with that ID, or null.
  const LpConstraint* ConstraintByID(int id) const;
  const LpVariable& Variables(int i) const { return *variables_list_.at(static_cast<size_t>(i)); }
  double ObjectiveCoef(int j) const { return objective_func_.Coefficient(j); }
  int ObjectiveCount() const { return objective_func_.Count(); }
  double ConstraintRHS(int i) const { return Constraints(i).RHSVal(); }
  char ConstraintSenseOf(int i) const { return Constraints(i).ConstraintSense(); }
  // 0 beyond the row's length.
  double ConstraintCoef(int i, int j) const { return Constraints(i).Coefficient(j); }
  const std::string& VariableName(int j) const { return Variables(j).Name(); }
  // The problem as text, lines separated by CR LF:
  //   Minimizar 3 x1 + 2 x2 - 2,5 x3
  //   Sujeito a:
  //   1 x1 + 1 x2 + 1 x3 = 1
  // Raises "Problema de programação linear inválido" when IsValid is false.
  std::string ProblemText() const;

private:
  std::vector<std::unique_ptr<LpConstraint>> constraints_list_;
  std::vector<std::unique_ptr<LpVariable>> variables_list_;
  LinearFunction solution_;
  LinearFunction objective_func_;
  int solution_state_ = -1;
  double obj_val_ = 0;
  bool is_min_ = false;
};

}  // namespace ostrelina
