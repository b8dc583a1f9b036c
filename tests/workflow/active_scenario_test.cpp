// The active farm and scenario: lists, status, recent scenarios, searches,
// deletion and re-editing, on copies of the seeded database.

#include <cmath>
#include <set>

#include "workflow/scenario_changed.h"
#include "workflow/active_scenario.h"
#include "workflow/simulation_run.h"
#include "workflow/active_farm.h"
#include "workflow/latitude_longitude.h"
#include "workflow/stored_results.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

// Adds one helper to the shared database fixture; the connection `conexao_`, `Scalar`, `Exec` and
// `interaction_` all come from `WorkflowDatabase`.
class ActiveScenarioTest : public WorkflowDatabase {
protected:
  // Reduces query rows to their scenario keys, in the rows' own order, so a whole search result
  // can be compared with an expected vector in one `EXPECT_EQ`; a result with the right keys in
  // another order fails.
  std::vector<int> Keys(const std::vector<ScenarioQueryRow>& rows) {
    std::vector<int> keys;
    for (const ScenarioQueryRow& r : rows) keys.push_back(r.ID_CENARIO);
    return keys;
  }
};

TEST_F(ActiveScenarioTest, ListsOnlyTheFarmsScenariosAndRemembersTheChoiceAcrossSessions) {
  {
    // The braces end this first session's objects before the second `ActiveScenario` is built, so
    // the later object can find the earlier choice only through the connection, not in memory.
    ActiveScenario cenarios(*conexao_);
    std::vector<int> keys;
    // The expected order 2, 1, 3 comes from sorting by scenario name, not by key, as the trailing
    // note says.
    for (const ScenarioListItem& c : cenarios.Lista()) keys.push_back(c.ID_CENARIO);
    // The template (0) and the diets' formulation scenarios (farm 0) never show.
    EXPECT_EQ(keys, (std::vector<int>{2, 1, 3}));  // by name
    // A fresh copy has no active scenario, reported as -1 rather than as an empty optional.
    EXPECT_EQ(cenarios.CenarioAtivo(), -1);
    // Activating the two-year scenario loads its row: it is of type 1, the only type the last test
    // of this file accepts in any list, and its `SELECIONADO` flag reads 1.
    cenarios.SetCenarioAtivo(kCenarioDoisAnos);
    EXPECT_EQ(cenarios.TipoCenario(), 1);
    EXPECT_EQ(cenarios.Ativo()->SELECIONADO, 1);

    ActiveFarm fazendas(*conexao_);
    // The seeded copy holds one farm, key 1, which the later session must find through
    // `FazendaGuardada`.
    ASSERT_EQ(fazendas.Lista().size(), 1u);
    fazendas.SetFazendaAtiva(1);
    EXPECT_EQ(fazendas.NomeFazendaAtiva(), QStringLiteral("Fazenda Demonstração"));
  }
  // A later session opens on the same farm and scenario.
  ActiveScenario cenarios(*conexao_);
  // `CenarioGuardado` is read in a session where `SetCenarioAtivo` was never called, so the value
  // can only come from the earlier session.
  EXPECT_EQ(cenarios.CenarioGuardado(), kCenarioDoisAnos);
  EXPECT_EQ(ActiveFarm(*conexao_).FazendaGuardada(), 1);
  // The stored name is "Terminação em confinamento (100 dias)", which the deletion prompt below
  // shows: a whole name is matched regardless of letter case.
  EXPECT_EQ(cenarios.EncontrarCenario(QStringLiteral("terminação em confinamento (100 DIAS)")), kCenarioConfinamento);
  // A key written as text also finds its scenario: "1" gives `kCenarioSeca`.
  EXPECT_EQ(cenarios.EncontrarCenario(QStringLiteral("1")), kCenarioSeca);
  // Key 0 is the template, which the lookup never returns even though the row exists.
  EXPECT_FALSE(cenarios.EncontrarCenario(QStringLiteral("0")).has_value());
  // Unlike `PesquisarTexto`, the lookup needs the whole name: the prefix "Terminação" alone finds
  // nothing.
  EXPECT_FALSE(cenarios.EncontrarCenario(QStringLiteral("Terminação")).has_value());
}

