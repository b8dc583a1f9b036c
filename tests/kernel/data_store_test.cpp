#include "kernel/data_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "kernel/sim_control.h"
#include "common/sim_exceptions.h"
#include "kernel/text_file.h"

namespace ostrelina {
namespace {

// A vector filled by hand with the given values.
std::unique_ptr<VariableVector> VectorOf(DataStore& store, std::vector<double> values) {
  auto v = std::make_unique<VariableVector>(&store, "v", "kg", nullptr);
  for (double x : values) v->AddNextValue(x);
  return v;
}

std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / name;
}

TEST(VariableVector, StoresWithinTheRoomMadeAndResetKeepsIt) {
  DataStore store;
  auto v = VectorOf(store, {});
  EXPECT_GE(v->Capacity(), VariableVector::kInitialCapacity) << "room for a run's first values";
  v->Reserve(730);
  const int room = v->Capacity();
  EXPECT_GE(room, 730);
  for (int i = 0; i < 730; ++i) v->AddNextValue(i);
  EXPECT_EQ(v->Capacity(), room) << "values within the reserved room are stored in place";
  EXPECT_EQ(v->FirstValue(), 0);
  EXPECT_EQ(v->LastValue(), 729);
  for (int i = 730; i < 1000; ++i) v->AddNextValue(i);
  EXPECT_EQ(v->Count(), 1000);
  EXPECT_EQ(v->ValueAt(999), 999) << "the series grows past the room made";
  v->Reset();
  EXPECT_EQ(v->Count(), 0);
  EXPECT_GE(v->Capacity(), 1000) << "a repeated run reuses the room";
  v->AddNextValue(5);
  EXPECT_EQ(v->FirstValue(), 5);
}

TEST(VariableVector, StatisticsSkipMissingValues) {
  DataStore store;
  auto v = VectorOf(store, {2, -1, 4});
  EXPECT_EQ(v->CountValid(), 2);
  EXPECT_EQ(v->Accumulated(0, 2), 6);
  EXPECT_EQ(v->Average(), 3);
  EXPECT_EQ(v->Average(1, 1), 0) << "no valid value in the range";
  EXPECT_EQ(VectorOf(store, {-1, -1})->Average(), -1);

  auto five = VectorOf(store, {1, 2, 3, 4, 5});
  EXPECT_EQ(five->Accumulated(1, 0), 14) << "an end of 0 runs to the last value";
  EXPECT_EQ(five->Accumulated(1, 99), 14) << "the end is clamped";
  EXPECT_EQ(five->Accumulated(3, 2), 0);
  EXPECT_EQ(five->CountValid(3, 2), 0);
  EXPECT_EQ(five->Average(1, 0), 3.5);
  EXPECT_EQ(five->Strings(), (std::vector<std::string>{"v", "1", "2", "3", "4", "5"}));
}

TEST(VariableVector, UpdateSamplesItsVariableOrSaysWhichFailed) {
  DataStore store;
  Extended weight = 300;
  ModelVariable view("Peso", "kg", &weight);
  store.Add(nullptr, &view, true, true);
  store.Update();
  weight = 301.5;
  store.Update();
  EXPECT_EQ(store.RecordCount(), 2);
  EXPECT_EQ(store.Vector(0).ValueAt(1), 301.5);

  auto handFilled = std::make_unique<VariableVector>(&store, "Manual", "kg", nullptr);
  try {
    handFilled->Update();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Erro gravando dados no vetor da variável Manual");
  }
  EXPECT_THROW(handFilled->AverageByTime(0, 1), Exception) << "a static store has no time";
}

struct DynStoreFixture : ::testing::Test {
  SimulationControl clock;
  DynDataStore store{clock};
  Extended a = 0, b = 0;
  ModelVariable va{"A", "kg", &a};
  ModelVariable vb{"B", "cab/ha", &b};

