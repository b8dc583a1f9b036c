/*
 * DietStore loads, checks and saves formulation diets in the SQL database through the shared
 * connection. A diet (DIETA) is tied through MA_DIETA to a formulation scenario: a CENARIO row
 * with ID_FAZENDA 0 and a positive ID_CENARIO. That scenario has its lot (CENARIO_LOTE), its
 * feeding period (MANEJO_ALIMENTAR), its technologies (TECNOLOGIA_USADA) and its nutrient
 * constraints (RESTRICAO). The diet's ingredients (INGREDIENTE) point to library feeds (ALIMENTO).
 * The public check methods run before any write and throw EDietInput. Each multi-table write runs
 * inside InTransaction, so it commits or rolls back as one.
 */
#include "workflow/diet_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <map>

#include "data/connection.h"
#include "data/database_error.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

using sql::Executar;
using sql::Numero;

// The composition columns of ALIMENTO in the order ReadComposition reads them.
const char* const kComposition =
    "A.MS, A.NDT, A.EE, A.PB, A.N_FDA, A.PDR, A.NNP, A.I_FIBRA, A.FDA, A.LIGNINA, A.CA, A.P, A.K, A.S, A.NA, "
    "A.CL, A.MG, A.CO, A.CU, A.FE, A.I, A.MN, A.SE, A.ZN, A.VITAMINA_A, A.VITAMINA_D, A.VITAMINA_E";
// Binds the 27 values of CompositionValues in column order, then the feed id last. kComposition,
// ReadComposition, CompositionValues and this statement must list the contents in the same order.
const char* const kCompositionUpdate =
    "UPDATE ALIMENTO SET MS = ?, NDT = ?, EE = ?, PB = ?, N_FDA = ?, PDR = ?, NNP = ?, I_FIBRA = ?, FDA = ?, "
    "LIGNINA = ?, CA = ?, P = ?, K = ?, S = ?, NA = ?, CL = ?, MG = ?, CO = ?, CU = ?, FE = ?, I = ?, MN = ?, "
    "SE = ?, ZN = ?, VITAMINA_A = ?, VITAMINA_D = ?, VITAMINA_E = ? WHERE ID_ALIMENTO = ?";

// Reads 27 consecutive columns starting at `first`. A NULL column becomes -1, which
// BuildDietRequest takes to mean "not given".
FeedComposition ReadComposition(const QSqlQuery& q, int first) {
  FeedComposition c;
  int i = first;
  double* fields[] = {&c.dm, &c.tdn, &c.ee, &c.cp, &c.nAdf, &c.dip, &c.npn, &c.ndf, &c.adf, &c.lignin,
                      &c.ca, &c.p,   &c.k,  &c.s,  &c.na,   &c.cl,  &c.mg,  &c.co,  &c.cu,  &c.fe,
                      &c.i,  &c.mn,  &c.se, &c.zn, &c.vitA, &c.vitD, &c.vitE};
  for (double* f : fields) {
    const QVariant v = q.value(i++);
    *f = v.isNull() ? -1 : v.toDouble();
  }
  return c;
}

// Produces the values in the SET order of kCompositionUpdate. The caller appends the feed id for
// the WHERE clause.
QVariantList CompositionValues(const FeedComposition& c) {
  return {c.dm, c.tdn, c.ee, c.cp, c.nAdf, c.dip, c.npn, c.ndf, c.adf, c.lignin, c.ca, c.p, c.k, c.s,
          c.na, c.cl,  c.mg, c.co, c.cu,   c.fe,  c.i,   c.mn,  c.se,  c.zn,     c.vitA, c.vitD, c.vitE};
}

// Runs `work` inside one transaction of the shared connection.
template <typename F>
void InTransaction(Connection& connection, F&& work) {
  // Begins the transaction on the shared connection's database, which `work` then receives.
  QSqlDatabase db = connection.Conexao();
  if (!db.transaction()) throw EDatabaseError(db.lastError().text());
  try {
    work(db);
    if (!db.commit()) throw EDatabaseError(db.lastError().text());
  } catch (...) {
    db.rollback();
    throw;
  }
}

