/*
 * Extends StandardWindow's search page with a detail group under the master grid in a vertical
 * splitter, driven by a second RegistryData set through SetDadosDetalhe. The detail SearchGrid and
 * that data follow each other both ways. A grid row change moves the record, a record change
 * selects the grid row, and typing into a cell puts its row into editing. Four detail actions,
 * created disabled, call the Incluir, Salvar, Cancelar and Excluir methods, each guarded and
 * wrapped in ExecutarAcao. HabilitarAcoes re-decides their state on every state change of the
 * detail data.
 */
#include "ui/forms/standard_master_detail_window.h"

#include <QAction>
#include <QGroupBox>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/dialogs/message_boxes.h"
#include "ui/forms/registry_data.h"
#include "ui/forms/search_grid.h"

namespace ostrelina {
namespace {

QAction* AcaoDetalhe(QObject* owner, const char* name, const QString& caption) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  // They start disabled; HabilitarAcoes turns them on once the master and detail data are open.
  acao->setEnabled(false);
  return acao;
}

}  // namespace

StandardMasterDetailWindow::StandardMasterDetailWindow(QWidget* parent) : StandardWindow(parent) {
  incluir_ = AcaoDetalhe(this, "actnIncluirDetalhe", QStringLiteral("Incluir"));
  salvar_ = AcaoDetalhe(this, "actnSalvarDetalhe", QStringLiteral("Salvar"));
  cancelar_ = AcaoDetalhe(this, "actnCancelarDetalhe", QStringLiteral("Cancelar"));
  excluir_ = AcaoDetalhe(this, "actnExcluirDetalhe", QStringLiteral("Excluir"));
  connect(incluir_, &QAction::triggered, this, [this] { IncluirDetalhe(); });
  connect(salvar_, &QAction::triggered, this, [this] { SalvarDetalhe(); });
  connect(cancelar_, &QAction::triggered, this, [this] { CancelarDetalhe(); });
  connect(excluir_, &QAction::triggered, this, [this] { ExcluirDetalhe(); });

  // The master grid on top, the detail group below, neither can be collapsed.
  divisor_ = new QSplitter(Qt::Vertical, PaginaPesquisa());
  divisor_->setChildrenCollapsible(false);
  // Adding Grade() reparents the master grid into the splitter, above the detail group.
  divisor_->addWidget(Grade());
  grupo_detalhe_ = new QGroupBox(QStringLiteral("Detalhe"), divisor_);
  auto* barraDetalhe = new QToolBar(grupo_detalhe_);
  for (QAction* acao : {incluir_, salvar_, cancelar_, excluir_}) barraDetalhe->addAction(acao);
  grade_detalhe_ = new SearchGrid(grupo_detalhe_);
  auto* layoutDetalhe = new QVBoxLayout(grupo_detalhe_);
  layoutDetalhe->addWidget(barraDetalhe);
  layoutDetalhe->addWidget(grade_detalhe_, 1);
  divisor_->addWidget(grupo_detalhe_);
  // The splitter goes into the layout the base already gave the search page, after what is there.
  PaginaPesquisa()->layout()->addWidget(divisor_);
}

void StandardMasterDetailWindow::SetDadosDetalhe(RegistryData* dados) {
  // As a QPointer, detalhe_ becomes null if the data object is deleted, and the guards below then
  // refuse.
  detalhe_ = dados;
  // Null only clears the pointer; nothing else is touched.
  if (!dados) return;
  // Parenting makes the form delete the data along with itself.
  dados->setParent(this);
  grade_detalhe_->SetModelo(dados->Modelo());
  // Typing into a detail cell starts editing that row.
  grade_detalhe_->SetEdicaoNaGrade([this](int row) {
    // Absent or closed detail data refuses the edit.
    if (!detalhe_ || !detalhe_->Aberto()) return false;
    // The record moves or editing starts only when needed. Already editing row 2 and typing in row
    // 2 goes straight to the answer; typing in row 4 first calls SetRegistroAtual(4) and then
    // Editar.
    if (detalhe_->RegistroAtual() != row || !detalhe_->EmEdicao()) {
      // A false result from ExecutarAcao keeps the cell closed.
      if (!ExecutarAcao(this, [&] {
            detalhe_->SetRegistroAtual(row);
            detalhe_->Editar();
          }))
        return false;
    }
    // The answer is read after the attempt, so an Editar that left no edit in progress also keeps
    // the cell closed.
    return detalhe_->EmEdicao();
  });
  connect(grade_detalhe_, &SearchGrid::LinhaAtualMudou, this, [this](int row) {
    if (detalhe_) ExecutarAcao(this, [&] { detalhe_->SetRegistroAtual(row); });
  });
  // The record drives the grid back. SelecionarLinha does nothing for a row already current, which
  // ends a change that started in the grid.
  connect(dados, &RegistryData::RegistroAtualMudou, this, [this](int row) { grade_detalhe_->SelecionarLinha(row); });
  connect(dados, &RegistryData::EstadoMudou, this, [this] { HabilitarAcoes(); });
  // Opened after the connections, so any state change from opening reaches HabilitarAcoes.
  dados->Abrir();
  HabilitarAcoes();
}

void StandardMasterDetailWindow::HabilitarAcoes() {
  StandardWindow::HabilitarAcoes();
  if (!incluir_) return;  // still being built
  const bool mestreAberto = Dados() && Dados()->Aberto();
  // The detail actions are re-decided only while the master data is open.
  if (!mestreAberto) return;
  const bool detalheAberto = detalhe_ && detalhe_->Aberto();
  // Salvar and Cancelar follow editing, Incluir is their opposite, and Excluir also needs a
  // current row. Open, not editing, with a current row: Salvar off, Incluir on, Excluir on,
  // Cancelar off.
  salvar_->setEnabled(detalheAberto && detalhe_->EmEdicao());
  incluir_->setEnabled(!salvar_->isEnabled());
  excluir_->setEnabled(incluir_->isEnabled() && detalheAberto && detalhe_->TemRegistroAtual());
  cancelar_->setEnabled(salvar_->isEnabled());
}

void StandardMasterDetailWindow::IncluirDetalhe() {
  if (!detalhe_ || !detalhe_->Aberto()) return;
  ExecutarAcao(this, [this] { detalhe_->Inserir(); });
}

void StandardMasterDetailWindow::SalvarDetalhe() {
  if (!detalhe_ || !detalhe_->EmEdicao()) return;
  // The cell being typed in hands its text over (on losing the focus) before
  // the row is posted.
  grade_detalhe_->Visao()->setFocus();
  ExecutarAcao(this, [this] { detalhe_->Postar(); });
}

void StandardMasterDetailWindow::CancelarDetalhe() {
  if (!detalhe_ || !detalhe_->EmEdicao()) return;
  ExecutarAcao(this, [this] { detalhe_->CancelarEdicao(); });
}

void StandardMasterDetailWindow::ExcluirDetalhe() {
  // Detail rows go without a question.
  if (!detalhe_ || !detalhe_->TemRegistroAtual()) return;
  ExecutarAcao(this, [this] { detalhe_->Excluir(); });
}

void StandardMasterDetailWindow::MostrarErroValorMonetario(const QString& editorError) {
  // An editor text E is shown as "E.".
  MostrarErro(this, editorError + ".");
}

}  // namespace ostrelina
