/*
 * Builds the five-page wizard that creates or edits a scenario draft held in draft_. The Show
 * methods write the draft into the widgets while showing_ is set, so change signals fired by those
 * writes are ignored. The Read methods copy the widgets back into the draft, and every handler
 * reads before it changes the draft and then redraws. Moving forward goes through GoNext and
 * LeavePage, which reads all pages, checks the page being left and turns an ERecordRefused into a
 * message plus focus on the field. Process saves through store_, and ShowScenarioWizard opens the
 * wizard and reports the saved key.
 */
#include "app/scenario_wizard/scenario_wizard.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/library/library_registries.h"
#include "app/library/pasture_registry_window.h"
#include "data/connection.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/message_boxes.h"
#include "workflow/active_farm.h"
#include "workflow/active_scenario.h"
#include "workflow/record_refusal.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

// The object name is the column name, which lets Focus find the editor with findChild.
QDoubleSpinBox* Spin(QWidget* parent, double minimum, double maximum, int decimals, const char* name) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setRange(minimum, maximum);
  spin->setDecimals(decimals);
  spin->setObjectName(QString::fromLatin1(name));
  return spin;
}

QToolButton* LookupButton(QWidget* parent, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setText(QStringLiteral("..."));
  button->setToolTip(tip);
  return button;
}

// Keeps the current choice by its data across the refill, with signals blocked so that clearing
// fires no handler. When the old choice is gone, a combo with a blank entry falls back to that
// entry; a combo without one has no selection (-1).
void Fill(QComboBox* combo, const std::vector<NamedKey>& items, bool blank) {
  const QVariant current = combo->currentData();
  const QSignalBlocker block(combo);
  combo->clear();
  if (blank) combo->addItem(QString(), -1);
  for (const NamedKey& item : items) combo->addItem(item.name, item.key);
  const int at = combo->findData(current);
  combo->setCurrentIndex(at >= 0 ? at : (blank ? 0 : -1));
}

// A missing key falls back to the blank -1 entry when there is one, otherwise to no selection. For
// example, key 7 missing from a combo with a blank entry selects the blank entry.
void Select(QComboBox* combo, int key) {
  const int at = combo->findData(key);
  combo->setCurrentIndex(at >= 0 ? at : (combo->findData(-1) >= 0 ? combo->findData(-1) : -1));
}

// Returns -1 when nothing is selected, as well as for the blank entry.
int Key(const QComboBox* combo) { return combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1; }

QString Day(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// Indexed by the management code; entry 0 is the blank choice, which carries -1.
const char* const kFeedingKinds[] = {"", "Confinamento", "Pastejo", "Pastejo/Suplemento"};

// The efficiency selector: the five named levels, or the stored figure.
void ShowEfficiency(QComboBox* combo, double value) {
  // The value is matched exactly as a double. A positive value not in the list is appended as its
  // own entry, e.g. 37.5 shows as "37.5". A value of 0 finds nothing and leaves the combo with no
  // selection.
  const QSignalBlocker block(combo);
  int at = combo->findData(value);
  if (at < 0 && value > 0) {
    combo->addItem(QStringLiteral("%1").arg(value), value);
    at = combo->count() - 1;
  }
  combo->setCurrentIndex(at);
}

}  // namespace

// Pages are built before FillCombos, and FillCombos runs before ShowDraft, so the Select calls
// find the keys they look for. The draft is new when creating or when no scenario is active;
// otherwise it is loaded from the active scenario.
ScenarioWizard::ScenarioWizard(Connection& connection, ActiveFarm& farms, ActiveScenario& scenarios, bool creating,
                               QWidget* parent)
    : StandardWizard(parent), connection_(connection), farms_(farms), scenarios_(scenarios), store_(connection) {
  setWindowTitle(QStringLiteral("Configuração de Cenário"));
  setObjectName(QStringLiteral("frmConfiguracaoCenario"));
  InserirPagina(BuildScenarioPage(), QStringLiteral("Infomações Gerais"));
  InserirPagina(BuildAnimalsPage(), QStringLiteral("Informações sobre os animais"));
  InserirPagina(BuildFeedingPage(), QStringLiteral("Informações sobre a alimentação"));
  InserirPagina(BuildEconomicsPage(), QStringLiteral("Avaliação Econômica"));
  InserirPagina(BuildTechnologyPage(), QStringLiteral("Informações sobre as tecnologias"));
  auto* done = new QLabel(QStringLiteral("Cenário configurado com sucesso"), PaginaFim());
  done->setAlignment(Qt::AlignCenter);
  QFont large = done->font();
  large.setPointSize(large.pointSize() + 4);
  large.setBold(true);
  done->setFont(large);
  (new QVBoxLayout(PaginaFim()))->addWidget(done);

  // Leaving a page forward checks it first.
  disconnect(NextAction(), &QAction::triggered, this, nullptr);
  // The handlers of NextAction on this window were removed on the previous line, so the wizard
  // moves forward only through GoNext and its checks.
  connect(NextAction(), &QAction::triggered, this, [this] { GoNext(); });
  auto* help = new QAction(this);
  help->setShortcut(QKeySequence::HelpContents);
  connect(help, &QAction::triggered, this, [this] { HelpWindow::Open(this, QStringLiteral("novo-cenario.md")); });
  addAction(help);
  // Finishing the wizard runs Process.
  OnProcessar = [this] { Process(); };

  FillCombos();
  const ScenarioListItem* active = scenarios_.Ativo();
  draft_ = creating || !active ? store_.NewDraft(farms_.FazendaAtiva()) : store_.LoadDraft(active->ID_CENARIO);
  // Farm and base choice can be changed only in a new scenario; ReadScenarioPage also ignores them
  // when editing.
  empty_->setEnabled(draft_.creating);
  use_base_->setEnabled(draft_.creating);
  farm_->setEnabled(draft_.creating);
  new_farm_->setEnabled(draft_.creating);
  ShowDraft();
  SelecionarPagina(0);
  resize(980, 560);
}

