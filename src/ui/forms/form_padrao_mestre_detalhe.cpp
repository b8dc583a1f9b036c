/*
 * Builds the master-detail registry on top of `StandardWindow`. The constructor splits page
 * "Pesquisa" between the inherited master grid and a "Detalhe" group that holds a second
 * `SearchGrid` and four detail actions. `SetDadosDetalhe` takes the detail records, opens them and
 * links grid and data both ways: the grid's current row moves the data's current record, and the
 * data's current record selects the grid row. Each state change of the detail data recomputes the
 * actions. Each handler checks the detail data's state and then runs its step inside
 * `ExecutarAcao`; `HabilitarAcoes` adds the detail rules to the base ones.
 */
#include "ui/forms/form_padrao_mestre_detalhe.h"

#include <QAction>
#include <QGroupBox>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/dialogs/message_boxes.h"
#include "ui/forms/dados_cadastro.h"
#include "ui/forms/grade_pesquisa.h"

namespace ostrelina {
namespace {

// Detail actions start disabled and are placed only on the detail toolbar, never on the window
// itself; `HabilitarAcoes` turns them on once the master data is open.
QAction* AcaoDetalhe(QObject* owner, const char* name, const QString& caption) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  acao->setEnabled(false);
  return acao;
}

}  // namespace

StandardMasterDetailWindow::StandardMasterDetailWindow(QWidget* parent) : StandardWindow(parent) {
  FIncluir = AcaoDetalhe(this, "actnIncluirDetalhe", QStringLiteral("Incluir"));
  FSalvar = AcaoDetalhe(this, "actnSalvarDetalhe", QStringLiteral("Salvar"));
  FCancelar = AcaoDetalhe(this, "actnCancelarDetalhe", QStringLiteral("Cancelar"));
  FExcluir = AcaoDetalhe(this, "actnExcluirDetalhe", QStringLiteral("Excluir"));
  connect(FIncluir, &QAction::triggered, this, [this] { IncluirDetalhe(); });
  connect(FSalvar, &QAction::triggered, this, [this] { SalvarDetalhe(); });
  connect(FCancelar, &QAction::triggered, this, [this] { CancelarDetalhe(); });
  connect(FExcluir, &QAction::triggered, this, [this] { ExcluirDetalhe(); });

  // The master grid on top, the detail group below, neither can be collapsed.
  FDivisor = new QSplitter(Qt::Vertical, PaginaPesquisa());
  FDivisor->setChildrenCollapsible(false);
  // Adding the inherited master grid to the splitter moves it from its place on page "Pesquisa"
  // into the splitter's top half.
  FDivisor->addWidget(Grade());
  FGrupoDetalhe = new QGroupBox(QStringLiteral("Detalhe"), FDivisor);
  auto* barraDetalhe = new QToolBar(FGrupoDetalhe);
  for (QAction* acao : {FIncluir, FSalvar, FCancelar, FExcluir}) barraDetalhe->addAction(acao);
  FGradeDetalhe = new SearchGrid(FGrupoDetalhe);
  auto* layoutDetalhe = new QVBoxLayout(FGrupoDetalhe);
  layoutDetalhe->addWidget(barraDetalhe);
  layoutDetalhe->addWidget(FGradeDetalhe, 1);
  FDivisor->addWidget(FGrupoDetalhe);
  PaginaPesquisa()->layout()->addWidget(FDivisor);
}

void StandardMasterDetailWindow::SetDadosDetalhe(RegistryData* dados) {
  FDetalhe = dados;
  // A null pointer only clears the detail; the detail grid keeps whatever model it had.
  if (!dados) return;
  dados->setParent(this);
  FGradeDetalhe->SetModelo(dados->Modelo());
  // Typing into a detail cell starts editing that row.
  FGradeDetalhe->SetEdicaoNaGrade([this](int row) {
    if (!FDetalhe || !FDetalhe->Aberto()) return false;
    if (FDetalhe->RegistroAtual() != row || !FDetalhe->EmEdicao()) {
      if (!ExecutarAcao(this, [&] {
            FDetalhe->SetRegistroAtual(row);
            FDetalhe->Editar();
          }))
        return false;
    }
    return FDetalhe->EmEdicao();
  });
  connect(FGradeDetalhe, &SearchGrid::LinhaAtualMudou, this, [this](int row) {
    // Clicking or moving in the detail grid moves the detail data's current record, inside
    // `ExecutarAcao`.
    if (FDetalhe) ExecutarAcao(this, [&] { FDetalhe->SetRegistroAtual(row); });
  });
  // The opposite direction. `SelecionarLinha` returns early when that row is already current, so
  // the two connections do not keep setting each other.
  connect(dados, &RegistryData::RegistroAtualMudou, this, [this](int row) { FGradeDetalhe->SelecionarLinha(row); });
  connect(dados, &RegistryData::EstadoMudou, this, [this] { HabilitarAcoes(); });
  // Opened only after the connections, so the current record and state set while opening already
  // reach the grid and the actions.
  dados->Abrir();
  HabilitarAcoes();
}

void StandardMasterDetailWindow::HabilitarAcoes() {
  StandardWindow::HabilitarAcoes();
  // `FIncluir` stays null until this constructor has created the detail actions; a call arriving
  // earlier does only the base part.
  if (!FIncluir) return;  // still being built
  const bool mestreAberto = Dados() && Dados()->Aberto();
  // While the master is closed, the detail actions keep whatever state they last had.
  if (!mestreAberto) return;
  const bool detalheAberto = FDetalhe && FDetalhe->Aberto();
  // Salvar and Cancelar follow the detail edit, Incluir is their opposite, and Excluir also needs
  // a current detail record. Example: detail open, not editing, current record present gives
  // Salvar off, Incluir on, Excluir on, Cancelar off.
  FSalvar->setEnabled(detalheAberto && FDetalhe->EmEdicao());
  FIncluir->setEnabled(!FSalvar->isEnabled());
  FExcluir->setEnabled(FIncluir->isEnabled() && detalheAberto && FDetalhe->TemRegistroAtual());
  FCancelar->setEnabled(FSalvar->isEnabled());
}

void StandardMasterDetailWindow::IncluirDetalhe() {
  if (!FDetalhe || !FDetalhe->Aberto()) return;
  ExecutarAcao(this, [this] { FDetalhe->Inserir(); });
}

void StandardMasterDetailWindow::SalvarDetalhe() {
  if (!FDetalhe || !FDetalhe->EmEdicao()) return;
  // The cell being typed in hands its text over (on losing the focus) before
  // the row is posted.
  FGradeDetalhe->Visao()->setFocus();
  ExecutarAcao(this, [this] { FDetalhe->Postar(); });
}

void StandardMasterDetailWindow::CancelarDetalhe() {
  if (!FDetalhe || !FDetalhe->EmEdicao()) return;
  ExecutarAcao(this, [this] { FDetalhe->CancelarEdicao(); });
}

void StandardMasterDetailWindow::ExcluirDetalhe() {
  // Detail rows go without a question.
  if (!FDetalhe || !FDetalhe->TemRegistroAtual()) return;
  ExecutarAcao(this, [this] { FDetalhe->Excluir(); });
}

void StandardMasterDetailWindow::MostrarErroValorMonetario(const QString& editorError) {
  MostrarErro(this, editorError + ".");
}

}  // namespace ostrelina
