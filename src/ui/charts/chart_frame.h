#pragma once
// The charts of a run: one tab per chart of the list, the active chart
// above its data grid, and the commands on them ("Gráfico" and "Dados"
// show or hide each part; "Configurações", "Escala Automática",
// "Linhas/Pontos", "Exportar", "Copiar", "Imprimir", "Fechar"). The frame
// only refers to the chart list and the store it is given.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "ui/charts/chart_set.h"
#include "kernel/data_store.h"

class QAction;
class QSplitter;
class QTabBar;
class QTableView;
class QToolBar;

namespace ostrelina {

class ChartGridModel;
class ChartView;
struct ChartBand;

class ChartFrame : public QWidget {
  Q_OBJECT

public:
  explicit ChartFrame(QWidget* parent = nullptr);

  void SetChartsList(ChartList* chartsList) { charts_list_ = chartsList; }
  ChartList* ChartsList() const { return charts_list_; }
  // Further series of the same variables (another run) are taken from it.
  void SetData(const DataStore* store) { data_ = store; }
  // Stretches of the time axis shaded on every chart (the feeding periods).
  void SetBands(std::vector<ChartBand> bands);
  // The scenario and the farm whose run the charts show: exported pictures
  // and prints carry them under the chart's name.
  void SetCaption(const QString& scenario, const QString& farm);
  // The title of an exported or printed chart: its name, then "Cenário: …"
  // and "Fazenda: …" (a line only for what is known).
  QStringList ExportTitle() const;

  // Builds the tabs and draws the active chart (the first when none is).
  // Throws Exception "Não há dados para apresentar no gráfico!" without
  // charts.
  void Plot();
  // Activates the chart of the selected tab and draws it with its grid.
  void UpdateChart();
  // Both vertical axes of the active chart follow the data again.
  void AutoYAxis();
  // Every series of the active chart between a fast line and points.
  void ToggleLinesPoints();
  // Opens the configuration dialog on the active chart.
  void ShowConfiguration();

  // Exports by the file's suffix: the chart to .png or .bmp, the grid to
  // .xlsx, .csv, .html or .xml.
  void ExportChart(const QString& fileName);
  void ExportGrid(const QString& fileName);
  // The chart as a picture; the grid as tab-separated text with captions.
  void CopyChart();
  void CopyGrid();

  ChartView* View() const { return chart_view_; }
  QTableView* GridView() const { return grid_view_; }
  ChartGridModel* GridModel() const { return grid_model_; }
  QTabBar* Tabs() const { return tabs_; }
  QToolBar* ToolBar() const { return tool_bar_; }

signals:
  // "Fechar": the window holding the frame should close.
  void CloseRequested();

private:
  void BuildToolBar();
  // Runs a command of the toolbar, showing a failure to the user.
  template <typename F>
  void Command(F&& command);
  QString ActiveTitle() const;
  // The chart's name with the scenario and the farm, on one line.
  QString ExportHeading() const;

  ChartList* charts_list_ = nullptr;
  QString scenario_;
  QString farm_;
  const DataStore* data_ = nullptr;

  QToolBar* tool_bar_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QSplitter* splitter_ = nullptr;
  ChartView* chart_view_ = nullptr;
  QTableView* grid_view_ = nullptr;
  ChartGridModel* grid_model_ = nullptr;
};

}  // namespace ostrelina
