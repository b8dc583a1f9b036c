// The scenario information panel of the main window: the pages of the
// active scenario's inputs read from the database, the fractions and whole
// plant of a pasture, and the pivot of a run's results by variable type and
// period.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

#include <cmath>

#include "app/scenario_info.h"
#include "app/analysis_model.h"
#include "app/analysis_panel.h"
#include "app/scenario_info_panel.h"
#include "app/results_panel.h"
#include "main_window_fixture.h"
#include "ui/message_box_answerer.h"
#include "workflow/analysis_layout.h"
#include "workflow/stored_results.h"

namespace ostrelina::testing {
namespace {

QString Texto(QTableWidget* t, int linha, int coluna) {
  QTableWidgetItem* item = t->item(linha, coluna);
  return item ? item->text() : QString();
}

int LinhaDe(QTableWidget* t, const QString& titulo) {
  for (int r = 0; r < t->rowCount(); ++r)
    if (t->verticalHeaderItem(r) && t->verticalHeaderItem(r)->text() == titulo) return r;
  return -1;
}

int ColunaDe(QTableWidget* t, const QString& titulo) {
  for (int c = 0; c < t->columnCount(); ++c)
    if (t->horizontalHeaderItem(c) && t->horizontalHeaderItem(c)->text() == titulo) return c;
  return -1;
}

double Numero(const QString& texto) {
  bool ok = false;
  const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
  return ok ? v : NAN;
}

class InformacoesCenario : public MainWindowTest {
protected:
  ScenarioInfoPanel& Painel(int cenario) {
    if (!janela_) Abrir();
    janela_->SelecionarCenario(cenario);
    ScenarioInfoPanel& painel = *janela_->PainelResultados()->Informacoes();
    // Read again directly so that a failed read fails the test.
    painel.AtualizarInfoCenario(*conexao_, *cenarios_);
    return painel;
  }

