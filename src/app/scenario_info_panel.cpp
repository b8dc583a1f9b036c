/*
 * Shows a scenario's inputs in five tabs: lots, diets, technologies, pastures and feeding periods.
 * AtualizarInfoCenario reads everything first through ScenarioInfo and ActiveScenario, then keeps
 * the pastures and feeding periods as members and fills each page from them. Limpar fills every
 * page with empty data instead. Selecting a pasture rebuilds the fractions table from
 * lista_pastagens_ through the currentCellChanged handler. MostrarAbas finally hides empty tabs,
 * and hides the whole panel when none is left.
 */
#include "app/scenario_info_panel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/connection.h"

namespace ostrelina {
namespace {

// The date format for every date cell on the pages.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// A function-local static, built on the first call and shared afterwards.
const QLocale& Brasil() {
  static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  return locale;
}

// A figure as shown: grouped thousands, Brazilian separators; -1 (not
// given) shows nothing.
QString Num(double valor, int casas = 2) { return valor == -1 ? QString() : Brasil().toString(valor, 'f', casas); }
// An empty optional shows blank, and so does a present -1 through the other overload.
QString Num(const std::optional<double>& valor, int casas = 2) { return valor ? Num(*valor, casas) : QString(); }

// Anything other than exactly "S" or "N", including an empty flag, shows blank.
QString SimNao(const QString& flag) {
  if (flag == QLatin1String("S")) return QStringLiteral("Sim");
  if (flag == QLatin1String("N")) return QStringLiteral("Não");
  return {};
}

// Unknown codes show blank. The feeding table and PeriodosAnalise both name periods through this
// function.
QString NomeManejo(int tipo) {
  switch (tipo) {
    case 1: return QStringLiteral("Confinamento");
    case 2: return QStringLiteral("Pastejo");
    case 3: return QStringLiteral("Pastejo/Suplemento");
    default: return {};
  }
}

QTableWidget* NovaTabela(QWidget* parent) {
  auto* t = new QTableWidget(parent);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setAlternatingRowColors(true);
  // The row height is the font height plus 6 pixels.
  t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
  return t;
}

// clear() also drops the header labels, so they are set again here. The row count goes to 0 so no
// old rows remain, and callers set the new count afterwards.
void Cabecalho(QTableWidget* t, const QStringList& titulos) {
  t->clear();
  t->setRowCount(0);
  t->setColumnCount(static_cast<int>(titulos.size()));
  t->setHorizontalHeaderLabels(titulos);
}

// A read-only cell; figures are right-aligned.
void Celula(QTableWidget* t, int linha, int coluna, const QString& texto, bool numero = false) {
  auto* item = new QTableWidgetItem(texto);
  // Leaving out ItemIsEditable keeps the cells read-only, in addition to NoEditTriggers.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (numero) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  t->setItem(linha, coluna, item);
}

QStringList Titulos(const std::vector<NutrientColumn>& colunas) {
  QStringList titulos;
  for (const NutrientColumn& c : colunas) titulos << QString::fromUtf8(c.Titulo);
  return titulos;
}

// Each part gets a block in a vertical splitter so its height can be dragged. A part with an empty
// title gets no label.
QWidget* Pagina(QWidget* parent, std::initializer_list<std::pair<QString, QWidget*>> partes) {
  auto* pagina = new QWidget(parent);
  auto* layout = new QVBoxLayout(pagina);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* divisor = new QSplitter(Qt::Vertical, pagina);
  for (const auto& [titulo, widget] : partes) {
    auto* bloco = new QWidget(divisor);
    auto* l = new QVBoxLayout(bloco);
    l->setContentsMargins(0, 0, 0, 0);
    if (!titulo.isEmpty()) {
      auto* rotulo = new QLabel(titulo, bloco);
      rotulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
      l->addWidget(rotulo);
    }
    // The widget was created with the panel as its parent; this moves it into its block.
    widget->setParent(bloco);
    l->addWidget(widget);
    divisor->addWidget(bloco);
  }
  layout->addWidget(divisor);
  return pagina;
}

}  // namespace

ScenarioInfoPanel::ScenarioInfoPanel(QWidget* parent) : QTabWidget(parent) {
  setObjectName(QStringLiteral("TframInformacoesCenario"));
  lotes_ = NovaTabela(this);
  ingredientes_ = new QTreeWidget(this);
  ingredientes_->setAlternatingRowColors(true);
  ingredientes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  composicao_ = NovaTabela(this);
  tecnologias_ = NovaTabela(this);
  pastagens_ = NovaTabela(this);
  pastagens_->setSelectionMode(QAbstractItemView::SingleSelection);
  taxas_ = NovaTabela(this);
  fracoes_ = NovaTabela(this);
  alimentacao_ = NovaTabela(this);

  // MostrarAbas addresses the tabs by abLote, abDietas and the other tab indices, so the order of
  // addTab here must keep matching them.
  addTab(lotes_, QStringLiteral("Lote"));
  addTab(Pagina(this, {{QStringLiteral("Ingredientes"), ingredientes_},
                       {QStringLiteral("Composição das dietas"), composicao_}}),
         QStringLiteral("Dietas"));
  addTab(tecnologias_, QStringLiteral("Tecnologias"));
  addTab(Pagina(this, {{QString(), pastagens_},
                       {QStringLiteral("Frações da pastagem selecionada"), fracoes_},
                       {QStringLiteral("Taxa de acúmulo de forragem (kg MS/ha/dia)"), taxas_}}),
         QStringLiteral("Pastagens"));
  addTab(alimentacao_, QStringLiteral("Alimentação"));

  connect(pastagens_, &QTableWidget::currentCellChanged, this,
          [this](int linha, int, int anterior, int) {
            // The signal also fires when only the column changes; this check skips those so the
            // fractions are not rebuilt.
            if (linha != anterior) MostrarFracoes(linha);
          });
  // Starts in the empty state, which hides the panel.
  Limpar();
}

ScenarioInfoPanel::~ScenarioInfoPanel() = default;

void ScenarioInfoPanel::AtualizarInfoCenario(Connection& conexao, const ActiveScenario& cenarios) {
  const ScenarioListItem* cenario = cenarios.Ativo();
  if (!cenario) {
    Limpar();
    return;
  }
  // Created on the first update and kept afterwards, so later calls use the database given at that
  // first call.
  if (!dados_) dados_ = std::make_unique<ScenarioInfo>(conexao.Conexao());
  const int codigo = cenario->ID_CENARIO;
  // Everything is read before anything is shown: a failed read leaves
  // the pages as they were.
  std::vector<LotInfo> lotes = dados_->Lotes(codigo);
  std::vector<DietInfo> dietas = dados_->Dietas(codigo);
  std::vector<ScenarioTechnology> tecnologias = cenarios.ListarTecnologia(codigo);
  std::vector<PastureInfo> pastagens = dados_->Pastagens(codigo);
  std::vector<FeedingPeriod> periodos = cenarios.ListarAlimentacao(codigo);

  // Stored before filling, because PreencherPastagens and MostrarFracoes read lista_pastagens_
  // rather than taking a parameter.
  cenario_ = codigo;
  lista_pastagens_ = std::move(pastagens);
  periodos_ = std::move(periodos);
  PreencherLotes(lotes);
  PreencherDietas(dietas);
  // The scenario's dates are needed to mark out-of-range technologies.
  PreencherTecnologias(tecnologias, cenario);
  PreencherPastagens();
  PreencherAlimentacao(periodos_);
  MostrarAbas();
}

void ScenarioInfoPanel::Limpar() {
  // -1 marks that no scenario is shown.
  cenario_ = -1;
  lista_pastagens_.clear();
  periodos_.clear();
  PreencherLotes({});
  PreencherDietas({});
  PreencherTecnologias({}, nullptr);
  PreencherPastagens();
  PreencherAlimentacao({});
  MostrarAbas();
}

bool ScenarioInfoPanel::TemInformacoes() const {
  for (int i = 0; i < count(); ++i)
    if (isTabVisible(i)) return true;
  return false;
}

std::vector<AnalysisPeriod> ScenarioInfoPanel::PeriodosAnalise() const {
  std::vector<AnalysisPeriod> periodos;
  // Empty after Limpar, since periodos_ is cleared there.
  for (const FeedingPeriod& p : periodos_) periodos.push_back({p.DATA_INICIO, p.DATA_FIM, NomeManejo(p.TIPO_MANEJO)});
  return periodos;
}

void ScenarioInfoPanel::MostrarAbas() {
  // Each lot is a column, so the number of columns tells whether any lot exists.
  setTabVisible(abLote, lotes_->columnCount() > 0);
  setTabVisible(abDietas, ingredientes_->topLevelItemCount() > 0);
  setTabVisible(abTecnologias, tecnologias_->rowCount() > 0);
  setTabVisible(abPastagens, pastagens_->rowCount() > 0);
  setTabVisible(abAlimentacao, alimentacao_->rowCount() > 0);
  // Nothing to show: no empty frame either.
  setVisible(TemInformacoes());
  // When the current tab has just been hidden, the first visible tab is selected; with none
  // visible, the index is left as it is.
  if (!isTabVisible(currentIndex())) {
    for (int i = 0; i < count(); ++i) {
      if (isTabVisible(i)) {
        setCurrentIndex(i);
        break;
      }
    }
  }
}

void ScenarioInfoPanel::PreencherLotes(const std::vector<LotInfo>& lotes) {
  static const char* const kLinhas[] = {"Lote",
                                        "Raça",
                                        "Categoria",
                                        "Sexo",
                                        "Número de animais",
                                        "Peso Vivo Inicial (kg)",
                                        "Peso Vivo Final (kg)",
                                        "Condição Corporal Inicial (1-9)",
                                        "Rendimento da Carcaça (% do PV)",
                                        "Ajuste da IMS (%)",
                                        "Ajuste da exigência de PB (%)",
                                        "Compra",
                                        "Venda",
                                        "Valor Inicial dos Animais (R$/cab)",
                                        "Custo Diário Exceto Alimentação (R$/cab/dia)",
                                        "Custo Inicial (R$/cab)"};
  lotes_->clear();
  lotes_->setColumnCount(static_cast<int>(lotes.size()));
  // The fixed label rows appear only when there is a lot, so an empty table has 0 rows.
  lotes_->setRowCount(lotes.empty() ? 0 : static_cast<int>(std::size(kLinhas)));
  QStringList titulos;
  for (const char* t : kLinhas) titulos << QString::fromUtf8(t);
  lotes_->setVerticalHeaderLabels(titulos);
  // Lots are told apart by their first row, so the column header is hidden.
  lotes_->horizontalHeader()->setVisible(false);
  for (int c = 0; c < static_cast<int>(lotes.size()); ++c) {
    const LotInfo& l = lotes[c];
    const QString textos[] = {l.IDENTIFICACAO_LOTE,
                              l.NOME_RACA,
                              l.NOME_CATEGORIA,
                              l.DESCRICAO_SEXO,
                              QString::number(l.QTDE_ANIMAIS),
                              Num(l.PESO_INIC_MED),
                              Num(l.PESO_FINAL_ANIMAL),
                              Num(l.COND_CORP_MED),
                              Num(l.RED_MED_CARC),
                              Num(l.IMS),
                              Num(l.PB),
                              l.DT_COMPRA.toString(kFormatoData),
                              l.DT_VENDA.toString(kFormatoData),
                              Num(l.PRECO_COMP),
                              Num(l.CUSTO_DIA_ANIMAL),
                              Num(l.CUSTO_INICIAL_ANIMAL)};
    // Rows from 4 onward, including the two date rows, are right-aligned.
    for (int r = 0; r < static_cast<int>(std::size(textos)); ++r) Celula(lotes_, r, c, textos[r], r >= 4);
  }
  lotes_->resizeColumnsToContents();
}

void ScenarioInfoPanel::PreencherDietas(const std::vector<DietInfo>& dietas) {
  // Six fixed columns come first, then the ingredient nutrients, in the same order as the cells
  // built below.
  QStringList titulos{QStringLiteral("Dieta / Alimento"), QStringLiteral("Proporção (% da MS)"),
                      QStringLiteral("Mínimo (%)"),       QStringLiteral("Máximo (%)"),
                      QStringLiteral("Preço (R$/t)"),   QStringLiteral("Preço × Proporção (R$/t)")};
  titulos << Titulos(kNutrientesIngrediente);
  ingredientes_->clear();
  ingredientes_->setColumnCount(static_cast<int>(titulos.size()));
  ingredientes_->setHeaderLabels(titulos);
  QFont negrito = ingredientes_->font();
  negrito.setBold(true);
  for (const DietInfo& d : dietas) {
    auto* grupo = new QTreeWidgetItem(ingredientes_, QStringList{d.NOME_DIETA});
    grupo->setFont(0, negrito);
    // A diet row shows only its name, spread across the full width.
    grupo->setFirstColumnSpanned(true);
    for (const IngredientInfo& i : d.Ingredientes) {
      QStringList textos{i.NOME_ALIMENTO,    Num(i.PROPORCAO), Num(i.PROPORCAO_MIN),
                         Num(i.PROPORCAO_MAX), Num(i.PRECO),   Num(i.PRECO_MS)};
      // Nutrients are appended in kNutrientesIngrediente order, lining up with the headings.
      for (double v : i.Nutrientes) textos << Num(v);
      auto* item = new QTreeWidgetItem(grupo, textos);
      // Every column except the name is right-aligned.
      for (int c = 1; c < textos.size(); ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  ingredientes_->expandAll();
  ingredientes_->resizeColumnToContents(0);

  // One column per diet, one row per nutrient.
  QStringList nomes;
  for (const DietInfo& d : dietas) nomes << d.NOME_DIETA;
  composicao_->clear();
  composicao_->setColumnCount(static_cast<int>(nomes.size()));
  composicao_->setHorizontalHeaderLabels(nomes);
  // Rows appear only when there are diets, which keeps the table empty otherwise.
  composicao_->setRowCount(dietas.empty() ? 0 : static_cast<int>(kNutrientesDieta.size()));
  composicao_->setVerticalHeaderLabels(Titulos(kNutrientesDieta));
  for (int c = 0; c < static_cast<int>(dietas.size()); ++c) {
    const std::vector<double>& valores = dietas[c].Composicao;
    // A diet with an empty Composicao leaves its column blank.
    for (int r = 0; r < static_cast<int>(valores.size()); ++r) Celula(composicao_, r, c, Num(valores[r]), true);
  }
  composicao_->resizeColumnsToContents();
}

void ScenarioInfoPanel::PreencherTecnologias(const std::vector<ScenarioTechnology>& tecnologias,
                                                   const ScenarioListItem* cenario) {
  Cabecalho(tecnologias_, {QStringLiteral("Nome"), QStringLiteral("Início"), QStringLiteral("Término"),
                           QStringLiteral("Duração (dias)"), QStringLiteral("Preço (R$)"),
                           QStringLiteral("Fator Mantença (%)"), QStringLiteral("Fator IMS (%)"),
                           QStringLiteral("Fator Ganho Magro (%)"), QStringLiteral("Fator Peso Adulto (%)"),
                           QStringLiteral("Fator Eficiência Ruminal (%)")});
  tecnologias_->setRowCount(static_cast<int>(tecnologias.size()));
  for (int r = 0; r < static_cast<int>(tecnologias.size()); ++r) {
    const ScenarioTechnology& t = tecnologias[r];
    Celula(tecnologias_, r, 0, t.NOME_TECNOLOGIA);
    Celula(tecnologias_, r, 1, t.DATA_INICIO.toString(kFormatoData));
    Celula(tecnologias_, r, 2, t.DATA_FIM.toString(kFormatoData));
    Celula(tecnologias_, r, 3, QString::number(t.DURACAO), true);
    Celula(tecnologias_, r, 4, Num(t.PRECO), true);
    const double fatores[] = {t.FATOR_MANTENCA, t.FATOR_IMS, t.FATOR_GANHO_MAGRO, t.FATOR_PESO_ADULTO,
                              t.FATOR_EFICIENCIA_RUMINAL};
    // The five factors fill columns 5 to 9.
    for (int i = 0; i < 5; ++i) Celula(tecnologias_, r, 5 + i, Num(fatores[i]), true);
    // Use outside the scenario's dates is drawn in red.
    if (cenario && (t.DATA_INICIO < cenario->DATA_INICIO || t.DATA_FIM > cenario->DATA_FIM)) {
      // Each column from 0 to 9 was filled above, so item(r, c) exists.
      for (int c = 0; c < tecnologias_->columnCount(); ++c) tecnologias_->item(r, c)->setForeground(QBrush(Qt::red));
    }
  }
  tecnologias_->resizeColumnsToContents();
}

void ScenarioInfoPanel::PreencherPastagens() {
  Cabecalho(pastagens_, {QStringLiteral("Pastagem"), QStringLiteral("Piquete"), QStringLiteral("Área (ha)"),
                         QStringLiteral("Forrageira"), QStringLiteral("Massa Inicial Folhas (kg MS/ha)"),
                         QStringLiteral("Massa Inicial de Hastes (kg MS/ha)"),
                         QStringLiteral("Massa Inicial Material Morto (kg MS/ha)"),
                         QStringLiteral("Massa Total (kg MS/ha)")});
  Cabecalho(taxas_, {QStringLiteral("Pastagem"), QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"),
                     QStringLiteral("Abr"), QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"),
                     QStringLiteral("Ago"), QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"),
                     QStringLiteral("Dez")});
  // Reads lista_pastagens_, which must be set before this call.
  const int n = static_cast<int>(lista_pastagens_.size());
  pastagens_->setRowCount(n);
  taxas_->setRowCount(n);
  for (int r = 0; r < n; ++r) {
    const PastureInfo& p = lista_pastagens_[r];
    Celula(pastagens_, r, 0, p.NOME_CULTIVO);
    Celula(pastagens_, r, 1, p.NOME_GLEBA);
    Celula(pastagens_, r, 2, Num(p.AREA), true);
    Celula(pastagens_, r, 3, p.NOME_CULTURA);
    Celula(pastagens_, r, 4, Num(p.MASSA_INICIAL_FOLHAS), true);
    Celula(pastagens_, r, 5, Num(p.MASSA_INICIAL_COLMO), true);
    Celula(pastagens_, r, 6, Num(p.MASSA_INICIAL_MORTO), true);
    Celula(pastagens_, r, 7, Num(p.MASSA_TOTAL), true);
    Celula(taxas_, r, 0, p.NOME_CULTIVO);
    // A month without a rate shows blank.
    for (int m = 0; m < 12; ++m) Celula(taxas_, r, 1 + m, Num(p.Taxas[m]), true);
  }
  pastagens_->resizeColumnsToContents();
  taxas_->resizeColumnsToContents();
  // Empties the fractions table first. Selecting cell (0, 0) then lets the signal handler show the
  // fractions of the first pasture.
  MostrarFracoes(-1);
  if (n > 0) pastagens_->setCurrentCell(0, 0);
}

void ScenarioInfoPanel::MostrarFracoes(int linha) {
  QStringList titulos{QStringLiteral("Fração"), QStringLiteral("Proporção na MS (%)"),
                      QStringLiteral("Massa Inicial (kg)"), QStringLiteral("Alimento")};
  titulos << Titulos(kNutrientesFracao);
  Cabecalho(fracoes_, titulos);
  // -1, or any row outside the list, leaves only the headings.
  if (linha < 0 || linha >= static_cast<int>(lista_pastagens_.size())) return;
  const PastureInfo& p = lista_pastagens_[linha];
  const int n = static_cast<int>(p.Fracoes.size());
  // One extra row holds the footer.
  fracoes_->setRowCount(n + 1);
  double somaPorcentagem = 0, somaMassa = 0;
  for (int r = 0; r < n; ++r) {
    const FractionInfo& f = p.Fracoes[r];
    // The footer's sums come from the rows shown. With no initial mass every share is 0, so the
    // sum is 0 as well.
    somaPorcentagem += f.PORCENTAGEM;
    somaMassa += f.MASSA_INICIAL;
    Celula(fracoes_, r, 0, f.TIPO);
    // Three decimals for shares and masses, against two for the nutrients.
    Celula(fracoes_, r, 1, Num(f.PORCENTAGEM, 3), true);
    Celula(fracoes_, r, 2, Num(f.MASSA_INICIAL, 3), true);
    Celula(fracoes_, r, 3, f.NOME_ALIMENTO);
    // A fraction without a feed has no nutrient values, so its nutrient cells stay empty.
    for (int k = 0; k < static_cast<int>(f.Nutrientes.size()); ++k) Celula(fracoes_, r, 4 + k, Num(f.Nutrientes[k]), true);
  }
  // The footer: the sums and the whole plant.
  Celula(fracoes_, n, 0, QStringLiteral("Planta Inteira"));
  Celula(fracoes_, n, 1, Num(somaPorcentagem, 3), true);
  Celula(fracoes_, n, 2, Num(somaMassa, 3), true);
  Celula(fracoes_, n, 3, QString());
  // A whole-plant value of -1 shows blank through Num.
  for (int k = 0; k < static_cast<int>(p.PlantaInteira.size()); ++k)
    Celula(fracoes_, n, 4 + k, Num(p.PlantaInteira[k]), true);
  QFont negrito = fracoes_->font();
  negrito.setBold(true);
  // Every footer cell is made bold, skipping any column that has no item.
  for (int c = 0; c < fracoes_->columnCount(); ++c)
    if (QTableWidgetItem* item = fracoes_->item(n, c)) item->setFont(negrito);
  fracoes_->resizeColumnsToContents();
}

void ScenarioInfoPanel::PreencherAlimentacao(const std::vector<FeedingPeriod>& periodos) {
  Cabecalho(alimentacao_,
            {QStringLiteral("Tipo"), QStringLiteral("Início"), QStringLiteral("Término"),
             QStringLiteral("Duração (dias)"), QStringLiteral("Custo Oper. Exc. Alimentação (R$/cab/dia)"),
             QStringLiteral("Ração ou Suplemento"), QStringLiteral("Qtde Oferecida (kg MS)"),
             QStringLiteral("Ingestão Voluntária"), QStringLiteral("Pastagem"),
             QStringLiteral("Eficiência de pastejo (% da produção)"), QStringLiteral("Massa Resid. Forragem (kg MS)"),
             QStringLiteral("Pastejo Contínuo"), QStringLiteral("Custo Oport. Pastagem (R$/ha/mês)")});
  alimentacao_->setRowCount(static_cast<int>(periodos.size()));
  for (int r = 0; r < static_cast<int>(periodos.size()); ++r) {
    const FeedingPeriod& p = periodos[r];
    Celula(alimentacao_, r, 0, NomeManejo(p.TIPO_MANEJO));
    Celula(alimentacao_, r, 1, p.DATA_INICIO.toString(kFormatoData));
    Celula(alimentacao_, r, 2, p.DATA_FIM.toString(kFormatoData));
    Celula(alimentacao_, r, 3, QString::number(p.DURACAO), true);
    Celula(alimentacao_, r, 4, Num(p.CUSTO_OPER_EXCETO_ALIMENTACAO), true);
    Celula(alimentacao_, r, 5, p.NOME_DIETA);
    Celula(alimentacao_, r, 6, Num(p.QTDE_MATERIA_ORIGINAL), true);
    Celula(alimentacao_, r, 7, SimNao(p.INGESTAO_VOLUNTARIA));
    Celula(alimentacao_, r, 8, p.NOME_CULTIVO);
    Celula(alimentacao_, r, 9, Num(p.EFICIENCIA_PASTEJO), true);
    // Written with QString::number, unlike the other figures, so it has no grouping or fixed
    // decimals.
    Celula(alimentacao_, r, 10, p.MASSA_RESID_FORRAGEM ? QString::number(*p.MASSA_RESID_FORRAGEM) : QString(), true);
    Celula(alimentacao_, r, 11, SimNao(p.PERIODO_FIXO_PASTEJO));
    Celula(alimentacao_, r, 12, Num(p.CUSTO_OPORT_PASTAGEM), true);
  }
  alimentacao_->resizeColumnsToContents();
}

}  // namespace ostrelina