ScenarioWizard::~ScenarioWizard() = default;

// When the cell is a holder with an "editor" property, the child named by that property is
// returned; otherwise the cell widget itself is returned.
QWidget* ScenarioWizard::CellWidget(QTableWidget* grid, int row, int column) {
  QWidget* cell = grid->cellWidget(row, column);
  // Check boxes sit centred inside a holder.
  if (cell && !cell->property("editor").isNull()) return cell->findChild<QWidget*>(cell->property("editor").toString());
  return cell;
}

QWidget* ScenarioWizard::BuildScenarioPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  name_ = new QLineEdit(page);
  name_->setObjectName(QStringLiteral("NOME_CENARIO"));
  name_->setMaxLength(50);
  description_ = new QLineEdit(page);
  description_->setMaxLength(255);
  farm_ = new QComboBox(page);
  farm_->setObjectName(QStringLiteral("ID_FAZENDA"));
  new_farm_ = LookupButton(page, QStringLiteral("Incluir uma nova fazenda."));
  // All combos are refilled, and the new farm is selected only when a positive key came back.
  connect(new_farm_, &QToolButton::clicked, this, [this] {
    const int key = CreateLibraryRecord(LibraryRegistry::Farm, connection_, &farms_, this);
    FillCombos();
    if (key > 0) Select(farm_, key);
  });
  auto* farmRow = new QHBoxLayout;
  farmRow->addWidget(farm_, 1);
  farmRow->addWidget(new_farm_);
  // The client the scenario is made for, if any.
  client_ = new QComboBox(page);
  client_->setObjectName(QStringLiteral("ID_CLIENTE"));
  auto* newClient = LookupButton(page, QStringLiteral("Incluir um novo cliente."));
  connect(newClient, &QToolButton::clicked, this, [this] {
    const int key = CreateLibraryRecord(LibraryRegistry::Client, connection_, &farms_, this);
    FillCombos();
    if (key > 0) Select(client_, key);
  });
  auto* clientRow = new QHBoxLayout;
  clientRow->addWidget(client_, 1);
  clientRow->addWidget(newClient);
  start_ = new QDateEdit(page);
  start_->setObjectName(QStringLiteral("DATA_INICIO"));
  start_->setCalendarPopup(true);
  start_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // Pages are read before SetStartDate so that unsaved edits survive the full redraw by ShowDraft;
  // changes made while showing are ignored.
  connect(start_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    if (showing_) return;
    ReadPages();
    ScenarioDraftStore::SetStartDate(draft_, date);
    ShowDraft();
  });
  end_ = new QLabel(page);
  empty_ = new QRadioButton(QStringLiteral("Novo cenário"), page);
  use_base_ = new QRadioButton(QStringLiteral("Usar outro cenário como base"), page);
  empty_->setChecked(true);
  auto* options = new QButtonGroup(page);
  options->addButton(empty_);
  options->addButton(use_base_);
  base_ = new QComboBox(page);
  base_->setObjectName(QStringLiteral("BASE"));
  base_->setEnabled(false);
  // The base combo is enabled only while "Usar outro cenário como base" is checked.
  connect(use_base_, &QRadioButton::toggled, base_, &QWidget::setEnabled);
  connect(base_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    if (!showing_) BaseChosen();
  });
  form->addRow(empty_);
  form->addRow(use_base_, base_);
  form->addRow(QStringLiteral("Cenário"), name_);
  form->addRow(QStringLiteral("Descrição"), description_);
  form->addRow(QStringLiteral("Fazenda"), farmRow);
  form->addRow(QStringLiteral("Cliente"), clientRow);
  form->addRow(QStringLiteral("Data de Início"), start_);
  form->addRow(QStringLiteral("Data de Término"), end_);
  return page;
}

QWidget* ScenarioWizard::BuildAnimalsPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  lot_ = new QComboBox(page);
  lot_->setObjectName(QStringLiteral("ID_LOTE"));
  auto* newLot = LookupButton(page, QStringLiteral("Incluir um novo lote."));
  connect(newLot, &QToolButton::clicked, this, [this] {
    const int key = CreateLibraryRecord(LibraryRegistry::Lot, connection_, &farms_, this);
    FillCombos();
    if (key > 0) Select(lot_, key);
  });
  // Refreshes the mature weight for the lot; with no lot, Key gives -1.
  connect(lot_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    mature_->setText(QStringLiteral("%1 kg").arg(store_.MatureWeight(Key(lot_)), 0, 'f', 2));
  });
  auto* lotRow = new QHBoxLayout;
  lotRow->addWidget(lot_, 1);
  lotRow->addWidget(newLot);
  mature_ = new QLabel(page);
  count_ = new QSpinBox(page);
  count_->setObjectName(QStringLiteral("QTDE_ANIMAIS"));
  count_->setRange(0, 1000000);
  initial_weight_ = Spin(page, 0, 2000, 2, "PESO_INIC_MED");
  final_weight_ = Spin(page, 0, 2000, 2, "PESO_FINAL_ANIMAL");
  purchase_price_ = Spin(page, 0, 1e7, 2, "PRECO_COMP");
  carcass_ = Spin(page, 0, 100, 2, "RED_MED_CARC");
  intake_ = Spin(page, 0, 1000, 2, "IMS");
  protein_ = Spin(page, 0, 1000, 2, "PB");
  condition_ = Spin(page, 0, 9, 2, "COND_CORP_MED");
  daily_cost_ = Spin(page, 0, 10000, 2, "CUSTO_DIA_ANIMAL");
  initial_cost_ = Spin(page, 0, 1e7, 2, "CUSTO_INICIAL_ANIMAL");
  form->addRow(QStringLiteral("Lote"), lotRow);
  form->addRow(QStringLiteral("Peso à maturidade"), mature_);
  form->addRow(QStringLiteral("Número de animais"), count_);
  form->addRow(QStringLiteral("Peso Vivo Inicial (kg)"), initial_weight_);
  form->addRow(QStringLiteral("Peso Vivo Final (kg)"), final_weight_);
  form->addRow(QStringLiteral("Valor Inicial dos Animais (R$/cabeça)"), purchase_price_);
  form->addRow(QStringLiteral("Rendimento da Carcaça (% PV)"), carcass_);
  form->addRow(QStringLiteral("Ajuste da IMS (%)"), intake_);
  form->addRow(QStringLiteral("Ajuste da exigência de PB (%)"), protein_);
  form->addRow(QStringLiteral("Condição Corporal Inicial (1-9)"), condition_);
  form->addRow(QStringLiteral("custo diário (exceto alimentação, R$/cabeça/dia)"), daily_cost_);
  form->addRow(QStringLiteral("Custo inicial (R$/cabeça)"), initial_cost_);
  return page;
}

