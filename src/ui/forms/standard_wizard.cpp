/*
 * Builds a wizard dialog with a bold section header, a tab widget whose tab bar is hidden, and
 * four actions shown as buttons underneath. The processing panel and the "Fim" page are added
 * first, and InserirPagina puts every later page in front of the processing panel, so those two
 * stay at the end. Every page change passes through AoMudarPagina, which hides the header on those
 * two pages, copies the page's tab text into it and recomputes the enabled actions. Avancar runs
 * the work: when it reaches the processing panel it starts the busy bar, calls OnProcessar, then
 * jumps to "Fim".
 */
#include "ui/forms/standard_wizard.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/dialogs/message_boxes.h"
#include "ui/forms/action_button.h"

namespace ostrelina {
namespace {

// The white processing panel: keeps the waiting panel in its middle, the
// offsets being half the differences of the sizes, rounded toward zero.
class ProcessingPanel : public QWidget {
public:
  explicit ProcessingPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
  }
  QWidget* Aguarde = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Integer division gives the offsets; for example, a 640×400 panel holding the 240×60 waiting
    // panel puts it at (200, 170).
    if (Aguarde) Aguarde->move((width() - Aguarde->width()) / 2, (height() - Aguarde->height()) / 2);
  }
};

// The action is parented to owner, so it is deleted with it; the object name lets it be looked up
// by name.
QAction* NovaAcao(QWidget* owner, const char* name, const QString& caption) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  return acao;
}

}  // namespace

StandardWizard::StandardWizard(QWidget* parent) : QDialog(parent) {
  cabecalho_ = new QFrame(this);
  cabecalho_->setObjectName(QStringLiteral("cxhdrTitulo"));
  cabecalho_->setFrameShape(QFrame::StyledPanel);
  secao_ = new QLabel(cabecalho_);
  QFont negrito = secao_->font();
  negrito.setBold(true);
  secao_->setFont(negrito);
  auto* layoutCabecalho = new QHBoxLayout(cabecalho_);
  layoutCabecalho->addWidget(secao_);

  paginas_ = new QTabWidget(this);
  paginas_->setObjectName(QStringLiteral("cxpgcntrlWizard"));
  // Navigation happens only through the four actions; showEvent hides the bar again before every
  // show.
  paginas_->tabBar()->hide();
  paginas_->setFocusPolicy(Qt::NoFocus);

  // Created without a parent; addTab below reparents it into the tab widget.
  auto* processamento = new ProcessingPanel(nullptr);
  painel_processamento_ = processamento;
  painel_aguarde_ = new QWidget(processamento);
  auto* rotulo = new QLabel(QStringLiteral("Aguarde"), painel_aguarde_);
  rotulo->setAlignment(Qt::AlignCenter);
  // The busy indicator runs on the interface thread: it moves whenever the
  // processing lets pending messages run.
  animacao_ = new QProgressBar(painel_aguarde_);
  animacao_->setTextVisible(false);
  // With range 0..1 and value 0 the bar sits empty and still; IniciarAnimacao sets 0..0, which Qt
  // draws as a moving busy bar, and AnimacaoAtiva tests for that maximum of 0.
  animacao_->setRange(0, 1);
  animacao_->setValue(0);
  auto* layoutAguarde = new QVBoxLayout(painel_aguarde_);
  layoutAguarde->addWidget(rotulo);
  layoutAguarde->addWidget(animacao_);
  // The waiting panel is not in a layout of its parent, so its size is set here; ProcessingPanel
  // centres it using that size.
  painel_aguarde_->resize(240, painel_aguarde_->sizeHint().height());
  processamento->Aguarde = painel_aguarde_;
  fim_ = new QWidget;
  paginas_->addTab(painel_processamento_, QStringLiteral("Processar"));
  paginas_->addTab(fim_, QStringLiteral("Fim"));

  voltar_ = NovaAcao(this, "actnVoltar", QStringLiteral("< Voltar"));
  avancar_ = NovaAcao(this, "actnAvancar", QStringLiteral("Avançar >"));
  concluir_ = NovaAcao(this, "actnConcluir", QStringLiteral("Concluir"));
  cancelar_ = NovaAcao(this, "actnCancelar", QStringLiteral("&Cancelar"));
  connect(voltar_, &QAction::triggered, this, [this] { Voltar(); });
  // Only Avancar is wrapped in ExecutarAcao, because Avancar rethrows whatever OnProcessar throws;
  // the other handlers are called directly.
  connect(avancar_, &QAction::triggered, this, [this] { ExecutarAcao(this, [this] { Avancar(); }); });
  connect(concluir_, &QAction::triggered, this, [this] { Concluir(); });
  connect(cancelar_, &QAction::triggered, this, [this] { Cancelar(); });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QAction* acao : {voltar_, avancar_, concluir_, cancelar_}) botoes->addWidget(BotaoDaAcao(acao, this));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cabecalho_);
  layout->addWidget(paginas_, 1);
  layout->addLayout(botoes);

  connect(paginas_, &QTabWidget::currentChanged, this, [this] { AoMudarPagina(); });
  // Sets the starting state before any page is inserted: page 0 is then the processing panel, so
  // Avancar starts disabled.
  AoMudarPagina();
  resize(640, 480);
}

