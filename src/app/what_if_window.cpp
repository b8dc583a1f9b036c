#include "app/what_if_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <cmath>
#include <limits>

#include "app/heat_map_widget.h"
#include "app/window_progress.h"
#include "common/not_given.h"
#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "common/user_interaction.h"
#include "ui/dialogs/help_window.h"

namespace ostrelina {
namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }
QString Number(double value, int decimals = 2) {
  return QString::fromStdString(NumberFormat::Current().Number(value, 15, decimals));
}
// An input's value: whole numbers without decimals.
QString InputValue(const WhatIfAxis& axis, double value) { return Number(value, InfoOf(axis.input).whole ? 0 : 2); }
QString Caption(const char* label, const char* unit) { return QStringLiteral("%1 (%2)").arg(Text(label), Text(unit)); }

// Cells of the best value stand out the same way in every column.
const QColor kBestBackground(198, 239, 206);
const QColor kFailedText(156, 0, 6);

}  // namespace

WhatIfWindow::WhatIfWindow(ScenarioDescription scenario, const QString& scenarioName, QWidget* parent)
    : QDialog(parent), scenario_(std::move(scenario)) {
  setWindowTitle(QStringLiteral("Análise de sensibilidade - %1").arg(scenarioName));
  setObjectName(QStringLiteral("frmAnaliseSensibilidade"));
  resize(1100, 720);

  auto* controls = new QHBoxLayout;
  controls->addWidget(NewAxisGroup(QStringLiteral("Entrada"), first_));
  second_group_ = NewAxisGroup(QStringLiteral("Segunda entrada (mapa de calor)"), second_);
  second_group_->setCheckable(true);
  second_group_->setChecked(false);
  controls->addWidget(second_group_);
  ChooseInput(second_, static_cast<int>(WhatIfInput::SalePrice));

  auto* resultBox = new QGroupBox(QStringLiteral("Resultado no gráfico"), this);
  auto* resultLayout = new QVBoxLayout(resultBox);
  output_ = new QComboBox(resultBox);
  for (const WhatIfOutputInfo& o : WhatIfOutputs()) output_->addItem(Caption(o.label, o.unit));
  output_->setCurrentIndex(static_cast<int>(WhatIfOutput::GrossMargin));
  resultLayout->addWidget(output_);
  run_ = new QPushButton(QStringLiteral("Executar"), resultBox);
  run_->setDefault(true);
  resultLayout->addWidget(run_);
  resultLayout->addStretch();
  controls->addWidget(resultBox);

  summary_ = new QLabel(this);
  summary_->setWordWrap(true);

  table_ = new QTableWidget(this);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->setVisible(false);

  chart_ = new QChartView(this);
  chart_->setRenderHint(QPainter::Antialiasing);
  chart_->setMinimumHeight(260);
  heat_map_ = new HeatMapWidget(this);
  charts_ = new QStackedWidget(this);
  charts_->addWidget(chart_);
  charts_->addWidget(heat_map_);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(charts_);
  splitter->addWidget(table_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(summary_);
  layout->addWidget(splitter, 1);

  ChooseInput(first_, static_cast<int>(WhatIfInput::AnimalCount));
  connect(run_, &QPushButton::clicked, this, [this] { Run(); });
  connect(output_, &QComboBox::currentIndexChanged, this, [this] { ShowChart(); });
  // F1 opens the guide at this window's page.
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          [this] { HelpWindow::Open(this, QStringLiteral("analises.md")); });
}

WhatIfWindow::~WhatIfWindow() = default;

QGroupBox* WhatIfWindow::NewAxisGroup(const QString& title, AxisControls& axis) {
  auto* group = new QGroupBox(title, this);
  auto* form = new QFormLayout(group);
  axis.input = new QComboBox(group);
  for (const WhatIfInputInfo& i : WhatIfInputs()) axis.input->addItem(Caption(i.label, i.unit));
  axis.period = new QComboBox(group);
  axis.from = new QDoubleSpinBox(group);
  axis.to = new QDoubleSpinBox(group);
  for (QDoubleSpinBox* box : {axis.from, axis.to}) {
    box->setRange(-1e9, 1e9);
    box->setDecimals(2);
  }
  axis.steps = new QSpinBox(group);
  axis.steps->setRange(1, kMaxWhatIfSteps);
  axis.steps->setValue(11);
  form->addRow(QStringLiteral("Variável:"), axis.input);
  form->addRow(QStringLiteral("Período:"), axis.period);
  form->addRow(QStringLiteral("De:"), axis.from);
  form->addRow(QStringLiteral("Até:"), axis.to);
  form->addRow(QStringLiteral("Passos:"), axis.steps);
  connect(axis.input, &QComboBox::currentIndexChanged, this, [this, &axis](int index) { ChooseInput(axis, index); });
  return group;
}

