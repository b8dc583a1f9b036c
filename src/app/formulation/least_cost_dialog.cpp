/*
 * Sets up and runs a least-cost formulation for one stored diet. The dialog holds a grid of the
 * diet's nutrient constraints and options for which requirements to compute, which mineral groups
 * to limit, the TDN range, and whether to store the result as a new diet. FillConstraints copies
 * diet_.constraints into the grid and ReadConstraints copies the grid back, while filling_
 * silences the change signals the refill fires itself. "Formular" saves the constraints, builds a
 * request from the diet and Settings(), and runs either the TDN sweep or a single least-cost run.
 * ShowOutcome reports the result, and AcceptResult closes the dialog only for a usable result.
 */
#include "app/formulation/least_cost_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/formulation/number_text.h"
#include "common/user_interaction.h"
#include "ui/dialogs/message_boxes.h"
#include "workflow/diet_store.h"

namespace ostrelina {
namespace {

// Grid column order; it must match the five header labels set in the constructor.
enum Column { colActive, colDescription, colMin, colMax, colDefaults };

// Any run kind not listed gets an empty caption, so the title ends right after "Configuração
// para".
QString RunCaption(DietOptType run) {
  switch (run) {
    case doMinCDM: return QStringLiteral("Custo Mínimo");
    case doMaxTDN: return QStringLiteral("Ganho Máximo");
    case doTDNSens: return QStringLiteral("Curva de Desempenho");
    case doMinCWGCost: return QStringLiteral("Custo Diário");
    default: return QString();
  }
}

// What the run would have shown in message boxes: the dialog says it in its
// own result text instead.
class QuietRun : public UserInteraction {
public:
  // Errors and warnings are collected in `shown` and plain messages are dropped; ProcessMessages
  // keeps the window repainting during a long run.
  void ShowError(const std::string& m) override { shown.push_back(m); }
  void ShowWarning(const std::string& m) override { shown.push_back(m); }
  void ShowMessage(const std::string&) override {}
  void ProcessMessages() override { QApplication::processEvents(); }
  std::vector<std::string> shown;
};

QCheckBox* Check(const QString& text, bool checked) {
  auto* box = new QCheckBox(text);
  box->setChecked(checked);
  return box;
}

// Decimals are set before the value so the value is not rounded to the default precision first;
// the NNP tolerance, for example, keeps 4 decimals.
QDoubleSpinBox* Spin(double min, double max, double step, double value, int decimals) {
  auto* spin = new QDoubleSpinBox;
  spin->setRange(min, max);
  spin->setSingleStep(step);
  spin->setDecimals(decimals);
  spin->setValue(value);
  return spin;
}

}  // namespace

LeastCostDialog::LeastCostDialog(DietStore& store, StoredDiet diet, DietOptType run, QWidget* parent)
    : QDialog(parent), store_(store), diet_(std::move(diet)), run_(run) {
  setObjectName(QStringLiteral("frmCadastroOtimizacaoDieta"));
  setWindowTitle(QStringLiteral("Configuração para %1").arg(RunCaption(run)));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top, 1);