// For example, 99.5 becomes "99,50": two decimals with a comma as the decimal mark.
QString Percent(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Numbers ORDEM_IMPRESSAO 1, 2, … in vector order, which LoadDiet sorts on. This function only
// inserts rows, so SaveDiet deletes the diet's old rows first.
void InsertIngredients(QSqlDatabase& db, int dietId, const std::vector<DietIngredient>& ingredients) {
  int order = 1;
  for (const DietIngredient& i : ingredients) {
    Executar(db,
             QStringLiteral("INSERT INTO INGREDIENTE (ID_DIETA, ID_ALIMENTO, PROPORCAO, PROPORCAO_MIN, "
                            "PROPORCAO_MAX, PRECO, ORDEM_IMPRESSAO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {dietId, i.feedId, i.share, i.minShare, i.maxShare, i.pricePerTonneAsFed, order++});
  }
}

void InsertConstraints(QSqlDatabase& db, int scenarioId, const std::vector<NutrientConstraint>& constraints) {
  // Replaces all of the scenario's constraint rows. A constraint missing from `constraints` is
  // therefore dropped.
  Executar(db, QStringLiteral("DELETE FROM RESTRICAO WHERE ID_CENARIO = ?"), {scenarioId});
  for (const NutrientConstraint& c : constraints) {
    // ATIVA_SN is stored as "S" for a constraint that is always active, even if its flag is off.
    Executar(db,
             QStringLiteral("INSERT INTO RESTRICAO (ID_CENARIO, ID_RESTRICAO_VARIAVEL, RESTRICAO_MIN, RESTRICAO_MAX, "
                            "ATIVA_SN, VALORES_PADROES_SN) VALUES (?, ?, ?, ?, ?, ?)"),
             {scenarioId, DietConstraintDbValue(c.type), c.min, c.max,
              QString::fromLatin1(c.active || c.AlwaysActive() ? "S" : "N"),
              QString::fromLatin1(c.useDefaults ? "S" : "N")});
  }
}

// Copies the rows of a formulation scenario's table to another scenario,
// replacing the key column (and, for MA_DIETA, the diet).
void CopyScenarioRows(QSqlDatabase& db, const QString& table, const QString& columns, int from, int to) {
  // The table and column names are formatted into the SQL text. Only the two scenario ids are
  // bound: the target first, then the source.
  Executar(db,
           QStringLiteral("INSERT INTO %1 (ID_CENARIO, %2) SELECT ?, %2 FROM %1 WHERE ID_CENARIO = ?")
               .arg(table, columns),
           {to, from});
}

// The five factor columns, in the order ReadTechnologyFactors reads them after the name:
// maintenance, intake, lean gain, mature weight, rumen efficiency.
const char* const kTechnologyFactors =
    "T.FATOR_MANTENCA, T.FATOR_IMS, T.FATOR_GANHO_MAGRO, T.FATOR_PESO_ADULTO, T.FATOR_EFICIENCIA_RUMINAL";

// A TECNOLOGIA row's name and factors, from column `first` on (name, then
// kTechnologyFactors).
void ReadTechnologyFactors(const QSqlQuery& q, int first, DietTechnology& t) {
  t.name = q.value(first).toString();
  t.maintenanceFactor = Numero(q.value(first + 1));
  t.intakeFactor = Numero(q.value(first + 2));
  t.leanGainFactor = Numero(q.value(first + 3));
  t.matureWeightFactor = Numero(q.value(first + 4));
  t.rumenEfficiencyFactor = Numero(q.value(first + 5));
}

// The technologies of a scenario, their start days counted from `start`
// (a technology that began before it starts on day 0).
std::vector<DietTechnology> ReadTechnologies(QSqlDatabase& db, int scenarioId, const QDate& start) {
  // Ordered by start date and then by id, so technologies that start on the same day keep a fixed
  // order.
  QSqlQuery q = Executar(db,
                         QStringLiteral("SELECT TU.ID_TECNOLOGIA, TU.DATA_INICIO, TU.DURACAO, TU.PERIODO_COMPLETO, "
                                        "TU.PRECO, T.NOME_TECNOLOGIA, %1 FROM TECNOLOGIA_USADA TU "
                                        "JOIN TECNOLOGIA T ON T.ID_TECNOLOGIA = TU.ID_TECNOLOGIA "
                                        "WHERE TU.ID_CENARIO = ? ORDER BY TU.DATA_INICIO, TU.ID_TECNOLOGIA")
                             .arg(QLatin1String(kTechnologyFactors)),
                         {scenarioId});
  std::vector<DietTechnology> list;
  while (q.next()) {
    DietTechnology t;
    t.technologyId = q.value(0).toInt();
    // For example, a technology whose DATA_INICIO falls five days before `start` gets startDay 0.
    t.startDay = std::max(0, static_cast<int>(start.daysTo(q.value(1).toDate())));
    t.duration = q.value(2).toInt();
    // Only a trimmed "S" counts as the whole period. NULL and any other value mean a fixed
    // duration.
    t.wholePeriod = q.value(3).toString().trimmed() == QLatin1String("S");
    t.dailyCost = Numero(q.value(4));
    ReadTechnologyFactors(q, 5, t);
    list.push_back(std::move(t));
  }
  return list;
}

void InsertTechnologies(QSqlDatabase& db, int scenarioId, const NewDietRecord& r, const QDate& start) {
  // Replaces every technology row of the scenario with those of the record.
  Executar(db, QStringLiteral("DELETE FROM TECNOLOGIA_USADA WHERE ID_CENARIO = ?"), {scenarioId});
  for (const DietTechnology& t : r.technologies) {
    // "Período Completo" uses the technology over the feeding period.
    const int first = t.wholePeriod ? 0 : t.startDay;
    // For example, startDay 10 and duration 30 are stored as DATA_INICIO start+10 and DATA_FIM
    // start+40. A whole-period technology over a 90-day feeding runs from start to start+90.
    const int days = t.wholePeriod ? r.duration : t.duration;
    Executar(db,
             QStringLiteral("INSERT INTO TECNOLOGIA_USADA (ID_TECNOLOGIA, ID_CENARIO, ID_LOTE, DATA_INICIO, DURACAO, "
                            "PERIODO_COMPLETO, PRECO, DATA_FIM) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {t.technologyId, scenarioId, r.lotId, start.addDays(first), days,
              QString::fromLatin1(t.wholePeriod ? "S" : "N"), t.dailyCost, start.addDays(first + days)});
  }
}

// The checks of the wizard's settings (the name is checked by the caller).
void CheckTechnologies(QSqlDatabase& db, const NewDietRecord& r) {
  std::vector<int> seen;
  for (const DietTechnology& t : r.technologies) {
    // Each technology must exist in TECNOLOGIA. Its name, in quotes, is used in the messages that
    // follow.
    QSqlQuery q = Executar(db, QStringLiteral("SELECT NOME_TECNOLOGIA FROM TECNOLOGIA WHERE ID_TECNOLOGIA = ?"),
                           {t.technologyId});
    if (!q.next()) throw EDietInput(" O campo \"Nome\" deve ser informado!");
    const std::string name = QStringLiteral("\"%1\"").arg(q.value(0).toString()).toStdString();
    if (std::find(seen.begin(), seen.end(), t.technologyId) != seen.end()) {
      throw EDietInput("A tecnologia " + name + " foi incluída mais de uma vez.");
    }
    seen.push_back(t.technologyId);
    // Whole-period technologies skip the duration, start-day and price checks.
    if (t.wholePeriod) continue;
    if (t.duration < 1) throw EDietInput("A duração da tecnologia " + name + " deve ser de pelo menos 1 dia.");
    // For example, with a 90-day feeding the start day must be from 0 to 89.
    if (t.startDay < 0 || t.startDay >= r.duration) {
      throw EDietInput("A tecnologia " + name + " deve começar dentro do período de alimentação (dias 0 a " +
                       std::to_string(r.duration - 1) + ").");
    }
    if (t.dailyCost < 0) throw EDietInput("O preço da tecnologia " + name + " não pode ser negativo.");
  }
}

}  // namespace

// Lists only diets that have a scenario link, a formulation scenario and a matching feeding row.
// The inner joins leave out any diet that lacks one of them. The lot is left-joined, so its name
// may be empty.
std::vector<DietListItem> DietStore::ListDiets(const QString& search) const {
  QString statement = QStringLiteral(
      "SELECT D.ID_DIETA, C.ID_CENARIO, D.NOME_DIETA, D.DESCRICAO, L.IDENTIFICACAO_LOTE, C.DATA_INICIO, "
      "C.DATA_FIM, C.DATA_CRIACAO, MA.DURACAO, "
      "(SELECT COUNT(*) FROM INGREDIENTE I WHERE I.ID_DIETA = D.ID_DIETA) "
      "FROM DIETA D "
      "JOIN MA_DIETA MD ON MD.ID_DIETA = D.ID_DIETA "
      "JOIN CENARIO C ON C.ID_CENARIO = MD.ID_CENARIO AND C.ID_FAZENDA = 0 AND C.ID_CENARIO > 0 "
      "JOIN MANEJO_ALIMENTAR MA ON MA.ID_CENARIO = MD.ID_CENARIO AND MA.ID_LOTE = MD.ID_LOTE "
      "AND MA.DATA_INICIO = MD.DATA_INICIO "
      "LEFT JOIN LOTE L ON L.ID_LOTE = MD.ID_LOTE ");
  QVariantList values;
  if (!search.trimmed().isEmpty()) {
    statement += QStringLiteral("WHERE LOWER(D.NOME_DIETA) LIKE ? OR LOWER(COALESCE(D.DESCRICAO, '')) LIKE ? ");
    // The trimmed, lowercased search is wrapped in % and matched against the name or the
    // description, with a missing description compared as an empty string.
    const QString pattern = QLatin1Char('%') + search.trimmed().toLower() + QLatin1Char('%');
    values = {pattern, pattern};
  }
  statement += QStringLiteral("ORDER BY D.NOME_DIETA, D.ID_DIETA");
  QSqlQuery q = Executar(connection_.Conexao(), statement, values);
  std::vector<DietListItem> list;
  std::map<int, bool> seen;
  while (q.next()) {
    DietListItem d;
    d.ID_DIETA = q.value(0).toInt();
    // One row per diet: its first formulation scenario.
    if (seen[d.ID_DIETA]) continue;
    seen[d.ID_DIETA] = true;
    d.ID_CENARIO = q.value(1).toInt();
    d.NOME_DIETA = q.value(2).toString();
    d.DESCRICAO = q.value(3).toString();
    d.IDENTIFICACAO_LOTE = q.value(4).toString();
    d.DATA_INICIO = q.value(5).toDate();
    d.DATA_FIM = q.value(6).toDate();
    d.DATA_CRIACAO = q.value(7).toDate();
    d.DURACAO = q.value(8).toInt();
    d.ingredientCount = q.value(9).toInt();
    list.push_back(std::move(d));
  }
  return list;
}

// A number in `keyOrName` that matches a diet id wins at once. Otherwise names are compared
// trimmed and case-insensitively. Exactly one match returns its id; several, or none, throw.
int DietStore::FindDiet(const std::string& keyOrName) const {
  const QString wanted = QString::fromStdString(keyOrName).trimmed();
  bool isKey = false;
  const int key = wanted.toInt(&isKey);
  int found = 0, matches = 0;
  for (const DietListItem& d : ListDiets()) {
    // For example, "12" returns diet 12 if it exists. Otherwise a diet named "12" can still match
    // by name.
    if (isKey && d.ID_DIETA == key) return key;
    if (d.NOME_DIETA.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
      found = d.ID_DIETA;
      ++matches;
    }
  }
  if (matches == 1) return found;
  if (matches > 1) {
    throw EDietInput("há " + std::to_string(matches) + " dietas com o nome \"" + keyOrName +
                     "\": use o código (veja ostrelina-cli diets)");
  }
  throw EDietInput("nenhuma dieta de formulação com o código ou nome \"" + keyOrName + "\"");
}

StoredDiet DietStore::LoadDiet(int dietId) const {
  QSqlDatabase db = connection_.Conexao();
  StoredDiet d;
  QSqlQuery head = Executar(
      db,
      QStringLiteral("SELECT D.ID_DIETA, D.NOME_DIETA, D.DESCRICAO, D.CRESC_MICROBIANO, D.TIPO_OTIMIZACAO, "
                     "C.ID_CENARIO, C.DATA_INICIO, C.DATA_FIM, MA.DURACAO, MD.ID_LOTE "
                     "FROM DIETA D "
                     "JOIN MA_DIETA MD ON MD.ID_DIETA = D.ID_DIETA "
                     "JOIN CENARIO C ON C.ID_CENARIO = MD.ID_CENARIO AND C.ID_FAZENDA = 0 AND C.ID_CENARIO > 0 "
                     "JOIN MANEJO_ALIMENTAR MA ON MA.ID_CENARIO = MD.ID_CENARIO AND MA.ID_LOTE = MD.ID_LOTE "
                     "AND MA.DATA_INICIO = MD.DATA_INICIO "
                     "WHERE D.ID_DIETA = ? ORDER BY C.ID_CENARIO"),
      {dietId});
  // When no row comes back, a second query tells a diet without a formulation scenario apart from
  // a diet that does not exist.
  if (!head.next()) {
    QSqlQuery exists = Executar(db, QStringLiteral("SELECT NOME_DIETA FROM DIETA WHERE ID_DIETA = ?"), {dietId});
    if (exists.next()) {
      throw EDietInput("A dieta \"" + exists.value(0).toString().toStdString() +
                       "\" não tem cenário de formulação.");
    }
    throw EDietInput("A dieta " + std::to_string(dietId) + " não existe.");
  }
  // The head rows are ordered by scenario id, so the diet takes its lowest-numbered formulation
  // scenario.
  d.id = head.value(0).toInt();
  d.name = head.value(1).toString();
  d.description = head.value(2).toString();
  d.microbialGrowth = Numero(head.value(3));
  d.optimizationType = head.value(4).toInt();
  d.scenarioId = head.value(5).toInt();
  d.start = head.value(6).toDate();
  d.end = head.value(7).toDate();
  d.duration = head.value(8).toInt();
  const int lotId = head.value(9).toInt();

  QSqlQuery animals = Executar(
      db,
      QStringLiteral("SELECT CL.ID_LOTE, L.IDENTIFICACAO_LOTE, CL.QTDE_ANIMAIS, CL.PESO_INIC_MED, "
                     "CL.PESO_FINAL_ANIMAL, CL.COND_CORP_MED, CL.RED_MED_CARC, CL.IMS, CL.PB, R.PESO_MATURIDADE, "
                     "CA.FATOR_PESO_MATURIDADE, R.COEFICIENTE_MANTENCA, R.COEFICIENTE_IMS, R.COEFICIENTE_PB "
                     "FROM CENARIO_LOTE CL JOIN LOTE L ON L.ID_LOTE = CL.ID_LOTE "
                     "JOIN RACA R ON R.ID_RACA = L.ID_RACA JOIN CATEGORIA CA ON CA.ID_CATEGORIA = L.ID_CATEGORIA "
                     "WHERE CL.ID_CENARIO = ? ORDER BY CASE WHEN CL.ID_LOTE = ? THEN 0 ELSE 1 END"),
      {d.scenarioId, lotId});
  if (!animals.next()) {
    throw EDietInput("O cenário de formulação da dieta \"" + d.name.toStdString() + "\" não tem animais.");
  }
  d.animals.lotId = animals.value(0).toInt();
  d.animals.lotName = animals.value(1).toString();
  AnimalsDescription& a = d.animals.description;
  a.lot = d.animals.lotName.toStdString();
  a.count = animals.value(2).toInt();
  a.initialWeight = Numero(animals.value(3));
  a.finalWeight = Numero(animals.value(4));
  a.bodyCondition = Numero(animals.value(5));
  a.carcassDressing = Numero(animals.value(6));
  a.intakeAdjustment = Numero(animals.value(7));
  a.proteinAdjustment = Numero(animals.value(8));
  // The mature weight is rounded to the nearest whole number.
  a.matureWeight = static_cast<int>(std::lround(Numero(animals.value(9))));
  a.matureWeightFactor = Numero(animals.value(10));
  a.maintenanceCoef = Numero(animals.value(11));
  a.intakeCoef = Numero(animals.value(12));
  a.proteinCoef = Numero(animals.value(13));

  QSqlQuery ingredients = Executar(
      db,
      QStringLiteral("SELECT I.ID_ALIMENTO, A.NOME_ALIMENTO, A.TIPO_REGISTRO, I.PROPORCAO, I.PROPORCAO_MIN, "
                     "I.PROPORCAO_MAX, I.PRECO, I.ORDEM_IMPRESSAO, %1 FROM INGREDIENTE I "
                     "JOIN ALIMENTO A ON A.ID_ALIMENTO = I.ID_ALIMENTO WHERE I.ID_DIETA = ? "
                     "ORDER BY I.ORDEM_IMPRESSAO, I.ID_ALIMENTO")
          .arg(QLatin1String(kComposition)),
      {dietId});
  while (ingredients.next()) {
    DietIngredient i;
    i.feedId = ingredients.value(0).toInt();
    i.name = ingredients.value(1).toString();
    i.recordType = ingredients.value(2).toInt();
    i.share = Numero(ingredients.value(3));
    i.minShare = Numero(ingredients.value(4));
    i.maxShare = Numero(ingredients.value(5));
    i.pricePerTonneAsFed = Numero(ingredients.value(6));
    i.printOrder = ingredients.value(7).toInt();
    i.composition = ReadComposition(ingredients, 8);
    i.composition.feedCode = i.feedId;
    // Each feed's composition carries the diet's microbial growth, as well as its own feed code.
    i.composition.microbialGrowth = d.microbialGrowth;
    d.ingredients.push_back(std::move(i));
  }
  // Constraints and technologies are read last, both from the scenario chosen above. Technology
  // days are counted from that scenario's start.
  d.constraints = LoadConstraints(d.scenarioId);
  d.technologies = ReadTechnologies(db, d.scenarioId, d.start);
  return d;
}

std::vector<NutrientConstraint> DietStore::LoadConstraints(int scenarioId) const {
  // The left join yields one row per constraint variable, whether or not the scenario has saved a
  // value for it.
  QSqlQuery q = Executar(
      connection_.Conexao(),
      QStringLiteral("SELECT V.ID_RESTRICAO_VARIAVEL, V.DESC_RESTRICAO, V.TIPO_RESTRICAO, V.LIMITE_MIN, "
                     "V.LIMITE_MAX, V.PADRAO_MIN, V.PADRAO_MAX, R.RESTRICAO_MIN, R.RESTRICAO_MAX, R.ATIVA_SN, "
                     "R.VALORES_PADROES_SN, R.ID_CENARIO FROM RESTRICAO_VARIAVEL V "
                     "LEFT JOIN RESTRICAO R ON R.ID_RESTRICAO_VARIAVEL = V.ID_RESTRICAO_VARIAVEL "
                     "AND R.ID_CENARIO = ? ORDER BY V.ID_RESTRICAO_VARIAVEL"),
      {scenarioId});
  std::vector<NutrientConstraint> list;
  while (q.next()) {
    const int id = q.value(0).toInt();
    // Variable ids outside 1 to kNutrientConstraintCount have no DietConstraintType and are
    // skipped.
    if (id < 1 || id > kNutrientConstraintCount) continue;
    NutrientConstraint c;
    c.type = DietConstraintFromDbValue(id);
    c.description = q.value(1).toString();
    c.group = q.value(2).toInt();
    c.lowest = Numero(q.value(3));
    c.highest = Numero(q.value(4));
    c.defaultMin = Numero(q.value(5));
    c.defaultMax = Numero(q.value(6));
    // A row counts as stored when the joined RESTRICAO row exists, which is shown by R.ID_CENARIO
    // not being NULL.
    c.stored = !q.value(11).isNull();
    if (c.stored) {
      c.min = q.value(7).isNull() ? c.defaultMin : q.value(7).toDouble();
      c.max = q.value(8).isNull() ? c.defaultMax : q.value(8).toDouble();
      c.active = q.value(9).toString().trimmed() == QLatin1String("S");
      // Any value other than "N", including NULL, means the defaults are used.
      c.useDefaults = q.value(10).toString().trimmed() != QLatin1String("N");
    } else {
      c.min = c.defaultMin;
      c.max = c.defaultMax;
      c.useDefaults = true;
      c.active = false;
    }
    if (c.AlwaysActive()) c.active = true;
    list.push_back(std::move(c));
  }
  return list;
}

std::vector<LotItem> DietStore::Lots() const {
  QSqlQuery q = Executar(connection_.Conexao(),
                         QStringLiteral("SELECT L.ID_LOTE, L.IDENTIFICACAO_LOTE, R.NOME_RACA, C.NOME_CATEGORIA, "
                                        "R.PESO_MATURIDADE, C.FATOR_PESO_MATURIDADE FROM LOTE L "
                                        "JOIN RACA R ON R.ID_RACA = L.ID_RACA "
                                        "JOIN CATEGORIA C ON C.ID_CATEGORIA = L.ID_CATEGORIA "
                                        "ORDER BY L.IDENTIFICACAO_LOTE"));
  std::vector<LotItem> lots;
  while (q.next()) {
    // The fields go into LotItem in the query's column order.
    lots.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    Numero(q.value(4)), Numero(q.value(5))});
  }
  return lots;
}

