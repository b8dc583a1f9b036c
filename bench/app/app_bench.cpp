// The desktop program on a seeded embedded Firebird file: "Executar" on the
// two-year demonstration scenario, from the action to its results and
// charts on screen (progress window included), on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "app/main_window.h"
#include "data/connection.h"
#include "data/database_startup.h"
#include "common/user_interaction.h"
#include "silent_interaction.h"
#include "workflow/active_scenario.h"
#include "workflow/active_farm.h"
#include "workflow/stored_results.h"

namespace ostrelina {
namespace {

// The progress window repaints while the run gives the interface its turn.
class SilentWindowInteraction : public SilentInteraction {
public:
  void ProcessMessages() override { QApplication::processEvents(); }
};

void BM_ExecutarToResultsOnScreen(benchmark::State& state) {
  SilentWindowInteraction silent;
  ScopedUserInteraction scoped(silent);
  QTemporaryDir folder;
  qputenv("XDG_DATA_HOME", folder.filePath("data").toUtf8());
  qputenv("XDG_CONFIG_HOME", folder.filePath("config").toUtf8());
  qputenv("OSTRELINA_DB", folder.filePath("bd/bench.fdb").toUtf8());
  QDir().mkpath(folder.filePath("programa"));
  Connection conexao;
  PrepararBanco(conexao, folder.filePath("programa"));
  // The two-year cycle is the active scenario, as a person left it.
  conexao.ExecutarComando(QStringLiteral("UPDATE OSTRELINA_INI SET CENARIO_ATIVO = 2, FAZENDA_ATIVA = 1"));

  ActiveFarm fazendas(conexao);
  ActiveScenario cenarios(conexao);
  StoredResults resultados;
  auto janela = std::make_unique<MainWindow>(conexao, fazendas, cenarios, resultados);
  janela->resize(1280, 800);
  janela->show();
  janela->Iniciar();
  QApplication::processEvents();
  QAction* executar = janela->Acao(QStringLiteral("actnIniciaSimulacao"));
  if (!executar || !executar->isEnabled()) {
    state.SkipWithError("Executar is not available");
    return;
  }
  for (auto _ : state) {
    executar->trigger();
    QApplication::processEvents();  // results and charts painted
    benchmark::DoNotOptimize(resultados.Dinamicos().size());
  }
  janela.reset();
}
BENCHMARK(BM_ExecutarToResultsOnScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrelina

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
