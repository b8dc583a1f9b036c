#pragma once
// "Configuração do Gráfico": the settings of one chart in three tabs
// ("Geral", "Variáveis", "Escala"), read from the chart when the dialog is
// made and written back on "Aplicar" or "OK", after which the chart is
// redrawn by whoever listens to Applied.

#include <QDialog>
#include <QString>
#include <vector>

#include "ui/charts/chart_set.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace ostrelina {

class ColorButton;

class ChartConfigDialog : public QDialog {
  Q_OBJECT

public:
  explicit ChartConfigDialog(ChartSetup& setup, QWidget* parent = nullptr);

  // Writes the settings into the chart. A value that is not a number, or
  // a scale the chart refuses, is shown to the user, its field is focused
  // and nothing is written: false.
  bool Apply();
  // Reads the chart's settings into the fields again.
  void Load();

  void accept() override;

signals:
  void Applied();

private:
  struct SeriesSettings {
    LineStyle LineType;
    ChartColor Color;
    int Thickness;
    VerticalAxis Axis;
  };
  struct AxisLimits {
    double Min;
    double Max;
    bool MinAutomatic;
    bool MaxAutomatic;
  };
  struct ScaleEdits {
    QLineEdit* Min;
    QLineEdit* Max;
    QString LoadedMin;
    QString LoadedMax;
  };

  QWidget* BuildGeneralTab();
  QWidget* BuildSeriesTab();
  QWidget* BuildScaleTab();

  void StoreSeriesFields();
  void ShowSeriesFields(int index);
  QString XText(double daysFromStart) const;
  double ParseX(const QString& text) const;
  // The limits of one axis after the user's edits; throws
  // std::invalid_argument for text that is not a number.
  AxisLimits EditedLimits(const ScaleEdits& edits, AxisLimits limits, double currentMin, bool timeAxis) const;

  ChartSetup& setup_;
  std::vector<SeriesSettings> series_;
  int shown_series_ = -1;

  ColorButton* background_ = nullptr;
  ColorButton* font_color_ = nullptr;
  QComboBox* legend_ = nullptr;
  QSpinBox* font_size_ = nullptr;
  QCheckBox* show_grid_ = nullptr;
  QRadioButton* time_from_start_ = nullptr;
  QRadioButton* date_ = nullptr;

  QComboBox* variable_ = nullptr;
  QComboBox* line_type_ = nullptr;
  ColorButton* line_color_ = nullptr;
  QSpinBox* thickness_ = nullptr;
  QComboBox* axis_ = nullptr;

  ScaleEdits x_scale_{};
  ScaleEdits y1_scale_{};
  ScaleEdits y2_scale_{};
};

}  // namespace ostrelina