TEST_F(ActiveScenarioTest, ExecutedStaysInMemoryAndLeavingSavedClearsTheMoment) {
  ActiveScenario cenarios(*conexao_);
  cenarios.SetCenarioAtivo(kCenarioSeca);
  // Reads the status straight from the table, bypassing the row that `cenarios` keeps in memory.
  auto stored = [&] {
    return Scalar(QStringLiteral("SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = ?"), {kCenarioSeca}).toInt();
  };
  // `scExecutado` changes only the in-memory row to 3; the table still holds 2.
  cenarios.TrocarEstadoCenario(scExecutado);
  EXPECT_EQ(cenarios.Ativo()->STATUS_CENARIO, 3);
  EXPECT_EQ(stored(), 2);
  // `RecuperarCenario` reloads the row from the table, so the unsaved 3 is lost and 2 comes back.
  cenarios.RecuperarCenario();
  EXPECT_EQ(cenarios.Ativo()->STATUS_CENARIO, 2);

  // Marks the row with status 4 and a run time directly in the table; the reload that follows lets
  // the object see them before the status changes.
  Exec(QStringLiteral("UPDATE CENARIO SET STATUS_CENARIO = 4, MOMENTO_SIMULACAO = CURRENT_TIMESTAMP "
                      "WHERE ID_CENARIO = 1"));
  cenarios.RecuperarCenario();
  // Going back to `scConfigurado` is written to the table as 2, and the run time set above is
  // cleared to NULL in the same step.
  cenarios.TrocarEstadoCenario(scConfigurado);
  EXPECT_EQ(stored(), 2);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT MOMENTO_SIMULACAO FROM CENARIO WHERE ID_CENARIO = 1")).isNull());
}

TEST_F(ActiveScenarioTest, RecentScenariosExcludeTheActiveOneAndThoseNeverOpened) {
  ActiveScenario cenarios(*conexao_);
  // Nothing has been opened in a fresh copy, so the recent list starts empty.
  EXPECT_TRUE(cenarios.CenariosRecentes().empty());
  cenarios.SetCenarioAtivo(kCenarioSeca);
  // After opening the dry-season scenario and then the feedlot one, only the dry-season one is
  // recent: the active one is left out, and the two-year scenario, never opened, never appears.
  cenarios.SetCenarioAtivo(kCenarioConfinamento);
  const auto recentes = cenarios.CenariosRecentes();
  ASSERT_EQ(recentes.size(), 1u);
  EXPECT_EQ(recentes[0].ID_CENARIO, kCenarioSeca);
}

