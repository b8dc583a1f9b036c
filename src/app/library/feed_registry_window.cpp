/*
 * Builds the feed library window on StandardWindow. It holds a search row above the grid, an edit
 * page with the name, the class and one FeedContentEdit per nutrient inside group boxes, and a
 * Replicar action on the edit toolbar. The editors are tied to FeedRecords' columns through the
 * window's QDataWidgetMapper. Refusals from Check reach the editor of the refused field through
 * EditorOf. The grid gets the band header and the content delegate. The edit action is rewired to
 * Change, which sends shipped feeds to replication instead of editing.
 */
#include "app/library/feed_registry_window.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/library/feed_band_header.h"
#include "app/library/feed_content_edit.h"
#include "app/library/feed_records.h"
#include "app/library/lookup_combo.h"
#include "app/library/registry_window_support.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/search_grid.h"
#include "workflow/feed_library.h"

namespace ostrelina {

FeedRegistryWindow::FeedRegistryWindow(Connection& conexao, QWidget* parent) : StandardWindow(parent) {
  setWindowTitle(QStringLiteral("Alimento"));
  feeds_ = new FeedRecords(conexao, this);

  // Search criteria above the list.
  auto* criteria = new QHBoxLayout;
  search_name_ = new QLineEdit(PaginaPesquisa());
  search_name_->setObjectName(QStringLiteral("pesquisa_nome"));
  search_class_ = new LookupCombo(PaginaPesquisa());
  search_class_->setObjectName(QStringLiteral("pesquisa_classe"));
  search_class_->FillWith(FeedClasses());
  search_ = new QPushButton(QStringLiteral("Pesquisar"), PaginaPesquisa());
  criteria->addWidget(new QLabel(QStringLiteral("Nome"), PaginaPesquisa()));
  criteria->addWidget(search_name_, 1);
  criteria->addWidget(new QLabel(QStringLiteral("Classe"), PaginaPesquisa()));
  criteria->addWidget(search_class_);
  criteria->addWidget(search_);
  // The criteria are inserted at index 0 of the search page's layout, above what it already holds.
  // The cast requires that layout to be a QVBoxLayout.
  static_cast<QVBoxLayout*>(PaginaPesquisa()->layout())->insertLayout(0, criteria);
  connect(search_, &QPushButton::clicked, this, [this] { Search(); });
  connect(search_name_, &QLineEdit::returnPressed, this, [this] { Search(); });

  // The edit page: name and class, then the contents by group.
  auto* form = new QFormLayout;
  name_ = new QLineEdit(PaginaCadastro());
  name_->setObjectName(QStringLiteral("nome"));
  name_->setMaxLength(kFeedNameLength);
  form->addRow(QStringLiteral("Nome do Alimento"), name_);
  class_ = new LookupCombo(PaginaCadastro());
  class_->setObjectName(QStringLiteral("classe"));
  class_->FillWith(FeedClasses());
  form->addRow(QStringLiteral("Tipo do Alimento"), class_);
  LayoutCadastro()->addLayout(form);

  auto* groups = new QGridLayout;
  QMap<QString, QGridLayout*> groupLayouts;
  // The group boxes go three per row in this order: g/3 and g%3 put Fibras at (0,1) and
  // Microminerais at (1,1). Each name must equal a nutrient's group exactly, or groupLayouts.value
  // gives null for that nutrient.
  const QStringList order{QStringLiteral("Energia"), QStringLiteral("Fibras"), QStringLiteral("Frações Proteicas"),
                          QStringLiteral("Macrominerais"), QStringLiteral("Microminerais"),
                          QStringLiteral("Vitaminas")};
  for (int g = 0; g < order.size(); ++g) {
    auto* box = new QGroupBox(order[g], PaginaCadastro());
    auto* grid = new QGridLayout(box);
    groupLayouts.insert(order[g], grid);
    groups->addWidget(box, g / 3, g % 3);
  }
  for (const FeedNutrient& n : FeedNutrients()) {
    QGridLayout* grid = groupLayouts.value(QString::fromUtf8(n.group));
    // Each nutrient takes the next line of its group's grid, as label, editor and unit, in
    // FeedNutrients order.
    const int line = grid->rowCount();
    auto* editor = new FeedContentEdit(PaginaCadastro());
    editor->setObjectName(QString::fromLatin1(n.column));
    grid->addWidget(new QLabel(QString::fromUtf8(n.label), PaginaCadastro()), line, 0);
    grid->addWidget(editor, line, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(n.unit), PaginaCadastro()), line, 2);
    contents_.insert(QString::fromLatin1(n.column), editor);
  }
  // A stretch row below the last line keeps short groups pressed to the top of their boxes.
  for (QGridLayout* grid : groupLayouts) grid->setRowStretch(grid->rowCount(), 1);
  LayoutCadastro()->addLayout(groups);
  LayoutCadastro()->addStretch(1);

