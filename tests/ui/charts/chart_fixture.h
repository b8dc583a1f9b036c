#pragma once
// Stored series filled by hand for the chart tests: a time vector named
// like the clock's and value vectors of outputs with print names and units,
// and a chart over them.

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "ui/charts/chart_set.h"
#include "kernel/data_store.h"
#include "kernel/variables.h"

namespace ostrelina::testing {

inline DateTime ChartRunStart() { return EncodeDate(2026, 3, 1); }

class HandRun {
public:
  explicit HandRun(std::vector<double> times) : time(&store, "Tempo Simulado", "dias", nullptr) {
    for (double t : times) time.AddNextValue(t);
  }

  VariableVector& Series(const std::string& printName, const std::string& unit, std::vector<double> values) {
    variables_.push_back(std::make_unique<OutputVariable>(
        static_cast<int>(variables_.size()) + 1, "F" + printName, printName, unit, 0, 0, 0));
    VariableVector& v = store.Vector(store.Add(nullptr, variables_.back().get(), true, true));
    for (double x : values) v.AddNextValue(x);
    return v;
  }

  // A chart of the given vectors against this run's time, starting on
  // ChartRunStart().
  std::unique_ptr<ChartSetup> Chart(const std::string& name, std::vector<VariableVector*> vectors) {
    auto chart = std::make_unique<ChartSetup>(name, ChartRunStart());
    chart->SetXSerie(&time);
    for (VariableVector* v : vectors) chart->AddTimeSeries(v);
    return chart;
  }

  DataStore store;
  VariableVector time;

private:
  std::vector<std::unique_ptr<OutputVariable>> variables_;
};

// Pixels within `tolerance` of the colour on each channel.
inline int CountPixels(const QImage& image, QColor color, int tolerance = 40) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance &&
          std::abs(c.blue() - color.blue()) <= tolerance) {
        ++n;
      }
    }
  }
  return n;
}

}  // namespace ostrelina::testing
