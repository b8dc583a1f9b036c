#pragma once
// Everything the scenario configuration wizard edits, held in memory until
// the person finishes: the scenario row, its lot, the feeding plan with the
// diet and pasture of each period, the technologies and the simulator
// settings. Nothing reaches the database before ScenarioDraftStore writes
// the whole draft in one transaction, so a cancelled wizard leaves the
// database exactly as it was.
//
// The rules that need no database live here: the defaults a feeding period
// takes when its kind or its flags change, the periods laid end to end from
// the scenario start, and the checks of each page (ERecordRefused, naming
// the column to correct).

#include <QDate>
#include <QString>

#include <map>
#include <vector>

namespace ostrelina {

// Feeding kinds of MANEJO_ALIMENTAR.TIPO_MANEJO.
inline constexpr int kFeedlot = 1;
inline constexpr int kGrazing = 2;
inline constexpr int kGrazingWithSupplement = 3;

// Defaults of a new feeding period.
inline constexpr double kDefaultGrazingEfficiency = 40;
inline constexpr int kDefaultResidualMass = 2000;     // kg DM/ha
inline constexpr double kDefaultOfferedQuantity = 10;  // kg as fed per head per day

// The grazing-efficiency choices offered for a period (% of the growth).
struct GrazingEfficiencyChoice {
  const char* name;
  double value;
};
inline constexpr GrazingEfficiencyChoice kGrazingEfficiencies[] = {
    {"Muito Alta", 80}, {"Alta", 60}, {"Média", 40}, {"Baixa", 30}, {"Muito Baixa", 20}};

struct DraftCenarioRow {
  int ID_CENARIO = -1;  // -1 until the scenario is first written
  QString NOME_CENARIO;
  QString DESCRICAO;
  int ID_FAZENDA = -1;
  int ID_CLIENTE = -1;  // -1: none
  int ID_GRUPO_COTACAO = 1;
  QDate DATA_INICIO, DATA_FIM;
  double TAXA_JUROS = 0;
  double TAXA_DESCONTO = 8.5;  // % a year
  double PRECO_TERRA = 0;      // capital invested besides the animals, R$ per head
  int STATUS_CENARIO = 2;
  QDate DATA_CRIACAO;
};

struct DraftLoteRow {
  int ID_LOTE = -1;
  QDate DT_COMPRA, DT_VENDA;
  int QTDE_ANIMAIS = 0;
  double PESO_INIC_MED = 0;
  double PESO_FINAL_ANIMAL = 0;
  double COND_CORP_MED = 0;
  double RED_MED_CARC = 0;
  double IMS = 100;  // intake adjustment, %
  double PB = 100;   // protein requirement adjustment, %
  double PRECO_COMP = 0;
  double CUSTO_DIA_ANIMAL = 0.10;
  double CUSTO_INICIAL_ANIMAL = 1.00;
};

// One feeding period as the grid edits it; -1 marks a field left blank.
struct DraftFeedingPeriod {
  int TIPO_MANEJO = -1;
  QDate DATA_INICIO;
  int DURACAO = -1;
  double CUSTO_OPER_EXCETO_ALIMENTACAO = 0;
  // Diet part (kinds 1 and 3).
  int ID_DIETA = -1;
  double QTDE_MATERIA_ORIGINAL = -1;
  bool INGESTAO_VOLUNTARIA = true;
  // Grazing part (kinds 2 and 3).
  int ID_CULTIVO = -1;
  double EFICIENCIA_PASTEJO = -1;
  int MASSA_RESID_FORRAGEM = -1;
  bool PERIODO_FIXO_PASTEJO = false;  // "Pastejo Contínuo"
  double CUSTO_OPORT_PASTAGEM = 0;

  QDate DataFim() const { return DATA_INICIO.addDays(DURACAO > 0 ? DURACAO : 0); }
  bool HasDiet() const { return TIPO_MANEJO == kFeedlot || TIPO_MANEJO == kGrazingWithSupplement; }
  bool HasGrazing() const { return TIPO_MANEJO == kGrazing || TIPO_MANEJO == kGrazingWithSupplement; }
};

struct DraftTechnology {
  int ID_TECNOLOGIA = -1;
  QDate DATA_INICIO;
  int DURACAO = 0;
  bool PERIODO_COMPLETO = false;
  double PRECO = 0;
  // The technology's factors, shown beside the row (%).
  double FATOR_MANTENCA = 0, FATOR_IMS = 0, FATOR_GANHO_MAGRO = 0, FATOR_PESO_ADULTO = 0,
         FATOR_EFICIENCIA_RUMINAL = 0;
};

struct DraftConfigSimulacaoRow {
  int UNIDADE_TEMPO = 1;
  double PASSO_TEMPO_SIM = 1;
  double PASSO_TEMPO_GRAVA = 1;
  QString METODO_INTEGRACAO = QStringLiteral("E");
  QString GRAVACAO_AUTOMATICA = QStringLiteral("N");
  int MODO_APRESENTACAO = 1;
};

struct ScenarioDraft {
  bool creating = true;
  // The scenario whose settings were copied (-1: none) and its farm.
  int baseScenario = -1;
  int baseFarm = -1;
  // "Usar outro cenário como base" chosen on the first page.
  bool useBase = false;
  // Status of the scenario as stored when the draft was loaded (editing).
  int storedStatus = 0;
  DraftCenarioRow scenario;
  DraftLoteRow lot;
  std::vector<DraftFeedingPeriod> feeding;
  std::vector<DraftTechnology> technologies;
  DraftConfigSimulacaoRow simulation;
  // Pastures of another farm that the plan grazes (a base scenario's), each
  // with the plot of the scenario's farm that receives its copy.
  std::map<int, int> foreignPasturePlots;

  // Whole days between the scenario start and end.
  int Duration() const { return scenario.DATA_INICIO.daysTo(scenario.DATA_FIM); }
  // Sum of the periods' durations.
  int FeedingDuration() const;
};

// Changing a period's kind clears the part that no longer applies and
// fills the defaults of the part that now does.
void SetFeedingKind(DraftFeedingPeriod& period, int kind);
// Voluntary intake clears the offered quantity; intake set by hand gets
// the default quantity when none is given.
void SetVoluntaryIntake(DraftFeedingPeriod& period, bool voluntary);
// Continuous grazing clears the residual mass; rotation gets the default.
void SetContinuousGrazing(DraftFeedingPeriod& period, bool continuous);

// The start of a period added at the end of the plan.
QDate NextPeriodStart(const ScenarioDraft& draft);
// Lays the periods end to end from the scenario start (each starts where the
// previous one ends) and ends the scenario with the last period.
void LayOutFeedingPlan(ScenarioDraft& draft);
// Technologies used over the whole scenario get its duration.
void FitWholePeriodTechnologies(ScenarioDraft& draft);

// Page checks; each throws ERecordRefused naming the column to correct.
// `otherNames`: the names of the farm's other scenarios.
void CheckScenarioPage(const ScenarioDraft& draft, const std::vector<QString>& otherNames);
// `matureWeight`: the breed's mature weight of the chosen lot.
void CheckAnimalsPage(const ScenarioDraft& draft, double matureWeight);
// The fields each period needs by its kind, and at least one period.
void CheckFeedingPage(const ScenarioDraft& draft);
void CheckTechnologyPage(const ScenarioDraft& draft);

// 95 % of the mature weight, rounded to the database's four decimals: the
// heaviest final weight accepted and the default of a new lot row.
double FinalWeightLimit(double matureWeight);

}  // namespace ostrelina
