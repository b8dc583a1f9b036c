/*
 * Builds a wizard that gathers a diet's general data, animals, technologies and, for a new diet
 * only, its ingredients, then stores them through DietStore when the wizard's OnProcessar callback
 * runs. The constructor loads the technology library and, for a stored diet, its record and
 * scenario id before Build creates the pages, because the pages read both. Record() reads every
 * widget back over a copy of loaded_, so fields the pages never show survive the round trip.
 * ShowRecord() does the reverse. Technology rows are written by SetTechnologyRow and read back by
 * TechnologyRow, with cells addressed through the TechnologyColumn enum.
 */
#include "app/formulation/diet_wizard.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/formulation/number_text.h"
#include "ui/dialogs/message_boxes.h"

namespace ostrelina {
namespace {

// The range and decimals are set before the value because QDoubleSpinBox clamps and rounds to its
// current settings: set first against the default maximum of 99.99, a weight of 350 would be cut
// to 99.99.
QDoubleSpinBox* Spin(double min, double max, double value, int decimals = 2) {
  auto* spin = new QDoubleSpinBox;
  spin->setRange(min, max);
  spin->setDecimals(decimals);
  spin->setValue(value);
  return spin;
}

// One line of text for a library technology, each of its five factors shown with one decimal.
QString Factors(const DietTechnology& t) {
  return QStringLiteral("Mantença %1 · IMS %2 · Ganho magro %3 · Peso adulto %4 · Eficiência ruminal %5")
      .arg(NumberText(t.maintenanceFactor, 1), NumberText(t.intakeFactor, 1), NumberText(t.leanGainFactor, 1),
           NumberText(t.matureWeightFactor, 1), NumberText(t.rumenEfficiencyFactor, 1));
}

}  // namespace

// A diet id of 0 means creating a diet: the delegated constructor skips loading, and OnProcessar
// calls CreateDiet.
DietWizard::DietWizard(Connection& connection, QWidget* parent) : DietWizard(connection, 0, parent) {}

DietWizard::DietWizard(Connection& connection, int dietId, QWidget* parent)
    : StandardWizard(parent), store_(connection), diet_id_(dietId) {
  setObjectName(QStringLiteral("frmDietaWizard"));
  setWindowTitle(QStringLiteral("Cadastro de Dieta"));
  // The library must be loaded before Build. The "Incluir" button's enabled state and every
  // technology row's name combo are filled from it.
  library_ = store_.TechnologyLibrary();
  if (diet_id_ > 0) {
    // loaded_ keeps the stored record so that Record() can return the fields the pages don't edit.
    loaded_ = store_.DietRecord(diet_id_);
    scenario_id_ = store_.LoadDiet(diet_id_).scenarioId;
  }
  Build();
  // ShowRecord writes into widgets that only exist after Build.
  if (diet_id_ > 0) ShowRecord(loaded_);
  SelecionarPagina(0);
  // created_ stays 0 unless this runs, and callers use that to tell whether anything was stored.
  // An edit keeps the same id, while a creation takes the id that CreateDiet returns.
  OnProcessar = [this] {
    if (diet_id_ > 0) {
      store_.UpdateDietSettings(diet_id_, Record());
      created_ = diet_id_;
    } else {
      created_ = store_.CreateDiet(Record());
    }
  };
  resize(820, 560);
}

void DietWizard::Build() {
  auto* general = new QWidget;
  auto* generalLayout = new QVBoxLayout(general);
  auto* generalForm = new QFormLayout;
  name_ = new QLineEdit;
  name_->setMaxLength(50);
  description_ = new QLineEdit;
  description_->setMaxLength(255);
  duration_ = new QSpinBox;
  duration_->setRange(1, 3650);
  duration_->setValue(100);
  // Microbial growth starts at 13 and is limited to 0.01–100.
  microbial_ = Spin(0.01, 100, 13);
  generalForm->addRow(QStringLiteral("Nome"), name_);
  generalForm->addRow(QStringLiteral("Descrição"), description_);
  generalForm->addRow(QStringLiteral("Duração (dias)"), duration_);
  generalForm->addRow(QStringLiteral("Crescimento Microbiano"), microbial_);
  generalLayout->addLayout(generalForm);
  auto* copyBox = new QGroupBox(QStringLiteral("Carregar configurações de outro cenário"));
  auto* copyForm = new QFormLayout(copyBox);
  sources_ = new QComboBox;
  sources_->setObjectName(QStringLiteral("cenariosParaCarregar"));
  // The blank first entry carries 0, which LoadOtherScenario treats as "no scenario chosen".
  sources_->addItem(QString(), 0);
  for (const SettingsSource& s : store_.SettingsSources(scenario_id_)) {
    // The farm is added in parentheses only when it isn't empty.
    sources_->addItem(s.farm.isEmpty() ? s.name : QStringLiteral("%1 (%2)").arg(s.name, s.farm), s.scenarioId);
  }
  auto* load = new QPushButton(QStringLiteral("Carregar"));
  load->setObjectName(QStringLiteral("btnCarregar"));
  connect(load, &QPushButton::clicked, this, [this] { LoadOtherScenario(); });
  copyForm->addRow(QStringLiteral("Selecione o cenário"), sources_);
  copyForm->addRow(load);
  generalLayout->addWidget(copyBox);
  generalLayout->addStretch(1);
  InserirPagina(general, QStringLiteral("Infomações Gerais"));

  auto* animals = new QWidget;
  auto* animalsForm = new QFormLayout(animals);
  lot_ = new QComboBox;
  for (const LotItem& l : store_.Lots()) {
    // Each lot's id is stored as item data. Record() reads currentData, which becomes 0 when the
    // combo is empty.
    lot_->addItem(QStringLiteral("%1 (%2, %3)").arg(l.name, l.breed, l.category), l.id);
  }
  count_ = new QSpinBox;
  count_->setRange(1, 1000000);
  count_->setValue(1);
  initial_weight_ = Spin(1, 2000, 350);
  final_weight_ = Spin(1, 2000, 480);
  dressing_ = Spin(1, 100, 52);
  condition_ = Spin(1, 9, 5, 1);
  intake_ = Spin(1, 300, 100);
  protein_ = Spin(1, 300, 100);
  animalsForm->addRow(QStringLiteral("Lote"), lot_);
  animalsForm->addRow(QStringLiteral("Número de animais"), count_);
  animalsForm->addRow(QStringLiteral("Peso Vivo Inicial (kg)"), initial_weight_);
  animalsForm->addRow(QStringLiteral("Peso Vivo Final (kg)"), final_weight_);
  animalsForm->addRow(QStringLiteral("Rendimento da Carcaça (% PV)"), dressing_);
  animalsForm->addRow(QStringLiteral("Condição Corporal Inicial (1-9)"), condition_);
  animalsForm->addRow(QStringLiteral("Ajuste da IMS (%)"), intake_);
  animalsForm->addRow(QStringLiteral("Ajuste da exigência de PB (%)"), protein_);
  InserirPagina(animals, QStringLiteral("Informações sobre os animais"));

  auto* techPage = new QWidget;
  auto* techLayout = new QVBoxLayout(techPage);
  // The six columns follow the TechnologyColumn enum order, because every cell access uses those
  // values as indices.
  technologies_ = new QTableWidget(0, 6);
  technologies_->setObjectName(QStringLiteral("gradeTecnologias"));
  technologies_->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Dia inicial"),
                                            QStringLiteral("Duração (dias)"), QStringLiteral("Preço (R$/cab/dia)"),
                                            QStringLiteral("Período Completo"), QStringLiteral("Fatores (%)")});
  technologies_->verticalHeader()->hide();
  technologies_->horizontalHeader()->setStretchLastSection(true);
  techLayout->addWidget(technologies_, 1);
  auto* techButtons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("Incluir"));
  add->setObjectName(QStringLiteral("btnIncluirTecnologia"));
  // The button is disabled when the library is empty, and AddTechnologyRow also returns early in
  // that case.
  add->setEnabled(!library_.empty());
  auto* remove = new QPushButton(QStringLiteral("Excluir"));
  remove->setObjectName(QStringLiteral("btnExcluirTecnologia"));
  connect(add, &QPushButton::clicked, this, [this] { AddTechnologyRow(); });
  connect(remove, &QPushButton::clicked, this, [this] { RemoveTechnologyRow(); });
  techButtons->addWidget(add);
  techButtons->addWidget(remove);
  techButtons->addStretch(1);
  techLayout->addLayout(techButtons);
  // "Período Completo" covers the feeding period: the day and the duration
  // then do not apply.
  connect(technologies_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Only the "Período Completo" column is handled. This also runs when SetTechnologyRow sets the
    // initial check state, which is how stored whole-period rows start with their day and duration
    // locked.
    if (item->column() != tcWhole) return;
    const bool whole = item->checkState() == Qt::Checked;
    for (int c : {tcStart, tcDuration}) {
      if (QTableWidgetItem* cell = technologies_->item(item->row(), c)) {
        // A checked row leaves its start and duration cells selectable but neither enabled nor
        // editable. Unchecking makes them editable again.
        cell->setFlags(whole ? Qt::ItemFlags(Qt::ItemIsSelectable)
                             : Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
      }
    }
  });
  InserirPagina(techPage, QStringLiteral("Informações sobre as tecnologias"));

  // Returning here leaves feeds_ null, and Record() checks for that before touching feed ids.
  if (diet_id_ > 0) return;  // a stored diet's ingredients are chosen on the workbench
  auto* ingredients = new QWidget;
  auto* ingredientsLayout = new QVBoxLayout(ingredients);
  auto* filter = new QLineEdit;
  filter->setPlaceholderText(QStringLiteral("Pesquisar alimento"));
  feeds_ = new QListWidget;
  for (const FeedItem& f : store_.Feeds()) {
    auto* item = new QListWidgetItem(f.name, feeds_);
    item->setData(Qt::UserRole, f.id);
    // Feeds can be checked but not selected, and their ids are kept in UserRole for Record().
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) {
    for (int i = 0; i < feeds_->count(); ++i) {
      // This is a case-insensitive substring match, and empty text shows every feed. Hidden feeds
      // keep their check state and are still included by Record().
      feeds_->item(i)->setHidden(!feeds_->item(i)->text().contains(text, Qt::CaseInsensitive));
    }
  });
  ingredientsLayout->addWidget(filter);
  ingredientsLayout->addWidget(feeds_, 1);
  InserirPagina(ingredients, QStringLiteral("Ingredientes"));
}

