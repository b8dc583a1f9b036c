#pragma once
// The monthly accumulation rates of a pasture estimated from the library:
// the plot's farm (latitude) and soil (water capacity), the forage species'
// temperature and nitrogen response, the twelve monthly normals of the
// farm's weather station and the nitrogen planned for each month, run
// through the pasture growth estimator of the core (SimpleDmarModel).
//
// Inputs the estimator cannot take are refused with a message the person
// can act on (a farm without a station, a station missing a month, a plot
// without soil), before anything is computed.

#include <array>

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace ostrelina {

class SimpleDmarModel;

// What "Utilizar Estimativa" asks for: replace the entered rates by the
// rain-fed or the irrigated estimate, or only show the estimates.
enum class GrowthEstimateMode { RainFed = 0, Irrigated = 1, Keep = 2 };

struct MonthlyGrowthEstimate {
  double rain_fed = 0;   // kg DM/ha/day, water-limited
  double irrigated = 0;  // kg DM/ha/day, potential
  double isna = 0;       // water-requirement satisfaction index, %
};

using GrowthEstimate = std::array<MonthlyGrowthEstimate, 12>;

// The estimator's inputs as read from the library, months 1..12 at index 0..11.
struct PastureGrowthInputs {
  QString station;           // the station's name, for messages
  double latitude = 0;       // of the plot's farm
  double soil_capacity = 0;  // mm
  double base_temperature = 0, upper_temperature = 0, optimum_temperature = 0;
  double growth_per_degree = 0, n_response = 0;
  std::array<double, 12> rain{}, tmin{}, tmean{};
};

// Reads the inputs of the plot `plot` and the species `species`. Throws
// ERecordRefused when the farm has no station, the station lacks a month,
// the plot has no soil or the species no growth parameters.
PastureGrowthInputs ReadPastureGrowthInputs(const QSqlDatabase& database, const QVariant& plot,
                                            const QVariant& species);

// Sets the model's inputs as the pasture registry estimates: `magnitude` in
// percent, `nitrogen` in kg N/ha for each month.
void SetUpGrowthModel(SimpleDmarModel& model, const PastureGrowthInputs& inputs, double magnitude,
                      const std::array<double, 12>& nitrogen);

// Reads the inputs and runs the estimator.
GrowthEstimate EstimatePastureGrowth(const QSqlDatabase& database, const QVariant& plot, const QVariant& species,
                                     double magnitude, const std::array<double, 12>& nitrogen);

// The monthly normals of a farm's weather station, as the pasture window
// charts them, months 1..12 at index 0..11; a month the station does not
// give has `present` false. `station` is empty when the farm has none.
struct StationNormals {
  QString station;
  std::array<bool, 12> present{};
  std::array<double, 12> tmin{}, tmean{}, tmax{}, rain{};
  std::array<bool, 12> rain_given{};
};
StationNormals ReadStationNormals(const QSqlDatabase& database, int farm);

// "janeiro" ... "dezembro".
QString MonthName(int month);

}  // namespace ostrelina
