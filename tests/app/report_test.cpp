// The scenario report and the comparison report from the desktop program:
// every demonstration scenario's report holds what the window shows of it
// (name, period, final live weight), the ribbon's "Relatório" opens the
// preview that saves the PDF, and the comparison window prints every
// compared scenario. With OSTRELINA_CAPTURA set to a file name, the first
// page of a report is also saved beside it as "relatorio-cenario.png".

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTableView>

#include "app/comparison_panel.h"
#include "app/results_panel.h"
#include "main_window_fixture.h"
#include "scenario/growing_finishing_scenario.h"
#include "support/pdf_reader.h"
#include "ui/message_box_answerer.h"
#include "ui/report/report_preview.h"
#include "ui/report/report_renderer.h"
#include "workflow/scenario_comparison.h"
#include "workflow/simulation_run.h"
#include "workflow/scenario_report.h"

namespace ostrelina::testing {
namespace {

class Relatorio : public MainWindowTest {
protected:
  // Runs scenario `codigo` in the window, as the person does.
  void Executar(int codigo) {
    janela_->SelecionarCenario(codigo);
    Acao("actnIniciaSimulacao")->trigger();
    ASSERT_TRUE(janela_->PainelResultados()->TemResultados());
  }

  // The whole-run cells the results grid shows for a variable's name.
  QStringList NaTela(const QString& variavel) {
    const QAbstractItemModel& m = *janela_->PainelResultados()->Tabela()->model();
    QStringList textos;
    for (int r = 0; r < m.rowCount(); ++r) {
      if (m.index(r, 1).data().toString() != variavel) continue;
      const QString valor = m.index(r, 3).data().toString();
      if (valor != QStringLiteral("—")) textos << valor;
    }
    return textos;
  }

  // The report the "Relatório" button shows for the run on screen.
  ReportDocument RelatorioDoAtivo() {
    SimulationRun& execucao = *janela_->Execucao();
    return BuildScenarioReport(LoadScenarioReportSource(*conexao_, execucao.CodigoCenarioExecutado()),
                               *execucao.CenarioExecutado(), execucao.Resultados());
  }

  std::string Arquivo(const char* nome) { return folder_.filePath(QString::fromLatin1(nome)).toStdString(); }
};

TEST_F(Relatorio, EveryDemonstrationScenarioPrintsItsNamePeriodAndFinalWeightAsShown) {
  Abrir();
  for (int codigo : {kCenarioSeca, kCenarioDoisAnos, kCenarioConfinamento}) {
    SCOPED_TRACE(codigo);
    Executar(codigo);
    const ScenarioListItem& cenario = *cenarios_->Ativo();
    const QStringList pesoFinal = NaTela(QStringLiteral("Peso Vivo Final"));
    ASSERT_FALSE(pesoFinal.isEmpty());

    int paginas = 0;
    const QByteArray pdf = ReportPdf(RelatorioDoAtivo(), &paginas);
    const std::string arquivo = Arquivo("relatorio.pdf");
    QFile saida(QString::fromStdString(arquivo));
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    saida.write(pdf);
    saida.close();

    // The pages the layout made are the pages of the file, each numbered.
    EXPECT_EQ(PdfPages(arquivo), paginas);
    EXPECT_GE(paginas, 3) << "scenario, results and charts";
    const std::string ultima = PdfText(arquivo, paginas);
    EXPECT_NE(ultima.find(QStringLiteral("Página %1 de %1").arg(paginas).toStdString()), std::string::npos) << ultima;

    const std::string texto = PdfText(arquivo);
    const QString periodo = QStringLiteral("%1 a %2").arg(cenario.DATA_INICIO.toString(QStringLiteral("dd/MM/yyyy")),
                                                          cenario.DATA_FIM.toString(QStringLiteral("dd/MM/yyyy")));
    for (const QString& esperado : QStringList{cenario.NOME_CENARIO, periodo} + pesoFinal) {
      EXPECT_NE(texto.find(esperado.toStdString()), std::string::npos) << esperado.toStdString();
    }
    for (const char* parte : {"Manejo alimentar", "Resultados por período", "Resultados do ciclo",
                              "Preço de equilíbrio da arroba (R$/@)", "Peso Vivo", "Custo acumulado e receita"}) {
      EXPECT_NE(texto.find(parte), std::string::npos) << parte;
    }
  }
}

TEST_F(Relatorio, TheRibbonButtonRunsAConfiguredScenarioAndItsPreviewSavesThePdf) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioConfinamento);
  ASSERT_EQ(cenarios_->Ativo()->STATUS_CENARIO, 2) << "configured, not yet run";
  QAction* relatorio = Acao("actnRelatorio");
  ASSERT_TRUE(relatorio->isEnabled());

