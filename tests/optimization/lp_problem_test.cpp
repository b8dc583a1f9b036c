// The in-memory LP model: its validity rule, its text rendering and file,
// the solver-state wording and the solution store.

#include "optimization/lp_problem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

// Runs the call and returns the Message of any ostrelina Exception it throws, or a fixed sentinel
// if it returns normally; other exception types are not caught and so fail the test outright.
template <class F>
std::string MessageOf(F&& call) {
  try {
    call();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "(nothing raised)";
}

// Swaps the global NumberFormat for one scope and puts the saved one back on destruction, so a
// test's decimal separator cannot leak into later tests; nested instances unwind in reverse, the
// inner one restoring the outer one's format.
class ScopedNumberFormat {
public:
  explicit ScopedNumberFormat(const NumberFormat& format) : old_(NumberFormat::Current()) {
    NumberFormat::SetCurrent(format);
  }
  ~ScopedNumberFormat() { NumberFormat::SetCurrent(old_); }

private:
  NumberFormat old_;
};

// Three feeds, a total row, a protein minimum, an energy maximum and one row
// whose sense character is not a known one.
void FillMix(LpProblem& p) {
  // The third and fourth arguments are the upper and lower bound, in that order: soja is capped at
  // 0.15 with a floor of 0.
  p.AddVariable("milho", 'L', 1, 0);
  p.AddVariable("soja", 'L', 0.15, 0);
  p.AddVariable("caroco", 'L', 1, 0);
  p.SetObjectiveFunc(true, {3, 2, -2.5});
  p.AddConstraint(2000, {1, 1, 1}, 'E', 1, "Total = 1 ton");
  p.AddConstraint(3, {8, 40, 20}, 'G', 14.5, "PB");
  p.AddConstraint(0, {80, -0.5, 0}, 'L', 79, "NDT");
  // The unknown sense 'X' is still stored; the text renders it as "?", and 1e10 comes out as the
  // full integer 10000000000.
  p.AddConstraint(7, {-1, 0, 1e10}, 'X', 0, "?");
}

// A fresh problem already holds one objective coefficient and one solution value, both zero, so
// index 0 reads back without error.
TEST(LPProblem, StartsEmptyWithOneZeroObjectiveAndSolutionCoefficient) {
  LpProblem p;
  EXPECT_EQ(p.SolutionState(), -1);
  EXPECT_EQ(p.ObjectiveVal(), 0.0);
  EXPECT_EQ(p.VarCount(), 0);
  EXPECT_EQ(p.ConstraintCount(), 0);
  EXPECT_EQ(p.ObjectiveCount(), 1);
  EXPECT_EQ(p.GetSolution(0), 0.0);
  // No variables: not a program, rows or not.
  EXPECT_FALSE(p.IsValid());
}

// Validity needs the objective and every row to hold exactly one coefficient per variable. A short
// row makes IsValid throw, naming the row's description, rather than return false.
TEST(LPProblem, ValidOnlyWithOneCoefficientPerVariableEverywhere) {
  LpProblem p;
  p.AddVariable("a", 'L');
  p.AddVariable("b", 'L');
  p.AddConstraint(1, {1, 1}, 'E', 1, "Total");
  EXPECT_FALSE(p.IsValid()) << "the objective still has its single starting coefficient";
  p.SetObjectiveFunc(true, {1, 2});
  EXPECT_TRUE(p.IsValid());

  p.AddConstraint(2, {5}, 'G', 1, "PB");
  EXPECT_EQ(MessageOf([&] { p.IsValid(); }), "Erro na restrição PB");
  EXPECT_EQ(MessageOf([&] { p.ProblemText(); }), "Erro na restrição PB");
}

TEST(LPProblem, TextRendersObjectiveAndRowsWithSignsAndSenseSymbols) {
  ScopedNumberFormat brazil(NumberFormat::BrazilianPortuguese());
  LpProblem p;
  FillMix(p);
  // Each coefficient is followed by its variable name; negatives are written as " - " plus the
  // magnitude, and the senses E, G and L become =, > and <. Lines are joined by CRLF with no final
  // break, and the Brazilian format writes 2,5 with a comma.
  EXPECT_EQ(p.ProblemText(),
            "Minimizar 3 milho + 2 soja - 2,5 caroco\r\n"
            "Sujeito a:\r\n"
            "1 milho + 1 soja + 1 caroco = 1\r\n"
            "8 milho + 40 soja + 20 caroco > 14,5\r\n"
            "80 milho - 0,5 soja + 0 caroco < 79\r\n"
            "-1 milho + 0 soja + 10000000000 caroco ? 0");

  // Created while brazil is still alive, so on exit it restores the Brazilian format and brazil
  // then restores the original; the plain format gives 1/3 as fifteen significant digits.
  ScopedNumberFormat plain(NumberFormat::Plain());
  p.SetObjectiveFunc(false, {-1.25, 0, 1.0 / 3});
  const std::string text = p.ProblemText();
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "Maximizar -1.25 milho + 0 soja + 0.333333333333333 caroco");
}

