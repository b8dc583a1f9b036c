#include "cli/estimate_growth_command.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "cli/json_input.h"
#include "common/number_format.h"
#include "models/pasture_growth_estimator.h"

namespace ostrelina::cli {
namespace {

struct EstimateGrowthOptions {
  std::string file;
  bool json = false;
  std::string mode = "sequeiro";
};

constexpr std::array<const char*, 12> kMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                     "jul", "ago", "set", "out", "nov", "dez"};

// Temperatures outside this range are taken for a unit or typing mistake.
constexpr double kLowestTemperature = -60;
constexpr double kHighestTemperature = 60;

[[noreturn]] void Refuse(const std::string& field, const std::string& problem) {
  throw std::runtime_error("campo \"" + field + "\": " + problem);
}

std::string Text(double value) { return NumberFormat::Current().General(value); }

void RejectUnknown(const nlohmann::json& object, const std::string& prefix,
                   std::initializer_list<const char*> known) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) throw std::runtime_error("campo desconhecido \"" + prefix + key + "\"");
  }
}

double Number(const nlohmann::json& value, const std::string& field) {
  if (!value.is_number()) Refuse(field, "deve ser um número");
  const double number = value.get<double>();
  if (!std::isfinite(number)) Refuse(field, "número inválido");
  return number;
}

double Required(const nlohmann::json& object, const char* key, const std::string& prefix) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) Refuse(prefix + key, "deve ser informado");
  return Number(*it, prefix + key);
}

double Temperature(const nlohmann::json& object, const char* key, const std::string& prefix) {
  const double celsius = Required(object, key, prefix);
  if (celsius < kLowestTemperature || celsius > kHighestTemperature) {
    Refuse(prefix + key, Text(celsius) + " °C fora do intervalo de " + Text(kLowestTemperature) +
                             " a " + Text(kHighestTemperature) + " °C");
  }
  return celsius;
}

double NotNegative(double value, const std::string& field) {
  if (value < 0) Refuse(field, "não pode ser negativo (" + Text(value) + ")");
  return value;
}

void ReadSpecies(const nlohmann::json& doc, SimpleDmarModel& model) {
  const auto it = doc.find("species");
  if (it == doc.end() || it->is_null()) Refuse("species", "deve ser informado");
  if (!it->is_object()) Refuse("species", "deve ser um objeto");
  const nlohmann::json& species = *it;
  const std::string prefix = "species.";
  RejectUnknown(
      species, prefix,
      {"name", "base_temperature", "optimum_temperature", "growth_per_degree", "n_response"});
  if (species.contains("name") && !species["name"].is_string())
    Refuse("species.name", "deve ser um texto");

  const double base = Temperature(species, "base_temperature", prefix);
  const double optimum = Temperature(species, "optimum_temperature", prefix);
  if (optimum <= base) {
    Refuse("species.optimum_temperature", "temperatura ótima (" + Text(optimum) +
                                              " °C) deve ser maior que a temperatura base (" +
                                              Text(base) + " °C)");
  }
  model.SetInPastureBaseTmin(base);
  model.SetInDmarOptTemperature(optimum);
  model.SetInPastureTminSlope(
      NotNegative(Required(species, "growth_per_degree", prefix), "species.growth_per_degree"));
  model.SetInNResponseRate(
      NotNegative(Required(species, "n_response", prefix), "species.n_response"));
}

// Optional: no list means no nitrogen in any month.
void ReadNitrogen(const nlohmann::json& doc, SimpleDmarModel& model) {
  const auto it = doc.find("nitrogen");
  if (it == doc.end() || it->is_null()) return;
  if (!it->is_array() || it->size() != 12) {
    Refuse("nitrogen", "deve ser uma lista de 12 doses (kg N/ha), de janeiro a dezembro");
  }
  for (int m = 1; m <= 12; ++m) {
    const std::string field = "nitrogen[" + std::to_string(m - 1) + "]";
    model.SetInNApplication(m, NotNegative(Number((*it)[m - 1], field), field));
  }
}

// Twelve rows, one per month, in any order.
void ReadClimate(const nlohmann::json& doc, SimpleDmarModel& model) {
  const auto it = doc.find("climate");
  if (it == doc.end() || it->is_null()) Refuse("climate", "deve ser informado");
  if (!it->is_array()) Refuse("climate", "deve ser uma lista com as normais de cada mês");
  std::array<bool, 13> seen{};
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& row = (*it)[i];
    const std::string prefix = "climate[" + std::to_string(i) + "].";
    if (!row.is_object()) Refuse("climate[" + std::to_string(i) + "]", "deve ser um objeto");
    RejectUnknown(row, prefix, {"month", "tmin", "tmean", "rain"});

    const auto month = row.find("month");
    if (month == row.end() || !month->is_number_integer() || month->get<long long>() < 1 ||
        month->get<long long>() > 12) {
      Refuse(prefix + "month", "deve ser um número inteiro de 1 a 12");
    }
    const int m = month->get<int>();
    if (seen[m]) Refuse(prefix + "month", "mês " + std::to_string(m) + " repetido");
    seen[m] = true;

    const double tmin = Temperature(row, "tmin", prefix);
    const double tmean = Temperature(row, "tmean", prefix);
    if (tmin > tmean) {
      Refuse(prefix + "tmin", "temperatura mínima (" + Text(tmin) + " °C) maior que a média (" +
                                  Text(tmean) + " °C)");
    }
    model.SetInTMin(m, tmin);
    model.SetInTmed(m, tmean);
    model.SetInRain(m, NotNegative(Required(row, "rain", prefix), prefix + "rain"));
  }
  for (int m = 1; m <= 12; ++m) {
    if (!seen[m]) Refuse("climate", "falta o mês " + std::to_string(m));
  }
}

