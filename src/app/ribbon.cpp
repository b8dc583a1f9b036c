/*
 * Builds a tabbed ribbon in which each tab page holds a row of tool groups. NovaAba creates a page
 * whose horizontal layout ends in a stretch. NovoGrupo inserts before that stretch a frame that
 * stacks a row of large tool buttons over a small caption, followed by a vertical line. Grupos
 * reads the captions back from a dynamic property set on each group frame. Each button follows its
 * action's visibility through SeguirVisibilidade.
 */
#include "app/ribbon.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace ostrelina {
namespace {

// Marks a frame as a group and holds its caption. Grupos finds groups only by this property, so
// the separator lines and the stretch are skipped.
constexpr const char* kPropriedadeGrupo = "grupoFaixa";

}  // namespace

// The button needs its default action set beforehand, because the action is read at once. It
// copies the current visibility, then repeats it on every changed signal. The button is the
// connection's context, so the connection ends with the button.
void SeguirVisibilidade(QToolButton* botao) {
  QAction* acao = botao->defaultAction();
  botao->setVisible(acao->isVisible());
  QObject::connect(acao, &QAction::changed, botao, [botao, acao] { botao->setVisible(acao->isVisible()); });
}

Ribbon::Ribbon(QWidget* parent) : QTabWidget(parent) {
  setDocumentMode(true);
  // A fixed vertical policy keeps the ribbon at its size-hint height when the window grows taller.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget* Ribbon::NovaAba(const QString& titulo) {
  auto* aba = new QWidget(this);
  auto* layout = new QHBoxLayout(aba);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(2);
  // The stretch stays the last item; NovoGrupo inserts before it so groups pack to the left.
  layout->addStretch();
  addTab(aba, titulo);
  return aba;
}

void Ribbon::NovoGrupo(QWidget* aba, const QString& titulo, const QList<QAction*>& acoes) {
  // Expects a page made by NovaAba, whose layout is a QHBoxLayout ending in the stretch.
  auto* layout = static_cast<QHBoxLayout*>(aba->layout());
  auto* grupo = new QFrame(aba);
  grupo->setProperty(kPropriedadeGrupo, titulo);
  auto* coluna = new QVBoxLayout(grupo);
  coluna->setContentsMargins(2, 0, 2, 0);
  coluna->setSpacing(0);
  auto* botoes = new QHBoxLayout;
  botoes->setSpacing(0);
  for (QAction* acao : acoes) {
    auto* botao = new QToolButton(grupo);
    botao->setDefaultAction(acao);
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setIconSize(QSize(32, 32));
    botao->setAutoRaise(true);
    botao->setMinimumWidth(64);
    SeguirVisibilidade(botao);
    botoes->addWidget(botao);
  }
  coluna->addLayout(botoes);
  auto* legenda = new QLabel(titulo, grupo);
  legenda->setAlignment(Qt::AlignCenter);
  // A quieter colour of the theme's own, readable on light and dark ribbons.
  legenda->setForegroundRole(QPalette::PlaceholderText);
  QFont letra = legenda->font();
  letra.setPointSize(8);
  legenda->setFont(letra);
  coluna->addWidget(legenda);
  // Before the closing stretch, with a line after every group.
  const int posicao = layout->count() - 1;
  layout->insertWidget(posicao, grupo);
  auto* linha = new QFrame(aba);
  linha->setFrameShape(QFrame::VLine);
  linha->setFrameShadow(QFrame::Sunken);
  layout->insertWidget(posicao + 1, linha);
}

// An out-of-range index gives no page, so the list is empty. Items without the property, such as
// the lines and the stretch, are skipped.
QStringList Ribbon::Grupos(int aba) const {
  QStringList titulos;
  QWidget* pagina = widget(aba);
  if (!pagina) return titulos;
  for (int i = 0; i < pagina->layout()->count(); ++i) {
    QWidget* w = pagina->layout()->itemAt(i)->widget();
    if (w && w->property(kPropriedadeGrupo).isValid()) titulos << w->property(kPropriedadeGrupo).toString();
  }
  return titulos;
}

}  // namespace ostrelina
