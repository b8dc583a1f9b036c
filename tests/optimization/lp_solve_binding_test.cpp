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
    lp.LP_make_lp(0, 3);
    lp.LP_Set_Add_rowmode(true);
    lp.LP_Add_Constraint(RealArray{0, 1, 1, 1}, 'E', 1.0);
    lp.LP_Add_Constraint(RealArray{0, 8, 40, 20}, 'G', 14.0);
    lp.LP_Add_Constraint(RealArray{0, 80, 75, 60}, 'L', 79.0);
    lp.LP_Set_Add_rowmode(false);
    EXPECT_TRUE(lp.LP_Set_Bounds(1, 0.0, 1.0));
    EXPECT_TRUE(lp.LP_Set_Bounds(2, 0.0, 0.15));
    EXPECT_TRUE(lp.LP_Set_Bounds(3, 0.0, 1.0));
    lp.LP_Set_Obj_Fn_Func(RealArray{0, 100, 300, 200});
  }

  LinearProgramming lp;
};

TEST_F(LeastCostMix, OptimizerCallingOrderReachesTheHandWorkedOptimum) {
  ASSERT_NE(lp.LibHandle(), nullptr) << "lp_solve 5.5 must be installed for these tests";
  Build();
  ASSERT_EQ(lp.LP_Solve(), 0);
  EXPECT_NEAR(lp.LP_Get_Objective(), 140.0, 1e-9);

  const DoubleArray x = lp.LP_Get_Variables(3);
  ASSERT_EQ(x.size(), 4u);
  EXPECT_NEAR(x[0], 0.75, 1e-9);
  EXPECT_NEAR(x[1], 0.15, 1e-9);
  EXPECT_NEAR(x[2], 0.10, 1e-9);
  EXPECT_EQ(x[3], 0.0);

  // Primal results: 0 the objective, 1..3 the rows, 4..6 the columns.
  EXPECT_NEAR(lp.LP_Get_var_primalresult(0), 140.0, 1e-9);
  EXPECT_NEAR(lp.LP_Get_var_primalresult(2), 14.0, 1e-9);
  EXPECT_NEAR(lp.LP_Get_var_primalresult(3), 77.25, 1e-9);
  EXPECT_NEAR(lp.LP_Get_var_primalresult(5), 0.15, 1e-9);

  RealArray duals(6), from(6), till(6);
  EXPECT_TRUE(lp.LP_Get_Sensitivity_RHS(duals, from, till));
  EXPECT_NEAR(duals[1], 100.0 / 12.0, 1e-9);
}

TEST_F(LeastCostMix, ModelReadsBackAsItWasLoaded) {
  Build();
  EXPECT_EQ(lp.LP_Get_Ncolumns(), 3);
  EXPECT_EQ(lp.LP_Get_Row(2, 99), (RealArray{0, 8, 40, 20}));
  EXPECT_EQ(lp.LP_GetMat2(3, 2), 75.0);
  EXPECT_EQ(lp.LP_Get_Rh(2), 14.0);

  EXPECT_EQ(lp.LP_Get_Constr_Type(2), LinearProgramming::kGE);
  EXPECT_EQ(lp.LP_Get_Constr_TypeStr(1), "=");
  EXPECT_EQ(lp.LP_Get_Constr_TypeStr(2), ">=");
  EXPECT_EQ(lp.LP_Get_Constr_TypeStr(3), "<=");
  // The objective row and a row that does not exist have no symbol.
  EXPECT_EQ(lp.LP_Get_Constr_TypeStr(0), "");
  EXPECT_EQ(lp.LP_Get_Constr_TypeStr(9), "");
}

TEST_F(LeastCostMix, ShowProblemListsTheFirstThreeValuesOfRowsZeroToTwelve) {
  testing::RecordingInteraction ui;
  Build();
  lp.LP_ShowProblem();
  ASSERT_EQ(ui.messages.size(), 13u);
  EXPECT_EQ(ui.messages[0], "0 100 300");
  EXPECT_EQ(ui.messages[2], "0 8 40");
  EXPECT_EQ(ui.messages[12], "0 0 0");
}

TEST_F(LeastCostMix, BinaryColumnMakesItAMixedIntegerProgram) {
  Build();
  // Soy meal all or nothing: all of it costs 300, none of it leaves cotton
  // alone for the protein (12 x3 >= 6, x3 = 0.5) at 100 + 100 x 0.5 = 150.
  EXPECT_TRUE(lp.LP_Set_Binary_Func(2, true));
  ASSERT_EQ(lp.LP_Solve(), 0);
  EXPECT_NEAR(lp.LP_Get_Objective(), 150.0, 1e-9);
}

