/*
 * Builds the registry window: one page holds the search grid for browsing, the other holds the
 * editors that the derived form adds, and the actions switch between them because the tab bar is
 * hidden. The RegistryData given to SetDados feeds both the grid and a data widget mapper. Its
 * EstadoMudou signal drives HabilitarAcoes, and its RegistroAtualMudou signal keeps the mapper and
 * the grid on the same row. Opened through AbrirCadastroParaNovoRegistro, the window starts a
 * blank record on its first show; saving or cancelling then closes it and leaves the saved key, or
 * -1, in IDGravado.
 */
#include "ui/forms/standard_window.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/dialogs/help_window.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/close_question.h"
#include "ui/forms/registry_data.h"
#include "ui/forms/enter_moves_focus.h"
#include "ui/forms/search_grid.h"

namespace ostrelina {
namespace {

// Unlike the simple window's helper, this one does not add the action to owner; CriarAcoes does
// that for every action it creates.
QAction* NovaAcao(QObject* owner, const char* name, const QString& caption, const QKeySequence& shortcut,
                  const QString& hint) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) {
    acao->setShortcut(shortcut);
    acao->setShortcutContext(Qt::WindowShortcut);
  }
  if (!hint.isEmpty()) {
    acao->setToolTip(hint);
    acao->setStatusTip(hint);
  }
  return acao;
}

}  // namespace

StandardWindow::StandardWindow(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  CriarAcoes();

  barra_ = new QToolBar(QStringLiteral("Cadastro"), this);
  barra_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (QAction* acao : {novo_, altera_, salva_, cancela_, exclusao_, sair_}) barra_->addAction(acao);
  botao_ajuda_ = new QToolButton(this);
  botao_ajuda_->setDefaultAction(ajuda_);
  botao_ajuda_->setAutoRaise(true);

  // Two pages with hidden tabs, out of the tab order: the actions switch them.
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName(QStringLiteral("cxpgcntrlOpcoes"));
  paginas_->tabBar()->hide();
  paginas_->setFocusPolicy(Qt::NoFocus);
  pagina_pesquisa_ = new QWidget;
  pagina_cadastro_ = new QWidget;
  paginas_->addTab(pagina_pesquisa_, QStringLiteral("Pesquisa"));
  paginas_->addTab(pagina_cadastro_, QStringLiteral("Cadastro"));

  grade_ = new SearchGrid(pagina_pesquisa_);
  auto* layoutPesquisa = new QVBoxLayout(pagina_pesquisa_);
  layoutPesquisa->addWidget(grade_);
  layout_cadastro_ = new QVBoxLayout(pagina_cadastro_);

  auto* topo = new QHBoxLayout;
  topo->addWidget(barra_, 1);
  topo->addWidget(botao_ajuda_, 0, Qt::AlignTop | Qt::AlignRight);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(topo);
  layout->addWidget(paginas_, 1);

  mapeador_ = new QDataWidgetMapper(this);
  mapeador_->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);

  new EnterMovesFocus(this);

  // While a record is being edited, grid moves are ignored, so the record under edit never changes
  // underneath the editors.
  connect(grade_, &SearchGrid::LinhaAtualMudou, this, [this](int row) {
    if (dados_ && !dados_->EmEdicao()) dados_->SetRegistroAtual(row);
  });
  // A double-click makes the row current, then acts as "Alterar" only when that action is enabled,
  // that is, while browsing with at least one row.
  connect(grade_, &SearchGrid::LinhaClicadaDuasVezes, this, [this](int row) {
    if (!dados_ || !dados_->TemRegistroAtual()) return;
    dados_->SetRegistroAtual(row);
    if (altera_->isEnabled()) altera_->trigger();
  });

  // With no data yet, HabilitarAcoes disables every record action and the editor page; "Sair" and
  // "Ajuda" are left as created.
  paginas_->setCurrentIndex(kPaginaPesquisa);
  HabilitarAcoes();
  resize(640, 480);
}

StandardWindow::~StandardWindow() = default;