  // The whole plant of a pasture computed here from the feeds' rows.
  double MediaPonderada(const char* coluna, const std::vector<int>& alimentos, const std::vector<double>& massas) {
    double soma = 0, total = 0;
    for (std::size_t i = 0; i < alimentos.size(); ++i) {
      soma += massas[i] * Scalar(QStringLiteral("SELECT %1 FROM ALIMENTO WHERE ID_ALIMENTO = ?").arg(coluna),
                                 {alimentos[i]})
                              .toDouble();
      total += massas[i];
    }
    return soma / total;
  }
  QString NomeAlimento(int id) {
    return Scalar(QStringLiteral("SELECT NOME_ALIMENTO FROM ALIMENTO WHERE ID_ALIMENTO = ?"), {id}).toString();
  }
};

TEST_F(InformacoesCenario, ShowsTheLotDietsTechnologyAndFeedingPlanOfScenarioTwo) {
  ScenarioInfoPanel& painel = Painel(kCenarioDoisAnos);
  EXPECT_EQ(painel.Cenario(), kCenarioDoisAnos);
  for (int aba = 0; aba < painel.count(); ++aba) EXPECT_TRUE(painel.isTabVisible(aba)) << aba;
  // Before any run the inputs show under the result panel's notice.
  EXPECT_FALSE(janela_->PainelResultados()->TemResultados());
  EXPECT_TRUE(painel.isVisible());

  QTableWidget* lote = painel.Lotes();
  ASSERT_EQ(lote->columnCount(), 1);
  EXPECT_EQ(Texto(lote, LinhaDe(lote, "Lote"), 0), "Bezerros Nelore - desmama 2026");
  EXPECT_EQ(Texto(lote, LinhaDe(lote, "Número de animais"), 0), "80");
  EXPECT_EQ(Texto(lote, LinhaDe(lote, "Peso Vivo Final (kg)"), 0), "540,00");
  EXPECT_EQ(Texto(lote, LinhaDe(lote, "Rendimento da Carcaça (% do PV)"), 0), "52,00");
  EXPECT_EQ(Texto(lote, LinhaDe(lote, "Custo Diário Exceto Alimentação (R$/cab/dia)"), 0), "0,30");
  EXPECT_FALSE(Texto(lote, LinhaDe(lote, "Raça"), 0).isEmpty());

  // The two diets of the plan, each with its ingredients and composition.
  QTreeWidget* ingredientes = painel.Ingredientes();
  ASSERT_EQ(ingredientes->topLevelItemCount(), 2);
  EXPECT_EQ(ingredientes->topLevelItem(0)->text(0), "Proteinado 40% PB (seca)");
  EXPECT_EQ(ingredientes->topLevelItem(1)->text(0), "Ração de terminação (confinamento)");
  QTableWidget* composicao = painel.Composicao();
  ASSERT_EQ(composicao->columnCount(), 2);
  const int pb = LinhaDe(composicao, "PB (% da MS)");
  const int ms = LinhaDe(composicao, "MS (%)");
  ASSERT_GE(pb, 0);
  for (int d = 0; d < 2; ++d) {
    EXPECT_GT(ingredientes->topLevelItem(d)->childCount(), 1) << d;
    EXPECT_TRUE(ingredientes->topLevelItem(d)->isExpanded());
    EXPECT_GT(Numero(Texto(composicao, pb, d)), 5.0) << d;
    EXPECT_LT(Numero(Texto(composicao, pb, d)), 100.0) << d;
    EXPECT_GT(Numero(Texto(composicao, ms, d)), 0.0) << d;
  }
  // The protein supplement is richer in protein than the finishing ration.
  EXPECT_GT(Numero(Texto(composicao, pb, 0)), Numero(Texto(composicao, pb, 1)));

  QTableWidget* tecnologias = painel.Tecnologias();
  ASSERT_EQ(tecnologias->rowCount(), 1);
  EXPECT_EQ(Texto(tecnologias, 0, 0), "Ionóforo (monensina sódica)");
  EXPECT_EQ(Texto(tecnologias, 0, 1), "01/02/2028");
  EXPECT_EQ(Texto(tecnologias, 0, 2), "30/04/2028");
  EXPECT_NE(tecnologias->item(0, 0)->foreground().color(), QColor(Qt::red));

  QTableWidget* plano = painel.Alimentacao();
  ASSERT_EQ(plano->rowCount(), 5);
  EXPECT_EQ(Texto(plano, 0, ColunaDe(plano, "Tipo")), "Pastejo/Suplemento");
  EXPECT_EQ(Texto(plano, 0, ColunaDe(plano, "Início")), "01/05/2026");
  EXPECT_EQ(Texto(plano, 0, ColunaDe(plano, "Término")), "01/11/2026");
  EXPECT_EQ(Texto(plano, 0, ColunaDe(plano, "Pastagem")), "Marandu (Piquete 1)");
  EXPECT_EQ(Texto(plano, 1, ColunaDe(plano, "Pastejo Contínuo")), "Sim");
  EXPECT_EQ(Texto(plano, 4, ColunaDe(plano, "Tipo")), "Confinamento");
  EXPECT_EQ(Texto(plano, 4, ColunaDe(plano, "Ração ou Suplemento")), "Ração de terminação (confinamento)");
  EXPECT_EQ(Texto(plano, 4, ColunaDe(plano, "Ingestão Voluntária")), "Sim");
  EXPECT_EQ(Texto(plano, 4, ColunaDe(plano, "Pastagem")), "");
}

TEST_F(InformacoesCenario, PasturesShowRatesFractionsAndTheScenarioOverride) {
  ScenarioInfoPanel& painel = Painel(kCenarioDoisAnos);
  QTableWidget* pastagens = painel.Pastagens();
  ASSERT_EQ(pastagens->rowCount(), 3);
  EXPECT_EQ(Texto(pastagens, 0, 0), "Marandu (Piquete 1)");
  EXPECT_EQ(Texto(pastagens, 0, 1), "Piquete 1 - Marandu");
  EXPECT_EQ(Texto(pastagens, 0, 2), "32,00");
  EXPECT_EQ(Texto(pastagens, 0, 3), "Capim-marandu");
  EXPECT_EQ(Texto(pastagens, 0, 7), "5.600,00");
  EXPECT_EQ(Texto(pastagens, 2, 0), "Mombaça (Piquete 3)");
  EXPECT_EQ(Texto(pastagens, 2, 3), "Capim-mombaça");

  // Twelve monthly rates per pasture, in calendar order.
  QTableWidget* taxas = painel.Taxas();
  ASSERT_EQ(taxas->rowCount(), 3);
  for (int r = 0; r < 3; ++r)
    for (int m = 1; m <= 12; ++m) EXPECT_FALSE(Texto(taxas, r, m).isEmpty()) << r << " " << m;
  EXPECT_EQ(Texto(taxas, 0, 1), "62,00");
  EXPECT_EQ(Texto(taxas, 0, 7), "8,00");

  // Marandu (1500, 2600, 1500 kg DM/ha) on the crop's own fraction feeds.
  QTableWidget* fracoes = painel.Fracoes();
  ASSERT_EQ(fracoes->rowCount(), 4);
  EXPECT_EQ(Texto(fracoes, 0, 0), "Folha");
  EXPECT_EQ(Texto(fracoes, 0, 1), "26,786");
  EXPECT_EQ(Texto(fracoes, 1, 1), "46,429");
  EXPECT_EQ(Texto(fracoes, 2, 0), "Material Morto");
  EXPECT_EQ(Texto(fracoes, 0, 3), NomeAlimento(169));
  EXPECT_EQ(Texto(fracoes, 3, 0), "Planta Inteira");
  EXPECT_EQ(Texto(fracoes, 3, 2), "5.600,000");
  const int pb = ColunaDe(fracoes, "PB (% da MS)");
  const int ndt = ColunaDe(fracoes, "NDT (% da MS)");
  EXPECT_NEAR(Numero(Texto(fracoes, 3, pb)), MediaPonderada("PB", {169, 170, 171}, {1500, 2600, 1500}), 0.006);
  EXPECT_NEAR(Numero(Texto(fracoes, 3, ndt)), MediaPonderada("NDT", {169, 170, 171}, {1500, 2600, 1500}), 0.006);

  // Moving to Mombaça rebuilds the fractions for its masses.
  pastagens->setCurrentCell(2, 0);
  EXPECT_EQ(Texto(fracoes, 0, 1), "33,333");
  EXPECT_EQ(Texto(fracoes, 3, 2), "5.400,000");

  // The scenario's own fraction feeds for Marandu replace the crop's, for
  // both Marandu pastures and for no other.
  Exec(QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                      "VALUES (?, 1, 174, 175, 176)"),
       {kCenarioDoisAnos});
  painel.AtualizarInfoCenario(*conexao_, *cenarios_);
  EXPECT_EQ(Texto(fracoes, 0, 3), NomeAlimento(174));
  EXPECT_EQ(Texto(fracoes, 2, 3), NomeAlimento(176));
  EXPECT_NEAR(Numero(Texto(fracoes, 3, pb)), MediaPonderada("PB", {174, 175, 176}, {1500, 2600, 1500}), 0.006);
  pastagens->setCurrentCell(1, 0);
  EXPECT_EQ(Texto(fracoes, 0, 3), NomeAlimento(174));
  pastagens->setCurrentCell(2, 0);
  EXPECT_NE(Texto(fracoes, 0, 3), NomeAlimento(174));
}

TEST_F(InformacoesCenario, PagesWithoutRowsAreNotOffered) {
  // The dry-season scenario uses no technology.
  ScenarioInfoPanel& painel = Painel(kCenarioSeca);
  EXPECT_FALSE(painel.isTabVisible(ScenarioInfoPanel::abTecnologias));
  EXPECT_EQ(painel.Tecnologias()->rowCount(), 0);
  EXPECT_TRUE(painel.isTabVisible(ScenarioInfoPanel::abLote));
  EXPECT_TRUE(painel.isTabVisible(ScenarioInfoPanel::abAlimentacao));
  EXPECT_TRUE(painel.isTabVisible(painel.currentIndex()));

  // A technology used outside the scenario's dates is drawn in red; a
  // scenario without a feeding plan offers no plan, diets or pastures.
  Exec(QStringLiteral("INSERT INTO TECNOLOGIA_USADA (ID_TECNOLOGIA, ID_CENARIO, ID_LOTE, DATA_INICIO, DURACAO, "
                      "PERIODO_COMPLETO, PRECO) VALUES (2, ?, 2, '2026-04-01', 30, 'N', 0.05)"),
       {kCenarioSeca});
  for (const char* tabela : {"MA_DIETA", "MA_PASTEJO", "MANEJO_ALIMENTAR"})
    Exec(QStringLiteral("DELETE FROM %1 WHERE ID_CENARIO = ?").arg(tabela), {kCenarioSeca});
  painel.AtualizarInfoCenario(*conexao_, *cenarios_);
  ASSERT_EQ(painel.Tecnologias()->rowCount(), 1);
  EXPECT_EQ(painel.Tecnologias()->item(0, 0)->foreground().color(), QColor(Qt::red));
  EXPECT_FALSE(painel.isTabVisible(ScenarioInfoPanel::abAlimentacao));
  EXPECT_FALSE(painel.isTabVisible(ScenarioInfoPanel::abDietas));
  EXPECT_FALSE(painel.isTabVisible(ScenarioInfoPanel::abPastagens));
  EXPECT_TRUE(painel.PeriodosAnalise().empty());
}

TEST(InformacoesFracoes, SharesAndWholePlantFollowTheInitialMasses) {
  auto alimento = [](std::vector<double> nutrientes) {
    FractionInfo f;
    f.ID_ALIMENTO = 1;
    f.Nutrientes = std::move(nutrientes);
    return std::optional<FractionInfo>(f);
  };
  //                      MS  NDT  EE  PB  N_FDA PDR  CA   P
  const auto folha = alimento({25, 60, 2, 12, 10, 70, 0.4, 0.2});
  const auto colmo = alimento({30, 50, 1, 6, 12, 60, 0.3, 0.1});
  const auto morto = alimento({40, 40, 1, 4, -1, 50, 0.2, 0.1});

  PastureInfo p;
  p.MASSA_INICIAL_FOLHAS = 1000;
  p.MASSA_INICIAL_COLMO = 500;
  p.MASSA_INICIAL_MORTO = 500;
  CalcularFracoes(p, {folha, colmo, morto});
  ASSERT_EQ(p.Fracoes.size(), 3u);
  EXPECT_EQ(p.Fracoes[0].PORCENTAGEM, 50);
  EXPECT_EQ(p.Fracoes[1].PORCENTAGEM, 25);
  EXPECT_EQ(p.Fracoes[2].PORCENTAGEM, 25);
  EXPECT_EQ(p.MASSA_TOTAL, 2000);
  ASSERT_EQ(p.PlantaInteira.size(), kNutrientesFracao.size());
  EXPECT_DOUBLE_EQ(p.PlantaInteira[0], 0.5 * 25 + 0.25 * 30 + 0.25 * 40);
  EXPECT_DOUBLE_EQ(p.PlantaInteira[3], 0.5 * 12 + 0.25 * 6 + 0.25 * 4);
  // The dead material gives no N_FDA: the plant's is not known.
  EXPECT_EQ(p.PlantaInteira[4], -1);

  // Without dead material its missing figure does not matter.
  p.MASSA_INICIAL_MORTO = 0;
  CalcularFracoes(p, {folha, colmo, morto});
  EXPECT_NEAR(p.Fracoes[0].PORCENTAGEM, 66.6667, 1e-9);  // four decimals
  EXPECT_NEAR(p.PlantaInteira[4], (10 * 66.6667 + 12 * 33.3333) / 100.0, 1e-9);

  // No initial mass at all, or a fraction without a feed: no shares, or no
  // figure for the plant, rather than a division by zero or a made-up mean.
  PastureInfo vazia;
  CalcularFracoes(vazia, {folha, colmo, morto});
  for (const FractionInfo& f : vazia.Fracoes) { EXPECT_EQ(f.PORCENTAGEM, 0); }
  for (double v : vazia.PlantaInteira) { EXPECT_EQ(v, -1); }
  p.MASSA_INICIAL_MORTO = 500;
  CalcularFracoes(p, {folha, colmo, std::nullopt});
  for (double v : p.PlantaInteira) { EXPECT_EQ(v, -1); }
  EXPECT_EQ(p.Fracoes[2].TIPO, "Material Morto");
}

TEST_F(InformacoesCenario, AfterARunThePivotGroupsResultsByTypeAndPeriod) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  Acao("actnIniciaSimulacao")->trigger();
  ResultsPanel& resultados = *janela.PainelResultados();
  ASSERT_TRUE(resultados.TemResultados());
  // The inputs moved to their own tab.
  EXPECT_TRUE(resultados.Abas()->isTabVisible(ResultsPanel::abInformacoes));
  EXPECT_TRUE(resultados.Abas()->widget(ResultsPanel::abInformacoes)->isAncestorOf(resultados.Informacoes()));
  EXPECT_EQ(resultados.Abas()->tabText(ResultsPanel::abAnalise), "Análise");