void DietWizard::SetTechnologyRow(int row, const DietTechnology& t) {
  auto* name = new QComboBox;
  for (const DietTechnology& l : library_) name->addItem(l.name, l.technologyId);
  // findData gives -1 for a technology that is not in the library, so std::max falls back to the
  // first library entry.
  name->setCurrentIndex(std::max(0, name->findData(t.technologyId)));
  technologies_->setCellWidget(row, tcName, name);
  const auto number = [](const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
  };
  // Numbers are stored as text and parsed back with ReadNumber in TechnologyRow.
  technologies_->setItem(row, tcStart, number(QString::number(t.startDay)));
  technologies_->setItem(row, tcDuration, number(QString::number(t.duration)));
  technologies_->setItem(row, tcPrice, number(NumberText(t.dailyCost, 2)));
  auto* whole = new QTableWidgetItem;
  whole->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
  technologies_->setItem(row, tcWhole, whole);
  // The check state is set after setItem so the itemChanged handler sees the row's start and
  // duration cells and locks them for whole-period rows.
  whole->setCheckState(t.wholePeriod ? Qt::Checked : Qt::Unchecked);
  auto* factors = new QTableWidgetItem;
  factors->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  technologies_->setItem(row, tcFactors, factors);
  // Choosing a technology shows its factors.
  const auto showFactors = [this, name, factors] {
    for (const DietTechnology& l : library_) {
      if (l.technologyId == name->currentData().toInt()) factors->setText(Factors(l));
    }
  };
  connect(name, &QComboBox::currentIndexChanged, this, showFactors);
  showFactors();
}

