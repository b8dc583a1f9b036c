#pragma once
// "Seleção de Ingredientes": two lists, the foods of the library not in the
// diet and the diet's foods. "Incluir" (the button, a double click or the
// right arrow in the library list) moves the current library food into the
// diet; "Remover" (the button, a double click or the left arrow in the diet
// list) moves it back. A search box filters the library list. On OK the
// diet's foods are the chosen list, in its order.

#include <QDialog>

#include <vector>

#include "workflow/diet_store.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ostrelina {

class FoodPickerDialog : public QDialog {
  Q_OBJECT
public:
  FoodPickerDialog(const std::vector<FeedItem>& library, const std::vector<FeedItem>& chosen,
                   QWidget* parent = nullptr);

  // Moves the current food of one list to the other.
  void Include();
  void Remove();
  // The diet's foods as chosen.
  std::vector<int> ChosenFeeds() const;

  QLineEdit* Search() const { return search_; }
  QListWidget* Available() const { return available_; }
  QListWidget* Chosen() const { return chosen_; }
  QPushButton* IncludeButton() const { return include_; }
  QPushButton* RemoveButton() const { return remove_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void UpdateButtons();

  QLineEdit* search_;
  QListWidget* available_;
  QListWidget* chosen_;
  QPushButton* include_;
  QPushButton* remove_;
};

}  // namespace ostrelina