std::vector<FeedItem> DietStore::Feeds(const QString& search) const {
  QString statement = QStringLiteral("SELECT ID_ALIMENTO, NOME_ALIMENTO, TIPO_REGISTRO FROM ALIMENTO ");
  QVariantList values;
  if (!search.trimmed().isEmpty()) {
    statement += QStringLiteral("WHERE LOWER(NOME_ALIMENTO) LIKE ? ");
    // Matches the feed name as a case-insensitive substring of the trimmed search.
    values = {QLatin1Char('%') + search.trimmed().toLower() + QLatin1Char('%')};
  }
  statement += QStringLiteral("ORDER BY NOME_ALIMENTO");
  QSqlQuery q = Executar(connection_.Conexao(), statement, values);
  std::vector<FeedItem> feeds;
  while (q.next()) feeds.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
  return feeds;
}

// Fills in only the feed's identity and composition. Share, limits and price are left as they were
// when the DietIngredient was constructed.
DietIngredient DietStore::LibraryFeed(int feedId) const {
  QSqlQuery q = Executar(connection_.Conexao(),
                         QStringLiteral("SELECT A.ID_ALIMENTO, A.NOME_ALIMENTO, A.TIPO_REGISTRO, %1 FROM ALIMENTO A "
                                        "WHERE A.ID_ALIMENTO = ?")
                             .arg(QLatin1String(kComposition)),
                         {feedId});
  if (!q.next()) throw EDietInput("O alimento " + std::to_string(feedId) + " não existe na biblioteca.");
  DietIngredient i;
  i.feedId = feedId;
  i.name = q.value(1).toString();
  i.recordType = q.value(2).toInt();
  i.composition = ReadComposition(q, 3);
  i.composition.feedCode = feedId;
  return i;
}

