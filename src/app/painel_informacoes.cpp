#include "app/painel_informacoes.h"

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

#include "data/data_conexao.h"

namespace ostrelina {
namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

const QLocale& Brasil() {
  static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  return locale;
}

// A figure as shown: grouped thousands, Brazilian separators; -1 (not
// given) shows nothing.
QString Num(double valor, int casas = 2) { return valor == -1 ? QString() : Brasil().toString(valor, 'f', casas); }
QString Num(const std::optional<double>& valor, int casas = 2) { return valor ? Num(*valor, casas) : QString(); }

QString SimNao(const QString& flag) {
  if (flag == QLatin1String("S")) return QStringLiteral("Sim");
  if (flag == QLatin1String("N")) return QStringLiteral("Não");
  return {};
}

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
  t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
  return t;
}

void Cabecalho(QTableWidget* t, const QStringList& titulos) {
  t->clear();
  t->setRowCount(0);
  t->setColumnCount(static_cast<int>(titulos.size()));
  t->setHorizontalHeaderLabels(titulos);
}

// A read-only cell; figures are right-aligned.
void Celula(QTableWidget* t, int linha, int coluna, const QString& texto, bool numero = false) {
  auto* item = new QTableWidgetItem(texto);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (numero) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  t->setItem(linha, coluna, item);
}

QStringList Titulos(const std::vector<NutrientColumn>& colunas) {
  QStringList titulos;
  for (const NutrientColumn& c : colunas) titulos << QString::fromUtf8(c.Titulo);
  return titulos;
}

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
  FLotes = NovaTabela(this);
  FIngredientes = new QTreeWidget(this);
  FIngredientes->setAlternatingRowColors(true);
  FIngredientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FComposicao = NovaTabela(this);
  FTecnologias = NovaTabela(this);
  FPastagens = NovaTabela(this);
  FPastagens->setSelectionMode(QAbstractItemView::SingleSelection);
  FTaxas = NovaTabela(this);
  FFracoes = NovaTabela(this);
  FAlimentacao = NovaTabela(this);

  addTab(FLotes, QStringLiteral("Lote"));
  addTab(Pagina(this, {{QStringLiteral("Ingredientes"), FIngredientes},
                       {QStringLiteral("Composição das dietas"), FComposicao}}),
         QStringLiteral("Dietas"));
  addTab(FTecnologias, QStringLiteral("Tecnologias"));
  addTab(Pagina(this, {{QString(), FPastagens},
                       {QStringLiteral("Frações da pastagem selecionada"), FFracoes},
                       {QStringLiteral("Taxa de acúmulo de forragem (kg MS/ha/dia)"), FTaxas}}),
         QStringLiteral("Pastagens"));
  addTab(FAlimentacao, QStringLiteral("Alimentação"));

  connect(FPastagens, &QTableWidget::currentCellChanged, this,
          [this](int linha, int, int anterior, int) {
            if (linha != anterior) MostrarFracoes(linha);
          });
  Limpar();
}

ScenarioInfoPanel::~ScenarioInfoPanel() = default;

void ScenarioInfoPanel::AtualizarInfoCenario(Connection& conexao, const ActiveScenario& cenarios) {
  const ScenarioListItem* cenario = cenarios.Ativo();
  if (!cenario) {
    Limpar();
    return;
  }
  if (!FDados) FDados = std::make_unique<ScenarioInfo>(conexao.Conexao());
  const int codigo = cenario->ID_CENARIO;
  // Everything is read before anything is shown: a failed read leaves
  // the pages as they were.
  std::vector<LotInfo> lotes = FDados->Lotes(codigo);
  std::vector<DietInfo> dietas = FDados->Dietas(codigo);
  std::vector<ScenarioTechnology> tecnologias = cenarios.ListarTecnologia(codigo);
  std::vector<PastureInfo> pastagens = FDados->Pastagens(codigo);
  std::vector<FeedingPeriod> periodos = cenarios.ListarAlimentacao(codigo);

  FCenario = codigo;
  FListaPastagens = std::move(pastagens);
  FPeriodos = std::move(periodos);
  PreencherLotes(lotes);
  PreencherDietas(dietas);
  PreencherTecnologias(tecnologias, cenario);
  PreencherPastagens();
  PreencherAlimentacao(FPeriodos);
  MostrarAbas();
}

