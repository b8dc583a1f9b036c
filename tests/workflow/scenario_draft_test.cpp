// The wizard's rules that need no database: the defaults a feeding period
// takes when its kind or flags change, the plan laid end to end, and the
// messages of the page checks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "workflow/record_refusal.h"
#include "workflow/scenario_draft.h"

namespace ostrelina::testing {
namespace {

// Builds a period of the given kind and length. It gives diet 1 and pasture 1 only where the kind
// uses them, so the period passes the feeding checks.
DraftFeedingPeriod Period(int kind, int days) {
  DraftFeedingPeriod p;
  SetFeedingKind(p, kind);
  p.DURACAO = days;
  if (p.HasDiet()) p.ID_DIETA = 1;
  if (p.HasGrazing()) p.ID_CULTIVO = 1;
  return p;
}

// A draft every check accepts.
ScenarioDraft ValidDraft() {
  ScenarioDraft d;
  d.scenario.NOME_CENARIO = QStringLiteral("Recria");
  d.scenario.ID_FAZENDA = 1;
  d.scenario.DATA_INICIO = QDate(2026, 5, 1);
  d.lot.ID_LOTE = 2;
  d.lot.QTDE_ANIMAIS = 10;
  d.lot.PESO_INIC_MED = 200;
  d.lot.PESO_FINAL_ANIMAL = 400;
  d.lot.COND_CORP_MED = 5;
  d.lot.RED_MED_CARC = 52;
  // Supplemented grazing needs a diet and a pasture, plain grazing only a pasture. The spoil cases
  // remove one of these at a time.
  d.feeding = {Period(kGrazingWithSupplement, 150), Period(kGrazing, 180)};
  DraftTechnology t;
  t.ID_TECNOLOGIA = 1;
  // The technology starts with the scenario and lasts 30 days; the duplicate case copies it whole.
  t.DATA_INICIO = d.scenario.DATA_INICIO;
  t.DURACAO = 30;
  d.technologies = {t};
  return d;
}

TEST(FeedingPeriodDefaults, TheKindClearsWhatNoLongerAppliesAndFillsWhatNowDoes) {
  DraftFeedingPeriod p;
  // A grazing kind fills an efficiency of 40 and, since grazing is not continuous, a residual mass
  // of 2000.
  SetFeedingKind(p, kGrazingWithSupplement);
  EXPECT_EQ(p.EFICIENCIA_PASTEJO, 40);
  EXPECT_EQ(p.MASSA_RESID_FORRAGEM, 2000);
  EXPECT_FALSE(p.PERIODO_FIXO_PASTEJO);
  p.ID_CULTIVO = 7;
  p.ID_DIETA = 3;
  // Turning voluntary intake off sets the offered quantity to its 10 kg default.
  SetVoluntaryIntake(p, false);
  EXPECT_EQ(p.QTDE_MATERIA_ORIGINAL, 10);  // hand-fed: 10 kg unless given

  // Switching to feedlot sets the pasture-only values to -1, keeps the diet and turns voluntary
  // intake back on.
  SetFeedingKind(p, kFeedlot);
  EXPECT_EQ(p.ID_CULTIVO, -1);
  EXPECT_EQ(p.EFICIENCIA_PASTEJO, -1);
  EXPECT_EQ(p.MASSA_RESID_FORRAGEM, -1);
  EXPECT_EQ(p.ID_DIETA, 3);
  EXPECT_TRUE(p.INGESTAO_VOLUNTARIA);

  // Plain grazing drops the diet and the quantity and fills the efficiency of 40 again.
  SetFeedingKind(p, kGrazing);
  EXPECT_EQ(p.ID_DIETA, -1);
  EXPECT_EQ(p.QTDE_MATERIA_ORIGINAL, -1);
  EXPECT_EQ(p.EFICIENCIA_PASTEJO, 40);

  // Continuous grazing drops the residual mass, and turning it off restores 2000.
  SetContinuousGrazing(p, true);
  EXPECT_EQ(p.MASSA_RESID_FORRAGEM, -1);
  SetContinuousGrazing(p, false);
  EXPECT_EQ(p.MASSA_RESID_FORRAGEM, 2000);
  SetVoluntaryIntake(p, true);
  EXPECT_EQ(p.QTDE_MATERIA_ORIGINAL, -1);
}

TEST(FeedingPlanLayout, PeriodsFollowOneAnotherAndEndTheScenario) {
  ScenarioDraft d = ValidDraft();
  // A single 120-day period ends the scenario 120 days after its start.
  d.feeding = {Period(kFeedlot, 120)};
  LayOutFeedingPlan(d);
  EXPECT_EQ(d.scenario.DATA_FIM, d.scenario.DATA_INICIO.addDays(120));

  // 184 + 181 + 89 gives 454 days. NextPeriodStart already gives start plus 454 with the misplaced
  // date present, so it sums durations rather than reading the period dates.
  d.feeding = {Period(kGrazingWithSupplement, 184), Period(kGrazing, 181), Period(kFeedlot, 89)};
  d.feeding[1].DATA_INICIO = QDate(2030, 1, 1);  // out of place: laid again
  EXPECT_EQ(NextPeriodStart(d), d.scenario.DATA_INICIO.addDays(454));
  LayOutFeedingPlan(d);
  // From 2026-05-01, 184 days reach 2026-11-01, 181 more reach 2027-05-01 and 89 more reach
  // 2027-07-29.
  EXPECT_EQ(d.feeding[0].DATA_INICIO, QDate(2026, 5, 1));
  EXPECT_EQ(d.feeding[1].DATA_INICIO, QDate(2026, 11, 1));
  EXPECT_EQ(d.feeding[2].DATA_INICIO, QDate(2027, 5, 1));
  EXPECT_EQ(d.scenario.DATA_FIM, QDate(2027, 7, 29));
  // Once laid out, the scenario lasts exactly as long as its periods together.
  EXPECT_EQ(d.Duration(), d.FeedingDuration());
}

TEST(PageChecks, EachRuleRefusesWithItsMessageAndField) {
  struct Case {
    const char* rule;
    std::function<void(ScenarioDraft&)> spoil;
    const char* message;
    const char* field;
  };
  // Each case spoils one rule of a valid draft and expects that refusal's text and field. A name
  // differing from an existing one only in case is refused, and 427.51 lies just above the 427.5
  // limit.
  const Case cases[] = {
      {"name required", [](ScenarioDraft& d) { d.scenario.NOME_CENARIO = QStringLiteral("  "); },
       "O campo \"Cenário\" deve ser informado!", "NOME_CENARIO"},
      {"name taken, any case", [](ScenarioDraft& d) { d.scenario.NOME_CENARIO = QStringLiteral("OUTRO cenário"); },
       "Já existe um cenário cadastrado com o nome informado.", "NOME_CENARIO"},
      {"base chosen but not given", [](ScenarioDraft& d) { d.useBase = true; },
       "Informe o cenário base antes de avançar.", "BASE"},
      {"lot required", [](ScenarioDraft& d) { d.lot.ID_LOTE = -1; }, "O campo \"Lote\" deve ser informado!",
       "ID_LOTE"},
      {"final weight not above the initial",
       [](ScenarioDraft& d) { d.lot.PESO_FINAL_ANIMAL = d.lot.PESO_INIC_MED; },
       "A peso final deve ser maior que a peso inicial.", "PESO_FINAL_ANIMAL"},
      {"final weight above 95 % of maturity", [](ScenarioDraft& d) { d.lot.PESO_FINAL_ANIMAL = 427.51; },
       "O peso final deve ser menor que 95 % do peso à maturidade (427,50).", "PESO_FINAL_ANIMAL"},
      {"no feeding period", [](ScenarioDraft& d) { d.feeding.clear(); },
       "É obrigatorio informar a alimentação que será utilizada no cenário.", "TIPO_MANEJO"},
      {"supplement without diet", [](ScenarioDraft& d) { d.feeding[0].ID_DIETA = -1; },
       "O campo \"Ração ou Suplemento\" deve ser informado!", "ID_DIETA"},
      {"grazing without pasture", [](ScenarioDraft& d) { d.feeding[1].ID_CULTIVO = -1; },
       "O campo \"Pastagem\" deve ser informado!", "ID_CULTIVO"},
      {"hand-fed without quantity",
       [](ScenarioDraft& d) {
         d.feeding[0].INGESTAO_VOLUNTARIA = false;
         d.feeding[0].QTDE_MATERIA_ORIGINAL = -1;
       },
       "O campo \"Qtde Oferecida (kg MO)\" deve ser informado!", "QTDE_MATERIA_ORIGINAL"},
      {"rotation without residual mass", [](ScenarioDraft& d) { d.feeding[1].MASSA_RESID_FORRAGEM = -1; },
       "O campo \"Massa Resid. Forragem (kg MS)\" deve ser informado!", "MASSA_RESID_FORRAGEM"},
      {"residual mass off the 500 kg steps", [](ScenarioDraft& d) { d.feeding[1].MASSA_RESID_FORRAGEM = 1750; },
       "A massa residual de forragem deve estar entre 500 e 10000 kg MS, em múltiplos de 500.",
       "MASSA_RESID_FORRAGEM"},
      {"zero-day period", [](ScenarioDraft& d) { d.feeding[1].DURACAO = 0; },
       "O campo \"Duração (Dias)\" deve ser informado!", "DURACAO"},
      {"technology twice", [](ScenarioDraft& d) { d.technologies.push_back(d.technologies[0]); },
       "A mesma tecnologia não pode ser utilizada duas vezes.\r\nPor favor, elimine as duplicações.",
       "ID_TECNOLOGIA"},
  };
  const double matureWeight = 450;  // 95 %: 427.5 kg
  const std::vector<QString> others = {QStringLiteral("Outro Cenário")};
  // The four page checks run in order and the first refusal ends them. Each case breaks a single
  // rule, so no other page refuses first.
  auto checkAll = [&](const ScenarioDraft& d) {
    CheckScenarioPage(d, others);
    CheckAnimalsPage(d, matureWeight);
    CheckFeedingPage(d);
    CheckTechnologyPage(d);
  };
  // The unspoiled draft passes all four checks, so each refusal below comes from its spoil.
  ASSERT_NO_THROW(checkAll(ValidDraft()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ScenarioDraft d = ValidDraft();
    c.spoil(d);
    try {
      checkAll(d);
      ADD_FAILURE() << "accepted";
    } catch (const ERecordRefused& e) {
      EXPECT_EQ(e.Text().toStdString(), c.message);
      EXPECT_EQ(e.Field().toStdString(), c.field);
    }
  }
}

TEST(PageChecks, AFinalWeightOfExactly95PercentOfMaturityIsAccepted) {
  ScenarioDraft d = ValidDraft();
  // 95 % of 450 is 427.5, and a weight equal to that limit passes, while 427.51 in the case table
  // is refused.
  d.lot.PESO_FINAL_ANIMAL = FinalWeightLimit(450);
  EXPECT_DOUBLE_EQ(d.lot.PESO_FINAL_ANIMAL, 427.5);
  EXPECT_NO_THROW(CheckAnimalsPage(d, 450));
  // Continuous grazing needs no residual mass; voluntary intake no quantity.
  d.feeding[1].PERIODO_FIXO_PASTEJO = true;
  d.feeding[1].MASSA_RESID_FORRAGEM = -1;
  EXPECT_NO_THROW(CheckFeedingPage(d));
}

}  // namespace
}  // namespace ostrelina::testing
