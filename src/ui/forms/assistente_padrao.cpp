#include "ui/forms/assistente_padrao.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/dialogs/message_boxes.h"
#include "ui/forms/botao_acao.h"

namespace ostrelina {

// The left column: draws image `IndiceImagem` of the assistant into its area.
class ImageColumn : public QWidget {
public:
  explicit ImageColumn(StandardAssistant* assistant) : QWidget(assistant), FAssistente(assistant) {
    setFixedWidth(164);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const int indice = FAssistente->FIndiceImagem;
    if (indice >= FAssistente->FImagens.size()) return;
    QPainter pintor(this);
    pintor.drawPixmap(rect(), FAssistente->FImagens[indice]);
  }

private:
  StandardAssistant* FAssistente;
};

OsKind OsVersion::ObterVersao() {
  const QOperatingSystemVersion versao = QOperatingSystemVersion::current();
  return versao.type() == QOperatingSystemVersion::Windows && versao.majorVersion() == 6 ? OsKind::toVista
                                                                                           : OsKind::toOutros;
}

namespace {

QAction* NovaAcao(QWidget* owner, const char* name, const QString& caption) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  return acao;
}

}  // namespace

StandardAssistant::StandardAssistant(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Assistente"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(OsVersion::ObterVersao() == OsKind::toVista ? QFont(QStringLiteral("Segoe UI"), 9)
                                                        : QFont(QStringLiteral("Tahoma"), 8));

  FTitulo = new QLabel(this);
  FTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont negrito = FTitulo->font();
  negrito.setBold(true);
  FTitulo->setFont(negrito);
  FSubTitulo = new QLabel(this);
  FSubTitulo->setObjectName(QStringLiteral("lblSubtitulo"));
  FLogo = new QLabel(this);
  auto* textos = new QVBoxLayout;
  textos->addWidget(FTitulo);
  textos->addWidget(FSubTitulo);
  auto* cabecalho = new QHBoxLayout;
  cabecalho->addLayout(textos, 1);
  cabecalho->addWidget(FLogo);

  FColunaImagem = new ImageColumn(this);
  FConteudo = new QTabWidget(this);
  FConteudo->setObjectName(QStringLiteral("cxpgcntrlConteudo"));
  FConteudo->tabBar()->hide();
  FConteudo->setFocusPolicy(Qt::NoFocus);
  auto* meio = new QHBoxLayout;
  meio->addWidget(FColunaImagem);
  meio->addWidget(FConteudo, 1);

  FCancela = NovaAcao(this, "actnCancelaAssistente", QStringLiteral("Cancelar"));
  FVolta = NovaAcao(this, "actnVolta", QStringLiteral("< &Voltar"));
  FAvanca = NovaAcao(this, "actnAvanca", QStringLiteral("&Avançar >"));
  FConclui = NovaAcao(this, "actnConclui", QStringLiteral("Concluir"));
  FFecha = NovaAcao(this, "actnFechaAssistente", QStringLiteral("Fechar"));
  connect(FCancela, &QAction::triggered, this, [this] {
    FCancelado = true;
    close();
  });
  connect(FVolta, &QAction::triggered, this, [this] { ExecutarAcao(this, [this] { MostrarAbaAnterior(); }); });
  connect(FAvanca, &QAction::triggered, this, [this] { ExecutarAcao(this, [this] { MostrarProximaAba(); }); });
  connect(FConclui, &QAction::triggered, this, [this] { close(); });
  connect(FFecha, &QAction::triggered, this, [this] { close(); });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QAction* acao : {FCancela, FVolta, FAvanca, FConclui, FFecha}) {
    QPushButton* botao = BotaoDaAcao(acao, this);
    if (acao == FAvanca) {
      FBotaoAvancar = botao;
      botao->setDefault(true);
    }
    botoes->addWidget(botao);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(cabecalho);
  layout->addLayout(meio, 1);
  layout->addLayout(botoes);
  resize(620, 440);
}

QString StandardAssistant::Titulo() const { return FTitulo->text(); }
void StandardAssistant::SetTitulo(const QString& value) { FTitulo->setText(value); }
QString StandardAssistant::SubTitulo() const { return FSubTitulo->text(); }
void StandardAssistant::SetSubTitulo(const QString& value) { FSubTitulo->setText(value); }

void StandardAssistant::SetImagens(const QList<QPixmap>& images) {
  FImagens = images;
  FColunaImagem->update();
}

void StandardAssistant::CarregarImagemAssistente(quint8 index) {
  FIndiceImagem = index;
  FColunaImagem->update();
}

void StandardAssistant::SetLogotipo(const QPixmap& logo) { FLogo->setPixmap(logo); }

int StandardAssistant::AdicionarAba(QWidget* page, const QString& caption) {
  return FConteudo->addTab(page, caption);
}

void StandardAssistant::MostrarAba(int aIndiceAba) {
  if (aIndiceAba >= 0 && aIndiceAba < FConteudo->count()) FConteudo->setCurrentIndex(aIndiceAba);
}

void StandardAssistant::MostrarProximaAba() { MostrarAba(FConteudo->currentIndex() + 1); }

void StandardAssistant::MostrarAbaAnterior() { MostrarAba(FConteudo->currentIndex() - 1); }

void StandardAssistant::HabilitarAcao(const QList<QAction*>& actions) {
  for (QAction* acao : actions) acao->setEnabled(true);
}

void StandardAssistant::DesabilitarAcao(const QList<QAction*>& actions) {
  for (QAction* acao : actions) acao->setEnabled(false);
}

void StandardAssistant::PiscarAteAtivar() {
  QWidget* dono = parentWidget() ? parentWidget()->window() : this;
  QApplication::alert(dono, 0);
}

void StandardAssistant::done(int result) {
  if (!FFinalizadoComSucesso && !FCancelado && !Confirmar(this, QString::fromUtf8(kPerguntaFechar))) return;
  QDialog::done(result);
}

void StandardAssistant::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (FCancela->isEnabled()) FCancela->trigger();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void StandardAssistant::showEvent(QShowEvent* event) {
  // Centred on the screen the first time it shows.
  if (!FCentralizado) {
    FCentralizado = true;
    if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

}  // namespace ostrelina