void DietStore::CheckForSaving(const StoredDiet& diet) {
  if (diet.ingredients.empty()) throw EDietInput("A dieta não tem ingredientes.");
  const double sum = diet.ShareSum();
  // For example, a sum of 99.995 passes, while 99.98 is refused with "99,98" in the message.
  if (std::fabs(sum - 100) > 0.01) {
    throw EDietInput("Proporção total deve ser igual a 100%. (soma atual: " + Percent(sum).toStdString() + " %)");
  }
  for (const DietIngredient& i : diet.ingredients) {
    const std::string name = (QStringLiteral("\"") + i.name + QStringLiteral("\"")).toStdString();
    if (i.share < 0 || i.share > 100) {
      throw EDietInput("A proporção de " + name + " deve estar entre 0 e 100 %.");
    }
    if (i.minShare < 0 || i.minShare > 100) {
      throw EDietInput("A proporção mínima de " + name + " deve estar entre 0 e 100 %.");
    }
    if (i.maxShare < 0 || i.maxShare > 100) {
      throw EDietInput("A proporção máxima de " + name + " deve estar entre 0 e 100 %.");
    }
    if (i.minShare > i.maxShare) {
      throw EDietInput("A proporção máxima de " + name + " deve ser maior ou igual à proporção mínima (" +
                       Percent(i.minShare).toStdString() + " > " + Percent(i.maxShare).toStdString() + ").");
    }
    // A zero price is accepted here, although BuildDietRequest later refuses it.
    if (i.pricePerTonneAsFed < 0) throw EDietInput("O preço de " + name + " não pode ser negativo.");
  }
}