QWidget* ScenarioWizard::BuildFeedingPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  feeding_ = new QTableWidget(0, kFeedingColumns, page);
  feeding_->setObjectName(QStringLiteral("FEEDING"));
  feeding_->setHorizontalHeaderLabels(
      {QStringLiteral("Tipo de Manejo"), QStringLiteral("Data de Início"), QStringLiteral("Duração (Dias)"),
       QStringLiteral("Custo Oper. Exc. Alimentação (R$/cab/dia)"), QStringLiteral("Ração ou Suplemento"),
       QStringLiteral("Qtde Oferecida (kg MO)"), QStringLiteral("Ingestão Voluntária"), QStringLiteral("Pastagem"),
       QStringLiteral("Eficiência de pastejo (% da produção)"), QStringLiteral("Massa Resid. Forragem (kg MS)"),
       QStringLiteral("Pastejo Contínuo"), QStringLiteral("Custo Oport. Pastagem (R$/ha/mês)"),
       QStringLiteral("Término")});
  feeding_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  feeding_->verticalHeader()->hide();
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("Incluir período"), page);
  auto* remove = new QPushButton(QStringLiteral("Excluir período"), page);
  auto* pastures = new QPushButton(QStringLiteral("Pastagens..."), page);
  pastures->setToolTip(QStringLiteral("Cadastro de pastagens do cenário."));
  connect(add, &QPushButton::clicked, this, [this] { AddFeedingPeriod(); });
  // With no current row, currentRow is -1, and RemoveFeedingPeriod ignores it.
  connect(remove, &QPushButton::clicked, this, [this] { RemoveFeedingPeriod(feeding_->currentRow()); });
  connect(pastures, &QPushButton::clicked, this, [this] {
    // Only a scenario that is already saved (ID above 0) opens the pasture registry. The page is
    // read first and redrawn afterwards, so edits are kept and the pasture combos show the new
    // entries.
    if (draft_.scenario.ID_CENARIO <= 0) {
      MostrarInformacao(this, QStringLiteral("As pastagens de um cenário novo são cadastradas depois de concluída "
                                             "a configuração; escolha aqui as pastagens da fazenda."));
      return;
    }
    ReadFeedingPage();
    PastureRegistryWindow(connection_, draft_.scenario.ID_CENARIO, this).exec();
    ShowFeeding();
  });
  feeding_total_ = new QLabel(page);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addWidget(pastures);
  buttons->addStretch();
  buttons->addWidget(feeding_total_);
  layout->addWidget(feeding_, 1);
  layout->addLayout(buttons);
  return page;
}

QWidget* ScenarioWizard::BuildEconomicsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  group_ = new QComboBox(page);
  group_->setObjectName(QStringLiteral("ID_GRUPO_COTACAO"));
  auto* newGroup = LookupButton(page, QStringLiteral("Incluir um novo grupo de cotação."));
  connect(newGroup, &QToolButton::clicked, this, [this] {
    const int key = CreateLibraryRecord(LibraryRegistry::QuotationGroup, connection_, &farms_, this);
    FillCombos();
    if (key >= 0) Select(group_, key);
  });
  // Each change of group reloads the price table below.
  connect(group_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ShowGroupPrices(); });
  auto* groupRow = new QHBoxLayout;
  groupRow->addWidget(group_, 1);
  groupRow->addWidget(newGroup);
  interest_ = Spin(page, 0, 1000, 2, "TAXA_JUROS");
  discount_ = Spin(page, 0, 1000, 2, "TAXA_DESCONTO");
  capital_ = Spin(page, 0, 1e10, 2, "PRECO_TERRA");
  form->addRow(QStringLiteral("Grupo de Cotação"), groupRow);
  form->addRow(QStringLiteral("Taxa de juros (% a.a.)"), interest_);
  form->addRow(QStringLiteral("Taxa de desconto (% a.a.)"), discount_);
  form->addRow(QStringLiteral("Capital investido (exceto animais - R$/cabeça) "), capital_);
  prices_ = new QTableWidget(0, 3, page);
  prices_->setHorizontalHeaderLabels(
      {QStringLiteral("Categoria"), QStringLiteral("Data da Cotação"), QStringLiteral("Preço de Venda (R$/@)")});
  prices_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  prices_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  layout->addLayout(form);
  layout->addWidget(prices_, 1);
  return page;
}