void ScenarioInfoPanel::Limpar() {
  FCenario = -1;
  FListaPastagens.clear();
  FPeriodos.clear();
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
  for (const FeedingPeriod& p : FPeriodos) periodos.push_back({p.DATA_INICIO, p.DATA_FIM, NomeManejo(p.TIPO_MANEJO)});
  return periodos;
}

void ScenarioInfoPanel::MostrarAbas() {
  setTabVisible(abLote, FLotes->columnCount() > 0);
  setTabVisible(abDietas, FIngredientes->topLevelItemCount() > 0);
  setTabVisible(abTecnologias, FTecnologias->rowCount() > 0);
  setTabVisible(abPastagens, FPastagens->rowCount() > 0);
  setTabVisible(abAlimentacao, FAlimentacao->rowCount() > 0);
  // Nothing to show: no empty frame either.
  setVisible(TemInformacoes());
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
  FLotes->clear();
  FLotes->setColumnCount(static_cast<int>(lotes.size()));
  FLotes->setRowCount(lotes.empty() ? 0 : static_cast<int>(std::size(kLinhas)));
  QStringList titulos;
  for (const char* t : kLinhas) titulos << QString::fromUtf8(t);
  FLotes->setVerticalHeaderLabels(titulos);
  FLotes->horizontalHeader()->setVisible(false);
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
    for (int r = 0; r < static_cast<int>(std::size(textos)); ++r) Celula(FLotes, r, c, textos[r], r >= 4);
  }
  FLotes->resizeColumnsToContents();
}

