/*
 * Lists diets from the store in a searchable table and lets the user pick one, create one through
 * DietWizard, replicate the current one under a new name, or delete it. diets_ holds the shown
 * rows in table order, so CurrentDiet and DeleteCurrent map the table's current row back to a diet
 * by index. Every action that changes data ends with a new Search on the current filter text,
 * which keeps the table and diets_ in step. The chosen ID is left in chosen_ when the dialog is
 * accepted.
 */
#include "app/formulation/diet_list_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/formulation/diet_wizard.h"
#include "ui/dialogs/message_boxes.h"

namespace ostrelina {

DietListDialog::DietListDialog(Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection), store_(connection) {
  setObjectName(QStringLiteral("frmDietaConsulta"));
  setWindowTitle(QStringLiteral("Consulta de Dietas"));
  auto* layout = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(QStringLiteral("Nome/Descrição")));
  search_ = new QLineEdit;
  searchRow->addWidget(search_, 1);
  auto* searchButton = new QPushButton(QStringLiteral("Pesquisar - [F5]"));
  searchButton->setShortcut(QKeySequence(Qt::Key_F5));
  searchRow->addWidget(searchButton);
  layout->addLayout(searchRow);
  table_ = new QTableWidget(0, 5);
  table_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Dieta"), QStringLiteral("Lote"),
                                     QStringLiteral("Duração (dias)"), QStringLiteral("Ingredientes")});
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  layout->addWidget(table_, 1);

  auto* buttons = new QDialogButtonBox;
  QPushButton* choose = buttons->addButton(QStringLiteral("Selecionar - [F2]"), QDialogButtonBox::AcceptRole);
  choose->setShortcut(QKeySequence(Qt::Key_F2));
  QPushButton* add = buttons->addButton(QStringLiteral("&Novo"), QDialogButtonBox::ActionRole);
  QPushButton* copy = buttons->addButton(QStringLiteral("&Replicar"), QDialogButtonBox::ActionRole);
  QPushButton* remove = buttons->addButton(QStringLiteral("&Excluir"), QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);

  // Only a real diet ID above zero accepts; with no current row nothing happens.
  const auto chooseCurrent = [this] {
    chosen_ = CurrentDiet();
    if (chosen_ > 0) accept();
  };
  connect(choose, &QPushButton::clicked, this, chooseCurrent);
  connect(table_, &QTableWidget::cellDoubleClicked, this, chooseCurrent);
  connect(searchButton, &QPushButton::clicked, this, [this] { Search(search_->text()); });
  connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });
  connect(add, &QPushButton::clicked, this, [this] {
    DietWizard wizard(connection_, this);
    // A diet made in the wizard becomes the choice at once, closing this dialog too.
    if (wizard.exec() == QDialog::Accepted && wizard.CreatedDiet() > 0) {
      chosen_ = wizard.CreatedDiet();
      accept();
    }
  });
  connect(copy, &QPushButton::clicked, this, [this] {
    // No name is asked for when no diet is current. The new name is passed on exactly as typed,
    // and only when the input dialog returned OK.
    if (CurrentDiet() <= 0) return;
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Replicar dieta"),
                                               QStringLiteral("Nome da nova dieta:"), QLineEdit::Normal, QString(), &ok);
    if (ok) ReplicateCurrent(name);
  });
  connect(remove, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // The table is filled once before the dialog is shown.
  Search(QString());
  resize(760, 420);
}

void DietListDialog::Search(const QString& text) {
  // diets_ is assigned only when ListDiets returns, and the table below is always rebuilt from
  // diets_.
  ExecutarAcao(this, [&] { diets_ = store_.ListDiets(text); });
  table_->setRowCount(static_cast<int>(diets_.size()));
  for (int r = 0; r < static_cast<int>(diets_.size()); ++r) {
    const DietListItem& d = diets_[static_cast<size_t>(r)];
    table_->setItem(r, 0, new QTableWidgetItem(QString::number(d.ID_DIETA)));
    table_->setItem(r, 1, new QTableWidgetItem(d.NOME_DIETA));
    table_->setItem(r, 2, new QTableWidgetItem(d.IDENTIFICACAO_LOTE));
    table_->setItem(r, 3, new QTableWidgetItem(QString::number(d.DURACAO)));
    table_->setItem(r, 4, new QTableWidgetItem(QString::number(d.ingredientCount)));
  }
  // Selecting the first row, if any, gives Selecionar, Replicar and Excluir a current diet right
  // after each search.
  if (!diets_.empty()) table_->selectRow(0);
}

int DietListDialog::CurrentDiet() const {
  const int row = table_->currentRow();
  // 0 stands for no diet, which every caller treats as nothing to act on.
  if (row < 0 || row >= static_cast<int>(diets_.size())) return 0;
  return diets_[static_cast<size_t>(row)].ID_DIETA;
}

bool DietListDialog::ReplicateCurrent(const QString& name) {
  const int diet = CurrentDiet();
  if (diet <= 0) return false;
  const bool done = ExecutarAcao(this, [&] { store_.ReplicateDiet(diet, name); });
  // The list is refreshed with the current filter whether or not the replication worked; the
  // return value is what ExecutarAcao reported.
  Search(search_->text());
  return done;
}

bool DietListDialog::DeleteCurrent(bool ask) {
  const int row = table_->currentRow();
  if (row < 0 || row >= static_cast<int>(diets_.size())) return false;
  // When ask is false the diet is deleted without the confirmation question.
  const DietListItem d = diets_[static_cast<size_t>(row)];
  if (ask && !Confirmar(this, QStringLiteral("Deseja realmente excluir a dieta %1?").arg(d.NOME_DIETA))) return false;
  const bool done = ExecutarAcao(this, [&] { store_.DeleteDiet(d.ID_DIETA); });
  // Refreshing also moves the selection to the first row of the filtered list, if any.
  Search(search_->text());
  return done;
}

}  // namespace ostrelina
