/*
 * Builds the quotation group window on a master-detail frame. The search page shows the groups,
 * their categories and a read-only table of prices by date. The edit page holds the group name, a
 * category grid, the quotations ("Praça") and the current quotation's prices, and the last two
 * have their own row actions. Four record sets share one connection: prices_ is handed to
 * quotations_, and categories_ and quotations_ are handed to groups_. Quotation and price edits
 * are applied while the group stays in edit, and after each one the current category's quotation
 * is marked again. Ticking a quotation assigns it to the current category.
 */
#include "app/library/quotation_group_registry_window.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/library/group_category_records.h"
#include "app/library/group_quotation_records.h"
#include "app/library/price_import_action.h"
#include "app/library/price_records.h"
#include "app/library/quotation_group_records.h"
#include "app/library/registry_cell_delegate.h"
#include "app/library/registry_window_support.h"
#include "data/connection.h"
#include "ui/dialogs/error_message_dialog.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/search_grid.h"
#include "workflow/quotation_group_pivot.h"

namespace ostrelina {
namespace {

// Each row action starts disabled, and HabilitarAcoes turns it on when the edit states allow.
QAction* RowAction(QObject* owner, const char* name, const QString& caption, const QString& hint = {}) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) action->setToolTip(hint);
  action->setEnabled(false);
  return action;
}

// A titled box with a tool bar over a grid that is not filtered.
SearchGrid* GridBox(QWidget* parent, QSplitter* into, const QString& title, const QList<QAction*>& actions) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  if (!actions.isEmpty()) {
    auto* bar = new QToolBar(box);
    for (QAction* action : actions) bar->addAction(action);
    layout->addWidget(bar);
  }
  auto* grid = new SearchGrid(box);
  // The filter is hidden, so the grid shows every row of its model.
  grid->Filtro()->hide();
  layout->addWidget(grid, 1);
  into->addWidget(box);
  return grid;
}

}  // namespace