  const AnalysisModel& pivo = *resultados.Analise()->Modelo();
  resultados.Analise()->MostrarPagina(7);  // "Geral": every result
  ASSERT_EQ(pivo.Periodos(), 5);
  ASSERT_EQ(pivo.columnCount(), 7);
  EXPECT_EQ(pivo.headerData(1, Qt::Horizontal).toString(), "Ciclo");
  EXPECT_EQ(pivo.headerData(2, Qt::Horizontal).toString(), "Período 1\n(01/05/2026 a 01/11/2026)\nPastejo/Suplemento");
  EXPECT_TRUE(pivo.headerData(6, Qt::Horizontal).toString().startsWith("Período 5\n(01/02/2028 a 30/04/2028)"));
  EXPECT_TRUE(pivo.headerData(6, Qt::Horizontal).toString().endsWith("Confinamento"));

  // Group rows in type order, each followed by its own variables; the
  // run's dates are left out.
  QStringList grupos;
  int tipo = -1;
  for (int r = 0; r < pivo.rowCount(); ++r) {
    const QString nome = pivo.index(r, 0).data().toString();
    if (pivo.LinhaDeGrupo(r)) {
      grupos << nome;
      EXPECT_GT(pivo.TipoDaLinha(r), tipo);
      tipo = pivo.TipoDaLinha(r);
      EXPECT_FALSE(pivo.index(r, 1).data().isValid());
      continue;
    }
    EXPECT_EQ(pivo.TipoDaLinha(r), tipo) << nome.toStdString();
    EXPECT_FALSE(nome.startsWith("Data Inicial") || nome.startsWith("Data Final")) << nome.toStdString();
  }
  EXPECT_GE(grupos.size(), 4);
  EXPECT_EQ(grupos.front(), "Geral");
  EXPECT_TRUE(grupos.contains("Animal") && grupos.contains("Pastagem") && grupos.contains("Economia"))
      << grupos.join(", ").toStdString();

