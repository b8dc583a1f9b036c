/*
 * Shows the scenario selection as two lists that mirror the comparison's candidates and its
 * selected scenarios. Each item carries the scenario's code in UserRole. Every move goes through
 * the comparison, after which Preencher rebuilds both lists from it, so the lists hold no state of
 * their own. When a groups store is given, an extra row opens, saves or deletes named groups.
 * current_group_ names the group opened or saved, is cleared by any manual move, and is handed to
 * the comparison before Confirmar asks it to confirm.
 */
#include "app/comparison_selection_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/message_boxes.h"
#include "workflow/scenario_comparison.h"
#include "workflow/comparison_groups.h"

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

// Clears the list first, then adds one item per scenario with the scenario's code stored under
// UserRole.
void Listar(QListWidget* lista, const std::vector<ComparedScenario>& cenarios) {
  lista->clear();
  for (const ComparedScenario& c : cenarios) {
    auto* item = new QListWidgetItem(c.NOME_CENARIO, lista);
    item->setData(Qt::UserRole, c.ID_CENARIO);
  }
}

// Returns -1 when the list has no current item, which the callers take as nothing to move.
int CodigoAtual(const QListWidget* lista) {
  const QListWidgetItem* item = lista->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

}  // namespace

// The group row is built only when a store is given, and it sits above the lists. The final fill
// makes the first candidate current.
ComparisonSelectionDialog::ComparisonSelectionDialog(ScenarioComparison& comparacao, QWidget* parent,
                                                               ComparisonGroups* grupos)
    : QDialog(parent), comparacao_(comparacao), saved_groups_(grupos) {
  setWindowTitle(QStringLiteral("Comparação de Cenários"));
  resize(640, 360);

  candidatos_ = NovaLista(this);
  selecionados_ = NovaLista(this);
  incluir_ = NovoBotao(QStringLiteral("Incluir"), this);
  retirar_ = NovoBotao(QStringLiteral("Retirar"), this);
  confirmar_ = NovoBotao(QStringLiteral("Confirmar"), this);
  cancelar_ = NovoBotao(QStringLiteral("Cancelar"), this);

  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(new QLabel(QStringLiteral("Cenários"), this));
  esquerda->addWidget(candidatos_, 1);
  auto* meio = new QVBoxLayout;
  meio->addStretch();
  meio->addWidget(incluir_);
  meio->addWidget(retirar_);
  meio->addStretch();
  auto* direita = new QVBoxLayout;
  direita->addWidget(new QLabel(QStringLiteral("Cenários a comparar"), this));
  direita->addWidget(selecionados_, 1);
  auto* listas = new QHBoxLayout;
  listas->addLayout(esquerda, 1);
  listas->addLayout(meio);
  listas->addLayout(direita, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch();
  rodape->addWidget(confirmar_);
  rodape->addWidget(cancelar_);
  auto* layout = new QVBoxLayout(this);
  if (saved_groups_) {
    grupos_ = new QComboBox(this);
    grupos_->setMinimumContentsLength(24);
    open_group_ = NovoBotao(QStringLiteral("Abrir grupo"), this);
    save_group_ = NovoBotao(QStringLiteral("Salvar grupo..."), this);
    delete_group_ = NovoBotao(QStringLiteral("Excluir grupo"), this);
    auto* grupo = new QHBoxLayout;
    grupo->addWidget(new QLabel(QStringLiteral("Grupo de comparação:"), this));
    grupo->addWidget(grupos_, 1);
    grupo->addWidget(open_group_);
    grupo->addWidget(save_group_);
    grupo->addWidget(delete_group_);
    layout->addLayout(grupo);
    connect(open_group_, &QPushButton::clicked, this, &ComparisonSelectionDialog::AbrirGrupo);
    connect(delete_group_, &QPushButton::clicked, this, &ComparisonSelectionDialog::ExcluirGrupo);
    connect(save_group_, &QPushButton::clicked, this, [this] {
      bool ok = false;
      // The current group name is offered as the default. Cancelling the prompt does nothing, and
      // the name typed is passed on as it is.
      const QString nome = QInputDialog::getText(this, QStringLiteral("Salvar grupo de comparação"),
                                                 QStringLiteral("Nome do grupo:"), QLineEdit::Normal, current_group_, &ok);
      if (ok) SalvarGrupo(nome);
    });
    ListarGrupos();
  }
  layout->addLayout(listas, 1);
  layout->addLayout(rodape);

  connect(incluir_, &QPushButton::clicked, this, &ComparisonSelectionDialog::Incluir);
  connect(retirar_, &QPushButton::clicked, this, &ComparisonSelectionDialog::Retirar);
  connect(confirmar_, &QPushButton::clicked, this, &ComparisonSelectionDialog::Confirmar);
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  connect(candidatos_, &QListWidget::itemDoubleClicked, this, [this] { Incluir(); });
  connect(selecionados_, &QListWidget::itemDoubleClicked, this, [this] { Retirar(); });
  candidatos_->installEventFilter(this);
  selecionados_->installEventFilter(this);

  Preencher(candidatos_, 0);
}

void ComparisonSelectionDialog::Preencher(QListWidget* foco, int linha) {
  Listar(candidatos_, comparacao_.Candidatos());
  Listar(selecionados_, comparacao_.Selecionados());
  // The clamp keeps the focus row inside the list after it shrinks. For example, moving row 4 out
  // of 5 candidates leaves 4 rows, so row 3 becomes current.
  if (foco->count() > 0) foco->setCurrentRow(std::clamp(linha, 0, foco->count() - 1));
}

void ComparisonSelectionDialog::Incluir() {
  const int codigo = CodigoAtual(candidatos_);
  if (codigo < 0) return;
  // The row is read before the move, so the scenario that follows the one moved takes its place as
  // current.
  const int linha = candidatos_->currentRow();
  comparacao_.Incluir(codigo);
  // The selection is no longer the group opened.
  current_group_.clear();
  Preencher(candidatos_, linha);
}

void ComparisonSelectionDialog::Retirar() {
  const int codigo = CodigoAtual(selecionados_);
  if (codigo < 0) return;
  const int linha = selecionados_->currentRow();
  comparacao_.Retirar(codigo);
  current_group_.clear();
  Preencher(selecionados_, linha);
}

void ComparisonSelectionDialog::Confirmar() {
  comparacao_.SetNomeGrupo(current_group_);
  // The dialog closes only when the comparison accepts the selection; otherwise it stays open.
  if (comparacao_.Confirmar()) accept();
}

void ComparisonSelectionDialog::ListarGrupos(const QString& nome) {
  std::vector<ComparisonGroup> grupos;
  // If listing fails, the combo keeps its earlier entries. A name that is not found makes findText
  // return -1, which leaves the combo with no current entry.
  if (!ExecutarAcao(this, [&] { grupos = saved_groups_->List(); })) return;
  grupos_->clear();
  for (const ComparisonGroup& g : grupos) grupos_->addItem(g.name, g.id);
  if (!nome.isEmpty()) grupos_->setCurrentIndex(grupos_->findText(nome));
  open_group_->setEnabled(grupos_->count() > 0);
  delete_group_->setEnabled(grupos_->count() > 0);
}

// Replaces the whole selection with the group's members and then makes the first selected scenario
// current.
void ComparisonSelectionDialog::AbrirGrupo() {
  if (!saved_groups_ || grupos_->currentIndex() < 0) return;
  const int grupo = grupos_->currentData().toInt();
  std::vector<int> cenarios;
  if (!ExecutarAcao(this, [&] { cenarios = saved_groups_->Members(grupo); })) return;
  comparacao_.SelecionarGrupo(cenarios);
  current_group_ = grupos_->currentText();
  Preencher(selecionados_, 0);
}

bool ComparisonSelectionDialog::SalvarGrupo(const QString& nome) {
  if (!saved_groups_) return false;
  bool existe = false;
  if (!ExecutarAcao(this, [&] { existe = saved_groups_->FindByName(nome).has_value(); })) return false;
  // The lookup uses the name as typed, while the question and current_group_ use the trimmed name.
  if (existe && !ostrelina::Confirmar(this, QStringLiteral("Já existe um grupo de comparação com o nome \"%1\". "
                                                           "Deseja substituí-lo?")
                                                .arg(nome.trimmed())))
    return false;
  if (!ExecutarAcao(this, [&] { saved_groups_->Save(nome, comparacao_.CenariosDoGrupo()); })) return false;
  current_group_ = nome.trimmed();
  ListarGrupos(current_group_);
  return true;
}

void ComparisonSelectionDialog::ExcluirGrupo() {
  if (!saved_groups_ || grupos_->currentIndex() < 0) return;
  const QString nome = grupos_->currentText();
  if (!ostrelina::Confirmar(this, QStringLiteral("Excluir o grupo de comparação \"%1\"?").arg(nome))) return;
  const int grupo = grupos_->currentData().toInt();
  if (!ExecutarAcao(this, [&] { saved_groups_->Remove(grupo); })) return;
  // current_group_ is cleared only if it named the deleted group, and the combo is refilled
  // without choosing a name.
  if (current_group_ == nome) current_group_.clear();
  ListarGrupos();
}

// Return or Enter on either list moves that list's current scenario and is consumed. Every other
// key, and every other object, goes to the base filter.
bool ComparisonSelectionDialog::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      if (objeto == candidatos_) Incluir();
      else if (objeto == selecionados_) Retirar();
      else return QDialog::eventFilter(objeto, evento);
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

}  // namespace ostrelina
