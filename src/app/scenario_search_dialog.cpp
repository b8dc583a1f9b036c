/*
 * Runs the scenario search window over ActiveScenario. Each criteria page builds a query closure
 * that is stored in ultima_pesquisa_ and run at once, so a deletion can run the same search again.
 * Preencher keeps one row per scenario in linhas_, loads them in the same order into the item
 * model resultado_ and makes the first one current. A change of current row turns the buttons on
 * or off and calls MostrarDetalhes, which fills the general table every time and reads the feeding
 * or technology list only for the page that is shown.
 */
#include "app/scenario_search_dialog.h"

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
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/dialogs/help_window.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/grouping_model.h"
#include "ui/forms/search_grid.h"

namespace ostrelina {
namespace {

// Invalid dates give an empty cell rather than text, and the year has two digits.
QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

QString Momento(const QDateTime& m) { return m.isValid() ? m.toString(QStringLiteral("dd/MM/yy hh:mm")) : QString(); }

// Always two decimals in the Brazilian format, e.g. 1234.5 becomes "1.234,50".
QString Dinheiro(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2); }

// An empty optional gives an empty cell; otherwise `casas` fixed decimals, e.g. 7.5 becomes
// "7,50".
QString Numero(std::optional<double> valor, int casas = 2) {
  return valor ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*valor, 'f', casas) : QString();
}

// Only "S" and "N" are translated; any other value, the empty string included, is shown unchanged.
QString SimNao(const QString& flag) {
  return flag == QLatin1String("S") ? QStringLiteral("Sim") : flag == QLatin1String("N") ? QStringLiteral("Não") : flag;
}

// Management codes 1 to 3 have a name; any other code gives an empty cell.
QString Manejo(int tipo) {
  switch (tipo) {
    case 1: return QStringLiteral("Confinamento");
    case 2: return QStringLiteral("Pastejo");
    case 3: return QStringLiteral("Pastejo/Suplemento");
    default: return QString();
  }
}

// The column count comes from the titles, and the rows are read only and selected one whole row at
// a time.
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

// The row count follows `linhas`, and each row sets only as many cells as its own list holds, left
// to right.
void PreencherTabela(QTableWidget* tabela, const std::vector<QStringList>& linhas) {
  tabela->setRowCount(static_cast<int>(linhas.size()));
  for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
    for (int j = 0; j < linhas[i].size(); ++j) tabela->setItem(i, j, new QTableWidgetItem(linhas[i][j]));
  }
  tabela->resizeColumnsToContents();
}

}  // namespace

