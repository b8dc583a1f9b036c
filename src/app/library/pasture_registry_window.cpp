/*
 * Builds and runs the pasture editing window over a `PastureRecords` of one scenario. The
 * constructor lays out the widgets, maps the record's plain columns to them through the window's
 * mapper, and routes every herbage widget to a `PastureRecords` setter through `EditFractions`.
 * Values the mapper does not cover (masses, shares, total, classes) are written back by
 * `ShowFractions`, which blocks signals and raises `showing_` so its own writes do not start new
 * edits. A change of the current record redraws the fractions and runs a silent estimate;
 * `MonthsChanged` redraws the charts. `Estimate` submits the form, runs the estimator and applies
 * the result only after the comparison dialog is accepted.
 */
#include "app/library/pasture_registry_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/library/feed_content_edit.h"
#include "app/library/feed_name_dialog.h"
#include "app/library/lookup_combo.h"
#include "app/library/pasture_estimate_dialog.h"
#include "app/library/pasture_import_dialog.h"
#include "app/library/pasture_month_chart.h"
#include "app/library/pasture_rate_chart.h"
#include "app/library/pasture_records.h"
#include "app/library/registry_cell_delegate.h"
#include "app/library/registry_window_support.h"
#include "data/connection.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/search_grid.h"
#include "workflow/pasture_growth_estimate.h"