void DietStore::SaveDiet(const StoredDiet& diet) {
  // The check runs before the transaction, so an invalid diet writes nothing.
  CheckForSaving(diet);
  InTransaction(connection_, [&](QSqlDatabase& db) {
    Executar(db, QStringLiteral("DELETE FROM INGREDIENTE WHERE ID_DIETA = ?"), {diet.id});
    InsertIngredients(db, diet.id, diet.ingredients);
    // A user's own feed takes the composition edited for it; a standard
    // feed of the library is only ever copied (ReplicateFeed).
    for (const DietIngredient& i : diet.ingredients) {
      // Record type 1 is skipped. Only edited compositions of feeds of any other record type are
      // written back to ALIMENTO.
      if (!i.compositionEdited || i.recordType == 1) continue;
      QVariantList values = CompositionValues(i.composition);
      values.push_back(i.feedId);
      Executar(db, QString::fromLatin1(kCompositionUpdate), values);
    }
    Executar(db, QStringLiteral("UPDATE DIETA SET CRESC_MICROBIANO = ? WHERE ID_DIETA = ?"),
             {diet.microbialGrowth, diet.id});
    // An empty constraint list leaves the scenario's stored constraints as they are.
    if (!diet.constraints.empty()) InsertConstraints(db, diet.scenarioId, diet.constraints);
  });
}

void DietStore::SaveConstraints(int scenarioId, const std::vector<NutrientConstraint>& constraints) {
  for (const NutrientConstraint& c : constraints) {
    // Only active constraints with their own bounds are checked. A constraint that uses its
    // defaults, or that is inactive, is saved even if its minimum is above its maximum.
    if (c.active && !c.useDefaults && c.min > c.max) {
      throw EDietInput("Em " + c.description.toStdString() +
                       ", a restrição mínima está maior que a máxima.\r\nPor favor, corrija antes de prosseguir.");
    }
  }
  InTransaction(connection_, [&](QSqlDatabase& db) { InsertConstraints(db, scenarioId, constraints); });
}

bool DietStore::DietNameUsed(const QString& name) const {
  // The name is compared trimmed and lowercased on both sides.
  QSqlQuery q = Executar(connection_.Conexao(),
                         QStringLiteral("SELECT COUNT(*) FROM DIETA WHERE LOWER(TRIM(NOME_DIETA)) = ?"),
                         {name.trimmed().toLower()});
  return q.next() && q.value(0).toInt() > 0;
}

// Builds a new diet and formulation scenario from an in-memory diet. Ingredients, microbial growth
// and constraints come from `diet`. The scenario row, lot, feeding, link and technologies are
// copied from the database rows of its scenario. The new id is returned.
int DietStore::StoreAsNewDiet(const StoredDiet& diet, const QString& name, int optimizationType) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) throw EDietInput("Informe o nome da nova dieta!");
  if (trimmed.size() > 50) throw EDietInput("O nome da dieta tem no máximo 50 caracteres.");
  if (DietNameUsed(trimmed)) throw EDietInput("Já existe uma dieta cadastrada com o nome informado.");
  CheckForSaving(diet);
  int dietId = 0;
  InTransaction(connection_, [&](QSqlDatabase& db) {
    dietId = connection_.GerarCodigo(QStringLiteral("GERADOR_DIETA"));
    const int scenarioId = connection_.GerarCodigoCenario();
    // Description and growth promoter are copied from the source DIETA row. The name, optimization
    // type and microbial growth are the ones given here.
    Executar(db,
             QStringLiteral("INSERT INTO DIETA (ID_DIETA, NOME_DIETA, DESCRICAO, PROMOTOR_CRESCIMENTO, "
                            "TIPO_OTIMIZACAO, CRESC_MICROBIANO) SELECT ?, ?, DESCRICAO, PROMOTOR_CRESCIMENTO, ?, ? "
                            "FROM DIETA WHERE ID_DIETA = ?"),
             {dietId, trimmed, optimizationType, diet.microbialGrowth, diet.id});
    InsertIngredients(db, dietId, diet.ingredients);
    // The copy gets the new name and ID_FAZENDA 0, and its creation and access times are set at
    // insert.
    Executar(db,
             QStringLiteral("INSERT INTO CENARIO (ID_CENARIO, NOME_CENARIO, DESCRICAO, ID_FAZENDA, ID_TIPO_CENARIO, "
                            "ID_CLIENTE, ID_GRUPO_COTACAO, DATA_INICIO, DATA_FIM, TAXA_JUROS, TAXA_DESCONTO, "
                            "PRECO_TERRA, STATUS_CENARIO, MOMENTO_SIMULACAO, CONFIGURACAO_PADRAO, DATA_CRIACAO, "
                            "DATA_ULTIMO_ACESSO) SELECT ?, ?, DESCRICAO, 0, ID_TIPO_CENARIO, ID_CLIENTE, "
                            "ID_GRUPO_COTACAO, DATA_INICIO, DATA_FIM, TAXA_JUROS, TAXA_DESCONTO, PRECO_TERRA, "
                            "STATUS_CENARIO, MOMENTO_SIMULACAO, CONFIGURACAO_PADRAO, CURRENT_DATE, "
                            "CURRENT_TIMESTAMP FROM CENARIO WHERE ID_CENARIO = ?"),
             {scenarioId, trimmed, diet.scenarioId});
    CopyScenarioRows(db, QStringLiteral("CENARIO_LOTE"),
                     QStringLiteral("ID_LOTE, DT_COMPRA, DT_VENDA, QTDE_ANIMAIS, PESO_INIC_MED, PESO_FINAL_ANIMAL, "
                                    "COND_CORP_MED, RED_MED_CARC, IMS, PB, PRECO_COMP, CUSTO_DIA_ANIMAL, "
                                    "CUSTO_INICIAL_ANIMAL"),
                     diet.scenarioId, scenarioId);
    CopyScenarioRows(db, QStringLiteral("MANEJO_ALIMENTAR"),
                     QStringLiteral("ID_LOTE, DATA_INICIO, TIPO_MANEJO, DURACAO, CUSTO_OPER_EXCETO_ALIMENTACAO"),
                     diet.scenarioId, scenarioId);
    // Only the link rows of the source diet are copied, re-pointed to the new scenario and the new
    // diet.
    Executar(db,
             QStringLiteral("INSERT INTO MA_DIETA (ID_CENARIO, ID_LOTE, DATA_INICIO, ID_DIETA, QTDE_MATERIA_ORIGINAL, "
                            "INGESTAO_VOLUNTARIA) SELECT ?, ID_LOTE, DATA_INICIO, ?, QTDE_MATERIA_ORIGINAL, "
                            "INGESTAO_VOLUNTARIA FROM MA_DIETA WHERE ID_CENARIO = ? AND ID_DIETA = ?"),
             {scenarioId, dietId, diet.scenarioId, diet.id});
    CopyScenarioRows(db, QStringLiteral("TECNOLOGIA_USADA"),
                     QStringLiteral("ID_TECNOLOGIA, ID_LOTE, DATA_INICIO, DURACAO, PERIODO_COMPLETO, PRECO, DATA_FIM"),
                     diet.scenarioId, scenarioId);
    // With no constraints in memory, the source scenario's stored constraints are copied, or their
    // defaults when never saved.
    InsertConstraints(db, scenarioId,
                      diet.constraints.empty() ? LoadConstraints(diet.scenarioId) : diet.constraints);
  });
  return dietId;
}

