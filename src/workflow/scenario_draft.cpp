/*
 * Holds the scenario wizard draft's field rules and page checks. The Set functions change one
 * feeding-period choice and reset or default the fields that choice makes unused or needed, with
 * -1 meaning "not given". LayOutFeedingPlan and FitWholePeriodTechnologies derive dates and
 * durations from the periods. Each Check function validates one wizard page and throws
 * ERecordRefused at the first failing rule, so a page passes only when the call returns.
 */
#include "workflow/scenario_draft.h"

#include <cmath>
#include <set>

#include "workflow/record_refusal.h"

namespace ostrelina {
namespace {

// Every refusal in this file is a warning that names the column whose editor takes the focus.
[[noreturn]] void Refuse(const QString& text, const QString& column) {
  throw ERecordRefused(text, RefusalKind::Warning, column);
}

void Require(bool given, const QString& label, const QString& column) {
  if (!given) Refuse(RequiredFieldText(label), column);
}

}  // namespace

int ScenarioDraft::FeedingDuration() const {
  int total = 0;
  // Zero and negative durations add nothing; for example, periods of 30, -1 and 45 days total 75.
  for (const DraftFeedingPeriod& p : feeding) total += p.DURACAO > 0 ? p.DURACAO : 0;
  return total;
}

// The order matters. Fields the new kind does not use are cleared first. A feedlot then forces
// voluntary intake before the last check, so it never receives the default offered quantity.
void SetFeedingKind(DraftFeedingPeriod& p, int kind) {
  p.TIPO_MANEJO = kind;
  if (!p.HasGrazing()) {
    p.ID_CULTIVO = -1;
    p.EFICIENCIA_PASTEJO = -1;
    p.MASSA_RESID_FORRAGEM = -1;
  }
  if (!p.HasDiet()) {
    p.ID_DIETA = -1;
    p.QTDE_MATERIA_ORIGINAL = -1;
  }
  if (kind == kFeedlot) p.INGESTAO_VOLUNTARIA = true;
  // Choosing any grazing kind resets the grazing flag to false and the efficiency to its default,
  // even when the period already grazed. The residual mass gets its default only when none is
  // kept.
  if (p.HasGrazing()) {
    p.PERIODO_FIXO_PASTEJO = false;
    p.EFICIENCIA_PASTEJO = kDefaultGrazingEfficiency;
    if (p.MASSA_RESID_FORRAGEM < 0) p.MASSA_RESID_FORRAGEM = kDefaultResidualMass;
  }
  if (p.HasDiet() && !p.INGESTAO_VOLUNTARIA && p.QTDE_MATERIA_ORIGINAL < 0)
    p.QTDE_MATERIA_ORIGINAL = kDefaultOfferedQuantity;
}

// Turning voluntary intake off restores the default quantity only when none is kept.
void SetVoluntaryIntake(DraftFeedingPeriod& p, bool voluntary) {
  p.INGESTAO_VOLUNTARIA = voluntary;
  if (voluntary) {
    p.QTDE_MATERIA_ORIGINAL = -1;
  } else if (p.QTDE_MATERIA_ORIGINAL < 0) {
    p.QTDE_MATERIA_ORIGINAL = kDefaultOfferedQuantity;
  }
}

// A true value drops the residual mass, which CheckFeedingPage asks for only when
// PERIODO_FIXO_PASTEJO is false.
void SetContinuousGrazing(DraftFeedingPeriod& p, bool continuous) {
  p.PERIODO_FIXO_PASTEJO = continuous;
  if (continuous) {
    p.MASSA_RESID_FORRAGEM = -1;
  } else if (p.MASSA_RESID_FORRAGEM < 0) {
    p.MASSA_RESID_FORRAGEM = kDefaultResidualMass;
  }
}

QDate NextPeriodStart(const ScenarioDraft& d) {
  // The first day after the fed periods: a start of 01/03/2023 with periods of 30 and 45 days
  // gives 15/05/2023.
  return d.scenario.DATA_INICIO.addDays(d.FeedingDuration());
}

void LayOutFeedingPlan(ScenarioDraft& d) {
  // Each period begins on the day the previous one ends, so the periods
  // cover the scenario from its first day to its last without a gap or an
  // overlap, and the scenario ends with the last of them.
  QDate start = d.scenario.DATA_INICIO;
  for (DraftFeedingPeriod& p : d.feeding) {
    p.DATA_INICIO = start;
    start = p.DataFim();
  }
  // With no periods, DATA_FIM keeps whatever value it had.
  if (!d.feeding.empty()) d.scenario.DATA_FIM = start;
}

void FitWholePeriodTechnologies(ScenarioDraft& d) {
  // Technologies marked PERIODO_COMPLETO take the draft's Duration(); the others keep their own
  // duration.
  for (DraftTechnology& t : d.technologies)
    if (t.PERIODO_COMPLETO) t.DURACAO = d.Duration();
}

// 95 % of the mature weight, rounded to four decimals: 450 kg gives 427.5.
double FinalWeightLimit(double matureWeight) { return std::round(matureWeight * 0.95 * 10000) / 10000; }

void CheckScenarioPage(const ScenarioDraft& d, const std::vector<QString>& otherNames) {
  const DraftCenarioRow& c = d.scenario;
  // The checks run in field order, so the person is sent to the first field that fails.
  Require(!c.NOME_CENARIO.trimmed().isEmpty(), QStringLiteral("Cenário"), QStringLiteral("NOME_CENARIO"));
  Require(c.ID_FAZENDA > 0, QStringLiteral("Fazenda"), QStringLiteral("ID_FAZENDA"));
  // Zero passes; only a negative group key is refused.
  Require(c.ID_GRUPO_COTACAO >= 0, QStringLiteral("Grupo de Cotação"), QStringLiteral("ID_GRUPO_COTACAO"));
  Require(c.DATA_INICIO.isValid(), QStringLiteral("Data de Início"), QStringLiteral("DATA_INICIO"));
  // Each name in `otherNames` is compared as given, case ignored, with the trimmed draft name.
  for (const QString& other : otherNames) {
    if (other.compare(c.NOME_CENARIO.trimmed(), Qt::CaseInsensitive) == 0)
      Refuse(QStringLiteral("Já existe um %1 cadastrado com o nome informado.").arg(QStringLiteral("cenário")),
             QStringLiteral("NOME_CENARIO"));
  }
  // The base scenario is required only when creating from a base.
  if (d.creating && d.useBase && d.baseScenario < 0)
    Refuse(QStringLiteral("Informe o cenário base antes de avançar."), QStringLiteral("BASE"));
}

void CheckAnimalsPage(const ScenarioDraft& d, double matureWeight) {
  const DraftLoteRow& l = d.lot;
  Require(l.ID_LOTE > 0, QStringLiteral("Lote"), QStringLiteral("ID_LOTE"));
  Require(l.PESO_INIC_MED > 0, QStringLiteral("Peso Vivo Inicial (kg)"), QStringLiteral("PESO_INIC_MED"));
  Require(l.PESO_FINAL_ANIMAL > 0, QStringLiteral("Peso Vivo Final (kg)"), QStringLiteral("PESO_FINAL_ANIMAL"));
  Require(l.PRECO_COMP >= 0, QStringLiteral("Valor Inicial dos Animais (R$/cabeça)"), QStringLiteral("PRECO_COMP"));
  Require(l.QTDE_ANIMAIS > 0, QStringLiteral("Número de animais"), QStringLiteral("QTDE_ANIMAIS"));
  Require(l.RED_MED_CARC > 0, QStringLiteral("Rendimento da Carcaça (% PV)"), QStringLiteral("RED_MED_CARC"));
  Require(l.IMS > 0, QStringLiteral("Ajuste da IMS (%)"), QStringLiteral("IMS"));
  Require(l.PB > 0, QStringLiteral("Ajuste da exigência de PB (%)"), QStringLiteral("PB"));
  // The condition must lie from 1 to 9, both ends included.
  Require(l.COND_CORP_MED >= 1 && l.COND_CORP_MED <= 9, QStringLiteral("Condição Corporal Inicial (1-9)"),
          QStringLiteral("COND_CORP_MED"));
  // Equal weights are refused too.
  if (!(l.PESO_FINAL_ANIMAL > l.PESO_INIC_MED))
    Refuse(QStringLiteral("A %1 deve ser maior que a %2.").arg(QStringLiteral("peso final"), QStringLiteral("peso inicial")),
           QStringLiteral("PESO_FINAL_ANIMAL"));
  // The message shows the limit with two decimals and a decimal comma (427.5 gives "427,50"),
  // while the comparison uses the four-decimal value.
  const double limit = FinalWeightLimit(matureWeight);
  if (l.PESO_FINAL_ANIMAL > limit)
    Refuse(QStringLiteral("O %1 deve ser menor que 95 % do peso à maturidade (%2).")
               .arg(QStringLiteral("peso final"), QString::number(limit, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))),
           QStringLiteral("PESO_FINAL_ANIMAL"));
}

