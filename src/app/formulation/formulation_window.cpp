/*
 * Edits a stored diet through a DietWorkbench (bench_) and displays its state in an ingredient
 * grid and tabs for nutrient levels, performance, mixer and supplement. Each edit goes to a bench_
 * setter. RefreshViews then redraws the derived cells, or FillIngredients rebuilds the editable
 * grid and calls RefreshViews. The filling_ flag is raised while the code writes cells or spin
 * boxes, so the change handlers ignore updates the code makes itself. Saving, cancelling,
 * switching diets, opening settings and optimizing reload the diet from DietStore into bench_ and
 * refill. AskToSave guards actions that would lose pending edits, and store errors are reported
 * through ExecutarAcao.
 */
#include "app/formulation/formulation_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/formulation/diet_list_dialog.h"
#include "app/formulation/diet_wizard.h"
#include "app/formulation/food_picker_dialog.h"
#include "app/formulation/least_cost_dialog.h"
#include "app/formulation/number_text.h"
#include "app/formulation/performance_curve_window.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/report/report_preview.h"
#include "workflow/diet_report.h"
#include "workflow/diet_request_export.h"

namespace ostrelina {
namespace {

// The cell is enabled and selectable but not editable. Numbers are right-aligned and text is left
// as is.
QTableWidgetItem* ReadOnly(const QString& text, bool number = true) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QTableWidgetItem* Editable(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// Builds a view-only table: no edit triggers, columns sized to their content, and the last column
// stretched.
QTableWidget* Table(const QStringList& header) {
  auto* table = new QTableWidget(0, static_cast<int>(header.size()));
  table->setHorizontalHeaderLabels(header);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return table;
}

// The range is set before the value so that the value is not clamped by the default range. Values
// use one decimal.
QDoubleSpinBox* Spin(double min, double max, double step, double value) {
  auto* spin = new QDoubleSpinBox;
  spin->setRange(min, max);
  spin->setSingleStep(step);
  spin->setDecimals(1);
  spin->setValue(value);
  return spin;
}

// An absent value gives an empty cell.
QString Optional(const std::optional<double>& v, int decimals) { return v ? NumberText(*v, decimals) : QString(); }

}  // namespace

FormulationWindow::FormulationWindow(Connection& connection, int dietId, QWidget* parent)
    : QDialog(parent), connection_(connection), store_(connection) {
  setObjectName(QStringLiteral("frmFormulacao"));
  // bench_ must exist before BuildWidgets, which reads the mixer capacity from it.
  bench_ = std::make_unique<DietWorkbench>(store_.LoadDiet(dietId));
  BuildWidgets();
  FillIngredients();
  RefreshViews();
  resize(1280, 760);
}

FormulationWindow::~FormulationWindow() = default;

// Actions are found by object name. UpdateActions depends on each toolbar action having the name
// passed to the action helper.
QAction* FormulationWindow::Action(const QString& name) const { return findChild<QAction*>(name); }

void FormulationWindow::BuildWidgets() {
  auto* layout = new QVBoxLayout(this);
  toolbar_ = new QToolBar;
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto action = [this](const char* name, const QString& text, auto slot) {
    auto* a = toolbar_->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  action("actnSalvar", QStringLiteral("Salvar"), [this] { Save(); });
  action("actnCancelar", QStringLiteral("Cancelar"), [this] {
    if (Confirmar(this, QStringLiteral("Deseja realmente cancelar as alteração?"))) CancelEdits();
  });
  toolbar_->addSeparator();
  action("actnSelecionarIngredientes", QStringLiteral("Selecionar"), [this] { PickFoods(); });
  action("actnRemoverIngrediente", QStringLiteral("Remover alimento"), [this] { RemoveFeed(); });
  toolbar_->addWidget(new QLabel(QStringLiteral(" Posição ")));
  position_ = new QSpinBox;
  position_->setObjectName(QStringLiteral("spnPosicao"));
  position_->setToolTip(QStringLiteral("Posição de impressão do ingrediente selecionado"));
  position_->setRange(1, 1);
  toolbar_->addWidget(position_);
  // Moves that the code causes itself, such as syncing the spinner to the current row, are ignored
  // through filling_.
  connect(position_, &QSpinBox::valueChanged, this, [this](int p) {
    if (!filling_) MoveToPosition(p);
  });
  // Up asks for the position just above: the current row at index 2 is position 3, so it goes to
  // position 2. At the top, position 0 is rejected by MoveToPosition.
  action("actnSubirPosicao", QStringLiteral("▲"), [this] { MoveToPosition(ingredients_->currentRow()); });
  // Down asks for the position just below. Past the last row, MoveToPosition rejects it.
  action("actnDescerPosicao", QStringLiteral("▼"), [this] { MoveToPosition(ingredients_->currentRow() + 2); });
  rebalance_ = new QCheckBox(QStringLiteral("Calcular Proporção"));
  rebalance_->setToolTip(QStringLiteral(
      "Quando alguma proporção for alterada, calcula automaticamente o valor das demais proporções."));
  toolbar_->addWidget(rebalance_);
  toolbar_->addSeparator();
  action("actnConfiguracoes", QStringLiteral("Configurações"), [this] { OpenSettings(); });
  toolbar_->addSeparator();
  action("actnMinimoCusto", QStringLiteral("Custo Mínimo MS"), [this] { Optimize(doMinCDM); });
  action("actnFormularConcentrado", QStringLiteral("Formular Concentrado"),
         [this] { Optimize(doMinCDM, {}, true); });
  action("actnMaximoGanho", QStringLiteral("Lucro Máximo"), [this] { Optimize(doMinCWGCost); });
  action("actnCurvaDesempenho", QStringLiteral("Curva de Resposta"), [this] { Optimize(doTDNSens); });
  toolbar_->addSeparator();
  action("actnSelecionarDieta", QStringLiteral("Dietas"), [this] {
    DietListDialog list(connection_, this);
    // SelectDiet first offers to save pending edits to the current diet.
    if (list.exec() == QDialog::Accepted && list.ChosenDiet() > 0) SelectDiet(list.ChosenDiet());
  });
  action("actnIncluirDieta", QStringLiteral("Incluir"), [this] {
    DietWizard wizard(connection_, this);
    if (wizard.exec() == QDialog::Accepted && wizard.CreatedDiet() > 0) SelectDiet(wizard.CreatedDiet());
  });
  action("actnExportar", QStringLiteral("Exportar"), [this] {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar pedido de formulação"),
                                                      bench_->Diet().name + QStringLiteral(".json"),
                                                      QStringLiteral("Pedido de formulação (*.json)"));
    if (file.isEmpty()) return;
    // The request is built from the bench_'s current diet, including unsaved edits.
    ExecutarAcao(this, [&] { WriteDietRequestFile(BuildDietRequest(bench_->Diet()), file.toStdString()); });
  });
  action("actnRelatorioPersonalizado", QStringLiteral("Personalizado"), [this] { ShowReport(false); });
  action("actnRelatorioCompleto", QStringLiteral("Completo"), [this] { ShowReport(true); });
  auto* help = action("actnAjuda", QStringLiteral("Ajuda"),
                      [this] { HelpWindow::Open(this, QStringLiteral("formulacao.md")); });
  // F1 opens help from anywhere in this window.
  help->setShortcut(QKeySequence(Qt::Key_F1));
  help->setShortcutContext(Qt::WindowShortcut);
  addAction(help);
  action("actnSair", QStringLiteral("Sair"), [this] { close(); });
  layout->addWidget(toolbar_);

  header_ = new QLabel;
  header_->setObjectName(QStringLiteral("cabecalhoDieta"));
  layout->addWidget(header_);

  auto* splitter = new QSplitter(Qt::Horizontal);
  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  QStringList header = {QStringLiteral("Alimento"),     QStringLiteral("Atual na MS "),
                        QStringLiteral("Min na MS"),    QStringLiteral("Max na MS"),
                        QStringLiteral("Atual na MO"),  QStringLiteral("IMS (kg/cab/dia)"),
                        QStringLiteral("IMO (kg/cab/dia)"), QStringLiteral("R$/ton de MO"),
                        QStringLiteral("R$/ton de MS")};
  // Nine fixed columns come first, then one column per composition field, in the order used by
  // FillIngredients and OnIngredientEdited.
  for (const CompositionColumn& c : CompositionColumns()) header << QString::fromUtf8(c.caption);
  ingredients_ = new QTableWidget(0, static_cast<int>(header.size()));
  ingredients_->setObjectName(QStringLiteral("gradeIngredientes"));
  ingredients_->setHorizontalHeaderLabels(header);
  ingredients_->verticalHeader()->hide();
  connect(ingredients_, &QTableWidget::itemChanged, this, &FormulationWindow::OnIngredientEdited);
  // The position spinner follows the current row. filling_ is raised so the spinner's own handler
  // does not move the row back.
  connect(ingredients_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    filling_ = true;
    position_->setValue(row + 1);
    filling_ = false;
  });
  leftLayout->addWidget(ingredients_, 1);
  footer_ = new QLabel;
  footer_->setObjectName(QStringLiteral("rodapeDieta"));
  leftLayout->addWidget(footer_);
  warning_ = new QLabel;
  warning_->setStyleSheet(QStringLiteral("color: #a33;"));
  warning_->setWordWrap(true);
  leftLayout->addWidget(warning_);
  splitter->addWidget(left);

