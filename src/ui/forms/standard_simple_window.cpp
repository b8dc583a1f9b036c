/*
 * Builds the edit-only window over one record: a toolbar with "Salvar", "Cancelar" and "Sair", an
 * editor area that the derived form fills, and a data widget mapper that ties those editors to the
 * current row of the RegistryData given to SetDados. "Salvar" and "Cancelar" close through
 * FecharSemPerguntar, whose flag makes done() skip the mid-edit question. "Sair" and the window's
 * own close button reach done() without that flag: a pending edit is submitted there, and
 * PodeFecharDuranteEdicao may ask, save through Gravar, or keep the window open.
 */
#include "ui/forms/standard_simple_window.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/dialogs/message_boxes.h"
#include "ui/forms/close_question.h"
#include "ui/forms/registry_data.h"
#include "ui/forms/enter_moves_focus.h"

namespace ostrelina {
namespace {

// Adds the action to owner so that its shortcut works inside the window; an empty sequence leaves
// the action without a shortcut.
QAction* NovaAcao(QWidget* owner, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) acao->setShortcut(shortcut);
  owner->addAction(acao);
  return acao;
}

}  // namespace

StandardSimpleWindow::StandardSimpleWindow(QWidget* parent) : QDialog(parent) {
  novo_ = NovaAcao(this, "actnNovoRegistro", QStringLiteral("Novo"));
  altera_ = NovaAcao(this, "actnAlteraRegistro", QStringLiteral("Alterar"));
  salva_ = NovaAcao(this, "actnSalvaRegistro", QStringLiteral("Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S));
  cancela_ = NovaAcao(this, "actnCancelaRegistro", QStringLiteral("Cancelar"), QKeySequence(Qt::CTRL | Qt::Key_N));
  exclusao_ = NovaAcao(this, "actnExclusao", QStringLiteral("Excluir"));
  sair_ = NovaAcao(this, "actnSair", QStringLiteral("Sair"));
  // These three carry their names and captions only; they are disabled here, get no handler and
  // are not put on the toolbar.
  for (QAction* inerte : {novo_, altera_, exclusao_}) inerte->setEnabled(false);
  connect(salva_, &QAction::triggered, this, [this] { Salvar(); });
  connect(cancela_, &QAction::triggered, this, [this] { Cancelar(); });
  connect(sair_, &QAction::triggered, this, [this] { Sair(); });

  barra_ = new QToolBar(QStringLiteral("Cadastro"), this);
  barra_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (QAction* acao : {salva_, cancela_, sair_}) barra_->addAction(acao);
  editores_ = new QWidget(this);
  layout_editores_ = new QVBoxLayout(editores_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(barra_);
  layout->addWidget(editores_, 1);

  mapeador_ = new QDataWidgetMapper(this);
  // AutoSubmit writes an editor's value when the editor loses focus, so Gravar and done() still
  // submit for the editor that keeps the focus.
  mapeador_->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
  new EnterMovesFocus(this);
}

void StandardSimpleWindow::SetDados(RegistryData* dados) {
  dados_ = dados;
  if (!dados) return;
  // Reparenting makes the window own the data; since dados_ is a QPointer, it reads null if the
  // data is destroyed.
  dados->setParent(this);
  mapeador_->setModel(dados->Modelo());
  // Keeps the editors on whatever row the data module makes current.
  connect(dados, &RegistryData::RegistroAtualMudou, this, [this](int row) { mapeador_->setCurrentIndex(row); });
  dados->Abrir();
  mapeador_->setCurrentIndex(dados->RegistroAtual());
}

bool StandardSimpleWindow::Gravar() {
  if (!dados_) return false;
  if (dados_->EmEdicao()) mapeador_->submit();
  bool aplicado = false;
  // Both must hold: ExecutarAcao reporting success, and AplicarAlteracoes returning true; if the
  // lambda does not finish, aplicado stays false.
  const bool executou = ExecutarAcao(this, [&] { aplicado = dados_->AplicarAlteracoes(); });
  return executou && aplicado;
}

bool StandardSimpleWindow::Salvar() {
  if (!Gravar()) return false;
  FecharSemPerguntar();
  return true;
}

void StandardSimpleWindow::Cancelar() {
  if (dados_) {
    mapeador_->revert();
    dados_->CancelarAlteracoes();
  }
  FecharSemPerguntar();
}

void StandardSimpleWindow::Sair() { close(); }

void StandardSimpleWindow::FecharSemPerguntar() {
  // The flag is set only while close() runs, so later closes ask again.
  fechando_sem_perguntar_ = true;
  close();
  fechando_sem_perguntar_ = false;
}

void StandardSimpleWindow::done(int result) {
  if (!fechando_sem_perguntar_) {
    if (dados_ && dados_->EmEdicao()) mapeador_->submit();
    // A refusal, or a failed Gravar, returns before QDialog::done, so the window stays open with
    // the edit intact.
    if (!PodeFecharDuranteEdicao(this, dados_, [this] { return Gravar(); })) return;
  }
  QDialog::done(result);
}

}  // namespace ostrelina