// The validity check comes before the interaction is reached, so nothing is recorded.
TEST(LPProblem, InvalidProblemHasNoText) {
  LpProblem p;
  EXPECT_EQ(MessageOf([&] { p.ProblemText(); }), "Problema de programação linear inválido");
  testing::RecordingInteraction ui;
  EXPECT_EQ(MessageOf([&] { p.ShowProblem(); }), "Problema de programação linear inválido");
  EXPECT_TRUE(ui.messages.empty());
}

// The recorder must exist before the calls it captures. State -1 shows nothing; once the state is
// 0, a problem with no solution values prints both headings with nothing after them.
TEST(LPProblem, ShowProblemAndShowSolutionGoThroughTheInteraction) {
  testing::RecordingInteraction ui;
  LpProblem p;
  FillMix(p);
  p.ShowProblem();
  p.ShowSolution();  // state -1: nothing
  p.SetSolutionState(0);
  p.ShowSolution();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0], p.ProblemText());
  EXPECT_EQ(ui.messages[1], "Solution: \r\nConstraints: ");
}

// One directory per process id keeps parallel test runs apart; TearDown removes it with everything
// inside.
class LPProblemFile : public ::testing::Test {
protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("ostrelina_lpproblem_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static std::string Contents(const std::filesystem::path& file) {
    // Binary mode keeps the CRLF pairs exactly as written.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir;
};

TEST_F(LPProblemFile, SaveWritesTheTextWithAFinalLineBreakReplacingTheFile) {
  LpProblem p;
  FillMix(p);
  const auto file = dir / "dieta.txt";
  // Longer prior contents prove the save truncates the file rather than overwriting only its
  // start.
  std::ofstream(file) << "older and much longer contents that must disappear entirely";
  p.SaveProblem(file.string());
  EXPECT_EQ(Contents(file), p.ProblemText() + "\r\n");
}

TEST_F(LPProblemFile, SaveIntoAMissingFolderNamesItAndWritesNothing) {
  LpProblem p;
  FillMix(p);
  const auto folder = dir / "nao_existe";
  EXPECT_EQ(MessageOf([&] { p.SaveProblem((folder / "dieta.txt").string()); }),
            "Diretório \"" + folder.string() + "\" inválido");
  // The missing folder is reported, not created.
  EXPECT_FALSE(std::filesystem::exists(folder));
  // A name that is a folder cannot be written either: the system's own
  // exception, not a bare library error.
  const std::string refusal = MessageOf([&] { p.SaveProblem(dir.string()); });
  // rfind with position 0 only matches at the very start, so this checks that the message begins
  // with the prefix.
  EXPECT_EQ(refusal.rfind("Não foi possível criar o arquivo", 0), 0u) << refusal;
}

TEST(LPProblem, SolverStatesInWords) {
  LpProblem p;
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Dieta formulada com sucesso"},
      {2, "Problema não tem solução"},
      {3, "A função objetivo tende ao infinito"},
      {5, "O limite de iterações foi atingido. Solução possível"},
      {6, "O limite de iterações foi atingido. Solução ainda não foi possível"},
      {7, "O limite de tempo foi atingido. Solução possível"},
      {8, "O limite de tempo foi atingido. Solução ainda não foi possível"},
      {12, "Otimização interrompida pelo usuário. Solução possível"},
      {13, "Otimização interrompida pelo usuário. Solução ainda não foi possível"},
      {65, "Função objetivo irresponsiva"},
      {67, "Erro na resolução de funções do problema"},
      {68, "Memória insuficiente"},
      // Above 100 the state is reduced by 100 once.
      {102, "Problema não tem solução"},
      {168, "Memória insuficiente"},
      {201, "Erro de otimização número 101"},
      {100, "Erro de otimização número 100"},
      {0, "Erro de otimização número 0"},
      {4, "Erro de otimização número 4"},
      {-2, "Erro de otimização número -2"},
  };
  // Worked case: 201 is above 100, so it becomes 101, which has no wording and is reported by that
  // reduced number; 100 itself is not above 100 and stays 100.
  for (const auto& [state, message] : cases)
    EXPECT_EQ(p.MsgForSolution(state), message) << "state " << state;
}

