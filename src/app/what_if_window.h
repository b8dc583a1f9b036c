#pragma once
// The "Análise de sensibilidade" window of a growing/finishing scenario: the
// person picks an input (and, for a grid, a second one), its range and its
// number of steps, and runs the analysis with the progress window; the
// results come back as a table of every run and as a chart of the chosen
// result against the input (a heat map for two inputs), the best value
// marked and the runs that could not finish shown as such.

#include <QDialog>

#include <memory>

#include "scenario/scenario_description.h"
#include "scenario/what_if.h"

class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace ostrelina {

class HeatMapWidget;

class WhatIfWindow : public QDialog {
  Q_OBJECT
public:
  // The widgets of one input.
  struct AxisControls {
    QComboBox* input = nullptr;
    QComboBox* period = nullptr;  // "Todos os períodos", then the periods it applies to
    QDoubleSpinBox* from = nullptr;
    QDoubleSpinBox* to = nullptr;
    QSpinBox* steps = nullptr;
  };

  WhatIfWindow(ScenarioDescription scenario, const QString& scenarioName, QWidget* parent = nullptr);
  ~WhatIfWindow() override;

  const AxisControls& First() const { return first_; }
  const AxisControls& Second() const { return second_; }
  QGroupBox* SecondGroup() const { return second_group_; }
  QComboBox* Output() const { return output_; }
  QPushButton* RunButton() const { return run_; }
  QTableWidget* Table() const { return table_; }
  QChartView* Chart() const { return chart_; }
  HeatMapWidget* HeatMap() const { return heat_map_; }
  // Whether the chart (one input) or the heat map (two) is on show.
  bool ShowsHeatMap() const;
  // The last analysis, or null before the first.
  const WhatIfResult* Result() const { return result_.get(); }

  // Picks an input by its place in WhatIfInputs() and sets the range to
  // the scenario's value of it, half below to half above.
  void ChooseInput(AxisControls& axis, int index);
  // Runs the analysis the controls describe; a refused range is shown in
  // a message box. True when it ran.
  bool Run();

  // The request the controls describe.
  WhatIfRequest Request() const;

private:
  QGroupBox* NewAxisGroup(const QString& title, AxisControls& axis);
  void ShowTable();
  void ShowChart();

  ScenarioDescription scenario_;
  AxisControls first_, second_;
  QGroupBox* second_group_ = nullptr;
  QComboBox* output_ = nullptr;
  QPushButton* run_ = nullptr;
  QLabel* summary_ = nullptr;
  QTableWidget* table_ = nullptr;
  QStackedWidget* charts_ = nullptr;
  QChartView* chart_ = nullptr;
  HeatMapWidget* heat_map_ = nullptr;
  std::unique_ptr<WhatIfResult> result_;
};

}  // namespace ostrelina