QWidget* ScenarioWizard::BuildTechnologyPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  technologies_ = new QTableWidget(0, 10, page);
  technologies_->setObjectName(QStringLiteral("TECNOLOGIA"));
  technologies_->setHorizontalHeaderLabels(
      {QStringLiteral("Nome"), QStringLiteral("Data Inicial"), QStringLiteral("Duração (dias)"),
       QStringLiteral("Período Completo"), QStringLiteral("Preço (R$/cab/dia)"), QStringLiteral("Fator Mantença (%)"),
       QStringLiteral("Fator IMS (%)"), QStringLiteral("Fator Ganho Magro (%)"), QStringLiteral("Fator Peso Adulto (%)"),
       QStringLiteral("Fator Eficiência Ruminal (%)")});
  technologies_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  technologies_->verticalHeader()->hide();
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("Incluir tecnologia"), page);
  auto* remove = new QPushButton(QStringLiteral("Excluir tecnologia"), page);
  auto* create = LookupButton(page, QStringLiteral("Incluir uma nova tecnologia."));
  connect(add, &QPushButton::clicked, this, [this] { AddTechnology(); });
  // The page is read before erasing, so the other rows keep their edits; with no current row
  // nothing is done.
  connect(remove, &QPushButton::clicked, this, [this] {
    const int row = technologies_->currentRow();
    if (row < 0) return;
    ReadTechnologyPage();
    draft_.technologies.erase(draft_.technologies.begin() + row);
    ShowTechnologies();
  });
  // The grid is redrawn after the record is created, so every name combo lists the new technology.
  connect(create, &QToolButton::clicked, this, [this] {
    ReadTechnologyPage();
    CreateLibraryRecord(LibraryRegistry::Technology, connection_, &farms_, this);
    ShowTechnologies();
  });
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addWidget(create);
  buttons->addStretch();
  layout->addWidget(technologies_, 1);
  layout->addLayout(buttons);
  return page;
}

// Only client and base get a blank entry; farm, lot and group always show one of their items.
void ScenarioWizard::FillCombos() {
  Fill(farm_, store_.Farms(), false);
  Fill(client_, store_.Clients(), true);
  Fill(base_, store_.BaseScenarios(), true);
  Fill(lot_, store_.Lots(), false);
  Fill(group_, store_.QuotationGroups(), false);
}

// showing_ is set for the whole fill, so the dateChanged, base and grid handlers do nothing while
// the widgets are set. The flag is cleared at the end rather than restored.
void ScenarioWizard::ShowDraft() {
  showing_ = true;
  const DraftCenarioRow& s = draft_.scenario;
  name_->setText(s.NOME_CENARIO);
  description_->setText(s.DESCRICAO);
  Select(farm_, s.ID_FAZENDA);
  Select(client_, s.ID_CLIENTE);
  start_->setDate(s.DATA_INICIO);
  end_->setText(Day(s.DATA_FIM));
  use_base_->setChecked(draft_.useBase);
  Select(base_, draft_.baseScenario);
  const DraftLoteRow& l = draft_.lot;
  Select(lot_, l.ID_LOTE);
  mature_->setText(QStringLiteral("%1 kg").arg(store_.MatureWeight(l.ID_LOTE), 0, 'f', 2));
  count_->setValue(l.QTDE_ANIMAIS);
  initial_weight_->setValue(l.PESO_INIC_MED);
  final_weight_->setValue(l.PESO_FINAL_ANIMAL);
  purchase_price_->setValue(l.PRECO_COMP);
  carcass_->setValue(l.RED_MED_CARC);
  intake_->setValue(l.IMS);
  protein_->setValue(l.PB);
  condition_->setValue(l.COND_CORP_MED);
  daily_cost_->setValue(l.CUSTO_DIA_ANIMAL);
  initial_cost_->setValue(l.CUSTO_INICIAL_ANIMAL);
  Select(group_, s.ID_GRUPO_COTACAO);
  interest_->setValue(s.TAXA_JUROS);
  discount_->setValue(s.TAXA_DESCONTO);
  capital_->setValue(s.PRECO_TERRA);
  ShowGroupPrices();
  ShowFeeding();
  ShowTechnologies();
  showing_ = false;
}