TEST(LPProblem, SolutionIndexMustExist) {
  LpProblem p;
  p.SetSolution({0.75, 0.15, 0.1});
  EXPECT_EQ(p.SolutionCount(), 3);
  EXPECT_EQ(p.GetSolution(2), 0.1);
  const std::string missing = "Índice da solução do problema de PL não existe";
  // Valid indices run from 0 to SolutionCount() - 1; both neighbours outside that range raise the
  // same text.
  EXPECT_EQ(MessageOf([&] { p.GetSolution(3); }), missing);
  EXPECT_EQ(MessageOf([&] { p.GetSolution(-1); }), missing);
}

TEST(LPProblem, RowsAreFoundByIdentifierFirstMatchFirst) {
  LpProblem p;
  FillMix(p);
  p.AddConstraint(3, {1, 0, 0}, 'L', 50, "PB de novo");
  // Lookup by identifier returns the first row added with it, so the later "PB de novo" row with
  // identifier 3 is never the one found.
  EXPECT_TRUE(p.HasConstraint(2000));
  EXPECT_FALSE(p.HasConstraint(1));
  ASSERT_NE(p.ConstraintByID(3), nullptr);
  EXPECT_EQ(p.ConstraintByID(3)->Description(), "PB");
  EXPECT_EQ(p.ConstraintByID(1), nullptr);

  // ConstraintCoef, ConstraintRHS and Constraints take zero-based row positions, not identifiers:
  // position 1 is the PB row.
  EXPECT_EQ(p.ConstraintCoef(1, 1), 40.0);
  EXPECT_EQ(p.ConstraintCoef(1, 3), 0.0) << "past the row's end reads as 0";
  EXPECT_EQ(p.ConstraintRHS(1), 14.5);
  EXPECT_EQ(p.ConstraintSenseOf(1), 'G');
  EXPECT_EQ(p.Constraints(1).ValuesArray(), (DoubleArray{8, 40, 20}));
}

TEST(LPProblem, VariablesCarryTheirKindAndBounds) {
  LpProblem p;
  p.AddVariable("101", 'L', 0.6, 0.1);
  p.AddVariable("livre", 'L');
  p.SetVariableNames({"x", "y"});
  // SetVariableNames appends two more variables rather than renaming, giving four; the appended
  // ones are of type 'I' with bounds 0 and 1.7e308, while AddVariable without bounds gives -1e300
  // and 1e300.
  ASSERT_EQ(p.VariablesCount(), 4);
  EXPECT_EQ(p.Variables(0).UpperBound(), 0.6);
  EXPECT_EQ(p.Variables(0).LowerBound(), 0.1);
  EXPECT_EQ(p.Variables(1).LowerBound(), -1e300);
  EXPECT_EQ(p.Variables(1).UpperBound(), 1e300);
  EXPECT_EQ(p.Variables(3).VarType(), 'I');
  EXPECT_EQ(p.Variables(3).LowerBound(), 0.0);
  EXPECT_EQ(p.Variables(3).UpperBound(), 1.7e308);
  EXPECT_EQ(p.VariableName(2), "x");
}

TEST(LPProblem, ResetEmptiesVariablesAndRowsButKeepsObjectiveAndSolution) {
  LpProblem p;
  FillMix(p);
  p.SetSolution({0.75, 0.15, 0.1});
  p.Reset();
  EXPECT_EQ(p.VarCount(), 0);
  EXPECT_EQ(p.ConstraintCount(), 0);
  EXPECT_EQ(p.ObjectiveCount(), 3);
  EXPECT_EQ(p.ObjectiveCoef(2), -2.5);
  EXPECT_EQ(p.GetSolution(1), 0.15);
  // The three kept objective coefficients no longer match the zero variables, so the emptied
  // problem is invalid until FillMix rebuilds it.
  EXPECT_FALSE(p.IsValid());

  FillMix(p);
  EXPECT_TRUE(p.IsValid());
}

TEST(LPProblem, MirrorOfAValidProblemIsAValidCopy) {
  LpProblem source;
  FillMix(source);
  source.SetObjectiveFunc(false, {3, 2, -2.5});

  LpProblem copy;
  // The copy keeps the maximising sense, row identifiers and variable bounds, so its text matches
  // the source exactly.
  copy.MirrorProblem(source);
  ASSERT_TRUE(copy.IsValid());
  EXPECT_FALSE(copy.ObjMin());
  EXPECT_EQ(copy.ProblemText(), source.ProblemText());
  EXPECT_EQ(copy.Constraints(0).ID(), 2000);
  EXPECT_EQ(copy.Variables(1).UpperBound(), 0.15);
}

}  // namespace
}  // namespace ostrelina