  pages_ = new QTabWidget;
  levels_ = Table({QStringLiteral("Nutrientes"), QStringLiteral("Dieta"), QStringLiteral("Exigência"),
                   QStringLiteral("Diferença")});
  pages_->addTab(levels_, QStringLiteral("Níveis e Exigências Nutricionais"));
  performance_ = Table({QStringLiteral("Desempenho"), QStringLiteral("Valor")});
  pages_->addTab(performance_, QStringLiteral("Desempenho do Animal"));

  auto* mixerPage = new QWidget;
  auto* mixerLayout = new QVBoxLayout(mixerPage);
  auto* capacity = new QFormLayout;
  mixer_capacity_ = Spin(1, 100000, 100, bench_->MixerCapacity());
  mixer_capacity_->setSuffix(QStringLiteral(" kg"));
  capacity->addRow(QStringLiteral("Capacidade do Misturador"), mixer_capacity_);
  mixerLayout->addLayout(capacity);
  mixer_ = Table({QStringLiteral("Alimento"), QStringLiteral("No misturador"), QStringLiteral("Qtde MO (kg)")});
  mixerLayout->addWidget(mixer_);
  connect(mixer_capacity_, &QDoubleSpinBox::valueChanged, this, [this](double kg) {
    // Views are refreshed even when the capacity is refused, so they keep showing the bench_'s
    // values.
    ExecutarAcao(this, [&] { bench_->SetMixerCapacity(kg); });
    RefreshViews();
  });
  connect(mixer_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Only the check column of the mixer table is editable. RefreshViews recreates its items,
    // which also fires this handler, so filling_ is checked.
    if (filling_ || item->column() != 1) return;
    bench_->SetInMixer(static_cast<size_t>(item->row()), item->checkState() == Qt::Checked);
    RefreshViews();
  });
  pages_->addTab(mixerPage, QStringLiteral("Misturador"));