TEST_F(LeastCostMix, ResultCodeOfAnInfeasibleProgramIsPassedBack) {
  Build();
  // No mixture reaches 45 % CP: the richest feed has 40 %.
  lp.LP_Set_Add_rowmode(true);
  lp.LP_Add_Constraint(RealArray{0, 8, 40, 20}, 'G', 45.0);
  lp.LP_Set_Add_rowmode(false);
  EXPECT_EQ(lp.LP_Solve(), 2);  // lp_solve INFEASIBLE
}

TEST_F(LeastCostMix, MaximisingTurnsTheSameRowsTowardsTheDearestMix) {
  Build();
  lp.LP_Set_Maxim();
  // Dearest: soy meal at its cap, the rest cotton (TDN 75x0.15 + 60x0.85 = 62.25).
  ASSERT_EQ(lp.LP_Solve(), 0);
  EXPECT_NEAR(lp.LP_Get_Objective(), 0.15 * 300 + 0.85 * 200, 1e-9);
  lp.LP_Set_Minim();
  ASSERT_EQ(lp.LP_Solve(), 0);
  EXPECT_NEAR(lp.LP_Get_Objective(), 140.0, 1e-9);
}

TEST_F(LeastCostMix, SolverPrintsNothingUnlessAskedTo) {
  Build();
  ::testing::internal::CaptureStdout();
  lp.LP_Solve();
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

  lp.LP_Set_Verbose(LinearProgramming::kVerboseNormal);
  ::testing::internal::CaptureStdout();
  lp.LP_Solve();
  std::fflush(stdout);
  EXPECT_NE(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(LeastCostMix, WrittenLpFileSolvesToTheSameOptimumInTheLpSolveProgram) {
  Build();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("ostrelina_lp_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "mix.lp").string();
  lp.LP_Write_lp(file);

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
  EXPECT_EQ(MessageOf([&] { lp.LP_Write_lp(file); }),
            "Não foi possível gravar o problema de PL no arquivo \"" + file + "\"");
}

TEST(LpSolveBinding, GetVariablesSizesItsResultFromTheCountAsked) {
  LinearProgramming lp;
  lp.LP_make_lp(0, 5);
  for (int column = 1; column <= 5; ++column) lp.LP_Set_Bounds(column, column, column);
  ASSERT_EQ(lp.LP_Solve(), 0);

  const DoubleArray all = lp.LP_Get_Variables(5);
  EXPECT_EQ(all, (DoubleArray{1, 2, 3, 4, 5, 0}));
  // Fewer than the columns: the first ones, without writing past the array.
  EXPECT_EQ(lp.LP_Get_Variables(2), (DoubleArray{1, 2, 3}));
}

TEST(LpSolveBinding, AddColumnGrowsTheModel) {
  LinearProgramming lp;
  lp.LP_make_lp(1, 0);
  EXPECT_TRUE(lp.LP_Add_column(RealArray{2, 1}));
  EXPECT_EQ(lp.LP_Get_Ncolumns(), 1);
  EXPECT_EQ(lp.LP_GetMat2(0, 1), 2.0);
  EXPECT_EQ(MessageOf([&] { lp.LP_Add_column(RealArray{2}); }), "Deu erro adicionando a coluna");
}

TEST(LpSolveBinding, DeletedModelIsForgotten) {
  LinearProgramming lp;
  EXPECT_EQ(MessageOf([&] { lp.Delete_lp(); }), "Erro tentando deletar problema não definido");

  lp.LP_make_lp(0, 2);
  ASSERT_TRUE(lp.HasModel());
  lp.Delete_lp();
  EXPECT_FALSE(lp.HasModel());
  EXPECT_EQ(MessageOf([&] { lp.Delete_lp(); }), "Erro tentando deletar problema não definido");
  // Nothing else reaches the freed model either.
  EXPECT_EQ(MessageOf([&] { lp.LP_Solve(); }), " Não foi possível otimizar. Erro no otimizador");
}

TEST(LpSolveBinding, ConstraintSenseCharacterOtherThanLGEIsRefused) {
  LinearProgramming lp;
  lp.LP_make_lp(0, 2);
  EXPECT_EQ(MessageOf([&] { lp.LP_Add_Constraint(RealArray{0, 1, 1}, 'X', 1.0); }),
            "Tipo de restrição definido pelo caracter X não existe");
  EXPECT_EQ(MessageOf([&] { lp.LP_Add_Constraint(RealArray{0, 1, 1}, 'l', 1.0); }),
            "Tipo de restrição definido pelo caracter l não existe");
}

TEST(LpSolveBinding, RefusalsOfAModelThatExists) {
  LinearProgramming lp;
  lp.LP_make_lp(0, 3);
  const std::string objective = "Náo foi possível cadastrar a função objetivo";
  // Arrays one element short of columns+1 would be read past their end.
  EXPECT_EQ(MessageOf([&] { lp.LP_Set_Obj_Fn_Func(RealArray{0, 1, 2}); }), objective);
  EXPECT_EQ(MessageOf([&] { lp.LP_Add_Constraint(RealArray{0, 1, 2}, 'L', 1.0); }), objective);
  // lp_solve refuses an unknown row type.
  EXPECT_EQ(MessageOf([&] { lp.LP_Add_Constraint(RealArray{0, 1, 2, 3}, 7, 1.0); }), objective);
  // Switching row mode to the mode it is already in is a refusal.
  EXPECT_EQ(MessageOf([&] { lp.LP_Set_Add_rowmode(false); }),
            "Náo foi possível alterar o modo de inserção de linhas");
  // Bounds of a column that does not exist: lp_solve's false comes back.
  EXPECT_FALSE(lp.LP_Set_Bounds(4, 0, 1));
  RealArray shortFrom(2), shortTill(3);
  EXPECT_EQ(MessageOf([&] { lp.LP_Get_Sensitivity_Obj(shortFrom, shortTill); }),
            "Erro do Solver do Ostrelina executando a rotina Get_Sensitivity_OBJ");
  EXPECT_EQ(MessageOf([&] { lp.LP_make_lp(-1, 2); }),
            "Erro do Solver do Ostrelina executando a rotina make_lp");
}

TEST(LpSolveBinding, EveryOperationWithoutAModelRaisesItsOwnText) {
  LinearProgramming lp;
  RealArray a(4), b(4), c(4);
  const std::string solver = "Erro do Solver do Ostrelina executando a rotina ";
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { lp.LP_Set_Bounds(1, 0, 1); }, "Nao foi possivel estipular limites"},
      {[&] { lp.LP_Set_Obj_Fn_Func({0, 1}); }, "Náo foi possível cadastrar a função objetivo"},
      {[&] { lp.LP_Add_column({0, 1}); }, "Deu erro adicionando a coluna"},
      {[&] { lp.LP_Set_Add_rowmode(true); },
       "Náo foi possível alterar o modo de inserção de linhas"},
      {[&] { lp.LP_Add_Constraint(RealArray{0, 1}, 'L', 1.0); },
       "Náo foi possível cadastrar a função objetivo"},
      {[&] { lp.LP_Get_Constr_Type(1); }, "Náo foi possível cadastrar a função objetivo"},
      {[&] { lp.LP_Get_Rh(1); }, solver + "get_rh Não foi possível ler o RHS"},
      {[&] { lp.LP_Solve(); }, " Não foi possível otimizar. Erro no otimizador"},
      {[&] { lp.LP_Get_Objective(); },
       solver + "get_objective Não foi possível ler o valor da função objetivo"},
      {[&] { lp.LP_Get_Variables(2); }, "Náo foi possível ler o valor das variáveis"},
      {[&] { lp.LP_Get_var_primalresult(1); }, solver + "Get_var_primalresult_func"},
      {[&] { lp.LP_Get_Sensitivity_Obj(a, b); }, solver + "Get_Sensitivity_OBJ"},
      {[&] { lp.LP_Get_Sensitivity_RHS(a, b, c); }, solver + "Get_Sensitivity_RHS"},
      {[&] { lp.LP_Set_Binary_Func(1, true); }, solver + "Set_Binary"},
      {[&] { lp.LP_Set_Minim(); }, solver + "set_minim"},
      {[&] { lp.LP_Get_Row(1, 1); }, solver + "get_row"},
      {[&] { lp.LP_PrintLP(); }, solver + "print_lp"},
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
  lp.LP_make_lp(0, 1);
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
  EXPECT_EQ(MessageOf([&] { lp.LP_make_lp(0, 2); }),
            "Arquivo LPSolve55.DLL não localizado (procurado em: " + missing + ")");
  // Every later routine is simply absent.
  EXPECT_EQ(MessageOf([&] { lp.LP_Get_Rh(1); }),
            "Endereeço da função get_rh não encontrado. Não foi possível ler o RHS");
  EXPECT_EQ(MessageOf([&] { lp.LP_Set_Binary_Func(1, true); }),
            "Rotina Set_Binarynão pode ser carregada");
  EXPECT_FALSE(lp.LP_Add_column({0, 1}));
}

TEST(LpSolveLibrarySearch, EveryCandidateIsNamedWhenNoneLoads) {
  LinearProgramming lp(std::vector<std::string>{"/nowhere/a.so", "/nowhere/b.so"});
  EXPECT_EQ(MessageOf([&] { lp.LP_make_lp(0, 2); }),
            "Arquivo LPSolve55.DLL não localizado (procurado em: /nowhere/a.so, /nowhere/b.so)");
}

}  // namespace
}  // namespace ostrelina
