/*
 * Validates each monthly pasture accumulation rate and stores it in a table, which publishes the
 * rate as a day-by-day output.
 */
#include "models/pasture_accumulation.h"

#include <string>

namespace ostrelina {

PastureAccumulation::PastureAccumulation(Component* owner)
    : TabledInput(owner), growth_rates_(MakeTable(vr::TAF_7200)) {}

// The month is checked before the rate, so a bad month is reported first. The rate message adds
// the month, for example "(mês 3)".
void PastureAccumulation::AddPGRRecord(int month, double rate) {
  const std::string where = "na tabela de taxas de acúmulo de forragem";
  RequireMonth(month, where);
  RequireNotNegative(rate, "a taxa de acúmulo de forragem",
                     where + " (mês " + std::to_string(month) + ")");
  PutMonthlyRecord(*growth_rates_, month, rate);
}

}  // namespace ostrelina