  auto* supplementPage = new QWidget;
  auto* supplementLayout = new QVBoxLayout(supplementPage);
  auto* factors = new QFormLayout;
  supplement_share_ = Spin(0, 100, 0.1, 5);
  macro_factor_ = Spin(0, 1000, 0.1, 100);
  micro_factor_ = Spin(0, 1000, 0.1, 100);
  factors->addRow(QStringLiteral("Proporção no Suplemento (% MS ingerida/d):"), supplement_share_);
  factors->addRow(QStringLiteral("Macrominerais (% dos teores médios):"), macro_factor_);
  factors->addRow(QStringLiteral("Microminerais (% dos teores médios):"), micro_factor_);
  supplementLayout->addLayout(factors);
  supplement_ = Table({QStringLiteral("Nutrientes"), QStringLiteral("Teor"), QStringLiteral("Exigência"),
                       QStringLiteral("Diferença"), QStringLiteral("Suplemento")});
  supplementLayout->addWidget(supplement_);
  for (QDoubleSpinBox* spin : {supplement_share_, macro_factor_, micro_factor_}) {
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this] {
      ExecutarAcao(this, [&] {
        // Any of the three spin boxes sends all three values together.
        bench_->SetSupplement(supplement_share_->value(), macro_factor_->value(), micro_factor_->value());
      });
      RefreshViews();
    });
  }
  pages_->addTab(supplementPage, QStringLiteral("Suplemento"));
  splitter->addWidget(pages_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  splitter->setSizes({720, 560});
  layout->addWidget(splitter, 1);
}