// The previous showing_ is saved and restored, so this can run inside ShowDraft. Clearing the rows
// first drops the old cell widgets, and every row is then rebuilt from draft_.feeding.
void ScenarioWizard::ShowFeeding() {
  const bool wasShowing = showing_;
  showing_ = true;
  const std::vector<NamedKey> diets = store_.Diets();
  // The pastures of the draft's farm and scenario.
  const std::vector<NamedKey> pastures = store_.Pastures(draft_.scenario.ID_FAZENDA, draft_.scenario.ID_CENARIO);
  // A base scenario of another farm grazes pastures this farm does not have:
  // they stay in the plan, to be copied onto a plot of this farm.
  const std::vector<NamedKey> foreign = store_.ForeignPastures(draft_);
  feeding_->setRowCount(0);
  feeding_->setRowCount(static_cast<int>(draft_.feeding.size()));
  for (int row = 0; row < feeding_->rowCount(); ++row) {
    const DraftFeedingPeriod& p = draft_.feeding[static_cast<size_t>(row)];
    auto* kind = new QComboBox;
    // Entry 0 is blank with -1, and entry k carries management code k.
    for (int k = 0; k <= kGrazingWithSupplement; ++k) kind->addItem(QString::fromUtf8(kFeedingKinds[k]), k == 0 ? -1 : k);
    Select(kind, p.TIPO_MANEJO);
    // The row index captured here stays valid because the grid is rebuilt every time
    // draft_.feeding changes.
    connect(kind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, row] { KindChanged(row); });
    feeding_->setCellWidget(row, kColKind, kind);
    feeding_->setItem(row, kColStart, new QTableWidgetItem(Day(p.DATA_INICIO)));
    auto* duration = new QSpinBox;
    duration->setRange(0, 10958);
    // A duration of 0 or less shows as 0.
    duration->setValue(p.DURACAO > 0 ? p.DURACAO : 0);
    // A new duration relays the plan, so the start and end dates of the later periods move with
    // it.
    connect(duration, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
      if (!showing_) RelayFeeding();
    });
    feeding_->setCellWidget(row, kColDuration, duration);
    auto* cost = new QDoubleSpinBox;
    cost->setRange(0, 10000);
    cost->setValue(p.CUSTO_OPER_EXCETO_ALIMENTACAO);
    feeding_->setCellWidget(row, kColOperatingCost, cost);
    auto* diet = new QComboBox;
    Fill(diet, diets, true);
    Select(diet, p.ID_DIETA);
    feeding_->setCellWidget(row, kColDiet, diet);
    auto* quantity = new QDoubleSpinBox;
    quantity->setRange(0, 50);
    // A stored quantity of 0 or less, such as the -1 used for none, shows as 0.
    quantity->setValue(p.QTDE_MATERIA_ORIGINAL > 0 ? p.QTDE_MATERIA_ORIGINAL : 0);
    feeding_->setCellWidget(row, kColQuantity, quantity);
    auto* voluntary = new QCheckBox;
    voluntary->setChecked(p.INGESTAO_VOLUNTARIA);
    // The flag goes through SetVoluntaryIntake on the draft, then the grid is redrawn so the cells
    // it controls are enabled or disabled.
    connect(voluntary, &QCheckBox::toggled, this, [this, row](bool on) {
      if (showing_) return;
      ReadFeedingPage();
      SetVoluntaryIntake(draft_.feeding[static_cast<size_t>(row)], on);
      ShowFeeding();
    });
    feeding_->setCellWidget(row, kColVoluntary, voluntary);
    auto* pasture = new QComboBox;
    Fill(pasture, pastures, true);
    // Pastures of other farms are appended with a suffix, only when the farm's own list does not
    // already hold the key.
    for (const NamedKey& other : foreign) {
      if (pasture->findData(other.key) < 0)
        pasture->addItem(QStringLiteral("%1 - outra fazenda").arg(other.name), other.key);
    }
    Select(pasture, p.ID_CULTIVO);
    feeding_->setCellWidget(row, kColPasture, pasture);
    auto* efficiency = new QComboBox;
    // The blank efficiency carries -1.0, the same value ReadFeedingPage stores for no selection.
    efficiency->addItem(QString(), -1.0);
    for (const GrazingEfficiencyChoice& c : kGrazingEfficiencies)
      efficiency->addItem(QStringLiteral("%1 (%2 %)").arg(QString::fromUtf8(c.name)).arg(c.value), c.value);
    ShowEfficiency(efficiency, p.EFICIENCIA_PASTEJO);
    feeding_->setCellWidget(row, kColEfficiency, efficiency);
    auto* residual = new QSpinBox;
    residual->setRange(0, 10000);
    residual->setSingleStep(500);
    residual->setValue(p.MASSA_RESID_FORRAGEM > 0 ? p.MASSA_RESID_FORRAGEM : 0);
    feeding_->setCellWidget(row, kColResidualMass, residual);
    auto* continuous = new QCheckBox;
    continuous->setChecked(p.PERIODO_FIXO_PASTEJO);
    connect(continuous, &QCheckBox::toggled, this, [this, row](bool on) {
      if (showing_) return;
      ReadFeedingPage();
      SetContinuousGrazing(draft_.feeding[static_cast<size_t>(row)], on);
      ShowFeeding();
    });
    feeding_->setCellWidget(row, kColContinuous, continuous);
    auto* opportunity = new QDoubleSpinBox;
    opportunity->setRange(0, 10000);
    opportunity->setValue(p.CUSTO_OPORT_PASTAGEM);
    feeding_->setCellWidget(row, kColOpportunityCost, opportunity);
    // Start and end are shown enabled but can be neither selected nor edited; LayOutFeedingPlan
    // computes them.
    feeding_->setItem(row, kColEnd, new QTableWidgetItem(Day(p.DataFim())));
    for (int column : {kColStart, kColEnd}) feeding_->item(row, column)->setFlags(Qt::ItemIsEnabled);
    UpdateFeedingRow(row);
  }
  // The total duration and the scenario's end date are refreshed along with the rows.
  feeding_total_->setText(QStringLiteral("Duração total: %1 dias").arg(draft_.FeedingDuration()));
  end_->setText(Day(draft_.scenario.DATA_FIM));
  showing_ = wasShowing;
}

// For example, a grazing period with "Pastejo Contínuo" checked enables pasture, efficiency and
// opportunity cost, but disables the residual mass.
void ScenarioWizard::UpdateFeedingRow(int row) {
  const DraftFeedingPeriod& p = draft_.feeding[static_cast<size_t>(row)];
  // Only the fields of the period's kind can be edited; the flags disable
  // the figure they replace.
  auto enable = [&](int column, bool on) { feeding_->cellWidget(row, column)->setEnabled(on); };
  enable(kColDiet, p.HasDiet());
  enable(kColVoluntary, p.HasDiet());
  enable(kColQuantity, p.HasDiet() && !p.INGESTAO_VOLUNTARIA);
  enable(kColPasture, p.HasGrazing());
  enable(kColEfficiency, p.HasGrazing());
  enable(kColContinuous, p.HasGrazing());
  enable(kColResidualMass, p.HasGrazing() && !p.PERIODO_FIXO_PASTEJO);
  enable(kColOpportunityCost, p.HasGrazing());
}