  // Every stored value sits in its variable's row and period's column;
  // values not given stay empty.
  int conferidos = 0;
  for (const StaticResult& r : resultados_.Estaticos()) {
    if (r.NOME_VARIAVEL == "DATA_INICIAL" || r.NOME_VARIAVEL == "DATA_FINAL") continue;
    const QString nome = QStringLiteral("%1 (%2)").arg(QString::fromStdString(r.NOME_IMPRESSAO),
                                                       QString::fromStdString(r.UNIDADE));
    int linha = -1;
    for (int i = 0; i < pivo.rowCount() && linha < 0; ++i)
      if (!pivo.LinhaDeGrupo(i) && pivo.index(i, 0).data().toString() == nome) linha = i;
    ASSERT_GE(linha, 0) << nome.toStdString();
    const QVariant valor = pivo.index(linha, 1 + std::max(r.PERIODO, 0)).data(Qt::EditRole);
    if (r.VALOR) {
      EXPECT_DOUBLE_EQ(valor.toDouble(), *r.VALOR) << nome.toStdString();
      ++conferidos;
    } else {
      EXPECT_FALSE(valor.isValid()) << nome.toStdString();
    }
  }
  EXPECT_GT(conferidos, 30);

  // One type at a time.
  AnalysisPanel& analise = *resultados.Analise();
  analise.Tipo()->setCurrentIndex(analise.Tipo()->findText("Pastagem"));
  ASSERT_GT(pivo.rowCount(), 1);
  EXPECT_TRUE(pivo.LinhaDeGrupo(0));
  EXPECT_EQ(pivo.index(0, 0).data().toString(), "Pastagem");
  for (int r = 1; r < pivo.rowCount(); ++r) { EXPECT_FALSE(pivo.LinhaDeGrupo(r)); }
  EXPECT_EQ(analise.Tabela()->columnSpan(0, 0), pivo.columnCount());

