/*
 * Checks and stores per-kg cattle prices in six tables, one per class, each built from its own
 * catalogue row. Every adder checks a price's time and value first and only then writes, so a
 * refused price never reaches a table. AddPricesRecord runs all six checks before any write.
 * CheckFatMalePrices lets a caller refuse a run before it reads an empty fat-male table.
 */
#include "models/slaughter_prices.h"

#include <string>

#include "common/number_format.h"
#include "common/sim_exceptions.h"

namespace ostrelina {

namespace {
// Each phrase is appended to "na tabela de preços " so a refusal names its class, e.g. "na tabela
// de preços do boi gordo".
const char* const kFatMale = "do boi gordo";
const char* const kLeanMale = "do boi magro";
const char* const kWeanedMale = "do bezerro";
const char* const kFatFemale = "da vaca gorda";
const char* const kLeanFemale = "da vaca magra";
const char* const kWeanedFemale = "da bezerra";
}  // namespace

SlaughterPriceTable::SlaughterPriceTable(Component* owner)
    : TabledInput(owner),
      fat_male_kg_value_(MakeTable(vr::Preco_boi_gordo_3401)),
      lean_male_kg_value_(MakeTable(vr::Preco_boi_magro_3402)),
      weaned_male_kg_value_(MakeTable(vr::Preco_bezerro_3403)),
      fat_female_kg_value_(MakeTable(vr::Preco_vaca_gorda_3404)),
      lean_female_kg_value_(MakeTable(vr::Preco_vaca_magra_3405)),
      weaned_female_kg_value_(MakeTable(vr::Preco_bezerra_3406)) {}

// Static, so it checks only its arguments and never reads the tables. The price message also
// carries the time, formatted by the current NumberFormat, so a bad price in a long table can be
// found by its date.
void SlaughterPriceTable::CheckPrice(double time, Currency price, const char* classPhrase) {
  const std::string where = std::string("na tabela de preços ") + classPhrase;
  RequireFinite(time, "o tempo do preço", where);
  RequireNotNegative(price.ToDouble(), "o preço",
                     where + " (tempo " + NumberFormat::Current().General(time) + ")");
}

void SlaughterPriceTable::Put(SimpleInputTable& table, double time, Currency price) {
  table.AddTableRecord(time, price.ToDouble());
}

void SlaughterPriceTable::AddPricesRecord(double time, Currency fatMalekgValue,
                                        Currency leanMalekgValue, Currency fatFemalekgValue,
                                        Currency leanFemalekgValue, Currency weanedMalekgValue,
                                        Currency weanedFemalekgValue) {
  // All six checks come before the first Put: if the fourth price is negative, the throw happens
  // while no table has been written, so the tables never hold a partial record.
  CheckPrice(time, fatMalekgValue, kFatMale);
  CheckPrice(time, leanMalekgValue, kLeanMale);
  CheckPrice(time, fatFemalekgValue, kFatFemale);
  CheckPrice(time, leanFemalekgValue, kLeanFemale);
  CheckPrice(time, weanedMalekgValue, kWeanedMale);
  CheckPrice(time, weanedFemalekgValue, kWeanedFemale);
  Put(*fat_male_kg_value_, time, fatMalekgValue);
  Put(*lean_male_kg_value_, time, leanMalekgValue);
  Put(*fat_female_kg_value_, time, fatFemalekgValue);
  Put(*lean_female_kg_value_, time, leanFemalekgValue);
  Put(*weaned_male_kg_value_, time, weanedMalekgValue);
  Put(*weaned_female_kg_value_, time, weanedFemalekgValue);
}

void SlaughterPriceTable::AddFatMalekgValue(double time, Currency price) {
  CheckPrice(time, price, kFatMale);
  Put(*fat_male_kg_value_, time, price);
}

void SlaughterPriceTable::AddLeanMalekgValue(double time, Currency price) {
  CheckPrice(time, price, kLeanMale);
  Put(*lean_male_kg_value_, time, price);
}

void SlaughterPriceTable::AddWeanedMalekgValue(double time, Currency price) {
  CheckPrice(time, price, kWeanedMale);
  Put(*weaned_male_kg_value_, time, price);
}

void SlaughterPriceTable::AddFatFemalekgValue(double time, Currency price) {
  CheckPrice(time, price, kFatFemale);
  Put(*fat_female_kg_value_, time, price);
}

void SlaughterPriceTable::AddLeanFemalekgValue(double time, Currency price) {
  CheckPrice(time, price, kLeanFemale);
  Put(*lean_female_kg_value_, time, price);
}

void SlaughterPriceTable::AddWeanedFemalekgValue(double time, Currency price) {
  CheckPrice(time, price, kWeanedFemale);
  Put(*weaned_female_kg_value_, time, price);
}

void SlaughterPriceTable::CheckFatMalePrices() const {
  // A count of zero means no fat-male price was added by either adder.
  if (fat_male_kg_value_->Count() == 0) {
    throw Exception(
        "Tabela de preços do boi gordo vazia: informe ao menos um preço de venda do boi gordo "
        "para avaliar os animais");
  }
}

}  // namespace ostrelina