void WhatIfWindow::ChooseInput(AxisControls& axis, int index) {
  if (index < 0 || index >= static_cast<int>(WhatIfInputs().size())) return;
  const WhatIfInputInfo& info = WhatIfInputs()[static_cast<size_t>(index)];
  if (axis.input->currentIndex() != index) {
    // The combo box's own signal brings us back here.
    axis.input->setCurrentIndex(index);
    return;
  }
  axis.period->clear();
  axis.period->addItem(QStringLiteral("Todos os períodos"));
  for (int k : WhatIfPeriods(scenario_, info.input)) {
    axis.period->addItem(QStringLiteral("Período %1").arg(k), k);
  }
  axis.period->setEnabled(info.perPeriod);
  for (QDoubleSpinBox* box : {axis.from, axis.to}) box->setDecimals(info.whole ? 0 : 2);
  // Half the scenario's value below it to half above, as a start.
  const double value = CurrentWhatIfValue(scenario_, info.input).value_or(info.whole ? 10 : 1);
  double low = value * 0.5, high = value * 1.5;
  if (info.input == WhatIfInput::GrazingEfficiency) high = std::min(high, 100.0);
  if (info.whole) low = std::max(1.0, std::round(low)), high = std::max(low, std::round(high));
  axis.from->setValue(low);
  axis.to->setValue(high);
}

WhatIfRequest WhatIfWindow::Request() const {
  auto axisOf = [](const AxisControls& a) {
    WhatIfAxis axis;
    axis.input = WhatIfInputs()[static_cast<size_t>(std::max(0, a.input->currentIndex()))].input;
    const QVariant period = a.period->currentData();
    if (period.isValid()) axis.period = period.toInt();
    axis.from = a.from->value();
    axis.to = a.to->value();
    axis.steps = a.steps->value();
    return axis;
  };
  WhatIfRequest request;
  request.first = axisOf(first_);
  if (second_group_->isChecked()) request.second = axisOf(second_);
  return request;
}

