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
class TPainelProcessamento : public QWidget {
public:
  explicit TPainelProcessamento(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
  }
  QWidget* Aguarde = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (Aguarde) Aguarde->move((width() - Aguarde->width()) / 2, (height() - Aguarde->height()) / 2);
  }
};

QAction* NovaAcao(QWidget* owner, const char* name, const QString& caption) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  return acao;
}

}  // namespace

TfrmPadraoWizard::TfrmPadraoWizard(QWidget* parent) : QDialog(parent) {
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
  FPaginas->tabBar()->hide();
  FPaginas->setFocusPolicy(Qt::NoFocus);

  auto* processamento = new TPainelProcessamento(nullptr);
  FPainelProcessamento = processamento;
  FPainelAguarde = new QWidget(processamento);
  auto* rotulo = new QLabel(QStringLiteral("Aguarde"), FPainelAguarde);
  rotulo->setAlignment(Qt::AlignCenter);
  // The busy indicator runs on the interface thread: it moves whenever the
  // processing lets pending messages run.
  FAnimacao = new QProgressBar(FPainelAguarde);
  FAnimacao->setTextVisible(false);
  FAnimacao->setRange(0, 1);
  FAnimacao->setValue(0);
  auto* layoutAguarde = new QVBoxLayout(FPainelAguarde);
  layoutAguarde->addWidget(rotulo);
  layoutAguarde->addWidget(FAnimacao);
  FPainelAguarde->resize(240, FPainelAguarde->sizeHint().height());
  processamento->Aguarde = FPainelAguarde;
  FFim = new QWidget;
  FPaginas->addTab(FPainelProcessamento, QStringLiteral("Processar"));
  FPaginas->addTab(FFim, QStringLiteral("Fim"));

  FVoltar = NovaAcao(this, "actnVoltar", QStringLiteral("< Voltar"));
  FAvancar = NovaAcao(this, "actnAvancar", QStringLiteral("Avançar >"));
  FConcluir = NovaAcao(this, "actnConcluir", QStringLiteral("Concluir"));
  FCancelar = NovaAcao(this, "actnCancelar", QStringLiteral("&Cancelar"));
  connect(FVoltar, &QAction::triggered, this, [this] { Voltar(); });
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
  AoMudarPagina();
  resize(640, 480);
}

int TfrmPadraoWizard::InserirPagina(QWidget* page, const QString& caption) {
  const int indice = FPaginas->insertTab(IndiceProcessar(), page, caption);
  AoMudarPagina();
  return indice;
}

int TfrmPadraoWizard::PaginaAtiva() const { return FPaginas->currentIndex(); }
void TfrmPadraoWizard::SelecionarPagina(int index) { FPaginas->setCurrentIndex(index); }
int TfrmPadraoWizard::IndiceProcessar() const { return FPaginas->indexOf(FPainelProcessamento); }
int TfrmPadraoWizard::IndiceFim() const { return FPaginas->indexOf(FFim); }
bool TfrmPadraoWizard::AnimacaoAtiva() const { return FAnimacao->maximum() == 0; }

void TfrmPadraoWizard::AoMudarPagina() {
  const int ativa = PaginaAtiva();
  FCabecalho->setVisible(ativa != IndiceProcessar() && ativa != IndiceFim());
  FSecao->setText(FPaginas->tabText(ativa));
  AtualizarAcoes();
}

void TfrmPadraoWizard::AtualizarAcoes() {
  const int ativa = PaginaAtiva();
  FConcluir->setEnabled(ativa == IndiceFim());
  FVoltar->setEnabled(ativa > 0 && !FConcluir->isEnabled());
  FAvancar->setEnabled(ativa != IndiceProcessar() && !FConcluir->isEnabled());
  FCancelar->setEnabled(!FConcluir->isEnabled());
}

void TfrmPadraoWizard::IniciarAnimacao() { FAnimacao->setRange(0, 0); }

void TfrmPadraoWizard::PararAnimacao() {
  FAnimacao->setRange(0, 1);
  FAnimacao->setValue(0);
}

void TfrmPadraoWizard::Avancar() {
  const int proxima = PaginaAtiva() + 1;
  if (proxima >= FPaginas->count()) return;
  SelecionarPagina(proxima);
  QCoreApplication::processEvents();
  if (PaginaAtiva() != IndiceProcessar()) return;
  IniciarAnimacao();
  QCoreApplication::processEvents();
  try {
    if (OnProcessar) OnProcessar();
  } catch (...) {
    PararAnimacao();
    SelecionarPagina(IndiceProcessar() - 1);
    throw;
  }
  PararAnimacao();
  SelecionarPagina(IndiceFim());
}

void TfrmPadraoWizard::Voltar() {
  if (PaginaAtiva() > 0) SelecionarPagina(PaginaAtiva() - 1);
}

void TfrmPadraoWizard::Concluir() {
  if (PaginaAtiva() == IndiceFim()) accept();
}

void TfrmPadraoWizard::Cancelar() {
  if (Confirmar(this, QString::fromUtf8(kPerguntaCancelar))) reject();
}

void TfrmPadraoWizard::showEvent(QShowEvent* event) {
  FPaginas->tabBar()->hide();
  AtualizarAcoes();
  QDialog::showEvent(event);
}

}  // namespace ostrelina