int StandardWizard::InserirPagina(QWidget* page, const QString& caption) {
  // Inserting at the processing index pushes "Processar" and "Fim" one place right; for example,
  // with two pages added "Processar" is at 2, a third page goes to 2 and "Processar" moves to 3.
  // The refresh follows because these indices shifted.
  const int indice = paginas_->insertTab(IndiceProcessar(), page, caption);
  AoMudarPagina();
  return indice;
}

int StandardWizard::PaginaAtiva() const { return paginas_->currentIndex(); }
void StandardWizard::SelecionarPagina(int index) { paginas_->setCurrentIndex(index); }
int StandardWizard::IndiceProcessar() const { return paginas_->indexOf(painel_processamento_); }
int StandardWizard::IndiceFim() const { return paginas_->indexOf(fim_); }
bool StandardWizard::AnimacaoAtiva() const { return animacao_->maximum() == 0; }

void StandardWizard::AoMudarPagina() {
  const int ativa = PaginaAtiva();
  cabecalho_->setVisible(ativa != IndiceProcessar() && ativa != IndiceFim());
  secao_->setText(paginas_->tabText(ativa));
  AtualizarAcoes();
}

void StandardWizard::AtualizarAcoes() {
  const int ativa = PaginaAtiva();
  // For pages A and B at 0 and 1, "Processar" at 2 and "Fim" at 3: on 0 only Avançar and Cancelar
  // are enabled, on 2 Voltar and Cancelar, on 3 only Concluir.
  concluir_->setEnabled(ativa == IndiceFim());
  voltar_->setEnabled(ativa > 0 && !concluir_->isEnabled());
  avancar_->setEnabled(ativa != IndiceProcessar() && !concluir_->isEnabled());
  cancelar_->setEnabled(!concluir_->isEnabled());
}

void StandardWizard::IniciarAnimacao() { animacao_->setRange(0, 0); }

void StandardWizard::PararAnimacao() {
  animacao_->setRange(0, 1);
  animacao_->setValue(0);
}

void StandardWizard::Avancar() {
  const int proxima = PaginaAtiva() + 1;
  if (proxima >= paginas_->count()) return;
  SelecionarPagina(proxima);
  // Lets the newly selected page paint before the check and the work that follow.
  QCoreApplication::processEvents();
  // Only a step onto the processing panel runs work; every other step just changes the page.
  if (PaginaAtiva() != IndiceProcessar()) return;
  IniciarAnimacao();
  // A second pass of the event loop shows the busy bar before OnProcessar blocks the interface
  // thread.
  QCoreApplication::processEvents();
  try {
    if (OnProcessar) OnProcessar();
  } catch (...) {
    PararAnimacao();
    // Returns to the last page before the processing panel, so the user can change the input, and
    // stops the busy bar before rethrowing.
    SelecionarPagina(IndiceProcessar() - 1);
    throw;
  }
  PararAnimacao();
  SelecionarPagina(IndiceFim());
}

void StandardWizard::Voltar() {
  if (PaginaAtiva() > 0) SelecionarPagina(PaginaAtiva() - 1);
}

void StandardWizard::Concluir() {
  // The action is enabled only on "Fim"; the check also covers direct calls.
  if (PaginaAtiva() == IndiceFim()) accept();
}

void StandardWizard::Cancelar() {
  // The dialog is rejected only when Confirmar returns true; otherwise the wizard stays on its
  // page.
  if (Confirmar(this, QString::fromUtf8(kPerguntaCancelar))) reject();
}

void StandardWizard::showEvent(QShowEvent* event) {
  // Hides the tab bar again and refreshes the actions, so the first visible frame already matches
  // the active page.
  paginas_->tabBar()->hide();
  AtualizarAcoes();
  QDialog::showEvent(event);
}

}  // namespace ostrelina
