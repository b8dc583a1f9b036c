// Getting the database ready at start-up, on real embedded Firebird files:
// creating a new one (schema, reference rows, upgrades) and opening an
// existing one (version check, report-layout and upgrade checks, diets).
// Kept in its own executable so the core benchmarks need no Qt.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "data/connection.h"
#include "data/database_startup.h"
#include "common/user_interaction.h"
#include "silent_interaction.h"

namespace ostrelina {
namespace {

// A folder of its own for the database, the data and configuration folders
// and the program folder (no report-layout file in it).
class BenchFolder {
public:
  BenchFolder() {
    qputenv("XDG_DATA_HOME", folder_.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", folder_.filePath("config").toUtf8());
    qunsetenv("OSTRELINA_DB_USER");
    qunsetenv("OSTRELINA_DB_PASSWORD");
    QDir().mkpath(ProgramFolder());
  }
  QString Path(const QString& name) const { return folder_.filePath(name); }
  QString ProgramFolder() const { return Path("programa"); }
  bool Valid() const { return folder_.isValid(); }

private:
  QTemporaryDir folder_;
};

DatabasePreparation Prepare(const BenchFolder& folder, const QString& database) {
  qputenv("OSTRELINA_DB", database.toUtf8());
  Connection conexao;
  return PrepararBanco(conexao, folder.ProgramFolder());
}

void BM_CreateSeededDatabase(benchmark::State& state) {
  SilentInteraction silent;
  ScopedUserInteraction scoped(silent);
  BenchFolder folder;
  if (!folder.Valid()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  int run = 0;
  for (auto _ : state) {
    const DatabasePreparation done = Prepare(folder, folder.Path(QStringLiteral("bd/novo-%1.fdb").arg(++run)));
    if (!done.Criado) state.SkipWithError("the database was not created");
  }
}
BENCHMARK(BM_CreateSeededDatabase)->Iterations(3)->Unit(benchmark::kSecond);

void BM_OpenExistingDatabase(benchmark::State& state) {
  SilentInteraction silent;
  ScopedUserInteraction scoped(silent);
  BenchFolder folder;
  const QString database = folder.Path(QStringLiteral("bd/existente.fdb"));
  if (!folder.Valid() || !Prepare(folder, database).Criado) {
    state.SkipWithError("the database could not be created");
    return;
  }
  for (auto _ : state) {
    const DatabasePreparation done = Prepare(folder, database);
    if (done.Criado || !done.Atualizacoes.empty()) state.SkipWithError("the database was not up to date");
  }
}
BENCHMARK(BM_OpenExistingDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrelina

// Qt's SQL drivers are plugins found through the application object.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