int DietStore::ReplicateDiet(int dietId, const QString& name) {
  const StoredDiet diet = LoadDiet(dietId);
  return StoreAsNewDiet(diet, name, diet.optimizationType);
}

// `dietId` lets a diet keep its own name, and the names of its own scenarios. CreateDiet passes 0
// for a diet that does not exist yet.
void DietStore::CheckRecord(const NewDietRecord& r, int dietId) const {
  const QString name = r.name.trimmed();
  if (name.isEmpty()) throw EDietInput(" O campo \"Nome\" deve ser informado!");
  if (name.size() > 50) throw EDietInput("O nome da dieta tem no máximo 50 caracteres.");
  QSqlQuery dietUsed = Executar(connection_.Conexao(),
                                QStringLiteral("SELECT COUNT(*) FROM DIETA WHERE LOWER(TRIM(NOME_DIETA)) = ? "
                                               "AND ID_DIETA <> ?"),
                                {name.toLower(), dietId});
  if (dietUsed.next() && dietUsed.value(0).toInt() > 0) {
    throw EDietInput("Já existe uma dieta cadastrada com o nome informado.");
  }
  QSqlQuery used = Executar(connection_.Conexao(),
                            QStringLiteral("SELECT COUNT(*) FROM CENARIO WHERE ID_FAZENDA = 0 AND "
                                           "LOWER(TRIM(NOME_CENARIO)) = ? AND ID_CENARIO NOT IN "
                                           "(SELECT ID_CENARIO FROM MA_DIETA WHERE ID_DIETA = ?)"),
                            {name.toLower(), dietId});
  if (used.next() && used.value(0).toInt() > 0) {
    throw EDietInput("Já existe um cenário cadastrado com o nome informado.");
  }
  if (r.initialWeight >= r.finalWeight) throw EDietInput("A peso final deve ser maior que a peso inicial.");
  if (r.animalCount < 1) throw EDietInput("O número de animais deve ser de pelo menos 1.");
  if (r.duration < 1) throw EDietInput("A duração deve ser de pelo menos 1 dia.");
  if (r.bodyCondition < 1 || r.bodyCondition > 9) throw EDietInput("A condição corporal deve estar entre 1 e 9.");
  QSqlQuery lot = Executar(connection_.Conexao(),
                           QStringLiteral("SELECT R.PESO_MATURIDADE FROM LOTE L JOIN RACA R ON R.ID_RACA = L.ID_RACA "
                                          "WHERE L.ID_LOTE = ?"),
                           {r.lotId});
  if (!lot.next()) throw EDietInput("O lote " + std::to_string(r.lotId) + " não existe.");
  // 95 % of the breed's mature weight, rounded to four decimals. For example, a mature weight of
  // 500 gives 475.0000, so a final weight of 480 is refused.
  const double limit = std::round(Numero(lot.value(0)) * 0.95 * 10000) / 10000;
  if (r.finalWeight > limit) {
    throw EDietInput("O peso final deve ser menor que 95 % do peso à maturidade (" +
                     QString::number(limit, 'f', 4).toStdString() + ").");
  }
  QSqlDatabase db = connection_.Conexao();
  // The technology checks come last and need the record's duration, which is already checked to be
  // at least 1.
  CheckTechnologies(db, r);
}

int DietStore::CreateDiet(const NewDietRecord& r) {
  CheckRecord(r, 0);
  const QString name = r.name.trimmed();
  // Without a valid start date the diet starts today. For example, a 90-day duration ends 90 days
  // later.
  const QDate start = r.start.isValid() ? r.start : QDate::currentDate();
  const QDate end = start.addDays(r.duration);
  int dietId = 0;
  InTransaction(connection_, [&](QSqlDatabase& db) {
    dietId = connection_.GerarCodigo(QStringLiteral("GERADOR_DIETA"));
    const int scenarioId = connection_.GerarCodigoCenario();
    // A new diet has optimization type 1 and growth promoter 0. The scenario, lot, feeding and
    // link rows below take fixed values for the fields the wizard does not ask for.
    Executar(db,
             QStringLiteral("INSERT INTO DIETA (ID_DIETA, NOME_DIETA, DESCRICAO, PROMOTOR_CRESCIMENTO, "
                            "TIPO_OTIMIZACAO, CRESC_MICROBIANO) VALUES (?, ?, ?, 0, 1, ?)"),
             {dietId, name, r.description, r.microbialGrowth});
    Executar(db,
             QStringLiteral("INSERT INTO CENARIO (ID_CENARIO, NOME_CENARIO, DESCRICAO, ID_FAZENDA, ID_TIPO_CENARIO, "
                            "ID_GRUPO_COTACAO, DATA_INICIO, DATA_FIM, TAXA_JUROS, TAXA_DESCONTO, PRECO_TERRA, "
                            "STATUS_CENARIO, CONFIGURACAO_PADRAO, DATA_CRIACAO, DATA_ULTIMO_ACESSO) "
                            "VALUES (?, ?, ?, 0, 0, 0, ?, ?, 0, 8.5, 0, 2, 'S', CURRENT_DATE, CURRENT_TIMESTAMP)"),
             {scenarioId, name, r.description, start, end});
    Executar(db,
             QStringLiteral("INSERT INTO CENARIO_LOTE (ID_CENARIO, ID_LOTE, DT_COMPRA, DT_VENDA, QTDE_ANIMAIS, "
                            "PESO_INIC_MED, PESO_FINAL_ANIMAL, COND_CORP_MED, RED_MED_CARC, IMS, PB, PRECO_COMP, "
                            "CUSTO_DIA_ANIMAL, CUSTO_INICIAL_ANIMAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0.1, 1)"),
             {scenarioId, r.lotId, start, end, r.animalCount, r.initialWeight, r.finalWeight, r.bodyCondition,
              r.carcassDressing, r.intakeAdjustment, r.proteinAdjustment, r.purchasePrice});
    Executar(db,
             QStringLiteral("INSERT INTO MANEJO_ALIMENTAR (ID_CENARIO, ID_LOTE, DATA_INICIO, TIPO_MANEJO, DURACAO, "
                            "CUSTO_OPER_EXCETO_ALIMENTACAO) VALUES (?, ?, ?, 1, ?, 0)"),
             {scenarioId, r.lotId, start, r.duration});
    Executar(db,
             QStringLiteral("INSERT INTO MA_DIETA (ID_CENARIO, ID_LOTE, DATA_INICIO, ID_DIETA, QTDE_MATERIA_ORIGINAL, "
                            "INGESTAO_VOLUNTARIA) VALUES (?, ?, ?, ?, 10, 'S')"),
             {scenarioId, r.lotId, start, dietId});
    // Each feed becomes an ingredient with only its id set. Shares, limits and price keep their
    // default-constructed values.
    std::vector<DietIngredient> ingredients;
    for (int feed : r.feedIds) {
      DietIngredient i;
      i.feedId = feed;
      ingredients.push_back(i);
    }
    InsertIngredients(db, dietId, ingredients);
    InsertTechnologies(db, scenarioId, r, start);
  });
  return dietId;
}

