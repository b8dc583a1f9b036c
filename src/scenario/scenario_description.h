#pragma once
// A growing/finishing scenario described in plain values, in the terms the
// scenario builder uses (with the units advisors enter: TDN instead of ME,
// degradable protein as % of crude protein, technology factors in percent).
// Read from a scenario file or from the database (the same description
// either way), then applied to the builder by ApplyScenario.

#include <optional>
#include <string>
#include <vector>

#include "common/date_time.h"

namespace ostrelina {

// Composition of a feed, a ration or a herbage fraction.
struct FeedComposition {
  int feedCode = 0;
  double dm = 0;        // dry matter, % of fresh matter
  double tdn = 0;       // total digestible nutrients, % DM
  double ee = 0;        // ether extract, % DM
  double cp = 0;        // crude protein, % DM
  double nAdf = 0;      // N bound to ADF (as protein), % DM
  double dip = 0;       // degradable protein, % of CP
  double npn = 0;       // non-protein N, % of degradable protein
  double ndf = 0, adf = 0, lignin = 0;                  // % DM
  double ca = 0, p = 0, k = 0, s = 0, na = 0, cl = 0, mg = 0;  // % DM
  double co = 0, cu = 0, fe = 0, i = 0, mn = 0, se = 0, zn = 0;  // mg/kg DM
  double vitA = 0, vitD = 0, vitE = 0;                  // IU/kg
  double microbialGrowth = 13;  // g microbial CP per 100 g TDN (rations)
};

struct AnimalsDescription {
  std::string lot;
  int count = 1;
  double initialWeight = 0;       // kg
  std::optional<double> finalWeight;  // kg; the run ends when the mob passes it
  double bodyCondition = 5;       // 1-9
  int matureWeight = 0;           // kg, of the breed
  double matureWeightFactor = 1;  // of the category
  double maintenanceCoef = 1;
  double intakeCoef = 1;
  double proteinCoef = 1;
  double carcassDressing = 52;    // % of live weight
  double intakeAdjustment = 100;  // %
  double proteinAdjustment = 100; // %
};

struct EconomicsDescription {
  double purchasePrice = 0;     // R$ per head
  double nonAnimalCapital = 0;  // R$ per head
  double monthlyCostPerHead = 0;
  double discountRate = 0;      // per year, fraction
};

struct TechnologyDescription {
  std::string name;
  DateTime startDate = 0, endDate = 0;
  double dailyCost = 0;                  // R$ per head per day
  double intakeFactor = 100;             // % (100 = no effect)
  double leanGainFactor = 100;
  double matureWeightFactor = 100;
  double maintenanceFactor = 100;
  double rumenEfficiencyFactor = 100;
};

// Cattle classes of the price quotations, numbered as the database does.
enum class CattleClass { WeanedMale = 1, WeanedFemale, LeanMale, LeanFemale, FatMale, FatFemale };

struct PriceDescription {
  CattleClass cattleClass = CattleClass::FatMale;
  DateTime date = 0;
  double price = 0;  // R$ per arroba
};

struct ClimateMonth {
  int month = 0;
  double tmin = 0, tmean = 0, tmax = 0;  // °C
  double rain = 0;                        // mm
  double radiation = 0;                   // MJ/m²/day
};

struct PaddockDescription {
  int code = 0;
  std::string name;
  double area = 0;               // ha
  double baseTemperature = 0;    // °C, lower base of growth
  double upperTemperature = 0;   // °C, growth no longer rises above it
  double growthPerDegreeDay = 0; // kg DM/ha/day per °C above the base
  double initialLeaf = 0, initialStem = 0, initialDead = 0;  // kg DM/ha
  // Monthly accumulation rates, kg DM/ha/day (month 1..12); empty: growth
  // from degree-days.
  std::vector<std::pair<int, double>> growthRates;
  FeedComposition leaf, stem, dead;
};

struct RationDescription {
  int code = 0;
  std::string name;
  double pricePerTonne = 0;  // R$ per tonne as fed
  FeedComposition composition;
};

enum class FeedingKind { Feedlot, Grazing, GrazingWithSupplement };

struct FeedingRecord {
  FeedingKind kind = FeedingKind::Grazing;
  DateTime startDate = 0;
  int paddock = 0;                      // grazing kinds
  int ration = 0;                       // feedlot ration or supplement
  double grazingEfficiency = 0;         // %
  std::optional<double> residualMass;   // kg DM/ha; none: continuous grazing
  std::optional<double> offered;        // kg as fed per head per day; none: at will
  double losses = 0;                    // %
  double pastureOpportunityCost = 0;    // R$ per ha per month
  double dailyOperatingCost = 0;        // R$ per head per day
};

struct SimulationSettings {
  DateTime startDate = 0, endDate = 0;
  double stepDays = 1;
  double storeIntervalDays = 1;
  std::string timeUnit = "Dias";  // the unit named in exported series
};

struct ScenarioDescription {
  std::string name;
  std::string description;
  SimulationSettings simulation;
  AnimalsDescription animals;
  EconomicsDescription economics;
  std::vector<TechnologyDescription> technologies;
  std::vector<PriceDescription> prices;
  std::vector<ClimateMonth> climate;
  std::vector<PaddockDescription> paddocks;
  std::vector<RationDescription> rations;
  std::vector<FeedingRecord> feedingPlan;
};

}  // namespace ostrelina