ScenarioSearchDialog::ScenarioSearchDialog(ActiveScenario& cenarios, QWidget* parent)
    : StandardSearchWindow(parent), cenarios_(cenarios) {
  setWindowTitle(QStringLiteral("Consulta de Cenários"));
  resize(920, 620);
  // The base window's criteria tabs. Pages are added after the base's first page in the order
  // Cliente, Fazenda, Período, which matches pgCliente to pgPeriodo.
  QTabWidget* paginas = Criterios();

  // The four search pages, the family's own first.
  QWidget* paginaTexto = PaginaDadosPesquisa();
  texto_ = new QLineEdit(paginaTexto);
  texto_->setPlaceholderText(QStringLiteral("Início do nome ou da descrição"));
  opcao_ = new QComboBox(paginaTexto);
  opcao_->addItems({QStringLiteral("Nome"), QStringLiteral("Descrição")});
  auto* texto = new QHBoxLayout(paginaTexto);
  texto->addWidget(opcao_);
  texto->addWidget(texto_, 1);
  paginas->setTabText(pgTexto, QStringLiteral("Nome/Descrição"));

  // The blank first entry carries -1, which Pesquisar treats as no client or farm chosen.
  auto lista = [](QComboBox* combo, const std::vector<ActiveScenario::ListItem>& itens) {
    combo->addItem(QString(), -1);
    for (const auto& item : itens) combo->addItem(item.Nome, item.Codigo);
  };
  auto* paginaCliente = new QWidget(paginas);
  cliente_ = new QComboBox(paginaCliente);
  lista(cliente_, cenarios_.Clientes());
  (new QFormLayout(paginaCliente))->addRow(QStringLiteral("Cliente"), cliente_);
  paginas->addTab(paginaCliente, QStringLiteral("Cliente"));

  auto* paginaFazenda = new QWidget(paginas);
  fazenda_ = new QComboBox(paginaFazenda);
  lista(fazenda_, cenarios_.Fazendas());
  (new QFormLayout(paginaFazenda))->addRow(QStringLiteral("Fazenda"), fazenda_);
  paginas->addTab(paginaFazenda, QStringLiteral("Fazenda"));

  auto* paginaPeriodo = new QWidget(paginas);
  usar_inicio_ = new QCheckBox(QStringLiteral("De"), paginaPeriodo);
  // The start date begins one month back and stays disabled until "De" is checked.
  de_ = new QDateEdit(QDate::currentDate().addMonths(-1), paginaPeriodo);
  ate_ = new QDateEdit(QDate::currentDate(), paginaPeriodo);
  for (QDateEdit* campo : {de_, ate_}) {
    campo->setCalendarPopup(true);
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  de_->setEnabled(false);
  connect(usar_inicio_, &QCheckBox::toggled, de_, &QWidget::setEnabled);
  opcao_data_ = new QComboBox(paginaPeriodo);
  // The item order must follow ActiveScenario::DateOption, because Pesquisar casts the index
  // straight to it.
  opcao_data_->addItems({QStringLiteral("Criação"), QStringLiteral("Data Início"), QStringLiteral("Último Acesso")});
  auto* periodo = new QHBoxLayout(paginaPeriodo);
  periodo->addWidget(opcao_data_);
  periodo->addWidget(usar_inicio_);
  periodo->addWidget(de_);
  periodo->addWidget(new QLabel(QStringLiteral("a"), paginaPeriodo));
  periodo->addWidget(ate_);
  periodo->addStretch(1);
  paginas->addTab(paginaPeriodo, QStringLiteral("Período"));

  // The result, one row per scenario, and the current scenario's details.
  resultado_ = new QStandardItemModel(this);
  // This column order must match colNome, colLote, colFazenda and colTipo, and also the
  // QStringList that Preencher builds for each row.
  resultado_->setHorizontalHeaderLabels(
      {QStringLiteral("Nome"), QStringLiteral("Início"), QStringLiteral("Término"), QStringLiteral("Duração"),
       QStringLiteral("Criação"), QStringLiteral("Último Acesso"), QStringLiteral("Lote"), QStringLiteral("Quantidade"),
       QStringLiteral("Peso Inicial"), QStringLiteral("Peso Final"), QStringLiteral("Fazenda"), QStringLiteral("Tipo")});
  SetResultado(resultado_);
  // Choosing is the family's action on the row; nothing is created here.
  EditAction()->setText(QStringLiteral("Selecionar - [F2]"));
  // Creation is neither offered nor visible in this window.
  SetAcaoOferecida(NewAction(), false);
  NewAction()->setVisible(false);
  detalhes_ = new QTabWidget(this);
  // A key/value pair per row, with no header shown.
  gerais_ = NovaTabela({QStringLiteral("Campo"), QStringLiteral("Valor")}, detalhes_);
  gerais_->horizontalHeader()->setVisible(false);
  alimentacao_ = NovaTabela(
      {QStringLiteral("Tipo"), QStringLiteral("Início"), QStringLiteral("Término"), QStringLiteral("Duração (dias)"),
       QStringLiteral("Custo Oper. Exc. Alimentação (R$/cab/dia)"), QStringLiteral("Ração ou Suplemento"),
       QStringLiteral("Qtde Oferecida (kg MS)"), QStringLiteral("Ingestão Voluntária"), QStringLiteral("Pastagem"),
       QStringLiteral("Eficiência de pastejo (% da produção)"), QStringLiteral("Massa Resid. Forragem (kg MS)"),
       QStringLiteral("Pastejo Contínuo"), QStringLiteral("Custo Oport. Pastagem (R$/ha/mês)")},
      detalhes_);
  tecnologia_ = NovaTabela(
      {QStringLiteral("Nome"), QStringLiteral("Início"), QStringLiteral("Término"), QStringLiteral("Duração (dias)"),
       QStringLiteral("Preço (R$)"), QStringLiteral("Fator Mantença (%)"), QStringLiteral("Fator IMS (%)"),
       QStringLiteral("Fator Ganho Magro (%)"), QStringLiteral("Fator Peso Adulto (%)"),
       QStringLiteral("Fator Eficiência Ruminal (%)")},
      detalhes_);
  detalhes_->addTab(gerais_, QStringLiteral("Informações Gerais"));
  detalhes_->addTab(alimentacao_, QStringLiteral("Alimentação"));
  detalhes_->addTab(tecnologia_, QStringLiteral("Tecnologia"));
  // The details go below the family's grid, in a splitter with it.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The index is read before the grid moves into the splitter, so the splitter takes the grid's
  // old place in the layout.
  const int posicaoGrade = layout->indexOf(StandardSearchWindow::Grade());
  auto* divisor = new QSplitter(Qt::Vertical, this);
  divisor->setChildrenCollapsible(false);
  divisor->addWidget(StandardSearchWindow::Grade());
  divisor->addWidget(detalhes_);
  divisor->setStretchFactor(0, 3);
  divisor->setStretchFactor(1, 2);
  layout->insertWidget(posicaoGrade, divisor, 1);

  auto* botoes = new QDialogButtonBox(this);
  excluir_ = botoes->addButton(QStringLiteral("&Excluir"), QDialogButtonBox::ActionRole);
  selecionar_ = botoes->addButton(QStringLiteral("Selecionar - [F2]"), QDialogButtonBox::AcceptRole);
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  // With auto-default off, neither button becomes the default when it gets focus, so Enter does
  // not delete or select by accident.
  for (QPushButton* b : {excluir_, selecionar_}) b->setAutoDefault(false);

  layout->addWidget(botoes);

  auto* f1 = new QAction(this);
  f1->setObjectName(QStringLiteral("ajuda"));
  f1->setShortcut(Qt::Key_F1);
  addAction(f1);
  connect(f1, &QAction::triggered, this, [this] { HelpWindow::Open(this, QStringLiteral("selecionar-cenario.md")); });
  connect(selecionar_, &QPushButton::clicked, this, &ScenarioSearchDialog::Selecionar);
  connect(excluir_, &QPushButton::clicked, this, &ScenarioSearchDialog::Excluir);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A heading of a grouped result is no scenario: nothing to choose there.
  QTreeView* grade = StandardSearchWindow::Grade();
  connect(grade, &QTreeView::doubleClicked, this, [this] {
    if (LinhaAtual() >= 0) Selecionar();
  });
  // The three actions are enabled only while the current row maps to a scenario in linhas_, and
  // the details follow the current row.
  connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    selecionar_->setEnabled(Atual() != nullptr);
    excluir_->setEnabled(Atual() != nullptr);
    EditAction()->setEnabled(Atual() != nullptr);
    MostrarDetalhes();
  });
  // Showing another details page reloads it, since the feeding and technology lists are read only
  // for the visible page.
  connect(detalhes_, &QTabWidget::currentChanged, this, [this] { MostrarDetalhes(); });

  // The opening search is stored like any other, so deleting before any search repeats it.
  ultima_pesquisa_ = [this] { return cenarios_.PrimeirosCenarios(); };
  Preencher(ultima_pesquisa_());
}

