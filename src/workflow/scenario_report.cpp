/*
 * Builds a printable report of a stored growing/finishing scenario as a list of blocks: headings,
 * field lists, tables, notes and charts. LoadScenarioReportSource reads the description, the farm,
 * station and lot names and the variables chosen for the report from the database.
 * BuildScenarioReport then appends sections in a fixed order: identification, an early-end note,
 * lot, feeding plan, technologies, economics, per-period results, whole-run results and charts.
 * Stored static results are grouped once into one row per variable, with a value per period, and
 * both result sections read those rows. Absent, not-given or non-finite values print as a dash,
 * and numbers use the Brazilian locale.
 */
#include "workflow/scenario_report.h"

#include <QLocale>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "common/date_time.h"
#include "common/not_given.h"
#include "data/connection.h"
#include "kernel/sim_control.h"
#include "scenario/growing_finishing_scenario.h"
#include "workflow/economic_summary.h"
#include "workflow/stored_results.h"
#include "workflow/sql_rows.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina {
namespace {

// Ids of stored result variables that the charts and the money chart read.
constexpr int kLiveWeight = 201;    // Peso Vivo, kg
constexpr int kHerbageMass = 1813;  // Massa de Forragem, kg MS/ha
constexpr int kIntake = 204;        // Ingestão de Matéria Seca, kg/cab/dia
constexpr int kRunCosts = 1407;     // Custos Variáveis, R$/cab (accumulated over the run)
constexpr int kSalePrice = 1403;    // Preço da Arroba, R$/@ (of the day)
constexpr double kKgPerArroba = 15;  // an arroba is 15 kg of carcass
// Periods side by side on a portrait page, beside the variable's name.
constexpr int kPeriodsPerTable = 5;

// Built once on first use and shared by every number formatted here, so decimals print with a
// comma and thousands with a dot.
const QLocale& Brazil() {
  static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  return locale;
}

QString Date(DateTime day) { return QString::fromStdString(FormatBrazilianDate(day)); }

// Not-given markers, infinities and NaN print as a dash; otherwise two decimals by default, so
// 1234.5 prints as 1.234,50.
QString Number(double value, int decimals = 2) {
  if (!IsGiven(value) || !std::isfinite(value)) return QStringLiteral("—");
  return Brazil().toString(value, 'f', decimals);
}

// An empty optional prints as a dash too.
QString Number(const std::optional<double>& value, int decimals = 2) {
  return value ? Number(*value, decimals) : QStringLiteral("—");
}

QString Text(const std::string& text) {
  return text.empty() ? QStringLiteral("—") : QString::fromStdString(text);
}

QString FeedingName(FeedingKind kind) {
  switch (kind) {
    case FeedingKind::Feedlot: return QStringLiteral("Confinamento");
    case FeedingKind::Grazing: return QStringLiteral("Pastejo");
    case FeedingKind::GrazingWithSupplement: return QStringLiteral("Pastejo com suplemento");
  }
  // A value outside the listed kinds gives an empty name.
  return {};
}

QString CattleClassName(CattleClass c) {
  switch (c) {
    case CattleClass::WeanedMale: return QStringLiteral("Bezerro desmamado");
    case CattleClass::WeanedFemale: return QStringLiteral("Bezerra desmamada");
    case CattleClass::LeanMale: return QStringLiteral("Boi magro");
    case CattleClass::LeanFemale: return QStringLiteral("Vaca magra");
    case CattleClass::FatMale: return QStringLiteral("Boi gordo");
    case CattleClass::FatFemale: return QStringLiteral("Vaca gorda");
  }
  return {};
}

// Linear search for the first item whose code matches; null when none does, which the callers
// print as a dash.
template <typename T>
const T* ByCode(const std::vector<T>& list, int code) {
  for (const T& item : list) {
    if (item.code == code) return &item;
  }
  return nullptr;
}

// One result variable across the run: its whole-run value and one per period.
struct ResultRow {
  int id = 0;
  QString name, unit;
  // Rows sort by type, then by print order.
  int type = 0, order = 0;
  std::map<int, std::optional<double>> byPeriod;  // 0: whole run
};

// Groups the stored static results into one row per variable id and reports, through `periods`,
// the highest period number seen (0 when there are none). A variable's print name wins over its
// variable name when not empty. Name, unit, type and order come from its first record only. A
// later record for the same variable and period overwrites the earlier value.
std::vector<ResultRow> ResultRows(const StoredResults& results, int& periods) {
  std::vector<ResultRow> rows;
  std::map<int, std::size_t> rowOf;
  periods = 0;
  for (const StaticResult& r : results.Estaticos()) {
    periods = std::max(periods, r.PERIODO);
    auto [at, added] = rowOf.try_emplace(r.ID_VARIAVEL, rows.size());
    if (added) {
      rows.push_back({r.ID_VARIAVEL, QString::fromStdString(r.NOME_IMPRESSAO.empty() ? r.NOME_VARIAVEL : r.NOME_IMPRESSAO),
                      QString::fromStdString(r.UNIDADE), r.TIPO_VARIAVEL, r.ORDER_IMPRESSAO, {}});
    }
    rows[at->second].byPeriod[r.PERIODO] = r.VALOR;
  }
  // Stable, so rows with equal type and order keep the order in which their first records came.
  std::stable_sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) {
    return a.type != b.type ? a.type < b.type : a.order < b.order;
  });
  return rows;
}

