/*
 * Turns stored scenarios into drafts, keeps the draft in step with the base scenario and start
 * date the person picks, lists the rows each page offers for choice, and writes a finished draft
 * back. ReadRows gathers every table of one scenario, and NewDraft, LoadDraft and UseBaseScenario
 * build on it. Save works on a copy: it lays out and checks the copy, then, inside one
 * GravarEmTransacao callback, takes a key, rewrites every row through Write, runs the caller's
 * extra writer, swaps pastures from elsewhere for the scenario's own, and checks the plan as a run
 * would read it. Only when all of that returns does the caller's draft take the copy.
 */
#include "workflow/scenario_draft_store.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <map>

#include "data/connection.h"
#include "scenario/growing_finishing_scenario.h"
#include "scenario/scenario_setup.h"
#include "workflow/pasture_import.h"
#include "workflow/record_refusal.h"
#include "workflow/scenario_life_cycle.h"
#include "workflow/sql_rows.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina {
namespace {

using sql::Executar;
using sql::Numero;

// Yes/no columns store "S" or "N".
QString Flag(bool yes) { return yes ? QStringLiteral("S") : QStringLiteral("N"); }
// Trimmed so that a padded "S" still counts; any other text, and a null value, read as no.
bool IsYes(const QVariant& v) { return v.toString().trimmed() == QLatin1String("S"); }
// A key of zero or below, such as the -1 meaning "no client", is stored as a typed integer NULL
// rather than as the number.
QVariant KeyOrNull(int key) { return key > 0 ? QVariant(key) : QVariant(QMetaType(QMetaType::Int)); }

// The statement must put the key in its first column and the label in its second; rows keep the
// order the statement sorts them in.
std::vector<NamedKey> Named(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {}) {
  std::vector<NamedKey> list;
  QSqlQuery q = Executar(db, statement, values);
  while (q.next()) list.push_back({q.value(0).toInt(), q.value(1).toString()});
  return list;
}

// The statement must select the six kSettingsColumns in that order and take the key as its only
// parameter; when it finds no row, `s` keeps the values it already holds.
void ReadSimulationSettings(const QSqlDatabase& db, const QString& statement, int key, DraftConfigSimulacaoRow& s) {
  QSqlQuery q = Executar(db, statement, {key});
  if (!q.next()) return;
  s.UNIDADE_TEMPO = q.value(0).toInt();
  s.PASSO_TEMPO_SIM = Numero(q.value(1));
  s.PASSO_TEMPO_GRAVA = Numero(q.value(2));
  s.METODO_INTEGRACAO = q.value(3).toString().trimmed();
  s.GRAVACAO_AUTOMATICA = q.value(4).toString().trimmed();
  s.MODO_APRESENTACAO = q.value(5).toInt();
}

// Both sources of settings, a scenario's own row and its scenario type, select these columns so
// ReadSimulationSettings reads them by the same positions.
const QString kSettingsColumns = QStringLiteral(
    "UNIDADE_TEMPO, PASSO_TEMPO_SIM, PASSO_TEMPO_GRAVA, METODO_INTEGRACAO, GRAVACAO_AUTOMATICA, MODO_APRESENTACAO");

// The rows of one stored scenario, as the pages show them.
struct StoredRows {
  DraftCenarioRow scenario;
  // False when the scenario has no CENARIO_LOTE row; callers then keep the lot they already hold.
  bool hasLot = false;
  DraftLoteRow lot;
  std::vector<DraftFeedingPeriod> feeding;
  std::vector<DraftTechnology> technologies;
  // Whether the scenario has its own CONFIG_SIMULACAO row; `simulation` is filled in either case.
  bool hasSettings = false;
  DraftConfigSimulacaoRow simulation;
};

// Throws EScenarioConfiguration when the key has no CENARIO row, before reading any other table.
StoredRows ReadRows(const QSqlDatabase& db, int key) {
  StoredRows r;
  QSqlQuery c = Executar(db,
                         QStringLiteral("SELECT NOME_CENARIO, DESCRICAO, ID_FAZENDA, ID_CLIENTE, ID_GRUPO_COTACAO, "
                                        "DATA_INICIO, DATA_FIM, TAXA_JUROS, TAXA_DESCONTO, PRECO_TERRA, "
                                        "STATUS_CENARIO, DATA_CRIACAO FROM CENARIO WHERE ID_CENARIO = ?"),
                         {key});
  if (!c.next()) throw EScenarioConfiguration(QStringLiteral("O cenário %1 não existe no banco de dados.").arg(key));
  DraftCenarioRow& s = r.scenario;
  s.ID_CENARIO = key;
  s.NOME_CENARIO = c.value(0).toString();
  s.DESCRICAO = c.value(1).toString();
  s.ID_FAZENDA = c.value(2).toInt();
  // A NULL client becomes -1, the same "none" that KeyOrNull turns back into NULL on writing.
  s.ID_CLIENTE = c.value(3).isNull() ? -1 : c.value(3).toInt();
  s.ID_GRUPO_COTACAO = c.value(4).toInt();
  s.DATA_INICIO = c.value(5).toDate();
  s.DATA_FIM = c.value(6).toDate();
  s.TAXA_JUROS = Numero(c.value(7));
  s.TAXA_DESCONTO = Numero(c.value(8));
  s.PRECO_TERRA = Numero(c.value(9));
  s.STATUS_CENARIO = c.value(10).toInt();
  s.DATA_CRIACAO = c.value(11).toDate();

  QSqlQuery l = Executar(db,
                         QStringLiteral("SELECT ID_LOTE, DT_COMPRA, DT_VENDA, QTDE_ANIMAIS, PESO_INIC_MED, "
                                        "PESO_FINAL_ANIMAL, COND_CORP_MED, RED_MED_CARC, IMS, PB, PRECO_COMP, "
                                        "CUSTO_DIA_ANIMAL, CUSTO_INICIAL_ANIMAL FROM CENARIO_LOTE WHERE ID_CENARIO = ? "
                                        "ORDER BY ID_LOTE"),
                         {key});
  // Only the first row by ID_LOTE is read into the draft.
  if (l.next()) {
    r.hasLot = true;
    DraftLoteRow& a = r.lot;
    a.ID_LOTE = l.value(0).toInt();
    a.DT_COMPRA = l.value(1).toDate();
    a.DT_VENDA = l.value(2).toDate();
    a.QTDE_ANIMAIS = l.value(3).toInt();
    a.PESO_INIC_MED = Numero(l.value(4));
    a.PESO_FINAL_ANIMAL = Numero(l.value(5));
    a.COND_CORP_MED = Numero(l.value(6));
    a.RED_MED_CARC = Numero(l.value(7));
    a.IMS = Numero(l.value(8));
    a.PB = Numero(l.value(9));
    a.PRECO_COMP = Numero(l.value(10));
    a.CUSTO_DIA_ANIMAL = Numero(l.value(11));
    a.CUSTO_INICIAL_ANIMAL = Numero(l.value(12));
  }

  // The LEFT JOINs keep a period that has no diet or pasture row, with nulls in those columns; the
  // parts are matched on scenario, lot and start date.
  QSqlQuery f = Executar(
      db,
      QStringLiteral("SELECT M.TIPO_MANEJO, M.DATA_INICIO, M.DURACAO, M.CUSTO_OPER_EXCETO_ALIMENTACAO, D.ID_DIETA, "
                     "D.QTDE_MATERIA_ORIGINAL, D.INGESTAO_VOLUNTARIA, P.ID_CULTIVO, P.EFICIENCIA_PASTEJO, "
                     "P.MASSA_RESID_FORRAGEM, P.PERIODO_FIXO_PASTEJO, P.CUSTO_OPORT_PASTAGEM "
                     "FROM MANEJO_ALIMENTAR M "
                     "LEFT JOIN MA_DIETA D ON D.ID_CENARIO = M.ID_CENARIO AND D.ID_LOTE = M.ID_LOTE AND "
                     "D.DATA_INICIO = M.DATA_INICIO "
                     "LEFT JOIN MA_PASTEJO P ON P.ID_CENARIO = M.ID_CENARIO AND P.ID_LOTE = M.ID_LOTE AND "
                     "P.DATA_INICIO = M.DATA_INICIO "
                     "WHERE M.ID_CENARIO = ? ORDER BY M.DATA_INICIO"),
      {key});
  while (f.next()) {
    DraftFeedingPeriod p;
    p.TIPO_MANEJO = f.value(0).toInt();
    p.DATA_INICIO = f.value(1).toDate();
    p.DURACAO = f.value(2).toInt();
    p.CUSTO_OPER_EXCETO_ALIMENTACAO = Numero(f.value(3));
    // The diet part is filled only when a MA_DIETA row joined; otherwise it keeps the blank (-1)
    // values.
    if (!f.value(4).isNull()) {
      p.ID_DIETA = f.value(4).toInt();
      p.INGESTAO_VOLUNTARIA = IsYes(f.value(6));
      // Write stores 0 as the quantity under voluntary intake, so the blank is restored here
      // instead of showing that 0.
      p.QTDE_MATERIA_ORIGINAL = p.INGESTAO_VOLUNTARIA ? -1 : Numero(f.value(5));
    }
    if (!f.value(7).isNull()) {
      p.ID_CULTIVO = f.value(7).toInt();
      p.EFICIENCIA_PASTEJO = Numero(f.value(8));
      p.PERIODO_FIXO_PASTEJO = IsYes(f.value(10));
      // Write stores the default residual mass for continuous grazing, so here it goes back to
      // blank.
      p.MASSA_RESID_FORRAGEM = p.PERIODO_FIXO_PASTEJO ? -1 : f.value(9).toInt();
      p.CUSTO_OPORT_PASTAGEM = Numero(f.value(11));
    }
    r.feeding.push_back(p);
  }

  // The inner join leaves out a used technology whose TECNOLOGIA row is missing.
  QSqlQuery t = Executar(db,
                         QStringLiteral("SELECT TU.ID_TECNOLOGIA, TU.DATA_INICIO, TU.DURACAO, TU.PERIODO_COMPLETO, "
                                        "TU.PRECO, T.FATOR_MANTENCA, T.FATOR_IMS, T.FATOR_GANHO_MAGRO, "
                                        "T.FATOR_PESO_ADULTO, T.FATOR_EFICIENCIA_RUMINAL FROM TECNOLOGIA_USADA TU "
                                        "JOIN TECNOLOGIA T ON T.ID_TECNOLOGIA = TU.ID_TECNOLOGIA "
                                        "WHERE TU.ID_CENARIO = ? ORDER BY TU.DATA_INICIO, TU.ID_TECNOLOGIA"),
                         {key});
  while (t.next()) {
    DraftTechnology u;
    u.ID_TECNOLOGIA = t.value(0).toInt();
    u.DATA_INICIO = t.value(1).toDate();
    u.DURACAO = t.value(2).toInt();
    u.PERIODO_COMPLETO = IsYes(t.value(3));
    u.PRECO = Numero(t.value(4));
    u.FATOR_MANTENCA = Numero(t.value(5));
    u.FATOR_IMS = Numero(t.value(6));
    u.FATOR_GANHO_MAGRO = Numero(t.value(7));
    u.FATOR_PESO_ADULTO = Numero(t.value(8));
    u.FATOR_EFICIENCIA_RUMINAL = Numero(t.value(9));
    r.technologies.push_back(u);
  }

  // Without its own settings row, the scenario takes the settings of its scenario type, found
  // through CENARIO.ID_TIPO_CENARIO.
  QSqlQuery cs = Executar(db, QStringLiteral("SELECT ID_CENARIO FROM CONFIG_SIMULACAO WHERE ID_CENARIO = ?"), {key});
  r.hasSettings = cs.next();
  ReadSimulationSettings(db,
                         r.hasSettings
                             ? QStringLiteral("SELECT %1 FROM CONFIG_SIMULACAO WHERE ID_CENARIO = ?").arg(kSettingsColumns)
                             : QStringLiteral("SELECT %1 FROM TIPO_CENARIO T JOIN CENARIO C ON C.ID_TIPO_CENARIO = "
                                              "T.ID_TIPO_CENARIO WHERE C.ID_CENARIO = ?")
                                   .arg(kSettingsColumns),
                         key, r.simulation);
  return r;
}

// The model's own check of the plan, on the scenario as a run reads it.
void CheckPlanAsRun(const QSqlDatabase& db, int key) {
  const StoredScenario stored = LoadStoredScenario(db, key);
  GrowingFinishingScenario scenario;
  ApplyScenario(stored.description, scenario);
  int ration = 0;
  double tdn = 0;
  // Returns when the model accepts the plan. Otherwise it throws and Save stops before the
  // caller's draft changes.
  if (scenario.Model().CheckFeedingPlan(&ration, &tdn)) return;
  // The ration's code stands in for its name when no ration of the description carries that code.
  QString name = QString::number(ration);
  for (const RationDescription& r : stored.description.rations)
    if (r.code == ration) name = QString::fromStdString(r.name);
  // NDT is shown with one decimal and a comma, so 42.36 reads "42,4".
  throw EScenarioConfiguration(QStringLiteral("A ração \"%1\" tem NDT de %2 % da MS, abaixo do mínimo de 45 % para "
                                              "confinamento: escolha outra ração para o período de confinamento.")
                                   .arg(name, QString::number(tdn, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))));
}

}  // namespace