TEST_F(ActiveScenarioTest, SearchesFindPrefixesCasesAndWholeDays) {
  ActiveScenario cenarios(*conexao_);
  using C = ActiveScenario;
  // Name search ignores letter case: upper-case "RECRIA" finds `kCenarioSeca`, whose name starts
  // with those letters in some case.
  EXPECT_EQ(Keys(cenarios.PesquisarTexto(QStringLiteral("RECRIA"), C::otNome)), std::vector<int>{kCenarioSeca});
  // Only prefixes count, and typed wildcards are taken literally.
  EXPECT_TRUE(cenarios.PesquisarTexto(QStringLiteral("pasto"), C::otNome).empty());
  // '%' and '_' are SQL LIKE wildcards; these searches must find nothing, so the typed characters
  // are matched as themselves.
  EXPECT_TRUE(cenarios.PesquisarTexto(QStringLiteral("%pasto"), C::otNome).empty());
  EXPECT_TRUE(cenarios.PesquisarTexto(QStringLiteral("_ecria"), C::otNome).empty());
  // Description search follows the same prefix rule and returns only the feedlot scenario.
  EXPECT_EQ(Keys(cenarios.PesquisarTexto(QStringLiteral("bois magros"), C::otDescricao)),
            std::vector<int>{kCenarioConfinamento});
  // Code searches: all three listed scenarios belong to farm 1, and client 99 has none.
  EXPECT_EQ(cenarios.PesquisarCodigo(1, C::ocFazenda).size(), 3u);
  EXPECT_TRUE(cenarios.PesquisarCodigo(99, C::ocCliente).empty());

  // An access in the afternoon of the last day of the period is found.
  Exec(QStringLiteral("UPDATE CENARIO SET DATA_ULTIMO_ACESSO = '2026-11-20 15:30:00' WHERE ID_CENARIO = 3"));
  // The end date covers its whole day: an access at 15:30 on the period's last day is still
  // inside, so the end cannot be compared as midnight of that date.
  EXPECT_EQ(Keys(cenarios.PesquisarData(QDate(2026, 11, 1), QDate(2026, 11, 20), C::odUltimoAcesso)),
            std::vector<int>{kCenarioConfinamento});
  // A period starting the day after that access excludes it.
  EXPECT_TRUE(cenarios.PesquisarData(QDate(2026, 11, 21), QDate(2026, 11, 30), C::odUltimoAcesso).empty());
  // No end date: no search.
  EXPECT_TRUE(cenarios.PesquisarData(QDate(), QDate(), C::odInicio).empty());
  // The diets' formulation scenarios start in the same period but are not
  // offered here (they belong to the formulation windows).
  std::set<int> farmScenarios, diets;
  // An invalid start date leaves the period open at its start; the rows are split by `TIPO` to
  // show that none of another type comes back.
  for (const ScenarioQueryRow& r : cenarios.PesquisarData(QDate(), QDate(2026, 5, 1), C::odInicio)) {
    (r.TIPO == 1 ? farmScenarios : diets).insert(r.ID_CENARIO);
  }
  // Only two of the farm's scenarios start by the end date, so `kCenarioConfinamento` is left out
  // by its start.
  EXPECT_EQ(farmScenarios, (std::set<int>{kCenarioSeca, kCenarioDoisAnos}));
  EXPECT_TRUE(diets.empty());
  // The first page lists at most 20 rows, the scenarios of all farms.
  EXPECT_LE(cenarios.PrimeirosCenarios().size(), 20u);
}

TEST_F(ActiveScenarioTest, FeedingPlanAndTechnologiesOfAScenario) {
  ActiveScenario cenarios(*conexao_);
  // The two-year scenario's feeding plan has five entries: the first is management type 3 with a
  // named diet, the last is type 1 with no crop name.
  const auto plano = cenarios.ListarAlimentacao(kCenarioDoisAnos);
  ASSERT_EQ(plano.size(), 5u);
  EXPECT_EQ(plano[0].TIPO_MANEJO, 3);
  EXPECT_EQ(plano[0].NOME_DIETA, QStringLiteral("Proteinado 40% PB (seca)"));
  // `DATA_FIM` is derived, not stored: start plus `DURACAO` days, so a 30-day entry ends 30 days
  // after it starts.
  EXPECT_EQ(plano[0].DATA_FIM, plano[0].DATA_INICIO.addDays(plano[0].DURACAO));
  EXPECT_EQ(plano[4].TIPO_MANEJO, 1);
  EXPECT_TRUE(plano[4].NOME_CULTIVO.isEmpty());
  // The single technology entry follows the same end-date rule as the feeding entries.
  const auto tecnologias = cenarios.ListarTecnologia(kCenarioDoisAnos);
  ASSERT_EQ(tecnologias.size(), 1u);
  EXPECT_EQ(tecnologias[0].DATA_FIM, tecnologias[0].DATA_INICIO.addDays(tecnologias[0].DURACAO));
}

