#pragma once
// `FeedRegistryWindow` ("Alimento"): the feed library. The search page
// finds feeds by name and class and lists their whole composition, each
// column with its unit, "—" for what a feed does not give; the edit page
// holds the name, the class and the contents grouped as energy, fibre,
// protein fractions, macro and trace minerals and vitamins. Shipped feeds
// cannot be changed or deleted: "Alterar" offers to replicate one, and
// "Replicar" copies any feed into a new feed of the user.

#include <QMap>

#include "ui/forms/registry_data.h"
#include "ui/forms/standard_window.h"

class QLineEdit;
class QPushButton;

namespace ostrelina {

class Connection;
class FeedBandHeader;
class FeedContentEdit;
class FeedRecords;
class LookupCombo;

class FeedRegistryWindow : public StandardWindow {
  Q_OBJECT
public:
  explicit FeedRegistryWindow(Connection& conexao, QWidget* parent = nullptr);

  void HabilitarAcoes() override;

  FeedRecords& Feeds() const { return *feeds_; }
  QLineEdit* SearchName() const { return search_name_; }
  LookupCombo* SearchClass() const { return search_class_; }
  QPushButton* SearchButton() const { return search_; }
  void Search();
  QLineEdit* Name() const { return name_; }
  LookupCombo* FeedClass() const { return class_; }
  // The editor of a content (a column of ALIMENTO).
  FeedContentEdit* Content(const QString& column) const { return contents_.value(column); }
  QAction* ReplicateAction() const { return replicate_; }
  // The search grid's header: the contents under the bands of their groups.
  FeedBandHeader* Bands() const { return bands_; }
  QWidget* EditorOf(const QString& field) const;

protected:
  QString PaginaAjuda() const override { return QStringLiteral("alimentos-e-pastagens.md"); }

private:
  void Change();
  void Replicate();

  FeedRecords* feeds_ = nullptr;
  QLineEdit* search_name_ = nullptr;
  LookupCombo* search_class_ = nullptr;
  QPushButton* search_ = nullptr;
  QLineEdit* name_ = nullptr;
  LookupCombo* class_ = nullptr;
  QMap<QString, FeedContentEdit*> contents_;
  QAction* replicate_ = nullptr;
  FeedBandHeader* bands_ = nullptr;
};

}  // namespace ostrelina