// Whole-period technologies are fitted to the draft before the grid is rebuilt, with showing_
// saved and restored as in ShowFeeding.
void ScenarioWizard::ShowTechnologies() {
  const bool wasShowing = showing_;
  showing_ = true;
  FitWholePeriodTechnologies(draft_);
  const std::vector<NamedKey> all = store_.Technologies();
  technologies_->setRowCount(0);
  technologies_->setRowCount(static_cast<int>(draft_.technologies.size()));
  for (int row = 0; row < technologies_->rowCount(); ++row) {
    const DraftTechnology& t = draft_.technologies[static_cast<size_t>(row)];
    auto* name = new QComboBox;
    Fill(name, all, true);
    Select(name, t.ID_TECNOLOGIA);
    // Choosing another technology reloads its factors from store_ into the draft row and redraws
    // the grid.
    connect(name, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, row] {
      if (showing_) return;
      ReadTechnologyPage();
      store_.FillTechnologyFactors(draft_.technologies[static_cast<size_t>(row)]);
      ShowTechnologies();
    });
    technologies_->setCellWidget(row, 0, name);
    auto* start = new QDateEdit(t.DATA_INICIO);
    start->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    technologies_->setCellWidget(row, 1, start);
    auto* duration = new QSpinBox;
    duration->setRange(0, 10958);
    duration->setValue(t.DURACAO);
    // A whole-period technology takes its duration from the fit, so the field is disabled.
    duration->setEnabled(!t.PERIODO_COMPLETO);
    technologies_->setCellWidget(row, 2, duration);
    auto* whole = new QCheckBox;
    whole->setChecked(t.PERIODO_COMPLETO);
    // Redrawing after a toggle runs FitWholePeriodTechnologies again and enables or disables the
    // duration.
    connect(whole, &QCheckBox::toggled, this, [this] {
      if (showing_) return;
      ReadTechnologyPage();
      ShowTechnologies();
    });
    technologies_->setCellWidget(row, 3, whole);
    auto* price = new QDoubleSpinBox;
    price->setRange(0, 10000);
    price->setValue(t.PRECO);
    technologies_->setCellWidget(row, 4, price);
    int column = 5;
    // The five factors are read-only text in columns 5 to 9, in the order of the headers.
    for (double factor : {t.FATOR_MANTENCA, t.FATOR_IMS, t.FATOR_GANHO_MAGRO, t.FATOR_PESO_ADULTO,
                          t.FATOR_EFICIENCIA_RUMINAL}) {
      auto* item = new QTableWidgetItem(QString::number(factor));
      item->setFlags(Qt::ItemIsEnabled);
      technologies_->setItem(row, column++, item);
    }
  }
  showing_ = wasShowing;
}

// Lists, for the selected group, each category's prices ordered by category and quote date,
// formatted with two decimals in the Brazilian style.
void ScenarioWizard::ShowGroupPrices() {
  prices_->setRowCount(0);
  QSqlQuery q = sql::Executar(connection_.Conexao(),
                              QStringLiteral("SELECT C.NOME_CATEGORIA, P.DATA_COTACAO, P.PRECO_VENDA FROM GRUPO_CATEGORIA G "
                                             "JOIN CATEGORIA C ON C.ID_CATEGORIA = G.ID_CATEGORIA JOIN PRECO P ON "
                                             "P.ID_COTACAO = G.ID_COTACAO WHERE G.ID_GRUPO_COTACAO = ? "
                                             "ORDER BY C.ID_CATEGORIA, P.DATA_COTACAO"),
                              {Key(group_)});
  while (q.next()) {
    const int row = prices_->rowCount();
    prices_->insertRow(row);
    prices_->setItem(row, 0, new QTableWidgetItem(q.value(0).toString()));
    prices_->setItem(row, 1, new QTableWidgetItem(Day(q.value(1).toDate())));
    prices_->setItem(row, 2, new QTableWidgetItem(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                      .toString(sql::Numero(q.value(2)), 'f', 2)));
  }
}

void ScenarioWizard::ReadScenarioPage() {
  DraftCenarioRow& s = draft_.scenario;
  s.NOME_CENARIO = name_->text();
  s.DESCRICAO = description_->text();
  // The farm is read only while creating, and useBase is always false when editing.
  if (draft_.creating) s.ID_FAZENDA = Key(farm_);
  s.ID_CLIENTE = Key(client_);
  draft_.useBase = draft_.creating && use_base_->isChecked();
}

void ScenarioWizard::ReadAnimalsPage() {
  DraftLoteRow& l = draft_.lot;
  l.ID_LOTE = Key(lot_);
  l.QTDE_ANIMAIS = count_->value();
  l.PESO_INIC_MED = initial_weight_->value();
  l.PESO_FINAL_ANIMAL = final_weight_->value();
  l.PRECO_COMP = purchase_price_->value();
  l.RED_MED_CARC = carcass_->value();
  l.IMS = intake_->value();
  l.PB = protein_->value();
  l.COND_CORP_MED = condition_->value();
  l.CUSTO_DIA_ANIMAL = daily_cost_->value();
  l.CUSTO_INICIAL_ANIMAL = initial_cost_->value();
}