// The scenario's life cycle decides: a scenario whose results cannot be
// stored again holds saved ones.
bool HasSavedResults(int status) { return !CanStoreResults(status); }

// The question Save throws as a Warning refusal when the stored results would be lost and
// discardResults is false.
QString DiscardResultsQuestion(const QString& name) {
  return QStringLiteral("O cenário \"%1\" tem resultados gravados. Alterar a configuração descarta esses resultados. "
                        "Deseja continuar?")
      .arg(name);
}

// Keeps a reference, so the connection must outlive the store.
ScenarioDraftStore::ScenarioDraftStore(Connection& connection) : connection_(connection) {}

// The database handle is fetched from the connection on each call instead of being kept.
QSqlDatabase ScenarioDraftStore::Db() const { return connection_.Conexao(); }

// A new draft starts today and ends tomorrow, a one-day scenario, with its creation date set to
// today.
ScenarioDraft ScenarioDraftStore::NewDraft(int farm) const {
  const QSqlDatabase db = Db();
  ScenarioDraft d;
  d.creating = true;
  DraftCenarioRow& s = d.scenario;
  s.ID_FAZENDA = farm;
  s.DATA_CRIACAO = QDate::currentDate();
  s.DATA_INICIO = s.DATA_CRIACAO;
  s.DATA_FIM = s.DATA_INICIO.addDays(1);
  // The lot of the scenario created last, else the standard lot.
  QSqlQuery q = Executar(db, QStringLiteral("SELECT FIRST 1 ID_LOTE FROM CENARIO_LOTE ORDER BY ID_CENARIO DESC"));
  // The lot row of the scenario with the highest ID_CENARIO, or lot 1 when no scenario has a lot.
  d.lot.ID_LOTE = q.next() ? q.value(0).toInt() : 1;
  // The final weight starts at the heaviest accepted value: a mature weight of 450 gives 427.5.
  d.lot.PESO_FINAL_ANIMAL = FinalWeightLimit(MatureWeight(d.lot.ID_LOTE));
  // The simulator settings come from scenario type 1, the same type Write gives every new
  // scenario.
  ReadSimulationSettings(db, QStringLiteral("SELECT %1 FROM TIPO_CENARIO WHERE ID_TIPO_CENARIO = ?").arg(kSettingsColumns),
                         1, d.simulation);
  return d;
}