  // The restrictions grid takes three fifths of the top row and the side options take two fifths.
  auto* restrictions = new QGroupBox(QStringLiteral("Restrições"));
  auto* restrictionsLayout = new QVBoxLayout(restrictions);
  constraints_ = new QTableWidget(0, 5);
  constraints_->setHorizontalHeaderLabels(
      {QString(), QStringLiteral("Descrição"), QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Usar Padrão")});
  constraints_->verticalHeader()->hide();
  constraints_->horizontalHeader()->setSectionResizeMode(colDescription, QHeaderView::Stretch);
  restrictionsLayout->addWidget(constraints_);
  top->addWidget(restrictions, 3);

  auto* side = new QVBoxLayout;
  top->addLayout(side, 2);
  auto* calc = new QGroupBox(QStringLiteral("Calcular Restrição"));
  auto* calcLayout = new QFormLayout(calc);
  calc_cp_ = Check(QStringLiteral("PB"), true);
  calc_dip_ = Check(QStringLiteral("PDR"), true);
  calc_ca_ = Check(QStringLiteral("Ca"), false);
  calc_p_ = Check(QStringLiteral("P"), false);
  calc_npn_ = Check(QStringLiteral("NNP"), true);
  calc_na_ = Check(QStringLiteral("Na"), false);
  npn_tolerance_ = Spin(0, 15, 0.5, 1.0, 4);
  npn_tolerance_->setSuffix(QStringLiteral(" % do Máximo"));
  for (QCheckBox* box : {calc_cp_, calc_dip_, calc_ca_, calc_p_, calc_npn_, calc_na_}) calcLayout->addRow(box);
  calcLayout->addRow(QStringLiteral("Tolerância NNP "), npn_tolerance_);
  // The tolerance box follows the NNP checkbox; NNP starts checked, so the box starts enabled.
  connect(calc_npn_, &QCheckBox::toggled, npn_tolerance_, &QWidget::setEnabled);
  side->addWidget(calc);

  auto* minerals = new QGroupBox(QStringLiteral("Restringir Minerais"));
  auto* mineralsLayout = new QHBoxLayout(minerals);
  macro_ = Check(QStringLiteral("Macro"), false);
  micro_ = Check(QStringLiteral("Micro"), false);
  mineralsLayout->addWidget(macro_);
  mineralsLayout->addWidget(micro_);
  side->addWidget(minerals);
  // Each mineral checkbox switches every constraint of its group on or off. The group is offset by
  // one, so Macro (1) acts on group 2 and Micro (2) on group 3, matching the groups
  // FillConstraints checks. Pending grid edits are read before the change and then shown again.
  const auto setGroup = [this](int group, bool on) {
    if (filling_) return;
    ReadConstraints();
    for (NutrientConstraint& c : diet_.constraints) {
      if (c.group == group + 1) c.active = on;
    }
    FillConstraints();
  };
  connect(macro_, &QCheckBox::clicked, this, [setGroup](bool on) { setGroup(1, on); });
  connect(micro_, &QCheckBox::clicked, this, [setGroup](bool on) { setGroup(2, on); });

  auto* tdn = new QGroupBox(QStringLiteral("NDT"));
  auto* tdnLayout = new QFormLayout(tdn);
  interval_ = Spin(0.01, 2, 0.5, 0.5, 2);
  calc_levels_ = Check(QStringLiteral("Calcular Níveis"), true);
  min_tdn_ = Spin(45, 90, 1, 60, 1);
  max_tdn_ = Spin(45, 90, 1, 75, 1);
  tdnLayout->addRow(QStringLiteral("Intervalo"), interval_);
  tdnLayout->addRow(calc_levels_);
  tdnLayout->addRow(QStringLiteral("Nível Mínimo"), min_tdn_);
  tdnLayout->addRow(QStringLiteral("Nível Máximo"), max_tdn_);
  // Interval, "Calcular Níveis" and "Cadastrar dieta otimizada" only make sense for one kind of
  // run: the first two only for the TDN sweep, and the new-diet option only outside it.
  const bool sweep = run_ == doTDNSens;
  interval_->setEnabled(sweep);
  calc_levels_->setEnabled(sweep);
  // The manual TDN limits are editable only when the levels are not calculated. The lambda runs
  // once here to set the starting state, because toggled fires only on later changes.
  const auto levels = [this] {
    const bool own = !calc_levels_->isChecked();
    min_tdn_->setEnabled(own);
    max_tdn_->setEnabled(own);
  };
  connect(calc_levels_, &QCheckBox::toggled, this, levels);
  levels();
  side->addWidget(tdn);

  auto* store_box = new QHBoxLayout;
  new_diet_ = Check(QStringLiteral(" Cadastrar dieta otimizada"), false);
  new_diet_name_ = new QLineEdit;
  new_diet_name_->setToolTip(QStringLiteral("Informe o nome da nova dieta"));
  new_diet_name_->setMaxLength(50);
  new_diet_name_->setEnabled(false);
  connect(new_diet_, &QCheckBox::toggled, this, [this](bool on) {
    new_diet_name_->setEnabled(on);
    if (on) new_diet_name_->setFocus();
  });
  store_box->addWidget(new_diet_);
  store_box->addWidget(new_diet_name_, 1);
  layout->addLayout(store_box);
  new_diet_->setEnabled(!sweep);

  result_ = new QLabel;
  result_->setObjectName(QStringLiteral("resultadoOtimizacao"));
  result_->setWordWrap(true);
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  result_->setMinimumHeight(60);
  layout->addWidget(result_);

  auto* buttons = new QDialogButtonBox;
  formulate_ = buttons->addButton(QStringLiteral("Formular"), QDialogButtonBox::ActionRole);
  // For a sweep the accept button opens the curve; otherwise it accepts the formulated diet. It
  // stays disabled until ShowOutcome allows it.
  accept_ = buttons->addButton(sweep ? QStringLiteral("Ver curva") : QStringLiteral("Aceitar"),
                               QDialogButtonBox::AcceptRole);
  accept_->setEnabled(false);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(formulate_, &QPushButton::clicked, this, [this] { Formulate(); });
  connect(accept_, &QPushButton::clicked, this, [this] { AcceptResult(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Any cell or checkbox edit is read into the model and redrawn at once, so clamped numbers and
  // "Usar Padrão" switches show immediately. The filling_ check stops the refill's own itemChanged
  // signals from looping back here.
  connect(constraints_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) {
    if (filling_) return;
    ReadConstraints();
    FillConstraints();
  });
  FillConstraints();
  resize(900, 640);
}

LeastCostDialog::~LeastCostDialog() = default;

// Rebuilds every row from diet_.constraints; the row count follows the vector size.
void LeastCostDialog::FillConstraints() {
  filling_ = true;
  constraints_->setRowCount(static_cast<int>(diet_.constraints.size()));
  // These start true, so a group with no rows leaves its mineral box checked, and one inactive row
  // of the group unchecks it.
  bool macroAll = true, microAll = true;
  for (int r = 0; r < static_cast<int>(diet_.constraints.size()); ++r) {
    const NutrientConstraint& c = diet_.constraints[static_cast<size_t>(r)];
    auto* active = new QTableWidgetItem;
    active->setCheckState(c.active || c.AlwaysActive() ? Qt::Checked : Qt::Unchecked);
    // TDN, CP and DIP are always limited.
    active->setFlags(c.AlwaysActive() ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    constraints_->setItem(r, colActive, active);
    auto* description = new QTableWidgetItem(c.description);
    description->setFlags(Qt::ItemIsEnabled);
    constraints_->setItem(r, colDescription, description);
    for (const auto& [column, value] : {std::pair{colMin, c.EffectiveMin()}, std::pair{colMax, c.EffectiveMax()}}) {
      auto* item = new QTableWidgetItem(NumberText(value, 2));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Min and Max show the effective limits and can be edited only while the row does not use
      // the defaults.
      item->setFlags(c.useDefaults ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable);
      constraints_->setItem(r, column, item);
    }
    auto* defaults = new QTableWidgetItem;
    defaults->setCheckState(c.useDefaults ? Qt::Checked : Qt::Unchecked);
    defaults->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    constraints_->setItem(r, colDefaults, defaults);
    if (c.group == 2) macroAll = macroAll && c.active;
    if (c.group == 3) microAll = microAll && c.active;
  }
  macro_->setChecked(macroAll);
  micro_->setChecked(microAll);
  constraints_->resizeColumnToContents(colActive);
  filling_ = false;
}

// Copies the grid back into diet_.constraints row by row. The loop stops at the shorter of the
// grid and the vector, so a grid and model that differ in length cannot index past the end.
void LeastCostDialog::ReadConstraints() {
  for (int r = 0; r < constraints_->rowCount() && r < static_cast<int>(diet_.constraints.size()); ++r) {
    NutrientConstraint& c = diet_.constraints[static_cast<size_t>(r)];
    c.active = c.AlwaysActive() || constraints_->item(r, colActive)->checkState() == Qt::Checked;
    const bool defaults = constraints_->item(r, colDefaults)->checkState() == Qt::Checked;
    // Numbers are read only when the row used its own limits before and still does. Toggling "Usar
    // Padrão" therefore never copies the displayed defaults into min and max. Text that ReadNumber
    // rejects leaves the previous value unchanged.
    if (!c.useDefaults && !defaults) {
      // An edit stays inside the catalogue's admissible range.
      if (auto v = ReadNumber(constraints_->item(r, colMin)->text())) c.min = std::clamp(*v, c.lowest, c.highest);
      if (auto v = ReadNumber(constraints_->item(r, colMax)->text())) c.max = std::clamp(*v, c.lowest, c.highest);
    }
    // This is assigned after the numbers are read, because the check above needs the row's
    // previous state.
    c.useDefaults = defaults;
  }
}

// Turns the side options into formulation settings.
FormulationSettings LeastCostDialog::Settings() const {
  FormulationSettings s;
  s.run = run_;
  s.requirements.crudeProtein = calc_cp_->isChecked();
  s.requirements.degradableProtein = calc_dip_->isChecked();
  s.requirements.calcium = calc_ca_->isChecked();
  s.requirements.phosphorus = calc_p_->isChecked();
  s.dipMaxTolerance = npn_tolerance_->value();
  // With "Calcular Níveis" checked the TDN range is fixed at 50 to 90; otherwise the two spin
  // boxes set it. Only the sweep uses the interval as its step; every other run uses a step of 1.
  if (calc_levels_->isChecked()) {
    s.tdnRange = {50, 90, run_ == doTDNSens ? interval_->value() : 1};
  } else {
    s.tdnRange = {min_tdn_->value(), max_tdn_->value(), run_ == doTDNSens ? interval_->value() : 1};
  }
  // The sweep step has a floor of 0.1, so an interval of 0.05 runs as 0.1.
  if (run_ == doTDNSens) s.tdnRange.step = std::max(s.tdnRange.step, 0.1);
  // A concentrate run passes the settings through ConcentrateSettings before returning them.
  return concentrate_ ? ConcentrateSettings(s) : s;
}

// In concentrate mode all six requirement checkboxes are cleared and locked. Unchecking NNP also
// disables its tolerance box through the toggled connection.
void LeastCostDialog::SetConcentrate(bool concentrate) {
  concentrate_ = concentrate;
  for (QCheckBox* box : {calc_cp_, calc_dip_, calc_ca_, calc_p_, calc_npn_, calc_na_}) {
    if (concentrate) box->setChecked(false);
    box->setEnabled(!concentrate);
  }
}

bool LeastCostDialog::CreatesNewDiet() const { return new_diet_->isChecked(); }
// The name is trimmed, so a name of only spaces counts as empty in AcceptResult.
QString LeastCostDialog::NewDietNameText() const { return new_diet_name_->text().trimmed(); }

// Pending grid edits are read first. The previous result is discarded and acceptance disabled, so
// a failed run can never accept an older diet. Returns false only when saving the constraints or
// building the request throws; an infeasible run still returns true.
bool LeastCostDialog::Formulate() {
  ReadConstraints();
  outcome_.reset();
  sweep_.reset();
  accept_->setEnabled(false);
  result_->clear();
  DietRequest request;
  try {
    // The constraints are stored before the request is built from the diet.
    store_.SaveConstraints(diet_.scenarioId, diet_.constraints);
    request = BuildDietRequest(diet_, Settings());
  } catch (const Exception& e) {
    result_->setText(QString::fromStdString(e.Message()));
    MostrarAviso(this, QString::fromStdString(e.Message()));
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QuietRun quiet;
  {
    // While the guard lives, messages from the run go to QuietRun instead of message boxes.
    ScopedUserInteraction guard(quiet);
    formulation_ = std::make_unique<DietFormulation>(request);
    // Only one of sweep_ and outcome_ is set, according to the run kind.
    if (run_ == doTDNSens) {
      sweep_ = formulation_->RunSweep();
    } else {
      outcome_ = formulation_->RunLeastCost();
    }
  }
  QApplication::restoreOverrideCursor();
  ShowOutcome();
  return true;
}

// Must follow Formulate. When no sweep ran, outcome_ is dereferenced without a check.
void LeastCostDialog::ShowOutcome() {
  if (sweep_) {
    // A sweep failure shows only its text and leaves acceptance disabled.
    if (!sweep_->failure.empty()) {
      result_->setText(QString::fromStdString(sweep_->failure));
      return;
    }
    QString text = QStringLiteral("%1 níveis de NDT formulados").arg(sweep_->points.size());
    if (sweep_->cheapest) {
      // `cheapest` is an index into `points`; that point supplies the TDN level and the cost per
      // kg of gain.
      const DietPerformance& p = sweep_->points[static_cast<size_t>(*sweep_->cheapest)].performance;
      text += QStringLiteral("; ganho mais barato com NDT de %1 % (R$ %2 por kg de ganho)")
                  .arg(NumberText(p.tdnLevel, 2), NumberText(p.lwgCost, 2));
    }
    if (sweep_->stoppedAt) {
      text += QStringLiteral(". Nenhuma dieta atende as restrições a partir de NDT %1 %.").arg(NumberText(*sweep_->stoppedAt, 2));
    }
    result_->setText(text);
    // The curve can be opened whenever at least one TDN level was formulated, even if the sweep
    // stopped early.
    accept_->setEnabled(!sweep_->points.empty());
    return;
  }
  const FormulationOutcome& o = *outcome_;
  if (!o.hasDiet) {
    // The reason the optimizer gave, whatever the result code.
    result_->setText(QStringLiteral("Não foi possível formular a dieta. Verifique os alimentos e as restrições "
                                    "informadas.\n%1")
                         .arg(QString::fromStdString(o.failure)));
    return;
  }
  QString shares;
  for (const FormulatedShare& s : o.shares) {
    shares += QStringLiteral("%1: %2 %   ").arg(QString::fromStdString(s.name), NumberText(s.share, 2));
  }
  // A relaxed diet lists the limits it misses and leaves acceptance disabled; only a diet meeting
  // every constraint enables it.
  if (o.relaxed) {
    QString unmet;
    for (const UnmetLimit& u : o.unmet) unmet += QStringLiteral("\n• ") + QString::fromStdString(u.Text());
    result_->setText(QStringLiteral("Nenhuma dieta atende todas as restrições. A dieta relaxada (R$ %1/t MS) "
                                    "deixa de atender:%2\n%3")
                         .arg(NumberText(o.objective, 2), unmet, shares));
    return;
  }
  result_->setText(QStringLiteral("Dieta otimizada com sucesso: R$ %1 por tonelada de MS.\n%2")
                       .arg(NumberText(o.objective, 2), shares));
  accept_->setEnabled(true);
}

// A sweep closes at once. A least-cost result must exist, have a diet and not be relaxed, which
// mirrors the check in ShowOutcome.
void LeastCostDialog::AcceptResult() {
  if (sweep_) {
    accept();
    return;
  }
  if (!outcome_ || !outcome_->hasDiet || outcome_->relaxed) return;
  // When a new diet is requested, its name must be non-empty and not already used by a stored
  // diet. Otherwise a warning is shown, focus returns to the name field, and the dialog stays
  // open.
  if (new_diet_->isChecked()) {
    const QString name = NewDietNameText();
    QString problem;
    if (name.isEmpty()) {
      problem = QStringLiteral("Informe o nome da nova dieta!");
    } else if (store_.DietNameUsed(name)) {
      problem = QStringLiteral("Já existe uma dieta cadastrada com o nome informado.");
    }
    if (!problem.isEmpty()) {
      MostrarAviso(this, problem);
      new_diet_name_->setFocus();
      return;
    }
  }
  accept();
}

}  // namespace ostrelina