TEST_F(ActiveScenarioTest, DeletingTheActiveScenarioTakesItsResultsAndActivatesAnother) {
  StoredResults resultados;
  SimulationRun execucao(*conexao_, resultados);
  // A run is made and written first, so the deletion below has result rows to remove and the count
  // check proves they exist.
  execucao.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioConfinamento, false);
  execucao.GravarResultadosSimulacao();
  ASSERT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTADO WHERE ID_CENARIO = 3")).toInt(), 0);

  ActiveScenario cenarios(*conexao_);
  cenarios.SetCenarioAtivo(kCenarioConfinamento);
  // `interaction_.answer` is what the confirmation question returns; false declines it, so the
  // scenario row stays and exactly one question, naming the scenario, was asked.
  interaction_.answer = false;
  EXPECT_FALSE(cenarios.ExcluirCenario(kCenarioConfinamento));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CENARIO WHERE ID_CENARIO = 3")).toInt(), 1);
  ASSERT_EQ(interaction_.questions.size(), 1u);
  EXPECT_EQ(interaction_.questions[0], "Deseja realmente excluir o cenário Terminação em confinamento (100 dias)?");

  interaction_.answer = true;
  // With the answer true, the scenario goes, together with its rows in each dependent table
  // checked below.
  EXPECT_TRUE(cenarios.ExcluirCenario(kCenarioConfinamento));
  for (const char* table : {"CENARIO", "CENARIO_LOTE", "MANEJO_ALIMENTAR", "RESULTADO", "OBJETO"}) {
    // The table name is pasted into the SQL with `%1`, because a table name cannot be bound as a
    // parameter.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_CENARIO = 3").arg(QLatin1String(table))).toInt(),
              0)
        << table;
  }
  // Another scenario of the same farm is now the active one, also next time.
  EXPECT_EQ(cenarios.CenarioAtivo(), 2);
  // The replacement scenario 2 is also the remembered choice, not only the one active in memory.
  EXPECT_EQ(cenarios.CenarioGuardado(), 2);
}

TEST_F(ActiveScenarioTest, ReeditingDeletesTheStoredValuesAndObjectsTogether) {
  StoredResults resultados;
  SimulationRun execucao(*conexao_, resultados);
  execucao.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioSeca, false);
  execucao.GravarResultadosSimulacao();
  ActiveScenario cenarios(*conexao_);
  // `Reeditar` removes both the stored results and the `OBJETO` rows of the scenario and sets its
  // status to 2 in the table and in the object's own copy, which `Cenario` returns.
  cenarios.Reeditar(kCenarioSeca);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTADO WHERE ID_CENARIO = 1")).toInt(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM OBJETO WHERE ID_CENARIO = 1")).toInt(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = 1")).toInt(), 2);
  EXPECT_EQ(cenarios.Cenario(kCenarioSeca)->STATUS_CENARIO, 2);
}

TEST_F(ActiveScenarioTest, ASavedScenarioWhoseFeedChangedIsRunAndSavedAgain) {
  StoredResults resultados;
  SimulationRun execucao(*conexao_, resultados);
  execucao.ExecutarSimulacao(ScenarioKind::tcRecriaEngorda, kCenarioConfinamento, false);
  execucao.GravarResultadosSimulacao();
  // Counts the first run's result rows, for comparison after the re-run.
  const int saved = Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTADO WHERE ID_CENARIO = 3")).toInt();
  ActiveScenario cenarios(*conexao_);
  // With no feed changed, `AtualizarCenarioAlterado` returns false.
  EXPECT_FALSE(AtualizarCenarioAlterado(cenarios, execucao, kCenarioConfinamento));

  // A richer corn: the database marks the scenarios that feed it.
  Exec(QStringLiteral("UPDATE ALIMENTO SET NDT = NDT + 3 WHERE NOME_ALIMENTO = 'Milho grão'"));
  // Status 5 appears without any call by the test after the update to the feed table; the rest of
  // the test needs that mark.
  ASSERT_EQ(Scalar(QStringLiteral("SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = 3")).toInt(), 5);
  // Returns true, shows one message asking for a new run, and leaves the scenario at status 4 with
  // a single `CENARIO` object.
  EXPECT_TRUE(AtualizarCenarioAlterado(cenarios, execucao, kCenarioConfinamento));
  ASSERT_EQ(interaction_.shown.size(), 1u);
  EXPECT_NE(interaction_.shown[0].find("É necessário executar a simulação novamente"), std::string::npos);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = 3")).toInt(), 4);
  // One set of results, the new run's, not two.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM OBJETO WHERE ID_CENARIO = 3 AND NOME_ENTIDADE = 'CENARIO'"))
                .toInt(),
            1);
  // `saved / 10` is integer division: with 95 saved rows the count may differ by 9.
  EXPECT_NEAR(Scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTADO WHERE ID_CENARIO = 3")).toInt(), saved, saved / 10);
}