QuotationGroupRegistryWindow::QuotationGroupRegistryWindow(Connection& conexao, QWidget* parent)
    : StandardMasterDetailWindow(parent), conexao_(conexao) {
  setWindowTitle(QStringLiteral("Cotação"));
  // The creation order follows the constructor arguments: prices_ is passed to quotations_, and
  // both categories_ and quotations_ are passed to groups_.
  prices_ = new PriceRecords(conexao, this);
  quotations_ = new GroupQuotationRecords(conexao, *prices_, this);
  categories_ = new GroupCategoryRecords(conexao, this);
  groups_ = new QuotationGroupRecords(conexao, *categories_, *quotations_, this);

  // Search page: the groups, the current group's categories and its prices by date.
  GrupoDetalhe()->setTitle(QStringLiteral("Categorias"));
  // The detail box's own tool bar is hidden, because categories come with the group and have no
  // row actions.
  if (auto* bar = GrupoDetalhe()->findChild<QToolBar*>()) bar->hide();
  auto* pivotBox = new QGroupBox(QStringLiteral("Preços por data (R$/@)"), Divisor());
  pivot_ = new QTableWidget(pivotBox);
  pivot_->setObjectName(QStringLiteral("tabela_precos"));
  pivot_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pivot_->verticalHeader()->hide();
  (new QVBoxLayout(pivotBox))->addWidget(pivot_);
  Divisor()->addWidget(pivotBox);

  BuildEditPage();

  SetDados(groups_);
  SetDadosDetalhe(categories_);
  // Passing nullptr turns off in-grid editing of the detail grid on the search page.
  GradeDetalhe()->SetEdicaoNaGrade(nullptr);
  // quotations_ and prices_ are neither the master nor the detail, so the window opens them
  // itself.
  quotations_->Abrir();
  prices_->Abrir();
  category_grid_->SetModelo(categories_->Modelo());
  quotation_grid_->SetModelo(quotations_->Modelo());
  price_grid_->SetModelo(prices_->Modelo());
  // The name field follows the current group's NOME_GRUPO_COTACAO through the mapper.
  Mapeador()->addMapping(name_, groups_->Column(QStringLiteral("NOME_GRUPO_COTACAO")));

  ShowRecordColumns(*Grade(), *groups_);
  ShowRecordColumns(*GradeDetalhe(), *categories_);
  ShowRecordColumns(*category_grid_, *categories_);
  ShowRecordColumns(*quotation_grid_, *quotations_);
  ShowRecordColumns(*price_grid_, *prices_);
  QTableView* quotationView = quotation_grid_->Visao();
  // ID_COTACAO is hidden, and TIPO and SELECIONADO are shown but cannot be typed in.
  quotationView->setColumnHidden(quotations_->Column(QStringLiteral("ID_COTACAO")), true);
  for (const char* column : {"TIPO", "SELECIONADO"})
    quotationView->setItemDelegateForColumn(quotations_->Column(QString::fromLatin1(column)),
                                            RegistryCellDelegate::ReadOnly(quotationView));
  QTableView* priceView = price_grid_->Visao();
  priceView->setItemDelegateForColumn(prices_->Column(QStringLiteral("DATA_COTACAO")), RegistryCellDelegate::Date(priceView));
  // A price cell takes two decimals within ±1e9. PriceRecords::Check then refuses zero and
  // negative values.
  priceView->setItemDelegateForColumn(prices_->Column(QStringLiteral("PRECO_VENDA")),
                                      new RegistryCellDelegate(2, -1e9, 1e9, priceView));

  // Refusals from the three record sets focus the widget that EditorOf returns for the refused
  // field.
  const auto editorOf = [this](const QString& field) { return EditorOf(field); };
  ConnectRefusals(this, *groups_, editorOf);
  ConnectRefusals(this, *quotations_, editorOf);
  ConnectRefusals(this, *prices_, editorOf);
  // Quotations are stored while the group stays in edit: a refusal is
  // shown without leaving the edit page.
  for (SqlRecords* records : std::initializer_list<SqlRecords*>{quotations_, prices_})
    records->on_database_refusal = [this](const QString& message, const QString& detail) {
      ShowErrorDialog(this, message, detail);
      MarkCurrentCategory();
    };

  // Entering the edit: the quotations as stored, the category's one marked.
  connect(groups_, &RegistryData::EstadoMudou, this, [this, editing = false]() mutable {
    if (groups_->EmEdicao() && !editing) {
      ExecutarAcao(this, [this] { quotations_->Reload(); });
      MarkCurrentCategory();
    }
    editing = groups_->EmEdicao();
  });
  // "Cancelar" also drops the quotations' pending changes.
  connect(CancelRecordAction(), &QAction::triggered, this, [this] {
    ExecutarAcao(this, [this] { quotations_->Reload(); });
  });
  for (QAction* action : {NewRecordAction(), EditRecordAction()})
    connect(action, &QAction::triggered, this, [this] {
      // The name gets focus only if New or Edit actually left the group in edit.
      if (groups_->EmEdicao()) name_->setFocus(Qt::OtherFocusReason);
    });
  // The category grid and the record set follow each other both ways. During an edit, moving to a
  // category also marks that category's quotation.
  connect(categories_, &RegistryData::RegistroAtualMudou, this, [this](int row) {
    category_grid_->SelecionarLinha(row);
    if (groups_->EmEdicao()) MarkCurrentCategory();
  });
  connect(category_grid_, &SearchGrid::LinhaAtualMudou, this, [this](int row) {
    ExecutarAcao(this, [&] { categories_->SetRegistroAtual(row); });
  });
  // A ticked quotation is assigned to the current category through AssignQuotation.
  connect(quotations_, &GroupQuotationRecords::MarkTicked, this, [this](int row) { AssignQuotation(row); });
  connect(quotations_, &RegistryData::RegistroAtualMudou, this, [this](int row) { quotation_grid_->SelecionarLinha(row); });
  connect(quotation_grid_, &SearchGrid::LinhaAtualMudou, this, [this](int row) {
    ExecutarAcao(this, [&] { quotations_->SetRegistroAtual(row); });
  });
  connect(prices_, &RegistryData::RegistroAtualMudou, this, [this](int row) { price_grid_->SelecionarLinha(row); });
  connect(price_grid_, &SearchGrid::LinhaAtualMudou, this, [this](int row) {
    ExecutarAcao(this, [&] { prices_->SetRegistroAtual(row); });
  });
  // A state change in any of the three record sets recomputes which actions are enabled.
  for (RegistryData* records : std::initializer_list<RegistryData*>{quotations_, prices_, categories_})
    connect(records, &RegistryData::EstadoMudou, this, [this] { HabilitarAcoes(); });

  // The pivot follows the current group while the list is shown.
  connect(Paginas(), &QTabWidget::currentChanged, this, [this](int page) {
    if (page == kPaginaPesquisa) RefreshPivot();
  });
  connect(groups_, &RegistryData::RegistroAtualMudou, this, [this] {
    if (PaginaAtiva() == kPaginaPesquisa && !groups_->EmEdicao()) RefreshPivot();
  });

  // Groups are loaded with an empty argument, then quotations, and the mapper is reverted so the
  // name field shows the current group.
  ExecutarAcao(this, [this] {
    groups_->Reload({});
    quotations_->Reload();
  });
  Mapeador()->revert();
  RefreshPivot();
  HabilitarAcoes();
  resize(900, 640);
}

