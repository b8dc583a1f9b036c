/*
 * Hosts the chart view and its data grid under a tab bar with one tab per chart of a ChartList.
 * Selecting a tab, the toolbar commands and the configuration dialog's Applied signal all lead to
 * UpdateChart. UpdateChart activates the tab's chart, adds series from the data store, draws the
 * chart and refills the grid. SetChartsList must come before Plot, which builds the tabs. Every
 * toolbar action runs through Command, so failures reach the user as warnings.
 */
#include "ui/charts/chart_frame.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "common/sim_exceptions.h"
#include "common/user_interaction.h"
#include "ui/charts/chart_config_dialog.h"
#include "ui/charts/chart_grid_model.h"
#include "ui/charts/chart_view.h"
#include "ui/export/grid_export.h"
#include "ui/export/grid_print.h"

namespace ostrelina {

ChartFrame::ChartFrame(QWidget* parent) : QWidget(parent) {
  tool_bar_ = new QToolBar;
  tabs_ = new QTabBar;
  tabs_->setExpanding(false);
  chart_view_ = new ChartView;
  grid_model_ = new ChartGridModel(this);
  grid_view_ = new QTableView;
  // Tab moves on to the next control instead of from cell to cell.
  grid_view_->setTabKeyNavigation(false);
  grid_view_->setModel(grid_model_);
  // The grid is read-only; its model only offers values to show and export.
  grid_view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_view_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  splitter_ = new QSplitter(Qt::Vertical);
  splitter_->addWidget(chart_view_);
  splitter_->addWidget(grid_view_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tool_bar_);
  layout->addWidget(tabs_);
  layout->addWidget(splitter_, 1);
  BuildToolBar();

  // Each tab change redraws the chart; Plot blocks this signal while it refills the tabs.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int) { Command([this] { UpdateChart(); }); });
}

template <typename F>
void ChartFrame::Command(F&& command) {
  // EAbort ends a command silently, and any other std::exception becomes a warning with its text;
  // exceptions of other types are not caught here.
  try {
    command();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    CurrentUserInteraction().ShowWarning(e.what());
  }
}

void ChartFrame::BuildToolBar() {
  QAction* chart = tool_bar_->addAction(QStringLiteral("Gráfico"));
  QAction* dados = tool_bar_->addAction(QStringLiteral("Dados"));
  // Both parts start checked, so the chart and the grid are visible and each action toggles its
  // widget's visibility.
  for (QAction* a : {chart, dados}) a->setCheckable(true), a->setChecked(true);
  connect(chart, &QAction::toggled, chart_view_, &QWidget::setVisible);
  connect(dados, &QAction::toggled, grid_view_, &QWidget::setVisible);
  tool_bar_->addSeparator();
  connect(tool_bar_->addAction(QStringLiteral("Configurações")), &QAction::triggered, this,
          [this] { Command([this] { ShowConfiguration(); }); });
  connect(tool_bar_->addAction(QStringLiteral("Escala Automática")), &QAction::triggered, this,
          [this] { Command([this] { AutoYAxis(); }); });
  connect(tool_bar_->addAction(QStringLiteral("Linhas/Pontos")), &QAction::triggered, this,
          [this] { Command([this] { ToggleLinesPoints(); }); });
  tool_bar_->addSeparator();

  // "Exportar", "Copiar" and "Imprimir" each act on the chart or the table.
  auto menuButton = [this](const QString& caption, auto onChart, auto onGrid) {
    // The menu is parented to the frame, and each lambda is copied into its connection, so it
    // lives as long as the menu's action.
    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("Gráfico")), &QAction::triggered, this,
            [this, onChart] { Command(onChart); });
    connect(menu->addAction(QStringLiteral("Dados")), &QAction::triggered, this,
            [this, onGrid] { Command(onGrid); });
    auto* button = new QToolButton;
    button->setText(caption);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    tool_bar_->addWidget(button);
  };
  menuButton(
      QStringLiteral("Exportar"),
      [this] {
        // The chart's trimmed name is offered as the file name; an empty result means the user
        // cancelled.
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), ActiveTitle(),
                                                          QStringLiteral("Imagem PNG (*.png);;Bitmap (*.bmp)"));
        if (!file.isEmpty()) ExportChart(file);
      },
      [this] {
        const QString file =
            QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), ActiveTitle(), GridExportFilter());
        if (!file.isEmpty()) ExportGrid(file);
      });
  menuButton(
      QStringLiteral("Copiar"), [this] { CopyChart(); }, [this] { CopyGrid(); });
  menuButton(
      QStringLiteral("Imprimir"),
      [this] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintPreviewDialog preview(&printer, this);
        // The preview asks for pages through paintRequested, and each request prints the chart
        // with its title lines.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* target) { chart_view_->Print(*target, ExportTitle()); });
        preview.exec();
      },
      [this] { PreviewGrid(*grid_model_, ExportHeading(), this); });
  tool_bar_->addSeparator();
  connect(tool_bar_->addAction(QStringLiteral("Fechar")), &QAction::triggered, this, &ChartFrame::CloseRequested);
}

