/*
 * Builds a wizard from a tab widget whose tab bar is hidden, driven by four actions shown as
 * buttons. Pages added with `InserirPagina` go before two fixed last pages: "Processar", a white
 * panel with a centred waiting indicator, and "Fim". `Avancar` steps forward one page. On reaching
 * "Processar" it runs `OnProcessar` with the indicator moving, then jumps to "Fim", or, if
 * `OnProcessar` throws, back to the page before "Processar". Each page change updates the header
 * and the actions: the header shows the page's caption and is hidden on the last two pages.
 */
#include "ui/forms/form_padrao_wizard.h"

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
#include "ui/forms/botao_acao.h"

namespace ostrelina {
namespace {

// The white processing panel: keeps the waiting panel in its middle, the
// offsets being half the differences of the sizes, rounded toward zero.
class ProcessingPanel : public QWidget {
public:
  // `autoFillBackground` is what makes the palette's white Window colour actually get painted
  // behind the panel.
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
    // Example: panel 640×400 and waiting panel 240×60 give a position of (200, 170).
    if (Aguarde) Aguarde->move((width() - Aguarde->width()) / 2, (height() - Aguarde->height()) / 2);
  }
};

// Unlike the registries' actions these are not added to the window, so they are reached only
// through their buttons.
QAction* NovaAcao(QWidget* owner, const char* name, const QString& caption) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  return acao;
}

}  // namespace

StandardWizard::StandardWizard(QWidget* parent) : QDialog(parent) {
  FCabecalho = new QFrame(this);
  FCabecalho->setObjectName(QStringLiteral("cxhdrTitulo"));
  FCabecalho->setFrameShape(QFrame::StyledPanel);
  FSecao = new QLabel(FCabecalho);
  QFont negrito = FSecao->font();
  negrito.setBold(true);
  FSecao->setFont(negrito);
  auto* layoutCabecalho = new QHBoxLayout(FCabecalho);
  layoutCabecalho->addWidget(FSecao);

  FPaginas = new QTabWidget(this);
  FPaginas->setObjectName(QStringLiteral("cxpgcntrlWizard"));
  // Pages change only through the actions, and NoFocus keeps Tab from stopping on the tab widget.
  FPaginas->tabBar()->hide();
  FPaginas->setFocusPolicy(Qt::NoFocus);

  // Created without a parent; `addTab` below makes it a child of the tab widget.
  auto* processamento = new ProcessingPanel(nullptr);
  FPainelProcessamento = processamento;
  FPainelAguarde = new QWidget(processamento);
  auto* rotulo = new QLabel(QStringLiteral("Aguarde"), FPainelAguarde);
  rotulo->setAlignment(Qt::AlignCenter);
  // The busy indicator runs on the interface thread: it moves whenever the
  // processing lets pending messages run.
  FAnimacao = new QProgressBar(FPainelAguarde);
  FAnimacao->setTextVisible(false);
  // Range 0..1 at value 0 draws an empty, still bar. `IniciarAnimacao` sets 0..0, which turns it
  // into the busy indicator, and `AnimacaoAtiva` detects that through maximum 0.
  FAnimacao->setRange(0, 1);
  FAnimacao->setValue(0);
  auto* layoutAguarde = new QVBoxLayout(FPainelAguarde);
  layoutAguarde->addWidget(rotulo);
  layoutAguarde->addWidget(FAnimacao);
  // No layout manages the waiting panel inside the processing panel, so its size is fixed here:
  // 240 wide, with the height its own layout asks for.
  FPainelAguarde->resize(240, FPainelAguarde->sizeHint().height());
  processamento->Aguarde = FPainelAguarde;
  // Also created without a parent, until `addTab` reparents it.
  FFim = new QWidget;
  FPaginas->addTab(FPainelProcessamento, QStringLiteral("Processar"));
  FPaginas->addTab(FFim, QStringLiteral("Fim"));

  FVoltar = NovaAcao(this, "actnVoltar", QStringLiteral("< Voltar"));
  FAvancar = NovaAcao(this, "actnAvancar", QStringLiteral("Avançar >"));
  FConcluir = NovaAcao(this, "actnConcluir", QStringLiteral("Concluir"));
  FCancelar = NovaAcao(this, "actnCancelar", QStringLiteral("&Cancelar"));
  connect(FVoltar, &QAction::triggered, this, [this] { Voltar(); });
  // Only Avancar runs inside `ExecutarAcao`, because only it calls `OnProcessar` and passes that
  // call's exceptions on.
  connect(FAvancar, &QAction::triggered, this, [this] { ExecutarAcao(this, [this] { Avancar(); }); });
  connect(FConcluir, &QAction::triggered, this, [this] { Concluir(); });
  connect(FCancelar, &QAction::triggered, this, [this] { Cancelar(); });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QAction* acao : {FVoltar, FAvancar, FConcluir, FCancelar}) botoes->addWidget(BotaoDaAcao(acao, this));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FCabecalho);
  layout->addWidget(FPaginas, 1);
  layout->addLayout(botoes);

  connect(FPaginas, &QTabWidget::currentChanged, this, [this] { AoMudarPagina(); });
  // Called once directly, so that the header and the actions match the first page before any
  // change happens.
  AoMudarPagina();
  resize(640, 480);
}