// Degrees, minutes and seconds keep the hemisphere, also within a degree
// of the equator or the meridian.
TEST(LatitudeLongitudeText, KeepsTheHemisphereBothWays) {
  struct Case {
    double decimal;
    const char* text;
  };
  // The sign is kept even with 0 whole degrees: -0.5 gives "-0º 30' 0\"". For -54.6201, 0.6201 ×
  // 60 = 37.206 minutes, and 0.206 × 60 = 12.36 seconds, shown as 12.
  for (const Case& c : {Case{-22.5, "-22º 30' 0\""}, Case{-0.5, "-0º 30' 0\""}, Case{0.5, "0º 30' 0\""},
                        Case{-54.6201, "-54º 37' 12\""}, Case{12.0, "12º 0' 0\""}}) {
    EXPECT_EQ(LatitudeLongitude::FormatarLatitudeLongitude(c.decimal), QString::fromUtf8(c.text)) << c.decimal;
    // The parts, with `Negativo` carrying the sign, must rebuild the decimal within 1e-9.
    const DegreesMinutesSeconds g = LatitudeLongitude::RetornarLatitudeLongitudeString(c.decimal);
    EXPECT_NEAR(LatitudeLongitude::RetornarLatitudeLongitudeDecimal(g.Grau, g.Minutos, g.Segundos, g.Negativo),
                c.decimal, 1e-9)
        << c.decimal;
  }
  // The three-argument form takes the sign from the degrees: -22 with 30 minutes gives -22.5, so
  // the minutes deepen the negative value instead of being added.
  EXPECT_DOUBLE_EQ(LatitudeLongitude::RetornarLatitudeLongitudeDecimal(-22, 30, 0), -22.5);
}

// A stored coordinate (five decimals) taken apart into degrees, minutes
// and seconds and put back together is the same number, on both sides of
// the equator and the meridian, also within one degree of them.
TEST(LatitudeLongitudeText, StoredCoordinatesComeBackExactly) {
  struct Case {
    double stored;
    int degrees, minutes;
    double seconds;
    bool southOrWest;
  };
  for (const Case& c : {Case{-15.5, 15, 30, 0, true}, Case{-0.5, 0, 30, 0, true}, Case{0.5, 0, 30, 0, false},
                        Case{0, 0, 0, 0, false}, Case{-20.4697, 20, 28, 10.92, true},
                        Case{2.81667, 2, 49, 0.01, false}, Case{-179.99999, 179, 59, 59.96, true},
                        Case{89.99999, 89, 59, 59.96, false}, Case{-0.00001, 0, 0, 0.04, true}}) {
    // For -20.4697, 0.4697 × 60 = 28.182 gives 28 minutes, and 0.182 × 60 = 10.92 seconds; for
    // -0.00001, 0.036 seconds come back as 0.04.
    const DegreesMinutesSeconds g = LatitudeLongitude::RetornarLatitudeLongitudeString(c.stored);
    EXPECT_EQ(g.Grau, c.degrees) << c.stored;
    EXPECT_EQ(g.Minutos, c.minutes) << c.stored;
    EXPECT_DOUBLE_EQ(g.Segundos, c.seconds) << c.stored;
    EXPECT_EQ(g.Negativo, c.southOrWest) << c.stored;
    // Exact double equality: for 2.81667, 2 + 49/60 + 0.01/3600 = 2.8166694, so `StoredDegrees`
    // must bring the value back to five decimals to match.
    EXPECT_EQ(LatitudeLongitude::StoredDegrees(g.Grau, g.Minutos, g.Segundos, g.Negativo), c.stored) << c.stored;
  }
  // The hemisphere decides the sign even with 0 whole degrees; 0 has none.
  EXPECT_EQ(LatitudeLongitude::StoredDegrees(0, 30, 0, false), 0.5);
  EXPECT_EQ(LatitudeLongitude::StoredDegrees(0, 30, 0, true), -0.5);
  // Zero with the south/west flag still has no minus sign: `+0.0`, not `-0.0`.
  EXPECT_FALSE(std::signbit(LatitudeLongitude::StoredDegrees(0, 0, 0, true)));
}

