#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_program.h"

namespace ostrelina {
namespace {

using testing::RunCli;

// Marandu grass at Campo Grande (20.45° S) on a 60 mm soil, with 50 kg N/ha
// in January, March and November.
nlohmann::json Pasture() {
  return nlohmann::json::parse(R"({
    "latitude": -20.45, "soil_water_capacity": 60, "magnitude": 100,
    "species": {"name": "Marandu", "base_temperature": 15, "optimum_temperature": 30,
                "growth_per_degree": 4.5, "n_response": 25},
    "nitrogen": [50, 0, 50, 0, 0, 0, 0, 0, 0, 0, 50, 0],
    "climate": [
      {"month": 1, "tmin": 20.8, "tmean": 25.0, "rain": 227},
      {"month": 2, "tmin": 20.7, "tmean": 24.9, "rain": 193},
      {"month": 3, "tmin": 20.4, "tmean": 24.7, "rain": 172},
      {"month": 4, "tmin": 18.8, "tmean": 23.5, "rain": 106},
      {"month": 5, "tmin": 15.9, "tmean": 20.9, "rain": 97},
      {"month": 6, "tmin": 14.4, "tmean": 19.8, "rain": 46},
      {"month": 7, "tmin": 13.9, "tmean": 19.6, "rain": 31},
      {"month": 8, "tmin": 15.3, "tmean": 21.6, "rain": 42},
      {"month": 9, "tmin": 17.4, "tmean": 23.3, "rain": 82},
      {"month": 10, "tmin": 19.2, "tmean": 24.5, "rain": 144},
      {"month": 11, "tmin": 19.9, "tmean": 24.8, "rain": 187},
      {"month": 12, "tmin": 20.5, "tmean": 24.9, "rain": 236}]})");
}

// A JSON file in the test's temporary folder, removed afterwards.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& text) : path_(::testing::TempDir() + name) {
    std::ofstream(path_) << text;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

nlohmann::json Months(const std::vector<std::string>& args) {
  const auto result = RunCli(args);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return nlohmann::json::parse(result.out)["months"];
}

TEST(CliEstimateGrowth, EstimatesTheMonthsOfTheFile) {
  const TempFile file("marandu.json", Pasture().dump());
  const auto months = Months({"estimate-growth", file.Path(), "--json"});
  ASSERT_EQ(months.size(), 12u);
  for (int m = 1; m <= 12; ++m) { EXPECT_EQ(months[m - 1]["month"], m); }

  // Independent calculation. January: nitrogen, a full profile.
  const auto& jan = months[0];
  EXPECT_NEAR(jan["etp"].get<double>(), 130.25764, 1e-4);
  EXPECT_EQ(jan["arm"].get<double>(), 60);
  EXPECT_EQ(jan["isna"].get<double>(), 100);
  EXPECT_NEAR(jan["potential_rate"].get<double>(), 57.835619, 1e-5);
  // August: the third dry month; 0.3 degree above the base and no nitrogen,
  // so the irrigated rate is 0.3 * 4.5.
  const auto& aug = months[7];
  EXPECT_NEAR(aug["etp"].get<double>(), 86.488744, 1e-5);
  EXPECT_NEAR(aug["arm"].get<double>(), 15.940788, 1e-5);
  EXPECT_NEAR(aug["etr"].get<double>(), 53.485665, 1e-5);
  EXPECT_NEAR(aug["isna"].get<double>(), 61.841186, 1e-5);
  EXPECT_NEAR(aug["potential_rate"].get<double>(), 1.35, 1e-9);
  EXPECT_NEAR(aug["water_limited_rate"].get<double>(), 0.834856, 1e-6);
  // Rain-fed by default.
  for (const auto& month : months) { EXPECT_EQ(month["rate"], month["water_limited_rate"]); }
}

TEST(CliEstimateGrowth, ClimateRowsMayComeInAnyOrder) {
  nlohmann::json shuffled = Pasture();
  std::reverse(shuffled["climate"].begin(), shuffled["climate"].end());
  const TempFile ordered("ordered.json", Pasture().dump());
  const TempFile reversed("reversed.json", shuffled.dump());
  EXPECT_EQ(Months({"estimate-growth", ordered.Path(), "--json"}),
            Months({"estimate-growth", reversed.Path(), "--json"}));
}

TEST(CliEstimateGrowth, IrrigatedModeUsesThePotentialRate) {
  const TempFile file("irrigado.json", Pasture().dump());
  const auto months = Months({"estimate-growth", file.Path(), "--json", "--mode", "irrigado"});
  ASSERT_EQ(months.size(), 12u);
  for (const auto& month : months) { EXPECT_EQ(month["rate"], month["potential_rate"]); }
  EXPECT_LT(months[7]["water_limited_rate"].get<double>(), months[7]["rate"].get<double>());

  const auto table = RunCli({"estimate-growth", file.Path(), "--mode", "irrigado"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_NE(table.out.find("Taxa (irrigado)"), std::string::npos) << table.out;
  // August's row, Portuguese decimals: potential 1,35, water-limited 0,83.
  const auto aug = table.out.find("\nago ");
  ASSERT_NE(aug, std::string::npos) << table.out;
  const std::string row = table.out.substr(aug + 1, table.out.find('\n', aug + 1) - aug - 1);
  EXPECT_NE(row.find("61,8"), std::string::npos) << row;
  EXPECT_NE(row.find("1,35"), std::string::npos) << row;
  EXPECT_NE(row.find("0,83"), std::string::npos) << row;
}

TEST(CliEstimateGrowth, RunsTheShippedExample) {
  const auto months =
      Months({"estimate-growth",
              std::string(OSTRELINA_EXAMPLES_DIR) + "/growth/marandu-campo-grande.json", "--json"});
  ASSERT_EQ(months.size(), 12u);
  // Summer growth under full water supply, none in the cold of mid-winter.
  EXPECT_EQ(months[0]["isna"].get<double>(), 100);
  EXPECT_GT(months[0]["rate"].get<double>(), 20);
  EXPECT_EQ(months[6]["rate"].get<double>(), 0);
}

TEST(CliEstimateGrowth, RefusesABadFileNamingTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* errorText;
  };
  const Case cases[] = {
      {"no latitude", [](auto& d) { d.erase("latitude"); },
       "campo \"latitude\": deve ser informado"},
      {"latitude as text", [](auto& d) { d["latitude"] = "-20"; },
       "campo \"latitude\": deve ser um número"},
      {"latitude off the globe", [](auto& d) { d["latitude"] = 95; }, "campo \"latitude\""},
      {"inside the arctic", [](auto& d) { d["latitude"] = 70; }, "além do círculo polar"},
      {"no soil water", [](auto& d) { d["soil_water_capacity"] = 0; },
       "campo \"soil_water_capacity\""},
      {"negative magnitude", [](auto& d) { d["magnitude"] = -5; }, "campo \"magnitude\""},
      {"misspelt field", [](auto& d) { d["latitud"] = 1; }, "campo desconhecido \"latitud\""},
      {"no species", [](auto& d) { d.erase("species"); }, "campo \"species\""},
      {"optimum at base", [](auto& d) { d["species"]["optimum_temperature"] = 15; },
       "campo \"species.optimum_temperature\""},
      {"no growth per degree", [](auto& d) { d["species"].erase("growth_per_degree"); },
       "campo \"species.growth_per_degree\""},
      {"negative n response", [](auto& d) { d["species"]["n_response"] = -1; },
       "campo \"species.n_response\""},
      {"misspelt species field", [](auto& d) { d["species"]["tbase"] = 15; },
       "campo desconhecido \"species.tbase\""},
      {"eleven doses", [](auto& d) { d["nitrogen"].erase(11); }, "campo \"nitrogen\""},
      {"negative dose", [](auto& d) { d["nitrogen"][4] = -10; }, "campo \"nitrogen[4]\""},
      {"no climate", [](auto& d) { d.erase("climate"); }, "campo \"climate\""},
      {"month missing", [](auto& d) { d["climate"].erase(11); }, "falta o mês 12"},
      {"month twice", [](auto& d) { d["climate"][3]["month"] = 3; }, "mês 3 repetido"},
      {"month 13", [](auto& d) { d["climate"][0]["month"] = 13; }, "campo \"climate[0].month\""},
      {"month 1.5", [](auto& d) { d["climate"][0]["month"] = 1.5; }, "campo \"climate[0].month\""},
      {"minimum above mean", [](auto& d) { d["climate"][5]["tmin"] = 21; },
       "campo \"climate[5].tmin\""},
      {"Fahrenheit", [](auto& d) { d["climate"][0]["tmean"] = 77; }, "campo \"climate[0].tmean\""},
      {"negative rain", [](auto& d) { d["climate"][2]["rain"] = -3; }, "campo \"climate[2].rain\""},
      {"no rain", [](auto& d) { d["climate"][2].erase("rain"); }, "campo \"climate[2].rain\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json doc = Pasture();
    c.spoil(doc);
    const TempFile file("ruim.json", doc.dump());
    const auto result = RunCli({"estimate-growth", file.Path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find(c.errorText), std::string::npos) << result.err;
  }
}

TEST(CliEstimateGrowth, RefusesAnUnreadableFileAndAnUnknownMode) {
  const TempFile good("bom.json", Pasture().dump());
  const TempFile broken("quebrado.json", "{\"latitude\": -20,");
  struct Case {
    std::vector<std::string> args;
    const char* errorText;
  };
  const Case cases[] = {
      {{"estimate-growth", "/nonexistent/pasto.json"}, "não foi possível abrir"},
      {{"estimate-growth", broken.Path()}, "não é um JSON válido"},
      {{"estimate-growth", good.Path(), "--mode", "chuvoso"}, "--mode"},
  };
  for (const auto& c : cases) {
    const auto result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, 1) << c.errorText;
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find(c.errorText), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace ostrelina
