#include "optimization/lp_solve_binding.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "common/user_interaction.h"

namespace ostrelina {
namespace {

// The lp_solve 5.5 C interface, written from its documented prototypes. The
// model is an opaque lprec*; lp_solve's MYBOOL is an unsigned char and its
// REAL a double.
using lprec = void;
using MYBOOL = unsigned char;

using make_lp_func = lprec* (*)(int rows, int columns);
using delete_lp_func = void (*)(lprec* lp);
using set_minim_func = void (*)(lprec* lp);
using set_maxim_func = void (*)(lprec* lp);
using set_bounds_func = MYBOOL (*)(lprec* lp, int colnr, double lower, double upper);
using set_obj_fn_func = MYBOOL (*)(lprec* lp, double* row);
using add_column_func = MYBOOL (*)(lprec* lp, double* column);
using set_add_rowmode_func = MYBOOL (*)(lprec* lp, MYBOOL turnon);
using add_constraint_func = MYBOOL (*)(lprec* lp, double* row, int constr_type, double rh);
using get_row_func = MYBOOL (*)(lprec* lp, int rownr, double* row);
using get_constr_type_func = int (*)(lprec* lp, int rownr);
using get_rh_func = double (*)(lprec* lp, int rownr);
using get_mat_func = double (*)(lprec* lp, int rownr, int colnr);
using get_Ncolumns_func = int (*)(lprec* lp);
using get_Nrows_func = int (*)(lprec* lp);
using solve_func = int (*)(lprec* lp);
using get_objective_func = double (*)(lprec* lp);
using get_variables_func = MYBOOL (*)(lprec* lp, double* var);
using get_var_primalresult_func = double (*)(lprec* lp, int index);
using get_sensitivity_obj_func = MYBOOL (*)(lprec* lp, double* objfrom, double* objtill);
using get_sensitivity_rhs_func = MYBOOL (*)(lprec* lp, double* duals, double* dualsfrom,
                                            double* dualstill);
using set_binary_func = MYBOOL (*)(lprec* lp, int colnr, MYBOOL must_be_bin);
using print_lp_func = void (*)(lprec* lp);
using write_lp_func = MYBOOL (*)(lprec* lp, char* filename);
using write_modeldata_func = int (*)(void* userhandle, char* buf);
using write_lpex_func = MYBOOL (*)(lprec* lp, void* userhandle, write_modeldata_func write_modeldata);
using set_verbose_func = void (*)(lprec* lp, int verbose);

const char* const kDllNotFound = "Arquivo LPSolve55.DLL não localizado";
const char* const kObjectiveNotSet = "Náo foi possível cadastrar a função objetivo";

template <class F>
F Lookup(void* library, const char* name) {
  if (!library) return nullptr;
  return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

struct LinearProgramming::Routines {
  make_lp_func make_lp = nullptr;
  delete_lp_func delete_lp = nullptr;
  set_minim_func set_minim = nullptr;
  set_maxim_func set_maxim = nullptr;
  set_bounds_func set_bounds = nullptr;
  set_obj_fn_func set_obj_fn = nullptr;
  add_column_func add_column = nullptr;
  set_add_rowmode_func set_add_rowmode = nullptr;
  add_constraint_func add_constraint = nullptr;
  get_row_func get_row = nullptr;
  get_constr_type_func get_constr_type = nullptr;
  get_rh_func get_rh = nullptr;
  get_mat_func get_mat = nullptr;
  get_Ncolumns_func get_Ncolumns = nullptr;
  get_Nrows_func get_Nrows = nullptr;
  solve_func solve = nullptr;
  get_objective_func get_objective = nullptr;
  get_variables_func get_variables = nullptr;
  get_var_primalresult_func get_var_primalresult = nullptr;
  get_sensitivity_obj_func get_sensitivity_obj = nullptr;
  get_sensitivity_rhs_func get_sensitivity_rhs = nullptr;
  set_binary_func set_binary = nullptr;
  print_lp_func print_lp = nullptr;
  write_lp_func write_lp = nullptr;
  write_lpex_func write_lpex = nullptr;
  set_verbose_func set_verbose = nullptr;

  explicit Routines(void* lib)
      : make_lp(Lookup<make_lp_func>(lib, "make_lp")),
        delete_lp(Lookup<delete_lp_func>(lib, "delete_lp")),
        set_minim(Lookup<set_minim_func>(lib, "set_minim")),
        set_maxim(Lookup<set_maxim_func>(lib, "set_maxim")),
        set_bounds(Lookup<set_bounds_func>(lib, "set_bounds")),
        set_obj_fn(Lookup<set_obj_fn_func>(lib, "set_obj_fn")),
        add_column(Lookup<add_column_func>(lib, "add_column")),
        set_add_rowmode(Lookup<set_add_rowmode_func>(lib, "set_add_rowmode")),
        add_constraint(Lookup<add_constraint_func>(lib, "add_constraint")),
        get_row(Lookup<get_row_func>(lib, "get_row")),
        get_constr_type(Lookup<get_constr_type_func>(lib, "get_constr_type")),
        get_rh(Lookup<get_rh_func>(lib, "get_rh")),
        get_mat(Lookup<get_mat_func>(lib, "get_mat")),
        get_Ncolumns(Lookup<get_Ncolumns_func>(lib, "get_Ncolumns")),
        get_Nrows(Lookup<get_Nrows_func>(lib, "get_Nrows")),
        solve(Lookup<solve_func>(lib, "solve")),
        get_objective(Lookup<get_objective_func>(lib, "get_objective")),
        get_variables(Lookup<get_variables_func>(lib, "get_variables")),
        get_var_primalresult(Lookup<get_var_primalresult_func>(lib, "get_var_primalresult")),
        get_sensitivity_obj(Lookup<get_sensitivity_obj_func>(lib, "get_sensitivity_obj")),
        get_sensitivity_rhs(Lookup<get_sensitivity_rhs_func>(lib, "get_sensitivity_rhs")),
        set_binary(Lookup<set_binary_func>(lib, "set_binary")),
        print_lp(Lookup<print_lp_func>(lib, "print_lp")),
        write_lp(Lookup<write_lp_func>(lib, "write_lp")),
        write_lpex(Lookup<write_lpex_func>(lib, "write_lpex")),
        set_verbose(Lookup<set_verbose_func>(lib, "set_verbose")) {}
};

// ---------------------------------------------------------------------------
// Loading

LinearProgramming::LinearProgramming() : LinearProgramming(LibraryCandidates()) {}

LinearProgramming::LinearProgramming(std::vector<std::string> candidates) {
  Load(candidates);
  routines_ = std::make_unique<Routines>(lib_handle_);
}

LinearProgramming::~LinearProgramming() {
  if (numero_problema_ && routines_->delete_lp) routines_->delete_lp(numero_problema_);
  numero_problema_ = nullptr;
  if (lib_handle_) dlclose(lib_handle_);
}

std::vector<std::string> LinearProgramming::LibraryCandidates() {
  const char* chosen = std::getenv(kLibraryOverrideVariable);
  if (chosen && *chosen) return {chosen};
  return {"liblpsolve55.so", "/usr/lib/lp_solve/liblpsolve55.so",
          "/usr/lib/x86_64-linux-gnu/liblpsolve55.so", "/usr/local/lib/liblpsolve55.so"};
}

void LinearProgramming::Load(const std::vector<std::string>& candidates) {
  for (const std::string& path : candidates) {
    searched_.push_back(path);
    // RTLD_NODELETE keeps the solver resident once loaded: the optimizers
    // create and free a binding for every solve, and reopening a resident
    // library is only a reference count.
    lib_handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (lib_handle_) {
      library_path_ = path;
      return;
    }
  }
}

std::string LinearProgramming::NotFoundMessage() const {
  std::string where;
  for (const std::string& path : lib_handle_ ? std::vector<std::string>{library_path_} : searched_) {
    if (!where.empty()) where += ", ";
    where += path;
  }
  return std::string(kDllNotFound) + " (procurado em: " + where + ")";
}

// ---------------------------------------------------------------------------
// Helpers

bool LinearProgramming::CheckRoutine(bool found, const std::string& name) {
  if (!found) throw Exception("Rotina " + name + "não pode ser carregada");
  return true;
}

std::string LinearProgramming::SolverErrorText(const std::string& name) {
  return "Erro do Solver do Ostrelina executando a rotina " + name;
}

double* LinearProgramming::Scratch(const RealArray& values) {
  scratch_.assign(values.begin(), values.end());
  return scratch_.data();
}

// ---------------------------------------------------------------------------
// Model

void LinearProgramming::MakeLp(int n_lin, int n_col) {
  if (!routines_->make_lp) throw Exception(NotFoundMessage());
  if (numero_problema_) DeleteLp();
  numero_problema_ = routines_->make_lp(n_lin, n_col);
  // lp_solve refuses negative sizes and runs out of memory with a null model.
  if (!numero_problema_) throw Exception(SolverErrorText("make_lp"));
  // lp_solve reports its progress on standard output by default; the program
  // keeps standard output for its own results.
  if (routines_->set_verbose) routines_->set_verbose(numero_problema_, kVerboseCritical);
}

void LinearProgramming::DeleteLp() {
  if (!numero_problema_) throw Exception("Erro tentando deletar problema não definido");
  CheckRoutine(routines_->delete_lp != nullptr, "delete_lp");
  routines_->delete_lp(numero_problema_);
  // A deleted model must not be reachable: a second DeleteLp (or any other
  // call) would hand lp_solve freed memory.
  numero_problema_ = nullptr;
}

void LinearProgramming::SetMinim() {
  CheckRoutine(routines_->set_minim != nullptr, "set_minim");
  if (!numero_problema_) throw Exception(SolverErrorText("set_minim"));
  routines_->set_minim(numero_problema_);
}

void LinearProgramming::SetMaxim() {
  CheckRoutine(routines_->set_maxim != nullptr, "set_maxim");
  if (!numero_problema_) throw Exception(SolverErrorText("set_maxim"));
  routines_->set_maxim(numero_problema_);
}

bool LinearProgramming::SetBounds(int n_col, double min, double max) {
  if (!routines_->set_bounds || !numero_problema_)
    throw Exception("Nao foi possivel estipular limites");
  return routines_->set_bounds(numero_problema_, n_col, min, max) != 0;
}

void LinearProgramming::SetObjectiveFunction(const RealArray& values) {
  if (!routines_->set_obj_fn || !routines_->get_Ncolumns || !numero_problema_)
    throw Exception(kObjectiveNotSet);
  // lp_solve reads columns+1 elements: a shorter array would be read past its end.
  if (values.size() < static_cast<size_t>(routines_->get_Ncolumns(numero_problema_)) + 1)
    throw Exception(kObjectiveNotSet);
  if (!routines_->set_obj_fn(numero_problema_, Scratch(values))) throw Exception(kObjectiveNotSet);
}

bool LinearProgramming::AddColumn(const RealArray& values) {
  if (!routines_->add_column) return false;
  if (!numero_problema_ || !routines_->get_Nrows ||
      values.size() < static_cast<size_t>(routines_->get_Nrows(numero_problema_)) + 1)
    throw Exception("Deu erro adicionando a coluna");
  return routines_->add_column(numero_problema_, Scratch(values)) != 0;
}

bool LinearProgramming::SetAddRowMode(bool turnOn) {
  const char* message = "Náo foi possível alterar o modo de inserção de linhas";
  if (!routines_->set_add_rowmode || !numero_problema_) throw Exception(message);
  // lp_solve answers false when the mode was already the one asked for.
  if (!routines_->set_add_rowmode(numero_problema_, turnOn ? 1 : 0)) throw Exception(message);
  return true;
}

bool LinearProgramming::AddConstraint(const RealArray& rowValues, int constraintType,
                                           double rhs) {
  if (!routines_->add_constraint || !routines_->get_Ncolumns || !numero_problema_)
    throw Exception(kObjectiveNotSet);
  if (rowValues.size() < static_cast<size_t>(routines_->get_Ncolumns(numero_problema_)) + 1)
    throw Exception(kObjectiveNotSet);
  if (!routines_->add_constraint(numero_problema_, Scratch(rowValues), constraintType, rhs))
    throw Exception(kObjectiveNotSet);
  return true;
}

bool LinearProgramming::AddConstraint(const RealArray& rowValues, char constraintType,
                                           double rhs) {
  int type = 0;
  switch (constraintType) {
    case 'L': type = kLE; break;
    case 'G': type = kGE; break;
    case 'E': type = kEQ; break;
    default:
      throw Exception(std::string("Tipo de restrição definido pelo caracter ") + constraintType +
                      " não existe");
  }
  return AddConstraint(rowValues, type, rhs);
}

// ---------------------------------------------------------------------------
// Reading the model back

RealArray LinearProgramming::GetRow(int rowNumber, int /*nCols*/) {
  CheckRoutine(routines_->get_Ncolumns != nullptr, "get_Ncolumns");
  CheckRoutine(routines_->get_row != nullptr, "get_row");
  if (!numero_problema_) throw Exception(SolverErrorText("get_row"));
  RealArray row(static_cast<size_t>(routines_->get_Ncolumns(numero_problema_)) + 1, 0.0);
  routines_->get_row(numero_problema_, rowNumber, row.data());
  return row;
}

int LinearProgramming::GetConstraintType(int rowNumber) {
  if (!routines_->get_constr_type || !numero_problema_) throw Exception(kObjectiveNotSet);
  return routines_->get_constr_type(numero_problema_, rowNumber);
}

std::string LinearProgramming::ConstraintTypeText(int rowNumber) {
  static const char* const kTexts[] = {"", "<=", ">=", "="};
  const int type = GetConstraintType(rowNumber);
  // The objective row (5 or 6) and a row that does not exist (-1) have no
  // sense symbol.
  if (type < 0 || type > 3) return "";
  return kTexts[type];
}

double LinearProgramming::GetRh(int rowNumber) {
  const char* suffix = " Não foi possível ler o RHS";
  if (!routines_->get_rh)
    throw Exception(std::string("Endereeço da função get_rh não encontrado.") + suffix);
  if (!numero_problema_) throw Exception(SolverErrorText("get_rh") + suffix);
  return routines_->get_rh(numero_problema_, rowNumber);
}

double LinearProgramming::GetMat(int n_lin, int n_col) {
  CheckRoutine(routines_->get_mat != nullptr, "get_mat");
  if (!numero_problema_) throw Exception(SolverErrorText("get_mat"));
  return routines_->get_mat(numero_problema_, n_lin, n_col);
}

int LinearProgramming::ColumnCount() {
  CheckRoutine(routines_->get_Ncolumns != nullptr, "get_Ncolumns");
  if (!numero_problema_) throw Exception(SolverErrorText("get_Ncolumns"));
  return routines_->get_Ncolumns(numero_problema_);
}

// ---------------------------------------------------------------------------
// Solving and the solution

int LinearProgramming::Solve() {
  // A missing routine and a failed call both end in the same replacement text.
  if (!routines_->solve || !numero_problema_)
    throw Exception(" Não foi possível otimizar. Erro no otimizador");
  return routines_->solve(numero_problema_);
}

double LinearProgramming::GetObjective() {
  const char* suffix = " Não foi possível ler o valor da função objetivo";
  if (!routines_->get_objective)
    throw Exception(std::string("Endereço da função get_objective não encontrado.") + suffix);
  if (!numero_problema_) throw Exception(SolverErrorText("get_objective") + suffix);
  return routines_->get_objective(numero_problema_);
}

DoubleArray LinearProgramming::GetVariables(int nVariables) {
  if (!routines_->get_variables || !routines_->get_Ncolumns || !numero_problema_)
    throw Exception("Náo foi possível ler o valor das variáveis");
  // get_variables writes one value per column from element 0 on; a caller
  // asking for fewer values than there are columns gets the first ones
  // instead of an overrun.
  const size_t wanted = static_cast<size_t>(std::max(nVariables, -1) + 1);
  const size_t columns = static_cast<size_t>(routines_->get_Ncolumns(numero_problema_));
  DoubleArray values(std::max(wanted, columns), 0.0);
  routines_->get_variables(numero_problema_, values.data());
  values.resize(wanted);
  return values;
}

double LinearProgramming::GetVarPrimalResult(int indice) {
  CheckRoutine(routines_->get_var_primalresult != nullptr, "Get_var_primalresult");
  if (!numero_problema_) throw Exception(SolverErrorText("Get_var_primalresult_func"));
  return routines_->get_var_primalresult(numero_problema_, indice);
}

bool LinearProgramming::GetSensitivityObjective(RealArray& objFrom, RealArray& objTill) {
  CheckRoutine(routines_->get_sensitivity_obj != nullptr, "Get_Sensitivity_OBJ");
  if (!numero_problema_ || !routines_->get_Ncolumns)
    throw Exception(SolverErrorText("Get_Sensitivity_OBJ"));
  const size_t needed = static_cast<size_t>(routines_->get_Ncolumns(numero_problema_));
  if (objFrom.size() < needed || objTill.size() < needed)
    throw Exception(SolverErrorText("Get_Sensitivity_OBJ"));
  return routines_->get_sensitivity_obj(numero_problema_, objFrom.data(), objTill.data()) != 0;
}

bool LinearProgramming::GetSensitivityRhs(RealArray& duals, RealArray& dualsFrom,
                                                RealArray& dualsTill) {
  CheckRoutine(routines_->get_sensitivity_rhs != nullptr, "Get_Sensitivity_RHS");
  if (!numero_problema_ || !routines_->get_Ncolumns || !routines_->get_Nrows)
    throw Exception(SolverErrorText("Get_Sensitivity_RHS"));
  const size_t needed = static_cast<size_t>(routines_->get_Nrows(numero_problema_)) +
                        static_cast<size_t>(routines_->get_Ncolumns(numero_problema_));
  if (duals.size() < needed || dualsFrom.size() < needed || dualsTill.size() < needed)
    throw Exception(SolverErrorText("Get_Sensitivity_RHS"));
  return routines_->get_sensitivity_rhs(numero_problema_, duals.data(), dualsFrom.data(),
                                        dualsTill.data()) != 0;
}

bool LinearProgramming::SetBinary(int coluna, bool bin) {
  CheckRoutine(routines_->set_binary != nullptr, "Set_Binary");
  if (!numero_problema_) throw Exception(SolverErrorText("Set_Binary"));
  return routines_->set_binary(numero_problema_, coluna, bin ? 1 : 0) != 0;
}

// ---------------------------------------------------------------------------
// Listings

void LinearProgramming::PrintLp() {
  CheckRoutine(routines_->print_lp != nullptr, "print_lp");
  if (!numero_problema_) throw Exception(SolverErrorText("print_lp"));
  routines_->print_lp(numero_problema_);
}

void LinearProgramming::ShowProblem() {
  const NumberFormat& format = NumberFormat::Current();
  for (int row = 0; row <= 12; ++row) {
    const RealArray values = GetRow(row, 0);
    std::string text;
    for (size_t i = 0; i < 3; ++i) {
      if (i > 0) text += ' ';
      text += format.General(i < values.size() ? values[i] : 0.0);
    }
    CurrentUserInteraction().ShowMessage(text);
  }
}

void LinearProgramming::WriteLp(const std::string& fileName) {
  const std::string message =
      "Não foi possível gravar o problema de PL no arquivo \"" + fileName + "\"";
  CheckRoutine(routines_->write_lp != nullptr, "write_lp");
  if (!numero_problema_) throw Exception(message);
  std::vector<char> name(fileName.begin(), fileName.end());
  name.push_back('\0');
  if (!routines_->write_lp(numero_problema_, name.data())) throw Exception(message);
}

std::string LinearProgramming::LpText() {
  const std::string message = "Não foi possível escrever o problema de PL";
  CheckRoutine(routines_->write_lpex != nullptr, "write_lpex");
  if (!numero_problema_) throw Exception(message);
  std::string text;
  const auto append = [](void* handle, char* piece) -> int {
    static_cast<std::string*>(handle)->append(piece);
    return 1;
  };
  if (!routines_->write_lpex(numero_problema_, &text, append)) throw Exception(message);
  return text;
}

void LinearProgramming::SetVerbose(int level) {
  CheckRoutine(routines_->set_verbose != nullptr, "set_verbose");
  if (!numero_problema_) throw Exception(SolverErrorText("set_verbose"));
  routines_->set_verbose(numero_problema_, level);
}

}  // namespace ostrelina