void DietStore::UpdateDietSettings(int dietId, const NewDietRecord& r) {
  // LoadDiet throws when the diet or its formulation scenario is missing, before any check or
  // write.
  const StoredDiet diet = LoadDiet(dietId);
  CheckRecord(r, dietId);
  const QString name = r.name.trimmed();
  const QDate start = r.start.isValid() ? r.start : diet.start;
  const QDate end = start.addDays(r.duration);
  const int scenarioId = diet.scenarioId;
  InTransaction(connection_, [&](QSqlDatabase& db) {
    Executar(db, QStringLiteral("UPDATE DIETA SET NOME_DIETA = ?, DESCRICAO = ?, CRESC_MICROBIANO = ? WHERE ID_DIETA = ?"),
             {name, r.description, r.microbialGrowth, dietId});
    Executar(db,
             QStringLiteral("UPDATE CENARIO SET NOME_CENARIO = ?, DESCRICAO = ?, DATA_INICIO = ?, DATA_FIM = ?, "
                            "DATA_ULTIMO_ACESSO = CURRENT_TIMESTAMP WHERE ID_CENARIO = ?"),
             {name, r.description, start, end, scenarioId});
    // The feeding period and the diet link follow the lot and the start.
    QSqlQuery link = Executar(db,
                              QStringLiteral("SELECT FIRST 1 QTDE_MATERIA_ORIGINAL, INGESTAO_VOLUNTARIA FROM MA_DIETA "
                                             "WHERE ID_CENARIO = ? AND ID_DIETA = ?"),
                              {scenarioId, dietId});
    // The link's offered amount and voluntary intake are read before the rows are deleted, so they
    // survive the rewrite. Without a link they fall back to 10 and "S".
    const QVariant offered = link.next() ? link.value(0) : QVariant(10);
    const QVariant voluntary = link.isValid() ? link.value(1) : QVariant(QStringLiteral("S"));
    QSqlQuery costs = Executar(db,
                               QStringLiteral("SELECT FIRST 1 CUSTO_DIA_ANIMAL, CUSTO_INICIAL_ANIMAL FROM CENARIO_LOTE "
                                              "WHERE ID_CENARIO = ?"),
                               {scenarioId});
    const bool hasCosts = costs.next();
    // The lot's daily and initial costs are kept the same way, falling back to 0.1 and 1 when
    // there is no lot row.
    const QVariant dailyCost = hasCosts ? costs.value(0) : QVariant(0.1);
    const QVariant initialCost = hasCosts ? costs.value(1) : QVariant(1);
    // All of the scenario's lot, feeding, link and technology rows are replaced by rows for the
    // record's lot and start.
    Executar(db, QStringLiteral("DELETE FROM MA_DIETA WHERE ID_CENARIO = ?"), {scenarioId});
    Executar(db, QStringLiteral("DELETE FROM MANEJO_ALIMENTAR WHERE ID_CENARIO = ?"), {scenarioId});
    Executar(db, QStringLiteral("DELETE FROM TECNOLOGIA_USADA WHERE ID_CENARIO = ?"), {scenarioId});
    Executar(db, QStringLiteral("DELETE FROM CENARIO_LOTE WHERE ID_CENARIO = ?"), {scenarioId});
    Executar(db,
             QStringLiteral("INSERT INTO CENARIO_LOTE (ID_CENARIO, ID_LOTE, DT_COMPRA, DT_VENDA, QTDE_ANIMAIS, "
                            "PESO_INIC_MED, PESO_FINAL_ANIMAL, COND_CORP_MED, RED_MED_CARC, IMS, PB, PRECO_COMP, "
                            "CUSTO_DIA_ANIMAL, CUSTO_INICIAL_ANIMAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {scenarioId, r.lotId, start, end, r.animalCount, r.initialWeight, r.finalWeight, r.bodyCondition,
              r.carcassDressing, r.intakeAdjustment, r.proteinAdjustment, r.purchasePrice, dailyCost, initialCost});
    Executar(db,
             QStringLiteral("INSERT INTO MANEJO_ALIMENTAR (ID_CENARIO, ID_LOTE, DATA_INICIO, TIPO_MANEJO, DURACAO, "
                            "CUSTO_OPER_EXCETO_ALIMENTACAO) VALUES (?, ?, ?, 1, ?, 0)"),
             {scenarioId, r.lotId, start, r.duration});
    Executar(db,
             QStringLiteral("INSERT INTO MA_DIETA (ID_CENARIO, ID_LOTE, DATA_INICIO, ID_DIETA, QTDE_MATERIA_ORIGINAL, "
                            "INGESTAO_VOLUNTARIA) VALUES (?, ?, ?, ?, ?, ?)"),
             {scenarioId, r.lotId, start, dietId, offered, voluntary});
    InsertTechnologies(db, scenarioId, r, start);
  });
}

std::vector<DietTechnology> DietStore::TechnologyLibrary() const {
  // Library technologies carry only their id, name and factors. The schedule and price fields are
  // not set.
  QSqlQuery q = Executar(connection_.Conexao(),
                         QStringLiteral("SELECT T.ID_TECNOLOGIA, T.NOME_TECNOLOGIA, %1 FROM TECNOLOGIA T "
                                        "ORDER BY T.NOME_TECNOLOGIA")
                             .arg(QLatin1String(kTechnologyFactors)));
  std::vector<DietTechnology> list;
  while (q.next()) {
    DietTechnology t;
    t.technologyId = q.value(0).toInt();
    ReadTechnologyFactors(q, 1, t);
    list.push_back(std::move(t));
  }
  return list;
}

NewDietRecord DietStore::DietRecord(int dietId) const {
  const StoredDiet d = LoadDiet(dietId);
  NewDietRecord r;
  r.name = d.name;
  r.description = d.description;
  r.lotId = d.animals.lotId;
  const AnimalsDescription& a = d.animals.description;
  r.animalCount = a.count;
  r.initialWeight = a.initialWeight;
  // When no final weight is stored, the initial weight is used, so the record always has one.
  r.finalWeight = a.finalWeight.value_or(a.initialWeight);
  r.bodyCondition = a.bodyCondition;
  r.carcassDressing = a.carcassDressing;
  r.intakeAdjustment = a.intakeAdjustment;
  r.proteinAdjustment = a.proteinAdjustment;
  QSqlQuery price = Executar(connection_.Conexao(),
                             QStringLiteral("SELECT FIRST 1 PRECO_COMP FROM CENARIO_LOTE WHERE ID_CENARIO = ?"),
                             {d.scenarioId});
  // The purchase price comes from the first lot row, if there is one. Otherwise it keeps the
  // record's default.
  if (price.next()) r.purchasePrice = Numero(price.value(0));
  r.duration = d.duration;
  r.microbialGrowth = d.microbialGrowth;
  r.start = d.start;
  // The feed ids are listed in the ingredients' print order.
  for (const DietIngredient& i : d.ingredients) r.feedIds.push_back(i.feedId);
  r.technologies = d.technologies;
  return r;
}