void FormulationWindow::FillIngredients() {
  // The cells are written under filling_ so that setItem does not reach OnIngredientEdited.
  filling_ = true;
  const StoredDiet& d = bench_->Diet();
  setWindowTitle(QStringLiteral("Formulação - %1").arg(d.name));
  // Name and description are HTML-escaped because the label shows rich text.
  header_->setText(QStringLiteral("<b>%1</b>   De %2 a %3   %4 dias   %5")
                       .arg(d.name.toHtmlEscaped(), d.start.toString(QStringLiteral("dd/MM/yy")),
                            d.end.toString(QStringLiteral("dd/MM/yy")))
                       .arg(d.duration)
                       .arg(d.description.toHtmlEscaped()));
  ingredients_->setRowCount(static_cast<int>(d.ingredients.size()));
  for (int r = 0; r < static_cast<int>(d.ingredients.size()); ++r) {
    const DietIngredient& i = d.ingredients[static_cast<size_t>(r)];
    ingredients_->setItem(r, colName, ReadOnly(i.name, false));
    ingredients_->setItem(r, colShare, Editable(NumberText(i.share, 3)));
    ingredients_->setItem(r, colMin, Editable(NumberText(i.minShare, 2)));
    ingredients_->setItem(r, colMax, Editable(NumberText(i.maxShare, 2)));
    ingredients_->setItem(r, colPrice, Editable(NumberText(i.pricePerTonneAsFed, 2)));
    // Composition columns start at colFirstContent and follow CompositionColumns, and each cell
    // shows the field that the column's member pointer selects.
    int c = colFirstContent;
    for (const CompositionColumn& column : CompositionColumns()) {
      ingredients_->setItem(r, c++, Editable(NumberText(i.composition.*column.field, 2)));
    }
  }
  filling_ = false;
  RefreshViews();
  ingredients_->resizeColumnsToContents();
}