  // "Copiar Tudo": captions after a tab, then a line per row, every cell
  // followed by a tab.
  const QStringList linhas = TextoAnaliseCompleta(pivo).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), pivo.rowCount() + 1);
  EXPECT_TRUE(linhas[0].startsWith("\tCiclo\tPeríodo 1 (01/05/2026 a 01/11/2026) Pastejo/Suplemento\t"));
  EXPECT_EQ(linhas[0].count('\t'), pivo.columnCount());
  EXPECT_TRUE(linhas[1].startsWith("Pastagem\t"));
  for (const QString& l : linhas) { EXPECT_EQ(l.count('\t'), pivo.columnCount()); }

  // Another scenario: the pivot is emptied and the inputs return under the
  // notice.
  janela.SelecionarCenario(kCenarioSeca);
  EXPECT_FALSE(resultados.TemResultados());
  EXPECT_EQ(pivo.rowCount(), 0);
  EXPECT_EQ(resultados.Informacoes()->Cenario(), kCenarioSeca);
  EXPECT_FALSE(resultados.Abas()->isAncestorOf(resultados.Informacoes()));
  EXPECT_TRUE(resultados.Informacoes()->isVisible());
}

// The variables of the pivot's rows, and whether the table's group rows
// stand for exactly the types of those rows.
std::vector<int> TiposDasLinhas(const AnalysisModel& pivo) {
  std::vector<int> tipos;
  for (int r = 0; r < pivo.rowCount(); ++r)
    if (!pivo.LinhaDeGrupo(r)) tipos.push_back(pivo.TipoDaLinha(r));
  return tipos;
}