QString ChartFrame::ActiveTitle() const {
  // Empty when there is no list or no active chart.
  const ChartSetup* chart = charts_list_ ? charts_list_->ActiveChart() : nullptr;
  return chart ? QString::fromStdString(chart->Name()).trimmed() : QString();
}

void ChartFrame::SetCaption(const QString& scenario, const QString& farm) {
  scenario_ = scenario.trimmed();
  farm_ = farm.trimmed();
}

QStringList ChartFrame::ExportTitle() const {
  QStringList title{ActiveTitle()};
  // Example: scenario "A" and no farm give two lines, the chart's name and "Cenário: A".
  if (!scenario_.isEmpty()) title << QStringLiteral("Cenário: %1").arg(scenario_);
  if (!farm_.isEmpty()) title << QStringLiteral("Fazenda: %1").arg(farm_);
  return title;
}

QString ChartFrame::ExportHeading() const {
  return ExportTitle().join(QStringLiteral(" — "));
}

void ChartFrame::Plot() {
  if (!charts_list_ || charts_list_->Count() == 0) throw Exception("Não há dados para apresentar no gráfico!");
  int active = charts_list_->ActiveChartIdx();
  // Tries the index the list keeps, then the first chart flagged active, then the first chart.
  if (active < 0) active = charts_list_->FindActive();
  if (active < 0) active = 0;
  {
    // Blocked so that removing and adding tabs does not redraw once per change; UpdateChart runs
    // once below.
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (int i = 0; i < charts_list_->Count(); ++i) {
      tabs_->addTab(QString::fromStdString(charts_list_->Chart(i).Name()));
    }
    tabs_->setCurrentIndex(active);
  }
  // A tab bar filled while its page is hidden does not tell the layout that
  // it has grown: without this it keeps the height of an empty bar (none)
  // until the window is resized.
  tabs_->updateGeometry();
  UpdateChart();
  // The chart takes half of the frame's height, the grid the rest.
  const int half = std::max(1, splitter_->height() / 2);
  splitter_->setSizes({half, half});
}

void ChartFrame::SetBands(std::vector<ChartBand> bands) { chart_view_->SetBands(std::move(bands)); }

void ChartFrame::UpdateChart() {
  // There is nothing to draw before a list is given or while the tab bar is empty.
  if (!charts_list_ || tabs_->currentIndex() < 0) return;
  // The tab's chart becomes the only active one, so ActiveChart on the next line returns it.
  charts_list_->ActivateOne(tabs_->currentIndex());
  ChartSetup& chart = *charts_list_->ActiveChart();
  // Series of the same variables found in the store join the chart before it is drawn, so the grid
  // shows them too.
  if (data_) GatherStoreSeries(chart, *data_);
  chart_view_->Draw(chart);
  grid_model_->SetGrid(chart.Grid());
}

void ChartFrame::AutoYAxis() {
  if (!charts_list_) return;
  charts_list_->AutomaticScale();
  UpdateChart();
}

void ChartFrame::ToggleLinesPoints() {
  if (!charts_list_) return;
  charts_list_->ToggleLinesPoints();
  UpdateChart();
}

void ChartFrame::ShowConfiguration() {
  ChartSetup* chart = charts_list_ ? charts_list_->ActiveChart() : nullptr;
  if (!chart) return;
  ChartConfigDialog dialog(*chart, this);
  // Each time the dialog emits Applied, the frame redraws while the modal dialog stays open.
  connect(&dialog, &ChartConfigDialog::Applied, this, [this] { Command([this] { UpdateChart(); }); });
  dialog.exec();
}

void ChartFrame::ExportChart(const QString& fileName) { chart_view_->SaveImage(fileName, ExportTitle()); }

// Qualified so that it calls the free export function rather than this member.
void ChartFrame::ExportGrid(const QString& fileName) { ostrelina::ExportGrid(*grid_model_, fileName, ActiveTitle()); }

void ChartFrame::CopyChart() { chart_view_->CopyToClipboard(); }

void ChartFrame::CopyGrid() {
  QStringList lines;
  QStringList captions;
  for (int c = 0; c < grid_model_->columnCount(); ++c) {
    captions << grid_model_->headerData(c, Qt::Horizontal).toString();
  }
  // The header line comes first, then one line per row, with cells as displayed and separated by
  // tabs; the text ends with a newline.
  lines << captions.join(QLatin1Char('\t'));
  for (int r = 0; r < grid_model_->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid_model_->columnCount(); ++c) cells << grid_model_->index(r, c).data().toString();
    lines << cells.join(QLatin1Char('\t'));
  }
  QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

}  // namespace ostrelina