// Throws as ReadRows does when the scenario is missing.
ScenarioDraft ScenarioDraftStore::LoadDraft(int scenario) const {
  StoredRows rows = ReadRows(Db(), scenario);
  ScenarioDraft d;
  d.creating = false;
  d.storedStatus = rows.scenario.STATUS_CENARIO;
  d.scenario = rows.scenario;
  // A scenario without a lot row keeps the default lot values of a new DraftLoteRow.
  if (rows.hasLot) d.lot = rows.lot;
  d.feeding = rows.feeding;
  d.technologies = rows.technologies;
  d.simulation = rows.simulation;
  // Laying the plan out again chains the periods from the scenario start, replacing their stored
  // start dates, and moves the scenario end to the end of the last period.
  LayOutFeedingPlan(d);
  FitWholePeriodTechnologies(d);
  return d;
}

// Choosing the same base again changes nothing, so edits made since then are kept.
void ScenarioDraftStore::UseBaseScenario(ScenarioDraft& d, int base) const {
  if (base == d.baseScenario) return;
  const StoredRows rows = ReadRows(Db(), base);
  // Only the dates, rates, land price and quotation group are taken from the base; name,
  // description, farm and client stay as they are.
  DraftCenarioRow& s = d.scenario;
  s.DATA_INICIO = rows.scenario.DATA_INICIO;
  // The end is the new start plus the base's length in days. A base of 120 days ends 120 days
  // after the start.
  s.DATA_FIM = s.DATA_INICIO.addDays(rows.scenario.DATA_INICIO.daysTo(rows.scenario.DATA_FIM));
  s.TAXA_JUROS = rows.scenario.TAXA_JUROS;
  s.TAXA_DESCONTO = rows.scenario.TAXA_DESCONTO;
  s.PRECO_TERRA = rows.scenario.PRECO_TERRA;
  s.ID_GRUPO_COTACAO = rows.scenario.ID_GRUPO_COTACAO;
  d.baseScenario = base;
  d.baseFarm = rows.scenario.ID_FAZENDA;
  d.useBase = true;
  // The feeding plan is replaced outright; a base without a lot row leaves the current lot.
  if (rows.hasLot) d.lot = rows.lot;
  d.feeding = rows.feeding;
  LayOutFeedingPlan(d);
  // Each technology keeps its distance from the scenario start; the base's
  // rows replace the current ones.
  d.technologies.clear();
  for (DraftTechnology t : rows.technologies) {
    // The start keeps its offset in days from the scenario start: 30 days after the base start
    // gives 30 days after the draft start.
    t.DATA_INICIO = s.DATA_INICIO.addDays(rows.scenario.DATA_INICIO.daysTo(t.DATA_INICIO));
    d.technologies.push_back(t);
  }
  FitWholePeriodTechnologies(d);
  d.simulation = rows.simulation;
}

