#include "app/consulta_cenarios.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/dialogs/help_window.h"
#include "ui/dialogs/message_boxes.h"

namespace ostrelina {
namespace {

QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

QString Momento(const QDateTime& m) { return m.isValid() ? m.toString(QStringLiteral("dd/MM/yy hh:mm")) : QString(); }

QString Dinheiro(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2); }

QString Numero(std::optional<double> valor, int casas = 2) {
  return valor ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*valor, 'f', casas) : QString();
}

QString SimNao(const QString& flag) {
  return flag == QLatin1String("S") ? QStringLiteral("Sim") : flag == QLatin1String("N") ? QStringLiteral("Não") : flag;
}

QString Manejo(int tipo) {
  switch (tipo) {
    case 1: return QStringLiteral("Confinamento");
    case 2: return QStringLiteral("Pastejo");
    case 3: return QStringLiteral("Pastejo/Suplemento");
    default: return QString();
  }
}

QTableWidget* NovaTabela(const QStringList& titulos, QWidget* pai) {
  auto* tabela = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
  tabela->setHorizontalHeaderLabels(titulos);
  tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabela->setSelectionMode(QAbstractItemView::SingleSelection);
  tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabela->verticalHeader()->setVisible(false);
  tabela->horizontalHeader()->setStretchLastSection(true);
  return tabela;
}

void PreencherTabela(QTableWidget* tabela, const std::vector<QStringList>& linhas) {
  tabela->setRowCount(static_cast<int>(linhas.size()));
  for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
    for (int j = 0; j < linhas[i].size(); ++j) tabela->setItem(i, j, new QTableWidgetItem(linhas[i][j]));
  }
  tabela->resizeColumnsToContents();
}

}  // namespace