void FormulationWindow::RefreshViews() {
  filling_ = true;
  const DietWorkbench& w = *bench_;
  const StoredDiet& d = w.Diet();
  const NutrientLevels& l = w.Levels();
  // The loop is bounded by the grid's rows as well, in case the grid and the diet differ in size.
  for (int r = 0; r < static_cast<int>(d.ingredients.size()) && r < ingredients_->rowCount(); ++r) {
    const DietIngredient& i = d.ingredients[static_cast<size_t>(r)];
    // An ingredient with no nutrient entry shows 0 for its as-fed share and dry-matter price.
    const NutrientIngredient* in = l.GetIngrediente(i.feedId);
    ingredients_->setItem(r, colShareAsFed, ReadOnly(NumberText(in ? in->ProporcaoMO() : 0, 3)));
    ingredients_->setItem(r, colPriceDM, ReadOnly(NumberText(in ? in->PrecoMS() : 0, 2)));
    ingredients_->setItem(r, colDMIntake, ReadOnly(NumberText(w.IngredientDMIntake(static_cast<size_t>(r)), 4)));
    ingredients_->setItem(r, colAsFedIntake,
                          ReadOnly(NumberText(w.IngredientAsFedIntake(static_cast<size_t>(r)), 4)));
    // The share text is rewritten so that shares changed by rebalancing appear without rebuilding
    // the grid.
    if (ingredients_->item(r, colShare)) ingredients_->item(r, colShare)->setText(NumberText(i.share, 3));
  }
  footer_->setText(QStringLiteral("Total na MS: %1 %   MS da dieta: %2 %   Preço da MO (R$/ton): %3   "
                                  "Preço da  MS (R$/ton): %4")
                       .arg(NumberText(w.ShareSum(), 3), NumberText(l.MS(), 2), NumberText(l.PrecoMO(), 2),
                            NumberText(l.MS() > 0 ? l.PrecoMO() * 100 / l.MS() : 0, 2)));
  warning_->setText(QString::fromStdString(w.Warning()));

  const auto& rows = w.Comparison();
  levels_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ComparisonRow& row = rows[static_cast<size_t>(r)];
    levels_->setItem(r, 0, ReadOnly(QString::fromStdString(row.label), false));
    levels_->setItem(r, 1, ReadOnly(NumberText(row.diet, 4)));
    levels_->setItem(r, 2, ReadOnly(Optional(row.requirement, 4)));
    levels_->setItem(r, 3, ReadOnly(Optional(row.difference, 4)));
  }

  const std::optional<AnimalPerformance>& p = w.Performance();
  // Without a performance result the tab is emptied.
  const std::vector<std::pair<QString, double>> perf =
      p ? std::vector<std::pair<QString, double>>{
              {QStringLiteral(" Tempo de Alimentação (dias)"), p->feedingDays},
              {QStringLiteral(" Peso Final (kg)"), p->finalWeight},
              {QStringLiteral("Ganho de Peso Médio (kg/dia)"), p->dailyGain},
              {QStringLiteral("IMS Média (kg/cab/dia)"), p->dmIntake},
              {QStringLiteral(" Custo de Alimentação (R$/cab)"), p->feedingCost},
              {QStringLiteral(" IMS  (% PV)"), p->dmIntakePercentLW},
              {QStringLiteral("Custo de Produção (custo/cab/dia)"), p->dailyCost},
              {QStringLiteral("Custo da @ Engordada (R$/@)"), p->costPerArroba},
              {QStringLiteral("Rendimento de carcaça (% do PV) "), p->carcassDressing},
              {QStringLiteral("IMO (kg/cab/dia) "), p->asFedIntake},
              {QStringLiteral("Dias para engordar 1 @"), p->daysPerArroba},
              {QStringLiteral("Relação Ca/P"), p->caToP}}
        : std::vector<std::pair<QString, double>>{};
  performance_->setRowCount(static_cast<int>(perf.size()));
  for (int r = 0; r < static_cast<int>(perf.size()); ++r) {
    performance_->setItem(r, 0, ReadOnly(perf[static_cast<size_t>(r)].first, false));
    performance_->setItem(r, 1, ReadOnly(NumberText(perf[static_cast<size_t>(r)].second, 2)));
  }

  mixer_->setRowCount(static_cast<int>(d.ingredients.size()));
  for (int r = 0; r < static_cast<int>(d.ingredients.size()); ++r) {
    const DietIngredient& i = d.ingredients[static_cast<size_t>(r)];
    mixer_->setItem(r, 0, ReadOnly(i.name, false));
    auto* mark = new QTableWidgetItem;
    mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    mark->setCheckState(i.inMixer ? Qt::Checked : Qt::Unchecked);
    mixer_->setItem(r, 1, mark);
    // MixerQuantities is indexed by the same row as the diet's ingredients.
    mixer_->setItem(r, 2, ReadOnly(NumberText(w.MixerQuantities()[static_cast<size_t>(r)], 2)));
  }

  const auto& sup = w.Supplement();
  supplement_->setRowCount(static_cast<int>(sup.size()));
  for (int r = 0; r < static_cast<int>(sup.size()); ++r) {
    const SupplementRow& row = sup[static_cast<size_t>(r)];
    supplement_->setItem(r, 0, ReadOnly(QString::fromStdString(row.label), false));
    supplement_->setItem(r, 1, ReadOnly(NumberText(row.content, 4)));
    supplement_->setItem(r, 2, ReadOnly(Optional(row.requirement, 4)));
    supplement_->setItem(r, 3, ReadOnly(Optional(row.difference, 4)));
    // A supplement row with no amount shows a dash.
    supplement_->setItem(r, 4, ReadOnly(row.amount ? NumberText(*row.amount, 4) : QStringLiteral("—")));
  }
  filling_ = false;
  UpdateActions();
}