void StandardWindow::CriarAcoes() {
  novo_ = NovaAcao(this, "actnNovoRegistro", QStringLiteral("Novo"), QKeySequence(Qt::CTRL | Qt::Key_N),
                   QStringLiteral("Insere um novo registro em branco."));
  altera_ = NovaAcao(this, "actnAlteraRegistro", QStringLiteral("Alterar"), QKeySequence(Qt::CTRL | Qt::Key_A), {});
  salva_ = NovaAcao(this, "actnSalvaRegistro", QStringLiteral("Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S),
                    QStringLiteral("Salva as alterações no registro atual."));
  // Shares Ctrl+N with "Novo": the two are never enabled together, so the
  // key starts a record while browsing and cancels while editing.
  cancela_ = NovaAcao(this, "actnCancelaRegistro", QStringLiteral("Cancelar"), QKeySequence(Qt::CTRL | Qt::Key_N),
                      QStringLiteral("Cancela as alterações atuais."));
  exclusao_ = NovaAcao(this, "actnExclusao", QStringLiteral("Excluir"), QKeySequence(Qt::CTRL | Qt::Key_E), {});
  sair_ = NovaAcao(this, "actnSair", QStringLiteral("Sair"), {}, {});
  ajuda_ = NovaAcao(this, "actnAjuda", QStringLiteral("Ajuda"), {}, {});
  ajuda_->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
  // The actions are added to the window itself so that their WindowShortcut keys work; the toolbar
  // and the help button only show them.
  for (QAction* acao : {novo_, altera_, salva_, cancela_, exclusao_, sair_, ajuda_}) addAction(acao);

  connect(novo_, &QAction::triggered, this, [this] { Novo(); });
  connect(altera_, &QAction::triggered, this, [this] { Alterar(); });
  connect(salva_, &QAction::triggered, this, [this] { Salvar(); });
  connect(cancela_, &QAction::triggered, this, [this] { Cancelar(); });
  connect(exclusao_, &QAction::triggered, this, [this] { Excluir(); });
  connect(sair_, &QAction::triggered, this, [this] { Sair(); });
  connect(ajuda_, &QAction::triggered, this, [this] { Ajuda(); });
}

void StandardWindow::SetDados(RegistryData* dados) {
  dados_ = dados;
  if (!dados) return;
  dados->setParent(this);
  grade_->SetModelo(dados->Modelo());
  mapeador_->setModel(dados->Modelo());
  connect(dados, &RegistryData::EstadoMudou, this, [this] {
    // State changes that arrive while the data is closed leave the actions as they are.
    if (dados_ && dados_->Aberto()) HabilitarAcoes();
  });
  connect(dados, &RegistryData::RegistroAtualMudou, this, [this](int row) { AoMudarRegistroAtual(row); });
  dados->Abrir();
  // Syncs the mapper and the grid with the row that is current after opening, then sets the
  // actions for the opened state.
  AoMudarRegistroAtual(dados->RegistroAtual());
  HabilitarAcoes();
}

void StandardWindow::AoMudarRegistroAtual(int row) {
  mapeador_->setCurrentIndex(row);
  // A negative row, meaning no current record, leaves the grid's selection untouched.
  if (row >= 0) grade_->SelecionarLinha(row);
}

int StandardWindow::PaginaAtiva() const { return paginas_->currentIndex(); }

void StandardWindow::MostrarPagina(int index) { paginas_->setCurrentIndex(index); }

void StandardWindow::HabilitarAcoes() {
  const bool aberto = dados_ && dados_->Aberto();
  const bool editando = aberto && dados_->EmEdicao();
  // Open data in a state that is neither browse nor edit enables neither the record actions nor
  // the saving ones.
  const bool navegando = aberto && dados_->Estado() == RecordState::dsBrowse;
  salva_->setEnabled(editando);
  cancela_->setEnabled(editando);
  exclusao_->setEnabled(navegando && dados_->TemRegistroAtual());
  // Example: browsing with 0 rows enables "Novo" but leaves "Alterar" disabled, while "Excluir"
  // follows TemRegistroAtual.
  altera_->setEnabled(navegando && dados_->QuantidadeRegistros() > 0);
  novo_->setEnabled(navegando);
  // The pages stay where they are; only their controls are switched off.
  pagina_pesquisa_->setEnabled(!editando);
  pagina_cadastro_->setEnabled(editando);
}

void StandardWindow::Novo() {
  if (!dados_) return;
  MostrarPagina(kPaginaCadastro);
  ExecutarAcao(this, [this] { dados_->Inserir(); });
}

void StandardWindow::Alterar() {
  if (!dados_ || !dados_->TemRegistroAtual()) return;
  MostrarPagina(kPaginaCadastro);
  ExecutarAcao(this, [this] { dados_->Editar(); });
}

bool StandardWindow::GravarRegistro() {
  if (!dados_) return false;
  // The editor that has the focus hands its text over first.
  if (dados_->EmEdicao()) mapeador_->submit();
  bool aplicado = false;
  const bool executou = ExecutarAcao(this, [&] {
    // Posts only if the edit is still open, then applies; both steps run inside ExecutarAcao,
    // which catches their failure.
    if (dados_->EmEdicao()) dados_->Postar();
    aplicado = dados_->AplicarAlteracoes();
  });
  // A refused check leaves the edit open; a refused change was reported by
  // the data module. Either way the form stays on its page.
  if (!executou || !aplicado) return false;
  // The search page comes back only after a successful apply.
  MostrarPagina(kPaginaPesquisa);
  return true;
}

bool StandardWindow::Salvar() {
  if (!GravarRegistro()) return false;
  if (chamado_outro_formulario_) {
    const QVariant chave = dados_->ChaveAtual();
    // An invalid key is reported to the caller as -1; the record is already saved, so the close
    // asks nothing.
    id_gravado_ = chave.isValid() ? chave.toInt() : -1;
    FecharSemPerguntar();
  }
  return true;
}

void StandardWindow::Cancelar() {
  if (!dados_) return;
  mapeador_->revert();
  dados_->CancelarAlteracoes();
  MostrarPagina(kPaginaPesquisa);
  if (chamado_outro_formulario_) {
    id_gravado_ = -1;
    FecharSemPerguntar();
  }
}

void StandardWindow::Excluir() {
  if (!dados_ || !dados_->TemRegistroAtual()) return;
  // Declining the question does nothing.
  if (!Confirmar(this, QString::fromUtf8(kPerguntaExclusao))) return;
  ExecutarAcao(this, [this] {
    dados_->Excluir();
    // The deletion is applied at once, and the result of AplicarAlteracoes is not checked here.
    dados_->AplicarAlteracoes();
  });
}

void StandardWindow::Sair() {
  // The caller gets -1 unless the close question in done() then saves the record, which sets the
  // key again.
  if (chamado_outro_formulario_) id_gravado_ = -1;
  close();
}

QString StandardWindow::PaginaAjuda() const { return QStringLiteral("index.md"); }

void StandardWindow::Ajuda() { HelpWindow::Open(this, PaginaAjuda()); }

void StandardWindow::FecharSemPerguntar() {
  fechando_sem_perguntar_ = true;
  close();
  fechando_sem_perguntar_ = false;
}

void StandardWindow::done(int result) {
  if (!fechando_sem_perguntar_) {
    if (dados_ && dados_->EmEdicao()) mapeador_->submit();
    // Mirrors Salvar without closing, because done() is already closing; returning false keeps the
    // window open.
    const bool podeFechar = PodeFecharDuranteEdicao(this, dados_, [this] {
      if (!GravarRegistro()) return false;
      if (chamado_outro_formulario_) {
        const QVariant chave = dados_->ChaveAtual();
        id_gravado_ = chave.isValid() ? chave.toInt() : -1;
      }
      return true;
    });
    if (!podeFechar) return;
  }
  QDialog::done(result);
}

void StandardWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Opened by another window: straight to a new blank record.
  if (chamado_outro_formulario_ && !novo_ao_mostrar_feito_) {
    novo_ao_mostrar_feito_ = true;
    id_gravado_ = -1;
    Novo();
  }
}

// Runs the form modally as called by another form and returns the key of the record saved there,
// or -1.
int AbrirCadastroParaNovoRegistro(StandardWindow& form) {
  form.SetChamadoOutroFormulario(true);
  form.exec();
  return form.IDGravado();
}

}  // namespace ostrelina
