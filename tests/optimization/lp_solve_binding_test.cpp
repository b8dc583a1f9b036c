// The lp_solve binding against the real lp_solve 5.5 library: the calling
// order of the diet optimizers on a least-cost mix worked by hand, the
// library search and its message, the guarded misuse and lp_solve's own
// LP-file writer cross-checked by the lp_solve program.

#include "optimization/lp_solve_binding.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

// Sets (or clears) an environment variable for one test and restores it.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

template <class F>
std::string MessageOf(F&& call) {
  try {
    call();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "(nothing raised)";
}

// Three feeds for one unit of dry matter, x1 + x2 + x3 = 1:
//   corn      R$100/t, CP  8 %, TDN 80 %
//   soy meal  R$300/t, CP 40 %, TDN 75 %, at most 15 % of the diet
//   cotton    R$200/t, CP 20 %, TDN 60 %
// CP >= 14 %, TDN <= 79 %. Eliminating x1 = 1 - x2 - x3 leaves
// cost = 100 + 200 x2 + 100 x3 and 32 x2 + 12 x3 >= 6: soy meal is the
// cheaper protein (200/32 < 100/12), so it goes in to its 15 % cap
// (4.8 points) and cotton covers the remaining 1.2 points, x3 = 0.1.
// Optimum: x = (0.75, 0.15, 0.10), cost 140; TDN 77.25 stays under 79.
// Raising the CP minimum by one point costs one more twelfth of cotton in
// place of corn: the CP row's dual value is 100/12.
class LeastCostMix : public ::testing::Test {
protected:
  void Build() {
    lp.MakeLp(0, 3);
    lp.SetAddRowMode(true);
    lp.AddConstraint(RealArray{0, 1, 1, 1}, 'E', 1.0);
    lp.AddConstraint(RealArray{0, 8, 40, 20}, 'G', 14.0);
    lp.AddConstraint(RealArray{0, 80, 75, 60}, 'L', 79.0);
    lp.SetAddRowMode(false);
    EXPECT_TRUE(lp.SetBounds(1, 0.0, 1.0));
    EXPECT_TRUE(lp.SetBounds(2, 0.0, 0.15));
    EXPECT_TRUE(lp.SetBounds(3, 0.0, 1.0));
    lp.SetObjectiveFunction(RealArray{0, 100, 300, 200});
  }

  LinearProgramming lp;
};

TEST_F(LeastCostMix, OptimizerCallingOrderReachesTheHandWorkedOptimum) {
  ASSERT_NE(lp.LibHandle(), nullptr) << "lp_solve 5.5 must be installed for these tests";
  Build();
  ASSERT_EQ(lp.Solve(), 0);
  EXPECT_NEAR(lp.GetObjective(), 140.0, 1e-9);

  const DoubleArray x = lp.GetVariables(3);
  ASSERT_EQ(x.size(), 4u);
  EXPECT_NEAR(x[0], 0.75, 1e-9);
  EXPECT_NEAR(x[1], 0.15, 1e-9);
  EXPECT_NEAR(x[2], 0.10, 1e-9);
  EXPECT_EQ(x[3], 0.0);

  // Primal results: 0 the objective, 1..3 the rows, 4..6 the columns.
  EXPECT_NEAR(lp.GetVarPrimalResult(0), 140.0, 1e-9);
  EXPECT_NEAR(lp.GetVarPrimalResult(2), 14.0, 1e-9);
  EXPECT_NEAR(lp.GetVarPrimalResult(3), 77.25, 1e-9);
  EXPECT_NEAR(lp.GetVarPrimalResult(5), 0.15, 1e-9);

  RealArray duals(6), from(6), till(6);
  EXPECT_TRUE(lp.GetSensitivityRhs(duals, from, till));
  EXPECT_NEAR(duals[1], 100.0 / 12.0, 1e-9);
}

TEST_F(LeastCostMix, ModelReadsBackAsItWasLoaded) {
  Build();
  EXPECT_EQ(lp.ColumnCount(), 3);
  EXPECT_EQ(lp.GetRow(2, 99), (RealArray{0, 8, 40, 20}));
  EXPECT_EQ(lp.GetMat(3, 2), 75.0);
  EXPECT_EQ(lp.GetRh(2), 14.0);

  EXPECT_EQ(lp.GetConstraintType(2), LinearProgramming::kGE);
  EXPECT_EQ(lp.ConstraintTypeText(1), "=");
  EXPECT_EQ(lp.ConstraintTypeText(2), ">=");
  EXPECT_EQ(lp.ConstraintTypeText(3), "<=");
  // The objective row and a row that does not exist have no symbol.
  EXPECT_EQ(lp.ConstraintTypeText(0), "");
  EXPECT_EQ(lp.ConstraintTypeText(9), "");
}

TEST_F(LeastCostMix, ShowProblemListsTheFirstThreeValuesOfRowsZeroToTwelve) {
  testing::RecordingInteraction ui;
  Build();
  lp.ShowProblem();
  ASSERT_EQ(ui.messages.size(), 13u);
  EXPECT_EQ(ui.messages[0], "0 100 300");
  EXPECT_EQ(ui.messages[2], "0 8 40");
  EXPECT_EQ(ui.messages[12], "0 0 0");
}

TEST_F(LeastCostMix, BinaryColumnMakesItAMixedIntegerProgram) {
  Build();
  // Soy meal all or nothing: all of it costs 300, none of it leaves cotton
  // alone for the protein (12 x3 >= 6, x3 = 0.5) at 100 + 100 x 0.5 = 150.
  EXPECT_TRUE(lp.SetBinary(2, true));
  ASSERT_EQ(lp.Solve(), 0);
  EXPECT_NEAR(lp.GetObjective(), 150.0, 1e-9);
}

TEST_F(LeastCostMix, ResultCodeOfAnInfeasibleProgramIsPassedBack) {
  Build();
  // No mixture reaches 45 % CP: the richest feed has 40 %.
  lp.SetAddRowMode(true);
  lp.AddConstraint(RealArray{0, 8, 40, 20}, 'G', 45.0);
  lp.SetAddRowMode(false);
  EXPECT_EQ(lp.Solve(), 2);  // lp_solve INFEASIBLE
}

TEST_F(LeastCostMix, MaximisingTurnsTheSameRowsTowardsTheDearestMix) {
  Build();
  lp.SetMaxim();
  // Dearest: soy meal at its cap, the rest cotton (TDN 75x0.15 + 60x0.85 = 62.25).
  ASSERT_EQ(lp.Solve(), 0);
  EXPECT_NEAR(lp.GetObjective(), 0.15 * 300 + 0.85 * 200, 1e-9);
  lp.SetMinim();
  ASSERT_EQ(lp.Solve(), 0);
  EXPECT_NEAR(lp.GetObjective(), 140.0, 1e-9);
}

TEST_F(LeastCostMix, SolverPrintsNothingUnlessAskedTo) {
  Build();
  ::testing::internal::CaptureStdout();
  lp.Solve();
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

  lp.SetVerbose(LinearProgramming::kVerboseNormal);
  ::testing::internal::CaptureStdout();
  lp.Solve();
  std::fflush(stdout);
  EXPECT_NE(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(LeastCostMix, WrittenLpFileSolvesToTheSameOptimumInTheLpSolveProgram) {
  Build();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("ostrelina_lp_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "mix.lp").string();
  lp.WriteLp(file);

  std::string output;
  if (std::FILE* pipe = ::popen(("/usr/bin/lp_solve -S4 " + file + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  std::filesystem::remove_all(dir);

  const std::string label = "Value of objective function:";
  const size_t at = output.find(label);
  ASSERT_NE(at, std::string::npos) << output;
  EXPECT_NEAR(std::strtod(output.c_str() + at + label.size(), nullptr), 140.0, 1e-6) << output;
}

TEST_F(LeastCostMix, WriteLpIntoAMissingFolderNamesTheFile) {
  Build();
  const std::string file = "/nonexistent-folder/mix.lp";
  EXPECT_EQ(MessageOf([&] { lp.WriteLp(file); }),
            "Não foi possível gravar o problema de PL no arquivo \"" + file + "\"");
}

TEST(LpSolveBinding, GetVariablesSizesItsResultFromTheCountAsked) {
  LinearProgramming lp;
  lp.MakeLp(0, 5);
  for (int column = 1; column <= 5; ++column) lp.SetBounds(column, column, column);
  ASSERT_EQ(lp.Solve(), 0);

  const DoubleArray all = lp.GetVariables(5);
  EXPECT_EQ(all, (DoubleArray{1, 2, 3, 4, 5, 0}));
  // Fewer than the columns: the first ones, without writing past the array.
  EXPECT_EQ(lp.GetVariables(2), (DoubleArray{1, 2, 3}));
}

TEST(LpSolveBinding, AddColumnGrowsTheModel) {
  LinearProgramming lp;
  lp.MakeLp(1, 0);
  EXPECT_TRUE(lp.AddColumn(RealArray{2, 1}));
  EXPECT_EQ(lp.ColumnCount(), 1);
  EXPECT_EQ(lp.GetMat(0, 1), 2.0);
  EXPECT_EQ(MessageOf([&] { lp.AddColumn(RealArray{2}); }), "Deu erro adicionando a coluna");
}

TEST(LpSolveBinding, DeletedModelIsForgotten) {
  LinearProgramming lp;
  EXPECT_EQ(MessageOf([&] { lp.DeleteLp(); }), "Erro tentando deletar problema não definido");

  lp.MakeLp(0, 2);
  ASSERT_TRUE(lp.HasModel());
  lp.DeleteLp();
  EXPECT_FALSE(lp.HasModel());
  EXPECT_EQ(MessageOf([&] { lp.DeleteLp(); }), "Erro tentando deletar problema não definido");
  // Nothing else reaches the freed model either.
  EXPECT_EQ(MessageOf([&] { lp.Solve(); }), " Não foi possível otimizar. Erro no otimizador");
}

TEST(LpSolveBinding, ConstraintSenseCharacterOtherThanLGEIsRefused) {
  LinearProgramming lp;
  lp.MakeLp(0, 2);
  EXPECT_EQ(MessageOf([&] { lp.AddConstraint(RealArray{0, 1, 1}, 'X', 1.0); }),
            "Tipo de restrição definido pelo caracter X não existe");
  EXPECT_EQ(MessageOf([&] { lp.AddConstraint(RealArray{0, 1, 1}, 'l', 1.0); }),
            "Tipo de restrição definido pelo caracter l não existe");
}

TEST(LpSolveBinding, RefusalsOfAModelThatExists) {
  LinearProgramming lp;
  lp.MakeLp(0, 3);
  const std::string objective = "Náo foi possível cadastrar a função objetivo";
  // Arrays one element short of columns+1 would be read past their end.
  EXPECT_EQ(MessageOf([&] { lp.SetObjectiveFunction(RealArray{0, 1, 2}); }), objective);
  EXPECT_EQ(MessageOf([&] { lp.AddConstraint(RealArray{0, 1, 2}, 'L', 1.0); }), objective);
  // lp_solve refuses an unknown row type.
  EXPECT_EQ(MessageOf([&] { lp.AddConstraint(RealArray{0, 1, 2, 3}, 7, 1.0); }), objective);
  // Switching row mode to the mode it is already in is a refusal.
  EXPECT_EQ(MessageOf([&] { lp.SetAddRowMode(false); }),
            "Náo foi possível alterar o modo de inserção de linhas");
  // Bounds of a column that does not exist: lp_solve's false comes back.
  EXPECT_FALSE(lp.SetBounds(4, 0, 1));
  RealArray shortFrom(2), shortTill(3);
  EXPECT_EQ(MessageOf([&] { lp.GetSensitivityObjective(shortFrom, shortTill); }),
            "Erro do Solver do Ostrelina executando a rotina Get_Sensitivity_OBJ");
  EXPECT_EQ(MessageOf([&] { lp.MakeLp(-1, 2); }),
            "Erro do Solver do Ostrelina executando a rotina make_lp");
}

TEST(LpSolveBinding, EveryOperationWithoutAModelRaisesItsOwnText) {
  LinearProgramming lp;
  RealArray a(4), b(4), c(4);
  const std::string solver = "Erro do Solver do Ostrelina executando a rotina ";
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { lp.SetBounds(1, 0, 1); }, "Nao foi possivel estipular limites"},
      {[&] { lp.SetObjectiveFunction({0, 1}); }, "Náo foi possível cadastrar a função objetivo"},
      {[&] { lp.AddColumn({0, 1}); }, "Deu erro adicionando a coluna"},
      {[&] { lp.SetAddRowMode(true); },
       "Náo foi possível alterar o modo de inserção de linhas"},
      {[&] { lp.AddConstraint(RealArray{0, 1}, 'L', 1.0); },
       "Náo foi possível cadastrar a função objetivo"},
      {[&] { lp.GetConstraintType(1); }, "Náo foi possível cadastrar a função objetivo"},
      {[&] { lp.GetRh(1); }, solver + "get_rh Não foi possível ler o RHS"},
      {[&] { lp.Solve(); }, " Não foi possível otimizar. Erro no otimizador"},
      {[&] { lp.GetObjective(); },
       solver + "get_objective Não foi possível ler o valor da função objetivo"},
      {[&] { lp.GetVariables(2); }, "Náo foi possível ler o valor das variáveis"},
      {[&] { lp.GetVarPrimalResult(1); }, solver + "Get_var_primalresult_func"},
      {[&] { lp.GetSensitivityObjective(a, b); }, solver + "Get_Sensitivity_OBJ"},
      {[&] { lp.GetSensitivityRhs(a, b, c); }, solver + "Get_Sensitivity_RHS"},
      {[&] { lp.SetBinary(1, true); }, solver + "Set_Binary"},
      {[&] { lp.SetMinim(); }, solver + "set_minim"},
      {[&] { lp.GetRow(1, 1); }, solver + "get_row"},
      {[&] { lp.PrintLp(); }, solver + "print_lp"},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(MessageOf(cases[i].first), cases[i].second) << "case " << i;
}

TEST(LpSolveLibrarySearch, DefaultSearchFindsTheInstalledSolver) {
  ScopedEnv noOverride(LinearProgramming::kLibraryOverrideVariable, nullptr);
  const auto candidates = LinearProgramming::LibraryCandidates();
  ASSERT_EQ(candidates.size(), 4u);
  EXPECT_EQ(candidates[0], "liblpsolve55.so");
  EXPECT_EQ(candidates[1], "/usr/lib/lp_solve/liblpsolve55.so");

  LinearProgramming lp;
  EXPECT_NE(lp.LibHandle(), nullptr);
  EXPECT_FALSE(lp.LibraryPath().empty());
}

TEST(LpSolveLibrarySearch, OverrideNamesTheOnlyFileTried) {
  ScopedEnv chosen(LinearProgramming::kLibraryOverrideVariable,
                   "/usr/lib/lp_solve/liblpsolve55.so");
  LinearProgramming lp;
  EXPECT_EQ(lp.LibraryPath(), "/usr/lib/lp_solve/liblpsolve55.so");
  EXPECT_EQ(lp.SearchedPaths(), std::vector<std::string>{"/usr/lib/lp_solve/liblpsolve55.so"});
  lp.MakeLp(0, 1);
  EXPECT_TRUE(lp.HasModel());
}

TEST(LpSolveLibrarySearch, MissingLibrarySurfacesAtMakeLpWithWhereItLooked) {
  const std::string missing = "/nonexistent/liblpsolve55.so";
  ScopedEnv chosen(LinearProgramming::kLibraryOverrideVariable, missing.c_str());
  // Creating the binding does not fail, and it does not fall back to the
  // usual places although the solver is installed there.
  LinearProgramming lp;
  EXPECT_EQ(lp.LibHandle(), nullptr);
  EXPECT_EQ(lp.SearchedPaths(), std::vector<std::string>{missing});
  EXPECT_EQ(MessageOf([&] { lp.MakeLp(0, 2); }),
            "Arquivo LPSolve55.DLL não localizado (procurado em: " + missing + ")");
  // Every later routine is simply absent.
  EXPECT_EQ(MessageOf([&] { lp.GetRh(1); }),
            "Endereeço da função get_rh não encontrado. Não foi possível ler o RHS");
  EXPECT_EQ(MessageOf([&] { lp.SetBinary(1, true); }),
            "Rotina Set_Binarynão pode ser carregada");
  EXPECT_FALSE(lp.AddColumn({0, 1}));
}

TEST(LpSolveLibrarySearch, EveryCandidateIsNamedWhenNoneLoads) {
  LinearProgramming lp(std::vector<std::string>{"/nowhere/a.so", "/nowhere/b.so"});
  EXPECT_EQ(MessageOf([&] { lp.MakeLp(0, 2); }),
            "Arquivo LPSolve55.DLL não localizado (procurado em: /nowhere/a.so, /nowhere/b.so)");
}

}  // namespace
}  // namespace ostrelina
