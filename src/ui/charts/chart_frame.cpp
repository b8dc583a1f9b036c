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
  FToolBar = new QToolBar;
  FTabs = new QTabBar;
  FTabs->setExpanding(false);
  FChartView = new ChartView;
  FGridModel = new ChartGridModel(this);
  FGridView = new QTableView;
  // Tab moves on to the next control instead of from cell to cell.
  FGridView->setTabKeyNavigation(false);
  FGridView->setModel(FGridModel);
  FGridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGridView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  FSplitter = new QSplitter(Qt::Vertical);
  FSplitter->addWidget(FChartView);
  FSplitter->addWidget(FGridView);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FToolBar);
  layout->addWidget(FTabs);
  layout->addWidget(FSplitter, 1);
  BuildToolBar();

  connect(FTabs, &QTabBar::currentChanged, this, [this](int) { Command([this] { UpdateChart(); }); });
}

template <typename F>
void ChartFrame::Command(F&& command) {
  try {
    command();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    CurrentUserInteraction().ShowWarning(e.what());
  }
}

void ChartFrame::BuildToolBar() {
  QAction* chart = FToolBar->addAction(QStringLiteral("Gráfico"));
  QAction* data = FToolBar->addAction(QStringLiteral("Dados"));
  for (QAction* a : {chart, data}) a->setCheckable(true), a->setChecked(true);
  connect(chart, &QAction::toggled, FChartView, &QWidget::setVisible);
  connect(data, &QAction::toggled, FGridView, &QWidget::setVisible);
  FToolBar->addSeparator();
  connect(FToolBar->addAction(QStringLiteral("Configurações")), &QAction::triggered, this,
          [this] { Command([this] { ShowConfiguration(); }); });
  connect(FToolBar->addAction(QStringLiteral("Escala Automática")), &QAction::triggered, this,
          [this] { Command([this] { AutoYAxis(); }); });
  connect(FToolBar->addAction(QStringLiteral("Linhas/Pontos")), &QAction::triggered, this,
          [this] { Command([this] { ToggleLinesPoints(); }); });
  FToolBar->addSeparator();

  // "Exportar", "Copiar" and "Imprimir" each act on the chart or the table.
  auto menuButton = [this](const QString& caption, auto onChart, auto onGrid) {
    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("Gráfico")), &QAction::triggered, this,
            [this, onChart] { Command(onChart); });
    connect(menu->addAction(QStringLiteral("Dados")), &QAction::triggered, this,
            [this, onGrid] { Command(onGrid); });
    auto* button = new QToolButton;
    button->setText(caption);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    FToolBar->addWidget(button);
  };
  menuButton(
      QStringLiteral("Exportar"),
      [this] {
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
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* target) { FChartView->Print(*target, ExportTitle()); });
        preview.exec();
      },
      [this] { PreviewGrid(*FGridModel, ExportHeading(), this); });
  FToolBar->addSeparator();
  connect(FToolBar->addAction(QStringLiteral("Fechar")), &QAction::triggered, this, &ChartFrame::CloseRequested);
}

QString ChartFrame::ActiveTitle() const {
  const ChartSetup* chart = FChartsList ? FChartsList->ActiveChart() : nullptr;
  return chart ? QString::fromStdString(chart->Name()).trimmed() : QString();
}

void ChartFrame::SetCaption(const QString& scenario, const QString& farm) {
  FScenario = scenario.trimmed();
  FFarm = farm.trimmed();
}

QStringList ChartFrame::ExportTitle() const {
  QStringList title{ActiveTitle()};
  if (!FScenario.isEmpty()) title << QStringLiteral("Cenário: %1").arg(FScenario);
  if (!FFarm.isEmpty()) title << QStringLiteral("Fazenda: %1").arg(FFarm);
  return title;
}

QString ChartFrame::ExportHeading() const {
  return ExportTitle().join(QStringLiteral(" — "));
}

void ChartFrame::Plot() {
  if (!FChartsList || FChartsList->Count() == 0) throw Exception("Não há dados para apresentar no gráfico!");
  int active = FChartsList->ActiveChartIdx();
  if (active < 0) active = FChartsList->FindActive();
  if (active < 0) active = 0;
  {
    const QSignalBlocker block(FTabs);
    while (FTabs->count() > 0) FTabs->removeTab(0);
    for (int i = 0; i < FChartsList->Count(); ++i) {
      FTabs->addTab(QString::fromStdString(FChartsList->Chart(i).Name()));
    }
    FTabs->setCurrentIndex(active);
  }
  // A tab bar filled while its page is hidden does not tell the layout that
  // it has grown: without this it keeps the height of an empty bar (none)
  // until the window is resized.
  FTabs->updateGeometry();
  UpdateChart();
  // The chart takes half of the frame's height, the grid the rest.
  const int half = std::max(1, FSplitter->height() / 2);
  FSplitter->setSizes({half, half});
}

void ChartFrame::SetBands(std::vector<ChartBand> bands) { FChartView->SetBands(std::move(bands)); }

void ChartFrame::UpdateChart() {
  if (!FChartsList || FTabs->currentIndex() < 0) return;
  FChartsList->ActivateOne(FTabs->currentIndex());
  ChartSetup& chart = *FChartsList->ActiveChart();
  if (FData) GatherStoreSeries(chart, *FData);
  FChartView->Draw(chart);
  FGridModel->SetGrid(chart.Grid());
}

void ChartFrame::AutoYAxis() {
  if (!FChartsList) return;
  FChartsList->AutomaticScale();
  UpdateChart();
}

void ChartFrame::ToggleLinesPoints() {
  if (!FChartsList) return;
  FChartsList->ToggleLinesPoints();
  UpdateChart();
}

void ChartFrame::ShowConfiguration() {
  ChartSetup* chart = FChartsList ? FChartsList->ActiveChart() : nullptr;
  if (!chart) return;
  ChartConfigDialog dialog(*chart, this);
  connect(&dialog, &ChartConfigDialog::Applied, this, [this] { Command([this] { UpdateChart(); }); });
  dialog.exec();
}

void ChartFrame::ExportChart(const QString& fileName) { FChartView->SaveImage(fileName, ExportTitle()); }

void ChartFrame::ExportGrid(const QString& fileName) { ostrelina::ExportGrid(*FGridModel, fileName, ActiveTitle()); }

void ChartFrame::CopyChart() { FChartView->CopyToClipboard(); }

void ChartFrame::CopyGrid() {
  QStringList lines;
  QStringList captions;
  for (int c = 0; c < FGridModel->columnCount(); ++c) {
    captions << FGridModel->headerData(c, Qt::Horizontal).toString();
  }
  lines << captions.join(QLatin1Char('\t'));
  for (int r = 0; r < FGridModel->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < FGridModel->columnCount(); ++c) cells << FGridModel->index(r, c).data().toString();
    lines << cells.join(QLatin1Char('\t'));
  }
  QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

}  // namespace ostrelina
