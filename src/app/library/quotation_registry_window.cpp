/*
 * Builds the "Preços" window over QuotationRecords and PriceRecords. It sets up a name editor
 * mapped to NOME_COTACAO, a price grid on the edit page, date and price delegates on both price
 * grids, refusal routing and an "Importar" action. HabilitarAcoes adds this window's rules on top
 * of the base window's action states. ImportPrices merges the prices chosen in PriceImportDialog
 * into the quotation being edited, posting one row per date.
 */
#include "app/library/quotation_registry_window.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QDataWidgetMapper>
#include <QSqlQuery>
#include <QToolBar>

#include "data/connection.h"

#include "app/library/price_import_dialog.h"
#include "app/library/price_records.h"
#include "app/library/quotation_records.h"
#include "app/library/registry_cell_delegate.h"
#include "app/library/registry_window_support.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/search_grid.h"

namespace ostrelina {

QuotationRegistryWindow::QuotationRegistryWindow(Connection& conexao, QWidget* parent)
    : StandardMasterDetailWindow(parent) {
  setWindowTitle(QStringLiteral("Preços"));
  conexao_ = &conexao;
  // Prices are created first because QuotationRecords takes them as its detail.
  prices_ = new PriceRecords(conexao, this);
  quotations_ = new QuotationRecords(conexao, *prices_, this);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(PaginaCadastro());
  name_->setObjectName(QStringLiteral("nome"));
  form->addRow(QStringLiteral("Nome"), name_);
  LayoutCadastro()->addLayout(form);

  SetDados(quotations_);
  SetDadosDetalhe(prices_);
  GrupoDetalhe()->setTitle(QStringLiteral("Preços"));
  // This must come after SetDados, because AddDetailEditor reads form.Dados() as the master. If
  // the master were null, the grid would never accept typing.
  price_grid_ = AddDetailEditor(*this, *prices_, QStringLiteral("Preços"), true);
  Mapeador()->addMapping(name_, quotations_->Column(QStringLiteral("NOME_COTACAO")));
  ShowRecordColumns(*Grade(), *quotations_);
  for (SearchGrid* grid : {GradeDetalhe(), price_grid_}) {
    ShowRecordColumns(*grid, *prices_);
    QTableView* view = grid->Visao();
    view->setItemDelegateForColumn(prices_->Column(QStringLiteral("DATA_COTACAO")), RegistryCellDelegate::Date(view));
    // Prices have two decimals and may run from -1e9 to 1e9.
    view->setItemDelegateForColumn(prices_->Column(QStringLiteral("PRECO_VENDA")),
                                   new RegistryCellDelegate(2, -1e9, 1e9, view));
  }
  ConnectRefusals(this, *quotations_, [this](const QString& field) { return EditorOf(field); });
  ConnectRefusals(this, *prices_, [this](const QString& field) { return EditorOf(field); });
  // Replaces the base "Excluir" handler, so QuotationRecords::CheckDeletion runs before the
  // deletion question.
  CheckBeforeDeleting(*this, *quotations_);
  // "Novo" and "Alterar" put the cursor on the name.
  for (QAction* action : {NewRecordAction(), EditRecordAction()})
    connect(action, &QAction::triggered, this, [this] {
      // The focus moves only if the action actually put the records into editing.
      if (quotations_->EmEdicao()) name_->setFocus(Qt::OtherFocusReason);
    });
  import_ = new QAction(QStringLiteral("Importar"), this);
  import_->setObjectName(QStringLiteral("actnImportar"));
  import_->setToolTip(QStringLiteral("Importa preços de outras cotações cadastradas."));
  connect(import_, &QAction::triggered, this, [this] { ImportPrices(); });
  BarraCadastro()->insertAction(CloseAction(), import_);
  // First load. The mapper's revert then fills the name editor from the current row.
  ExecutarAcao(this, [this] { quotations_->Reload({}); });
  Mapeador()->revert();
  resize(760, 560);
}

QWidget* QuotationRegistryWindow::EditorOf(const QString& field) const {
  if (field == QLatin1String("NOME_COTACAO")) return name_;
  if (field == QLatin1String("DATA_COTACAO") || field == QLatin1String("PRECO_VENDA")) return price_grid_->Visao();
  return nullptr;
}

void QuotationRegistryWindow::HabilitarAcoes() {
  StandardMasterDetailWindow::HabilitarAcoes();
  // Covers calls made before the detail actions exist or while the records are closed.
  if (!AddDetailAction() || !Dados() || !Dados()->Aberto()) return;
  // Outside editing, price rows can be neither added, saved, cancelled nor deleted.
  if (!Dados()->EmEdicao())
    for (QAction* action : {AddDetailAction(), SaveDetailAction(), CancelDetailAction(), DeleteDetailAction()})
      action->setEnabled(false);
  if (import_) import_->setEnabled(Dados()->EmEdicao());
  const int row = quotations_ ? quotations_->RegistroAtual() : -1;
  // For a shipped quotation, "Alterar" and "Excluir" are disabled, while "Novo" stays as the base
  // window set it.
  if (row >= 0 && quotations_->IsStandard(row)) {
    EditRecordAction()->setEnabled(false);
    DeleteRecordAction()->setEnabled(false);
  }
}

void QuotationRegistryWindow::ImportPrices() {
  // Does nothing unless a quotation is being edited, which matches the action being enabled only
  // then.
  if (!quotations_->EmEdicao()) return;
  const QVariant receiving = quotations_->Value(quotations_->RegistroAtual(), QStringLiteral("ID_COTACAO"));
  QList<QPair<QVariant, QString>> others;
  QSqlQuery query(conexao_->Conexao());
  query.prepare(QStringLiteral("SELECT ID_COTACAO, NOME_COTACAO FROM COTACAO WHERE ID_COTACAO <> ? ORDER BY NOME_COTACAO"));
  query.addBindValue(receiving);
  if (query.exec())
    while (query.next()) others.append({query.value(0), query.value(1).toString().trimmed()});
  if (others.isEmpty()) {
    MostrarInformacao(this, QStringLiteral("Não existem cotações a serem importadas."));
    return;
  }
  PriceImportDialog dialog(*conexao_, others, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const int current = prices_->RegistroAtual();
  // If a Postar throws, the dates after it are not merged, but rows already posted stay.
  ExecutarAcao(this, [&] {
    // A price row still open is posted first, so Inserir and Editar never start over it.
    if (prices_->EmEdicao()) prices_->Postar();
    for (const DatedPrice& price : dialog.Imported()) {
      int row = -1;
      // The scan keeps the last row whose date matches. For example, an imported price for 10/03
      // overwrites the existing 10/03 row, while a date not present becomes a new row.
      for (int r = 0; r < prices_->QuantidadeRegistros(); ++r)
        if (prices_->Value(r, QStringLiteral("DATA_COTACAO")).toDate() == price.date) row = r;
      if (row < 0) {
        prices_->Inserir();
        row = prices_->RegistroAtual();
        prices_->SetValue(row, QStringLiteral("DATA_COTACAO"), price.date);
      } else {
        prices_->SetRegistroAtual(row);
        prices_->Editar();
      }
      prices_->SetValue(row, QStringLiteral("PRECO_VENDA"), price.price);
      prices_->Postar();
    }
  });
  // Back to the price that was current.
  if (current >= 0) prices_->SetRegistroAtual(current);
}

}  // namespace ostrelina