// Shifts the scenario and its technologies by the days between the old and new start, keeping the
// duration.
void ScenarioDraftStore::SetStartDate(ScenarioDraft& d, const QDate& start) {
  // With no valid old start, nothing is shifted.
  const qint64 shift = d.scenario.DATA_INICIO.isValid() ? d.scenario.DATA_INICIO.daysTo(start) : 0;
  const int duration = d.Duration();
  d.scenario.DATA_INICIO = start;
  // The length is kept, with at least one day. Start day 0 and end day 90, moved to day 10, end on
  // day 100.
  d.scenario.DATA_FIM = start.addDays(duration > 0 ? duration : 1);
  // A technology on day 20 moves to day 30 in that example; one without a valid date gets the new
  // start.
  for (DraftTechnology& t : d.technologies) t.DATA_INICIO = t.DATA_INICIO.isValid() ? t.DATA_INICIO.addDays(shift) : start;
  LayOutFeedingPlan(d);
}

// The breed's mature weight times the category's factor: 500 × 0.9 gives 450. A lot with no match
// gives 0.
double ScenarioDraftStore::MatureWeight(int lot) const {
  QSqlQuery q = Executar(Db(),
                         QStringLiteral("SELECT R.PESO_MATURIDADE * C.FATOR_PESO_MATURIDADE FROM LOTE L JOIN RACA R ON "
                                        "R.ID_RACA = L.ID_RACA JOIN CATEGORIA C ON C.ID_CATEGORIA = L.ID_CATEGORIA "
                                        "WHERE L.ID_LOTE = ?"),
                         {lot});
  return q.next() ? Numero(q.value(0)) : 0;
}

// Names come back trimmed. A draft not yet written has ID -1, so every scenario of the farm is
// listed.
std::vector<QString> ScenarioDraftStore::OtherScenarioNames(const ScenarioDraft& d) const {
  std::vector<QString> names;
  QSqlQuery q = Executar(Db(),
                         QStringLiteral("SELECT NOME_CENARIO FROM CENARIO WHERE ID_FAZENDA = ? AND ID_CENARIO <> ?"),
                         {d.scenario.ID_FAZENDA, d.scenario.ID_CENARIO});
  while (q.next()) names.push_back(q.value(0).toString().trimmed());
  return names;
}

