#pragma once
// Monthly climate normals of the farm's weather station, published day by day
// for the run's current date: minimum, mean and maximum temperature (°C),
// rainfall and global radiation. The paddocks grow and age their herbage with
// the minimum temperature.

#include <memory>

#include "models/tabled_input.h"

namespace ostrelina {

class ClimateData : public TabledInput {
public:
  explicit ClimateData(Component* owner);

  // One month of normals, kept at the 15th of that month of a typical year;
  // a month given again replaces its normals. Refuses a month outside 1..12,
  // a value that is not a number, a minimum above the maximum and a negative
  // rainfall or radiation; a refused month changes nothing.
  void AddClimateRecord(int month, double tmin, double tmed, double tmax, double rainfall,
                        double rad);

  // Number of months given.
  int Count() const { return min_t_->Count(); }
  // Without any month the outputs read -1 (not given). That is right for
  // feedlot runs, which have no paddock; a run that grazes calls this first
  // and is refused with a message naming the missing climate.
  void CheckHasRecords() const;

  // The table outputs the paddocks link to.
  OutputVariable& MinT() const { return min_t_->OutValue(); }
  OutputVariable& MeanT() const { return mean_t_->OutValue(); }
  OutputVariable& MaxT() const { return max_t_->OutValue(); }
  OutputVariable& Rain() const { return rain_->OutValue(); }
  OutputVariable& Rad() const { return rad_->OutValue(); }

private:
  std::unique_ptr<SimpleInputTable> min_t_;
  std::unique_ptr<SimpleInputTable> mean_t_;
  std::unique_ptr<SimpleInputTable> max_t_;
  std::unique_ptr<SimpleInputTable> rain_;
  std::unique_ptr<SimpleInputTable> rad_;
};

}  // namespace ostrelina