  replicate_ = new QAction(QStringLiteral("Replicar"), this);
  replicate_->setObjectName(QStringLiteral("actnReplicar"));
  replicate_->setToolTip(QStringLiteral("Cria um alimento do usuário com a composição do alimento atual."));
  connect(replicate_, &QAction::triggered, this, [this] { Replicate(); });
  // The action is placed just before the close action on the edit toolbar.
  BarraCadastro()->insertAction(CloseAction(), replicate_);
  // "Alterar" on a shipped feed offers its copy instead.
  disconnect(EditRecordAction(), &QAction::triggered, this, nullptr);
  connect(EditRecordAction(), &QAction::triggered, this, [this] { Change(); });
  connect(NewRecordAction(), &QAction::triggered, this, [this] {
    // The name gets focus only if the new record actually started editing.
    if (feeds_->EmEdicao()) name_->setFocus();
  });

  SetDados(feeds_);
  QDataWidgetMapper& mapper = *Mapeador();
  mapper.addMapping(name_, feeds_->Column(QStringLiteral("NOME_ALIMENTO")));
  mapper.addMapping(class_, feeds_->Column(QStringLiteral("TIPO_ALIMENTO")));
  for (auto it = contents_.constBegin(); it != contents_.constEnd(); ++it)
    mapper.addMapping(it.value(), feeds_->Column(it.key()));
  // The class combo submits as soon as a key is chosen, so TIPO_ALIMENTO is in the model before
  // the rest of the page is submitted.
  connect(class_, &LookupCombo::KeyChosen, &mapper, &QDataWidgetMapper::submit);
  // Refusals name a column. EditorOf turns it into the widget to focus, or null for a column
  // without one.
  ConnectRefusals(this, *feeds_, [this](const QString& field) { return EditorOf(field); });
  CheckBeforeDeleting(*this, *feeds_);

  QMap<QString, int> contentColumns;
  for (const FeedNutrient& n : FeedNutrients())
    contentColumns.insert(QString::fromLatin1(n.column), feeds_->Column(QString::fromLatin1(n.column)));
  // Only the content columns are grouped under bands, and the band header takes the place of the
  // grid view's own header.
  bands_ = ArrangeFeedBands(*Grade()->Visao(), contentColumns);
  ShowRecordColumns(*Grade(), *feeds_);
  QTableView* view = Grade()->Visao();
  // Each content column gets its own delegate, parented to the view, which shows "—" for not given
  // and two decimals otherwise.
  for (const FeedNutrient& n : FeedNutrients())
    view->setItemDelegateForColumn(feeds_->Column(QString::fromLatin1(n.column)), new FeedContentDelegate(view));
  // The first load lists every feed, because an empty name and class 0 switch both filters off.
  ExecutarAcao(this, [this] { feeds_->Search({}, 0); });
  // revert loads the edit page's editors from the current row once the list is loaded.
  Mapeador()->revert();
  resize(1100, 700);
}

// An unknown field gives null from contents_.value.
QWidget* FeedRegistryWindow::EditorOf(const QString& field) const {
  if (field == QLatin1String("NOME_ALIMENTO")) return name_;
  if (field == QLatin1String("TIPO_ALIMENTO")) return class_;
  return contents_.value(field);
}

void FeedRegistryWindow::Search() {
  ExecutarAcao(this, [this] { feeds_->Search(search_name_->text(), search_class_->Key().toInt()); });
}

void FeedRegistryWindow::HabilitarAcoes() {
  StandardWindow::HabilitarAcoes();
  // Replicar is enabled exactly when Alterar is. The null test covers calls made before the
  // constructor has created the action.
  if (replicate_) replicate_->setEnabled(EditRecordAction()->isEnabled());
}

void FeedRegistryWindow::Change() {
  const int row = feeds_->RegistroAtual();
  if (row < 0) return;
  // User feeds are edited in place.
  if (!feeds_->IsStandard(row)) {
    Alterar();
    name_->setFocus();
    return;
  }
  if (!Confirmar(this, QStringLiteral("O alimento %1 não pode ser alterado por ser um alimento padrão. "
                                      "Deseja replicá-lo?")
                           .arg(feeds_->Text(row, QStringLiteral("NOME_ALIMENTO")))))
    return;
  // Once confirmed, the shipped feed is copied into a new user feed instead of being edited.
  Replicate();
}

void FeedRegistryWindow::Replicate() {
  // Returns when the copy failed. The second test covers ReplicateCurrent returning without
  // starting a row: no current row, or a row already being edited.
  if (!ExecutarAcao(this, [this] { feeds_->ReplicateCurrent(); })) return;
  if (!feeds_->EmEdicao()) return;
  MostrarPagina(kPaginaCadastro);
  // The editors are reloaded from the new row before the name is focused and selected for
  // retyping.
  Mapeador()->revert();
  name_->setFocus();
  name_->selectAll();
}

}  // namespace ostrelina