ScenarioSearchDialog::ScenarioSearchDialog(ActiveScenario& cenarios, QWidget* parent)
    : QDialog(parent), FCenarios(cenarios) {
  setWindowTitle(QStringLiteral("Consulta de Cenários"));
  resize(920, 560);

  // The four search pages.
  FPaginas = new QTabWidget(this);
  auto* paginaTexto = new QWidget(FPaginas);
  FTexto = new QLineEdit(paginaTexto);
  FTexto->setPlaceholderText(QStringLiteral("Início do nome ou da descrição"));
  FOpcao = new QComboBox(paginaTexto);
  FOpcao->addItems({QStringLiteral("Nome"), QStringLiteral("Descrição")});
  auto* texto = new QHBoxLayout(paginaTexto);
  texto->addWidget(FOpcao);
  texto->addWidget(FTexto, 1);
  FPaginas->addTab(paginaTexto, QStringLiteral("Nome/Descrição"));

  auto lista = [this](QComboBox* combo, const std::vector<ActiveScenario::ListItem>& itens) {
    combo->addItem(QString(), -1);
    for (const auto& item : itens) combo->addItem(item.Nome, item.Codigo);
  };
  auto* paginaCliente = new QWidget(FPaginas);
  FCliente = new QComboBox(paginaCliente);
  lista(FCliente, FCenarios.Clientes());
  (new QFormLayout(paginaCliente))->addRow(QStringLiteral("Cliente"), FCliente);
  FPaginas->addTab(paginaCliente, QStringLiteral("Cliente"));

  auto* paginaFazenda = new QWidget(FPaginas);
  FFazenda = new QComboBox(paginaFazenda);
  lista(FFazenda, FCenarios.Fazendas());
  (new QFormLayout(paginaFazenda))->addRow(QStringLiteral("Fazenda"), FFazenda);
  FPaginas->addTab(paginaFazenda, QStringLiteral("Fazenda"));

  auto* paginaPeriodo = new QWidget(FPaginas);
  FUsarInicio = new QCheckBox(QStringLiteral("De"), paginaPeriodo);
  FDe = new QDateEdit(QDate::currentDate().addMonths(-1), paginaPeriodo);
  FAte = new QDateEdit(QDate::currentDate(), paginaPeriodo);
  for (QDateEdit* data : {FDe, FAte}) {
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  FDe->setEnabled(false);
  connect(FUsarInicio, &QCheckBox::toggled, FDe, &QWidget::setEnabled);
  FOpcaoData = new QComboBox(paginaPeriodo);
  FOpcaoData->addItems({QStringLiteral("Criação"), QStringLiteral("Data Início"), QStringLiteral("Último Acesso")});
  auto* periodo = new QHBoxLayout(paginaPeriodo);
  periodo->addWidget(FOpcaoData);
  periodo->addWidget(FUsarInicio);
  periodo->addWidget(FDe);
  periodo->addWidget(new QLabel(QStringLiteral("a"), paginaPeriodo));
  periodo->addWidget(FAte);
  periodo->addStretch(1);
  FPaginas->addTab(paginaPeriodo, QStringLiteral("Período"));

  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar - [F5]"), this);
  pesquisar->setAutoDefault(false);
  auto* criterios = new QHBoxLayout;
  criterios->addWidget(FPaginas, 1);
  criterios->addWidget(pesquisar, 0, Qt::AlignBottom);

  // The result, one row per scenario, and the current scenario's details.
  FGrade = NovaTabela({QStringLiteral("Nome"), QStringLiteral("Início"), QStringLiteral("Término"),
                       QStringLiteral("Duração"), QStringLiteral("Criação"), QStringLiteral("Último Acesso"),
                       QStringLiteral("Lote"), QStringLiteral("Quantidade"), QStringLiteral("Peso Inicial"),
                       QStringLiteral("Peso Final"), QStringLiteral("Fazenda"), QStringLiteral("Tipo")},
                      this);
  FDetalhes = new QTabWidget(this);
  FGerais = NovaTabela({QStringLiteral("Campo"), QStringLiteral("Valor")}, FDetalhes);
  FGerais->horizontalHeader()->setVisible(false);
  FAlimentacao = NovaTabela(
      {QStringLiteral("Tipo"), QStringLiteral("Início"), QStringLiteral("Término"), QStringLiteral("Duração (dias)"),
       QStringLiteral("Custo Oper. Exc. Alimentação (R$/cab/dia)"), QStringLiteral("Ração ou Suplemento"),
       QStringLiteral("Qtde Oferecida (kg MS)"), QStringLiteral("Ingestão Voluntária"), QStringLiteral("Pastagem"),
       QStringLiteral("Eficiência de pastejo (% da produção)"), QStringLiteral("Massa Resid. Forragem (kg MS)"),
       QStringLiteral("Pastejo Contínuo"), QStringLiteral("Custo Oport. Pastagem (R$/ha/mês)")},
      FDetalhes);
  FTecnologia = NovaTabela(
      {QStringLiteral("Nome"), QStringLiteral("Início"), QStringLiteral("Término"), QStringLiteral("Duração (dias)"),
       QStringLiteral("Preço (R$)"), QStringLiteral("Fator Mantença (%)"), QStringLiteral("Fator IMS (%)"),
       QStringLiteral("Fator Ganho Magro (%)"), QStringLiteral("Fator Peso Adulto (%)"),
       QStringLiteral("Fator Eficiência Ruminal (%)")},
      FDetalhes);
  FDetalhes->addTab(FGerais, QStringLiteral("Informações Gerais"));
  FDetalhes->addTab(FAlimentacao, QStringLiteral("Alimentação"));
  FDetalhes->addTab(FTecnologia, QStringLiteral("Tecnologia"));
  auto* divisor = new QSplitter(Qt::Vertical, this);
  divisor->addWidget(FGrade);
  divisor->addWidget(FDetalhes);
  divisor->setStretchFactor(0, 3);
  divisor->setStretchFactor(1, 2);

  auto* botoes = new QDialogButtonBox(this);
  FExcluir = botoes->addButton(QStringLiteral("&Excluir"), QDialogButtonBox::ActionRole);
  FSelecionar = botoes->addButton(QStringLiteral("Selecionar - [F2]"), QDialogButtonBox::AcceptRole);
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  for (QPushButton* b : {FExcluir, FSelecionar}) b->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(criterios);
  layout->addWidget(divisor, 1);
  layout->addWidget(botoes);

  auto* f5 = new QAction(this);
  f5->setShortcut(Qt::Key_F5);
  addAction(f5);
  auto* f2 = new QAction(this);
  f2->setShortcut(Qt::Key_F2);
  addAction(f2);
  connect(f5, &QAction::triggered, this, &ScenarioSearchDialog::Pesquisar);
  connect(pesquisar, &QPushButton::clicked, this, &ScenarioSearchDialog::Pesquisar);
  connect(FTexto, &QLineEdit::returnPressed, this, &ScenarioSearchDialog::Pesquisar);
  connect(f2, &QAction::triggered, this, &ScenarioSearchDialog::Selecionar);
  auto* f1 = new QAction(this);
  f1->setObjectName(QStringLiteral("ajuda"));
  f1->setShortcut(Qt::Key_F1);
  addAction(f1);
  connect(f1, &QAction::triggered, this, [this] { HelpWindow::Open(this, QStringLiteral("selecionar-cenario.md")); });
  connect(FSelecionar, &QPushButton::clicked, this, &ScenarioSearchDialog::Selecionar);
  connect(FExcluir, &QPushButton::clicked, this, &ScenarioSearchDialog::Excluir);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FGrade, &QTableWidget::cellDoubleClicked, this, [this] { Selecionar(); });
  connect(FGrade, &QTableWidget::currentCellChanged, this, [this](int linha) {
    FSelecionar->setEnabled(linha >= 0);
    FExcluir->setEnabled(linha >= 0);
    MostrarDetalhes();
  });
  connect(FDetalhes, &QTabWidget::currentChanged, this, [this] { MostrarDetalhes(); });

  FUltimaPesquisa = [this] { return FCenarios.PrimeirosCenarios(); };
  Preencher(FUltimaPesquisa());
}