bool WhatIfWindow::Run() {
  const WhatIfRequest request = Request();
  WindowProgress progress(this, true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::unique_ptr<WhatIfResult> result;
  QString error;
  try {
    result = std::make_unique<WhatIfResult>(RunWhatIf(scenario_, request, &progress));
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  progress.Close();
  QApplication::restoreOverrideCursor();
  if (!result) {
    CurrentUserInteraction().ShowError(error.toStdString());
    return false;
  }
  result_ = std::move(result);
  ShowTable();
  ShowChart();
  return true;
}

bool WhatIfWindow::ShowsHeatMap() const { return charts_->currentWidget() == heat_map_; }

void WhatIfWindow::ShowTable() {
  const WhatIfResult& r = *result_;
  const bool grid = r.request.second.has_value();
  QStringList header = {Caption(InfoOf(r.request.first.input).label, InfoOf(r.request.first.input).unit)};
  if (grid) header << Caption(InfoOf(r.request.second->input).label, InfoOf(r.request.second->input).unit);
  for (const WhatIfOutputInfo& o : WhatIfOutputs()) header << Caption(o.label, o.unit);
  header << QStringLiteral("Situação");
  table_->clear();
  table_->setColumnCount(static_cast<int>(header.size()));
  table_->setHorizontalHeaderLabels(header);
  table_->setRowCount(static_cast<int>(r.points.size()));
  const int firstOutput = grid ? 2 : 1;
  int failed = 0;
  for (size_t i = 0; i < r.points.size(); ++i) {
    const WhatIfPoint& p = r.points[i];
    const int row = static_cast<int>(i);
    table_->setItem(row, 0, new QTableWidgetItem(InputValue(r.request.first, p.x)));
    if (grid) table_->setItem(row, 1, new QTableWidgetItem(InputValue(*r.request.second, *p.y)));
    for (size_t k = 0; k < WhatIfOutputs().size(); ++k) {
      const double v = p.values[k];
      auto* item = new QTableWidgetItem(IsGiven(v) ? Number(v) : QStringLiteral("—"));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (r.Best(WhatIfOutputs()[k].output) == i) {
        item->setBackground(kBestBackground);
        item->setForeground(Qt::black);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        item->setData(Qt::UserRole, true);
        item->setToolTip(QStringLiteral("Melhor valor"));
      }
      table_->setItem(row, firstOutput + static_cast<int>(k), item);
    }
    QString state = QStringLiteral("Concluída");
    if (p.state == PointState::Failed) {
      state = QStringLiteral("Não concluída: %1").arg(QString::fromStdString(p.reason));
      ++failed;
    } else if (p.state == PointState::NotRun) {
      state = QStringLiteral("Não executada");
    }
    auto* stateItem = new QTableWidgetItem(state);
    stateItem->setToolTip(state);
    table_->setItem(row, static_cast<int>(header.size()) - 1, stateItem);
    if (p.state != PointState::Finished) {
      for (int c = 0; c < table_->columnCount(); ++c) table_->item(row, c)->setForeground(kFailedText);
    }
  }
  table_->resizeColumnsToContents();
  QString text = QStringLiteral("%1 simulações em %2 núcleo(s)").arg(r.points.size()).arg(r.threadsUsed);
  if (failed > 0) text += QStringLiteral("; %1 não concluída(s), marcadas em vermelho").arg(failed);
  if (r.cancelled) text += QStringLiteral("; análise cancelada, as demais não foram executadas");
  text += QStringLiteral(". O melhor valor de cada resultado está destacado.");
  summary_->setText(text);
}

void WhatIfWindow::ShowChart() {
  if (!result_) return;
  const WhatIfResult& r = *result_;
  const WhatIfOutputInfo& output = WhatIfOutputs()[static_cast<size_t>(std::max(0, output_->currentIndex()))];
  const std::optional<size_t> best = r.Best(output.output);
  const QString valueTitle = Caption(output.label, output.unit);
  const WhatIfInputInfo& first = InfoOf(r.request.first.input);

  if (r.request.second) {
    const WhatIfInputInfo& second = InfoOf(r.request.second->input);
    HeatMapWidget::Grid grid;
    grid.xs = r.request.first.Values();
    grid.ys = r.request.second->Values();
    for (const WhatIfPoint& p : r.points) {
      const double v = p.Value(output.output);
      grid.values.push_back(p.state == PointState::Finished && IsGiven(v) ? v
                                                                          : std::numeric_limits<double>::quiet_NaN());
      grid.failed.push_back(p.state != PointState::Finished);
    }
    grid.best = best;
    grid.xTitle = Caption(first.label, first.unit);
    grid.yTitle = Caption(second.label, second.unit);
    grid.valueTitle = valueTitle;
    heat_map_->SetGrid(std::move(grid));
    charts_->setCurrentWidget(heat_map_);
    return;
  }

  auto* chart = new QChart;
  chart->setTitle(valueTitle);
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  auto* line = new QLineSeries(chart);
  line->setName(QStringLiteral("Simulações concluídas"));
  auto* failed = new QScatterSeries(chart);
  failed->setName(QStringLiteral("Não concluídas"));
  failed->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  failed->setColor(kFailedText);
  failed->setMarkerSize(9);
  auto* bestSeries = new QScatterSeries(chart);
  bestSeries->setName(QStringLiteral("Melhor valor"));
  bestSeries->setMarkerSize(14);
  bestSeries->setColor(QColor(0, 104, 55));
  double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
  for (const WhatIfPoint& p : r.points) {
    const double v = p.Value(output.output);
    if (p.state != PointState::Finished || !IsGiven(v)) continue;
    line->append(p.x, v);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (low > high) low = 0, high = 1;
  if (low == high) low -= 1, high += 1;
  const double margin = (high - low) * 0.05;
  if (best) bestSeries->append(r.points[*best].x, r.points[*best].Value(output.output));
  chart->addSeries(line);
  chart->addSeries(failed);
  chart->addSeries(bestSeries);
  auto* x = new QValueAxis(chart);
  x->setTitleText(Caption(first.label, first.unit));
  x->setRange(std::min(r.request.first.from, r.request.first.to), std::max(r.request.first.from, r.request.first.to));
  if (x->min() == x->max()) x->setRange(x->min() - 1, x->max() + 1);
  auto* y = new QValueAxis(chart);
  // The chart's title names the result; its axis, the unit.
  y->setTitleText(Text(output.unit));
  y->setRange(low - margin, high + margin);
  y->applyNiceNumbers();
  x->applyNiceNumbers();
  // A run that could not finish has no value: it sits on the bottom edge.
  for (const WhatIfPoint& p : r.points) {
    if (p.state != PointState::Finished) failed->append(p.x, y->min());
  }
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
  chart->legend()->setAlignment(Qt::AlignBottom);
  QChart* old = chart_->chart();
  chart_->setChart(chart);
  delete old;
  charts_->setCurrentWidget(chart_);
}

}  // namespace ostrelina
