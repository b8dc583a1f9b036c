#include "models/climate_data.h"

#include "common/number_format.h"
#include "common/sim_exceptions.h"

namespace ostrelina {

namespace {
const char* const kWhere = "na tabela de clima";
}

ClimateData::ClimateData(Component* owner)
    : TabledInput(owner),
      FMinT(MakeTable(vr::Temperatura_Minima_2801)),
      FMeanT(MakeTable(vr::Temperatura_Media_2602)),
      FMaxT(MakeTable(vr::Temperatura_Maxima_2603)),
      FRain(MakeTable(vr::Precipitacao_pluviometrica_2604)),
      FRad(MakeTable(vr::Radiacao_Global_2605)) {}

void ClimateData::AddClimateRecord(int month, double tmin, double tmed, double tmax,
                                    double rainfall, double rad) {
  // Everything is checked before any table changes, so the five tables
  // always describe the same months.
  RequireMonth(month, kWhere);
  const std::string where = std::string(kWhere) + " (mês " + std::to_string(month) + ")";
  RequireFinite(tmin, "a temperatura mínima", where);
  RequireFinite(tmed, "a temperatura média", where);
  RequireFinite(tmax, "a temperatura máxima", where);
  RequireNotNegative(rainfall, "a precipitação pluviométrica", where);
  RequireNotNegative(rad, "a radiação global", where);
  if (tmin > tmax) {
    const NumberFormat& format = NumberFormat::Current();
    throw Exception("Temperatura mínima (" + format.General(tmin) + " °C) maior que a máxima (" +
                    format.General(tmax) + " °C) " + where);
  }

  PutMonthlyRecord(*FMinT, month, tmin);
  PutMonthlyRecord(*FMeanT, month, tmed);
  PutMonthlyRecord(*FMaxT, month, tmax);
  PutMonthlyRecord(*FRain, month, rainfall);
  PutMonthlyRecord(*FRad, month, rad);
}

void ClimateData::CheckHasRecords() const {
  if (Count() == 0) {
    throw Exception(
        "Tabela de clima vazia: cadastre o clima mensal da estação meteorológica da fazenda "
        "para simular o pastejo");
  }
}

}  // namespace ostrelina