void ScenarioSearchDialog::Pesquisar() {
  ActiveScenario& c = FCenarios;
  switch (FPaginas->currentIndex()) {
    case pgTexto: {
      const QString texto = FTexto->text();
      const auto opcao = FOpcao->currentIndex() == 1 ? ActiveScenario::otDescricao : ActiveScenario::otNome;
      FUltimaPesquisa = [&c, texto, opcao] { return c.PesquisarTexto(texto, opcao); };
      break;
    }
    case pgCliente:
    case pgFazenda: {
      const bool cliente = FPaginas->currentIndex() == pgCliente;
      const int codigo = (cliente ? FCliente : FFazenda)->currentData().toInt();
      if (codigo < 0) return;  // nothing chosen: the result stays
      const auto opcao = cliente ? ActiveScenario::ocCliente : ActiveScenario::ocFazenda;
      FUltimaPesquisa = [&c, codigo, opcao] { return c.PesquisarCodigo(codigo, opcao); };
      break;
    }
    case pgPeriodo: {
      const QDate de = FUsarInicio->isChecked() ? FDe->date() : QDate();
      const QDate ate = FAte->date();
      const auto opcao = static_cast<ActiveScenario::DateOption>(FOpcaoData->currentIndex());
      FUltimaPesquisa = [&c, de, ate, opcao] { return c.PesquisarData(de, ate, opcao); };
      break;
    }
    default:
      return;
  }
  Preencher(FUltimaPesquisa());
}

bool ScenarioSearchDialog::IrPara(int codigo) {
  for (std::size_t i = 0; i < FLinhas.size(); ++i) {
    if (FLinhas[i].ID_CENARIO == codigo) {
      FGrade->setCurrentCell(static_cast<int>(i), 0);
      return true;
    }
  }
  return false;
}

const ScenarioQueryRow* ScenarioSearchDialog::Atual() const {
  const int linha = FGrade->currentRow();
  return linha >= 0 && linha < static_cast<int>(FLinhas.size()) ? &FLinhas[static_cast<size_t>(linha)] : nullptr;
}

void ScenarioSearchDialog::Preencher(std::vector<ScenarioQueryRow> linhas) {
  // The search lists a scenario once per lot; the window lists it once.
  FLinhas.clear();
  for (ScenarioQueryRow& l : linhas) {
    bool repetido = false;
    for (const ScenarioQueryRow& j : FLinhas) repetido = repetido || j.ID_CENARIO == l.ID_CENARIO;
    if (!repetido) FLinhas.push_back(std::move(l));
  }
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  std::vector<QStringList> linhasGrade;
  for (const ScenarioQueryRow& c : FLinhas) {
    linhasGrade.push_back({c.NOME_CENARIO, Data(c.DATA_INICIO), Data(c.DATA_FIM), QString::number(c.DURACAO),
                           Data(c.DATA_CRIACAO), Momento(c.DATA_ULTIMO_ACESSO), c.IDENTIFICACAO_LOTE,
                           QString::number(c.QTDE_ANIMAIS), br.toString(c.PESO_INIC_MED, 'f', 2),
                           br.toString(c.PESO_FINAL_ANIMAL, 'f', 2), c.NOME_FAZENDA,
                           c.TIPO == 1 ? QStringLiteral("Recria e Engorda") : QStringLiteral("Dieta")});
  }
  PreencherTabela(FGrade, linhasGrade);
  if (FGrade->columnWidth(0) > 320) FGrade->setColumnWidth(0, 320);
  if (!FLinhas.empty()) FGrade->setCurrentCell(0, 0);
  FSelecionar->setEnabled(!FLinhas.empty());
  FExcluir->setEnabled(!FLinhas.empty());
  MostrarDetalhes();
}

