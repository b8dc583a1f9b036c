/*
 * Checks the kernel's variable types. StateVariable steps by Euler, clamps at zero when set
 * non-negative, and resets to its initial value. ModelVariable range-checks each write it makes to
 * external storage. OutputVariable formats its state text and copies its fields. ModelVariableList
 * renders text, saves to a file, reports a failed save and shows its values through the user
 * interaction.
 */
#include "kernel/variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/sim_exceptions.h"
#include "kernel/text_file.h"
#include "support/recording_interaction.h"

namespace ostrelina {
namespace {

TEST(StateVariable, EulerStepsClampOnlyWhenNonNegative) {
  StateVariable clamped("Gordura", "kg");
  clamped.SetNonNegative(true);
  clamped.SetInitialValue(2);
  // 2 + (-3) × 1 = -1, which the non-negative flag clamps to 0.
  clamped.EulerDelta(-3, 1);
  EXPECT_EQ(clamped.Value(), 0);

  StateVariable free("Saldo", "kg");
  free.SetInitialValue(2);
  free.EulerDelta(-3, 1);
  EXPECT_EQ(free.Value(), -1);
  // The delta is scaled by the step: -1 + 0.5 × 4 = 1.
  free.EulerDelta(0.5, 4);
  EXPECT_EQ(free.Value(), 1);
  // Reset goes back to the initial value of 2, not to 0.
  free.Reset();
  EXPECT_EQ(free.Value(), 2);
  EXPECT_EQ(free.InitialValue(), 2);
}

TEST(StateVariable, ConnectedReaderSeesEveryUpdate) {
  StateVariable state("Peso", "kg");
  const Extended* input = nullptr;
  // Connect points the reader at the state's value, so every later write is seen through it.
  state.Connect(input);
  state.SetInitialValue(300);
  EXPECT_EQ(*input, 300);
  state.EulerDelta(0.8, 1);
  EXPECT_DOUBLE_EQ(*input, 300.8);
}

TEST(ModelVariable, RefusesValuesOutsideItsRangeAndKeepsTheOldOne) {
  Extended storage = 5;
  ModelVariable view("Tempo", "dias", &storage);
  view.SetRange(0, 10);
  // Both bounds are inclusive.
  view.SetValue(10);
  view.SetValue(0);
  EXPECT_EQ(storage, 0);
  try {
    // The value in the message uses a decimal comma.
    view.SetValue(10.5);
    FAIL() << "10.5 is outside [0, 10]";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "O valor = 10,5 atribuído à variável Tempo está fora da amplitude permitida "
              "Valor mínimo = 0\n\rValor máximo = 10");
  }
  // NaN is refused as well, and the stored 0 is kept.
  EXPECT_THROW(view.SetValue(std::nan("")), Exception);
  EXPECT_EQ(storage, 0);
  // IsValid tests what is in storage now, so a value written directly to it is caught.
  storage = 11;  // written behind the view's back
  EXPECT_FALSE(view.IsValid());
}

TEST(OutputVariable, StateTextAndCopy) {
  OutputVariable gmd(7, "GMD", "Ganho Médio Diário", "kg/dia", 0.85, 12, 1);
  // Two decimals give "0,85", in the form "id: name(unit);value".
  gmd.SetDecimalPrecision(2);
  EXPECT_EQ(gmd.StateStr(), "7: GMD(kg/dia);0,85");

  OutputVariable copy(1, "x", "x", "g", 0, 0, 0);
  copy.Copy(gmd);
  EXPECT_EQ(copy.ID(), 7);
  EXPECT_EQ(copy.Name(), "GMD");
  EXPECT_EQ(copy.PrintName(), "Ganho Médio Diário");
  EXPECT_EQ(copy.Value(), 0.85);
  EXPECT_EQ(copy.DecimalPrecision(), 2);
  EXPECT_EQ(copy.PrintOrder(), 12);
  EXPECT_EQ(copy.VarType(), 1);
  EXPECT_EQ(copy.VarUnit(), "g") << "the unit is not copied";
}

TEST(ModelVarList, TextFormsAndFiles) {
  ModelVariableList list;
  list.Add(std::make_unique<OutputVariable>(201, "Peso", "Peso Vivo", "kg", 1234.5, 1, 0));
  list.Add(std::make_unique<OutputVariable>(204, "IMS", "IMS", "kg/cab/dia", 8.25, 4, 0));
  // In the state text, 1234.5 becomes "1.235", with a dot grouping thousands, and 8.25 becomes
  // "8".
  EXPECT_EQ(list.OutputStr(), "201: Peso(kg);1.235\n\r204: IMS(kg/cab/dia);8");

  const auto file = std::filesystem::temp_directory_path() / "ostrelina_static_vars.txt";
  list.Save(file.string());
  // Each saved line is name, unit and value, the value having four decimals after a comma.
  EXPECT_EQ(ReadTextLines(file.string()),
            (std::vector<std::string>{"Peso,kg,1.234,5000", "IMS,kg/cab/dia,8,2500"}));
  std::filesystem::remove(file);

  try {
    list.Save("/nonexistent-folder/vars.txt");
    FAIL() << "an unwritable file must be refused";
  } catch (const Exception& e) {
    // rfind at position 0 checks that the message starts with this prefix.
    EXPECT_EQ(std::string(e.what()).rfind("Arquivo de variáveis estáticas não pode ser gravado\n\r", 0), 0u);
  }

  // The recording interaction captures the messages; Show sends one, the title followed by a "name
  // = value" line for each variable.
  testing::RecordingInteraction ui;
  list.Show("Estado");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Estado\nPeso = 1234,5\nIMS = 8,25");
  list.Empty();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace ostrelina