void FormulationWindow::OnIngredientEdited(QTableWidgetItem* item) {
  // Cells written by FillIngredients or RefreshViews do not count as edits.
  if (filling_) return;
  const size_t row = static_cast<size_t>(item->row());
  const int column = item->column();
  const std::optional<double> value = ReadNumber(item->text());
  const bool done = ExecutarAcao(this, [&] {
    // A cell that does not parse is refused with a message, and the refill below puts the stored
    // value back.
    if (!value) throw EDietInput("Informe um número.");
    // at() throws for a row outside the diet, and that is reported like any refused edit.
    const DietIngredient& i = bench_->Diet().ingredients.at(row);
    if (column == colShare) {
      bench_->SetShare(row, *value, rebalance_->isChecked());
    } else if (column == colMin) {
      // A new minimum is paired with the current maximum, and a new maximum with the current
      // minimum.
      bench_->SetLimits(row, *value, i.maxShare);
    } else if (column == colMax) {
      bench_->SetLimits(row, i.minShare, *value);
    } else if (column == colPrice) {
      bench_->SetPrice(row, *value);
    } else if (column >= colFirstContent) {
      // The column maps back to its composition field by subtracting colFirstContent, mirroring
      // FillIngredients.
      bench_->SetContent(row, CompositionColumns().at(static_cast<size_t>(column - colFirstContent)), *value);
    }
  });
  // Both refused edits and share edits rebuild the grid. Other edits change only derived values.
  if (!done || column == colShare) {
    // The refused value is taken back; re-balanced shares are shown.
    FillIngredients();
    return;
  }
  RefreshViews();
}

void FormulationWindow::UpdateActions() {
  // Optimizing, exporting, removing, reports and moving need at least one ingredient.
  const bool any = !bench_->Diet().ingredients.empty();
  for (const char* name : {"actnMinimoCusto", "actnFormularConcentrado", "actnMaximoGanho", "actnCurvaDesempenho",
                           "actnExportar", "actnRemoverIngrediente", "actnRelatorioPersonalizado",
                           "actnRelatorioCompleto", "actnSubirPosicao", "actnDescerPosicao"}) {
    Action(QString::fromLatin1(name))->setEnabled(any);
  }
  rebalance_->setEnabled(any);
  position_->setEnabled(any);
  // The previous value of filling_ is restored, so a caller already inside a fill keeps its guard.
  const bool wasFilling = filling_;
  filling_ = true;
  // The maximum stays at least 1, so an empty diet still gives a valid 1–1 range.
  position_->setRange(1, std::max<int>(1, static_cast<int>(bench_->Diet().ingredients.size())));
  if (ingredients_->currentRow() >= 0) position_->setValue(ingredients_->currentRow() + 1);
  filling_ = wasFilling;
  // Save and Cancel are enabled only while the bench_ has unsaved edits.
  Action(QStringLiteral("actnSalvar"))->setEnabled(bench_->Pending());
  Action(QStringLiteral("actnCancelar"))->setEnabled(bench_->Pending());
}

bool FormulationWindow::Save() {
  const bool saved = ExecutarAcao(this, [&] {
    // A copy is changed so that a failed save leaves bench_ as it was.
    StoredDiet diet = bench_->Diet();
    // A standard feed edited for this diet goes to the library only as a
    // copy the person names; declined, the library keeps its values.
    for (DietIngredient& i : diet.ingredients) {
      // Only ingredients with an edited composition and a recordType other than 2 are offered as a
      // copy. Edited ingredients of type 2 are saved as they are.
      if (!i.compositionEdited || i.recordType != 2) {
        if (!i.compositionEdited) continue;
        const bool copy = Confirmar(
            this, QStringLiteral("A composição do alimento %1 foi modificada e o alimento com sua nova composição "
                                 "será cadastrada na Biblioteca de alimentos. Deseja replicar o alimento?")
                      .arg(i.name));
        if (!copy) continue;
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("Novo alimento"),
                                                   QStringLiteral("Nome do novo alimento:"), QLineEdit::Normal,
                                                   i.name + QStringLiteral(" (dieta)"), &ok);
        // A cancelled or blank name skips the copy, and the ingredient is saved as it is.
        if (!ok || name.trimmed().isEmpty()) continue;
        i.feedId = store_.ReplicateFeed(i, name);
        i.name = name.trimmed();
        // The copy becomes a type-2 record with its edit flag cleared, so it is not offered again.
        i.recordType = 2;
        i.compositionEdited = false;
      }
    }
    store_.SaveDiet(diet);
  });
  if (!saved) return false;
  // bench_ is reloaded from the store so it shows what was actually saved.
  bench_->SetDiet(store_.LoadDiet(bench_->Diet().id));
  FillIngredients();
  return true;
}

