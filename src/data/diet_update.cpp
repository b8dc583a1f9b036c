#include "data/diet_update.h"

#include <vector>

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "data/connection.h"
#include "data/database_error.h"

namespace ostrelina {

namespace {

// Diets that no farm-0 scenario feeds. A diet never used in any scenario has
// no scenario key in the join; one used only by farms' scenarios is not
// among the diets of farm 0.
constexpr const char* kDietasSemCenario =
    "SELECT DISTINCT D.ID_DIETA, D.NOME_DIETA, D.DESCRICAO\n"
    "  FROM DIETA D\n"
    "  LEFT JOIN MA_DIETA MD ON MD.ID_DIETA = D.ID_DIETA\n"
    "  LEFT JOIN CENARIO C ON C.ID_CENARIO = MD.ID_CENARIO\n"
    " WHERE C.ID_CENARIO IS NULL\n"
    "    OR D.ID_DIETA NOT IN (SELECT M.ID_DIETA FROM MA_DIETA M\n"
    "                            JOIN CENARIO F ON F.ID_CENARIO = M.ID_CENARIO\n"
    "                           WHERE F.ID_FAZENDA = 0)\n"
    " ORDER BY D.ID_DIETA";

constexpr const char* kInserirCenario =
    "INSERT INTO CENARIO(ID_CENARIO,NOME_CENARIO,DESCRICAO,DATA_INICIO,DATA_FIM,MOMENTO_SIMULACAO,"
    "CONFIGURACAO_PADRAO,STATUS_CENARIO,\n\rID_FAZENDA,ID_TIPO_CENARIO,TAXA_JUROS,TAXA_DESCONTO,PRECO_TERRA,"
    "ID_GRUPO_COTACAO,DATA_CRIACAO)\n\rVALUES (?,?,?,?,?,?,?,?,0,?,?,?,?,?,?)";
constexpr const char* kInserirLote =
    "INSERT INTO CENARIO_LOTE(ID_CENARIO,ID_LOTE,DT_COMPRA,DT_VENDA,QTDE_ANIMAIS,PESO_INIC_MED,COND_CORP_MED,"
    "RED_MED_CARC,\n\rIMS,PB,PRECO_COMP,CUSTO_DIA_ANIMAL,CUSTO_INICIAL_ANIMAL,PESO_FINAL_ANIMAL)\n\r"
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// A feedlot period (type 1) over the whole scenario, no operating cost.
constexpr const char* kInserirManejo =
    "INSERT INTO MANEJO_ALIMENTAR (ID_CENARIO,ID_LOTE,DATA_INICIO,TIPO_MANEJO,DURACAO,"
    "CUSTO_OPER_EXCETO_ALIMENTACAO)\n\rVALUES (?,?,?,1,?,0)";
// 10 kg of the diet as fed per head and day, intake not left to the animal.
constexpr const char* kInserirDieta =
    "INSERT INTO MA_DIETA (ID_CENARIO,ID_LOTE,DATA_INICIO,QTDE_MATERIA_ORIGINAL,ID_DIETA,INGESTAO_VOLUNTARIA)\n\r"
    "VALUES (?,?,?,10,?,'N')";

struct DietWithoutScenario {
  QVariant Id;
  QVariant Nome;
  QVariant Descricao;
};

// One row of a query as read, by column name.
QSqlRecord PrimeiraLinha(QSqlDatabase& database, const QString& sql, const char* what) {
  QSqlQuery query(database);
  if (!query.exec(sql)) throw EDatabaseError(query.lastError().text());
  if (!query.next()) {
    throw EDatabaseError(QStringLiteral("O %1 dos cenários de formulação (cenário 0) não existe no banco de dados.")
                             .arg(QString::fromUtf8(what)));
  }
  return query.record();
}

}  // namespace

int DietUpdate::TratarAlteracoesDieta() {
  QSqlDatabase database = conexao_.Conexao();
  std::vector<DietWithoutScenario> dietas;
  {
    QSqlQuery query(database);
    if (!query.exec(QString::fromLatin1(kDietasSemCenario))) throw EDatabaseError(query.lastError().text());
    while (query.next()) dietas.push_back({query.value(0), query.value(1), query.value(2)});
  }
  if (dietas.empty()) return 0;

  const QSqlRecord cenario = PrimeiraLinha(database, QStringLiteral("select * from CENARIO where ID_CENARIO = 0"),
                                           "cenário modelo");
  const QSqlRecord lote = PrimeiraLinha(
      database, QStringLiteral("select FIRST 1 * from CENARIO_LOTE where ID_CENARIO = 0"), "lote modelo");
  const QVariant inicio = cenario.value(QStringLiteral("DATA_INICIO"));
  const int duracao = static_cast<int>(inicio.toDate().daysTo(cenario.value(QStringLiteral("DATA_FIM")).toDate()));
  const QVariant idLote = lote.value(QStringLiteral("ID_LOTE"));
  const auto doCenario = [&cenario](const char* column) { return cenario.value(QString::fromLatin1(column)); };
  const auto doLote = [&lote](const char* column) { return lote.value(QString::fromLatin1(column)); };

  int criados = 0;
  for (const DietWithoutScenario& dieta : dietas) {
    if (!database.transaction()) throw EDatabaseError(database.lastError().text());
    try {
      const int id = conexao_.GerarCodigoCenario();
      conexao_.ExecutarComando(QString::fromLatin1(kInserirCenario),
                               {id, dieta.Nome, dieta.Descricao, inicio, doCenario("DATA_FIM"),
                                doCenario("MOMENTO_SIMULACAO"), doCenario("CONFIGURACAO_PADRAO"),
                                doCenario("STATUS_CENARIO"), doCenario("ID_TIPO_CENARIO"), doCenario("TAXA_JUROS"),
                                doCenario("TAXA_DESCONTO"), doCenario("PRECO_TERRA"), doCenario("ID_GRUPO_COTACAO"),
                                doCenario("DATA_CRIACAO")});
      conexao_.ExecutarComando(QString::fromLatin1(kInserirLote),
                               {id, idLote, doLote("DT_COMPRA"), doLote("DT_VENDA"), doLote("QTDE_ANIMAIS"),
                                doLote("PESO_INIC_MED"), doLote("COND_CORP_MED"), doLote("RED_MED_CARC"),
                                doLote("IMS"), doLote("PB"), doLote("PRECO_COMP"), doLote("CUSTO_DIA_ANIMAL"),
                                doLote("CUSTO_INICIAL_ANIMAL"), doLote("PESO_FINAL_ANIMAL")});
      conexao_.ExecutarComando(QString::fromLatin1(kInserirManejo), {id, idLote, inicio, duracao});
      conexao_.ExecutarComando(QString::fromLatin1(kInserirDieta), {id, idLote, inicio, dieta.Id});
      if (!database.commit()) throw EDatabaseError(database.lastError().text());
    } catch (...) {
      database.rollback();
      throw;
    }
    ++criados;
  }
  return criados;
}

}  // namespace ostrelina
