#pragma once
// A ration or supplement offered in the trough: a diet with an amount offered
// per head per day and a price. A negative offer is an open offer (fed at
// will): what the mob eats then comes from its linked intake. A fixed offer
// accumulates the amount offered.

#include <string>

#include "common/currency.h"
#include "models/sim_feed.h"

namespace ostrelina {

class StaticSupplement : public Diet {
public:
  explicit StaticSupplement(Component* owner);

  // The diet's composition and utilization, and the daily offer as fed: the
  // as-fed output is the offer when it is not negative and 0 otherwise, the
  // dry-matter output MS x offer / 100 (negative for an open offer).
  void SetState(const std::string& acessoRegistro, double dailyMOSupply, double aproveitamento,
                const NutrientProfile& contents, double cMicrobiano);

  // The offer, kg as fed per head per day; negative for an open offer.
  void SetkgperheadDayMO(double value);

  // Price per tonne as fed, as the diet record gives it.
  Currency Price() const { return price_; }
  void SetPrice(Currency price) { price_ = price; }

  // The share of the offer that is not lost at the trough, set by the feeding
  // events as (100 - losses %) / 100. Kept and reported; the accumulators
  // use the diet utilization.
  double Utilization() const { return utilization_; }
  void SetUtilization(double value) { utilization_ = value; }

  void Calculate(double dt) override;

  // One "<label> = <value>" line per item, offer and composition.
  std::string GetStateStr() const;

  OutputVariable& OutkgPerHeadDayMS() { return outkg_per_head_day_ms_; }
  OutputVariable& OutkgPerHeadDayMO() { return outkg_per_head_day_mo_; }

private:
  Extended utilization_ = 1;
  OutputVariable& outkg_per_head_day_ms_;
  OutputVariable& outkg_per_head_day_mo_;
  Currency price_;
};

}  // namespace ostrelina
