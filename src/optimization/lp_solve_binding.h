#pragma once
// The thin object through which the diet optimizers drive lp_solve 5.5. The
// solver is not linked into the program: its shared library is loaded when
// the object is created and its C routines are found by their exported
// names. One object holds one lp_solve model at a time; the wrappers turn
// the program's arrays and constraint-sense characters into lp_solve calls
// and library failures into exceptions with fixed Portuguese messages.
//
// Where the library is looked for, in order:
//   1. the file named by the environment variable OSTRELINA_LPSOLVE_LIBRARY,
//      when it is set and not empty — and then only there: a named library
//      that cannot be loaded is reported, never silently replaced;
//   2. "liblpsolve55.so" on the loader's search path;
//   3. /usr/lib/lp_solve/liblpsolve55.so (where Debian installs it),
//      /usr/lib/x86_64-linux-gnu/liblpsolve55.so, /usr/local/lib/liblpsolve55.so.
// A library that cannot be found is not an error at construction; it
// surfaces at the first LP_make_lp.
//
// The routines are looked up once, when the library is loaded, and kept for
// the object's lifetime (the same lookup by name, done once instead of at
// every call). The library stays resident after the first load, so the
// optimizers' one-object-per-solve habit costs no reloading.

#include <memory>
#include <string>
#include <vector>

#include "optimization/lp_arrays.h"

namespace ostrelina {

class LinearProgramming {
public:
  // Environment variable naming the lp_solve library file to use instead of
  // the usual places.
  static constexpr const char* kLibraryOverrideVariable = "OSTRELINA_LPSOLVE_LIBRARY";

  // lp_solve row types, as passed to add_constraint.
  static constexpr int kLE = 1;
  static constexpr int kGE = 2;
  static constexpr int kEQ = 3;
  // lp_solve verbosity levels: CRITICAL (only hard errors) and NORMAL.
  static constexpr int kVerboseCritical = 1;
  static constexpr int kVerboseNormal = 4;

  // Loads the library from LibraryCandidates().
  LinearProgramming();
  // Loads the first of these files that opens.
  explicit LinearProgramming(std::vector<std::string> candidates);
  // Deletes a model still held (lp_solve memory is not left behind when an
  // owner skipped Delete_lp, e.g. after an exception), then releases the
  // library.
  ~LinearProgramming();
  LinearProgramming(const LinearProgramming&) = delete;
  LinearProgramming& operator=(const LinearProgramming&) = delete;

  // The files the default constructor tries, in order (see above).
  static std::vector<std::string> LibraryCandidates();

  // The loaded library's handle; null when loading failed.
  void* LibHandle() const { return lib_handle_; }
  // The candidate that was loaded; empty when none was.
  const std::string& LibraryPath() const { return library_path_; }
  // The files that were tried.
  const std::vector<std::string>& SearchedPaths() const { return searched_; }
  bool HasModel() const { return numero_problema_ != nullptr; }

  // Creates a model of n_lin rows and n_col columns (a model still held is
  // deleted first) and sets lp_solve's printing to critical errors only.
  // Raises "Arquivo LPSolve55.DLL não localizado (procurado em: ...)" when
  // the library or its make_lp routine is missing.
  void MakeLp(int n_lin, int n_col);
  // Deletes the model and forgets its handle; without a model raises
  // "Erro tentando deletar problema não definido".
  void DeleteLp();

  void SetMinim();
  void SetMaxim();
  // Column bounds; returns lp_solve's answer.
  bool SetBounds(int n_col, double min, double max);
  // Objective row, 1-based (columns+1 elements).
  void SetObjectiveFunction(const RealArray& values);
  // Appends a column, 1-based (rows+1 elements); false when the library has
  // no add_column.
  bool AddColumn(const RealArray& values);
  bool SetAddRowMode(bool turnOn);
  // Appends a row, 1-based (columns+1 elements), of lp_solve row type
  // kLE/kGE/kEQ.
  bool AddConstraint(const RealArray& rowValues, int constraintType, double rhs);
  // The same with the sense as 'L', 'G' or 'E'.
  bool AddConstraint(const RealArray& rowValues, char constraintType, double rhs);

  // Row rowNumber as columns+1 elements (nCols is not used).
  RealArray GetRow(int rowNumber, int nCols);
  int GetConstraintType(int rowNumber);
  // "<=", ">=", "=" for the row types, "" for anything else.
  std::string ConstraintTypeText(int rowNumber);
  double GetRh(int rowNumber);
  double GetMat(int n_lin, int n_col);
  int ColumnCount();
  // lp_solve's result code (0 = optimal), passed back unchanged.
  int Solve();
  double GetObjective();
  // nVariables+1 elements; element 0 holds column 1, element k column k+1.
  DoubleArray GetVariables(int nVariables);
  double GetVarPrimalResult(int indice);
  // The caller sizes the arrays: at least columns elements for the objective
  // ranges, rows+columns for the duals.
  bool GetSensitivityObjective(RealArray& objFrom, RealArray& objTill);
  bool GetSensitivityRhs(RealArray& duals, RealArray& dualsFrom, RealArray& dualsTill);
  bool SetBinary(int coluna, bool bin);
  // lp_solve's own listing of the model, on standard output.
  void PrintLp();
  // Diagnostic: one message per row 0 to 12 with the row's first three values.
  void ShowProblem();

  // Writes the model in lp_solve's LP text format through its own write_lp,
  // so that any LP tool can read it back.
  void WriteLp(const std::string& fileName);
  // The same LP text, gathered in memory through lp_solve's write_lpex.
  std::string LpText();
  // lp_solve's printing level (kVerboseCritical keeps it quiet).
  void SetVerbose(int level);

private:
  struct Routines;

  void Load(const std::vector<std::string>& candidates);
  std::string NotFoundMessage() const;
  // Buffer handed to lp_solve in place of the caller's const array (the C
  // interface takes non-const pointers); grown once, reused afterwards.
  double* Scratch(const RealArray& values);

  // Raises "Rotina <name>não pode ser carregada" when the routine is absent.
  static bool CheckRoutine(bool found, const std::string& name);
  static std::string SolverErrorText(const std::string& name);

  void* lib_handle_ = nullptr;
  void* numero_problema_ = nullptr;  // the lp_solve model (an opaque lprec*)
  std::string library_path_;
  std::vector<std::string> searched_;
  std::unique_ptr<Routines> routines_;  // every entry null when the library is absent
  std::vector<double> scratch_;
};

}  // namespace ostrelina