std::unique_ptr<SimpleDmarModel> BuildModel(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  if (!doc.is_object()) throw std::runtime_error("o arquivo deve conter um objeto JSON");
  // "climate_station" names where the normals come from; it is for people.
  RejectUnknown(doc, "",
                {"climate_station", "latitude", "soil_water_capacity", "magnitude", "species", "nitrogen",
                 "climate"});

  auto model = std::make_unique<SimpleDmarModel>();
  const double latitude = Required(doc, "latitude", "");
  if (latitude < -90 || latitude > 90) Refuse("latitude", "deve estar entre -90 e 90 graus");
  model->SetInLat(latitude);

  const double capacity = Required(doc, "soil_water_capacity", "");
  if (capacity <= 0) Refuse("soil_water_capacity", "deve ser maior que zero (mm)");
  model->SetInCAD(capacity);

  double magnitude = 100;
  if (doc.contains("magnitude") && !doc["magnitude"].is_null()) {
    magnitude = NotNegative(Number(doc["magnitude"], "magnitude"), "magnitude");
  }
  model->SetInMagnitude(magnitude);

  ReadSpecies(doc, *model);
  ReadNitrogen(doc, *model);
  ReadClimate(doc, *model);
  return model;
}

int RunEstimateGrowth(const EstimateGrowthOptions& options) {
  if (options.mode != "sequeiro" && options.mode != "irrigado") {
    throw std::runtime_error("--mode deve ser \"sequeiro\" ou \"irrigado\", não \"" + options.mode +
                             "\"");
  }
  const bool irrigated = options.mode == "irrigado";
  const std::unique_ptr<SimpleDmarModel> model = BuildModel(options.file);
  model->Calculate();

  if (options.json) {
    nlohmann::json months = nlohmann::json::array();
    for (int m = 1; m <= 12; ++m) {
      months.push_back({{"month", m},
                        {"etp", model->ETP(m)},
                        {"etr", model->ETR(m)},
                        {"isna", model->ISNA(m) * 100},
                        {"arm", model->ARM(m)},
                        {"potential_rate", model->PotDMAR(m)},
                        {"water_limited_rate", model->DMAR(m)},
                        {"rate", irrigated ? model->PotDMAR(m) : model->DMAR(m)}});
    }
    PrintJson({{"months", months}});
    return 0;
  }

  const NumberFormat& format = NumberFormat::Current();
  std::vector<std::vector<std::string>> rows;
  for (int m = 1; m <= 12; ++m) {
    rows.push_back({kMonthNames[m - 1], format.Number(model->ETP(m), 12, 1),
                    format.Number(model->ETR(m), 12, 1), format.Number(model->ISNA(m) * 100, 12, 1),
                    format.Number(model->ARM(m), 12, 1), format.Number(model->PotDMAR(m), 12, 2),
                    format.Number(model->DMAR(m), 12, 2),
                    format.Number(irrigated ? model->PotDMAR(m) : model->DMAR(m), 12, 2)});
  }
  PrintTable({"Mês", "ETP (mm)", "ETR (mm)", "ISNA (%)", "ARM (mm)", "Taxa potencial",
              "Taxa limitada por água", irrigated ? "Taxa (irrigado)" : "Taxa (sequeiro)"},
             rows);
  fmt::print("Taxas em kg MS/ha/dia.\n");
  return 0;
}

}  // namespace

void RegisterEstimateGrowthCommand(CLI::App& app) {
  auto o = std::make_shared<EstimateGrowthOptions>();
  CLI::App* cmd = app.add_subcommand(
      "estimate-growth",
      "Monthly pasture accumulation rates from site, species, nitrogen and climate normals");
  cmd->add_option("file", o->file, "JSON file describing the site, species, nitrogen and climate")
      ->required();
  cmd->add_flag("--json", o->json, "Print JSON instead of a table");
  cmd->add_option("--mode", o->mode,
                  "Which rate the pasture uses: sequeiro (rain-fed, default) or irrigado");
  cmd->final_callback([o] { throw CLI::RuntimeError(RunEstimateGrowth(*o)); });
}

}  // namespace ostrelina::cli
