#include "optimization/lp_problem.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "kernel/text_file.h"
#include "common/user_interaction.h"

namespace ostrelina {
namespace {

double CoefficientAt(const DoubleArray& coefs, int index) {
  if (index < 0 || static_cast<size_t>(index) >= coefs.size()) return 0.0;
  return coefs[static_cast<size_t>(index)];
}

const char* SenseSymbol(char sense) {
  switch (sense) {
    case 'E': return "=";
    case 'G': return ">";
    case 'L': return "<";
    default: return "?";
  }
}

}  // namespace

double LinearFunction::Coefficient(int index) const {
  return CoefficientAt(variables_coeficients_, index);
}

double LpConstraint::Coefficient(int index) const {
  return CoefficientAt(variables_coeficients_, index);
}

LpProblem::LpProblem() {
  objective_func_.AddVarCoef(0.0);
  solution_.AddVarCoef(0.0);
}

LpProblem::~LpProblem() = default;

void LpProblem::AddVariable(const std::string& name, char type, double aUB, double aLB) {
  variables_list_.push_back(std::make_unique<LpVariable>(name, type, aUB, aLB));
}

void LpProblem::AddVariable(const std::string& name, char type) {
  AddVariable(name, type, 1e300, -1e300);
}

void LpProblem::SetVariableNames(const std::vector<std::string>& names) {
  for (const std::string& name : names) AddVariable(name, 'I', 1.7e308, 0);
}

void LpProblem::AddConstraint(int id, const DoubleArray& coefs, char constraintSense,
                               double rhsVal, const std::string& descript) {
  auto row = std::make_unique<LpConstraint>(id, coefs, constraintSense, rhsVal);
  row->SetDescription(descript);
  constraints_list_.push_back(std::move(row));
}

bool LpProblem::HasConstraint(int constraintID) const {
  return ConstraintByID(constraintID) != nullptr;
}

const LpConstraint* LpProblem::ConstraintByID(int id) const {
  for (const auto& row : constraints_list_)
    if (row->ID() == id) return row.get();
  return nullptr;
}

void LpProblem::SetObjectiveFunc(bool isMin, const DoubleArray& coefs) {
  is_min_ = isMin;
  objective_func_.Clear();
  for (double c : coefs) objective_func_.AddVarCoef(c);
}

void LpProblem::SetSolution(const DoubleArray& coefs) {
  solution_.Clear();
  for (double c : coefs) solution_.AddVarCoef(c);
}

double LpProblem::GetSolution(int idx) const {
  if (idx < 0 || idx >= solution_.Count())
    throw Exception("Índice da solução do problema de PL não existe");
  return solution_.Coefficient(idx);
}

void LpProblem::Reset() {
  variables_list_.clear();
  constraints_list_.clear();
}

bool LpProblem::IsValid() const {
  const int n = VariablesCount();
  for (const auto& row : constraints_list_)
    if (row->Count() != n) throw Exception("Erro na restrição " + row->Description());
  return n != 0 && objective_func_.Count() == n;
}

void LpProblem::MirrorProblem(const LpProblem& aLPProblem) {
  is_min_ = aLPProblem.is_min_;
  objective_func_.Clear();
  for (int j = 0; j < aLPProblem.objective_func_.Count(); ++j)
    objective_func_.AddVarCoef(aLPProblem.objective_func_.Coefficient(j));
  for (const auto& v : aLPProblem.variables_list_)
    AddVariable(v->Name(), v->VarType(), v->UpperBound(), v->LowerBound());
  for (const auto& row : aLPProblem.constraints_list_)
    AddConstraint(row->ID(), row->ValuesArray(), row->ConstraintSense(), row->RHSVal(),
                  row->Description());
}

std::string LpProblem::MsgForSolution(int state) const {
  if (state > 100) state -= 100;
  switch (state) {
    case 1: return "Dieta formulada com sucesso";
    case 2: return "Problema não tem solução";
    case 3: return "A função objetivo tende ao infinito";
    case 5: return "O limite de iterações foi atingido. Solução possível";
    case 6: return "O limite de iterações foi atingido. Solução ainda não foi possível";
    case 7: return "O limite de tempo foi atingido. Solução possível";
    case 8: return "O limite de tempo foi atingido. Solução ainda não foi possível";
    case 12: return "Otimização interrompida pelo usuário. Solução possível";
    case 13: return "Otimização interrompida pelo usuário. Solução ainda não foi possível";
    case 65: return "Função objetivo irresponsiva";
    case 67: return "Erro na resolução de funções do problema";
    case 68: return "Memória insuficiente";
    default: return "Erro de otimização número " + std::to_string(state);
  }
}

std::string LpProblem::ProblemText() const {
  if (!IsValid()) throw Exception("Problema de programação linear inválido");
  const NumberFormat& format = NumberFormat::Current();
  // First term as it stands, later ones with their sign spelled out.
  auto terms = [&](auto coefficient) {
    std::string text = format.General(coefficient(0)) + " " + VariableName(0);
    for (int j = 1; j < VariablesCount(); ++j) {
      const double c = coefficient(j);
      text += c >= 0 ? " + " : " - ";
      text += format.General(std::fabs(c)) + " " + VariableName(j);
    }
    return text;
  };

  std::string text = is_min_ ? "Minimizar " : "Maximizar ";
  text += terms([&](int j) { return ObjectiveCoef(j); });
  text += "\r\nSujeito a:";
  for (int i = 0; i < ConstraintCount(); ++i) {
    text += "\r\n" + terms([&](int j) { return ConstraintCoef(i, j); });
    text += std::string(" ") + SenseSymbol(ConstraintSenseOf(i)) + " " +
            format.General(ConstraintRHS(i));
  }
  return text;
}

void LpProblem::ShowProblem() const { CurrentUserInteraction().ShowMessage(ProblemText()); }

void LpProblem::SaveProblem(const std::string& fileName) const {
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error))
    throw Exception("Diretório \"" + folder.string() + "\" inválido");
  const std::string text = ProblemText() + "\r\n";
  try {
    WriteTextFile(fileName, text);
  } catch (const std::runtime_error& e) {
    throw Exception(e.what());
  }
}

void LpProblem::ShowSolution() const {
  if (solution_state_ == 0) CurrentUserInteraction().ShowMessage("Solution: \r\nConstraints: ");
}

}  // namespace ostrelina