TEST(LatitudeLongitudeText, AnglesOutOfRangeAreRefusedWithTheirReason) {
  struct Case {
    int degrees, minutes;
    double seconds;
    int max;
    const char* reason;  // empty: accepted
  };
  // An empty reason means accepted. Exactly 90°0'0" passes but 90°0'0.5" is refused, so the whole
  // angle is compared with `max`, not only the degrees; 59'59.99 passes, while 60 minutes or 60
  // seconds are refused.
  for (const Case& c : {Case{90, 0, 0, 90, ""}, Case{180, 0, 0, 180, ""}, Case{0, 59, 59.99, 90, ""},
                        Case{91, 0, 0, 90, "A latitude deve estar entre 0° e 90°."},
                        Case{90, 0, 0.5, 90, "A latitude deve estar entre 0° e 90°."},
                        Case{181, 0, 0, 180, "A longitude deve estar entre 0° e 180°."},
                        Case{10, 60, 0, 90, "Os minutos da latitude devem ser menores que 60."},
                        Case{10, 0, 60, 90, "Os segundos da latitude devem ser menores que 60."},
                        Case{-10, 0, 0, 90, "Informe a latitude sem sinal: o hemisfério indica norte ou sul, leste ou oeste."}}) {
    // `max` picks the word used in the message: 90 for latitude, anything else for longitude.
    const QString what = c.max == 90 ? QStringLiteral("latitude") : QStringLiteral("longitude");
    EXPECT_EQ(LatitudeLongitude::CheckAngle(c.degrees, c.minutes, c.seconds, c.max, what), QString::fromUtf8(c.reason))
        << c.degrees << " " << c.minutes << " " << c.seconds;
  }
}

// The scenario search offers growing/finishing scenarios only: a diet's
// formulation scenarios (the library has one per demonstration diet) belong
// to the formulation windows.
TEST_F(ActiveScenarioTest, TheSearchListsOnlyGrowingFinishingScenarios) {
  // The copy must hold scenarios of another type besides template 0; otherwise the filter checked
  // below would pass without being exercised.
  ASSERT_GT(Scalar("SELECT COUNT(*) FROM CENARIO WHERE ID_TIPO_CENARIO <> 1 AND ID_CENARIO > 0").toInt(), 0);
  ActiveScenario cenarios(*conexao_);
  using C = ActiveScenario;
  // Three ways in: the first page, an empty name text (every name starts with it) and a date range
  // wide enough for any start.
  const std::vector<std::vector<ScenarioQueryRow>> pesquisas = {
      cenarios.PrimeirosCenarios(), cenarios.PesquisarTexto(QString(), C::otNome),
      cenarios.PesquisarData(QDate(1900, 1, 1), QDate(2100, 1, 1), C::odInicio)};
  for (const auto& linhas : pesquisas) {
    // Each way must return exactly the three type-1 scenarios.
    EXPECT_EQ(linhas.size(), 3u);
    for (const ScenarioQueryRow& c : linhas) { EXPECT_EQ(c.TIPO, 1) << c.NOME_CENARIO.toStdString(); }
  }
  for (const RecentScenario& r : cenarios.CenariosRecentes()) {
    // Recent entries are checked by key against the table, since only their keys are used here.
    EXPECT_EQ(Scalar("SELECT ID_TIPO_CENARIO FROM CENARIO WHERE ID_CENARIO = ?", {r.ID_CENARIO}).toInt(), 1);
  }
}

}  // namespace
}  // namespace ostrelina::testing