int StandardWizard::InserirPagina(QWidget* page, const QString& caption) {
  // Inserted at the index of "Processar", so the fixed pages stay last and added pages follow the
  // order of the calls. Example: with two pages already added, "Processar" is at 2; the new page
  // takes 2 and pushes "Processar" to 3 and "Fim" to 4. The refresh is needed because the actions
  // compare against those indexes.
  const int indice = FPaginas->insertTab(IndiceProcessar(), page, caption);
  AoMudarPagina();
  return indice;
}

int StandardWizard::PaginaAtiva() const { return FPaginas->currentIndex(); }
void StandardWizard::SelecionarPagina(int index) { FPaginas->setCurrentIndex(index); }
int StandardWizard::IndiceProcessar() const { return FPaginas->indexOf(FPainelProcessamento); }
int StandardWizard::IndiceFim() const { return FPaginas->indexOf(FFim); }
bool StandardWizard::AnimacaoAtiva() const { return FAnimacao->maximum() == 0; }

void StandardWizard::AoMudarPagina() {
  const int ativa = PaginaAtiva();
  FCabecalho->setVisible(ativa != IndiceProcessar() && ativa != IndiceFim());
  FSecao->setText(FPaginas->tabText(ativa));
  AtualizarAcoes();
}

void StandardWizard::AtualizarAcoes() {
  const int ativa = PaginaAtiva();
  FConcluir->setEnabled(ativa == IndiceFim());
  // Example with pages 0 and 1, "Processar" at 2 and "Fim" at 3. On page 1, Voltar, Avancar and
  // Cancelar are on and Concluir is off. On "Processar" only Voltar and Cancelar are on. On "Fim"
  // only Concluir is on.
  FVoltar->setEnabled(ativa > 0 && !FConcluir->isEnabled());
  FAvancar->setEnabled(ativa != IndiceProcessar() && !FConcluir->isEnabled());
  FCancelar->setEnabled(!FConcluir->isEnabled());
}

void StandardWizard::IniciarAnimacao() { FAnimacao->setRange(0, 0); }

void StandardWizard::PararAnimacao() {
  FAnimacao->setRange(0, 1);
  FAnimacao->setValue(0);
}

void StandardWizard::Avancar() {
  const int proxima = PaginaAtiva() + 1;
  // On the last page there is no page to advance to.
  if (proxima >= FPaginas->count()) return;
  SelecionarPagina(proxima);
  // Lets the new page paint before the check, and before any long work starts.
  QCoreApplication::processEvents();
  // Only the step onto "Processar" runs the work; every other step ends here.
  if (PaginaAtiva() != IndiceProcessar()) return;
  IniciarAnimacao();
  // Gives the indicator a chance to start moving before `OnProcessar` holds the thread.
  QCoreApplication::processEvents();
  try {
    // Without `OnProcessar` the wizard goes straight on to "Fim".
    if (OnProcessar) OnProcessar();
  } catch (...) {
    PararAnimacao();
    // On failure the indicator stops and the wizard returns to the page before "Processar". The
    // exception is thrown on, to the `ExecutarAcao` that wraps Avancar.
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
  // Also guards direct calls; through the action, Concluir is enabled only on "Fim" anyway.
  if (PaginaAtiva() == IndiceFim()) accept();
}

void StandardWizard::Cancelar() {
  // Rejects only when the user confirms `kPerguntaCancelar`.
  if (Confirmar(this, QString::fromUtf8(kPerguntaCancelar))) reject();
}

void StandardWizard::showEvent(QShowEvent* event) {
  // Hidden again and the actions recomputed on each show, because pages may have been inserted
  // after the constructor ran.
  FPaginas->tabBar()->hide();
  AtualizarAcoes();
  QDialog::showEvent(event);
}

}  // namespace ostrelina