// Starts from the library entry with the chosen id, so the factors and other library fields come
// from the library. Only the start, duration, price and whole-period values come from the row's
// cells.
DietTechnology DietWizard::TechnologyRow(int row) const {
  DietTechnology t;
  const auto* name = qobject_cast<QComboBox*>(technologies_->cellWidget(row, tcName));
  t.technologyId = name ? name->currentData().toInt() : 0;
  for (const DietTechnology& l : library_) {
    if (l.technologyId == t.technologyId) t = l;
  }
  // A value read as 12.7 becomes 12 through the int cast. Text that cannot be parsed gives the
  // fallback: -1 for the start and 0 for the duration.
  const auto integer = [&](int column, int fallback) {
    // Assumes the cell exists. Every row built by SetTechnologyRow has all of these cells.
    const std::optional<double> v = ReadNumber(technologies_->item(row, column)->text());
    return v ? static_cast<int>(*v) : fallback;
  };
  t.startDay = integer(tcStart, -1);
  t.duration = integer(tcDuration, 0);
  // A price that cannot be parsed is returned as -1.
  t.dailyCost = ReadNumber(technologies_->item(row, tcPrice)->text()).value_or(-1);
  t.wholePeriod = technologies_->item(row, tcWhole)->checkState() == Qt::Checked;
  return t;
}