// Duration and operating cost are read for every row; diet and grazing fields only for kinds that
// have them. A disabled quantity or residual mass is stored as -1, and so is a value of 0. For
// example, a quantity of 0 becomes -1. The plan is laid out again at the end.
void ScenarioWizard::ReadFeedingPage() {
  for (int row = 0; row < feeding_->rowCount(); ++row) {
    DraftFeedingPeriod& p = draft_.feeding[static_cast<size_t>(row)];
    p.DURACAO = FeedingCell<QSpinBox>(row, kColDuration)->value();
    p.CUSTO_OPER_EXCETO_ALIMENTACAO = FeedingCell<QDoubleSpinBox>(row, kColOperatingCost)->value();
    if (p.HasDiet()) {
      p.ID_DIETA = Key(FeedingCell<QComboBox>(row, kColDiet));
      p.INGESTAO_VOLUNTARIA = FeedingCell<QCheckBox>(row, kColVoluntary)->isChecked();
      const double quantity = FeedingCell<QDoubleSpinBox>(row, kColQuantity)->value();
      p.QTDE_MATERIA_ORIGINAL = p.INGESTAO_VOLUNTARIA || quantity <= 0 ? -1 : quantity;
    }
    if (p.HasGrazing()) {
      p.ID_CULTIVO = Key(FeedingCell<QComboBox>(row, kColPasture));
      auto* efficiency = FeedingCell<QComboBox>(row, kColEfficiency);
      // With no selection the stored value is -1; the blank entry also carries -1.
      p.EFICIENCIA_PASTEJO = efficiency->currentIndex() >= 0 ? efficiency->currentData().toDouble() : -1;
      p.PERIODO_FIXO_PASTEJO = FeedingCell<QCheckBox>(row, kColContinuous)->isChecked();
      const int residual = FeedingCell<QSpinBox>(row, kColResidualMass)->value();
      p.MASSA_RESID_FORRAGEM = p.PERIODO_FIXO_PASTEJO || residual <= 0 ? -1 : residual;
      p.CUSTO_OPORT_PASTAGEM = FeedingCell<QDoubleSpinBox>(row, kColOpportunityCost)->value();
    }
  }
  LayOutFeedingPlan(draft_);
}

void ScenarioWizard::ReadEconomicsPage() {
  DraftCenarioRow& s = draft_.scenario;
  s.ID_GRUPO_COTACAO = Key(group_);
  s.TAXA_JUROS = interest_->value();
  s.TAXA_DESCONTO = discount_->value();
  s.PRECO_TERRA = capital_->value();
}

// Columns 0 to 4 are the only editable ones; the factors are never read back.
void ScenarioWizard::ReadTechnologyPage() {
  for (int row = 0; row < technologies_->rowCount(); ++row) {
    DraftTechnology& t = draft_.technologies[static_cast<size_t>(row)];
    t.ID_TECNOLOGIA = Key(TechnologyCell<QComboBox>(row, 0));
    t.DATA_INICIO = TechnologyCell<QDateEdit>(row, 1)->date();
    t.DURACAO = TechnologyCell<QSpinBox>(row, 2)->value();
    t.PERIODO_COMPLETO = TechnologyCell<QCheckBox>(row, 3)->isChecked();
    t.PRECO = TechnologyCell<QDoubleSpinBox>(row, 4)->value();
  }
  FitWholePeriodTechnologies(draft_);
}

void ScenarioWizard::ReadPages() {
  ReadScenarioPage();
  ReadAnimalsPage();
  ReadFeedingPage();
  ReadEconomicsPage();
  ReadTechnologyPage();
}

// Reads every page first, so the returned draft reflects the widgets.
ScenarioDraft ScenarioWizard::Draft() {
  ReadPages();
  return draft_;
}

void ScenarioWizard::AddFeedingPeriod() {
  ReadFeedingPage();
  DraftFeedingPeriod p;
  // The new period begins where NextPeriodStart places it, after the plan read just above.
  p.DATA_INICIO = NextPeriodStart(draft_);
  draft_.feeding.push_back(p);
  ShowFeeding();
  // The new row becomes current on its management type cell.
  feeding_->setCurrentCell(feeding_->rowCount() - 1, kColKind);
}

// A row out of range is ignored. The page is read before erasing so the other rows keep their
// edits, and the plan is laid out again without the removed period.
void ScenarioWizard::RemoveFeedingPeriod(int row) {
  if (row < 0 || row >= feeding_->rowCount()) return;
  ReadFeedingPage();
  draft_.feeding.erase(draft_.feeding.begin() + row);
  LayOutFeedingPlan(draft_);
  ShowFeeding();
}

void ScenarioWizard::AddTechnology() {
  ReadTechnologyPage();
  DraftTechnology t;
  // A new technology starts on the scenario's start date.
  t.DATA_INICIO = draft_.scenario.DATA_INICIO;
  draft_.technologies.push_back(t);
  ShowTechnologies();
}

void ScenarioWizard::KindChanged(int row) {
  if (showing_) return;
  ReadFeedingPage();
  // The draft row receives the kind selected in the row's combo through SetFeedingKind; the redraw
  // then enables the matching cells.
  SetFeedingKind(draft_.feeding[static_cast<size_t>(row)], Key(FeedingCell<QComboBox>(row, kColKind)));
  ShowFeeding();
}

void ScenarioWizard::RelayFeeding() {
  ReadFeedingPage();
  ShowFeeding();
}

// The blank entry or any key of 0 or less is ignored. The scenario page is read first, so its
// fields are kept when UseBaseScenario fills the draft.
void ScenarioWizard::BaseChosen() {
  const int base = Key(base_);
  if (base <= 0) return;
  ExecutarAcao(this, [&] {
    ReadScenarioPage();
    store_.UseBaseScenario(draft_, base);
    ShowDraft();
  });
}

void ScenarioWizard::Focus(const QString& field) {
  static const std::pair<const char*, int> kPageOf[] = {
      {"NOME_CENARIO", 0}, {"ID_FAZENDA", 0}, {"DATA_INICIO", 0}, {"BASE", 0}, {"ID_GRUPO_COTACAO", 3},
      {"TAXA_JUROS", 3}, {"TAXA_DESCONTO", 3}, {"PRECO_TERRA", 3}};
  // Fields not in kPageOf keep the current page, which is the page being left when a check
  // refuses.
  for (const auto& [name, page] : kPageOf)
    if (field == QLatin1String(name)) SelecionarPagina(page);
  if (QWidget* editor = findChild<QWidget*>(field)) {
    editor->setFocus();
    return;
  }
  // A column of a grid: the first row in fault is not known, the grid is.
  const bool technology = field == QLatin1String("ID_TECNOLOGIA");
  QTableWidget* grid = technology ? technologies_ : feeding_;
  SelecionarPagina(technology ? 4 : 2);
  grid->setFocus();
}