// Each lot is labelled "identification - breed (category)".
std::vector<NamedKey> ScenarioDraftStore::Lots() const {
  return Named(Db(), QStringLiteral("SELECT L.ID_LOTE, L.IDENTIFICACAO_LOTE || ' - ' || R.NOME_RACA || ' (' || "
                                    "C.NOME_CATEGORIA || ')' FROM LOTE L JOIN RACA R ON R.ID_RACA = L.ID_RACA "
                                    "JOIN CATEGORIA C ON C.ID_CATEGORIA = L.ID_CATEGORIA ORDER BY L.IDENTIFICACAO_LOTE"));
}

// Only farms with a positive key are offered.
std::vector<NamedKey> ScenarioDraftStore::Farms() const {
  return Named(Db(), QStringLiteral("SELECT ID_FAZENDA, NOME_FAZENDA FROM FAZENDA WHERE ID_FAZENDA > 0 "
                                    "ORDER BY NOME_FAZENDA"));
}

// One entry for each distinct pasture, grazed in the plan, that belongs to a farm other than the
// scenario's. These are the pastures whose copies need a plot in foreignPasturePlots.
std::vector<NamedKey> ScenarioDraftStore::ForeignPastures(const ScenarioDraft& draft) const {
  std::vector<NamedKey> foreign;
  for (const DraftFeedingPeriod& p : draft.feeding) {
    if (!p.HasGrazing() || p.ID_CULTIVO <= 0) continue;
    const auto same = [&](const NamedKey& k) { return k.key == p.ID_CULTIVO; };
    // A pasture already listed is skipped, so each one is looked up once.
    if (std::any_of(foreign.begin(), foreign.end(), same)) continue;
    QSqlQuery q = Executar(
        Db(), QStringLiteral("SELECT NOME_CULTIVO FROM CULTIVO WHERE ID_CULTIVO = ? AND ID_FAZENDA <> ?"),
        {p.ID_CULTIVO, draft.scenario.ID_FAZENDA});
    // Pastures of the scenario's own farm, and missing ones, find no row and are left out.
    if (q.next()) foreign.push_back({p.ID_CULTIVO, q.value(0).toString().trimmed()});
  }
  return foreign;
}

std::vector<NamedKey> ScenarioDraftStore::Plots(int farm) const {
  return Named(Db(), QStringLiteral("SELECT ID_GLEBA, NOME_GLEBA FROM GLEBA WHERE ID_FAZENDA = ? ORDER BY NOME_GLEBA"),
               {farm});
}

std::vector<NamedKey> ScenarioDraftStore::Clients() const {
  return Named(Db(), QStringLiteral("SELECT ID_CLIENTE, NOME_CLIENTE FROM CLIENTE ORDER BY NOME_CLIENTE"));
}

std::vector<NamedKey> ScenarioDraftStore::QuotationGroups() const {
  return Named(Db(), QStringLiteral("SELECT ID_GRUPO_COTACAO, NOME_GRUPO_COTACAO FROM GRUPO_COTACAO "
                                    "ORDER BY NOME_GRUPO_COTACAO"));
}

std::vector<NamedKey> ScenarioDraftStore::Diets() const {
  return Named(Db(), QStringLiteral("SELECT ID_DIETA, NOME_DIETA FROM DIETA ORDER BY NOME_DIETA"));
}

std::vector<NamedKey> ScenarioDraftStore::Technologies() const {
  return Named(Db(), QStringLiteral("SELECT ID_TECNOLOGIA, NOME_TECNOLOGIA FROM TECNOLOGIA ORDER BY NOME_TECNOLOGIA"));
}

// Only scenarios of type 1 with a positive key, each labelled with its farm and its length in
// days.
std::vector<NamedKey> ScenarioDraftStore::BaseScenarios() const {
  return Named(Db(), QStringLiteral("SELECT C.ID_CENARIO, C.NOME_CENARIO || ' - ' || F.NOME_FAZENDA || ' (' || "
                                    "(C.DATA_FIM - C.DATA_INICIO) || ' dias)' FROM CENARIO C JOIN FAZENDA F ON "
                                    "F.ID_FAZENDA = C.ID_FAZENDA WHERE C.ID_CENARIO > 0 AND C.ID_TIPO_CENARIO = 1 "
                                    "ORDER BY C.NOME_CENARIO"));
}

// Each pasture is labelled with its plot's area, and " - ATUAL" when CENARIO_CULTIVO links it to
// `scenario`; the scenario key is bound twice, once for the label and once for the order.
std::vector<NamedKey> ScenarioDraftStore::Pastures(int farm, int scenario) const {
  // The scenario's own pastures first, then the farm's others once each.
  return Named(Db(),
               QStringLiteral("SELECT CU.ID_CULTIVO, CU.NOME_CULTIVO || ' (' || G.AREA || ' ha)' || "
                              "IIF(EXISTS(SELECT 1 FROM CENARIO_CULTIVO CC WHERE CC.ID_CULTIVO = CU.ID_CULTIVO AND "
                              "CC.ID_CENARIO = ?), ' - ATUAL', '') FROM CULTIVO CU JOIN GLEBA G ON G.ID_GLEBA = "
                              "CU.ID_GLEBA WHERE CU.ID_FAZENDA = ? ORDER BY IIF(EXISTS(SELECT 1 FROM CENARIO_CULTIVO "
                              "CC WHERE CC.ID_CULTIVO = CU.ID_CULTIVO AND CC.ID_CENARIO = ?), 0, 1), CU.NOME_CULTIVO"),
               {scenario, farm, scenario});
}