void DietWizard::AddTechnologyRow() {
  if (library_.empty()) return;
  // A new row copies the first library technology, with its duration set to the diet's current
  // feeding period.
  DietTechnology t = library_.front();
  t.duration = duration_->value();
  const int row = technologies_->rowCount();
  technologies_->insertRow(row);
  SetTechnologyRow(row, t);
  technologies_->setCurrentCell(row, tcStart);
}

void DietWizard::RemoveTechnologyRow() {
  const int row = technologies_->currentRow();
  // currentRow is -1 when no row is current, and then nothing is removed.
  if (row >= 0) technologies_->removeRow(row);
}

NewDietRecord DietWizard::Record() const {
  // Starting from loaded_ keeps the diet's start date, purchase price and, for a stored diet, its
  // feed ids, none of which appear on the pages.
  NewDietRecord r = loaded_;
  r.name = name_->text();
  r.description = description_->text();
  r.duration = duration_->value();
  r.microbialGrowth = microbial_->value();
  r.lotId = lot_->currentData().toInt();
  r.animalCount = count_->value();
  r.initialWeight = initial_weight_->value();
  r.finalWeight = final_weight_->value();
  r.carcassDressing = dressing_->value();
  r.bodyCondition = condition_->value();
  r.intakeAdjustment = intake_->value();
  r.proteinAdjustment = protein_->value();
  // The feed list is rebuilt only when the ingredients page exists, in list order, counting
  // checked feeds even if a filter hides them.
  if (feeds_) {
    r.feedIds.clear();
    for (int i = 0; i < feeds_->count(); ++i) {
      if (feeds_->item(i)->checkState() == Qt::Checked) r.feedIds.push_back(feeds_->item(i)->data(Qt::UserRole).toInt());
    }
  }
  r.technologies.clear();
  // Technologies are taken from the table in row order, replacing whatever loaded_ held.
  for (int row = 0; row < technologies_->rowCount(); ++row) r.technologies.push_back(TechnologyRow(row));
  return r;
}

void DietWizard::ShowRecord(const NewDietRecord& r) {
  // These two fields are kept in loaded_ so that the next Record() carries over the shown record's
  // start date and purchase price, for example after copying another scenario's settings.
  loaded_.start = r.start;
  loaded_.purchasePrice = r.purchasePrice;
  name_->setText(r.name);
  description_->setText(r.description);
  duration_->setValue(r.duration);
  microbial_->setValue(r.microbialGrowth);
  const int lot = lot_->findData(r.lotId);
  // If the record's lot is not in the combo, the current selection is left as it is.
  if (lot >= 0) lot_->setCurrentIndex(lot);
  count_->setValue(r.animalCount);
  initial_weight_->setValue(r.initialWeight);
  final_weight_->setValue(r.finalWeight);
  dressing_->setValue(r.carcassDressing);
  condition_->setValue(r.bodyCondition);
  intake_->setValue(r.intakeAdjustment);
  protein_->setValue(r.proteinAdjustment);
  // The table is cleared before refilling. The ingredient checks in feeds_ are left unchanged.
  technologies_->setRowCount(0);
  for (const DietTechnology& t : r.technologies) {
    const int row = technologies_->rowCount();
    technologies_->insertRow(row);
    SetTechnologyRow(row, t);
  }
}

bool DietWizard::LoadOtherScenario() {
  const int source = sources_->currentData().toInt();
  // 0 is the blank first entry.
  if (source <= 0) return false;
  // The record starts from what the pages hold now, and CopySettings then fills it from the source
  // scenario.
  NewDietRecord record = Record();
  // On failure ExecutarAcao reports the error and returns false, and the pages keep their content.
  if (!ExecutarAcao(this, [&] { store_.CopySettings(source, record); })) return false;
  ShowRecord(record);
  MostrarInformacao(this, QStringLiteral("Configurações carregadas com sucesso."));
  return true;
}

}  // namespace ostrelina