void ScenarioWizard::LeavePage(int page) {
  // Every page, as the person may have come back to this one.
  ReadPages();
  switch (page) {
    case 0:
      // Checked against the names of the scenarios listed by OtherScenarioNames.
      CheckScenarioPage(draft_, store_.OtherScenarioNames(draft_));
      ShowFeeding();  // the pastures of the farm chosen
      break;
    case 1:
      CheckAnimalsPage(draft_, store_.MatureWeight(draft_.lot.ID_LOTE));
      break;
    case 2:
      CheckFeedingPage(draft_);
      // Runs after the page check, so plots are asked for only when the plan passes.
      ChoosePlotsForForeignPastures();
      ShowDraft();  // the end date, and technologies over the whole scenario
      break;
    case 4:
      CheckTechnologyPage(draft_);
      break;
    default:
      break;
  }
}

// Drops plot choices that are not on the draft's farm, then asks, for each foreign pasture with no
// choice yet, which plot will receive the copy. It stops at the first pasture that is left without
// a plot.
void ScenarioWizard::ChoosePlotsForForeignPastures() {
  const std::vector<NamedKey> plots = store_.Plots(draft_.scenario.ID_FAZENDA);
  QStringList names;
  for (const NamedKey& plot : plots) names << plot.name;
  // A choice made before the farm was changed has no plot on this farm.
  std::erase_if(draft_.foreignPasturePlots, [&](const auto& choice) {
    return std::none_of(plots.begin(), plots.end(), [&](const NamedKey& k) { return k.key == choice.second; });
  });
  for (const NamedKey& pasture : store_.ForeignPastures(draft_)) {
    if (draft_.foreignPasturePlots.count(pasture.key)) continue;
    bool chosen = false;
    const QString plot =
        names.isEmpty()
            ? QString()
            : QInputDialog::getItem(this, QStringLiteral("Importador de Pastagem"),
                                    QStringLiteral("A pastagem \"%1\" é de outra fazenda. Escolha a gleba desta "
                                                   "fazenda que receberá a sua cópia:")
                                        .arg(pasture.name),
                                    names, 0, false, &chosen);
    if (chosen) {
      // The chosen name is mapped back to its key by position, since `names` was built in the same
      // order as `plots`.
      draft_.foreignPasturePlots[pasture.key] = plots[static_cast<size_t>(names.indexOf(plot))].key;
      continue;
    }
    // Not brought in: the periods that grazed it lose their pasture.
    for (DraftFeedingPeriod& p : draft_.feeding) {
      if (p.ID_CULTIVO == pasture.key) p.ID_CULTIVO = -1;
    }
    ShowFeeding();
    throw ERecordRefused(names.isEmpty() ? QStringLiteral("A fazenda do cenário não tem glebas para receber a pastagem "
                                                          "\"%1\": cadastre uma gleba ou escolha outra pastagem.")
                                               .arg(pasture.name)
                                         : QStringLiteral("A pastagem \"%1\" não foi trazida para o cenário: escolha "
                                                          "outra pastagem para o período.")
                                               .arg(pasture.name),
                         RefusalKind::Warning, QStringLiteral("ID_CULTIVO"));
  }
}

// Avancar runs only when LeavePage throws nothing. A refusal shows its message and moves focus,
// EAbort ends quietly, and any other error is shown as an error.
void ScenarioWizard::GoNext() {
  try {
    LeavePage(PaginaAtiva());
    Avancar();
  } catch (const ERecordRefused& refusal) {
    if (refusal.Kind() == RefusalKind::Information) MostrarInformacao(this, refusal.Text());
    else MostrarAviso(this, refusal.Text());
    Focus(refusal.Field());
  } catch (const EAbort&) {
  } catch (const std::exception& error) {
    MostrarErro(this, QString::fromUtf8(error.what()));
  }
}

void ScenarioWizard::Process() {
  ReadPages();
  // The save is told whether results were stored, and the key it returns is what SavedScenario
  // reports.
  const int key = store_.Save(draft_, HasSavedResults(draft_.storedStatus));
  saved_ = key;
  // The active farm switches when the saved scenario belongs to another farm.
  if (draft_.scenario.ID_FAZENDA != farms_.FazendaAtiva()) farms_.SetFazendaAtiva(draft_.scenario.ID_FAZENDA);
}

// Returns the previous active scenario's ID, or -1, unless the wizard was accepted with a saved
// key above 0. It also returns early when editing with no active scenario, or when the person
// declines to discard stored results; *saved becomes true only after a save.
int ShowScenarioWizard(Connection& connection, ActiveFarm& farms, ActiveScenario& scenarios, ScenarioWizardPage page,
                       bool creating, QWidget* parent, bool* saved) {
  if (saved) *saved = false;
  const ScenarioListItem* active = scenarios.Ativo();
  const int previous = active ? active->ID_CENARIO : -1;
  if (!creating) {
    if (!active) return previous;
    if (HasSavedResults(active->STATUS_CENARIO) &&
        !Confirmar(parent, DiscardResultsQuestion(active->NOME_CENARIO)))
      return previous;
  }
  int result = previous;
  ExecutarAcao(parent, [&] {
    ScenarioWizard wizard(connection, farms, scenarios, creating, parent);
    // The caller's page is selected after construction, replacing the first page chosen by the
    // constructor.
    wizard.SelecionarPagina(static_cast<int>(page));
    if (wizard.exec() == QDialog::Accepted && wizard.SavedScenario() > 0) {
      result = wizard.SavedScenario();
      if (saved) *saved = true;
    }
  });
  return result;
}

}  // namespace ostrelina