void FormulationWindow::CancelEdits() {
  // Unsaved edits are discarded by reloading the stored diet.
  bench_->SetDiet(store_.LoadDiet(bench_->Diet().id));
  FillIngredients();
}

// Returns whether the caller may go on. There is nothing to save when nothing is pending. Sim goes
// on only if the save worked, Nao goes on without saving, and cancelling stops.
bool FormulationWindow::AskToSave() {
  if (!bench_->Pending()) return true;
  switch (ConfirmarComCancelamento(
      this, QStringLiteral("Você ainda não concluiu a gravação dos dados. Deseja salvar as alterações?"))) {
    case Answer::Sim: return Save();
    case Answer::Nao: return true;
    default: return false;
  }
}

bool FormulationWindow::SelectDiet(int dietId) {
  if (!AskToSave()) return false;
  return ExecutarAcao(this, [&] {
    bench_->SetDiet(store_.LoadDiet(dietId));
    FillIngredients();
  });
}

void FormulationWindow::PickFoods(const std::function<void(FoodPickerDialog&)>& configure) {
  std::vector<FeedItem> chosen;
  // The diet's current ingredients are passed as the chosen list, so the picker starts with them
  // on the diet side.
  for (const DietIngredient& i : bench_->Diet().ingredients) chosen.push_back({i.feedId, i.name, i.recordType});
  FoodPickerDialog picker(store_.Feeds(), chosen, this);
  // A configure callback replaces exec and drives the dialog itself. The result is checked the
  // same way in both cases.
  if (configure) {
    configure(picker);
  } else {
    picker.exec();
  }
  if (picker.result() != QDialog::Accepted) return;
  const std::vector<int> feeds = picker.ChosenFeeds();
  ExecutarAcao(this, [&] {
    // Foods taken out leave the diet; those kept keep their rows and order;
    // new ones follow in the order chosen, at share 0 and limits 0-100.
    const auto& rows = bench_->Diet().ingredients;
    // Rows are removed from the back so the indices still to be checked stay valid: with three
    // rows, index 2 goes before index 0.
    for (size_t i = rows.size(); i-- > 0;) {
      if (std::find(feeds.begin(), feeds.end(), rows[i].feedId) == feeds.end()) bench_->RemoveIngredient(i);
    }
    for (int feed : feeds) {
      // The ingredient list is re-read for each feed because AddIngredient changes it.
      const auto& now = bench_->Diet().ingredients;
      const bool present =
          std::any_of(now.begin(), now.end(), [&](const DietIngredient& i) { return i.feedId == feed; });
      if (!present) bench_->AddIngredient(store_.LibraryFeed(feed));
    }
  });
  FillIngredients();
  ingredients_->setFocus();
}

void FormulationWindow::MoveToPosition(int position) {
  const int row = ingredients_->currentRow();
  const int count = static_cast<int>(bench_->Diet().ingredients.size());
  // position is 1-based. A row that is not current, an out-of-range position or the row's own
  // position changes nothing.
  if (row < 0 || position < 1 || position > count || position == row + 1) return;
  bench_->MoveIngredient(static_cast<size_t>(row), static_cast<size_t>(position - 1));
  // The workbench is refreshed before the grid is rebuilt, and the moved row then stays current at
  // its new place.
  bench_->Refresh();
  FillIngredients();
  ingredients_->setCurrentCell(position - 1, colName);
}