// Period 0 holds the whole-run value, so only periods from 1 up count; a stored period with no
// value does not count.
bool HasPeriodValue(const ResultRow& row) {
  for (const auto& [period, value] : row.byPeriod) {
    if (period > 0 && value) return true;
  }
  return false;
}

// The rows to show, in the chosen order, or every row `fallback` accepts in
// the grid's order.
template <typename Accept>
std::vector<const ResultRow*> Pick(const std::vector<ResultRow>& rows, const std::vector<int>& chosen, Accept fallback) {
  std::vector<const ResultRow*> picked;
  if (!chosen.empty()) {
    for (int id : chosen) {
      for (const ResultRow& r : rows) {
        if (r.id == id) {
          picked.push_back(&r);
          break;
        }
      }
    }
    return picked;
  }
  for (const ResultRow& r : rows) {
    if (fallback(r)) picked.push_back(&r);
  }
  return picked;
}

// A blank unit leaves the name bare; otherwise the result reads e.g. "Peso Vivo (kg)".
QString Label(const QString& name, const QString& unit) {
  return unit.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, unit);
}

void AddIdentification(ReportDocument& doc, const ScenarioReportSource& source, const GrowingFinishingScenario& run) {
  const ScenarioDescription& d = source.description;
  const SimulationSettings& s = d.simulation;
  doc.blocks.push_back(ReportHeading{QStringLiteral("Cenário")});
  ReportFields fields;
  fields.rows.push_back({QStringLiteral("Cenário"), Text(d.name)});
  if (!d.description.empty()) fields.rows.push_back({QStringLiteral("Descrição"), QString::fromStdString(d.description)});
  // An empty farm or station name prints as a dash.
  fields.rows.push_back({QStringLiteral("Fazenda"), source.farm.isEmpty() ? QStringLiteral("—") : source.farm});
  fields.rows.push_back(
      {QStringLiteral("Estação meteorológica"), source.station.isEmpty() ? QStringLiteral("—") : source.station});
  // The planned length is end minus start, rounded to whole days, so day 100 to day 189 reads 89
  // days. The simulated line uses the run's own start, current date and elapsed time, which differ
  // from the plan when the run ended early.
  fields.rows.push_back({QStringLiteral("Período"), QStringLiteral("%1 a %2 (%3 dias)")
                                                        .arg(Date(s.startDate), Date(s.endDate))
                                                        .arg(static_cast<int>(std::lround(s.endDate - s.startDate)))});
  fields.rows.push_back({QStringLiteral("Simulado"), QStringLiteral("%1 a %2 (%3 dias)")
                                                         .arg(Date(run.SimControl().InitTime()),
                                                              Date(run.SimControl().CurrentDate()))
                                                         .arg(static_cast<int>(run.SimTime()))});
  doc.blocks.push_back(std::move(fields));
}