TEST_F(InformacoesCenario, LayoutPagesRestoreTheirSavedRows) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  Acao("actnIniciaSimulacao")->trigger();
  AnalysisPanel& analise = *janela.PainelResultados()->Analise();
  const AnalysisModel& pivo = *analise.Modelo();
  QStringList paginas;
  for (int i = 0; i < analise.Paginas()->count(); ++i) paginas << analise.Paginas()->tabText(i);
  EXPECT_EQ(paginas.join('|'), "Desempenho|Animal|Pastagem por Período|Avaliação Nutricional|Níveis Nutricionais|"
                               "Exigências Nutricionais|Manejo da Pastagem|Geral");

  // A run opens on "Desempenho": weights, gains, intake, conversion, costs.
  ASSERT_EQ(analise.Paginas()->currentIndex(), 0);
  const std::optional<AnalysisLayout> desempenho = LeiauteGuardado(*conexao_, 1);
  ASSERT_TRUE(desempenho.has_value());
  QStringList nomes;
  for (int r = 0; r < pivo.rowCount(); ++r)
    if (!pivo.LinhaDeGrupo(r)) nomes << pivo.index(r, 0).data().toString();
  EXPECT_TRUE(nomes.contains("Peso Vivo Final (kg)") && nomes.contains("Custo Total Final (R$/cab)"))
      << nomes.join(", ").toStdString();
  EXPECT_FALSE(nomes.contains("Exigência de PB (% da MS)"));
  const int linhasDesempenho = pivo.rowCount();

  analise.Paginas()->setCurrentIndex(1);  // "Animal": the animal type only
  const std::vector<int> animal = TiposDasLinhas(pivo);
  ASSERT_FALSE(animal.empty());
  for (int tipo : animal) { EXPECT_EQ(tipo, 1); }
  analise.Paginas()->setCurrentIndex(7);  // "Geral"
  const int linhasGeral = pivo.rowCount();
  EXPECT_GT(linhasGeral, linhasDesempenho);

  // A page without a stored layout keeps the table as it was; one whose
  // layout cannot be read says so and keeps it too.
  Exec(QStringLiteral("UPDATE MODELO SET CONFIG_GRID = NULL WHERE ID_MODELO = 7"));
  analise.Paginas()->setCurrentIndex(6);
  EXPECT_EQ(pivo.rowCount(), linhasGeral);
  Exec(QStringLiteral("UPDATE MODELO SET CONFIG_GRID = ? WHERE ID_MODELO = 5"), {QByteArray("{\"tipos\": 4")});
  {
    MessageBoxAnswerer respostas({"OK"});
    analise.Paginas()->setCurrentIndex(4);
    ASSERT_EQ(respostas.texts.size(), 1);
    EXPECT_TRUE(respostas.texts[0].contains("O leiaute 5 da análise não pôde ser lido")) << respostas.texts[0].toStdString();
  }
  EXPECT_EQ(pivo.rowCount(), linhasGeral);
}

}  // namespace
}  // namespace ostrelina::testing