void QuotationGroupRegistryWindow::BuildEditPage() {
  auto* form = new QFormLayout;
  name_ = new QLineEdit(PaginaCadastro());
  name_->setObjectName(QStringLiteral("nome"));
  // The field allows 20 characters more than kNameLength, so a name of 81 to 100 characters
  // reaches Check and gets its message instead of being cut short.
  name_->setMaxLength(QuotationGroupRecords::kNameLength + 20);  // longer names are refused with a message
  form->addRow(QStringLiteral("Nome"), name_);
  LayoutCadastro()->addLayout(form);
  // A name already taken is refused as soon as it is entered.
  connect(name_, &QLineEdit::editingFinished, this, [this] {
    if (!groups_->EmEdicao()) return;
    const QString name = name_->text().trimmed();
    if (!name.isEmpty() && groups_->NameTakenByAnother(groups_->RegistroAtual(), name)) {
      MostrarInformacao(this, QStringLiteral("Já existe um grupo de cotação cadastrado com o nome informado."));
      name_->setFocus(Qt::OtherFocusReason);
    }
  });

  quotation_include_ = RowAction(this, "actnIncluirCotacao", QStringLiteral("Incluir"));
  quotation_save_ = RowAction(this, "actnSalvarCotacao", QStringLiteral("Salvar"));
  quotation_cancel_ = RowAction(this, "actnCancelarCotacao", QStringLiteral("Cancelar"));
  quotation_delete_ = RowAction(this, "actnExcluirCotacao", QStringLiteral("Excluir"));
  price_include_ = RowAction(this, "actnIncluirPreco", QStringLiteral("Incluir"));
  price_save_ = RowAction(this, "actnSalvarPreco", QStringLiteral("Salvar"));
  price_cancel_ = RowAction(this, "actnCancelarPreco", QStringLiteral("Cancelar"));
  price_delete_ = RowAction(this, "actnExcluirPreco", QStringLiteral("Excluir"));
  price_import_ = RowAction(this, "actnImportarPreco", QStringLiteral("Importar"),
                            QStringLiteral("Importa preços de outras cotações cadastradas."));

  // Categories sit on the left, and quotations sit above prices on the right, which takes the
  // extra width.
  auto* split = new QSplitter(Qt::Horizontal, PaginaCadastro());
  split->setChildrenCollapsible(false);
  category_grid_ = GridBox(PaginaCadastro(), split, QStringLiteral("Categorias"), {});
  auto* right = new QSplitter(Qt::Vertical, split);
  right->setChildrenCollapsible(false);
  quotation_grid_ = GridBox(PaginaCadastro(), right, QStringLiteral("Praça"),
                            {quotation_include_, quotation_save_, quotation_cancel_, quotation_delete_});
  price_grid_ = GridBox(PaginaCadastro(), right, QStringLiteral("Preços"),
                        {price_include_, price_save_, price_cancel_, price_delete_, price_import_});
  split->addWidget(right);
  split->setStretchFactor(1, 1);
  LayoutCadastro()->addWidget(split, 1);

  // A quotation's name is typed in its row; a shipped one keeps its name.
  quotation_grid_->SetEdicaoNaGrade([this](int row) {
    if (!groups_->EmEdicao() || prices_->EmEdicao()) return false;
    if (quotations_->RegistroAtual() == row && quotations_->EmEdicao()) return true;
    if (quotations_->IsStandard(row)) return false;
    ExecutarAcao(this, [&] {
      quotations_->SetRegistroAtual(row);
      quotations_->Editar();
    });
    return quotations_->EmEdicao();
  });
  price_grid_->SetEdicaoNaGrade([this](int row) {
    // While a price is in edit, only that row can be typed in.
    if (prices_->EmEdicao()) return prices_->RegistroAtual() == row;
    if (!PriceActionsAllowed()) return false;
    ExecutarAcao(this, [&] {
      prices_->SetRegistroAtual(row);
      prices_->Editar();
    });
    return prices_->EmEdicao();
  });

  connect(quotation_include_, &QAction::triggered, this, [this] {
    if (ExecutarAcao(this, [this] { quotations_->Inserir(); })) quotation_grid_->Visao()->setFocus();
  });
  connect(quotation_save_, &QAction::triggered, this, [this] {
    // The cell being typed in hands its text over first.
    quotation_grid_->Visao()->setFocus();
    ExecutarAcao(this, [this] {
      quotations_->Postar();
      // The quotation is applied to the database at once, while the group stays in edit.
      quotations_->AplicarAlteracoes();
    });
    MarkCurrentCategory();
  });
  connect(quotation_cancel_, &QAction::triggered, this, [this] {
    ExecutarAcao(this, [this] { quotations_->CancelarEdicao(); });
  });
  connect(quotation_delete_, &QAction::triggered, this, [this] {
    // The deletion check runs on its own first, so a refusal there stops the action before
    // Excluir.
    if (!ExecutarAcao(this, [this] { quotations_->CheckCurrentDeletion(); })) return;
    ExecutarAcao(this, [this] {
      quotations_->Excluir();
      quotations_->AplicarAlteracoes();
    });
    MarkCurrentCategory();
  });
  connect(price_include_, &QAction::triggered, this, [this] {
    if (ExecutarAcao(this, [this] { prices_->Inserir(); })) price_grid_->Visao()->setFocus();
  });
  connect(price_save_, &QAction::triggered, this, [this] {
    price_grid_->Visao()->setFocus();
    // Once the price posts, the pending quotation changes are applied and the category's mark is
    // renewed.
    if (ExecutarAcao(this, [this] { prices_->Postar(); })) ApplyQuotation();
  });
  connect(price_cancel_, &QAction::triggered, this, [this] {
    ExecutarAcao(this, [this] { prices_->CancelarEdicao(); });
  });
  connect(price_delete_, &QAction::triggered, this, [this] {
    // Deletion of a price also applies the pending quotation changes right away.
    if (ExecutarAcao(this, [this] { prices_->Excluir(); })) ApplyQuotation();
  });
  connect(price_import_, &QAction::triggered, this, [this] {
    if (!PriceActionsAllowed()) return;
    // PriceActionsAllowed requires a current quotation, so the receiving key is read from a real
    // row.
    const QVariant receiving = quotations_->Value(quotations_->RegistroAtual(), QStringLiteral("ID_COTACAO"));
    if (ImportPricesInto(this, conexao_, *prices_, receiving)) ApplyQuotation();
  });
}