void AddLot(ReportDocument& doc, const AnimalsDescription& a, const QString& lotName) {
  doc.blocks.push_back(ReportHeading{QStringLiteral("Lote")});
  ReportFields f;
  // A lot name read from the database takes precedence over the one in the description.
  f.rows = {{QStringLiteral("Lote"), lotName.isEmpty() ? Text(a.lot) : lotName},
            {QStringLiteral("Número de animais"), QString::number(a.count)},
            {QStringLiteral("Peso Vivo Inicial (kg)"), Number(a.initialWeight)},
            {QStringLiteral("Peso de abate (kg)"), Number(a.finalWeight)},
            {QStringLiteral("Condição Corporal Inicial (1-9)"), Number(a.bodyCondition)},
            {QStringLiteral("Peso adulto da raça (kg)"), QString::number(a.matureWeight)},
            {QStringLiteral("Rendimento da Carcaça (% do PV)"), Number(a.carcassDressing)},
            {QStringLiteral("Ajuste da IMS (%)"), Number(a.intakeAdjustment)},
            {QStringLiteral("Ajuste da exigência de PB (%)"), Number(a.proteinAdjustment)}};
  doc.blocks.push_back(std::move(f));
}

void AddFeedingPlan(ReportDocument& doc, const ScenarioDescription& d) {
  doc.blocks.push_back(ReportHeading{QStringLiteral("Manejo alimentar")});
  ReportTable t;
  t.header = {QStringLiteral("Nº"), QStringLiteral("Manejo"), QStringLiteral("Pastagem / ração"),
              QStringLiteral("Início"), QStringLiteral("Fim"), QStringLiteral("Eficiência (%)"),
              QStringLiteral("Resíduo (kg MS/ha)"), QStringLiteral("Oferta (kg/cab/dia)"),
              QStringLiteral("Custo (R$/cab/dia)")};
  t.textColumns = 5;
  // Sorted on a copy so the description is untouched; stable, so periods with equal start dates
  // keep their plan order.
  std::vector<FeedingRecord> plan = d.feedingPlan;
  std::stable_sort(plan.begin(), plan.end(),
                   [](const FeedingRecord& a, const FeedingRecord& b) { return a.startDate < b.startDate; });
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const FeedingRecord& p = plan[i];
    // Each period ends the day before the next one starts, and the last at the simulation end:
    // starts on days 10 and 40 give the first period days 10 to 39.
    const DateTime end = i + 1 < plan.size() ? plan[i + 1].startDate - 1 : d.simulation.endDate;
    QStringList where;
    // Every kind but feedlot names its paddock and every kind but pure grazing names its ration,
    // so grazing with supplement shows both, joined by " + ".
    if (p.kind != FeedingKind::Feedlot) {
      const PaddockDescription* paddock = ByCode(d.paddocks, p.paddock);
      where << (paddock ? QString::fromStdString(paddock->name) : QStringLiteral("—"));
    }
    if (p.kind != FeedingKind::Grazing) {
      const RationDescription* ration = ByCode(d.rations, p.ration);
      where << (ration ? QString::fromStdString(ration->name) : QStringLiteral("—"));
    }
    const bool grazing = p.kind != FeedingKind::Feedlot;
    // Efficiency and residual apply only to grazing kinds, and a missing residual mass reads as
    // continuous grazing. A missing offer reads as a dash for pure grazing and as ad libitum when
    // a ration is fed.
    t.rows.push_back({QString::number(i + 1), FeedingName(p.kind), where.join(QStringLiteral(" + ")), Date(p.startDate),
                      Date(end), grazing ? Number(p.grazingEfficiency) : QStringLiteral("—"),
                      grazing ? (p.residualMass ? Number(*p.residualMass) : QStringLiteral("contínuo")) : QStringLiteral("—"),
                      p.offered ? Number(*p.offered) : (p.kind == FeedingKind::Grazing ? QStringLiteral("—")
                                                                                        : QStringLiteral("à vontade")),
                      Number(p.dailyOperatingCost)});
  }
  // With no feeding periods only the note is added, and the pasture and ration tables below are
  // left out as well.
  if (t.rows.empty()) {
    doc.blocks.push_back(ReportNote{QStringLiteral("O cenário não tem períodos de alimentação.")});
    return;
  }
  doc.blocks.push_back(std::move(t));

  // The pastures and rations the plan names.
  ReportTable pastures;
  pastures.header = {QStringLiteral("Piquete"), QStringLiteral("Área (ha)"), QStringLiteral("Folhas (kg MS/ha)"),
                     QStringLiteral("Hastes (kg MS/ha)"), QStringLiteral("Material morto (kg MS/ha)")};
  // Lists every paddock of the description, whether or not a period uses it; a table with no rows
  // is not added.
  for (const PaddockDescription& p : d.paddocks) {
    pastures.rows.push_back({Text(p.name), Number(p.area), Number(p.initialLeaf), Number(p.initialStem), Number(p.initialDead)});
  }
  if (!pastures.rows.empty()) doc.blocks.push_back(std::move(pastures));
  ReportTable rations;
  rations.header = {QStringLiteral("Ração / suplemento"), QStringLiteral("Preço (R$/t MO)"), QStringLiteral("MS (%)"),
                    QStringLiteral("NDT (% da MS)"), QStringLiteral("PB (% da MS)")};
  for (const RationDescription& r : d.rations) {
    rations.rows.push_back({Text(r.name), Number(r.pricePerTonne), Number(r.composition.dm), Number(r.composition.tdn),
                            Number(r.composition.cp)});
  }
  if (!rations.rows.empty()) doc.blocks.push_back(std::move(rations));
}