std::vector<SettingsSource> DietStore::SettingsSources(int excludedScenarioId) const {
  // Offers every other scenario that is either a formulation scenario or has a feedlot period
  // (TIPO_MANEJO 1), and that has at least one lot row.
  QSqlQuery q = Executar(
      connection_.Conexao(),
      QStringLiteral("SELECT C.ID_CENARIO, C.NOME_CENARIO, F.NOME_FAZENDA FROM CENARIO C "
                     "LEFT JOIN FAZENDA F ON F.ID_FAZENDA = C.ID_FAZENDA "
                     "WHERE C.ID_CENARIO <> ? AND ((C.ID_FAZENDA = 0 AND C.ID_CENARIO > 0) OR EXISTS "
                     "(SELECT 1 FROM MANEJO_ALIMENTAR MA WHERE MA.ID_CENARIO = C.ID_CENARIO AND MA.TIPO_MANEJO = 1)) "
                     "AND EXISTS (SELECT 1 FROM CENARIO_LOTE CL WHERE CL.ID_CENARIO = C.ID_CENARIO) "
                     "ORDER BY C.NOME_CENARIO"),
      {excludedScenarioId});
  std::vector<SettingsSource> list;
  while (q.next()) {
    SettingsSource s;
    s.scenarioId = q.value(0).toInt();
    s.name = q.value(1).toString();
    s.farm = q.value(2).toString();
    list.push_back(std::move(s));
  }
  return list;
}

void DietStore::CopySettings(int scenarioId, NewDietRecord& r) const {
  QSqlDatabase db = connection_.Conexao();
  QSqlQuery scenario = Executar(db, QStringLiteral("SELECT DATA_INICIO, DATA_FIM FROM CENARIO WHERE ID_CENARIO = ?"),
                                {scenarioId});
  if (!scenario.next()) throw EDietInput("O cenário " + std::to_string(scenarioId) + " não existe.");
  QDate start = scenario.value(0).toDate();
  // The duration starts as the scenario's span and is replaced below by its earliest feedlot
  // period, if it has one.
  int duration = static_cast<int>(start.daysTo(scenario.value(1).toDate()));
  // The feeding of the copy is the scenario's (first) feedlot period.
  QSqlQuery feeding = Executar(db,
                               QStringLiteral("SELECT FIRST 1 DATA_INICIO, DURACAO FROM MANEJO_ALIMENTAR "
                                              "WHERE ID_CENARIO = ? AND TIPO_MANEJO = 1 ORDER BY DATA_INICIO"),
                               {scenarioId});
  if (feeding.next()) {
    start = feeding.value(0).toDate();
    duration = feeding.value(1).toInt();
  }
  QSqlQuery animals = Executar(db,
                               QStringLiteral("SELECT FIRST 1 ID_LOTE, QTDE_ANIMAIS, PESO_INIC_MED, PESO_FINAL_ANIMAL, "
                                              "COND_CORP_MED, RED_MED_CARC, IMS, PB, PRECO_COMP FROM CENARIO_LOTE "
                                              "WHERE ID_CENARIO = ?"),
                               {scenarioId});
  if (!animals.next()) throw EDietInput("O cenário escolhido não tem animais.");
  // The changes are made on a copy, so if any later step throws, `r` is left as it was.
  NewDietRecord copy = r;
  copy.lotId = animals.value(0).toInt();
  copy.animalCount = animals.value(1).toInt();
  copy.initialWeight = Numero(animals.value(2));
  // A stored final weight of 0 or less keeps the final weight the record already had.
  if (Numero(animals.value(3)) > 0) copy.finalWeight = Numero(animals.value(3));
  copy.bodyCondition = Numero(animals.value(4));
  copy.carcassDressing = Numero(animals.value(5));
  copy.intakeAdjustment = Numero(animals.value(6));
  copy.proteinAdjustment = Numero(animals.value(7));
  copy.purchasePrice = Numero(animals.value(8));
  copy.start = start;
  // The duration is at least 1 day, so the later checks never see 0 or a negative span.
  copy.duration = std::max(1, duration);
  copy.technologies = ReadTechnologies(db, scenarioId, start);
  r = std::move(copy);
}

void DietStore::DeleteDiet(int dietId) {
  // A diet used by any farm scenario (ID_FAZENDA not 0) is refused before anything is deleted.
  QSqlQuery users = Executar(connection_.Conexao(),
                             QStringLiteral("SELECT FIRST 1 C.NOME_CENARIO FROM MA_DIETA MD "
                                            "JOIN CENARIO C ON C.ID_CENARIO = MD.ID_CENARIO "
                                            "WHERE MD.ID_DIETA = ? AND C.ID_FAZENDA <> 0"),
                             {dietId});
  if (users.next()) {
    throw EDietInput("A dieta é usada pelo cenário \"" + users.value(0).toString().toStdString() +
                     "\" e não pode ser excluída.");
  }
  InTransaction(connection_, [&](QSqlDatabase& db) {
    // The diet's formulation scenarios are found through MA_DIETA and deleted before the DIETA row
    // itself.
    Executar(db,
             QStringLiteral("DELETE FROM CENARIO WHERE ID_FAZENDA = 0 AND ID_CENARIO > 0 AND ID_CENARIO IN "
                            "(SELECT ID_CENARIO FROM MA_DIETA WHERE ID_DIETA = ?)"),
             {dietId});
    Executar(db, QStringLiteral("DELETE FROM DIETA WHERE ID_DIETA = ?"), {dietId});
  });
}

int DietStore::ReplicateFeed(const DietIngredient& ingredient, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) throw EDietInput("Informe o nome do novo alimento.");
  QSqlQuery used = Executar(connection_.Conexao(),
                            QStringLiteral("SELECT COUNT(*) FROM ALIMENTO WHERE LOWER(TRIM(NOME_ALIMENTO)) = ?"),
                            {trimmed.toLower()});
  // New feed names are compared trimmed and lowercased against every feed in the library.
  if (used.next() && used.value(0).toInt() > 0) {
    throw EDietInput("Já existe um alimento cadastrado com o nome informado.");
  }
  int feedId = 0;
  InTransaction(connection_, [&](QSqlDatabase& db) {
    feedId = connection_.GerarCodigo(QStringLiteral("GERADOR_ALIMENTO"));
    // The new feed is a user record (TIPO_REGISTRO 2) that copies its feed type and MS from the
    // source. The update below then writes all 27 contents from the in-memory composition.
    Executar(db,
             QStringLiteral("INSERT INTO ALIMENTO (ID_ALIMENTO, TIPO_ALIMENTO, NOME_ALIMENTO, TIPO_REGISTRO, MS) "
                            "SELECT ?, TIPO_ALIMENTO, ?, 2, MS FROM ALIMENTO WHERE ID_ALIMENTO = ?"),
             {feedId, trimmed, ingredient.feedId});
    QVariantList values = CompositionValues(ingredient.composition);
    values.push_back(feedId);
    Executar(db, QString::fromLatin1(kCompositionUpdate), values);
  });
  return feedId;
}

}  // namespace ostrelina