// Maps a refused field name to the widget that gets focus. Any other field gives nullptr.
QWidget* QuotationGroupRegistryWindow::EditorOf(const QString& field) const {
  if (field == QLatin1String("NOME_GRUPO_COTACAO")) return name_;
  if (field == QLatin1String("CATEGORIA")) return category_grid_->Visao();
  if (field == QLatin1String("NOME_COTACAO")) return quotation_grid_->Visao();
  if (field == QLatin1String("DATA_COTACAO") || field == QLatin1String("PRECO_VENDA")) return price_grid_->Visao();
  return nullptr;
}

bool QuotationGroupRegistryWindow::CurrentQuotationStandard() const {
  const int row = quotations_->RegistroAtual();
  // With no current quotation (row -1), the result is false.
  return row >= 0 && quotations_->IsStandard(row);
}

bool QuotationGroupRegistryWindow::PriceActionsAllowed() const {
  // Prices are editable only during a group edit, with a current quotation that is not itself in
  // edit and not standard, and with no price already in edit.
  return groups_->EmEdicao() && quotations_->TemRegistroAtual() && !quotations_->EmEdicao() &&
         !prices_->EmEdicao() && !CurrentQuotationStandard();
}

void QuotationGroupRegistryWindow::HabilitarAcoes() {
  StandardMasterDetailWindow::HabilitarAcoes();
  // This returns after the base's work while the row actions or groups_ do not exist yet, or while
  // groups_ is not open.
  if (!price_import_ || !groups_ || !groups_->Aberto()) return;
  // The categories come with the group: no row actions of their own.
  for (QAction* action : {AddDetailAction(), SaveDetailAction(), CancelDetailAction(), DeleteDetailAction()})
    action->setEnabled(false);
  const bool group = groups_->EmEdicao();
  const bool quotation = quotations_->EmEdicao();
  const bool price = prices_->EmEdicao();
  // Save and Cancel follow the record set's own edit. Include and Delete need the group in edit
  // with nothing open below it, and Delete also needs a current row.
  quotation_save_->setEnabled(group && quotation);
  quotation_cancel_->setEnabled(quotation_save_->isEnabled());
  quotation_include_->setEnabled(group && !quotation && !price);
  quotation_delete_->setEnabled(quotation_include_->isEnabled() && quotations_->TemRegistroAtual());
  price_include_->setEnabled(PriceActionsAllowed());
  price_import_->setEnabled(price_include_->isEnabled());
  price_delete_->setEnabled(price_include_->isEnabled() && prices_->TemRegistroAtual());
  price_save_->setEnabled(group && price);
  price_cancel_->setEnabled(price_save_->isEnabled());
}