void AddTechnologies(ReportDocument& doc, const std::vector<TechnologyDescription>& technologies) {
  doc.blocks.push_back(ReportHeading{QStringLiteral("Tecnologias")});
  if (technologies.empty()) {
    doc.blocks.push_back(ReportNote{QStringLiteral("Nenhuma tecnologia é usada no cenário.")});
    return;
  }
  ReportTable t;
  t.header = {QStringLiteral("Tecnologia"), QStringLiteral("Início"), QStringLiteral("Fim"),
              QStringLiteral("Custo (R$/cab/dia)"), QStringLiteral("IMS (%)"), QStringLiteral("Ganho magro (%)"),
              QStringLiteral("Mantença (%)")};
  t.textColumns = 3;
  for (const TechnologyDescription& tech : technologies) {
    t.rows.push_back({Text(tech.name), Date(tech.startDate), Date(tech.endDate), Number(tech.dailyCost),
                      Number(tech.intakeFactor), Number(tech.leanGainFactor), Number(tech.maintenanceFactor)});
  }
  doc.blocks.push_back(std::move(t));
}

void AddEconomics(ReportDocument& doc, const ScenarioDescription& d, const EconomicSummary& summary) {
  doc.blocks.push_back(ReportHeading{QStringLiteral("Economia")});
  const EconomicsDescription& e = d.economics;
  ReportFields inputs;
  inputs.rows = {{QStringLiteral("Preço de compra (R$/cab)"), Number(e.purchasePrice)},
                 {QStringLiteral("Capital investido exceto animais (R$/cab)"), Number(e.nonAnimalCapital)},
                 {QStringLiteral("Custo mensal por cabeça (R$/cab/mês)"), Number(e.monthlyCostPerHead)},
                 {QStringLiteral("Taxa de desconto (%/ano)"), Number(e.discountRate * 100)}};
  doc.blocks.push_back(std::move(inputs));
  if (!d.prices.empty()) {
    // A row per date, a column per cattle class quoted.
    std::set<CattleClass> classes;
    // The set and the map keep their keys ordered, so columns follow the enum order and rows run
    // by ascending date. A second quote for the same date and class replaces the first, and a
    // class unquoted on a date prints a dash.
    std::map<DateTime, std::map<CattleClass, double>> byDate;
    for (const PriceDescription& p : d.prices) {
      classes.insert(p.cattleClass);
      byDate[p.date][p.cattleClass] = p.price;
    }
    ReportTable prices;
    prices.header << QStringLiteral("Cotação (R$/@)");
    for (CattleClass c : classes) prices.header << CattleClassName(c);
    for (const auto& [date, quoted] : byDate) {
      QStringList row{Date(date)};
      for (CattleClass c : classes) {
        const auto at = quoted.find(c);
        row << (at == quoted.end() ? QStringLiteral("—") : Number(at->second));
      }
      prices.rows.push_back(std::move(row));
    }
    doc.blocks.push_back(std::move(prices));
  }
  ReportFields figures;
  figures.rows = {{QStringLiteral("Receita (R$/cab)"), Number(summary.revenue)},
                  {QStringLiteral("Compra do animal (R$/cab)"), Number(summary.purchase)},
                  {QStringLiteral("Custos do ciclo (R$/cab)"), Number(summary.runCosts)},
                  {QStringLiteral("Custo total (R$/cab)"), Number(summary.totalCost)},
                  {QStringLiteral("Margem bruta (R$/cab)"), Number(summary.marginPerHead)},
                  {QStringLiteral("Margem bruta (R$/ha)"), Number(summary.marginPerHectare)},
                  {QStringLiteral("Margem bruta (R$/cab/mês)"), Number(summary.marginPerMonth)},
                  {QStringLiteral("Custo da arroba produzida (R$/@)"), Number(summary.costPerArroba)},
                  {QStringLiteral("Preço da arroba na venda (R$/@)"), Number(summary.salePrice)},
                  {QStringLiteral("Preço de equilíbrio da arroba (R$/@)"), Number(summary.breakEvenPrice)},
                  {QStringLiteral("Valor presente líquido (R$/cab)"), Number(summary.npv)},
                  {QStringLiteral("Taxa interna de retorno (%/ano)"), Number(summary.irr)}};
  doc.blocks.push_back(std::move(figures));
  // Each warning of the summary follows as its own note.
  for (const std::string& warning : summary.warnings) doc.blocks.push_back(ReportNote{QString::fromStdString(warning)});
}

