/*
 * StandardWindow is a record window: a toolbar of actions above two pages with hidden tabs, a
 * search grid, and a record page whose editors a QDataWidgetMapper binds to the RegistryData
 * model. SetDados opens the dataset. From then on its EstadoMudou decides which actions and which
 * page are enabled, and RegistroAtualMudou moves the mapper and the grid selection. Novo and
 * Alterar switch to the record page and start an insert or edit; saving or cancelling returns to
 * the grid. When another form opens the window, showing it starts a new record, and saving closes
 * it with the saved key in IDGravado.
 */
#include "ui/forms/form_padrao.h"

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
#include "ui/forms/consulta_fechamento.h"
#include "ui/forms/dados_cadastro.h"
#include "ui/forms/enter_muda_foco.h"
#include "ui/forms/grade_pesquisa.h"

namespace ostrelina {
namespace {

// The shortcut is scoped to this window so that two open windows do not clash. The hint serves as
// both tooltip and status tip. An empty shortcut or hint leaves that property unset.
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

  FBarra = new QToolBar(QStringLiteral("Cadastro"), this);
  FBarra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (QAction* acao : {FNovo, FAltera, FSalva, FCancela, FExclusao, FSair}) FBarra->addAction(acao);
  FBotaoAjuda = new QToolButton(this);
  FBotaoAjuda->setDefaultAction(FAjuda);
  FBotaoAjuda->setAutoRaise(true);

  // Two pages with hidden tabs, out of the tab order: the actions switch them.
  FPaginas = new QTabWidget(this);
  FPaginas->setObjectName(QStringLiteral("cxpgcntrlOpcoes"));
  FPaginas->tabBar()->hide();
  FPaginas->setFocusPolicy(Qt::NoFocus);
  FPaginaPesquisa = new QWidget;
  FPaginaCadastro = new QWidget;
  FPaginas->addTab(FPaginaPesquisa, QStringLiteral("Pesquisa"));
  FPaginas->addTab(FPaginaCadastro, QStringLiteral("Cadastro"));

  FGrade = new SearchGrid(FPaginaPesquisa);
  auto* layoutPesquisa = new QVBoxLayout(FPaginaPesquisa);
  layoutPesquisa->addWidget(FGrade);
  FLayoutCadastro = new QVBoxLayout(FPaginaCadastro);

  auto* topo = new QHBoxLayout;
  topo->addWidget(FBarra, 1);
  topo->addWidget(FBotaoAjuda, 0, Qt::AlignTop | Qt::AlignRight);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(topo);
  layout->addWidget(FPaginas, 1);

  FMapeador = new QDataWidgetMapper(this);
  // AutoSubmit writes an editor's value when the editor loses focus. The focused editor is still
  // submitted by hand before saving or closing.
  FMapeador->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);

  // The filter is parented to this window and is deleted with it.
  new EnterMovesFocus(this);

  // The grid moves the dataset only while not editing, because SetRegistroAtual would otherwise
  // post the open edit.
  connect(FGrade, &SearchGrid::LinhaAtualMudou, this, [this](int row) {
    if (FDados && !FDados->EmEdicao()) FDados->SetRegistroAtual(row);
  });
  // A double-click opens editing only when Alterar is enabled, that is, while browsing with rows.
  connect(FGrade, &SearchGrid::LinhaClicadaDuasVezes, this, [this](int row) {
    if (!FDados || !FDados->TemRegistroAtual()) return;
    FDados->SetRegistroAtual(row);
    if (FAltera->isEnabled()) FAltera->trigger();
  });

  FPaginas->setCurrentIndex(kPaginaPesquisa);
  // With no dataset yet, every toolbar action except Sair is disabled and the record page is off.
  HabilitarAcoes();
  resize(640, 480);
}

StandardWindow::~StandardWindow() = default;