// When the technology is missing, the factors keep their current values.
void ScenarioDraftStore::FillTechnologyFactors(DraftTechnology& t) const {
  QSqlQuery q = Executar(Db(),
                         QStringLiteral("SELECT FATOR_MANTENCA, FATOR_IMS, FATOR_GANHO_MAGRO, FATOR_PESO_ADULTO, "
                                        "FATOR_EFICIENCIA_RUMINAL FROM TECNOLOGIA WHERE ID_TECNOLOGIA = ?"),
                         {t.ID_TECNOLOGIA});
  if (!q.next()) return;
  t.FATOR_MANTENCA = Numero(q.value(0));
  t.FATOR_IMS = Numero(q.value(1));
  t.FATOR_GANHO_MAGRO = Numero(q.value(2));
  t.FATOR_PESO_ADULTO = Numero(q.value(3));
  t.FATOR_EFICIENCIA_RUMINAL = Numero(q.value(4));
}

// Returns the scenario's key, new or kept; any refusal or error leaves `draft` as it was.
int ScenarioDraftStore::Save(ScenarioDraft& draft, bool discardResults, const ScenarioRows& alongside) {
  // Work on a copy: the draft changes only when everything was written.
  ScenarioDraft d = draft;
  // Layout and fitting go before the checks, so the checks see the dates that will be written.
  LayOutFeedingPlan(d);
  FitWholePeriodTechnologies(d);
  // The lot is bought on the scenario start and sold on its end.
  d.lot.DT_COMPRA = d.scenario.DATA_INICIO;
  d.lot.DT_VENDA = d.scenario.DATA_FIM;
  // The page checks run before the transaction, so a refused draft writes nothing.
  CheckScenarioPage(d, OtherScenarioNames(d));
  CheckAnimalsPage(d, MatureWeight(d.lot.ID_LOTE));
  CheckFeedingPage(d);
  CheckTechnologyPage(d);
  // Editing a scenario with saved results needs discardResults; the refusal is a Warning carrying
  // the question.
  if (!d.creating && HasSavedResults(d.storedStatus) && !discardResults)
    throw ERecordRefused(DiscardResultsQuestion(d.scenario.NOME_CENARIO), RefusalKind::Warning);

  int key = d.scenario.ID_CENARIO;
  connection_.GravarEmTransacao({{QStringLiteral("CENARIO"), [&](QSqlDatabase& db) {
                                    if (d.creating) {
                                      // A new scenario takes the next value of the GERADOR_CENARIO
                                      // generator as its key.
                                      QSqlQuery g = Executar(db, QStringLiteral("SELECT GEN_ID(GERADOR_CENARIO, 1) "
                                                                                "FROM RDB$DATABASE"));
                                      g.next();
                                      key = g.value(0).toInt();
                                    }
                                    Write(db, d, key, discardResults);
                                    // The extra writer runs after Write with the final key, so its
                                    // rows can refer to the scenario's rows.
                                    if (alongside) alongside(db, key);
                                    // This may change the pastures in `d.feeding`, so the draft
                                    // kept afterwards names the scenario's own pastures.
                                    BringPasturesIn(db, d, key);
                                    // Last, once every row, pastures included, is in place.
                                    CheckPlanAsRun(db, key);
                                  }}});
  d.scenario.ID_CENARIO = key;
  d.creating = false;
  d.storedStatus = d.scenario.STATUS_CENARIO;
  draft = d;
  return key;
}

