/*
 * Implements the edit-only window. The constructor builds six actions, a toolbar with Salvar,
 * Cancelar and Sair, an editors area under it and an auto-submitting widget mapper. `SetDados`
 * binds the mapper to the data's model and keeps its row on the data's current record. Salvar and
 * Cancelar settle the edit themselves and then close through `FecharSemPerguntar`, which raises a
 * flag that `done` reads. Any other way of closing reaches `done`, which posts the editors and
 * lets `PodeFecharDuranteEdicao` decide, saving through `Gravar` when that is the answer.
 */
#include "ui/forms/form_padrao_simples.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/dialogs/message_boxes.h"
#include "ui/forms/consulta_fechamento.h"
#include "ui/forms/dados_cadastro.h"
#include "ui/forms/enter_muda_foco.h"

namespace ostrelina {
namespace {

QAction* NovaAcao(QWidget* owner, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) acao->setShortcut(shortcut);
  // Added to the window so that its shortcut works wherever the focus is inside it.
  owner->addAction(acao);
  return acao;
}

}  // namespace

StandardSimpleWindow::StandardSimpleWindow(QWidget* parent) : QDialog(parent) {
  FNovo = NovaAcao(this, "actnNovoRegistro", QStringLiteral("Novo"));
  FAltera = NovaAcao(this, "actnAlteraRegistro", QStringLiteral("Alterar"));
  FSalva = NovaAcao(this, "actnSalvaRegistro", QStringLiteral("Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S));
  FCancela = NovaAcao(this, "actnCancelaRegistro", QStringLiteral("Cancelar"), QKeySequence(Qt::CTRL | Qt::Key_N));
  FExclusao = NovaAcao(this, "actnExclusao", QStringLiteral("Excluir"));
  FSair = NovaAcao(this, "actnSair", QStringLiteral("Sair"));
  // These three are created and exposed but never connected, so they stay inert.
  for (QAction* inerte : {FNovo, FAltera, FExclusao}) inerte->setEnabled(false);
  connect(FSalva, &QAction::triggered, this, [this] { Salvar(); });
  connect(FCancela, &QAction::triggered, this, [this] { Cancelar(); });
  connect(FSair, &QAction::triggered, this, [this] { Sair(); });

  FBarra = new QToolBar(QStringLiteral("Cadastro"), this);
  FBarra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (QAction* acao : {FSalva, FCancela, FSair}) FBarra->addAction(acao);
  FEditores = new QWidget(this);
  FLayoutEditores = new QVBoxLayout(FEditores);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FBarra);
  layout->addWidget(FEditores, 1);

  FMapeador = new QDataWidgetMapper(this);
  // AutoSubmit writes an editor's value into the model when that editor loses focus. The editor
  // that still holds the focus is covered by the explicit `submit` calls in `Gravar` and `done`.
  FMapeador->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
  new EnterMovesFocus(this);
}

void StandardSimpleWindow::SetDados(RegistryData* dados) {
  FDados = dados;
  if (!dados) return;
  dados->setParent(this);
  FMapeador->setModel(dados->Modelo());
  // Keeps the editors on the data's current record whenever it changes.
  connect(dados, &RegistryData::RegistroAtualMudou, this, [this](int row) { FMapeador->setCurrentIndex(row); });
  dados->Abrir();
  // Set explicitly after opening, so the editors show the current record even if opening announced
  // no change.
  FMapeador->setCurrentIndex(dados->RegistroAtual());
}

bool StandardSimpleWindow::Gravar() {
  if (!FDados) return false;
  // Only while editing: the editors' last values go into the model before the changes are applied.
  if (FDados->EmEdicao()) FMapeador->submit();
  bool aplicado = false;
  // A failure caught by `ExecutarAcao` leaves `aplicado` false. Both must hold for true, and on
  // false `Salvar` keeps the window open.
  const bool executou = ExecutarAcao(this, [&] { aplicado = FDados->AplicarAlteracoes(); });
  return executou && aplicado;
}

bool StandardSimpleWindow::Salvar() {
  if (!Gravar()) return false;
  FecharSemPerguntar();
  return true;
}

void StandardSimpleWindow::Cancelar() {
  if (FDados) {
    // The editors are reloaded from the model first, then the data drops its pending changes.
    FMapeador->revert();
    FDados->CancelarAlteracoes();
  }
  FecharSemPerguntar();
}

void StandardSimpleWindow::Sair() { close(); }

void StandardSimpleWindow::FecharSemPerguntar() {
  // `close()` reaches `done` before returning, so the flag is up for exactly this close and `done`
  // skips the question only here.
  FFechandoSemPerguntar = true;
  close();
  FFechandoSemPerguntar = false;
}

void StandardSimpleWindow::done(int result) {
  if (!FFechandoSemPerguntar) {
    // The focused editor is posted first, so `PodeFecharDuranteEdicao` sees the latest values. A
    // false answer returns without calling `QDialog::done`, and the window stays open.
    if (FDados && FDados->EmEdicao()) FMapeador->submit();
    if (!PodeFecharDuranteEdicao(this, FDados, [this] { return Gravar(); })) return;
  }
  QDialog::done(result);
}

}  // namespace ostrelina
