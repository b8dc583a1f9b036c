/*
 * Builds a fixed-size step-by-step dialog from a title header, an image column, a tab widget with
 * its tab bar hidden, and a button row driven by five QActions. Back and next go through the
 * virtual MostrarAbaAnterior and MostrarProximaAba inside ExecutarAcao, which move the hidden
 * pages one step within range. Every close reaches done, which asks for confirmation unless
 * finalizado_com_sucesso_ or cancelado_ is set. Cancelar, which Escape also presses, sets
 * cancelado_ first so the question is skipped. The image column reads the assistant's private
 * image list and index as a friend, and it repaints whenever either is set.
 */
#include "ui/forms/standard_assistant.h"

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
#include "ui/forms/action_button.h"

namespace ostrelina {

// The left column: draws image `IndiceImagem` of the assistant into its area.
class ImageColumn : public QWidget {
public:
  // The fixed width keeps the column at 164 pixels; the tab pages take the rest of the middle row.
  explicit ImageColumn(StandardAssistant* assistant) : QWidget(assistant), assistente_(assistant) {
    setFixedWidth(164);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    // Reads the private index directly as a friend; it is a quint8, so it lies in 0..255.
    const int indice = assistente_->indice_imagem_;
    // An index past the end of the list, which includes any index of an empty list, draws nothing.
    if (indice >= assistente_->imagens_.size()) return;
    QPainter pintor(this);
    // The pixmap is stretched to the column's whole rect, without keeping its aspect ratio.
    pintor.drawPixmap(rect(), assistente_->imagens_[indice]);
  }

private:
  StandardAssistant* assistente_;
};

OsKind OsVersion::ObterVersao() {
  const QOperatingSystemVersion versao = QOperatingSystemVersion::current();
  // Only Windows with major version 6 gives toVista. Any other Windows version, or any other
  // system, gives toOutros.
  return versao.type() == QOperatingSystemVersion::Windows && versao.majorVersion() == 6 ? OsKind::toVista
                                                                                           : OsKind::toOutros;
}

namespace {

QAction* NovaAcao(QWidget* owner, const char* name, const QString& caption) {
  auto* acao = new QAction(caption, owner);
  // The Latin-1 name becomes the object name. The action is parented to owner but not added to its
  // action list.
  acao->setObjectName(QString::fromLatin1(name));
  return acao;
}

}  // namespace

StandardAssistant::StandardAssistant(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Assistente"));
  // With these flags, only the title and the close button are asked for: no minimize or maximize
  // button.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The child widgets inherit this font: Segoe UI 9 on toVista, Tahoma 8 otherwise.
  setFont(OsVersion::ObterVersao() == OsKind::toVista ? QFont(QStringLiteral("Segoe UI"), 9)
                                                        : QFont(QStringLiteral("Tahoma"), 8));

  titulo_ = new QLabel(this);
  titulo_->setObjectName(QStringLiteral("lblTitulo"));
  QFont negrito = titulo_->font();
  negrito.setBold(true);
  titulo_->setFont(negrito);
  sub_titulo_ = new QLabel(this);
  sub_titulo_->setObjectName(QStringLiteral("lblSubtitulo"));
  logo_ = new QLabel(this);
  auto* textos = new QVBoxLayout;
  textos->addWidget(titulo_);
  textos->addWidget(sub_titulo_);
  auto* cabecalho = new QHBoxLayout;
  // Stretch 1 on the texts leaves the logo only its own width, at the right.
  cabecalho->addLayout(textos, 1);
  cabecalho->addWidget(logo_);

  coluna_imagem_ = new ImageColumn(this);
  conteudo_ = new QTabWidget(this);
  conteudo_->setObjectName(QStringLiteral("cxpgcntrlConteudo"));
  // With the tab bar hidden, pages change only through MostrarAba and the buttons, never by
  // clicking a tab.
  conteudo_->tabBar()->hide();
  // NoFocus keeps Tab-key focus off the tab widget itself.
  conteudo_->setFocusPolicy(Qt::NoFocus);
  auto* meio = new QHBoxLayout;
  meio->addWidget(coluna_imagem_);
  meio->addWidget(conteudo_, 1);

  cancela_ = NovaAcao(this, "actnCancelaAssistente", QStringLiteral("Cancelar"));
  volta_ = NovaAcao(this, "actnVolta", QStringLiteral("< &Voltar"));
  avanca_ = NovaAcao(this, "actnAvanca", QStringLiteral("&Avançar >"));
  conclui_ = NovaAcao(this, "actnConclui", QStringLiteral("Concluir"));
  fecha_ = NovaAcao(this, "actnFechaAssistente", QStringLiteral("Fechar"));
  connect(cancela_, &QAction::triggered, this, [this] {
    // Set before close() so done sees it and does not ask.
    cancelado_ = true;
    close();
  });
  // The page moves are virtual, so a derived assistant's override runs here, wrapped in
  // ExecutarAcao.
  connect(volta_, &QAction::triggered, this, [this] { ExecutarAcao(this, [this] { MostrarAbaAnterior(); }); });
  connect(avanca_, &QAction::triggered, this, [this] { ExecutarAcao(this, [this] { MostrarProximaAba(); }); });
  // Concluir and Fechar only close. Whether done asks first depends on the flags the derived
  // assistant has set by then.
  connect(conclui_, &QAction::triggered, this, [this] { close(); });
  connect(fecha_, &QAction::triggered, this, [this] { close(); });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QAction* acao : {cancela_, volta_, avanca_, conclui_, fecha_}) {
    // One button per action, in this order, after a stretch that pushes them to the right.
    QPushButton* botao = BotaoDaAcao(acao, this);
    if (acao == avanca_) {
      botao_avancar_ = botao;
      // As the default button, Avançar is what Enter presses in the dialog.
      botao->setDefault(true);
    }
    botoes->addWidget(botao);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(cabecalho);
  layout->addLayout(meio, 1);
  layout->addLayout(botoes);
  // This is only the starting size; centring waits for the first show.
  resize(620, 440);
}

QString StandardAssistant::Titulo() const { return titulo_->text(); }
void StandardAssistant::SetTitulo(const QString& value) { titulo_->setText(value); }
QString StandardAssistant::SubTitulo() const { return sub_titulo_->text(); }
void StandardAssistant::SetSubTitulo(const QString& value) { sub_titulo_->setText(value); }

void StandardAssistant::SetImagens(const QList<QPixmap>& images) {
  // The index is not checked here; paintEvent skips an index past the new list.
  imagens_ = images;
  coluna_imagem_->update();
}

void StandardAssistant::CarregarImagemAssistente(quint8 index) {
  // Any index is accepted. One past the list leaves the column blank until SetImagens supplies
  // enough images.
  indice_imagem_ = index;
  coluna_imagem_->update();
}

void StandardAssistant::SetLogotipo(const QPixmap& logo) { logo_->setPixmap(logo); }

int StandardAssistant::AdicionarAba(QWidget* page, const QString& caption) {
  return conteudo_->addTab(page, caption);
}

void StandardAssistant::MostrarAba(int indiceAba) {
  // Out-of-range requests are ignored. With 3 pages at index 2, MostrarProximaAba asks for 3 and
  // nothing changes; at index 0, MostrarAbaAnterior asks for -1 and nothing changes.
  if (indiceAba >= 0 && indiceAba < conteudo_->count()) conteudo_->setCurrentIndex(indiceAba);
}

void StandardAssistant::MostrarProximaAba() { MostrarAba(conteudo_->currentIndex() + 1); }

void StandardAssistant::MostrarAbaAnterior() { MostrarAba(conteudo_->currentIndex() - 1); }

void StandardAssistant::HabilitarAcao(const QList<QAction*>& actions) {
  // Static: it switches on any action given, whichever dialog it belongs to.
  for (QAction* acao : actions) acao->setEnabled(true);
}

void StandardAssistant::DesabilitarAcao(const QList<QAction*>& actions) {
  for (QAction* acao : actions) acao->setEnabled(false);
}

void StandardAssistant::PiscarAteAtivar() {
  // Uses the owner's top-level window when there is a parent, otherwise the dialog itself.
  QWidget* dono = parentWidget() ? parentWidget()->window() : this;
  // Timeout 0 keeps the alert going until the window is activated.
  QApplication::alert(dono, 0);
}

void StandardAssistant::done(int result) {
  // On a QDialog, close() reaches reject and so this method. Returning without calling the base
  // keeps the assistant open when the user declines.
  if (!finalizado_com_sucesso_ && !cancelado_ && !Confirmar(this, QString::fromUtf8(kPerguntaFechar))) return;
  QDialog::done(result);
}

void StandardAssistant::keyPressEvent(QKeyEvent* event) {
  // Escape without modifiers is taken here instead of by QDialog's reject. When Cancelar is
  // disabled, Escape is still consumed and does nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (cancela_->isEnabled()) cancela_->trigger();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void StandardAssistant::showEvent(QShowEvent* event) {
  // Centred on the screen the first time it shows.
  if (!centralizado_) {
    // Set before moving, so later shows keep wherever the user has put the window.
    centralizado_ = true;
    // Matches the dialog's centre to the centre of the screen's available area. A 620×440 dialog
    // on a 1920×1040 area lands at (959,519) - (309,219) = (650,300).
    if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

}  // namespace ostrelina