void StandardWindow::CriarAcoes() {
  FNovo = NovaAcao(this, "actnNovoRegistro", QStringLiteral("Novo"), QKeySequence(Qt::CTRL | Qt::Key_N),
                   QStringLiteral("Insere um novo registro em branco."));
  FAltera = NovaAcao(this, "actnAlteraRegistro", QStringLiteral("Alterar"), QKeySequence(Qt::CTRL | Qt::Key_A), {});
  FSalva = NovaAcao(this, "actnSalvaRegistro", QStringLiteral("Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S),
                    QStringLiteral("Salva as alterações no registro atual."));
  // Shares Ctrl+N with "Novo": the two are never enabled together, so the
  // key starts a record while browsing and cancels while editing.
  FCancela = NovaAcao(this, "actnCancelaRegistro", QStringLiteral("Cancelar"), QKeySequence(Qt::CTRL | Qt::Key_N),
                      QStringLiteral("Cancela as alterações atuais."));
  FExclusao = NovaAcao(this, "actnExclusao", QStringLiteral("Excluir"), QKeySequence(Qt::CTRL | Qt::Key_E), {});
  FSair = NovaAcao(this, "actnSair", QStringLiteral("Sair"), {}, {});
  FAjuda = NovaAcao(this, "actnAjuda", QStringLiteral("Ajuda"), {}, {});
  FAjuda->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
  // The actions are added to the window as well, so their window-scoped shortcuts fire from any
  // control in it.
  for (QAction* acao : {FNovo, FAltera, FSalva, FCancela, FExclusao, FSair, FAjuda}) addAction(acao);

  connect(FNovo, &QAction::triggered, this, [this] { Novo(); });
  connect(FAltera, &QAction::triggered, this, [this] { Alterar(); });
  connect(FSalva, &QAction::triggered, this, [this] { Salvar(); });
  connect(FCancela, &QAction::triggered, this, [this] { Cancelar(); });
  connect(FExclusao, &QAction::triggered, this, [this] { Excluir(); });
  connect(FSair, &QAction::triggered, this, [this] { Sair(); });
  connect(FAjuda, &QAction::triggered, this, [this] { Ajuda(); });
}

// The dataset becomes a child of the window. Signals are connected before Abrir so that its
// emissions arrive. The explicit calls after it cover a dataset that was already open, for which
// Abrir emits nothing.
void StandardWindow::SetDados(RegistryData* dados) {
  FDados = dados;
  if (!dados) return;
  dados->setParent(this);
  FGrade->SetModelo(dados->Modelo());
  FMapeador->setModel(dados->Modelo());
  connect(dados, &RegistryData::EstadoMudou, this, [this] {
    // Fechar's inactive state leaves the actions as they were.
    if (FDados && FDados->Aberto()) HabilitarAcoes();
  });
  connect(dados, &RegistryData::RegistroAtualMudou, this, [this](int row) { AoMudarRegistroAtual(row); });
  dados->Abrir();
  AoMudarRegistroAtual(dados->RegistroAtual());
  HabilitarAcoes();
}

void StandardWindow::AoMudarRegistroAtual(int row) {
  FMapeador->setCurrentIndex(row);
  // For -1 only the mapper is moved, and the grid selection stays as it is.
  if (row >= 0) FGrade->SelecionarLinha(row);
}

int StandardWindow::PaginaAtiva() const { return FPaginas->currentIndex(); }

void StandardWindow::MostrarPagina(int index) { FPaginas->setCurrentIndex(index); }

void StandardWindow::HabilitarAcoes() {
  const bool aberto = FDados && FDados->Aberto();
  const bool editando = aberto && FDados->EmEdicao();
  // Browsing excludes insert and edit, so Novo, Alterar and Excluir are off during an edit, and
  // Salvar and Cancelar are on only then.
  const bool navegando = aberto && FDados->Estado() == RecordState::dsBrowse;
  FSalva->setEnabled(editando);
  FCancela->setEnabled(editando);
  FExclusao->setEnabled(navegando && FDados->TemRegistroAtual());
  FAltera->setEnabled(navegando && FDados->QuantidadeRegistros() > 0);
  FNovo->setEnabled(navegando);
  // The pages stay where they are; only their controls are switched off.
  FPaginaPesquisa->setEnabled(!editando);
  FPaginaCadastro->setEnabled(editando);
}

void StandardWindow::Novo() {
  if (!FDados) return;
  MostrarPagina(kPaginaCadastro);
  ExecutarAcao(this, [this] { FDados->Inserir(); });
}

void StandardWindow::Alterar() {
  if (!FDados || !FDados->TemRegistroAtual()) return;
  MostrarPagina(kPaginaCadastro);
  ExecutarAcao(this, [this] { FDados->Editar(); });
}

// Returns true only when ExecutarAcao reports success and AplicarAlteracoes returned true; only
// then does the grid page come back.
bool StandardWindow::GravarRegistro() {
  if (!FDados) return false;
  // The editor that has the focus hands its text over first.
  if (FDados->EmEdicao()) FMapeador->submit();
  bool aplicado = false;
  const bool executou = ExecutarAcao(this, [&] {
    if (FDados->EmEdicao()) FDados->Postar();
    aplicado = FDados->AplicarAlteracoes();
  });
  // A refused check leaves the edit open; a refused change was reported by
  // the data module. Either way the form stays on its page.
  if (!executou || !aplicado) return false;
  MostrarPagina(kPaginaPesquisa);
  return true;
}

bool StandardWindow::Salvar() {
  if (!GravarRegistro()) return false;
  if (FChamadoOutroFormulario) {
    const QVariant chave = FDados->ChaveAtual();
    // The saved key is stored as an int, or -1 with no current row. The close then skips the
    // prompt in done.
    FIDGravado = chave.isValid() ? chave.toInt() : -1;
    FecharSemPerguntar();
  }
  return true;
}

void StandardWindow::Cancelar() {
  if (!FDados) return;
  // Editors are reloaded from the model before the dataset drops its changes. An opening form then
  // gets -1.
  FMapeador->revert();
  FDados->CancelarAlteracoes();
  MostrarPagina(kPaginaPesquisa);
  if (FChamadoOutroFormulario) {
    FIDGravado = -1;
    FecharSemPerguntar();
  }
}

void StandardWindow::Excluir() {
  if (!FDados || !FDados->TemRegistroAtual()) return;
  if (!Confirmar(this, QString::fromUtf8(kPerguntaExclusao))) return;
  ExecutarAcao(this, [this] {
    FDados->Excluir();
    // Deletion and applying run as one action. The result of AplicarAlteracoes is not checked
    // here.
    FDados->AplicarAlteracoes();
  });
}

void StandardWindow::Sair() {
  // A close that saves through the prompt in done sets IDGravado again after this -1.
  if (FChamadoOutroFormulario) FIDGravado = -1;
  close();
}

QString StandardWindow::PaginaAjuda() const { return QStringLiteral("index.md"); }

void StandardWindow::Ajuda() { HelpWindow::Open(this, PaginaAjuda()); }

void StandardWindow::FecharSemPerguntar() {
  // The flag makes done skip the edit prompt while close reaches it, and it is cleared once close
  // returns.
  FFechandoSemPerguntar = true;
  close();
  FFechandoSemPerguntar = false;
}

void StandardWindow::done(int result) {
  // Closing by the title bar, Escape or close() ends here. The focused editor is submitted first
  // so the prompt sees its latest value. The save lambda answering false keeps the window open.
  if (!FFechandoSemPerguntar) {
    if (FDados && FDados->EmEdicao()) FMapeador->submit();
    const bool podeFechar = PodeFecharDuranteEdicao(this, FDados, [this] {
      if (!GravarRegistro()) return false;
      if (FChamadoOutroFormulario) {
        const QVariant chave = FDados->ChaveAtual();
        FIDGravado = chave.isValid() ? chave.toInt() : -1;
      }
      return true;
    });
    // A refusal returns before QDialog::done, so the dialog stays open.
    if (!podeFechar) return;
  }
  QDialog::done(result);
}

void StandardWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Opened by another window: straight to a new blank record.
  if (FChamadoOutroFormulario && !FNovoAoMostrarFeito) {
    FNovoAoMostrarFeito = true;
    FIDGravado = -1;
    Novo();
  }
}

// Runs the form modally and returns the key of the record it saved, or -1 when it was cancelled or
// left.
int AbrirCadastroParaNovoRegistro(StandardWindow& form) {
  form.SetChamadoOutroFormulario(true);
  form.exec();
  return form.IDGravado();
}

}  // namespace ostrelina