void QuotationGroupRegistryWindow::MarkCurrentCategory() {
  const int row = categories_->RegistroAtual();
  // With no current category the key is 0, so no quotation is marked.
  const int key = row >= 0 ? categories_->QuotationOf(row) : 0;
  ExecutarAcao(this, [&] { quotations_->Mark(key); });
}

void QuotationGroupRegistryWindow::AssignQuotation(int row) {
  // A tick does nothing unless a group is in edit and a category is current.
  if (!groups_->EmEdicao() || !categories_->TemRegistroAtual() || row < 0) return;
  const QVariant key = quotations_->Value(row, QStringLiteral("ID_COTACAO"));
  const QString name = quotations_->Text(row, QStringLiteral("NOME_COTACAO"));
  ExecutarAcao(this, [&] {
    quotations_->Mark(key);
    categories_->Assign(key, name);
  });
}

void QuotationGroupRegistryWindow::ApplyQuotation() {
  ExecutarAcao(this, [this] { quotations_->AplicarAlteracoes(); });
  MarkCurrentCategory();
}

void QuotationGroupRegistryWindow::RefreshPivot() {
  if (!pivot_ || !groups_) return;
  QuotationPivot pivot;
  // During an edit the pivot is read with a null group, not the current key.
  const QVariant group = groups_->EmEdicao() ? QVariant() : groups_->ChaveAtual();
  if (!ExecutarAcao(this, [&] { pivot = ReadQuotationGroupPivot(conexao_.Conexao(), group); })) return;
  // Prices use the Brazilian format with two decimals, so 1234.5 shows as "1.234,50".
  static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  pivot_->clear();
  pivot_->setRowCount(static_cast<int>(pivot.rows.size()));
  // There are two fixed columns, category and quotation, and one column for each date in the
  // pivot.
  pivot_->setColumnCount(2 + static_cast<int>(pivot.dates.size()));
  QStringList header{QStringLiteral("Categoria"), QStringLiteral("Cotação")};
  for (const QDate& date : pivot.dates) header << date.toString(QStringLiteral("dd/MM/yyyy"));
  pivot_->setHorizontalHeaderLabels(header);
  for (int r = 0; r < static_cast<int>(pivot.rows.size()); ++r) {
    const QuotationPivotRow& row = pivot.rows[r];
    pivot_->setItem(r, 0, new QTableWidgetItem(row.category_name));
    pivot_->setItem(r, 1, new QTableWidgetItem(row.quotation_name));
    for (int c = 0; c < static_cast<int>(pivot.dates.size()); ++c) {
      const auto it = row.prices.find(pivot.dates[c]);
      // A date with no price for this category leaves its cell empty.
      if (it == row.prices.end()) continue;
      auto* item = new QTableWidgetItem(brazil.toString(it->second, 'f', 2));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      pivot_->setItem(r, 2 + c, item);
    }
  }
  pivot_->resizeColumnsToContents();
}

}  // namespace ostrelina
