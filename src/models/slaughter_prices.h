#pragma once
// Cattle prices per kg for six classes — fat, lean and weaned, male and
// female — published day by day for the run's current date; the economics
// model values the animals with them. Prices arrive as money and are kept as
// plain numbers of reais (2.5 R$/kg is published as 2.5). Like the monthly
// tables, each class is read by the day of the year of the current date, so
// a price's time is taken as a date.
//
// A class may have no price at all (a price group need not quote every
// class, and diet-formulation runs give none): its output then reads -1
// (not given). Economics reads only the fat-male price, so it is the one
// that must check, through CheckFatMalePrices, before using it.

#include <memory>

#include "common/currency.h"
#include "models/tabled_input.h"

namespace ostrelina {

class SlaughterPriceTable : public TabledInput {
public:
  explicit SlaughterPriceTable(Component* owner);

  // The six prices at one time (note the argument order, which is not the
  // table order). Refuses a time that is not a number and a negative price;
  // a refused record changes nothing. A price of 0 is accepted: it stands
  // for a class not quoted before the scenario starts.
  void AddPricesRecord(double time, Currency fatMalekgValue, Currency leanMalekgValue,
                       Currency fatFemalekgValue, Currency leanFemalekgValue,
                       Currency weanedMalekgValue, Currency weanedFemalekgValue);
  // One class each, with the same refusals.
  void AddFatMalekgValue(double time, Currency price);
  void AddLeanMalekgValue(double time, Currency price);
  void AddWeanedMalekgValue(double time, Currency price);
  void AddFatFemalekgValue(double time, Currency price);
  void AddLeanFemalekgValue(double time, Currency price);
  void AddWeanedFemalekgValue(double time, Currency price);

  // The largest fat-male price ever added, R$/kg; -1 when there is none.
  double MaxFatMalekgValue() const { return fat_male_kg_value_->MaxValue(); }

  // Refuses, with a message naming the missing prices, a run that values
  // its animals at the fat-male price when no such price was given.
  void CheckFatMalePrices() const;

  // The table outputs economics links to.
  OutputVariable& FatMalekgValue() const { return fat_male_kg_value_->OutValue(); }
  OutputVariable& LeanMalekgValue() const { return lean_male_kg_value_->OutValue(); }
  OutputVariable& WeanedMalekgValue() const { return weaned_male_kg_value_->OutValue(); }
  OutputVariable& FatFemalekgValue() const { return fat_female_kg_value_->OutValue(); }
  OutputVariable& LeanFemalekgValue() const { return lean_female_kg_value_->OutValue(); }
  OutputVariable& WeanedFemalekgValue() const { return weaned_female_kg_value_->OutValue(); }

private:
  // `classPhrase` names the class in messages ("do boi gordo").
  static void CheckPrice(double time, Currency price, const char* classPhrase);
  static void Put(SimpleInputTable& table, double time, Currency price);

  std::unique_ptr<SimpleInputTable> fat_male_kg_value_;
  std::unique_ptr<SimpleInputTable> lean_male_kg_value_;
  std::unique_ptr<SimpleInputTable> weaned_male_kg_value_;
  std::unique_ptr<SimpleInputTable> fat_female_kg_value_;
  std::unique_ptr<SimpleInputTable> lean_female_kg_value_;
  std::unique_ptr<SimpleInputTable> weaned_female_kg_value_;
};

}  // namespace ostrelina
