/*
 * Fills the five monthly climate tables in lockstep, after validating each month's values. Grazing
 * runs are refused when no month has been given.
 */
#include "models/climate_data.h"

#include "common/number_format.h"
#include "common/sim_exceptions.h"

namespace ostrelina {

namespace {
// Location phrase added to every refusal message; it is extended with the month once the month is
// known to be valid.
const char* const kWhere = "na tabela de clima";
}

ClimateData::ClimateData(Component* owner)
    : TabledInput(owner),
      min_t_(MakeTable(vr::Temperatura_Minima_2801)),
      mean_t_(MakeTable(vr::Temperatura_Media_2602)),
      max_t_(MakeTable(vr::Temperatura_Maxima_2603)),
      rain_(MakeTable(vr::Precipitacao_pluviometrica_2604)),
      rad_(MakeTable(vr::Radiacao_Global_2605)) {}

void ClimateData::AddClimateRecord(int month, double tmin, double tmed, double tmax,
                                    double rainfall, double rad) {
  // Everything is checked before any table changes, so the five tables
  // always describe the same months.
  RequireMonth(month, kWhere);
  // Built after RequireMonth, so the month named in later messages is already within 1..12.
  const std::string where = std::string(kWhere) + " (mês " + std::to_string(month) + ")";
  RequireFinite(tmin, "a temperatura mínima", where);
  RequireFinite(tmed, "a temperatura média", where);
  RequireFinite(tmax, "a temperatura máxima", where);
  RequireNotNegative(rainfall, "a precipitação pluviométrica", where);
  RequireNotNegative(rad, "a radiação global", where);
  // Runs after the finiteness checks, so both compared values are numbers; a minimum equal to the
  // maximum passes.
  if (tmin > tmax) {
    const NumberFormat& format = NumberFormat::Current();
    throw Exception("Temperatura mínima (" + format.General(tmin) + " °C) maior que a máxima (" +
                    format.General(tmax) + " °C) " + where);
  }

  // Only reached once every check has passed, so all five tables receive the same month together.
  PutMonthlyRecord(*min_t_, month, tmin);
  PutMonthlyRecord(*mean_t_, month, tmed);
  PutMonthlyRecord(*max_t_, month, tmax);
  PutMonthlyRecord(*rain_, month, rainfall);
  PutMonthlyRecord(*rad_, month, rad);
}

void ClimateData::CheckHasRecords() const {
  // Counts months through the minimum-temperature table, which holds the same months as the other
  // four.
  if (Count() == 0) {
    throw Exception(
        "Tabela de clima vazia: cadastre o clima mensal da estação meteorológica da fazenda "
        "para simular o pastejo");
  }
}

}  // namespace ostrelina