void AddPeriodResults(ReportDocument& doc, const std::vector<ResultRow>& rows, int periods, const std::vector<int>& chosen) {
  doc.blocks.push_back(ReportHeading{QStringLiteral("Resultados por período")});
  // `ids` is the chosen list or the default one, so Pick takes rows from that list; its fallback
  // accepts no row.
  const std::vector<int>& ids = chosen.empty() ? DefaultPeriodVariables() : chosen;
  std::vector<const ResultRow*> picked = Pick(rows, ids, [](const ResultRow&) { return false; });
  // Variables with no value in any period are dropped, so a chosen variable with only a whole-run
  // value gives no empty row.
  picked.erase(std::remove_if(picked.begin(), picked.end(), [](const ResultRow* r) { return !HasPeriodValue(*r); }),
               picked.end());
  if (periods == 0 || picked.empty()) {
    doc.blocks.push_back(ReportNote{QStringLiteral("A simulação não deu resultados por período.")});
    return;
  }
  // Splits the periods into tables of at most kPeriodsPerTable columns: 12 periods give tables for
  // 1–5, 6–10 and 11–12.
  for (int first = 1; first <= periods; first += kPeriodsPerTable) {
    const int last = std::min(periods, first + kPeriodsPerTable - 1);
    ReportTable t;
    t.header << QStringLiteral("Variável");
    for (int k = first; k <= last; ++k) t.header << QStringLiteral("Período %1").arg(k);
    for (const ResultRow* r : picked) {
      QStringList cells{Label(r->name, r->unit)};
      for (int k = first; k <= last; ++k) {
        const auto at = r->byPeriod.find(k);
        // A period the variable lacks prints as a dash.
        cells << ReportValueText(r->name, r->unit, at == r->byPeriod.end() ? std::nullopt : at->second);
      }
      t.rows.push_back(std::move(cells));
    }
    doc.blocks.push_back(std::move(t));
  }
}

