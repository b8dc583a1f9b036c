#include "models/pasture_growth_estimator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_format.h"
#include "common/sim_exceptions.h"

namespace ostrelina {

namespace {

constexpr double kDegToRad = 0.017453292519943295;  // π/180

// Days of each month (a typical year: February has 28) and the day of the
// year on which each month ends; index 0 unused.
constexpr std::array<int, 13> kDaysInMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<int, 13> kMonthEndDay = {0,   31,  59,  90,  120, 151, 181,
                                              212, 243, 273, 304, 334, 365};

// Solar declination on day of the year `day`, degrees.
double Declination(int day) { return 23.45 * std::sin((day - 80) * 360 / 365.0 * kDegToRad); }

// -tan(φ)·tan(δ): the cosine of the sunset hour angle. Outside [-1, 1] the
// sun does not set (or rise) that day.
double CosSunsetAngle(double latRad, int day) {
  return -std::tan(latRad) * std::tan(Declination(day) * kDegToRad);
}

std::string Degrees(double value) { return NumberFormat::Current().General(value); }

}  // namespace

void SimpleDmarModel::SetInRain(int month, double mm) {
  if (IsMonth(month)) in_rain_[month] = mm;
}

void SimpleDmarModel::SetInNApplication(int month, double kgNHa) {
  if (IsMonth(month)) in_n_application_[month] = kgNHa;
}

void SimpleDmarModel::SetInTMin(int month, double celsius) {
  if (IsMonth(month)) in_t_min_[month] = celsius;
}

void SimpleDmarModel::SetInTmed(int month, double celsius) {
  if (IsMonth(month)) in_tmed_[month] = celsius;
}

double SimpleDmarModel::At(const MonthArray& values, int month) {
  if (!IsMonth(month)) {
    throw Exception("Mês inválido (" + std::to_string(month) + "): os meses vão de 1 a 12");
  }
  return values[month];
}

void SimpleDmarModel::CheckInputs() const {
  // Written so that a value that is not a number fails too.
  if (!(std::fabs(in_lat_) <= 90)) {
    throw Exception("Latitude (" + Degrees(in_lat_) + "°) fora do intervalo de -90° a 90°");
  }
  const double latRad = in_lat_ * kDegToRad;
  for (int m = 1; m <= kMonths; ++m) {
    if (!(std::fabs(CosSunsetAngle(latRad, kMonthEndDay[m])) <= 1)) {
      throw Exception("Latitude (" + Degrees(in_lat_) + "°) além do círculo polar: no fim do mês " +
                      std::to_string(m) +
                      " o sol não nasce ou não se põe, e a radiação extraterrestre não pode "
                      "ser estimada");
    }
  }
  if (!(in_cad_ > 0)) {
    throw Exception("Capacidade de armazenamento de água do solo (" + Degrees(in_cad_) +
                    " mm) deve ser maior que zero");
  }
  if (!(in_opt_temperature_ > in_pasture_base_tmin_)) {
    throw Exception("Temperatura ótima da forrageira (" + Degrees(in_opt_temperature_) +
                    " °C) deve ser maior que a temperatura base (" + Degrees(in_pasture_base_tmin_) +
                    " °C)");
  }
}

void SimpleDmarModel::CalcRadiation() {
  const double lat = in_lat_ * kDegToRad;
  for (int m = 1; m <= kMonths; ++m) {
    const int day = kMonthEndDay[m];
    const double b = day * 360 / 365.0;
    const double dr = 1 + 0.033 * std::cos(b * kDegToRad);  // inverse relative Earth-Sun distance
    const double decl = Declination(day) * kDegToRad;
    const double sunset = std::acos(CosSunsetAngle(lat, day)) / kDegToRad;  // degrees
    aux_ra_[m] = 37.6 * dr *
                (sunset * kDegToRad * std::sin(lat) * std::sin(decl) +
                 std::cos(lat) * std::cos(decl) * std::sin(sunset * kDegToRad));
  }
}

double SimpleDmarModel::TemperatureResponse(double celsius) const {
  return (std::min(celsius, in_opt_temperature_) - in_pasture_base_tmin_) * in_pasture_t_min_slope_;
}

double SimpleDmarModel::PotentialET(int month) const {
  // Below 0 °C mean temperature there is no evaporative demand; the linear
  // formula would give a negative evapotranspiration.
  return std::max(0.0, 0.01 * kDaysInMonth[month] * in_tmed_[month] * aux_ra_[month] / 2.45);
}

void SimpleDmarModel::Calculate() {
  CheckInputs();
  CalcRadiation();

  // Twice through the year: the second January follows the first December,
  // and the second pass leaves the results.
  double previousBalance = in_rain_[12] - PotentialET(12);
  for (int step = 0; step < 2 * kMonths; ++step) {
    const int m = step % kMonths + 1;
    const int before = m == 1 ? kMonths : m - 1;

    etp_[m] = PotentialET(m);
    const double balance = in_rain_[m] - etp_[m];

    // A surplus refills the profile; a deficit empties it exponentially with
    // the deficit of this month and, if it too was dry, the month before.
    if (balance >= 0) {
      arm_[m] = in_cad_;
    } else {
      const double deficit = balance + (previousBalance <= 0 ? previousBalance : 0);
      arm_[m] = in_cad_ * std::exp(deficit / in_cad_);
    }
    const double storageChange = step == 0 ? 0 : arm_[m] - arm_[before];

    etr_[m] = balance > 0 ? etp_[m] : std::min(etp_[m], in_rain_[m] + std::fabs(storageChange));
    isna_[m] = etp_[m] > 0 ? etr_[m] / etp_[m] : 0;

    if (in_t_min_[m] > in_pasture_base_tmin_) {
      const double growth = TemperatureResponse(in_t_min_[m]) * in_magnitude_ / 100;
      // Share of the nitrogen response the temperature allows: the degrees
      // above the base as a fraction of those at the optimum (the growth per
      // degree cancels, so a species without a temperature term still
      // responds to nitrogen).
      const double warmth = (std::min(in_t_min_[m], in_opt_temperature_) - in_pasture_base_tmin_) /
                            (in_opt_temperature_ - in_pasture_base_tmin_);
      const double nResponse = 1 - std::exp(-4 * warmth);
      pot_dmar_[m] = nResponse * in_n_response_rate_ * in_n_application_[m] / kDaysInMonth[m] + growth;
      dmar_[m] = nResponse * in_n_response_rate_ * isna_[m] * in_n_application_[m] / kDaysInMonth[m] +
                  growth * isna_[m];
    } else {
      pot_dmar_[m] = 0;
      dmar_[m] = 0;
    }

    previousBalance = balance;
  }
}

}  // namespace ostrelina