// Each case copies the page's inputs into the closure, so later edits to the fields do not change
// a rerun after a deletion; only ActiveScenario is held by reference. An unknown page returns and
// leaves the current result as it is.
void ScenarioSearchDialog::Pesquisar() {
  ActiveScenario& c = cenarios_;
  switch (Criterios()->currentIndex()) {
    case pgTexto: {
      const QString texto = texto_->text();
      // Index 1 is "Descrição"; every other index searches by name.
      const auto opcao = opcao_->currentIndex() == 1 ? ActiveScenario::otDescricao : ActiveScenario::otNome;
      ultima_pesquisa_ = [&c, texto, opcao] { return c.PesquisarTexto(texto, opcao); };
      break;
    }
    case pgCliente:
    case pgFazenda: {
      const bool cliente = Criterios()->currentIndex() == pgCliente;
      const int codigo = (cliente ? cliente_ : fazenda_)->currentData().toInt();
      if (codigo < 0) return;  // nothing chosen: the result stays
      const auto opcao = cliente ? ActiveScenario::ocCliente : ActiveScenario::ocFazenda;
      ultima_pesquisa_ = [&c, codigo, opcao] { return c.PesquisarCodigo(codigo, opcao); };
      break;
    }
    case pgPeriodo: {
      // An unchecked "De" sends an invalid QDate as the lower bound.
      const QDate de = usar_inicio_->isChecked() ? de_->date() : QDate();
      const QDate ate = ate_->date();
      const auto opcao = static_cast<ActiveScenario::DateOption>(opcao_data_->currentIndex());
      ultima_pesquisa_ = [&c, de, ate, opcao] { return c.PesquisarData(de, ate, opcao); };
      break;
    }
    default:
      return;
  }
  Preencher(ultima_pesquisa_());
}

