#include "app/painel_resultados.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/modelo_resultados.h"
#include "app/painel_analise.h"
#include "app/painel_informacoes.h"
#include "scenario/sc_stocking_finishing.h"
#include "ui/charts/chart_frame.h"
#include "workflow/resultados.h"

namespace ostrelina {

TframResultados::TframResultados(QWidget* parent) : QStackedWidget(parent) {
  FPaginaAviso = new QWidget(this);
  auto* paginaAviso = new QVBoxLayout(FPaginaAviso);
  paginaAviso->setContentsMargins(0, 0, 0, 0);
  FAviso = new QLabel(FPaginaAviso);
  FAviso->setAlignment(Qt::AlignCenter);
  FAviso->setWordWrap(true);
  FAviso->setStyleSheet(QStringLiteral("color: #666; font-size: 11pt;"));
  paginaAviso->addWidget(FAviso);
  FInformacoes = new TframInformacoesCenario(FPaginaAviso);
  paginaAviso->addWidget(FInformacoes, 1);
  addWidget(FPaginaAviso);

  FAbas = new QTabWidget(this);
  FModelo = new TModeloResultados(this);
  FTabela = new QTableView(FAbas);
  FTabela->setModel(FModelo);
  FTabela->setAlternatingRowColors(true);
  FTabela->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTabela->verticalHeader()->setVisible(false);
  FTabela->verticalHeader()->setDefaultSectionSize(FTabela->fontMetrics().height() + 6);
  FAbas->addTab(FTabela, QStringLiteral("Resultados"));
  FPaginaGraficos = new QWidget(FAbas);
  auto* layout = new QVBoxLayout(FPaginaGraficos);
  layout->setContentsMargins(0, 0, 0, 0);
  FAbas->addTab(FPaginaGraficos, QStringLiteral("Gráficos"));
  FAnalise = new TframAnalise(FAbas);
  FAbas->addTab(FAnalise, QStringLiteral("Análise"));
  FPaginaInformacoes = new QWidget(FAbas);
  (new QVBoxLayout(FPaginaInformacoes))->setContentsMargins(0, 0, 0, 0);
  FAbas->addTab(FPaginaInformacoes, QStringLiteral("Informações"));
  addWidget(FAbas);

  Limpar(QString());
}

void TframResultados::Limpar(const QString& aviso) {
  FAviso->setText(aviso);
  setCurrentIndex(pgVazia);
  FModelo->Limpar();
  FAnalise->Limpar();
  PosicionarInformacoes(FPaginaAviso);
  // The chart set points into the scenario object of the run it shows.
  delete FGraficos;
  FGraficos = nullptr;
}

void TframResultados::Mostrar(const TdtmdlResultados& resultados, TScStockingFinishing& cenario) {
  delete FGraficos;
  FGraficos = new TframChart(FPaginaGraficos);
  FPaginaGraficos->layout()->addWidget(FGraficos);
  // "Fechar" in the chart toolbar closes the chart page; "Gráfico" opens it again.
  connect(FGraficos, &TframChart::CloseRequested, this, [this] {
    FAbas->setCurrentIndex(abResultados);
    FAbas->setTabVisible(abGraficos, false);
  });
  FAbas->setTabVisible(abGraficos, true);
  FModelo->Carregar(resultados);
  FTabela->resizeColumnsToContents();
  FAnalise->Carregar(resultados, FInformacoes->PeriodosAnalise());
  PosicionarInformacoes(FPaginaInformacoes);
  setCurrentIndex(pgResultados);
  FGraficos->SetChartsList(&cenario.ChartsList());
  FGraficos->SetData(&cenario.GetDynDataStore());
  FGraficos->Plot();
}

void TframResultados::MostrarAba(TAba aba) {
  FAbas->setTabVisible(aba, true);
  FAbas->setCurrentIndex(aba);
}

void TframResultados::PosicionarInformacoes(QWidget* pagina) {
  if (FInformacoes->parentWidget() != pagina) {
    if (QLayout* anterior = FInformacoes->parentWidget()->layout()) anterior->removeWidget(FInformacoes);
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(FInformacoes, 1);
  }
  FInformacoes->setVisible(FInformacoes->TemInformacoes());
  FAbas->setTabVisible(abInformacoes, FInformacoes->TemInformacoes());
}

}  // namespace ostrelina