// Each grazed pasture is resolved once, and the periods and the MA_PASTEJO rows that Write
// inserted are pointed at the scenario's own pasture.
void ScenarioDraftStore::BringPasturesIn(QSqlDatabase& db, ScenarioDraft& d, int key) {
  std::map<int, int> brought;  // pasture chosen -> pasture of the scenario
  for (DraftFeedingPeriod& p : d.feeding) {
    if (!p.HasGrazing() || p.ID_CULTIVO <= 0) continue;
    const int chosen = p.ID_CULTIVO;
    // Importing happens here at most once for each chosen pasture, however many periods graze it.
    if (!brought.count(chosen)) brought[chosen] = PastureOfScenario(db, d, key, chosen);
    p.ID_CULTIVO = brought[chosen];
  }
  // For periods on pastures 7, 7 and 9, where 7 is already the scenario's and 9 is imported as 12,
  // only the rows naming 9 are updated to 12.
  for (const auto& [chosen, own] : brought) {
    if (chosen == own) continue;
    Executar(db, QStringLiteral("UPDATE MA_PASTEJO SET ID_CULTIVO = ? WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
             {own, key, chosen});
  }
}

// Tries, in order, the pasture itself, a scenario pasture of the same name, then a new imported
// copy; it throws when the chosen pasture no longer exists.
int ScenarioDraftStore::PastureOfScenario(QSqlDatabase& db, const ScenarioDraft& d, int key, int pasture) {
  // Set up for the scenario already.
  QSqlQuery own = Executar(db, QStringLiteral("SELECT 1 FROM PASTAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
                           {key, pasture});
  // A pasture with a PASTAGEM row for this scenario is used as it is.
  if (own.next()) return pasture;
  QSqlQuery source = Executar(db, QStringLiteral("SELECT NOME_CULTIVO FROM CULTIVO WHERE ID_CULTIVO = ?"), {pasture});
  if (!source.next())
    throw EScenarioConfiguration(QStringLiteral("A pastagem %1 escolhida para o cenário não existe mais.").arg(pasture));
  const QString name = source.value(0).toString().trimmed();
  // A pasture of the scenario with that very name stands for it.
  QSqlQuery named = Executar(db,
                             QStringLiteral("SELECT CU.ID_CULTIVO FROM CULTIVO CU JOIN PASTAGEM PA ON PA.ID_CULTIVO = "
                                            "CU.ID_CULTIVO AND PA.ID_CENARIO = ? WHERE UPPER(TRIM(CU.NOME_CULTIVO)) = "
                                            "UPPER(?)"),
                             {key, name});
  // The match ignores case and surrounding spaces.
  if (named.next()) return named.value(0).toInt();
  // Else a copy of it, as it is set up in the base scenario when the base
  // grazes it, else in the first scenario that holds it.
  PastureImportRequest request;
  // When the import needs a plot of this farm and none was chosen for the pasture, it refuses with
  // a Warning naming ID_CULTIVO.
  if (ImportNeedsPlot(db, pasture, key)) {
    const auto plot = d.foreignPasturePlots.find(pasture);
    if (plot == d.foreignPasturePlots.end())
      throw ERecordRefused(QStringLiteral("A pastagem \"%1\" é de outra fazenda: escolha a gleba desta fazenda que "
                                          "receberá a sua cópia.")
                               .arg(name),
                           RefusalKind::Warning, QStringLiteral("ID_CULTIVO"));
    request.plot = plot->second;
  }
  request.pasture = pasture;
  // With no base scenario, the key -1 finds no row, so the source scenario is -1.
  QSqlQuery base = Executar(db, QStringLiteral("SELECT 1 FROM PASTAGEM WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"),
                            {d.baseScenario, pasture});
  request.source_scenario = base.next() ? d.baseScenario : -1;
  request.scenario = key;
  // The copy's name comes from ImportedPastureName for this scenario, not the source's name as it
  // stands.
  request.name = ImportedPastureName(db, key, name);
  return ImportPasture(connection_, request);
}

// Inserts or updates the CENARIO row, then deletes and rewrites the lot, the feeding plan and the
// technologies, and upserts the settings.
void ScenarioDraftStore::Write(QSqlDatabase& db, ScenarioDraft& d, int key, bool discardResults) const {
  DraftCenarioRow& s = d.scenario;
  if (d.creating) {
    // A new scenario is stored as type 1 and status 2, not the default configuration, with its
    // last access set to now.
    s.STATUS_CENARIO = 2;
    if (!s.DATA_CRIACAO.isValid()) s.DATA_CRIACAO = QDate::currentDate();
    Executar(db,
             QStringLiteral("INSERT INTO CENARIO (ID_CENARIO, NOME_CENARIO, DESCRICAO, ID_FAZENDA, ID_TIPO_CENARIO, "
                            "ID_CLIENTE, ID_GRUPO_COTACAO, DATA_INICIO, DATA_FIM, TAXA_JUROS, TAXA_DESCONTO, "
                            "PRECO_TERRA, STATUS_CENARIO, CONFIGURACAO_PADRAO, DATA_CRIACAO, DATA_ULTIMO_ACESSO) "
                            "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 2, 'N', ?, ?)"),
             {key, s.NOME_CENARIO.trimmed(), s.DESCRICAO, s.ID_FAZENDA, KeyOrNull(s.ID_CLIENTE), s.ID_GRUPO_COTACAO,
              s.DATA_INICIO, s.DATA_FIM, s.TAXA_JUROS, s.TAXA_DESCONTO, s.PRECO_TERRA, s.DATA_CRIACAO,
              QDateTime::currentDateTime()});
  } else {
    // Results are deleted only when the stored status says they were saved and the person agreed
    // to discard them.
    if (HasSavedResults(d.storedStatus) && discardResults) {
      // The saved results described the old configuration.
      Executar(db, QStringLiteral("DELETE FROM RESULTADO WHERE ID_CENARIO = ?"), {key});
      Executar(db, QStringLiteral("DELETE FROM OBJETO WHERE ID_CENARIO = ?"), {key});
    }
    // Any change of configuration leaves a configured scenario to be run.
    s.STATUS_CENARIO = 2;
    // Clearing MOMENTO_SIMULACAO goes with the status being set back to 2.
    Executar(db,
             QStringLiteral("UPDATE CENARIO SET NOME_CENARIO = ?, DESCRICAO = ?, ID_FAZENDA = ?, ID_CLIENTE = ?, "
                            "ID_GRUPO_COTACAO = ?, DATA_INICIO = ?, DATA_FIM = ?, TAXA_JUROS = ?, TAXA_DESCONTO = ?, "
                            "PRECO_TERRA = ?, STATUS_CENARIO = 2, MOMENTO_SIMULACAO = NULL WHERE ID_CENARIO = ?"),
             {s.NOME_CENARIO.trimmed(), s.DESCRICAO, s.ID_FAZENDA, KeyOrNull(s.ID_CLIENTE), s.ID_GRUPO_COTACAO,
              s.DATA_INICIO, s.DATA_FIM, s.TAXA_JUROS, s.TAXA_DESCONTO, s.PRECO_TERRA, key});
  }

  // The feeding plan and the technologies are rewritten; the lot row goes
  // after its periods, which refer to it.
  for (const char* table : {"MA_DIETA", "MA_PASTEJO", "MANEJO_ALIMENTAR", "TECNOLOGIA_USADA", "CENARIO_LOTE"})
    Executar(db, QStringLiteral("DELETE FROM %1 WHERE ID_CENARIO = ?").arg(QLatin1String(table)), {key});

  // The single lot row is written first; every period and technology below uses its ID_LOTE.
  const DraftLoteRow& l = d.lot;
  Executar(db,
           QStringLiteral("INSERT INTO CENARIO_LOTE (ID_CENARIO, ID_LOTE, DT_COMPRA, DT_VENDA, QTDE_ANIMAIS, "
                          "PESO_INIC_MED, PESO_FINAL_ANIMAL, COND_CORP_MED, RED_MED_CARC, IMS, PB, PRECO_COMP, "
                          "CUSTO_DIA_ANIMAL, CUSTO_INICIAL_ANIMAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {key, l.ID_LOTE, l.DT_COMPRA, l.DT_VENDA, l.QTDE_ANIMAIS, l.PESO_INIC_MED, l.PESO_FINAL_ANIMAL,
            l.COND_CORP_MED, l.RED_MED_CARC, l.IMS, l.PB, l.PRECO_COMP, l.CUSTO_DIA_ANIMAL, l.CUSTO_INICIAL_ANIMAL});

  // Each period goes into MANEJO_ALIMENTAR, with a diet row, a pasture row or both according to
  // its kind.
  for (const DraftFeedingPeriod& p : d.feeding) {
    Executar(db,
             QStringLiteral("INSERT INTO MANEJO_ALIMENTAR (ID_CENARIO, ID_LOTE, DATA_INICIO, TIPO_MANEJO, DURACAO, "
                            "CUSTO_OPER_EXCETO_ALIMENTACAO) VALUES (?, ?, ?, ?, ?, ?)"),
             {key, l.ID_LOTE, p.DATA_INICIO, p.TIPO_MANEJO, p.DURACAO, p.CUSTO_OPER_EXCETO_ALIMENTACAO});
    if (p.HasDiet()) {
      // Under voluntary intake the quantity is stored as 0, which ReadRows turns back into blank.
      Executar(db,
               QStringLiteral("INSERT INTO MA_DIETA (ID_CENARIO, ID_LOTE, DATA_INICIO, ID_DIETA, "
                              "QTDE_MATERIA_ORIGINAL, INGESTAO_VOLUNTARIA) VALUES (?, ?, ?, ?, ?, ?)"),
               {key, l.ID_LOTE, p.DATA_INICIO, p.ID_DIETA, p.INGESTAO_VOLUNTARIA ? 0.0 : p.QTDE_MATERIA_ORIGINAL,
                Flag(p.INGESTAO_VOLUNTARIA)});
    }
    if (p.HasGrazing()) {
      // Continuous grazing has no residual mass; the column still holds a
      // valid one (the default), which a run ignores.
      Executar(db,
               QStringLiteral("INSERT INTO MA_PASTEJO (ID_CENARIO, ID_LOTE, DATA_INICIO, ID_CULTIVO, "
                              "EFICIENCIA_PASTEJO, MASSA_RESID_FORRAGEM, PERIODO_FIXO_PASTEJO, CUSTO_OPORT_PASTAGEM) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {key, l.ID_LOTE, p.DATA_INICIO, p.ID_CULTIVO, p.EFICIENCIA_PASTEJO,
                p.PERIODO_FIXO_PASTEJO ? kDefaultResidualMass : p.MASSA_RESID_FORRAGEM, Flag(p.PERIODO_FIXO_PASTEJO),
                p.CUSTO_OPORT_PASTAGEM});
    }
  }

  // DATA_FIM is derived as the start plus the duration: day 10 with 30 days ends on day 40.
  for (const DraftTechnology& t : d.technologies) {
    Executar(db,
             QStringLiteral("INSERT INTO TECNOLOGIA_USADA (ID_TECNOLOGIA, ID_CENARIO, ID_LOTE, DATA_INICIO, DURACAO, "
                            "PERIODO_COMPLETO, PRECO, DATA_FIM) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {t.ID_TECNOLOGIA, key, l.ID_LOTE, t.DATA_INICIO, t.DURACAO, Flag(t.PERIODO_COMPLETO), t.PRECO,
              t.DATA_INICIO.addDays(t.DURACAO)});
  }

  // UPDATE OR INSERT matching ID_CENARIO creates the settings row on the first save and replaces
  // it on later ones.
  const DraftConfigSimulacaoRow& c = d.simulation;
  Executar(db,
           QStringLiteral("UPDATE OR INSERT INTO CONFIG_SIMULACAO (ID_CENARIO, UNIDADE_TEMPO, PASSO_TEMPO_SIM, "
                          "PASSO_TEMPO_GRAVA, METODO_INTEGRACAO, GRAVACAO_AUTOMATICA, MODO_APRESENTACAO) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?) MATCHING (ID_CENARIO)"),
           {key, c.UNIDADE_TEMPO, c.PASSO_TEMPO_SIM, c.PASSO_TEMPO_GRAVA, c.METODO_INTEGRACAO, c.GRAVACAO_AUTOMATICA,
            c.MODO_APRESENTACAO});
}

}  // namespace ostrelina
