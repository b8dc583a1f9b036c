/*
 * Lets a person choose a diet's foods by moving list items between a library list and a diet list.
 * Each item carries its feed id in UserRole. Moving takes the item out of one list and adds it to
 * the other, so a feed never appears in both. The search box hides library items, Move refuses a
 * hidden current item, and UpdateButtons enables a button only while its list's current item is
 * visible. The event filter maps the arrow keys to the same Include and Remove calls as the
 * buttons and double clicks.
 */
#include "app/formulation/food_picker_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ostrelina {
namespace {

void AddFeed(QListWidget* list, const FeedItem& f) {
  auto* item = new QListWidgetItem(f.name, list);
  // ChosenFeeds reads this id back.
  item->setData(Qt::UserRole, f.id);
}

// Moves the current row of one list to the end of the other.
void Move(QListWidget* from, QListWidget* to) {
  const int row = from->currentRow();
  // A search can hide the current row, and such a row is not moved.
  if (row < 0 || from->item(row)->isHidden()) return;
  // takeItem detaches the item so it can be added to the other list. It is unhidden because the
  // diet list is never filtered, then made current there so the same key or button can move it
  // straight back.
  QListWidgetItem* item = from->takeItem(row);
  item->setHidden(false);
  to->addItem(item);
  to->setCurrentItem(item);
}

}  // namespace

FoodPickerDialog::FoodPickerDialog(const std::vector<FeedItem>& library, const std::vector<FeedItem>& chosen,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmAlimentoFormulacao"));
  setWindowTitle(QStringLiteral("Seleção de Ingredientes"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  search_ = new QLineEdit;
  search_->setPlaceholderText(QStringLiteral("Pesquisar alimento"));
  available_ = new QListWidget;
  available_->setObjectName(QStringLiteral("listaBiblioteca"));
  chosen_ = new QListWidget;
  chosen_->setObjectName(QStringLiteral("listaFormulacao"));
  for (const FeedItem& f : library) {
    // Feeds already in the diet are left out of the library list, so the two lists start disjoint.
    const bool inDiet = std::any_of(chosen.begin(), chosen.end(), [&](const FeedItem& c) { return c.id == f.id; });
    if (!inDiet) AddFeed(available_, f);
  }
  for (const FeedItem& f : chosen) AddFeed(chosen_, f);
  include_ = new QPushButton(QStringLiteral("Incluir >"));
  remove_ = new QPushButton(QStringLiteral("< Remover"));
  auto* buttons = new QVBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(include_);
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  grid->addWidget(new QLabel(QStringLiteral("Biblioteca de alimentos")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Alimentos da formulação")), 0, 2);
  grid->addWidget(search_, 1, 0);
  grid->addWidget(available_, 2, 0);
  grid->addLayout(buttons, 2, 1);
  // The diet list spans the search row and the list row.
  grid->addWidget(chosen_, 1, 2, 2, 1);
  layout->addLayout(grid, 1);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);

  connect(include_, &QPushButton::clicked, this, &FoodPickerDialog::Include);
  connect(remove_, &QPushButton::clicked, this, &FoodPickerDialog::Remove);
  connect(available_, &QListWidget::itemDoubleClicked, this, &FoodPickerDialog::Include);
  connect(chosen_, &QListWidget::itemDoubleClicked, this, &FoodPickerDialog::Remove);
  connect(available_, &QListWidget::currentRowChanged, this, &FoodPickerDialog::UpdateButtons);
  connect(chosen_, &QListWidget::currentRowChanged, this, &FoodPickerDialog::UpdateButtons);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    for (int i = 0; i < available_->count(); ++i) {
      // The search text is trimmed, so " milho " matches "Milho".
      available_->item(i)->setHidden(!available_->item(i)->text().contains(text.trimmed(), Qt::CaseInsensitive));
    }
    UpdateButtons();
  });
  // The filters let the dialog see arrow keys in both lists before the lists handle them.
  available_->installEventFilter(this);
  chosen_->installEventFilter(this);
  UpdateButtons();
  resize(760, 520);
}

void FoodPickerDialog::Include() {
  Move(available_, chosen_);
  UpdateButtons();
}

void FoodPickerDialog::Remove() {
  Move(chosen_, available_);
  // A food put back goes under the search like the others.
  if (QListWidgetItem* item = available_->currentItem()) {
    item->setHidden(!item->text().contains(search_->text().trimmed(), Qt::CaseInsensitive));
  }
  UpdateButtons();
}

std::vector<int> FoodPickerDialog::ChosenFeeds() const {
  std::vector<int> ids;
  // Ids are returned in the diet list's order, which becomes the order of newly added ingredients.
  for (int i = 0; i < chosen_->count(); ++i) ids.push_back(chosen_->item(i)->data(Qt::UserRole).toInt());
  return ids;
}

bool FoodPickerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == available_ && key == Qt::Key_Right) {
      Include();
      // The key is consumed so the list does not also handle it.
      return true;
    }
    if (watched == chosen_ && key == Qt::Key_Left) {
      Remove();
      return true;
    }
  }
  // All other keys and events go through normally.
  return QDialog::eventFilter(watched, event);
}

void FoodPickerDialog::UpdateButtons() {
  const auto usable = [](QListWidget* list) { return list->currentItem() && !list->currentItem()->isHidden(); };
  include_->setEnabled(usable(available_));
  remove_->setEnabled(usable(chosen_));
}

}  // namespace ostrelina
