#include "app/formulation/diet_wizard.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ostrelina {
namespace {

QDoubleSpinBox* Spin(double min, double max, double value, int decimals = 2) {
  auto* spin = new QDoubleSpinBox;
  spin->setRange(min, max);
  spin->setDecimals(decimals);
  spin->setValue(value);
  return spin;
}

}  // namespace

DietWizard::DietWizard(Connection& connection, QWidget* parent) : StandardWizard(parent), store_(connection) {
  setObjectName(QStringLiteral("frmDietaWizard"));
  setWindowTitle(QStringLiteral("Cadastro de Dieta"));

  auto* general = new QWidget;
  auto* generalForm = new QFormLayout(general);
  name_ = new QLineEdit;
  name_->setMaxLength(50);
  description_ = new QLineEdit;
  description_->setMaxLength(255);
  duration_ = new QSpinBox;
  duration_->setRange(1, 3650);
  duration_->setValue(100);
  microbial_ = Spin(0.01, 100, 13);
  generalForm->addRow(QStringLiteral("Nome"), name_);
  generalForm->addRow(QStringLiteral("Descrição"), description_);
  generalForm->addRow(QStringLiteral("Duração (dias)"), duration_);
  generalForm->addRow(QStringLiteral("Crescimento Microbiano"), microbial_);
  InserirPagina(general, QStringLiteral("Infomações Gerais"));

  auto* animals = new QWidget;
  auto* animalsForm = new QFormLayout(animals);
  lot_ = new QComboBox;
  for (const LotItem& l : store_.Lots()) {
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

  auto* ingredients = new QWidget;
  auto* ingredientsLayout = new QVBoxLayout(ingredients);
  auto* filter = new QLineEdit;
  filter->setPlaceholderText(QStringLiteral("Pesquisar alimento"));
  feeds_ = new QListWidget;
  for (const FeedItem& f : store_.Feeds()) {
    auto* item = new QListWidgetItem(f.name, feeds_);
    item->setData(Qt::UserRole, f.id);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) {
    for (int i = 0; i < feeds_->count(); ++i) {
      feeds_->item(i)->setHidden(!feeds_->item(i)->text().contains(text, Qt::CaseInsensitive));
    }
  });
  ingredientsLayout->addWidget(filter);
  ingredientsLayout->addWidget(feeds_, 1);
  InserirPagina(ingredients, QStringLiteral("Ingredientes"));

  OnProcessar = [this] { created_ = store_.CreateDiet(Record()); };
  resize(720, 520);
}

NewDietRecord DietWizard::Record() const {
  NewDietRecord r;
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
  for (int i = 0; i < feeds_->count(); ++i) {
    if (feeds_->item(i)->checkState() == Qt::Checked) r.feedIds.push_back(feeds_->item(i)->data(Qt::UserRole).toInt());
  }
  return r;
}

}  // namespace ostrelina