namespace ostrelina {
namespace {

// One entry per class index from 0 to kClassCount - 1, keyed by that index. Both the mass class
// and the quality combos use it, so their keys are the ints passed to `SetMassClass` and
// `SetQuality`.
QList<QPair<QVariant, QString>> ClassEntries() {
  QList<QPair<QVariant, QString>> entries;
  for (int c = 0; c < kClassCount; ++c) entries.append({c, ClassName(c)});
  return entries;
}

// Shares (suffix " %") get 4 decimals and masses 2. Without keyboard tracking, a typed number
// reaches the box's value only when editing ends, which is when `editingFinished` hands it on.
QDoubleSpinBox* MassBox(QWidget* parent, double maximum, const QString& suffix) {
  auto* box = new QDoubleSpinBox(parent);
  box->setDecimals(suffix == QLatin1String(" %") ? 4 : 2);
  box->setRange(0, maximum);
  box->setSuffix(suffix);
  box->setKeyboardTracking(false);
  return box;
}

}  // namespace

// The two questions are set before any save can run, so replicating an edited standard fraction
// feed asks through `Confirmar` and names the copy through `AskNewFeedName`.
PastureRegistryWindow::PastureRegistryWindow(Connection& conexao, int scenario, QWidget* parent)
    : StandardWindow(parent), conexao_(conexao) {
  setWindowTitle(QStringLiteral("Pastagem"));
  pastures_ = new PastureRecords(conexao, scenario, this);
  pastures_->SetQuestions([this](const QString& question) { return Confirmar(this, question); },
                          [this](const QString& proposed) { return AskNewFeedName(conexao_, proposed, this); });

  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* form = new QFormLayout;
  name_ = new QLineEdit(PaginaCadastro());
  name_->setObjectName(QStringLiteral("nome"));
  // The name is limited to 50 characters.
  name_->setMaxLength(50);
  form->addRow(QStringLiteral("Nome do Pasto"), name_);
  species_ = new LookupCombo(PaginaCadastro());
  species_->setObjectName(QStringLiteral("especie"));
  form->addRow(QStringLiteral("Espécie Forrageira"), species_);
  plot_ = new LookupCombo(PaginaCadastro());
  plot_->setObjectName(QStringLiteral("piquete"));
  form->addRow(QStringLiteral("Piquete"), plot_);
  magnitude_ = new QSpinBox(PaginaCadastro());
  magnitude_->setObjectName(QStringLiteral("magnitude"));
  // The adjustment runs from 0 to 1000 %; the model's default is `kDefaultMagnitude`.
  magnitude_->setRange(0, 1000);
  magnitude_->setSuffix(QStringLiteral(" %"));
  form->addRow(QStringLiteral("% Ajuste de Magnitude"), magnitude_);
  left->addLayout(form);

  // The initial herbage and its fractions.
  auto* herbage = new QGroupBox(QStringLiteral("Massa de Forragem"), PaginaCadastro());
  auto* herbageLayout = new QGridLayout(herbage);
  total_ = MassBox(herbage, 50000, QStringLiteral(" kg MS/ha"));
  total_->setObjectName(QStringLiteral("massa_total"));
  mass_class_ = new LookupCombo(herbage);
  mass_class_->setObjectName(QStringLiteral("classe_massa"));
  mass_class_->FillWith(ClassEntries());
  quality_ = new LookupCombo(herbage);
  quality_->setObjectName(QStringLiteral("qualidade"));
  quality_->FillWith(ClassEntries());
  // Checked by default. Its state is passed as `redistribute` to `SetFractionShare`, so the other
  // two shares absorb a typed change.
  calculate_shares_ = new QCheckBox(QStringLiteral("Calcular Proporção"), herbage);
  calculate_shares_->setChecked(true);
  herbageLayout->addWidget(new QLabel(QStringLiteral("Massa Inicial de Forragem (kg MS)"), herbage), 0, 0);
  herbageLayout->addWidget(total_, 0, 1);
  herbageLayout->addWidget(mass_class_, 0, 2);
  herbageLayout->addWidget(new QLabel(QStringLiteral("Qualidade da Forragem"), herbage), 1, 0);
  herbageLayout->addWidget(quality_, 1, 1);
  herbageLayout->addWidget(calculate_shares_, 1, 2);
  herbageLayout->addWidget(new QLabel(QStringLiteral("Fração"), herbage), 2, 0);
  herbageLayout->addWidget(new QLabel(QStringLiteral("Massa Inicial (kg MS/ha)"), herbage), 2, 1);
  herbageLayout->addWidget(new QLabel(QStringLiteral("Proporção na MS (%)"), herbage), 2, 2);
  herbageLayout->addWidget(new QLabel(QStringLiteral("Alimento da fração"), herbage), 2, 3);
  const QString fractionNames[] = {QStringLiteral("Folha"), QStringLiteral("Colmos"), QStringLiteral("Material Morto")};
  // Each widget's object name is the record column it shows. `EditorOf` uses the same column lists
  // to find the widget for a refused field.
  for (int f = 0; f < kFractionCount; ++f) {
    masses_[f] = MassBox(herbage, 50000, QString());
    masses_[f]->setObjectName(PastureRecords::MassColumns()[f]);
    shares_[f] = MassBox(herbage, 100, QStringLiteral(" %"));
    shares_[f]->setObjectName(PastureRecords::ShareColumns()[f]);
    feeds_[f] = new LookupCombo(herbage);
    feeds_[f]->setObjectName(PastureRecords::FractionFeedColumns()[f]);
    herbageLayout->addWidget(new QLabel(fractionNames[f], herbage), 3 + f, 0);
    herbageLayout->addWidget(masses_[f], 3 + f, 1);
    herbageLayout->addWidget(shares_[f], 3 + f, 2);
    herbageLayout->addWidget(feeds_[f], 3 + f, 3);
  }
  herbageLayout->setColumnStretch(3, 1);
  // The fraction feeds' contents, typed over while editing, and the whole
  // plant's below them.
  fraction_grid_ = new QTableView(herbage);
  fraction_grid_->setObjectName(QStringLiteral("FRACOES"));
  fraction_grid_->setModel(&pastures_->Fractions());
  fraction_grid_->setItemDelegate(new FeedContentDelegate(fraction_grid_));
  fraction_grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  fraction_grid_->horizontalHeader()->setStretchLastSection(true);
  fraction_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The grid is tall enough for its header and four rows (the three fractions plus the whole plant
  // at `kWholePlantRow`), with 6 pixels to spare.
  fraction_grid_->setMinimumHeight(fraction_grid_->horizontalHeader()->sizeHint().height() +
                                   4 * fraction_grid_->verticalHeader()->defaultSectionSize() + 6);
  // Grid rows 3 to 5 hold the fractions, so the contents table takes row 6 across all four
  // columns.
  herbageLayout->addWidget(fraction_grid_, 6, 0, 1, 4);
  left->addWidget(herbage);

  // The twelve months and the estimate.
  auto* monthsBox = new QGroupBox(QStringLiteral("Taxa de Acúmulo"), PaginaCadastro());
  auto* monthsLayout = new QVBoxLayout(monthsBox);
  auto* estimateRow = new QHBoxLayout;
  estimateRow->addWidget(new QLabel(QStringLiteral("Utilizar Estimativa"), monthsBox));
  // Button ids 0, 1 and 2 follow `modeNames`. `Estimate` casts `checkedId()` straight to
  // `GrowthEstimateMode`, so this order must match that enum's.
  mode_group_ = new QButtonGroup(this);
  const QString modeNames[] = {QStringLiteral("Sequeiro"), QStringLiteral("Irrigado"), QStringLiteral("Manter")};
  for (int m = 0; m < 3; ++m) {
    modes_[m] = new QRadioButton(modeNames[m], monthsBox);
    mode_group_->addButton(modes_[m], m);
    estimateRow->addWidget(modes_[m]);
  }
  // "Sequeiro" starts checked, so `checkedId()` and `checkedButton()` in `Estimate` always have a
  // button to report.
  modes_[0]->setChecked(true);
  estimate_ = new QPushButton(QStringLiteral("Estimar"), monthsBox);
  estimate_->setObjectName(QStringLiteral("estimar"));
  estimateRow->addStretch(1);
  estimateRow->addWidget(estimate_);
  monthsLayout->addLayout(estimateRow);
  months_ = new QTableView(monthsBox);
  months_->setObjectName(QStringLiteral("MESES"));
  months_->setModel(&pastures_->Months());
  months_->verticalHeader()->hide();
  months_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  months_->horizontalHeader()->setStretchLastSection(true);
  // The month column cannot be edited. Doses and entered rates are capped at 9999, while the
  // estimate columns take up to 1e9.
  months_->setItemDelegateForColumn(PastureRecords::kMonth, RegistryCellDelegate::ReadOnly(months_));
  for (int c : {PastureRecords::kNitrogen, PastureRecords::kRate})
    months_->setItemDelegateForColumn(c, new RegistryCellDelegate(2, 0, 9999, months_));
  for (int c : {PastureRecords::kRainFed, PastureRecords::kIrrigated, PastureRecords::kIsna})
    months_->setItemDelegateForColumn(c, new RegistryCellDelegate(2, 0, 1e9, months_));
  months_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
  monthsLayout->addWidget(months_, 1);
  left->addWidget(monthsBox, 1);
  top->addLayout(left, 3);
  charts_ = new QTabWidget(PaginaCadastro());
  charts_->setObjectName(QStringLiteral("graficos"));
  chart_ = new PastureRateChart(charts_);
  water_chart_ = new PastureMonthChart(QStringLiteral("Balanço Hídrico"), QStringLiteral("ISNA (%)"),
                                       PastureMonthChart::Style::Lines, charts_);
  temperature_chart_ = new PastureMonthChart(QStringLiteral("Temperatura"), QStringLiteral("°C"),
                                             PastureMonthChart::Style::Lines, charts_);
  rain_chart_ = new PastureMonthChart(QStringLiteral("Precipitação"), QStringLiteral("mm"),
                                      PastureMonthChart::Style::Bars, charts_);
  charts_->addTab(chart_, QStringLiteral("Taxa de Acúmulo"));
  charts_->addTab(water_chart_, QStringLiteral("Balanço Hídrico"));
  charts_->addTab(temperature_chart_, QStringLiteral("Temperatura"));
  charts_->addTab(rain_chart_, QStringLiteral("Precipitação"));
  top->addWidget(charts_, 2);
  LayoutCadastro()->addLayout(top, 1);

  // The toolbar action and the "Estimar" button share one path: the button only triggers the
  // action.
  estimate_action_ = new QAction(QStringLiteral("Estimar"), this);
  estimate_action_->setObjectName(QStringLiteral("actnEstimar"));
  estimate_action_->setToolTip(
      QStringLiteral("Estima as taxas de acúmulo pela estação meteorológica da fazenda, o solo do piquete, a espécie "
                     "forrageira e as doses de nitrogênio."));
  connect(estimate_action_, &QAction::triggered, this, [this] { Estimate(); });
  connect(estimate_, &QPushButton::clicked, estimate_action_, &QAction::trigger);
  import_action_ = new QAction(QStringLiteral("Importar"), this);
  import_action_->setObjectName(QStringLiteral("actnImportar"));
  import_action_->setToolTip(QStringLiteral("Traz para este cenário uma pastagem de outro cenário, desta ou de outra "
                                            "fazenda."));
  connect(import_action_, &QAction::triggered, this, [this] { Import(); });
  // "Importar" goes into the edit bar just before the close action.
  BarraCadastro()->insertAction(CloseAction(), import_action_);

  // The records are handed to the window before the mappings, because the mapper and `Column()`
  // work on that model.
  SetDados(pastures_);
  QDataWidgetMapper& mapper = *Mapeador();
  mapper.addMapping(name_, pastures_->Column(QStringLiteral("NOME_CULTIVO")));
  mapper.addMapping(species_, pastures_->Column(QStringLiteral("ID_CULTURA")));
  mapper.addMapping(plot_, pastures_->Column(QStringLiteral("ID_GLEBA")));
  mapper.addMapping(magnitude_, pastures_->Column(QStringLiteral("COEFICIENTE_MAGNITUDE")));
  for (int f = 0; f < kFractionCount; ++f)
    mapper.addMapping(feeds_[f], pastures_->Column(PastureRecords::FractionFeedColumns()[f]));
  // The plot is written into the record as soon as it is chosen, not left waiting for a later
  // submit.
  connect(plot_, &LookupCombo::KeyChosen, &mapper, &QDataWidgetMapper::submit);
  // Choosing a fraction feed stores it, then reads the contents of the feeds the row now names;
  // unsaved content edits in the grid are dropped.
  for (LookupCombo* feed : feeds_)
    connect(feed, &LookupCombo::KeyChosen, this, [this] {
      Mapeador()->submit();
      pastures_->ReadFractionFeeds();
    });
  // `ChooseSpecies` rewrites the row's fraction feed columns. The submit keeps earlier typing from
  // being lost, and the revert afterwards shows the new feeds in their combos.
  connect(species_, &LookupCombo::KeyChosen, this, [this] {
    // What was typed so far goes into the record before it is shown again.
    Mapeador()->submit();
    const QVariant key = species_->Key();
    ExecutarAcao(this, [&] { pastures_->ChooseSpecies(pastures_->RegistroAtual(), key); });
    Mapeador()->revert();
  });
  connect(magnitude_, &QSpinBox::editingFinished, &mapper, &QDataWidgetMapper::submit);

  // Every herbage edit goes through `EditFractions`. It does nothing outside editing or while
  // `ShowFractions` is filling the widgets, then shows the recalculated masses, shares and
  // classes.
  connect(total_, &QDoubleSpinBox::editingFinished, this, [this] {
    EditFractions([this](int row) { pastures_->SetTotalMass(row, total_->value()); });
  });
  connect(mass_class_, &LookupCombo::KeyChosen, this, [this] {
    // A combo cleared by `ShowFractions` (`SetKey(QVariant())`) has no key, so there is no class
    // to apply.
    if (!mass_class_->HasKey()) return;
    EditFractions([this](int row) { pastures_->SetMassClass(row, mass_class_->Key().toInt()); });
  });
  connect(quality_, &LookupCombo::KeyChosen, this, [this] {
    if (!quality_->HasKey()) return;
    EditFractions([this](int row) { pastures_->SetQuality(row, quality_->Key().toInt()); });
  });
  for (int f = 0; f < kFractionCount; ++f) {
    connect(masses_[f], &QDoubleSpinBox::editingFinished, this, [this, f] {
      EditFractions([this, f](int row) { pastures_->SetFractionMass(row, f, masses_[f]->value()); });
    });
    connect(shares_[f], &QDoubleSpinBox::editingFinished, this, [this, f] {
      EditFractions([this, f](int row) {
        pastures_->SetFractionShare(row, f, shares_[f]->value(), calculate_shares_->isChecked());
      });
    });
  }
  // A new current pasture needs its split shown and its estimate columns filled again for the
  // chart.
  connect(pastures_, &RegistryData::RegistroAtualMudou, this, [this] {
    ShowFractions();
    QuietEstimate();
  });
  connect(pastures_, &RegistryData::EstadoMudou, this, [this] { ShowFractions(); });
  connect(pastures_, &PastureRecords::MonthsChanged, this, [this] { RefreshChart(); });
  connect(NewRecordAction(), &QAction::triggered, this, [this] {
    if (pastures_->EmEdicao()) name_->setFocus();
  });

  // A save may have made a copy of a fraction feed: offer it, and show it.
  pastures_->after_save = [this, shown = pastures_->after_save] {
    if (shown) shown();
    ExecutarAcao(this, [this] { FillFeedLists(); });
    Mapeador()->revert();
  };
  // A refusal naming a field is tied to the widget `EditorOf` returns for it.
  ConnectRefusals(this, *pastures_, [this](const QString& field) { return EditorOf(field); });
  CheckBeforeDeleting(*this, *pastures_);
  ShowRecordColumns(*Grade(), *pastures_);

  // Only species with `ID_TIPO_CULTURA = 1` and plots of the scenario's farm are offered. The
  // lists are filled before `Reload`, so the mapped combos can show the keys of the rows read.
  ExecutarAcao(this, [&] {
    const QSqlDatabase db = conexao_.Conexao();
    species_->Fill(db, QStringLiteral("SELECT ID_CULTURA, NOME_CULTURA FROM CULTURA WHERE ID_TIPO_CULTURA = 1 "
                                      "ORDER BY NOME_CULTURA"));
    plot_->Fill(db, QStringLiteral("SELECT ID_GLEBA, NOME_GLEBA FROM GLEBA WHERE ID_FAZENDA = ? ORDER BY NOME_GLEBA"),
                {pastures_->Farm()});
    FillFeedLists();
    pastures_->Reload({scenario});
  });
  // After loading, the revert puts the current row into the mapped widgets; the unmapped herbage,
  // estimate and charts are refreshed by hand.
  Mapeador()->revert();
  ShowFractions();
  QuietEstimate();
  RefreshChart();
  DrawStationCharts();
  setWindowTitle(QStringLiteral("Pastagem - %1").arg(pastures_->ScenarioName()));
  resize(1280, 900);
}

// Matches the field named in a refusal: the scalar columns first, then the grids ("MESES",
// "FRACOES"), then the per-fraction mass, share and feed columns. Returns nullptr for any other
// name.
QWidget* PastureRegistryWindow::EditorOf(const QString& field) const {
  if (field == QLatin1String("NOME_CULTIVO")) return name_;
  if (field == QLatin1String("ID_CULTURA")) return species_;
  if (field == QLatin1String("ID_GLEBA")) return plot_;
  if (field == QLatin1String("COEFICIENTE_MAGNITUDE")) return magnitude_;
  if (field == QLatin1String("MASSA_TOTAL")) return total_;
  if (field == QLatin1String("MESES")) return months_;
  if (field == QLatin1String("FRACOES")) return fraction_grid_;
  for (int f = 0; f < kFractionCount; ++f) {
    if (field == PastureRecords::MassColumns()[f]) return masses_[f];
    if (field == PastureRecords::ShareColumns()[f]) return shares_[f];
    if (field == PastureRecords::FractionFeedColumns()[f]) return feeds_[f];
  }
  return nullptr;
}

// The null checks let this run before the constructor has created these widgets, since every
// member starts as nullptr.
void PastureRegistryWindow::HabilitarAcoes() {
  StandardWindow::HabilitarAcoes();
  const bool editing = Dados() && Dados()->EmEdicao();
  if (estimate_action_) estimate_action_->setEnabled(editing);
  if (estimate_) estimate_->setEnabled(editing);
  // Importing is offered only outside editing and only for a scenario whose farm has a key above
  // zero.
  if (import_action_) import_action_->setEnabled(!editing && pastures_ && pastures_->Farm() > 0);
  if (fraction_grid_)
    fraction_grid_->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                  QAbstractItemView::AnyKeyPressed
                                            : QAbstractItemView::NoEditTriggers);
  // Without a farm there are no plots to grow a pasture on.
  if (pastures_ && pastures_->Farm() <= 0) NewRecordAction()->setEnabled(false);
}

// `showing_` makes any signal raised while `ShowFractions` writes the widgets a no-op, so
// displaying a value never counts as an edit. Without a current row there is nothing to change.
void PastureRegistryWindow::EditFractions(const std::function<void(int row)>& edit) {
  if (showing_ || !pastures_->EmEdicao()) return;
  const int row = pastures_->RegistroAtual();
  if (row < 0) return;
  edit(row);
  ShowFractions();
}

// Without a current row, every box shows zero. `MassClassOf` returning a negative number leaves
// the mass class combo as it was. Quality comes from the leaf share, `shares[0]`; when all shares
// are 0, as in a blank row, the quality combo is cleared.
void PastureRegistryWindow::ShowFractions() {
  const int row = pastures_->RegistroAtual();
  showing_ = true;
  const FractionValues masses = row >= 0 ? pastures_->Masses(row) : FractionValues{};
  const FractionValues shares = row >= 0 ? pastures_->Shares(row) : FractionValues{};
  const double total = row >= 0 ? pastures_->TotalMass(row) : 0;
  for (int f = 0; f < kFractionCount; ++f) {
    const QSignalBlocker a(masses_[f]), b(shares_[f]);
    masses_[f]->setValue(masses[f]);
    shares_[f]->setValue(shares[f]);
  }
  {
    const QSignalBlocker blocker(total_);
    total_->setValue(total);
  }
  const int massClass = MassClassOf(total);
  if (massClass >= 0) mass_class_->SetKey(massClass);
  if (Sum(shares) > 0) quality_->SetKey(QualityClassOf(shares[0]));
  else quality_->SetKey(QVariant());
  showing_ = false;
}

// All three fraction combos get the same list: feeds with `TIPO_ALIMENTO = 1`.
void PastureRegistryWindow::FillFeedLists() {
  for (LookupCombo* feed : feeds_)
    feed->Fill(conexao_.Conexao(), QStringLiteral("SELECT ID_ALIMENTO, NOME_ALIMENTO FROM ALIMENTO "
                                                  "WHERE TIPO_ALIMENTO = 1 ORDER BY NOME_ALIMENTO"));
}

// After an accepted import the records are read again and the row whose `ID_CULTIVO` equals the
// imported key becomes current. If no row matches, the current row stays as the reload left it.
void PastureRegistryWindow::Import() {
  if (pastures_->EmEdicao()) return;
  PastureImportDialog dialog(conexao_, pastures_->Scenario(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const int key = dialog.ImportedKey();
  ExecutarAcao(this, [&] { pastures_->Reload(); });
  for (int row = 0; row < pastures_->QuantidadeRegistros(); ++row)
    if (pastures_->Value(row, QStringLiteral("ID_CULTIVO")).toInt() == key) {
      pastures_->SetRegistroAtual(row);
      break;
    }
  Mapeador()->revert();
  ShowFractions();
}

// Runs only when the current row has both a plot and a species. Any `std::exception` is swallowed,
// so opening or moving through pastures never shows a message.
void PastureRegistryWindow::QuietEstimate() {
  const int row = pastures_->RegistroAtual();
  if (row < 0 || pastures_->Value(row, QStringLiteral("ID_GLEBA")).isNull() ||
      pastures_->Value(row, QStringLiteral("ID_CULTURA")).isNull())
    return;
  try {
    pastures_->Estimate();
  } catch (const std::exception&) {
    // Shown when the person asks for the estimate.
  }
}

// Months whose ISNA cell is null stay at 0 in the series, so a pasture without an estimate draws a
// flat water balance.
void PastureRegistryWindow::RefreshChart() {
  chart_->Draw(pastures_->Months());
  // The estimate's water balance, when there is one.
  MonthSeriesValues isna{};
  const QStandardItemModel& months = pastures_->Months();
  for (int m = 0; m < 12 && m < months.rowCount(); ++m) {
    const QVariant value = months.index(m, PastureRecords::kIsna).data(Qt::EditRole);
    if (!value.isNull()) isna[m] = value.toDouble();
  }
  water_chart_->Draw({{QStringLiteral("ISNA"), isna, QColor(0x15, 0x65, 0xc0)}});
}

// Months the station lacks stay at 0, and rain is taken only where `rain_given` is set. The titles
// name the station, or say the farm has none when its name is empty.
void PastureRegistryWindow::DrawStationCharts() {
  StationNormals normals;
  ExecutarAcao(this, [&] { normals = ReadStationNormals(conexao_.Conexao(), pastures_->Farm()); });
  MonthSeriesValues tmin{}, tmean{}, tmax{}, rain{};
  for (int m = 0; m < 12; ++m) {
    if (!normals.present[m]) continue;
    tmin[m] = normals.tmin[m];
    tmean[m] = normals.tmean[m];
    tmax[m] = normals.tmax[m];
    if (normals.rain_given[m]) rain[m] = normals.rain[m];
  }
  temperature_chart_->Draw({{QStringLiteral("Mínima"), tmin, QColor(0x15, 0x65, 0xc0)},
                            {QStringLiteral("Média"), tmean, QColor(0x2e, 0x7d, 0x32)},
                            {QStringLiteral("Máxima"), tmax, QColor(0xc6, 0x28, 0x28)}});
  rain_chart_->Draw({{QStringLiteral("Precipitação"), rain, QColor(0x15, 0x65, 0xc0)}});
  const QString station = normals.station.isEmpty() ? QStringLiteral("fazenda sem estação meteorológica")
                                                    : QStringLiteral("Estação %1").arg(normals.station);
  temperature_chart_->chart()->setTitle(QStringLiteral("Temperatura — %1").arg(station));
  rain_chart_->chart()->setTitle(QStringLiteral("Precipitação — %1").arg(station));
}

// Does nothing outside editing. The submit puts the typed plot, species and magnitude into the
// record before the estimator reads them. A refusal is handed to `Refuse` inside `ExecutarAcao`,
// whose result decides whether to go on. With "Manter" the estimate only fills the estimate
// columns.
void PastureRegistryWindow::Estimate() {
  if (!pastures_->EmEdicao()) return;
  Mapeador()->submit();
  const auto mode = static_cast<GrowthEstimateMode>(mode_group_->checkedId());
  GrowthEstimate estimate{};
  const bool estimated = ExecutarAcao(this, [&] {
    try {
      estimate = pastures_->Estimate();
    } catch (const ERecordRefused& refusal) {
      pastures_->Refuse(refusal);
    }
  });
  if (!estimated || mode == GrowthEstimateMode::Keep) return;
  std::array<double, 12> current{}, proposed{};
  // `MonthValue` counts months from 1 and the estimate from 0. With "Irrigado", for month 3 the
  // current value is `MonthValue(3, kRate)` and the proposal is `estimate[2].irrigated`.
  for (int m = 1; m <= 12; ++m) {
    current[m - 1] = pastures_->MonthValue(m, PastureRecords::kRate);
    proposed[m - 1] = mode == GrowthEstimateMode::RainFed ? estimate[m - 1].rain_fed : estimate[m - 1].irrigated;
  }
  PastureEstimateDialog dialog(current, proposed, mode_group_->checkedButton()->text(), this);
  // The entered rates change only when the person accepts the comparison.
  if (dialog.exec() == QDialog::Accepted) pastures_->ApplyEstimate(estimate, mode);
}

}  // namespace ostrelina
