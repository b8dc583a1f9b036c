#include "workflow/stored_scenario_loader.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <string>
#include <vector>

#include "data/connection.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

using sql::Executar;
using sql::Numero;

// "S"/"N" flags. A CHAR(1) column of a UTF-8 database may come back padded
// with blanks to its byte length, so the blanks are not part of the flag.
bool Sim(const QVariant& flag) { return flag.toString().trimmed() == QLatin1String("S"); }
bool Nao(const QVariant& flag) { return flag.toString().trimmed() == QLatin1String("N"); }

QString DataBr(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

[[noreturn]] void Recusar(const QString& message) { throw EScenarioConfiguration(message); }

// The composition columns, in the order ReadComposition reads them. Rows are
// read by position: asking the driver for a row's record by name costs a
// look-up of the column descriptions for every row.
const char* const kColunasComposicao =
    "MS, NDT, EE, PB, N_FDA, PDR, NNP, I_FIBRA, FDA, LIGNINA, CA, P, K, S, NA, CL, MG, CO, CU, FE, I, MN, SE, ZN, "
    "VITAMINA_A, VITAMINA_D, VITAMINA_E";

// A row of "key, name, OM price, microbial growth, <composition>".
struct NamedComposition {
  int code = 0;
  QString name;
  double omPrice = 0;
  FeedComposition composition;
};

NamedComposition ReadComposition(const QSqlQuery& q) {
  NamedComposition n;
  int i = 0;
  auto v = [&] { return Numero(q.value(i++)); };
  n.code = q.value(i++).toInt();
  n.name = q.value(i++).toString();
  n.omPrice = v();
  FeedComposition& c = n.composition;
  c.feedCode = n.code;
  c.microbialGrowth = v();
  c.dm = v();
  c.tdn = v();
  c.ee = v();
  c.cp = v();
  c.nAdf = v();
  c.dip = v();
  c.npn = v();
  c.ndf = v();
  c.adf = v();
  c.lignin = v();
  c.ca = v();
  c.p = v();
  c.k = v();
  c.s = v();
  c.na = v();
  c.cl = v();
  c.mg = v();
  c.co = v();
  c.cu = v();
  c.fe = v();
  c.i = v();
  c.mn = v();
  c.se = v();
  c.zn = v();
  c.vitA = v();
  c.vitD = v();
  c.vitE = v();
  return n;
}

// The description's time unit from the stored code (1 days, 2 weeks, 3 months).
std::string TimeUnit(int code) {
  switch (code) {
    case 2: return "Semanas";
    case 3: return "Meses";
    default: return "Dias";
  }
}

class Reader {
public:
  Reader(const QSqlDatabase& db, int cenario) : db_(db), cenario_(cenario) {}

  StoredScenario Read() {
    StoredScenario stored;
    ScenarioDescription& d = stored.description;
    ReadScenario(d, stored.status);
    ReadLot(d);
    ReadTechnologies(d);
    ReadEconomics(d);
    ReadPrices(d);
    ReadClimate(d);
    ReadFeedingPlan(d);
    ReadSimulationSettings(d);
    return stored;
  }

private:
  // A date of the run as the model counts days.
  DateTime Day(const QDate& date) const { return start_ + static_cast<double>(inicio_.daysTo(date)); }

  void ReadScenario(ScenarioDescription& d, int& status) {
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT NOME_CENARIO, DATA_INICIO, DATA_FIM, STATUS_CENARIO, ID_FAZENDA, "
                                          "ID_TIPO_CENARIO, ID_GRUPO_COTACAO, DESCRICAO FROM CENARIO "
                                          "WHERE ID_CENARIO = ?"),
                           {cenario_});
    if (!q.next()) Recusar(QStringLiteral("O cenário %1 não existe no banco de dados.").arg(cenario_));
    nome_ = q.value(0).toString();
    inicio_ = q.value(1).toDate();
    fim_ = q.value(2).toDate();
    status = q.value(3).toInt();
    fazenda_ = q.value(4).toInt();
    tipo_ = q.value(5).toInt();
    grupo_ = q.value(6).toInt();
    if (!(inicio_ < fim_))
      Recusar(QStringLiteral("O cenário \"%1\" termina (%2) antes de começar (%3): corrija as datas do cenário.")
                  .arg(nome_, DataBr(fim_), DataBr(inicio_)));
    start_ = sql::ParaDiaModelo(inicio_);
    d.name = nome_.toStdString();
    d.description = q.value(7).toString().toStdString();
    d.simulation.startDate = start_;
    d.simulation.endDate = Day(fim_);
  }

  void ReadLot(ScenarioDescription& d) {
    QSqlQuery q = Executar(
        db_,
        QStringLiteral("SELECT CL.ID_LOTE, C.FATOR_PESO_MATURIDADE, R.PESO_MATURIDADE, "
                       "R.COEFICIENTE_MANTENCA, R.COEFICIENTE_IMS, R.COEFICIENTE_PB, CL.PESO_INIC_MED, "
                       "CL.COND_CORP_MED, CL.RED_MED_CARC, CL.IMS, CL.PB, CL.PESO_FINAL_ANIMAL, CL.QTDE_ANIMAIS "
                       "FROM CENARIO_LOTE CL JOIN LOTE L ON L.ID_LOTE = CL.ID_LOTE "
                       "JOIN RACA R ON R.ID_RACA = L.ID_RACA JOIN CATEGORIA C ON C.ID_CATEGORIA = L.ID_CATEGORIA "
                       "WHERE CL.ID_CENARIO = ?"),
        {cenario_});
    if (!q.next())
      Recusar(QStringLiteral("O cenário \"%1\" não tem lote de animais: informe o lote na configuração do cenário.")
                  .arg(nome_));
    lote_ = q.value(0).toInt();
    AnimalsDescription& a = d.animals;
    a.lot = "ID_LOTE=" + q.value(0).toString().toStdString();
    a.matureWeightFactor = Numero(q.value(1));
    a.matureWeight = static_cast<int>(Numero(q.value(2)));
    a.maintenanceCoef = Numero(q.value(3));
    a.intakeCoef = Numero(q.value(4));
    a.proteinCoef = Numero(q.value(5));
    a.initialWeight = Numero(q.value(6));
    a.bodyCondition = Numero(q.value(7));
    a.carcassDressing = Numero(q.value(8));
    a.intakeAdjustment = Numero(q.value(9));
    a.proteinAdjustment = Numero(q.value(10));
    // The mob is sold at its final weight when the lot gives one.
    const double finalWeight = Numero(q.value(11));
    if (finalWeight > 0) a.finalWeight = finalWeight;
    a.count = static_cast<int>(Numero(q.value(12)));
  }

  void ReadTechnologies(ScenarioDescription& d) {
    QSqlQuery q = Executar(
        db_,
        QStringLiteral("SELECT TU.DATA_INICIO, TU.DURACAO, C.DATA_FIM - C.DATA_INICIO AS DURACAO_CENARIO, TU.PRECO, "
                       "TU.PERIODO_COMPLETO, T.FATOR_MANTENCA, T.FATOR_IMS, T.FATOR_GANHO_MAGRO, "
                       "T.FATOR_PESO_ADULTO, T.FATOR_EFICIENCIA_RUMINAL, T.NOME_TECNOLOGIA "
                       "FROM TECNOLOGIA_USADA TU JOIN CENARIO C ON C.ID_CENARIO = TU.ID_CENARIO "
                       "JOIN TECNOLOGIA T ON T.ID_TECNOLOGIA = TU.ID_TECNOLOGIA "
                       "WHERE TU.ID_CENARIO = ? ORDER BY TU.DATA_INICIO, TU.ID_TECNOLOGIA"),
        {cenario_});
    while (q.next()) {
      TechnologyDescription t;
      const int first = static_cast<int>(inicio_.daysTo(q.value(0).toDate()));
      // Used over the whole run: up to the scenario's last day.
      const int last = Sim(q.value(4)) ? q.value(2).toInt() : first + q.value(1).toInt();
      t.startDate = start_ + first;
      t.endDate = start_ + last;
      t.dailyCost = Numero(q.value(3));
      // Stored in percent, as a description holds them.
      t.maintenanceFactor = Numero(q.value(5));
      t.intakeFactor = Numero(q.value(6));
      t.leanGainFactor = Numero(q.value(7));
      t.matureWeightFactor = Numero(q.value(8));
      t.rumenEfficiencyFactor = Numero(q.value(9));
      t.name = q.value(10).toString().toStdString();
      d.technologies.push_back(std::move(t));
    }
  }

  void ReadEconomics(ScenarioDescription& d) {
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT CL.PRECO_COMP, C.PRECO_TERRA, CL.CUSTO_DIA_ANIMAL, C.TAXA_DESCONTO "
                                          "FROM CENARIO_LOTE CL JOIN CENARIO C ON C.ID_CENARIO = CL.ID_CENARIO "
                                          "WHERE CL.ID_CENARIO = ?"),
                           {cenario_});
    if (!q.next()) return;
    EconomicsDescription& e = d.economics;
    e.purchasePrice = Numero(q.value(0));
    e.nonAnimalCapital = Numero(q.value(1));
    e.monthlyCostPerHead = Numero(q.value(2));
    // Stored in % a year; economics discounts with the annual fraction.
    e.discountRate = Numero(q.value(3)) / 100;
  }

  void ReadPrices(ScenarioDescription& d) {
    QSqlQuery categorias =
        Executar(db_, QStringLiteral("SELECT ID_CATEGORIA FROM CATEGORIA ORDER BY ID_CATEGORIA"));
    std::vector<int> codigos;
    while (categorias.next()) codigos.push_back(categorias.value(0).toInt());
    for (int categoria : codigos) {
      const auto cattleClass = static_cast<CattleClass>(categoria);
      std::vector<PriceDescription> precos;
      // The latest quotation before the start stands for the first day.
      QSqlQuery antes = Executar(
          db_,
          QStringLiteral("SELECT FIRST 1 P.PRECO_VENDA FROM PRECO P JOIN GRUPO_CATEGORIA G ON G.ID_COTACAO = "
                         "P.ID_COTACAO WHERE G.ID_GRUPO_COTACAO = ? AND G.ID_CATEGORIA = ? AND P.DATA_COTACAO < ? "
                         "ORDER BY P.DATA_COTACAO DESC"),
          {grupo_, categoria, inicio_});
      if (antes.next()) precos.push_back({cattleClass, start_, Numero(antes.value(0))});
      QSqlQuery durante = Executar(
          db_,
          QStringLiteral("SELECT P.DATA_COTACAO, P.PRECO_VENDA FROM PRECO P JOIN GRUPO_CATEGORIA G ON "
                         "G.ID_COTACAO = P.ID_COTACAO WHERE G.ID_GRUPO_COTACAO = ? AND G.ID_CATEGORIA = ? AND "
                         "P.DATA_COTACAO BETWEEN ? AND ? ORDER BY P.DATA_COTACAO"),
          {grupo_, categoria, inicio_, fim_});
      while (durante.next()) precos.push_back({cattleClass, Day(durante.value(0).toDate()), Numero(durante.value(1))});
      if (precos.empty()) continue;
      // No price before the start: the class is worth 0 until its first one.
      if (precos.front().date != start_) precos.insert(precos.begin(), {cattleClass, start_, 0.0});
      d.prices.insert(d.prices.end(), precos.begin(), precos.end());
    }
  }

  void ReadClimate(ScenarioDescription& d) {
    QSqlQuery estacao = Executar(
        db_,
        QStringLiteral("SELECT F.NOME_FAZENDA, F.ID_ESTACAO, E.NOME_ESTACAO FROM FAZENDA F LEFT JOIN ESTACAO E ON "
                       "E.ID_ESTACAO = F.ID_ESTACAO WHERE F.ID_FAZENDA = ?"),
        {fazenda_});
    if (!estacao.next()) Recusar(QStringLiteral("A fazenda do cenário \"%1\" não existe.").arg(nome_));
    const QString fazenda = estacao.value(0).toString();
    if (estacao.value(1).isNull())
      Recusar(QStringLiteral("A fazenda \"%1\" não tem estação meteorológica: informe a estação no cadastro da "
                             "fazenda.")
                  .arg(fazenda));
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT DATA_CLIMA, TEMP_MIN, TEMP_MED, TEMP_MAX, PRECIPTACAO, RADIACAO_SOLAR "
                                          "FROM CLIMA WHERE ID_ESTACAO = ? ORDER BY DATA_CLIMA"),
                           {estacao.value(1)});
    while (q.next()) {
      d.climate.push_back({q.value(0).toDate().month(), Numero(q.value(1)), Numero(q.value(2)), Numero(q.value(3)),
                           Numero(q.value(4)), Numero(q.value(5))});
    }
    if (d.climate.empty())
      Recusar(QStringLiteral("A estação meteorológica \"%1\" da fazenda \"%2\" não tem dados de clima.")
                  .arg(estacao.value(2).toString(), fazenda));
  }

  void ReadFeedingPlan(ScenarioDescription& d) {
    QSqlQuery q = Executar(
        db_,
        QStringLiteral("SELECT M.TIPO_MANEJO, M.DATA_INICIO, M.CUSTO_OPER_EXCETO_ALIMENTACAO, D.ID_DIETA, "
                       "D.QTDE_MATERIA_ORIGINAL, D.INGESTAO_VOLUNTARIA, P.ID_CULTIVO, P.EFICIENCIA_PASTEJO, "
                       "P.MASSA_RESID_FORRAGEM, P.CUSTO_OPORT_PASTAGEM, P.PERIODO_FIXO_PASTEJO, C.ID_FAZENDA "
                       "FROM MANEJO_ALIMENTAR M "
                       "LEFT JOIN MA_DIETA D ON D.ID_CENARIO = M.ID_CENARIO AND D.ID_LOTE = M.ID_LOTE AND "
                       "D.DATA_INICIO = M.DATA_INICIO "
                       "LEFT JOIN MA_PASTEJO P ON P.ID_CENARIO = M.ID_CENARIO AND P.ID_LOTE = M.ID_LOTE AND "
                       "P.DATA_INICIO = M.DATA_INICIO "
                       "JOIN CENARIO C ON C.ID_CENARIO = M.ID_CENARIO "
                       "WHERE M.ID_CENARIO = ? AND M.ID_LOTE = ? ORDER BY M.DATA_INICIO"),
        {cenario_, lote_});
    while (q.next()) {
      const int tipo = q.value(0).toInt();
      const QDate inicio = q.value(1).toDate();
      if (inicio < inicio_ || inicio > fim_)
        Recusar(QStringLiteral("O período de alimentação iniciado em %1 está fora do período do cenário "
                               "\"%2\" (%3 a %4).")
                    .arg(DataBr(inicio), nome_, DataBr(inicio_), DataBr(fim_)));
      FeedingRecord r;
      switch (tipo) {
        case 1: r.kind = FeedingKind::Feedlot; break;
        case 2: r.kind = FeedingKind::Grazing; break;
        case 3: r.kind = FeedingKind::GrazingWithSupplement; break;
        default: continue;  // no other kind of feeding is simulated
      }
      r.startDate = Day(inicio);
      r.dailyOperatingCost = Numero(q.value(2));
      if (r.kind != FeedingKind::Grazing) {
        if (q.value(3).isNull())
          Recusar(QStringLiteral("O período de alimentação iniciado em %1 não tem ração ou suplemento.")
                      .arg(DataBr(inicio)));
        r.ration = q.value(3).toInt();
        if (Nao(q.value(5))) r.offered = Numero(q.value(4));
        ReadRation(d, r.ration, inicio);
      }
      if (r.kind != FeedingKind::Feedlot) {
        if (q.value(6).isNull())
          Recusar(QStringLiteral("O período de alimentação iniciado em %1 não tem pastagem.").arg(DataBr(inicio)));
        r.paddock = q.value(6).toInt();
        r.grazingEfficiency = Numero(q.value(7));
        if (Nao(q.value(10))) r.residualMass = Numero(q.value(8));
        r.pastureOpportunityCost = Numero(q.value(9));
        ReadPaddock(d, r.paddock, inicio);
      }
      d.feedingPlan.push_back(r);
    }
  }

  void ReadRation(ScenarioDescription& d, int dieta, const QDate& periodo) {
    for (const RationDescription& r : d.rations)
      if (r.code == dieta) return;
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT ID_DIETA, NOME_DIETA, PRECO_MO, CRESC_MICROBIANO, %1 FROM "
                                          "PROC_COMPOSICAO_DIETA(?)")
                               .arg(QLatin1String(kColunasComposicao)),
                           {dieta});
    if (!q.next()) {
      QSqlQuery nome = Executar(db_, QStringLiteral("SELECT NOME_DIETA FROM DIETA WHERE ID_DIETA = ?"), {dieta});
      if (!nome.next())
        Recusar(QStringLiteral("A ração ou suplemento %1 do período iniciado em %2 não existe mais.")
                    .arg(dieta)
                    .arg(DataBr(periodo)));
      Recusar(QStringLiteral("A ração ou suplemento \"%1\" do período iniciado em %2 não tem ingredientes.")
                  .arg(nome.value(0).toString(), DataBr(periodo)));
    }
    NamedComposition c = ReadComposition(q);
    RationDescription r;
    r.code = c.code;
    r.name = c.name.toStdString();
    // The stored price of the ration as fed goes to the builder unchanged.
    r.pricePerTonne = c.omPrice;
    r.composition = c.composition;
    d.rations.push_back(std::move(r));
  }

  void ReadPaddock(ScenarioDescription& d, int cultivo, const QDate& periodo) {
    for (const PaddockDescription& p : d.paddocks)
      if (p.code == cultivo) return;
    QSqlQuery nome = Executar(db_,
                              QStringLiteral("SELECT CU.NOME_CULTIVO, CU.ID_CULTURA, G.AREA FROM CULTIVO CU "
                                             "LEFT JOIN GLEBA G ON G.ID_GLEBA = CU.ID_GLEBA WHERE CU.ID_CULTIVO = ?"),
                              {cultivo});
    if (!nome.next())
      Recusar(QStringLiteral("A pastagem %1 do período iniciado em %2 não existe mais.")
                  .arg(cultivo)
                  .arg(DataBr(periodo)));
    const QString nomePasto = nome.value(0).toString();
    const QVariant cultura = nome.value(1);

    QSqlQuery q = Executar(
        db_,
        QStringLiteral("SELECT G.ID_GLEBA, G.AREA, F.TEMP_BASE_INF, F.TEMP_OTIMA, F.TAXA_ACM_MAX, "
                       "PA.MASSA_INICIAL_FOLHAS, PA.MASSA_INICIAL_COLMO, PA.MASSA_INICIAL_MORTO, "
                       "F.ID_FOLHA_PADRAO, F.ID_COLMO_PADRAO, F.ID_MATERIAL_MORTO_PADRAO "
                       "FROM CULTIVO CU JOIN GLEBA G ON G.ID_GLEBA = CU.ID_GLEBA "
                       "JOIN PASTAGEM PA ON PA.ID_CULTIVO = CU.ID_CULTIVO AND PA.ID_CENARIO = ? "
                       "JOIN CULTURA CT ON CT.ID_CULTURA = CU.ID_CULTURA "
                       "JOIN FORRAGEIRA F ON F.ID_CULTURA = CU.ID_CULTURA WHERE CU.ID_CULTIVO = ?"),
        {cenario_, cultivo});
    if (!q.next())
      Recusar(QStringLiteral("A pastagem \"%1\" não está configurada no cenário \"%2\": faltam o piquete, a "
                             "forrageira ou as massas iniciais de forragem.")
                  .arg(nomePasto, nome_));
    PaddockDescription p;
    p.code = cultivo;
    p.name = nomePasto.toStdString();
    p.area = Numero(q.value(1));
    p.baseTemperature = Numero(q.value(2));
    p.upperTemperature = Numero(q.value(3));
    if (!(p.upperTemperature > p.baseTemperature))
      Recusar(QStringLiteral("A forrageira da pastagem \"%1\" tem temperatura ótima (%2 °C) que não supera a "
                             "temperatura base (%3 °C).")
                  .arg(nomePasto)
                  .arg(p.upperTemperature)
                  .arg(p.baseTemperature));
    // Growth per degree-day above the base: the maximum rate reached at the
    // optimum temperature.
    p.growthPerDegreeDay = Numero(q.value(4)) / (p.upperTemperature - p.baseTemperature);
    p.initialLeaf = Numero(q.value(5));
    p.initialStem = Numero(q.value(6));
    p.initialDead = Numero(q.value(7));

    QSqlQuery acumulo = Executar(db_,
                                 QStringLiteral("SELECT DATA_CONF, TAXA_ACM_FORRAGEM FROM CONFIG_AC_FORRAGEM "
                                                "WHERE ID_CENARIO = ? AND ID_CULTIVO = ? ORDER BY DATA_CONF"),
                                 {cenario_, cultivo});
    while (acumulo.next()) p.growthRates.emplace_back(acumulo.value(0).toDate().month(), Numero(acumulo.value(1)));

    // The scenario's own fraction feeds for the crop, else the crop's.
    QVariant folha = q.value(8), haste = q.value(9), morto = q.value(10);
    QSqlQuery fracao = Executar(db_,
                                QStringLiteral("SELECT ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO FROM FRACAO "
                                               "WHERE ID_CENARIO = ? AND ID_CULTURA = ?"),
                                {cenario_, cultura});
    if (fracao.next()) {
      folha = fracao.value(0);
      haste = fracao.value(1);
      morto = fracao.value(2);
    }
    p.leaf = ReadFraction(folha, QStringLiteral("folhas"), nomePasto);
    p.stem = ReadFraction(haste, QStringLiteral("hastes"), nomePasto);
    p.dead = ReadFraction(morto, QStringLiteral("material morto"), nomePasto);
    d.paddocks.push_back(std::move(p));
  }

  FeedComposition ReadFraction(const QVariant& alimento, const QString& fracao, const QString& pastagem) {
    if (!alimento.isNull()) {
      QSqlQuery q = Executar(db_,
                             QStringLiteral("SELECT ID_ALIMENTO, NOME_ALIMENTO, 0, 0, %1 FROM ALIMENTO WHERE "
                                            "ID_ALIMENTO = ?")
                                 .arg(QLatin1String(kColunasComposicao)),
                             {alimento});
      if (q.next()) return ReadComposition(q).composition;
    }
    Recusar(QStringLiteral("A fração %1 da pastagem \"%2\" não tem alimento que a descreva.").arg(fracao, pastagem));
  }

  void ReadSimulationSettings(ScenarioDescription& d) {
    const QString colunas = QStringLiteral("UNIDADE_TEMPO, PASSO_TEMPO_SIM, PASSO_TEMPO_GRAVA");
    QSqlQuery q = Executar(db_, QStringLiteral("SELECT %1 FROM CONFIG_SIMULACAO WHERE ID_CENARIO = ?").arg(colunas),
                           {cenario_});
    if (!q.next()) {
      q = Executar(db_, QStringLiteral("SELECT %1 FROM TIPO_CENARIO WHERE ID_TIPO_CENARIO = ?").arg(colunas),
                   {tipo_});
      if (!q.next()) return;
    }
    SimulationSettings& s = d.simulation;
    s.timeUnit = TimeUnit(q.value(0).toInt());
    s.stepDays = Numero(q.value(1));
    s.storeIntervalDays = Numero(q.value(2));
    if (!(s.stepDays > 0))
      Recusar(QStringLiteral("O passo de simulação do cenário \"%1\" deve ser maior que zero.").arg(nome_));
  }

  const QSqlDatabase& db_;
  int cenario_;
  QString nome_;
  QDate inicio_, fim_;
  DateTime start_ = 0;
  int fazenda_ = 0, tipo_ = 0, grupo_ = 0, lote_ = 0;
};

}  // namespace

StoredScenario LoadStoredScenario(const QSqlDatabase& db, int scenarioId) { return Reader(db, scenarioId).Read(); }

StoredScenario LoadStoredScenario(Connection& connection, int scenarioId) {
  // Every row is read in one transaction: one consistent view of the
  // scenario, and one start and commit instead of one per query.
  QSqlDatabase db = connection.Conexao();
  const bool ownTransaction = db.transaction();
  try {
    StoredScenario stored = LoadStoredScenario(db, scenarioId);
    if (ownTransaction) db.commit();
    return stored;
  } catch (...) {
    if (ownTransaction) db.rollback();
    throw;
  }
}

}  // namespace ostrelina