void AddWholeRunResults(ReportDocument& doc, const std::vector<ResultRow>& rows, const std::vector<int>& chosen) {
  doc.blocks.push_back(ReportHeading{QStringLiteral("Resultados do ciclo")});
  // Without a chosen list only rows with a whole-run value are shown; a chosen row is shown even
  // when it has none, with a dash as its value.
  const std::vector<const ResultRow*> picked = Pick(rows, chosen, [](const ResultRow& r) {
    const auto at = r.byPeriod.find(0);
    return at != r.byPeriod.end() && at->second.has_value();
  });
  ReportTable t;
  t.header = {QStringLiteral("Tipo"), QStringLiteral("Variável"), QStringLiteral("Unidade"), QStringLiteral("Ciclo")};
  t.textColumns = 3;
  for (const ResultRow* r : picked) {
    const auto at = r->byPeriod.find(0);
    t.rows.push_back({QString::fromUtf8(StoredResults::NomeTipoVariavel(r->type)), r->name, r->unit,
                      ReportValueText(r->name, r->unit, at == r->byPeriod.end() ? std::nullopt : at->second)});
  }
  // Also reached when every chosen id lacks a row.
  if (t.rows.empty()) {
    doc.blocks.push_back(ReportNote{QStringLiteral("A simulação não deu resultados do ciclo.")});
    return;
  }
  doc.blocks.push_back(std::move(t));
}

// The stored series of the variables `ids` (every series of each), the
// label of the first one found and the name each keeps.
ReportChart Chart(const StoredResults& results, const QString& title, const std::vector<int>& ids, DateTime start) {
  ReportChart chart;
  chart.title = title;
  chart.xLabel = QStringLiteral("Data");
  chart.startDate = start;
  std::map<int, std::size_t> seriesOf;  // stored series -> chart series
  // Every stored series of each id becomes one chart series, named by its stored name, ordered by
  // `ids` and then by the stored list. The vertical title starts as the first series' name and
  // unit.
  for (int id : ids) {
    for (std::size_t s = 0; s < results.Series().size(); ++s) {
      const ResultSeries& stored = results.Series()[s];
      if (stored.ID_VARIAVEL != id) continue;
      seriesOf[static_cast<int>(s)] = chart.series.size();
      chart.series.push_back({QString::fromStdString(stored.NOME), {}});
      if (chart.yLabel.isEmpty()) chart.yLabel = Label(QString::fromStdString(stored.NOME), QString::fromStdString(stored.UNIDADE));
    }
  }
  // One pass over the dynamic points fills each chart series, keeping the points in their stored
  // order.
  for (const DynamicResult& p : results.Dinamicos()) {
    const auto at = seriesOf.find(p.Serie);
    if (at != seriesOf.end()) chart.series[at->second].points.push_back({p.TEMPO, p.VALOR});
  }
  // Several variables on one chart share the unit of the first: the
  // vertical title names the unit only.
  if (ids.size() > 1 && !chart.series.empty()) {
    for (const ResultSeries& stored : results.Series()) {
      // The last stored series of the first id sets the unit shown.
      if (stored.ID_VARIAVEL == ids.front()) chart.yLabel = QString::fromStdString(stored.UNIDADE);
    }
  }
  return chart;
}

// The stored points of the first series of variable `id`, by day.
std::map<double, double> StoredPoints(const StoredResults& results, int id) {
  std::map<double, double> points;
  int series = -1;
  // Stops at the first series with the id; later series of the same variable are ignored.
  for (std::size_t s = 0; s < results.Series().size() && series < 0; ++s) {
    if (results.Series()[s].ID_VARIAVEL == id) series = static_cast<int>(s);
  }
  for (const DynamicResult& p : results.Dinamicos()) {
    // A repeated day keeps the last stored value.
    if (p.Serie == series) points[p.TEMPO] = p.VALOR;
  }
  return points;
}