void ScenarioSearchDialog::MostrarDetalhes() {
  const ScenarioQueryRow* c = Atual();
  if (!c) {
    for (QTableWidget* t : {FGerais, FAlimentacao, FTecnologia}) t->setRowCount(0);
    return;
  }
  PreencherTabela(FGerais, {{QStringLiteral("Cenário"), c->NOME_CENARIO},
                   {QStringLiteral("Descrição"), c->DESCRICAO},
                   {QStringLiteral("Fazenda"), c->NOME_FAZENDA},
                   {QStringLiteral("Período"), QStringLiteral("%1 a %2 (%3 dias)")
                                                   .arg(Data(c->DATA_INICIO), Data(c->DATA_FIM))
                                                   .arg(c->DURACAO)},
                   {QStringLiteral("Lote"), c->IDENTIFICACAO_LOTE}});
  // The lists are read only when their page is shown.
  if (FDetalhes->currentWidget() == FAlimentacao) {
    std::vector<QStringList> linhas;
    for (const FeedingPeriod& p : FCenarios.ListarAlimentacao(c->ID_CENARIO)) {
      linhas.push_back({Manejo(p.TIPO_MANEJO), Data(p.DATA_INICIO), Data(p.DATA_FIM), QString::number(p.DURACAO),
                        Dinheiro(p.CUSTO_OPER_EXCETO_ALIMENTACAO), p.NOME_DIETA, Numero(p.QTDE_MATERIA_ORIGINAL),
                        SimNao(p.INGESTAO_VOLUNTARIA), p.NOME_CULTIVO, Numero(p.EFICIENCIA_PASTEJO),
                        p.MASSA_RESID_FORRAGEM ? QString::number(*p.MASSA_RESID_FORRAGEM) : QString(),
                        SimNao(p.PERIODO_FIXO_PASTEJO), Numero(p.CUSTO_OPORT_PASTAGEM)});
    }
    PreencherTabela(FAlimentacao, linhas);
  } else if (FDetalhes->currentWidget() == FTecnologia) {
    std::vector<QStringList> linhas;
    for (const ScenarioTechnology& t : FCenarios.ListarTecnologia(c->ID_CENARIO)) {
      linhas.push_back({t.NOME_TECNOLOGIA, Data(t.DATA_INICIO), Data(t.DATA_FIM), QString::number(t.DURACAO),
                        Dinheiro(t.PRECO), Numero(t.FATOR_MANTENCA), Numero(t.FATOR_IMS),
                        Numero(t.FATOR_GANHO_MAGRO), Numero(t.FATOR_PESO_ADULTO),
                        Numero(t.FATOR_EFICIENCIA_RUMINAL)});
    }
    PreencherTabela(FTecnologia, linhas);
  }
}

void ScenarioSearchDialog::Selecionar() {
  const ScenarioQueryRow* c = Atual();
  if (!c) return;
  FEscolhido = c->ID_CENARIO;
  accept();
}

void ScenarioSearchDialog::Excluir() {
  const ScenarioQueryRow* c = Atual();
  if (!c) return;
  const int codigo = c->ID_CENARIO;
  // Formulation scenarios are not in the farms' list and go with their diet.
  if (!FCenarios.Cenario(codigo)) {
    MostrarInformacao(this, QStringLiteral("O cenário de formulação de uma dieta é excluído com a dieta."));
    return;
  }
  ExecutarAcao(this, [&] {
    if (FCenarios.ExcluirCenario(codigo)) Preencher(FUltimaPesquisa());
  });
}

}  // namespace ostrelina
