/*
 * Imports a parsed scenario description as a new scenario of one farm, inside a single transaction
 * opened by ImportScenarioDescription. An Importer first checks the farm and the final weight. It
 * then matches each lot, technology, diet, feed, forage crop and pasture the file refers to with
 * an existing row, or creates one. With those keys it fills a ScenarioDraft that starts from
 * NewDraft's defaults, and hands it to ScenarioDraftStore::Save. Save's alongside callback writes
 * the pastures' set-up for the scenario, picks or creates a quotation group that gives the file's
 * prices, and compares the climate. Every match of figures uses a relative tolerance, and notes
 * gathered along the way report what was created, dropped or differs.
 */
#include "workflow/scenario_file_import.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "data/connection.h"
#include "workflow/record_refusal.h"
#include "workflow/scenario_draft_store.h"
#include "workflow/sql_rows.h"
#include "workflow/stored_scenario_loader.h"

namespace ostrelina {
namespace {

using sql::Executar;
using sql::Numero;

// Every refusal is a warning-kind ERecordRefused; it leaves Run at once and propagates out of
// ImportScenarioDescription, so no ImportedScenario is returned.
[[noreturn]] void Refuse(const QString& text) { throw ERecordRefused(text, RefusalKind::Warning); }

// Relative tolerance of 1e-9 of the larger magnitude, with 1 as a floor so that near zero it
// becomes absolute: 1000 and 1000.0000005 differ by 5e-7 ≤ 1e-6 and count as the same, and 0 and
// 1e-10 are also the same.
bool Same(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)}); }

// Compares the 27 nutrient figures position by position; feedCode and microbialGrowth are not part
// of this comparison.
bool SameComposition(const FeedComposition& a, const FeedComposition& b) {
  const double x[] = {a.dm, a.tdn, a.ee, a.cp, a.nAdf, a.dip, a.npn, a.ndf, a.adf, a.lignin, a.ca, a.p, a.k, a.s,
                      a.na, a.cl, a.mg, a.co, a.cu, a.fe, a.i, a.mn, a.se, a.zn, a.vitA, a.vitD, a.vitE};
  const double y[] = {b.dm, b.tdn, b.ee, b.cp, b.nAdf, b.dip, b.npn, b.ndf, b.adf, b.lignin, b.ca, b.p, b.k, b.s,
                      b.na, b.cl, b.mg, b.co, b.cu, b.fe, b.i, b.mn, b.se, b.zn, b.vitA, b.vitD, b.vitE};
  for (size_t i = 0; i < std::size(x); ++i)
    if (!Same(x[i], y[i])) return false;
  return true;
}

// The order must match ReadComposition and CompositionValues, since values are paired with columns
// only by position; NewFeed's INSERT binds these 27 columns after its two leading placeholders.
const char* const kCompositionColumns =
    "MS, NDT, EE, PB, N_FDA, PDR, NNP, I_FIBRA, FDA, LIGNINA, CA, P, K, S, NA, CL, MG, CO, CU, FE, I, MN, SE, ZN, "
    "VITAMINA_A, VITAMINA_D, VITAMINA_E";

// Reads 27 consecutive columns starting at index `first`, in kCompositionColumns order, converting
// each with Numero.
FeedComposition ReadComposition(const QSqlQuery& q, int first) {
  FeedComposition c;
  int i = first;
  for (double* v : {&c.dm, &c.tdn, &c.ee, &c.cp, &c.nAdf, &c.dip, &c.npn, &c.ndf, &c.adf, &c.lignin, &c.ca, &c.p,
                    &c.k, &c.s, &c.na, &c.cl, &c.mg, &c.co, &c.cu, &c.fe, &c.i, &c.mn, &c.se, &c.zn, &c.vitA,
                    &c.vitD, &c.vitE})
    *v = Numero(q.value(i++));
  return c;
}

// Same 27 figures in column order, ready to append to a statement's bound values.
QVariantList CompositionValues(const FeedComposition& c) {
  return {c.dm, c.tdn, c.ee, c.cp, c.nAdf, c.dip, c.npn, c.ndf, c.adf, c.lignin, c.ca, c.p, c.k, c.s,
          c.na, c.cl, c.mg, c.co, c.cu, c.fe, c.i, c.mn, c.se, c.zn, c.vitA, c.vitD, c.vitE};
}

// Cuts to the column width the caller passes, e.g. 50 for a scenario name and 255 for a
// description.
QString Text(const std::string& s, int length) { return QString::fromStdString(s).left(length); }