// What the animal has cost by each day (purchase and the run's variable
// costs so far) against what it would fetch sold that day (its carcass in
// arrobas, at the dressing of the lot, times the day's price of the arroba).
ReportChart MoneyChart(const StoredResults& results, const ScenarioDescription& d, DateTime start) {
  ReportChart chart;
  chart.title = QStringLiteral("Custo acumulado e receita");
  chart.yLabel = QStringLiteral("R$/cab");
  chart.xLabel = QStringLiteral("Data");
  chart.startDate = start;
  ReportSeries cost{QStringLiteral("Custo acumulado (compra e custos variáveis)"), {}};
  for (const auto& [day, value] : StoredPoints(results, kRunCosts)) {
    // Each day's cost is the purchase price plus the variable costs accumulated so far; days with
    // a not-given value are skipped.
    if (IsGiven(value)) cost.points.push_back({day, d.economics.purchasePrice + value});
  }
  ReportSeries revenue{QStringLiteral("Receita da venda no dia"), {}};
  const std::map<double, double> price = StoredPoints(results, kSalePrice);
  for (const auto& [day, weight] : StoredPoints(results, kLiveWeight)) {
    const auto at = price.find(day);
    if (at == price.end() || !IsGiven(at->second) || !IsGiven(weight)) continue;
    // Example: 450 kg of live weight at 52 % dressing is 234 kg of carcass, or 15.6 arrobas, which
    // at 300 R$/@ gives 4680 R$/cab. Only days present in both the weight and the price series,
    // with both values given, yield a point.
    revenue.points.push_back({day, weight * d.animals.carcassDressing / 100 / kKgPerArroba * at->second});
  }
  // A series with no points is left out of the chart.
  for (ReportSeries* s : {&cost, &revenue}) {
    if (!s->points.empty()) chart.series.push_back(std::move(*s));
  }
  return chart;
}

void AddCharts(ReportDocument& doc, const StoredResults& results, const ScenarioDescription& d, DateTime start) {
  doc.blocks.push_back(ReportHeading{QStringLiteral("Gráficos")});
  const struct {
    const char* title;
    int id;
  } charts[] = {{"Peso Vivo", kLiveWeight}, {"Massa de Forragem", kHerbageMass}, {"Ingestão de Matéria Seca", kIntake}};
  std::vector<ReportChart> built;
  // Each of the three variables gets its own one-variable chart, and the money chart follows them.
  for (const auto& c : charts) built.push_back(Chart(results, QString::fromUtf8(c.title), {c.id}, start));
  built.push_back(MoneyChart(results, d, start));
  for (ReportChart& chart : built) {
    // True also for a chart with no series at all, so a variable that was never stored gives a
    // note instead of an empty chart.
    const bool empty = std::all_of(chart.series.begin(), chart.series.end(),
                                   [](const ReportSeries& s) { return s.points.empty(); });
    if (empty) {
      doc.blocks.push_back(ReportNote{QStringLiteral("%1: a simulação não guardou esta série.").arg(chart.title)});
      continue;
    }
    doc.blocks.push_back(std::move(chart));
  }
}

}  // namespace

// The period variables the report shows when the scenario has none chosen.
const std::vector<int>& DefaultPeriodVariables() {
  // Dates and length, weights and gain, intake and its quality, then the
  // pasture and the supplement.
  static const std::vector<int> ids = {5200, 5201, 5039, 5043, 5044, 5042, 5239, 5238,
                                       5224, 5240, 5051, 5203, 5205, 5228, 5232};
  return ids;
}

QString ReportValueText(const QString& printName, const QString& unit, const std::optional<double>& value) {
  // Unlike Number, this always uses two decimals and can render the value as a date.
  if (!value || !IsGiven(*value) || !std::isfinite(*value)) return QStringLiteral("—");
  // Dates of the run are day numbers counted from 30/12/1899 and have no unit.
  if (unit.isEmpty() && printName.startsWith(QStringLiteral("Data "))) return Date(*value);
  return Brazil().toString(*value, 'f', 2);
}