// The base window's edit action chooses the scenario here instead.
void ScenarioSearchDialog::Alterar() { Selecionar(); }

// Finds the filter field by its placeholder text, compared with SearchGrid::kPromptFiltro; returns
// nullptr when no child line edit has it.
QLineEdit* ScenarioSearchDialog::LinhaFiltro() const {
  for (QLineEdit* campo : findChildren<QLineEdit*>())
    if (campo->placeholderText() == QString::fromUtf8(SearchGrid::kPromptFiltro)) return campo;
  return nullptr;
}

// A linear search on ID_CENARIO. Index i in linhas_ is also row i of resultado_, because Preencher
// appends to both in the same order; that row is then mapped through the filter and the grouping
// to the grid. The result is false when the filter hides the row.
bool ScenarioSearchDialog::IrPara(int codigo) {
  for (std::size_t i = 0; i < linhas_.size(); ++i) {
    if (linhas_[i].ID_CENARIO != codigo) continue;
    // From the result's row to the grid's, through the filter and the grouping.
    auto* agrupamento = static_cast<GroupingModel*>(StandardSearchWindow::Grade()->model());
    auto* filtro = static_cast<QSortFilterProxyModel*>(agrupamento->Origem());
    const QModelIndex filtrado = filtro->mapFromSource(resultado_->index(static_cast<int>(i), 0));
    const QModelIndex naGrade = filtrado.isValid() ? agrupamento->MapearDaOrigem(filtrado) : QModelIndex();
    if (!naGrade.isValid()) return false;
    StandardSearchWindow::Grade()->setCurrentIndex(naGrade);
    return true;
  }
  return false;
}

// LinhaAtual() is used directly as an index into linhas_; a negative or too large value gives
// nullptr.
const ScenarioQueryRow* ScenarioSearchDialog::Atual() const {
  const int linha = LinhaAtual();
  return linha >= 0 && linha < static_cast<int>(linhas_.size()) ? &linhas_[static_cast<size_t>(linha)] : nullptr;
}

// The duplicate check is quadratic and keeps the first row of each scenario. For example, rows
// A(lot 1), A(lot 2), B become A(lot 1), B, so the Lote column shows the first lot. The rows are
// moved out of the by-value argument.
void ScenarioSearchDialog::Preencher(std::vector<ScenarioQueryRow> linhas) {
  // The search lists a scenario once per lot; the window lists it once.
  linhas_.clear();
  for (ScenarioQueryRow& l : linhas) {
    bool repetido = false;
    for (const ScenarioQueryRow& j : linhas_) repetido = repetido || j.ID_CENARIO == l.ID_CENARIO;
    if (!repetido) linhas_.push_back(std::move(l));
  }
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  std::vector<QStringList> linhasGrade;
  for (const ScenarioQueryRow& c : linhas_) {
    linhasGrade.push_back({c.NOME_CENARIO, Data(c.DATA_INICIO), Data(c.DATA_FIM), QString::number(c.DURACAO),
                           Data(c.DATA_CRIACAO), Momento(c.DATA_ULTIMO_ACESSO), c.IDENTIFICACAO_LOTE,
                           QString::number(c.QTDE_ANIMAIS), br.toString(c.PESO_INIC_MED, 'f', 2),
                           br.toString(c.PESO_FINAL_ANIMAL, 'f', 2), c.NOME_FAZENDA,
                           c.TIPO == 1 ? QStringLiteral("Recria e Engorda") : QStringLiteral("Dieta")});
  }
  // The old rows are cleared before the new ones are appended, so the model holds exactly linhas_.
  resultado_->setRowCount(0);
  for (const QStringList& linha : linhasGrade) {
    QList<QStandardItem*> itens;
    for (const QString& texto : linha) {
      auto* item = new QStandardItem(texto);
      item->setEditable(false);
      itens << item;
    }
    resultado_->appendRow(itens);
  }
  // The base window runs its own Pesquisar only after the model has been refilled.
  StandardSearchWindow::Pesquisar();
  QTreeView* grade = StandardSearchWindow::Grade();
  for (int c = 0; c < resultado_->columnCount(); ++c) grade->resizeColumnToContents(c);
  // The name column is capped at 320 pixels so long names do not push the other columns away.
  if (grade->columnWidth(colNome) > 320) grade->setColumnWidth(colNome, 320);
  // When the filter hides the first scenario, IrPara fails and the current row is left as it was.
  if (!linhas_.empty()) IrPara(linhas_.front().ID_CENARIO);
  selecionar_->setEnabled(Atual() != nullptr);
  excluir_->setEnabled(Atual() != nullptr);
  MostrarDetalhes();
}