void ScenarioInfoPanel::PreencherDietas(const std::vector<DietInfo>& dietas) {
  QStringList titulos{QStringLiteral("Dieta / Alimento"), QStringLiteral("Proporção (% da MS)"),
                      QStringLiteral("Mínimo (%)"),       QStringLiteral("Máximo (%)"),
                      QStringLiteral("Preço (R$/t)"),   QStringLiteral("Preço × Proporção (R$/t)")};
  titulos << Titulos(kNutrientesIngrediente);
  FIngredientes->clear();
  FIngredientes->setColumnCount(static_cast<int>(titulos.size()));
  FIngredientes->setHeaderLabels(titulos);
  QFont negrito = FIngredientes->font();
  negrito.setBold(true);
  for (const DietInfo& d : dietas) {
    auto* grupo = new QTreeWidgetItem(FIngredientes, QStringList{d.NOME_DIETA});
    grupo->setFont(0, negrito);
    grupo->setFirstColumnSpanned(true);
    for (const IngredientInfo& i : d.Ingredientes) {
      QStringList textos{i.NOME_ALIMENTO,    Num(i.PROPORCAO), Num(i.PROPORCAO_MIN),
                         Num(i.PROPORCAO_MAX), Num(i.PRECO),   Num(i.PRECO_MS)};
      for (double v : i.Nutrientes) textos << Num(v);
      auto* item = new QTreeWidgetItem(grupo, textos);
      for (int c = 1; c < textos.size(); ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  FIngredientes->expandAll();
  FIngredientes->resizeColumnToContents(0);

  // One column per diet, one row per nutrient.
  QStringList nomes;
  for (const DietInfo& d : dietas) nomes << d.NOME_DIETA;
  FComposicao->clear();
  FComposicao->setColumnCount(static_cast<int>(nomes.size()));
  FComposicao->setHorizontalHeaderLabels(nomes);
  FComposicao->setRowCount(dietas.empty() ? 0 : static_cast<int>(kNutrientesDieta.size()));
  FComposicao->setVerticalHeaderLabels(Titulos(kNutrientesDieta));
  for (int c = 0; c < static_cast<int>(dietas.size()); ++c) {
    const std::vector<double>& valores = dietas[c].Composicao;
    for (int r = 0; r < static_cast<int>(valores.size()); ++r) Celula(FComposicao, r, c, Num(valores[r]), true);
  }
  FComposicao->resizeColumnsToContents();
}

void ScenarioInfoPanel::PreencherTecnologias(const std::vector<ScenarioTechnology>& tecnologias,
                                                   const ScenarioListItem* cenario) {
  Cabecalho(FTecnologias, {QStringLiteral("Nome"), QStringLiteral("Início"), QStringLiteral("Término"),
                           QStringLiteral("Duração (dias)"), QStringLiteral("Preço (R$)"),
                           QStringLiteral("Fator Mantença (%)"), QStringLiteral("Fator IMS (%)"),
                           QStringLiteral("Fator Ganho Magro (%)"), QStringLiteral("Fator Peso Adulto (%)"),
                           QStringLiteral("Fator Eficiência Ruminal (%)")});
  FTecnologias->setRowCount(static_cast<int>(tecnologias.size()));
  for (int r = 0; r < static_cast<int>(tecnologias.size()); ++r) {
    const ScenarioTechnology& t = tecnologias[r];
    Celula(FTecnologias, r, 0, t.NOME_TECNOLOGIA);
    Celula(FTecnologias, r, 1, t.DATA_INICIO.toString(kFormatoData));
    Celula(FTecnologias, r, 2, t.DATA_FIM.toString(kFormatoData));
    Celula(FTecnologias, r, 3, QString::number(t.DURACAO), true);
    Celula(FTecnologias, r, 4, Num(t.PRECO), true);
    const double fatores[] = {t.FATOR_MANTENCA, t.FATOR_IMS, t.FATOR_GANHO_MAGRO, t.FATOR_PESO_ADULTO,
                              t.FATOR_EFICIENCIA_RUMINAL};
    for (int i = 0; i < 5; ++i) Celula(FTecnologias, r, 5 + i, Num(fatores[i]), true);
    // Use outside the scenario's dates is drawn in red.
    if (cenario && (t.DATA_INICIO < cenario->DATA_INICIO || t.DATA_FIM > cenario->DATA_FIM)) {
      for (int c = 0; c < FTecnologias->columnCount(); ++c) FTecnologias->item(r, c)->setForeground(QBrush(Qt::red));
    }
  }
  FTecnologias->resizeColumnsToContents();
}

void ScenarioInfoPanel::PreencherPastagens() {
  Cabecalho(FPastagens, {QStringLiteral("Pastagem"), QStringLiteral("Piquete"), QStringLiteral("Área (ha)"),
                         QStringLiteral("Forrageira"), QStringLiteral("Massa Inicial Folhas (kg MS/ha)"),
                         QStringLiteral("Massa Inicial de Hastes (kg MS/ha)"),
                         QStringLiteral("Massa Inicial Material Morto (kg MS/ha)"),
                         QStringLiteral("Massa Total (kg MS/ha)")});
  Cabecalho(FTaxas, {QStringLiteral("Pastagem"), QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"),
                     QStringLiteral("Abr"), QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"),
                     QStringLiteral("Ago"), QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"),
                     QStringLiteral("Dez")});
  const int n = static_cast<int>(FListaPastagens.size());
  FPastagens->setRowCount(n);
  FTaxas->setRowCount(n);
  for (int r = 0; r < n; ++r) {
    const PastureInfo& p = FListaPastagens[r];
    Celula(FPastagens, r, 0, p.NOME_CULTIVO);
    Celula(FPastagens, r, 1, p.NOME_GLEBA);
    Celula(FPastagens, r, 2, Num(p.AREA), true);
    Celula(FPastagens, r, 3, p.NOME_CULTURA);
    Celula(FPastagens, r, 4, Num(p.MASSA_INICIAL_FOLHAS), true);
    Celula(FPastagens, r, 5, Num(p.MASSA_INICIAL_COLMO), true);
    Celula(FPastagens, r, 6, Num(p.MASSA_INICIAL_MORTO), true);
    Celula(FPastagens, r, 7, Num(p.MASSA_TOTAL), true);
    Celula(FTaxas, r, 0, p.NOME_CULTIVO);
    for (int m = 0; m < 12; ++m) Celula(FTaxas, r, 1 + m, Num(p.Taxas[m]), true);
  }
  FPastagens->resizeColumnsToContents();
  FTaxas->resizeColumnsToContents();
  MostrarFracoes(-1);
  if (n > 0) FPastagens->setCurrentCell(0, 0);
}

void ScenarioInfoPanel::MostrarFracoes(int linha) {
  QStringList titulos{QStringLiteral("Fração"), QStringLiteral("Proporção na MS (%)"),
                      QStringLiteral("Massa Inicial (kg)"), QStringLiteral("Alimento")};
  titulos << Titulos(kNutrientesFracao);
  Cabecalho(FFracoes, titulos);
  if (linha < 0 || linha >= static_cast<int>(FListaPastagens.size())) return;
  const PastureInfo& p = FListaPastagens[linha];
  const int n = static_cast<int>(p.Fracoes.size());
  FFracoes->setRowCount(n + 1);
  double somaPorcentagem = 0, somaMassa = 0;
  for (int r = 0; r < n; ++r) {
    const FractionInfo& f = p.Fracoes[r];
    somaPorcentagem += f.PORCENTAGEM;
    somaMassa += f.MASSA_INICIAL;
    Celula(FFracoes, r, 0, f.TIPO);
    Celula(FFracoes, r, 1, Num(f.PORCENTAGEM, 3), true);
    Celula(FFracoes, r, 2, Num(f.MASSA_INICIAL, 3), true);
    Celula(FFracoes, r, 3, f.NOME_ALIMENTO);
    for (int k = 0; k < static_cast<int>(f.Nutrientes.size()); ++k) Celula(FFracoes, r, 4 + k, Num(f.Nutrientes[k]), true);
  }
  // The footer: the sums and the whole plant.
  Celula(FFracoes, n, 0, QStringLiteral("Planta Inteira"));
  Celula(FFracoes, n, 1, Num(somaPorcentagem, 3), true);
  Celula(FFracoes, n, 2, Num(somaMassa, 3), true);
  Celula(FFracoes, n, 3, QString());
  for (int k = 0; k < static_cast<int>(p.PlantaInteira.size()); ++k)
    Celula(FFracoes, n, 4 + k, Num(p.PlantaInteira[k]), true);
  QFont negrito = FFracoes->font();
  negrito.setBold(true);
  for (int c = 0; c < FFracoes->columnCount(); ++c)
    if (QTableWidgetItem* item = FFracoes->item(n, c)) item->setFont(negrito);
  FFracoes->resizeColumnsToContents();
}

void ScenarioInfoPanel::PreencherAlimentacao(const std::vector<FeedingPeriod>& periodos) {
  Cabecalho(FAlimentacao,
            {QStringLiteral("Tipo"), QStringLiteral("Início"), QStringLiteral("Término"),
             QStringLiteral("Duração (dias)"), QStringLiteral("Custo Oper. Exc. Alimentação (R$/cab/dia)"),
             QStringLiteral("Ração ou Suplemento"), QStringLiteral("Qtde Oferecida (kg MS)"),
             QStringLiteral("Ingestão Voluntária"), QStringLiteral("Pastagem"),
             QStringLiteral("Eficiência de pastejo (% da produção)"), QStringLiteral("Massa Resid. Forragem (kg MS)"),
             QStringLiteral("Pastejo Contínuo"), QStringLiteral("Custo Oport. Pastagem (R$/ha/mês)")});
  FAlimentacao->setRowCount(static_cast<int>(periodos.size()));
  for (int r = 0; r < static_cast<int>(periodos.size()); ++r) {
    const FeedingPeriod& p = periodos[r];
    Celula(FAlimentacao, r, 0, NomeManejo(p.TIPO_MANEJO));
    Celula(FAlimentacao, r, 1, p.DATA_INICIO.toString(kFormatoData));
    Celula(FAlimentacao, r, 2, p.DATA_FIM.toString(kFormatoData));
    Celula(FAlimentacao, r, 3, QString::number(p.DURACAO), true);
    Celula(FAlimentacao, r, 4, Num(p.CUSTO_OPER_EXCETO_ALIMENTACAO), true);
    Celula(FAlimentacao, r, 5, p.NOME_DIETA);
    Celula(FAlimentacao, r, 6, Num(p.QTDE_MATERIA_ORIGINAL), true);
    Celula(FAlimentacao, r, 7, SimNao(p.INGESTAO_VOLUNTARIA));
    Celula(FAlimentacao, r, 8, p.NOME_CULTIVO);
    Celula(FAlimentacao, r, 9, Num(p.EFICIENCIA_PASTEJO), true);
    Celula(FAlimentacao, r, 10, p.MASSA_RESID_FORRAGEM ? QString::number(*p.MASSA_RESID_FORRAGEM) : QString(), true);
    Celula(FAlimentacao, r, 11, SimNao(p.PERIODO_FIXO_PASTEJO));
    Celula(FAlimentacao, r, 12, Num(p.CUSTO_OPORT_PASTAGEM), true);
  }
  FAlimentacao->resizeColumnsToContents();
}

}  // namespace ostrelina