ScenarioReportSource LoadScenarioReportSource(Connection& connection, int scenarioId) {
  ScenarioReportSource source;
  source.description = LoadStoredScenario(connection, scenarioId).description;
  // The LEFT JOINs keep the row when the scenario has no farm or the farm has no station, leaving
  // those names blank. For an unknown scenario there is no row, and farm and station stay empty.
  QSqlQuery farm = sql::Executar(connection.Conexao(),
                                 QStringLiteral("SELECT f.NOME_FAZENDA, e.ID_ESTACAO, e.NOME_ESTACAO FROM CENARIO c "
                                                "LEFT JOIN FAZENDA f ON f.ID_FAZENDA = c.ID_FAZENDA "
                                                "LEFT JOIN ESTACAO e ON e.ID_ESTACAO = f.ID_ESTACAO "
                                                "WHERE c.ID_CENARIO = ?"),
                                 {scenarioId});
  if (farm.next()) {
    source.farm = farm.value(0).toString().trimmed();
    const QString code = farm.value(1).toString().trimmed();
    const QString name = farm.value(2).toString().trimmed();
    // A blank station code leaves the name alone; otherwise it reads "code - name".
    source.station = code.isEmpty() ? name : QStringLiteral("%1 - %2").arg(code, name);
  }
  QSqlQuery lot = sql::Executar(connection.Conexao(),
                                QStringLiteral("SELECT l.IDENTIFICACAO_LOTE FROM CENARIO_LOTE cl "
                                               "JOIN LOTE l ON l.ID_LOTE = cl.ID_LOTE WHERE cl.ID_CENARIO = ?"),
                                {scenarioId});
  // Only the first lot row returned is read.
  if (lot.next()) source.lot = lot.value(0).toString().trimmed();
  QSqlQuery chosen = sql::Executar(connection.Conexao(),
                                   QStringLiteral("SELECT ID_VARIAVEL FROM CENARIO_VARIAVEL WHERE ID_CENARIO = ? "
                                                  "ORDER BY ORDEM_IMPRESSAO, ID_VARIAVEL"),
                                   {scenarioId});
  while (chosen.next()) source.reportVariables.push_back(chosen.value(0).toInt());
  return source;
}

ReportDocument BuildScenarioReport(const ScenarioReportSource& source, const GrowingFinishingScenario& run,
                                   const StoredResults& results) {
  const ScenarioDescription& d = source.description;
  ReportDocument doc;
  doc.title = QStringLiteral("Relatório do Cenário");
  const QString name = QString::fromStdString(d.name);
  doc.subtitle << name;
  // The subtitle gives the planned period, not the simulated one.
  doc.subtitle << QStringLiteral("Período: %1 a %2").arg(Date(d.simulation.startDate), Date(d.simulation.endDate));
  doc.footer = QStringLiteral("Ostrelina – %1").arg(name);

  AddIdentification(doc, source, run);
  // Why the model ended the run before its last day, as the runner reads it.
  const SimulationControl& control = run.SimControl();
  // Takes the first non-empty text among the last calculation's cause, the early-end reason and
  // the abort message.
  std::string why = control.LastCalculationCause();
  for (const std::string* cause : {&control.EarlyEndReason(), &control.AbortMessage()}) {
    if (why.empty()) why = *cause;
  }
  // Carriage returns anywhere are removed, and trailing newlines and spaces are trimmed, so a
  // cause made only of these adds no note.
  std::erase(why, '\r');
  while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
  if (!why.empty()) {
    doc.blocks.push_back(ReportNote{QStringLiteral("A simulação terminou antes do fim, no dia %1: %2. Os resultados "
                                                   "cobrem os dias simulados até então.")
                                        .arg(static_cast<int>(run.SimTime()))
                                        .arg(QString::fromStdString(why))});
  }
  AddLot(doc, d.animals, source.lot);
  AddFeedingPlan(doc, d);
  AddTechnologies(doc, d.technologies);
  // The economic figures are computed from the run object itself, not from the stored results.
  AddEconomics(doc, d, SummarizeRun(CollectRunFigures(run), TargetsOf(d)));
  int periods = 0;
  // Rows are built once and shared by both result sections; the `periods` found here bounds the
  // per-period tables.
  const std::vector<ResultRow> rows = ResultRows(results, periods);
  AddPeriodResults(doc, rows, periods, source.reportVariables);
  AddWholeRunResults(doc, rows, source.reportVariables);
  AddCharts(doc, results, d, run.SimControl().InitTime());
  return doc;
}

}  // namespace ostrelina
