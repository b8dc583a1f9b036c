#include "app/painel_resultados.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/modelo_resultados.h"
#include "scenario/sc_stocking_finishing.h"
#include "ui/charts/chart_frame.h"
#include "workflow/resultados.h"

namespace ostrelina {

TframResultados::TframResultados(QWidget* parent) : QStackedWidget(parent) {
  FAviso = new QLabel(this);
  FAviso->setAlignment(Qt::AlignCenter);
  FAviso->setWordWrap(true);
  FAviso->setStyleSheet(QStringLiteral("color: #666; font-size: 11pt;"));
  addWidget(FAviso);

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
  addWidget(FAbas);

  Limpar(QString());
}

void TframResultados::Limpar(const QString& aviso) {
  FAviso->setText(aviso);
  setCurrentIndex(pgVazia);
  FModelo->Limpar();
  // The chart set points into the scenario object of the run it shows.
  delete FGraficos;
  FGraficos = nullptr;
}

void TframResultados::Mostrar(const TdtmdlResultados& resultados, TScStockingFinishing& cenario) {
  delete FGraficos;
  FGraficos = new TframChart(FPaginaGraficos);
  FPaginaGraficos->layout()->addWidget(FGraficos);
  FModelo->Carregar(resultados);
  FTabela->resizeColumnsToContents();
  setCurrentIndex(pgResultados);
  FGraficos->SetChartsList(&cenario.ChartsList());
  FGraficos->SetData(&cenario.GetDynDataStore());
  FGraficos->Plot();
}

void TframResultados::MostrarAba(TAba aba) { FAbas->setCurrentIndex(aba); }

}  // namespace ostrelina
