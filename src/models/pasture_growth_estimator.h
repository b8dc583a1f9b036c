#pragma once
// Estimate of a pasture's dry-matter accumulation rate for each calendar
// month, from the site (latitude, soil water capacity), the forage species
// (temperature and nitrogen response), the weather station's monthly normals
// and the nitrogen planned for each month.
//
// A simplified monthly soil water balance — potential evapotranspiration
// from mean temperature and extraterrestrial radiation, storage that decays
// exponentially with the accumulated deficit — gives a water-supply index
// (ISNA = actual / potential evapotranspiration). The index scales a growth
// term driven by the minimum temperature and a nitrogen response, giving a
// rain-fed rate; the same terms without the index give the irrigated
// (potential) rate. The balance is run through the year twice so that
// January starts from the storage December leaves; the second pass gives the
// results.
//
// A plain object: no clock, no links. Months are numbered 1 (January) to 12.

#include <array>

namespace ostrelina {

class SimpleDmarModel {
 public:
  static constexpr int kMonths = 12;

  SimpleDmarModel() = default;

  // Site.
  double InLat() const { return in_lat_; }  // decimal degrees, south negative
  void SetInLat(double v) { in_lat_ = v; }
  double InLong() const { return in_long_; }  // kept with the site; not used
  void SetInLong(double v) { in_long_ = v; }
  double InCAD() const { return in_cad_; }  // available water capacity of the soil, mm
  void SetInCAD(double v) { in_cad_ = v; }
  // Scaling of the temperature-driven growth term, percent.
  double InMagnitude() const { return in_magnitude_; }
  void SetInMagnitude(double v) { in_magnitude_ = v; }

  // Forage species.
  double InPastureBaseTmin() const { return in_pasture_base_tmin_; }  // °C
  void SetInPastureBaseTmin(double v) { in_pasture_base_tmin_ = v; }
  // Growth per degree of minimum temperature above the base, kg DM/ha/day/°C.
  double InPastureTminSlope() const { return in_pasture_t_min_slope_; }
  void SetInPastureTminSlope(double v) { in_pasture_t_min_slope_ = v; }
  // Upper base temperature of the species; kept with the species, not used.
  double InPastureTsup() const { return in_pasture_t_sup_; }
  void SetInPastureTsup(double v) { in_pasture_t_sup_ = v; }
  double InDmarOptTemperature() const { return in_opt_temperature_; }  // °C
  void SetInDmarOptTemperature(double v) { in_opt_temperature_ = v; }
  double InNResponseRate() const { return in_n_response_rate_; }  // kg DM / kg N
  void SetInNResponseRate(double v) { in_n_response_rate_ = v; }

  // Monthly inputs. A month outside 1..12 is ignored.
  void SetInRain(int month, double mm);             // rainfall, mm/month
  void SetInNApplication(int month, double kgNHa);  // nitrogen applied, kg N/ha
  void SetInTMin(int month, double celsius);        // mean minimum temperature
  void SetInTmed(int month, double celsius);        // mean temperature

  // Runs the balance and the growth terms for the twelve months. Throws
  // Exception, before any output changes, for inputs the arithmetic cannot
  // take: a latitude outside -90..90 or so close to a pole that some month
  // has polar day or night, a soil water capacity not above 0, and an optimum
  // temperature not above the base temperature.
  void Calculate();

  // Results by month (1..12); another month throws Exception.
  // Potential and actual evapotranspiration, mm/month.
  double ETP(int month) const { return At(etp_, month); }
  double ETR(int month) const { return At(etr_, month); }
  // Water-requirement satisfaction index, ETR / ETP, 0..1.
  double ISNA(int month) const { return At(isna_, month); }
  // Soil water at the end of the month, mm.
  double ARM(int month) const { return At(arm_, month); }
  // Irrigated (potential) and rain-fed (water-limited) rates, kg DM/ha/day.
  double PotDMAR(int month) const { return At(pot_dmar_, month); }
  double DMAR(int month) const { return At(dmar_, month); }

  // Extraterrestrial radiation of the last day of the month at the site's
  // latitude, MJ/m²/day, as of the last Calculate.
  double Ra(int month) const { return At(aux_ra_, month); }

 private:
  // Index 0 is unused so that months read as 1..12.
  using MonthArray = std::array<double, kMonths + 1>;

  static double At(const MonthArray& values, int month);
  static bool IsMonth(int month) { return month >= 1 && month <= kMonths; }

  void CheckInputs() const;
  void CalcRadiation();
  // Growth response to a temperature: degrees above the base, capped at the
  // optimum, times the growth per degree.
  double TemperatureResponse(double celsius) const;
  double PotentialET(int month) const;

  double in_lat_ = 0;
  double in_long_ = 0;
  double in_cad_ = 0;
  double in_magnitude_ = 0;
  double in_pasture_base_tmin_ = 0;
  double in_pasture_t_min_slope_ = 0;
  double in_pasture_t_sup_ = 0;
  double in_opt_temperature_ = 0;
  double in_n_response_rate_ = 0;
  MonthArray in_rain_{};
  MonthArray in_n_application_{};
  MonthArray in_t_min_{};
  MonthArray in_tmed_{};

  MonthArray aux_ra_{};
  MonthArray etp_{};
  MonthArray etr_{};
  MonthArray isna_{};
  MonthArray arm_{};
  MonthArray pot_dmar_{};
  MonthArray dmar_{};
};

}  // namespace ostrelina
