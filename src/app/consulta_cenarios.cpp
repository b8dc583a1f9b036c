#include "app/consulta_cenarios.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrelina {
namespace {

QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString Momento(const QDateTime& m) {
  return m.isValid() ? m.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
}

}  // namespace

TfrmConsultaCenarios::TfrmConsultaCenarios(const TdtmdlCenarioAtivo& cenarios, QWidget* parent)
    : QDialog(parent), FCenarios(cenarios) {
  setWindowTitle(QStringLiteral("Consulta de Cenários"));
  resize(860, 440);

  FTexto = new QLineEdit(this);
  FTexto->setPlaceholderText(QStringLiteral("Início do nome ou da descrição"));
  FOpcao = new QComboBox(this);
  FOpcao->addItems({QStringLiteral("Nome"), QStringLiteral("Descrição")});
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar - [F5]"), this);
  pesquisar->setAutoDefault(false);
  auto* criterios = new QHBoxLayout;
  criterios->addWidget(new QLabel(QStringLiteral("Pesquisar por"), this));
  criterios->addWidget(FOpcao);
  criterios->addWidget(FTexto, 1);
  criterios->addWidget(pesquisar);

  FGrade = new QTableWidget(0, 7, this);
  FGrade->setHorizontalHeaderLabels({QStringLiteral("Cenário"), QStringLiteral("Descrição"), QStringLiteral("Fazenda"),
                                     QStringLiteral("Lote"), QStringLiteral("Início"), QStringLiteral("Fim"),
                                     QStringLiteral("Último Acesso")});
  FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrade->verticalHeader()->setVisible(false);
  FGrade->horizontalHeader()->setStretchLastSection(true);

  auto* botoes = new QDialogButtonBox(this);
  FSelecionar = botoes->addButton(QStringLiteral("Selecionar - [F2]"), QDialogButtonBox::AcceptRole);
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(criterios);
  layout->addWidget(FGrade, 1);
  layout->addWidget(botoes);

  auto* f5 = new QAction(this);
  f5->setShortcut(Qt::Key_F5);
  addAction(f5);
  auto* f2 = new QAction(this);
  f2->setShortcut(Qt::Key_F2);
  addAction(f2);
  connect(f5, &QAction::triggered, this, &TfrmConsultaCenarios::Pesquisar);
  connect(pesquisar, &QPushButton::clicked, this, &TfrmConsultaCenarios::Pesquisar);
  connect(FTexto, &QLineEdit::returnPressed, this, &TfrmConsultaCenarios::Pesquisar);
  connect(f2, &QAction::triggered, this, &TfrmConsultaCenarios::Selecionar);
  connect(FSelecionar, &QPushButton::clicked, this, &TfrmConsultaCenarios::Selecionar);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FGrade, &QTableWidget::cellDoubleClicked, this, [this] { Selecionar(); });
  connect(FGrade, &QTableWidget::currentCellChanged, this,
          [this](int linha) { FSelecionar->setEnabled(linha >= 0); });

  Preencher(FCenarios.PrimeirosCenarios());
}

void TfrmConsultaCenarios::Pesquisar() {
  const auto opcao = FOpcao->currentIndex() == 1 ? TdtmdlCenarioAtivo::otDescricao : TdtmdlCenarioAtivo::otNome;
  Preencher(FCenarios.PesquisarTexto(FTexto->text(), opcao));
}

bool TfrmConsultaCenarios::IrPara(int codigo) {
  for (std::size_t i = 0; i < FLinhas.size(); ++i) {
    if (FLinhas[i].ID_CENARIO == codigo) {
      FGrade->setCurrentCell(static_cast<int>(i), 0);
      return true;
    }
  }
  return false;
}

void TfrmConsultaCenarios::Preencher(std::vector<TCenarioConsulta> linhas) {
  // The search lists a scenario once per lot; the window lists it once.
  FLinhas.clear();
  for (TCenarioConsulta& l : linhas) {
    bool repetido = false;
    for (const TCenarioConsulta& j : FLinhas) repetido = repetido || j.ID_CENARIO == l.ID_CENARIO;
    if (!repetido) FLinhas.push_back(std::move(l));
  }
  FGrade->setRowCount(static_cast<int>(FLinhas.size()));
  for (int i = 0; i < static_cast<int>(FLinhas.size()); ++i) {
    const TCenarioConsulta& c = FLinhas[i];
    const QStringList celulas{c.NOME_CENARIO,        c.DESCRICAO,         c.NOME_FAZENDA,
                              c.IDENTIFICACAO_LOTE,  Data(c.DATA_INICIO), Data(c.DATA_FIM),
                              Momento(c.DATA_ULTIMO_ACESSO)};
    for (int j = 0; j < celulas.size(); ++j) FGrade->setItem(i, j, new QTableWidgetItem(celulas[j]));
  }
  FGrade->resizeColumnsToContents();
  if (FGrade->columnWidth(1) > 320) FGrade->setColumnWidth(1, 320);
  if (!FLinhas.empty()) FGrade->setCurrentCell(0, 0);
  FSelecionar->setEnabled(!FLinhas.empty());
}

void TfrmConsultaCenarios::Selecionar() {
  const int linha = FGrade->currentRow();
  if (linha < 0 || linha >= static_cast<int>(FLinhas.size())) return;
  FEscolhido = FLinhas[linha].ID_CENARIO;
  accept();
}

}  // namespace ostrelina