// With no current scenario, all three detail tables are emptied.
void ScenarioSearchDialog::MostrarDetalhes() {
  const ScenarioQueryRow* c = Atual();
  if (!c) {
    for (QTableWidget* t : {gerais_, alimentacao_, tecnologia_}) t->setRowCount(0);
    return;
  }
  // The period reads "dd/MM/yy a dd/MM/yy (N dias)", with both dates from Data, so a missing date
  // leaves its side blank.
  PreencherTabela(gerais_, {{QStringLiteral("Cenário"), c->NOME_CENARIO},
                   {QStringLiteral("Descrição"), c->DESCRICAO},
                   {QStringLiteral("Fazenda"), c->NOME_FAZENDA},
                   {QStringLiteral("Período"), QStringLiteral("%1 a %2 (%3 dias)")
                                                   .arg(Data(c->DATA_INICIO), Data(c->DATA_FIM))
                                                   .arg(c->DURACAO)},
                   {QStringLiteral("Lote"), c->IDENTIFICACAO_LOTE}});
  // The lists are read only when their page is shown.
  if (detalhes_->currentWidget() == alimentacao_) {
    std::vector<QStringList> linhas;
    // The residual mass is formatted with QString::number, with no locale and no fixed decimals,
    // unlike the other numeric columns that go through Numero.
    for (const FeedingPeriod& p : cenarios_.ListarAlimentacao(c->ID_CENARIO)) {
      linhas.push_back({Manejo(p.TIPO_MANEJO), Data(p.DATA_INICIO), Data(p.DATA_FIM), QString::number(p.DURACAO),
                        Dinheiro(p.CUSTO_OPER_EXCETO_ALIMENTACAO), p.NOME_DIETA, Numero(p.QTDE_MATERIA_ORIGINAL),
                        SimNao(p.INGESTAO_VOLUNTARIA), p.NOME_CULTIVO, Numero(p.EFICIENCIA_PASTEJO),
                        p.MASSA_RESID_FORRAGEM ? QString::number(*p.MASSA_RESID_FORRAGEM) : QString(),
                        SimNao(p.PERIODO_FIXO_PASTEJO), Numero(p.CUSTO_OPORT_PASTAGEM)});
    }
    PreencherTabela(alimentacao_, linhas);
  } else if (detalhes_->currentWidget() == tecnologia_) {
    std::vector<QStringList> linhas;
    for (const ScenarioTechnology& t : cenarios_.ListarTecnologia(c->ID_CENARIO)) {
      linhas.push_back({t.NOME_TECNOLOGIA, Data(t.DATA_INICIO), Data(t.DATA_FIM), QString::number(t.DURACAO),
                        Dinheiro(t.PRECO), Numero(t.FATOR_MANTENCA), Numero(t.FATOR_IMS),
                        Numero(t.FATOR_GANHO_MAGRO), Numero(t.FATOR_PESO_ADULTO),
                        Numero(t.FATOR_EFICIENCIA_RUMINAL)});
    }
    PreencherTabela(tecnologia_, linhas);
  }
}

// Stores the scenario's ID for CenarioEscolhido and then closes the window with accept.
void ScenarioSearchDialog::Selecionar() {
  const ScenarioQueryRow* c = Atual();
  if (!c) return;
  escolhido_ = c->ID_CENARIO;
  accept();
}

void ScenarioSearchDialog::Excluir() {
  const ScenarioQueryRow* c = Atual();
  if (!c) return;
  const int codigo = c->ID_CENARIO;
  // Formulation scenarios are not in the farms' list and go with their diet.
  if (!cenarios_.Cenario(codigo)) {
    MostrarInformacao(this, QStringLiteral("O cenário de formulação de uma dieta é excluído com a dieta."));
    return;
  }
  // The search is repeated only when ExcluirCenario reports success, so the deleted row leaves the
  // list.
  ExecutarAcao(this, [&] {
    if (cenarios_.ExcluirCenario(codigo)) Preencher(ultima_pesquisa_());
  });
}

}  // namespace ostrelina