  void SetUp() override {
    clock.SetTimeUnit("Dias");
    store.Add(nullptr, &va, true, true);
    store.Add(nullptr, &vb, true, true);
  }
  // Stores records at the given times with a = time and b = 10 * time.
  void Record(std::initializer_list<double> times) {
    for (double t : times) {
      clock.ClockVar().SetValue(t);
      a = t;
      b = 10 * t;
      store.Update();
    }
  }
};

TEST_F(DynStoreFixture, TimeIndexAndWindowAverages) {
  Record({0, 1, 2, 3});
  EXPECT_EQ(store.RecordCount(), 4);
  EXPECT_EQ(store.EndTime(), 3);
  EXPECT_EQ(store.GetTimeIdx(2.5, false), 3);
  EXPECT_EQ(store.GetTimeIdx(10, false), 3);
  EXPECT_EQ(store.GetTimeIdx(1, true), 2);
  EXPECT_EQ(store.GetTimeIdx(3, true), 3);
  EXPECT_EQ(store.Vector(1).AverageByTime(1, 2), 15);
  EXPECT_EQ(&store.VectorOf(vb), &store.Vector(1));
  ModelVariable stranger("X", "-", nullptr);
  EXPECT_THROW(store.VectorOf(stranger), Exception);
}

TEST_F(DynStoreFixture, TextFormHasHeaderUnitsAndRecords) {
  Record({0, 1.5});
  EXPECT_EQ(store.OutputStr(),
            "Tempo;A;B;\r\n"
            "Dias;kg;cab/ha;\r\n"
            "0;0;0\r\n"
            "1,5;1,5;15\r\n");
  const auto file = TempFile("ostrelina_series.txt");
  store.SaveToFile(file.string());
  EXPECT_EQ(ReadTextLines(file.string()).size(), 4u);
  std::filesystem::remove(file);
  try {
    store.SaveToFile("/nonexistent-folder/series.txt");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Arquivo não pode ser gravado\n\r", 0), 0u);
  }
}

TEST_F(DynStoreFixture, ImportReadsOnlyFieldsFollowedByAComma) {
  const auto file = TempFile("pesagem.2026.csv");
  {
    std::ofstream out(file);
    out << "Tempo,Peso,GMD,\n"
           "Dias,kg,kg/dia,\n"
           "0,1,2\n"
           "1,300.5,0.8,\n";
  }
  store.ImportFile(file.string());
  std::filesystem::remove(file);
  ASSERT_EQ(store.Count(), 4);
  EXPECT_EQ(store.Vector(2).Name(), "pesagem - Peso");
  EXPECT_EQ(store.Vector(3).VarUnit(), "kg/dia");
  EXPECT_EQ(store.GetTimeVector().Count(), 2);
  EXPECT_EQ(store.Vector(2).Count(), 2);
  EXPECT_EQ(store.Vector(3).Count(), 1) << "the first data line's last field has no comma after it";
  EXPECT_EQ(store.Vector(2).ValueAt(1), 300.5);
  EXPECT_EQ(store.Vector(3).ValueAt(0), 0.8);

  EXPECT_THROW(store.ImportFile("/nonexistent-folder/x.csv"), std::runtime_error);
  const auto bad = TempFile("ruim.csv");
  {
    std::ofstream out(bad);
    out << "Tempo,P,\nDias,kg,\nzero,1,\n";
  }
  EXPECT_THROW(store.ImportFile(bad.string()), std::invalid_argument);
  std::filesystem::remove(bad);
}

TEST(VariableVectorPeriod, KeepsOneValuePerPeriodBesidesItsCurrentValue) {
  const VariableRecord gmd{5239, "GMD", "Ganho Médio Diário", "kg/dia", -1, 5239, 1};
  PeriodResult result(gmd);
  EXPECT_EQ(result.Value(), -1);
  result.AddNextValue(0.65);
  result.AddNextValue(0.92);
  result.SetValue(0.8);
  EXPECT_EQ(result.Count(), 2);
  EXPECT_EQ(result.ValueAt(1), 0.92);
  EXPECT_EQ(result.PrintName(), "Ganho Médio Diário");
  result.ClearData();
  EXPECT_EQ(result.Count(), 0);
}

}  // namespace
}  // namespace ostrelina
