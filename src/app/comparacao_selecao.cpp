/*
 * Shows a dialog for picking the scenarios to compare: candidates on the left and chosen scenarios
 * on the right, both taken from a ScenarioComparison. A button, a double-click or Enter moves the
 * current scenario between the lists. After each move both lists are refilled from the comparison
 * and the current row stays near where it was. Each item carries its scenario id in Qt::UserRole.
 * Confirmar closes the dialog only when the comparison accepts the selection.
 */
#include "app/comparacao_selecao.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "workflow/comparacao_cenario.h"

namespace ostrelina {
namespace {

QListWidget* NovaLista(QWidget* parent) {
  auto* lista = new QListWidget(parent);
  lista->setSelectionMode(QAbstractItemView::SingleSelection);
  lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return lista;
}

QPushButton* NovoBotao(const QString& texto, QWidget* parent) {
  auto* botao = new QPushButton(texto, parent);
  // Enter belongs to the lists, where it moves the current scenario.
  botao->setAutoDefault(false);
  return botao;
}

void Listar(QListWidget* lista, const std::vector<ComparedScenario>& cenarios) {
  lista->clear();
  for (const ComparedScenario& c : cenarios) {
    auto* item = new QListWidgetItem(c.NOME_CENARIO, lista);
    // The id stored in Qt::UserRole is read back by CodigoAtual.
    item->setData(Qt::UserRole, c.ID_CENARIO);
  }
}

int CodigoAtual(const QListWidget* lista) {
  const QListWidgetItem* item = lista->currentItem();
  // Returns -1 when the list has no current item, which the callers treat as nothing to move.
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

}  // namespace

ComparisonSelectionDialog::ComparisonSelectionDialog(ScenarioComparison& comparacao, QWidget* parent)
    : QDialog(parent), FComparacao(comparacao) {
  setWindowTitle(QStringLiteral("Comparação de Cenários"));
  resize(640, 360);

  FCandidatos = NovaLista(this);
  FSelecionados = NovaLista(this);
  FIncluir = NovoBotao(QStringLiteral("Incluir"), this);
  FRetirar = NovoBotao(QStringLiteral("Retirar"), this);
  FConfirmar = NovoBotao(QStringLiteral("Confirmar"), this);
  FCancelar = NovoBotao(QStringLiteral("Cancelar"), this);

  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(new QLabel(QStringLiteral("Cenários"), this));
  esquerda->addWidget(FCandidatos, 1);
  auto* meio = new QVBoxLayout;
  meio->addStretch();
  meio->addWidget(FIncluir);
  meio->addWidget(FRetirar);
  meio->addStretch();
  auto* direita = new QVBoxLayout;
  direita->addWidget(new QLabel(QStringLiteral("Cenários a comparar"), this));
  direita->addWidget(FSelecionados, 1);
  auto* listas = new QHBoxLayout;
  listas->addLayout(esquerda, 1);
  listas->addLayout(meio);
  listas->addLayout(direita, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch();
  rodape->addWidget(FConfirmar);
  rodape->addWidget(FCancelar);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(listas, 1);
  layout->addLayout(rodape);

  connect(FIncluir, &QPushButton::clicked, this, &ComparisonSelectionDialog::Incluir);
  connect(FRetirar, &QPushButton::clicked, this, &ComparisonSelectionDialog::Retirar);
  connect(FConfirmar, &QPushButton::clicked, this, &ComparisonSelectionDialog::Confirmar);
  connect(FCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(FCandidatos, &QListWidget::itemDoubleClicked, this, [this] { Incluir(); });
  connect(FSelecionados, &QListWidget::itemDoubleClicked, this, [this] { Retirar(); });
  FCandidatos->installEventFilter(this);
  FSelecionados->installEventFilter(this);

  // The dialog starts with both lists filled and the first candidate current.
  Preencher(FCandidatos, 0);
}

void ComparisonSelectionDialog::Preencher(QListWidget* foco, int linha) {
  Listar(FCandidatos, FComparacao.Candidatos());
  Listar(FSelecionados, FComparacao.Selecionados());
  // Clamping keeps the cursor valid after an item leaves the list. For example, moving row 4 of 5
  // items leaves 4 items and makes row 3 current. An empty list gets no current row.
  if (foco->count() > 0) foco->setCurrentRow(std::clamp(linha, 0, foco->count() - 1));
}

void ComparisonSelectionDialog::Incluir() {
  const int codigo = CodigoAtual(FCandidatos);
  if (codigo < 0) return;
  // The row is read before the move, because Preencher rebuilds both lists.
  const int linha = FCandidatos->currentRow();
  FComparacao.Incluir(codigo);
  Preencher(FCandidatos, linha);
}

void ComparisonSelectionDialog::Retirar() {
  const int codigo = CodigoAtual(FSelecionados);
  if (codigo < 0) return;
  const int linha = FSelecionados->currentRow();
  FComparacao.Retirar(codigo);
  Preencher(FSelecionados, linha);
}

void ComparisonSelectionDialog::Confirmar() {
  // When the comparison rejects the selection, the dialog stays open.
  if (FComparacao.Confirmar()) accept();
}

bool ComparisonSelectionDialog::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Enter is consumed on the lists and moves the current scenario instead of reaching the
    // dialog.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      if (objeto == FCandidatos) Incluir();
      else if (objeto == FSelecionados) Retirar();
      else return QDialog::eventFilter(objeto, evento);
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

}  // namespace ostrelina
