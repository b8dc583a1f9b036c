/*
 * Collects, checks and runs the inputs of the pasture growth estimator for a plot and a forage
 * species. ReadPastureGrowthInputs reads the plot's farm, soil and weather station, the species'
 * forage parameters and one climate row per month. It throws an ERecordRefused warning at the
 * first input that is missing. SetUpGrowthModel copies those inputs, the magnitude and the monthly
 * nitrogen into a SimpleDmarModel. EstimatePastureGrowth chains the two, runs Calculate and reads
 * back three values per month. ReadStationNormals reads the same climate rows for charting and
 * never refuses.
 */
#include "workflow/pasture_growth_estimate.h"

#include <QSqlQuery>

#include "common/sim_exceptions.h"
#include "models/pasture_growth_estimator.h"
#include "workflow/record_refusal.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

// Every refusal here is a warning; [[noreturn]] lets a caller use it in place of a return, as
// after a failed next().
[[noreturn]] void Refuse(const QString& text) { throw ERecordRefused(text, RefusalKind::Warning); }

}  // namespace

QString MonthName(int month) {
  static const char* const kNames[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                       "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  // Month 1 is "janeiro"; any value outside 1 to 12 gives an empty string.
  return month >= 1 && month <= 12 ? QString::fromUtf8(kNames[month - 1]) : QString();
}

PastureGrowthInputs ReadPastureGrowthInputs(const QSqlDatabase& database, const QVariant& plot,
                                            const QVariant& species) {
  using sql::Executar;
  PastureGrowthInputs in;
  // The LEFT JOINs keep the plot row when the soil or the station is missing, so those cases reach
  // their own messages below. The inner join to FAZENDA makes a plot without a farm look like no
  // plot chosen.
  QSqlQuery site = Executar(database,
                            QStringLiteral("SELECT G.NOME_GLEBA, F.NOME_FAZENDA, F.LATITUDE, F.ID_ESTACAO, "
                                           "S.CAP_ARMAZENAMENTO, E.NOME_ESTACAO FROM GLEBA G "
                                           "JOIN FAZENDA F ON F.ID_FAZENDA = G.ID_FAZENDA "
                                           "LEFT JOIN SOLO S ON S.ID_SOLO = G.ID_SOLO "
                                           "LEFT JOIN ESTACAO E ON E.ID_ESTACAO = F.ID_ESTACAO "
                                           "WHERE G.ID_GLEBA = ?"),
                            {plot});
  // No row means the plot key is null or unknown.
  if (!site.next()) Refuse(QStringLiteral("Escolha o piquete da pastagem antes de estimar."));
  const QString plotName = site.value(0).toString().trimmed();
  const QString farmName = site.value(1).toString().trimmed();
  in.latitude = site.value(2).toDouble();
  const QString station = site.value(3).toString().trimmed();
  // Column 5 is null when the farm names a station with no ESTACAO row, which is refused the same
  // way as a farm with no station.
  if (station.isEmpty() || site.value(5).isNull())
    Refuse(QStringLiteral("A fazenda \"%1\" não tem estação meteorológica. Informe a estação no cadastro da "
                          "fazenda para estimar as taxas de acúmulo.")
               .arg(farmName));
  in.station = site.value(5).toString().trimmed();
  // Written as !(x > 0), so a zero, negative or NaN capacity is refused.
  if (site.value(4).isNull() || !(site.value(4).toDouble() > 0))
    Refuse(QStringLiteral("O piquete \"%1\" não tem solo com capacidade de armazenamento de água informada.")
               .arg(plotName));
  in.soil_capacity = site.value(4).toDouble();

  QSqlQuery forage = Executar(database,
                              QStringLiteral("SELECT C.NOME_CULTURA, F.TEMP_BASE_INF, F.TEMP_BASE_SUP, F.TEMP_OTIMA, "
                                             "F.TAXA_ACM_MAX, F.RESP_NITROGENIO FROM CULTURA C "
                                             "LEFT JOIN FORRAGEIRA F ON F.ID_CULTURA = C.ID_CULTURA "
                                             "WHERE C.ID_CULTURA = ?"),
                              {species});
  if (!forage.next()) Refuse(QStringLiteral("Escolha a espécie forrageira da pastagem antes de estimar."));
  // A null base temperature here means the species has no FORRAGEIRA row, because the LEFT JOIN
  // gave nulls, or that the column is empty. The other parameters are not checked for null and
  // read as 0.
  if (forage.value(1).isNull())
    Refuse(QStringLiteral("A espécie \"%1\" não tem os parâmetros de crescimento de uma forrageira.")
               .arg(forage.value(0).toString().trimmed()));
  in.base_temperature = forage.value(1).toDouble();
  in.upper_temperature = forage.value(2).toDouble();
  in.optimum_temperature = forage.value(3).toDouble();
  in.growth_per_degree = forage.value(4).toDouble();
  in.n_response = forage.value(5).toDouble();
  // The optimum must exceed the base; equal values are refused as well.
  if (!(in.optimum_temperature > in.base_temperature))
    Refuse(QStringLiteral("A espécie \"%1\" tem temperatura ótima que não supera a temperatura base.")
               .arg(forage.value(0).toString().trimmed()));

  // One row per month; the shipped normals and the stations of the user are
  // dated differently, so the month alone identifies a row.
  std::array<bool, 12> seen{};
  // Rows arrive in date order, so for a month given on several dates the earliest complete row is
  // kept.
  QSqlQuery climate = Executar(database,
                               QStringLiteral("SELECT EXTRACT(MONTH FROM DATA_CLIMA), TEMP_MIN, TEMP_MED, PRECIPTACAO "
                                              "FROM CLIMA WHERE ID_ESTACAO = ? ORDER BY DATA_CLIMA"),
                               {station});
  while (climate.next()) {
    const int m = climate.value(0).toInt();
    if (m < 1 || m > 12 || seen[m - 1]) continue;
    // A row with any of the three values null is skipped without marking its month, so a later
    // complete row can still fill that month.
    if (climate.value(1).isNull() || climate.value(2).isNull() || climate.value(3).isNull()) continue;
    seen[m - 1] = true;
    in.tmin[m - 1] = climate.value(1).toDouble();
    in.tmean[m - 1] = climate.value(2).toDouble();
    in.rain[m - 1] = climate.value(3).toDouble();
  }
  // The first month still missing is named, e.g. "março" when only March lacks a complete row;
  // nothing is returned until all twelve months are filled.
  for (int m = 1; m <= 12; ++m)
    if (!seen[m - 1])
      Refuse(QStringLiteral("A estação \"%1\" não tem as normais climáticas de %2; complete-as em Dados Climáticos "
                            "antes de estimar.")
                 .arg(in.station, MonthName(m)));
  return in;
}

// Unlike ReadPastureGrowthInputs, this never refuses. A farm with no station, or with one that has
// no ESTACAO row, gives an empty station name and every month absent.
StationNormals ReadStationNormals(const QSqlDatabase& database, int farm) {
  StationNormals normals;
  QSqlQuery site = sql::Executar(database,
                                 QStringLiteral("SELECT F.ID_ESTACAO, E.NOME_ESTACAO FROM FAZENDA F "
                                                "JOIN ESTACAO E ON E.ID_ESTACAO = F.ID_ESTACAO WHERE F.ID_FAZENDA = ?"),
                                 {farm});
  if (!site.next()) return normals;
  const QString station = site.value(0).toString().trimmed();
  normals.station = site.value(1).toString().trimmed();
  // The first row of each month, as the estimator takes it.
  QSqlQuery climate = sql::Executar(database,
                                    QStringLiteral("SELECT EXTRACT(MONTH FROM DATA_CLIMA), TEMP_MIN, TEMP_MED, TEMP_MAX, "
                                                   "PRECIPTACAO FROM CLIMA WHERE ID_ESTACAO = ? ORDER BY DATA_CLIMA"),
                                    {station});
  while (climate.next()) {
    const int m = climate.value(0).toInt();
    // The first row of a month is taken even when its values are null. Its temperatures then read
    // as 0, and only the rain records that it was not given, in rain_given.
    if (m < 1 || m > 12 || normals.present[m - 1]) continue;
    normals.present[m - 1] = true;
    normals.tmin[m - 1] = climate.value(1).toDouble();
    normals.tmean[m - 1] = climate.value(2).toDouble();
    normals.tmax[m - 1] = climate.value(3).toDouble();
    normals.rain_given[m - 1] = !climate.value(4).isNull();
    normals.rain[m - 1] = climate.value(4).toDouble();
  }
  return normals;
}

void SetUpGrowthModel(SimpleDmarModel& model, const PastureGrowthInputs& in, double magnitude,
                      const std::array<double, 12>& nitrogen) {
  // The magnitude is passed on unchanged, in percent, like the other inputs; all of them are set
  // before Calculate runs.
  model.SetInMagnitude(magnitude);
  model.SetInLat(in.latitude);
  model.SetInCAD(in.soil_capacity);
  model.SetInPastureBaseTmin(in.base_temperature);
  model.SetInPastureTsup(in.upper_temperature);
  model.SetInDmarOptTemperature(in.optimum_temperature);
  model.SetInPastureTminSlope(in.growth_per_degree);
  model.SetInNResponseRate(in.n_response);
  // The model's setters take months 1 to 12, while the arrays hold them at indexes 0 to 11.
  for (int m = 1; m <= 12; ++m) {
    model.SetInRain(m, in.rain[m - 1]);
    model.SetInTMin(m, in.tmin[m - 1]);
    model.SetInTmed(m, in.tmean[m - 1]);
    model.SetInNApplication(m, nitrogen[m - 1]);
  }
}

GrowthEstimate EstimatePastureGrowth(const QSqlDatabase& database, const QVariant& plot, const QVariant& species,
                                     double magnitude, const std::array<double, 12>& nitrogen) {
  const PastureGrowthInputs inputs = ReadPastureGrowthInputs(database, plot, species);
  SimpleDmarModel model;
  SetUpGrowthModel(model, inputs, magnitude, nitrogen);
  // A failure inside the estimator becomes the same kind of warning as a missing input, with the
  // estimator's own message appended.
  try {
    model.Calculate();
  } catch (const Exception& e) {
    Refuse(QStringLiteral("Não foi possível estimar as taxas de acúmulo: %1").arg(QString::fromStdString(e.Message())));
  }
  GrowthEstimate estimate;
  for (int m = 1; m <= 12; ++m)
    estimate[m - 1] = {model.DMAR(m), model.PotDMAR(m), model.ISNA(m) * 100};
  return estimate;
}

}  // namespace ostrelina