void CheckFeedingPage(const ScenarioDraft& d) {
  if (d.feeding.empty())
    Refuse(QStringLiteral("É obrigatorio informar a alimentação que será utilizada no cenário."),
           QStringLiteral("TIPO_MANEJO"));
  for (const DraftFeedingPeriod& p : d.feeding) {
    // The kind must lie between kFeedlot and kGrazingWithSupplement, both ends included.
    Require(p.TIPO_MANEJO >= kFeedlot && p.TIPO_MANEJO <= kGrazingWithSupplement, QStringLiteral("Tipo de Manejo"),
            QStringLiteral("TIPO_MANEJO"));
    Require(p.DURACAO >= 1, QStringLiteral("Duração (Dias)"), QStringLiteral("DURACAO"));
    if (p.HasDiet()) {
      Require(p.ID_DIETA > 0, QStringLiteral("Ração ou Suplemento"), QStringLiteral("ID_DIETA"));
      if (!p.INGESTAO_VOLUNTARIA) {
        Require(p.QTDE_MATERIA_ORIGINAL > 0, QStringLiteral("Qtde Oferecida (kg MO)"),
                QStringLiteral("QTDE_MATERIA_ORIGINAL"));
        // With the check above, an offered quantity is accepted when it is above 0 and at most 50.
        if (p.QTDE_MATERIA_ORIGINAL > 50)
          Refuse(QStringLiteral("A quantidade oferecida deve estar entre 0 e 50 kg de matéria original por cabeça "
                                "por dia."),
                 QStringLiteral("QTDE_MATERIA_ORIGINAL"));
      }
    }
    if (p.HasGrazing()) {
      Require(p.ID_CULTIVO > 0, QStringLiteral("Pastagem"), QStringLiteral("ID_CULTIVO"));
      Require(p.EFICIENCIA_PASTEJO > 0, QStringLiteral("Eficiência de pastejo (% da produção)"),
              QStringLiteral("EFICIENCIA_PASTEJO"));
      if (!p.PERIODO_FIXO_PASTEJO) {
        // A blank mass gets the required-field message first. After that, 1500 passes, while 1250
        // and 10500 are refused.
        Require(p.MASSA_RESID_FORRAGEM > 0, QStringLiteral("Massa Resid. Forragem (kg MS)"),
                QStringLiteral("MASSA_RESID_FORRAGEM"));
        // The stored residual mass is counted in steps of 500 kg.
        if (p.MASSA_RESID_FORRAGEM < 500 || p.MASSA_RESID_FORRAGEM > 10000 || p.MASSA_RESID_FORRAGEM % 500 != 0)
          Refuse(QStringLiteral("A massa residual de forragem deve estar entre 500 e 10000 kg MS, em múltiplos "
                                "de 500."),
                 QStringLiteral("MASSA_RESID_FORRAGEM"));
      }
    }
  }
}

void CheckTechnologyPage(const ScenarioDraft& d) {
  std::set<int> used;
  for (const DraftTechnology& t : d.technologies) {
    // Rows are checked in order, and the first failing rule throws.
    Require(t.ID_TECNOLOGIA > 0, QStringLiteral("Nome"), QStringLiteral("ID_TECNOLOGIA"));
    Require(t.DATA_INICIO.isValid(), QStringLiteral("Data Inicial"), QStringLiteral("DATA_INICIO"));
    // A technology that covers the whole period needs no duration of its own.
    Require(t.PERIODO_COMPLETO || t.DURACAO >= 1, QStringLiteral("Duração (dias)"), QStringLiteral("DURACAO"));
    // insert reports false on a repeated key, so the second row using a technology is refused.
    if (!used.insert(t.ID_TECNOLOGIA).second)
      Refuse(QStringLiteral("A mesma tecnologia não pode ser utilizada duas vezes.\r\nPor favor, elimine as "
                            "duplicações."),
             QStringLiteral("ID_TECNOLOGIA"));
  }
}

}  // namespace ostrelina
