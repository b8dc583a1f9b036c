#pragma once
// The words people read on results, charts and grids, kept in one place:
// every unit a result may carry, spelled one way ("kg/dia", "R$/@",
// "% do PV", "% da MS"), the captions of the grids' fixed columns and of
// the windows' fixed labels, and how a variable is labelled with its unit.
// The catalogue of outputs, the result grids, the analysis, the comparison
// and the chart grids all take their words from here, so that a caption
// reads the same wherever it appears.

#include <span>
#include <string>
#include <string_view>

namespace ostrelina::vocab {

// Units. A catalogue row's unit is one of these (or empty: dates, inputs).
namespace unit {
inline constexpr std::string_view kNone = "-";
inline constexpr std::string_view kScore = "1-9";  // body condition score
inline constexpr std::string_view kKg = "kg";
inline constexpr std::string_view kKgPerDay = "kg/dia";
inline constexpr std::string_view kKgPerHead = "kg/cab";
inline constexpr std::string_view kKgPerHeadDay = "kg/cab/dia";
inline constexpr std::string_view kKgDmPerHeadDay = "kg MS/cab/dia";
inline constexpr std::string_view kKgAsFedPerHeadDay = "kg MO/cab/dia";
inline constexpr std::string_view kKgPerHaDay = "kg/ha/dia";
inline constexpr std::string_view kKgDm = "kg MS";
inline constexpr std::string_view kKgDmPerHa = "kg MS/ha";
inline constexpr std::string_view kKgDmPerHaDay = "kg MS/ha/dia";
inline constexpr std::string_view kFeedConversion = "kg MS/kg GPV";
inline constexpr std::string_view kGrowthEfficiency = "kg GPV/kg MS";
inline constexpr std::string_view kGramsPerDay = "g/dia";
inline constexpr std::string_view kMgPerDay = "mg/dia";
inline constexpr std::string_view kMgPerKg = "mg/kg";
inline constexpr std::string_view kMgPerKgDm = "mg/kg MS";
inline constexpr std::string_view kIuPerKg = "UI/kg";
inline constexpr std::string_view kIuPerDay = "UI/dia";
inline constexpr std::string_view kPercent = "%";
inline constexpr std::string_view kPercentOfDm = "% da MS";
inline constexpr std::string_view kPercentOfCp = "% da PB";
inline constexpr std::string_view kPercentOfDip = "% da PDR";
inline constexpr std::string_view kPercentOfTdn = "% do NDT";
inline constexpr std::string_view kPercentOfLiveWeight = "% do PV";
inline constexpr std::string_view kPercentPerYear = "%/ano";
inline constexpr std::string_view kPercentOfGrowth = "% da produção";
inline constexpr std::string_view kMcalPerKg = "Mcal/kg";
inline constexpr std::string_view kMcalPerKgDm = "Mcal/kg MS";
inline constexpr std::string_view kMcalPerDay = "Mcal/dia";
inline constexpr std::string_view kHead = "cab";
inline constexpr std::string_view kHeadPerHa = "cab/ha";
inline constexpr std::string_view kHectares = "ha";
inline constexpr std::string_view kDays = "dias";
inline constexpr std::string_view kDaysPerArroba = "dias/@";
inline constexpr std::string_view kArrobaPerHa = "@/ha";
inline constexpr std::string_view kMm = "mm";
inline constexpr std::string_view kCelsius = "°C";
inline constexpr std::string_view kRadiation = "MJ/m²/dia";
inline constexpr std::string_view kReais = "R$";
inline constexpr std::string_view kReaisPerArroba = "R$/@";
inline constexpr std::string_view kReaisPerKg = "R$/kg";
inline constexpr std::string_view kReaisPerHead = "R$/cab";
inline constexpr std::string_view kReaisPerHeadDay = "R$/cab/dia";
inline constexpr std::string_view kReaisPerHa = "R$/ha";
inline constexpr std::string_view kReaisPerHaMonth = "R$/ha/mês";
inline constexpr std::string_view kReaisPerTonne = "R$/t";
inline constexpr std::string_view kReaisPerTonneDm = "R$/t MS";
inline constexpr std::string_view kReaisPerTonneAsFed = "R$/t MO";
}  // namespace unit

// Every unit above, once.
std::span<const std::string_view> Units();
bool IsUnit(std::string_view text);

// Captions of the grids' fixed columns and of the windows' fixed labels.
namespace caption {
inline constexpr std::string_view kType = "Tipo";
inline constexpr std::string_view kVariable = "Variável";
inline constexpr std::string_view kUnit = "Unidade";
inline constexpr std::string_view kWholeRun = "Ciclo";  // the whole run, beside its periods
inline constexpr std::string_view kPeriod = "Período";
inline constexpr std::string_view kDay = "Dia";
inline constexpr std::string_view kDate = "Data";
inline constexpr std::string_view kScenario = "Cenário";
inline constexpr std::string_view kFarm = "Fazenda";
inline constexpr std::string_view kCreated = "Data de Criação";
inline constexpr std::string_view kLastAccess = "Data do Último Acesso";
inline constexpr std::string_view kVariableType = "Tipo de variável";
inline constexpr std::string_view kAllTypes = "Todos os tipos";
inline constexpr std::string_view kTheme = "Tema";
inline constexpr std::string_view kVersion = "Versão";
inline constexpr std::string_view kScenarioStatus = "Status do cenário";
inline constexpr std::string_view kDaysSinceStart = "Dias desde o início de cada cenário";
}  // namespace caption

// Titles of the charts: the run's chart pages and the comparison's.
namespace chart {
inline constexpr std::string_view kLiveWeight = "Peso Vivo";
inline constexpr std::string_view kAverageDailyGain = "Ganho Médio Diário";
inline constexpr std::string_view kAverageGain = "Ganho de Peso Médio";
inline constexpr std::string_view kGainRate = "Taxa de Ganho de Peso";
inline constexpr std::string_view kLiveWeightGainRate = "Taxa de Ganho de Peso Vivo";
inline constexpr std::string_view kTdn = "NDT";
inline constexpr std::string_view kCp = "PB";
inline constexpr std::string_view kDip = "PDR";
inline constexpr std::string_view kCa = "Ca";
inline constexpr std::string_view kP = "P";
inline constexpr std::string_view kDietTdn = "NDT da Dieta";
inline constexpr std::string_view kDietCp = "PB da Dieta";
inline constexpr std::string_view kDietDip = "PDR da Dieta";
inline constexpr std::string_view kDietCa = "Ca da Dieta";
inline constexpr std::string_view kDietP = "P da Dieta";
inline constexpr std::string_view kHerbageMass = "Massa de Forragem";
inline constexpr std::string_view kLeafMass = "Massa de Folhas";
inline constexpr std::string_view kStemMass = "Massa de Hastes";
inline constexpr std::string_view kDeadMass = "Massa de Material Morto";
inline constexpr std::string_view kAccumulationRate = "Taxa de Acúmulo de Forragem";
inline constexpr std::string_view kIntake = "IMS";
inline constexpr std::string_view kDailyIntake = "IMS Total Diária";
inline constexpr std::string_view kLeafIntake = "IMS de Folhas";
inline constexpr std::string_view kStemIntake = "IMS de Hastes";
inline constexpr std::string_view kDeadIntake = "IMS de Material Morto";
inline constexpr std::string_view kIntakeOfLiveWeight = "IMS em % do PV";
inline constexpr std::string_view kBodyCondition = "Condição Corporal";
inline constexpr std::string_view kFatPercent = "Porcentagem de Gordura";
}  // namespace chart

// Every chart title above, once.
std::span<const std::string_view> ChartTitles();
bool IsChartTitle(std::string_view text);

// Every caption above, once.
std::span<const std::string_view> Captions();
bool IsCaption(std::string_view text);

// "Período 3".
std::string PeriodCaption(int period);
// A variable as grids and chart axes label it: "Peso Vivo (kg)"; the name
// alone when it has no unit.
std::string VariableLabel(std::string_view name, std::string_view unit);

}  // namespace ostrelina::vocab