void FormulationWindow::OpenSettings(const std::function<void(DietWizard&)>& configure) {
  // The wizard reads the stored settings, so pending edits are offered for saving first.
  if (!AskToSave()) return;
  std::unique_ptr<DietWizard> wizard;
  // The wizard is built inside ExecutarAcao because its constructor reads from the store and may
  // fail.
  if (!ExecutarAcao(this, [&] { wizard = std::make_unique<DietWizard>(connection_, bench_->Diet().id, this); })) return;
  if (configure) {
    configure(*wizard);
  } else {
    wizard->exec();
  }
  // CreatedDiet stays 0 unless the wizard's Processar ran.
  if (wizard->CreatedDiet() <= 0) return;
  ExecutarAcao(this, [&] {
    bench_->SetDiet(store_.LoadDiet(wizard->CreatedDiet()));
    FillIngredients();
  });
}

void FormulationWindow::ShowReport(bool complete, const std::function<void(ReportPreviewDialog&)>& configure) {
  if (complete) {
    // A complete report is refused with a message when DietReportRefusal returns any text. Pending
    // edits must be saved first, and a failed save stops the report.
    const std::string refusal = DietReportRefusal(*bench_);
    if (!refusal.empty()) {
      MostrarInformacao(this, QString::fromStdString(refusal));
      return;
    }
    if (bench_->Pending() && !Save()) return;
  }
  ReportPreviewDialog preview(complete ? DietFullReport(*bench_) : DietIngredientsReport(*bench_), this);
  if (configure) {
    configure(preview);
  } else {
    preview.exec();
  }
}

void FormulationWindow::RemoveFeed() {
  const int row = ingredients_->currentRow();
  if (row < 0) return;
  // The row index is the ingredient index, because the grid follows the diet's order.
  bench_->RemoveIngredient(static_cast<size_t>(row));
  FillIngredients();
}

void FormulationWindow::Optimize(DietOptType run, const std::function<void(LeastCostDialog&)>& configure,
                                 bool concentrate) {
  LeastCostDialog dialog(store_, bench_->Diet(), run, this);
  // "Formular Concentrado" runs the same least-cost type with the concentrate flag set.
  dialog.SetConcentrate(concentrate);
  if (configure) {
    configure(dialog);
  } else {
    dialog.exec();
  }
  if (dialog.result() != QDialog::Accepted) return;
  if (run == doTDNSens) {
    // A response-curve run shows its curve only when there is at least one point, and it never
    // changes the diet.
    if (!dialog.Sweep() || dialog.Sweep()->points.empty()) return;
    auto* curve = new PerformanceCurveWindow(*dialog.Sweep(), bench_->Diet().name, this);
    curve->setAttribute(Qt::WA_DeleteOnClose);
    curve->setObjectName(QStringLiteral("frmCurvaDesempenho"));
    // With a configure callback the curve is shown without blocking. WA_DeleteOnClose frees it
    // when closed.
    if (configure) {
      curve->show();
    } else {
      curve->exec();
    }
    return;
  }
  const FormulationOutcome& o = *dialog.Outcome();
  ExecutarAcao(this, [&] {
    if (dialog.CreatesNewDiet()) {
      StoredDiet copy = dialog.Diet();
      // The new diet takes the bench_'s current ingredients, including unsaved edits, with the
      // formulated shares applied.
      copy.ingredients = bench_->Diet().ingredients;
      ApplyFormulatedShares(copy, o.shares);
      const int id = store_.StoreAsNewDiet(copy, dialog.NewDietNameText(), static_cast<int>(run) + 1);
      // Pending edits are marked saved before switching to the new diet, and the current diet
      // stays as stored.
      if (bench_->Pending()) bench_->MarkSaved();
      bench_->SetDiet(store_.LoadDiet(id));
    } else {
      // Accepting stores the formulated shares in the diet at once.
      StoredDiet diet = bench_->Diet();
      // The constraints come from the dialog and the ingredients from bench_, and the result is
      // saved immediately.
      diet.constraints = dialog.Diet().constraints;
      ApplyFormulatedShares(diet, o.shares);
      store_.SaveDiet(diet);
      bench_->SetDiet(store_.LoadDiet(diet.id));
    }
  });
  FillIngredients();
}

void FormulationWindow::closeEvent(QCloseEvent* event) {
  // Cancelling the save prompt ignores the close, and the window stays open.
  if (!AskToSave()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace ostrelina