  const std::string arquivo = Arquivo("confinamento.pdf");
  int paginas = -1;
  QuandoAbrir<ReportPreviewDialog>([&](ReportPreviewDialog& previa) {
    paginas = previa.PageCount();
    EXPECT_TRUE(previa.SavePdf(QString::fromStdString(arquivo)));
    previa.reject();
  });
  MessageBoxAnswerer respostas({"Sim"});
  relatorio->trigger();
  EXPECT_EQ(respostas.texts, QStringList{QStringLiteral("Executar simulação?")});
  EXPECT_TRUE(janela.PainelResultados()->TemResultados());
  ASSERT_GT(paginas, 0) << "the preview laid the report out";
  EXPECT_EQ(PdfPages(arquivo), paginas);
  EXPECT_NE(PdfText(arquivo).find(cenarios_->Ativo()->NOME_CENARIO.toStdString()), std::string::npos);
}

TEST_F(Relatorio, TheComparisonReportHoldsEveryComparedScenario) {
  MainWindow& janela = Abrir();
  janela.SelecionarCenario(kCenarioDoisAnos);
  CompararComTodos();
  auto* frame = janela.findChild<ComparisonPanel*>();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->Comparacao(), nullptr);

  const std::string arquivo = Arquivo("comparacao.pdf");
  QuandoAbrir<ReportPreviewDialog>([&](ReportPreviewDialog& previa) {
    EXPECT_TRUE(previa.SavePdf(QString::fromStdString(arquivo)));
    previa.reject();
  });
  frame->AcaoRelatorio()->trigger();
  const std::string texto = PdfText(arquivo);
  ASSERT_FALSE(texto.empty());
  EXPECT_NE(texto.find("Comparação de Cenários"), std::string::npos);
  for (const ComparedScenario& c : frame->Comparacao()->Selecionados()) {
    EXPECT_NE(texto.find(c.NOME_CENARIO.toStdString()), std::string::npos) << c.NOME_CENARIO.toStdString();
  }
  EXPECT_EQ(frame->Comparacao()->Selecionados().size(), 3u);
}

TEST_F(Relatorio, TheFirstPageRendersAsAPicture) {
  Abrir();
  Executar(kCenarioDoisAnos);
  const QImage pagina = RenderReportPage(RelatorioDoAtivo(), 0, 110);
  // A4 portrait at 110 dpi.
  EXPECT_NEAR(pagina.width(), 210 / 25.4 * 110, 2);
  EXPECT_NEAR(pagina.height(), 297 / 25.4 * 110, 2);
  // Something is printed in the top half (the title and the scenario).
  int escuros = 0;
  for (int y = 0; y < pagina.height() / 2; y += 2)
    for (int x = 0; x < pagina.width(); x += 2) escuros += qGray(pagina.pixel(x, y)) < 128;
  EXPECT_GT(escuros, 500);

  const QString destino = qEnvironmentVariable("OSTRELINA_CAPTURA");
  if (destino.isEmpty()) return;
  EXPECT_TRUE(pagina.save(QFileInfo(destino).dir().filePath(QStringLiteral("relatorio-cenario.png"))));
}

}  // namespace
}  // namespace ostrelina::testing