// One Importer serves one Run: it holds the transaction's database, the file, the farm, the notes,
// the pasture fractions and the paddock-to-pasture map that Run and PastureRows share.
class Importer {
public:
  Importer(Connection& connection, QSqlDatabase& db, const ScenarioDescription& file, int farm)
      : connection_(connection), db_(db), file_(file), farm_(farm) {}

  // Nothing is written before the farm and final-weight checks pass. Lot, Technology, Ration and
  // Pasture may insert rows through db_ before Save is called.
  ImportedScenario Run() {
    QSqlQuery f = Executar(db_, QStringLiteral("SELECT NOME_FAZENDA FROM FAZENDA WHERE ID_FAZENDA = ? AND ID_FAZENDA > 0"),
                           {farm_});
    // The `ID_FAZENDA > 0` condition refuses a key of 0 or below as an unknown farm.
    if (!f.next()) Refuse(QStringLiteral("A fazenda %1 não existe.").arg(farm_));
    if (!file_.animals.finalWeight)
      Refuse(QStringLiteral("O arquivo não informa o peso final dos animais, que um cenário guardado exige."));

    ScenarioDraftStore store(connection_);
    // The new draft supplies the farm's defaults, such as simulator settings; the fields below
    // overwrite what the file describes.
    ScenarioDraft d = store.NewDraft(farm_);
    // The trimmed, 50-character name is made unique among the farm's scenarios; the returned
    // ImportedScenario carries the possibly suffixed name.
    d.scenario.NOME_CENARIO = FreeScenarioName(Text(file_.name, 50).trimmed());
    d.scenario.DESCRICAO = Text(file_.description, 255);
    const QDate start = sql::ParaQDate(file_.simulation.startDate);
    d.scenario.DATA_INICIO = start;
    d.scenario.DATA_FIM = sql::ParaQDate(file_.simulation.endDate);
    d.scenario.TAXA_JUROS = 0;
    // The file's rate is a fraction and the column a percentage: 0.06 becomes 6. The interest rate
    // is set to 0.
    d.scenario.TAXA_DESCONTO = file_.economics.discountRate * 100;
    d.scenario.PRECO_TERRA = file_.economics.nonAnimalCapital;

    const AnimalsDescription& a = file_.animals;
    DraftLoteRow& l = d.lot;
    l.ID_LOTE = Lot();
    l.QTDE_ANIMAIS = a.count;
    l.PESO_INIC_MED = a.initialWeight;
    l.PESO_FINAL_ANIMAL = *a.finalWeight;
    l.COND_CORP_MED = a.bodyCondition;
    l.RED_MED_CARC = a.carcassDressing;
    l.IMS = a.intakeAdjustment;
    l.PB = a.proteinAdjustment;
    l.PRECO_COMP = file_.economics.purchasePrice;
    // The purchase price serves both as the lot's purchase price and as its initial cost per
    // animal.
    l.CUSTO_INICIAL_ANIMAL = file_.economics.purchasePrice;
    l.CUSTO_DIA_ANIMAL = file_.economics.monthlyCostPerHead;

    for (const TechnologyDescription& t : file_.technologies) {
      DraftTechnology u;
      u.ID_TECNOLOGIA = Technology(t);
      // The offset is counted in whole days between the floored dates: file start 45000.7 and
      // technology start 45010.2 give 45010 − 45000 = 10 days after the scenario start. The
      // duration is floor(end) − floor(start).
      u.DATA_INICIO = start.addDays(static_cast<qint64>(std::floor(t.startDate) - std::floor(file_.simulation.startDate)));
      u.DURACAO = static_cast<int>(std::floor(t.endDate) - std::floor(t.startDate));
      u.PRECO = t.dailyCost;
      d.technologies.push_back(u);
    }

    // Caches the diet key per file ration code, so a ration used by several periods is matched or
    // created once.
    std::map<int, int> rations;
    for (size_t i = 0; i < file_.feedingPlan.size(); ++i) {
      const FeedingRecord& r = file_.feedingPlan[i];
      DraftFeedingPeriod p;
      // Any kind other than feedlot or grazing becomes grazing with supplement.
      p.TIPO_MANEJO = r.kind == FeedingKind::Feedlot ? kFeedlot : r.kind == FeedingKind::Grazing ? kGrazing
                                                                                                  : kGrazingWithSupplement;
      // A period lasts until the next record's start, and the last one until the simulation end:
      // starts 10.5 and 40.2 give 40 − 10 = 30 days.
      const double next = i + 1 < file_.feedingPlan.size() ? file_.feedingPlan[i + 1].startDate : file_.simulation.endDate;
      p.DURACAO = static_cast<int>(std::floor(next) - std::floor(r.startDate));
      p.CUSTO_OPER_EXCETO_ALIMENTACAO = r.dailyOperatingCost;
      // The database has no column for losses, so they are dropped and a note names the period
      // (counted from 1).
      if (r.losses != 0)
        notes_.push_back(QStringLiteral("As perdas de %1 % do período %2 não são guardadas no banco de dados: o "
                                        "cenário importado não tem perdas.")
                             .arg(r.losses)
                             .arg(i + 1));
      if (p.HasDiet()) {
        if (!rations.count(r.ration)) rations[r.ration] = Ration(r.ration);
        p.ID_DIETA = rations[r.ration];
        // With no offered amount, intake is voluntary and the quantity is stored as -1.
        p.INGESTAO_VOLUNTARIA = !r.offered.has_value();
        p.QTDE_MATERIA_ORIGINAL = r.offered.value_or(-1);
      }
      if (p.HasGrazing()) {
        // pastures_ caches one pasture per paddock code; PastureRows later reads it by paddock.
        if (!pastures_.count(r.paddock)) pastures_[r.paddock] = Pasture(r.paddock);
        p.ID_CULTIVO = pastures_[r.paddock];
        p.EFICIENCIA_PASTEJO = r.grazingEfficiency;
        // With no residual mass, the grazing period is fixed and the mass is stored as -1.
        p.PERIODO_FIXO_PASTEJO = !r.residualMass.has_value();
        p.MASSA_RESID_FORRAGEM = r.residualMass ? static_cast<int>(std::lround(*r.residualMass)) : -1;
        // Only a whole number of kg fits the integer column: 1500.0 rounds to 1500 and passes,
        // while 1500.4 rounds to 1500 and is refused.
        if (r.residualMass && !Same(*r.residualMass, p.MASSA_RESID_FORRAGEM))
          Refuse(QStringLiteral("A massa residual de forragem do período %1 (%2 kg MS) não é um número inteiro de kg.")
                     .arg(i + 1)
                     .arg(*r.residualMass));
        p.CUSTO_OPORT_PASTAGEM = r.pastureOpportunityCost;
      }
      d.feeding.push_back(p);
    }
    const SimulationSettings& s = file_.simulation;
    // Any time-unit text other than these two gives 1.
    d.simulation.UNIDADE_TEMPO = s.timeUnit == "Semanas" ? 2 : s.timeUnit == "Meses" ? 3 : 1;
    d.simulation.PASSO_TEMPO_SIM = s.stepDays;
    d.simulation.PASSO_TEMPO_GRAVA = s.storeIntervalDays;

    // Results are never discarded here. The callback runs inside Save after the draft's rows and
    // before the plan check, so the pastures are already set up for the scenario when the check
    // looks for them. The climate difference only adds a note.
    const int key = store.Save(d, false, [&](QSqlDatabase& db, int scenario) {
      PastureRows(db, scenario, start, d.scenario.DATA_FIM);
      QuotationGroup(db, scenario);
      const StoredScenario stored = LoadStoredScenario(db, scenario);
      if (!SameClimate(stored.description.climate))
        notes_.push_back(QStringLiteral("O clima do arquivo difere do clima da estação da fazenda: o cenário "
                                        "importado é simulado com o clima da fazenda."));
    });
    return {key, d.scenario.NOME_CENARIO, notes_};
  }

private:
  // Firebird's GEN_ID increments the named generator by one and returns the new value;
  // RDB$DATABASE is the one-row system table. Every caller passes a fixed generator name.
  int NewKey(const char* generator) {
    QSqlQuery q = Executar(db_, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(generator)));
    q.next();
    return q.value(0).toInt();
  }

  // Stored names are compared trimmed and case-insensitively. An empty name falls back to a
  // default. Collisions add " (n)" from 1 upward, and cutting the base to 44 characters keeps the
  // result within 50 up to n = 999.
  QString FreeScenarioName(const QString& name) {
    auto taken = [&](const QString& n) {
      QSqlQuery q = Executar(db_,
                             QStringLiteral("SELECT 1 FROM CENARIO WHERE ID_FAZENDA = ? AND "
                                            "UPPER(TRIM(NOME_CENARIO)) = UPPER(?)"),
                             {farm_, n});
      return q.next();
    };
    const QString base = name.isEmpty() ? QStringLiteral("Cenário importado") : name;
    QString candidate = base;
    for (int n = 1; taken(candidate); ++n) candidate = QStringLiteral("%1 (%2)").arg(base.left(44)).arg(n);
    return candidate;
  }

  // The lot of the file when its breed and category give the same figures,
  // else another lot that does, else a new lot of a new breed.
  int Lot() {
    const AnimalsDescription& a = file_.animals;
    // A lot text such as "ID_LOTE=12" names lot 12; any other text gives -1, which no lot key
    // equals.
    const int named = a.lot.rfind("ID_LOTE=", 0) == 0 ? QString::fromStdString(a.lot.substr(8)).toInt() : -1;
    QSqlQuery q = Executar(db_, QStringLiteral("SELECT L.ID_LOTE, R.PESO_MATURIDADE, C.FATOR_PESO_MATURIDADE, "
                                               "R.COEFICIENTE_MANTENCA, R.COEFICIENTE_IMS, R.COEFICIENTE_PB FROM LOTE L "
                                               "JOIN RACA R ON R.ID_RACA = L.ID_RACA JOIN CATEGORIA C ON "
                                               "C.ID_CATEGORIA = L.ID_CATEGORIA ORDER BY L.ID_LOTE"));
    int found = -1;
    while (q.next()) {
      // The stored mature weight is truncated to an integer before the exact comparison (450.7
      // counts as 450); the category factor and the three coefficients use the tolerance.
      const bool same = static_cast<int>(Numero(q.value(1))) == a.matureWeight &&
                        Same(Numero(q.value(2)), a.matureWeightFactor) && Same(Numero(q.value(3)), a.maintenanceCoef) &&
                        Same(Numero(q.value(4)), a.intakeCoef) && Same(Numero(q.value(5)), a.proteinCoef);
      if (!same) continue;
      // The named lot wins as soon as it matches; otherwise the first matching lot in key order is
      // kept.
      if (q.value(0).toInt() == named) return named;
      if (found < 0) found = q.value(0).toInt();
    }
    if (found > 0) return found;

    // Takes the first category by key whose factor equals the file's, and refuses the import when
    // none does.
    QSqlQuery c = Executar(db_, QStringLiteral("SELECT ID_CATEGORIA, FATOR_PESO_MATURIDADE FROM CATEGORIA ORDER BY 1"));
    int category = -1;
    while (c.next() && category < 0)
      if (Same(Numero(c.value(1)), a.matureWeightFactor)) category = c.value(0).toInt();
    if (category < 0)
      Refuse(QStringLiteral("Nenhuma categoria animal tem o fator de peso à maturidade %1 do arquivo.")
                 .arg(a.matureWeightFactor));
    // The new breed's name carries the mature weight, and the new lot's name carries the file
    // name, cut to 80 characters.
    const int breed = NewKey("GERADOR_RACA");
    Executar(db_,
             QStringLiteral("INSERT INTO RACA (ID_RACA, NOME_RACA, PESO_MATURIDADE, COEFICIENTE_MANTENCA, "
                            "COEFICIENTE_IMS, COEFICIENTE_PB) VALUES (?, ?, ?, ?, ?, ?)"),
             {breed, QStringLiteral("Raça de %1 kg").arg(a.matureWeight), a.matureWeight, a.maintenanceCoef,
              a.intakeCoef, a.proteinCoef});
    const int lot = NewKey("GERADOR_LOTE");
    const QString name = QStringLiteral("Lote de \"%1\"").arg(QString::fromStdString(file_.name)).left(80);
    Executar(db_,
             QStringLiteral("INSERT INTO LOTE (ID_LOTE, IDENTIFICACAO_LOTE, ID_RACA, ID_CATEGORIA) VALUES (?, ?, ?, ?)"),
             {lot, name, breed, category});
    notes_.push_back(QStringLiteral("Criados a raça \"Raça de %1 kg\" e o lote \"%2\".").arg(a.matureWeight).arg(name));
    return lot;
  }

  int Technology(const TechnologyDescription& t) {
    // A technology matches only on its trimmed name (compared case-insensitively) together with
    // all five factors; the first match by key is returned.
    QSqlQuery q = Executar(db_, QStringLiteral("SELECT ID_TECNOLOGIA, NOME_TECNOLOGIA, FATOR_MANTENCA, FATOR_IMS, "
                                               "FATOR_GANHO_MAGRO, FATOR_PESO_ADULTO, FATOR_EFICIENCIA_RUMINAL "
                                               "FROM TECNOLOGIA ORDER BY ID_TECNOLOGIA"));
    const QString name = Text(t.name, 80).trimmed();
    while (q.next()) {
      if (q.value(1).toString().trimmed().compare(name, Qt::CaseInsensitive) == 0 &&
          Same(Numero(q.value(2)), t.maintenanceFactor) && Same(Numero(q.value(3)), t.intakeFactor) &&
          Same(Numero(q.value(4)), t.leanGainFactor) && Same(Numero(q.value(5)), t.matureWeightFactor) &&
          Same(Numero(q.value(6)), t.rumenEfficiencyFactor))
        return q.value(0).toInt();
    }
    const int key = NewKey("GERADOR_TECNOLOGIA");
    // An empty name is replaced by one carrying the new key, so the created technology always has
    // a name.
    const QString created = name.isEmpty() ? QStringLiteral("Tecnologia importada %1").arg(key) : name;
    Executar(db_,
             QStringLiteral("INSERT INTO TECNOLOGIA (ID_TECNOLOGIA, NOME_TECNOLOGIA, FATOR_MANTENCA, FATOR_IMS, "
                            "FATOR_GANHO_MAGRO, FATOR_PESO_ADULTO, FATOR_EFICIENCIA_RUMINAL) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {key, created, t.maintenanceFactor, t.intakeFactor, t.leanGainFactor, t.matureWeightFactor,
              t.rumenEfficiencyFactor});
    notes_.push_back(QStringLiteral("Criada a tecnologia \"%1\".").arg(created));
    return key;
  }

  // Refuse does not return, so control never reaches the end without a ration.
  const RationDescription& FileRation(int code) const {
    for (const RationDescription& r : file_.rations)
      if (r.code == code) return r;
    Refuse(QStringLiteral("A ração %1 do plano de alimentação não está entre as rações do arquivo.").arg(code));
  }

  // The diet of the same code when it has the same composition and price,
  // else a new diet of one new feed with the file's composition.
  int Ration(int code) {
    // The file's ration code is looked up as a diet key. That diet is reused only when it exists
    // and its price per tonne, microbial growth and all 27 figures match.
    const RationDescription& r = FileRation(code);
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT PRECO_MO, CRESC_MICROBIANO, %1 FROM PROC_COMPOSICAO_DIETA(?)")
                               .arg(QLatin1String(kCompositionColumns)),
                           {code});
    if (q.next() && Same(Numero(q.value(0)), r.pricePerTonne) &&
        Same(Numero(q.value(1)), r.composition.microbialGrowth) && SameComposition(ReadComposition(q, 2), r.composition))
      return code;
    const QString name = Text(r.name, 50).trimmed();
    // Otherwise a new diet is made from a single new feed at 100 % (minimum 0, maximum 100),
    // priced at the file's price per tonne.
    const int feed = NewFeed(r.composition, QStringLiteral("%1 (importada)").arg(name));
    const int diet = NewKey("GERADOR_DIETA");
    Executar(db_,
             QStringLiteral("INSERT INTO DIETA (ID_DIETA, NOME_DIETA, DESCRICAO, CRESC_MICROBIANO) VALUES (?, ?, ?, ?)"),
             {diet, name, QStringLiteral("Importada de um arquivo de cenário."), r.composition.microbialGrowth});
    Executar(db_,
             QStringLiteral("INSERT INTO INGREDIENTE (ID_DIETA, ID_ALIMENTO, PROPORCAO, PROPORCAO_MIN, PROPORCAO_MAX, "
                            "PRECO, ORDEM_IMPRESSAO) VALUES (?, ?, 100, 0, 100, ?, 1)"),
             {diet, feed, r.pricePerTonne});
    notes_.push_back(QStringLiteral("Criada a ração \"%1\" (um alimento com a composição do arquivo, guardada com "
                                    "duas casas decimais).")
                         .arg(name));
    return diet;
  }

  int NewFeed(const FeedComposition& c, const QString& name) {
    // Binds the key, the name cut to 80 characters and the 27 figures, in the order of
    // kCompositionColumns.
    const int key = NewKey("GERADOR_ALIMENTO");
    QVariantList values = {key, name.left(80)};
    values.append(CompositionValues(c));
    Executar(db_,
             QStringLiteral("INSERT INTO ALIMENTO (ID_ALIMENTO, NOME_ALIMENTO, %1, TIPO_REGISTRO) VALUES (?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2)")
                 .arg(QLatin1String(kCompositionColumns)),
             values);
    return key;
  }

  // The feed of the same code when it has the same composition, else a new one.
  int FractionFeed(const FeedComposition& c, const QString& name) {
    // The fraction's feed code is looked up as a feed key and reused only when its composition
    // matches.
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT %1 FROM ALIMENTO WHERE ID_ALIMENTO = ?").arg(QLatin1String(kCompositionColumns)),
                           {c.feedCode});
    if (q.next() && SameComposition(ReadComposition(q, 0), c)) return c.feedCode;
    return NewFeed(c, name);
  }

  const PaddockDescription& FilePaddock(int code) const {
    for (const PaddockDescription& p : file_.paddocks)
      if (p.code == code) return p;
    Refuse(QStringLiteral("O piquete %1 do plano de alimentação não está entre os piquetes do arquivo.").arg(code));
  }

  // A pasture of the farm for the file's paddock: the pasture of the same
  // code when it is of this farm with the same crop and area, else a new
  // pasture on a new plot. Its set-up for the scenario is written later.
  int Pasture(int code) {
    // The three fraction feeds and the crop are resolved first and recorded in fractions_ even
    // when an existing pasture is reused, since PastureRows needs them either way.
    const PaddockDescription& p = FilePaddock(code);
    const QString name = QString::fromStdString(p.name).trimmed();
    const int leaf = FractionFeed(p.leaf, QStringLiteral("Folhas de %1").arg(name));
    const int stem = FractionFeed(p.stem, QStringLiteral("Colmos de %1").arg(name));
    const int dead = FractionFeed(p.dead, QStringLiteral("Material morto de %1").arg(name));
    const int crop = Crop(p, leaf, stem, dead);
    fractions_.push_back({crop, leaf, stem, dead, code});

    // An existing pasture is reused only when the paddock code is a pasture of this farm with the
    // same crop and its plot has the same area.
    QSqlQuery same = Executar(db_,
                              QStringLiteral("SELECT G.AREA FROM CULTIVO CU JOIN GLEBA G ON G.ID_GLEBA = CU.ID_GLEBA "
                                             "WHERE CU.ID_CULTIVO = ? AND CU.ID_FAZENDA = ? AND CU.ID_CULTURA = ?"),
                              {code, farm_, crop});
    if (same.next() && Same(Numero(same.value(0)), p.area)) return code;

    const int plot = NewKey("GERADOR_GLEBA");
    QString plotName = QStringLiteral("Piquete de %1").arg(name).left(44);
    // Adds " (n)" to the plot name until no plot of the farm has it.
    for (int n = 1;; ++n) {
      QSqlQuery taken = Executar(db_, QStringLiteral("SELECT 1 FROM GLEBA WHERE ID_FAZENDA = ? AND NOME_GLEBA = ?"),
                                 {farm_, plotName});
      if (!taken.next()) break;
      plotName = QStringLiteral("Piquete de %1 (%2)").arg(name.left(38)).arg(n);
    }
    Executar(db_, QStringLiteral("INSERT INTO GLEBA (ID_GLEBA, ID_FAZENDA, NOME_GLEBA, AREA) VALUES (?, ?, ?, ?)"),
             {plot, farm_, plotName, p.area});
    const int pasture = NewKey("GERADOR_CULTIVO");
    Executar(db_,
             QStringLiteral("INSERT INTO CULTIVO (ID_CULTIVO, NOME_CULTIVO, ID_CULTURA, ID_FAZENDA, ID_GLEBA) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {pasture, name.left(50), crop, farm_, plot});
    notes_.push_back(QStringLiteral("Criados o piquete \"%1\" e a pastagem \"%2\".").arg(plotName, name.left(50)));
    return pasture;
  }

  int Crop(const PaddockDescription& p, int leaf, int stem, int dead) {
    // The crop of the pasture with the paddock's code is tried first, then every forage in key
    // order.
    QSqlQuery q = Executar(db_, QStringLiteral("SELECT F.ID_CULTURA, F.TEMP_BASE_INF, F.TEMP_OTIMA, F.TAXA_ACM_MAX "
                                               "FROM FORRAGEIRA F ORDER BY IIF(F.ID_CULTURA = (SELECT ID_CULTURA FROM "
                                               "CULTIVO WHERE ID_CULTIVO = ?), 0, 1), F.ID_CULTURA"),
                           {p.code});
    while (q.next()) {
      const double base = Numero(q.value(1)), upper = Numero(q.value(2));
      // Growth per degree-day is derived as TAXA_ACM_MAX / (optimum − base): maximum 30, base 10,
      // optimum 25 give 30 / 15 = 2. The optimum must exceed the base.
      if (Same(base, p.baseTemperature) && Same(upper, p.upperTemperature) && upper > base &&
          Same(Numero(q.value(3)) / (upper - base), p.growthPerDegreeDay))
        return q.value(0).toInt();
    }
    const int crop = NewKey("GERADOR_CULTURA");
    const QString name = QStringLiteral("Forrageira de %1").arg(QString::fromStdString(p.name)).left(30);
    Executar(db_, QStringLiteral("INSERT INTO CULTURA (ID_CULTURA, NOME_CULTURA, ID_TIPO_CULTURA) VALUES (?, ?, 1)"),
             {crop, name});
    // A new forage takes the file's upper temperature as both its upper base and its optimum, and
    // its maximum rate is growth × (upper − base), e.g. 2 × 15 = 30. The check above then matches
    // it on a later import. Nitrogen response is 0 and the default fractions are the feeds just
    // resolved.
    Executar(db_,
             QStringLiteral("INSERT INTO FORRAGEIRA (ID_CULTURA, TEMP_BASE_INF, TEMP_BASE_SUP, TEMP_OTIMA, TAXA_ACM_MAX, "
                            "RESP_NITROGENIO, ID_FOLHA_PADRAO, ID_COLMO_PADRAO, ID_MATERIAL_MORTO_PADRAO) "
                            "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"),
             {crop, p.baseTemperature, p.upperTemperature, p.upperTemperature,
              p.growthPerDegreeDay * (p.upperTemperature - p.baseTemperature), leaf, stem, dead});
    notes_.push_back(QStringLiteral("Criada a forrageira \"%1\".").arg(name));
    return crop;
  }

  // The pastures' set-up for the scenario: masses, monthly rates, fractions.
  void PastureRows(QSqlDatabase& db, int scenario, const QDate& start, const QDate& end) {
    // The scenario holds one fraction row per crop, so paddocks of the same crop must resolve to
    // the same three feeds; otherwise the import is refused.
    std::map<int, const Fractions*> byCrop;
    std::map<int, bool> written;
    for (const Fractions& f : fractions_) {
      const auto [known, added] = byCrop.emplace(f.crop, &f);
      if (!added && std::tie(known->second->leaf, known->second->stem, known->second->dead) !=
                        std::tie(f.leaf, f.stem, f.dead))
        Refuse(QStringLiteral("Os piquetes %1 e %2 são da mesma forrageira com frações de composição diferente: um "
                              "cenário guarda uma só composição de frações por forrageira.")
                   .arg(known->second->paddock)
                   .arg(f.paddock));
    }
    for (const auto& [crop, f] : byCrop) {
      Executar(db,
               QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {scenario, crop, f->leaf, f->stem, f->dead});
    }
    // `written` keeps a pasture's rows from being inserted twice.
    for (const Fractions& f : fractions_) {
      const PaddockDescription& p = FilePaddock(f.paddock);
      const int pasture = pastures_.at(f.paddock);
      if (written[pasture]) continue;
      written[pasture] = true;
      // Soil preparation is dated at the scenario start and harvest and sale at its end, with
      // magnitude coefficient 1.
      Executar(db,
               QStringLiteral("INSERT INTO CENARIO_CULTIVO (ID_CENARIO, ID_CULTIVO, COEFICIENTE_MAGNITUDE, "
                              "DATA_PREP_SOLO, DATA_COLHEITA, DATA_VENDA_PROD) VALUES (?, ?, 1, ?, ?, ?)"),
               {scenario, pasture, start, end, end});
      Executar(db,
               QStringLiteral("INSERT INTO PASTAGEM (ID_CENARIO, ID_CULTIVO, MASSA_INICIAL_FOLHAS, MASSA_INICIAL_COLMO, "
                              "MASSA_INICIAL_MORTO) VALUES (?, ?, ?, ?, ?)"),
               {scenario, pasture, p.initialLeaf, p.initialStem, p.initialDead});
      // One row per growthRates entry, dated the 15th of that month in 1900.
      for (const auto& [month, rate] : p.growthRates) {
        Executar(db,
                 QStringLiteral("INSERT INTO CONFIG_AC_FORRAGEM (ID_CENARIO, ID_CULTIVO, DATA_CONF, TAXA_ACM_FORRAGEM) "
                                "VALUES (?, ?, ?, ?)"),
                 {scenario, pasture, QDate(1900, month, 15), rate});
      }
    }
  }

  // A quotation group that gives the file's prices, else a new one holding them.
  void QuotationGroup(QSqlDatabase& db, int scenario) {
    // Sorted by class then date, stably so that entries with equal keys keep their file order, to
    // compare position by position with the prices the loader reads back.
    std::vector<PriceDescription> wanted = file_.prices;
    std::stable_sort(wanted.begin(), wanted.end(), [](const PriceDescription& a, const PriceDescription& b) {
      return std::tie(a.cattleClass, a.date) < std::tie(b.cattleClass, b.date);
    });
    // Sets the group on the scenario and reads the scenario back; the last group tried stays set
    // on it.
    auto gives = [&](int group) {
      Executar(db, QStringLiteral("UPDATE CENARIO SET ID_GRUPO_COTACAO = ? WHERE ID_CENARIO = ?"), {group, scenario});
      const std::vector<PriceDescription> got = LoadStoredScenario(db, scenario).description.prices;
      if (got.size() != wanted.size()) return false;
      for (size_t i = 0; i < got.size(); ++i)
        if (got[i].cattleClass != wanted[i].cattleClass || got[i].date != wanted[i].date ||
            !Same(got[i].price, wanted[i].price))
          return false;
      return true;
    };
    // Keys are collected before the loop, so no group query is still being read while gives runs
    // its own queries.
    QSqlQuery groups = Executar(db, QStringLiteral("SELECT ID_GRUPO_COTACAO FROM GRUPO_COTACAO ORDER BY 1"));
    std::vector<int> keys;
    while (groups.next()) keys.push_back(groups.value(0).toInt());
    // The first existing group whose prices match exactly is kept, and nothing is created.
    for (int group : keys)
      if (gives(group)) return;

    // With no group matching, a new one gets one quotation series per cattle class, linked to the
    // category of the same number.
    const int group = NewKey("GERADOR_GRUPO_COTACAO");
    const QString name = QStringLiteral("Cotações de \"%1\"").arg(QString::fromStdString(file_.name)).left(80);
    Executar(db, QStringLiteral("INSERT INTO GRUPO_COTACAO (ID_GRUPO_COTACAO, NOME_GRUPO_COTACAO) VALUES (?, ?)"),
             {group, name});
    std::map<int, int> series;
    for (const PriceDescription& p : wanted) {
      const int category = static_cast<int>(p.cattleClass);
      if (!series.count(category)) {
        const int quotation = NewKey("GERADOR_COTACAO");
        Executar(db, QStringLiteral("INSERT INTO COTACAO (ID_COTACAO, NOME_COTACAO, TIPO_COTACAO) VALUES (?, ?, 2)"),
                 {quotation, QStringLiteral("%1 - categoria %2").arg(name.left(70)).arg(category)});
        Executar(db,
                 QStringLiteral("INSERT INTO GRUPO_CATEGORIA (ID_GRUPO_COTACAO, ID_CATEGORIA, ID_COTACAO) VALUES (?, ?, ?)"),
                 {group, category, quotation});
        series[category] = quotation;
      }
      // UPDATE OR INSERT ... MATCHING keeps one price per series and date, so a repeated date
      // keeps its later price; the check below reports that as a difference.
      Executar(db,
               QStringLiteral("UPDATE OR INSERT INTO PRECO (ID_COTACAO, DATA_COTACAO, PRECO_VENDA) VALUES (?, ?, ?) "
                              "MATCHING (ID_COTACAO, DATA_COTACAO)"),
               {series[category], sql::ParaQDate(p.date), p.price});
    }
    notes_.push_back(QStringLiteral("Criado o grupo de cotação \"%1\".").arg(name));
    // Besides checking the new group, gives leaves it set on the scenario.
    if (!gives(group))
      notes_.push_back(QStringLiteral("Os preços do grupo de cotação criado diferem dos do arquivo (casas decimais "
                                      "ou datas repetidas)."));
  }

  // Requires the same number of months, in the same order, with each figure within the tolerance.
  bool SameClimate(const std::vector<ClimateMonth>& stored) const {
    if (stored.size() != file_.climate.size()) return false;
    for (size_t i = 0; i < stored.size(); ++i) {
      const ClimateMonth &a = stored[i], &b = file_.climate[i];
      if (a.month != b.month || !Same(a.tmin, b.tmin) || !Same(a.tmean, b.tmean) || !Same(a.tmax, b.tmax) ||
          !Same(a.rain, b.rain) || !Same(a.radiation, b.radiation))
        return false;
    }
    return true;
  }

  // The crop and its three fraction feeds resolved for one file paddock code.
  struct Fractions {
    int crop, leaf, stem, dead, paddock;
  };

  Connection& connection_;
  QSqlDatabase& db_;
  const ScenarioDescription& file_;
  int farm_;
  // Returned to the caller with the key, reporting rows created and data dropped or differing.
  std::vector<QString> notes_;
  std::vector<Fractions> fractions_;
  std::map<int, int> pastures_;  // file paddock -> CULTIVO
};

}  // namespace

// The importer writes through the database GravarEmTransacao passes in. `imported` is filled only
// when Run finishes; a refusal propagates out of this function.
ImportedScenario ImportScenarioDescription(Connection& connection, const ScenarioDescription& description, int farm) {
  ImportedScenario imported;
  connection.GravarEmTransacao({{QStringLiteral("CENARIO"), [&](QSqlDatabase& db) {
                                   imported = Importer(connection, db, description, farm).Run();
                                 }}});
  return imported;
}

}  // namespace ostrelina
