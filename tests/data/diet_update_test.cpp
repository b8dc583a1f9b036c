// Every diet gets one formulation scenario (farm 0), a copy of the shipped
// template scenario 0, on real embedded Firebird files.

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "data/diet_update.h"
#include "data/database_error.h"
#include "data/database_startup.h"
#include "database_fixture.h"

namespace ostrelina::testing {
namespace {

class FormulationScenarios : public SeededDatabase {
protected:
  void SetUp() override {
    SeededDatabase::SetUp();
    // These tests start from a library without diets or farm scenarios.
    module_->ExecutarComando("DELETE FROM CENARIO WHERE ID_CENARIO > 0");
    module_->ExecutarComando("DELETE FROM INGREDIENTE");
    module_->ExecutarComando("DELETE FROM DIETA");
  }
  void AddDiet(int id, const QString& name, const QString& description) {
    module_->ExecutarComando("INSERT INTO DIETA (ID_DIETA, NOME_DIETA, DESCRICAO) VALUES (?, ?, ?)",
                             {id, name, description});
  }
  // The farm-0 scenarios that feed a diet.
  QStringList FormulationScenariosOf(int diet) {
    QSqlQuery query(module_->Conexao());
    query.prepare("SELECT M.ID_CENARIO FROM MA_DIETA M JOIN CENARIO C ON C.ID_CENARIO = M.ID_CENARIO "
                  "WHERE C.ID_FAZENDA = 0 AND M.ID_DIETA = ? ORDER BY 1");
    query.addBindValue(diet);
    QStringList keys;
    if (query.exec()) {
      while (query.next()) keys << query.value(0).toString();
    }
    return keys;
  }
  int Count(const QString& sql) {
    QSqlQuery query(module_->Conexao());
    return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
  }
  // One row as "a|b|c", the columns trimmed.
  QString Row(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(module_->Conexao());
    query.prepare(sql);
    for (const QVariant& v : values) query.addBindValue(v);
    if (!query.exec() || !query.next()) return QStringLiteral("<no row>");
    QStringList columns;
    for (int i = 0; i < query.record().count(); ++i) {
      columns << (query.isNull(i) ? QStringLiteral("null") : query.value(i).toString().trimmed());
    }
    return columns.join('|');
  }
};

TEST_F(FormulationScenarios, NewDietGetsOneCopyOfTheTemplateFeedingItForTheWholeScenario) {
  AddDiet(31, "Terminação d'Oeste", "Milho, soja e ureia");
  EXPECT_EQ(DietUpdate(*module_).TratarAlteracoesDieta(), 1);

  const QStringList keys = FormulationScenariosOf(31);
  ASSERT_EQ(keys.size(), 1);
  const int key = keys[0].toInt();
  EXPECT_GT(key, 0);
  // The template (seeded): type 0, status 1, 2026-01-01 to 2026-04-11, price
  // group 0, no rates or capital, default configuration, never simulated;
  // the name and description are the diet's, quotes kept as typed.
  EXPECT_EQ(Row("SELECT NOME_CENARIO, DESCRICAO, ID_FAZENDA, ID_TIPO_CENARIO, STATUS_CENARIO, DATA_INICIO, DATA_FIM, "
                "MOMENTO_SIMULACAO, CONFIGURACAO_PADRAO, TAXA_JUROS, TAXA_DESCONTO, PRECO_TERRA, ID_GRUPO_COTACAO, "
                "DATA_CRIACAO FROM CENARIO WHERE ID_CENARIO = ?", {key}),
            "Terminação d'Oeste|Milho, soja e ureia|0|0|1|2026-01-01|2026-04-11|null|S|0|0|0|0|2026-01-01");
  // Lot 1, one head of 350 kg to 480 kg, BCS 5, dressing 52 %, adjustments
  // 100 %, purchase 0, daily cost 0.10, initial cost 1.00.
  EXPECT_EQ(Row("SELECT ID_LOTE, DT_COMPRA, DT_VENDA, QTDE_ANIMAIS, PESO_INIC_MED, COND_CORP_MED, RED_MED_CARC, IMS, "
                "PB, PRECO_COMP, CUSTO_DIA_ANIMAL, CUSTO_INICIAL_ANIMAL, PESO_FINAL_ANIMAL FROM CENARIO_LOTE "
                "WHERE ID_CENARIO = ?", {key}),
            "1|2026-01-01|2026-04-11|1|350|5|52|100|100|0|0.1|1|480");
  // Feedlot from the start for the 100 days from 1 January to 11 April
  // (31 + 28 + 31 + 10), 10 kg as fed a day, intake not voluntary.
  EXPECT_EQ(Row("SELECT M.ID_LOTE, M.DATA_INICIO, M.TIPO_MANEJO, M.DURACAO, M.CUSTO_OPER_EXCETO_ALIMENTACAO, "
                "D.QTDE_MATERIA_ORIGINAL, D.INGESTAO_VOLUNTARIA FROM MANEJO_ALIMENTAR M JOIN MA_DIETA D "
                "ON D.ID_CENARIO = M.ID_CENARIO AND D.ID_LOTE = M.ID_LOTE AND D.DATA_INICIO = M.DATA_INICIO "
                "WHERE M.ID_CENARIO = ?", {key}),
            "1|2026-01-01|1|100|0|10|N");
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MANEJO_ALIMENTAR WHERE ID_CENARIO = %1").arg(key)), 1);

  // The next start finds the diet served and creates nothing.
  EXPECT_EQ(DietUpdate(*module_).TratarAlteracoesDieta(), 0);
  EXPECT_EQ(FormulationScenariosOf(31), keys);
}

TEST_F(FormulationScenarios, OnlyAFarmZeroScenarioCountsAsTheDietsFormulation) {
  AddDiet(1, "Já formulada", "");
  ASSERT_EQ(DietUpdate(*module_).TratarAlteracoesDieta(), 1);
  // Diet 2 feeds a farm's scenario only: a copy of the template moved to a
  // real farm, which is no formulation workbench.
  AddDiet(2, "Usada na fazenda", "");
  module_->ExecutarComando("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, "
                           "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, "
                           "MES_INICIO_AGUA_PADRAO) VALUES (7, 'Santa Rita', -20, -54, 1, 5, 1, 10)");
  const int farmScenario = FormulationScenariosOf(1).value(0).toInt();
  module_->ExecutarComando("UPDATE CENARIO SET ID_FAZENDA = 7 WHERE ID_CENARIO = ?", {farmScenario});
  module_->ExecutarComando("UPDATE MA_DIETA SET ID_DIETA = 2 WHERE ID_CENARIO = ?", {farmScenario});
  AddDiet(3, "Nova", "");

  EXPECT_EQ(DietUpdate(*module_).TratarAlteracoesDieta(), 3)
      << "diet 1 lost its farm-0 scenario to the farm; diets 2 and 3 have none";
  for (int diet : {1, 2, 3}) EXPECT_EQ(FormulationScenariosOf(diet).size(), 1) << "diet " << diet;
  EXPECT_EQ(DietUpdate(*module_).TratarAlteracoesDieta(), 0);
}

TEST_F(FormulationScenarios, FailingDietIsRolledBackAndStopsTheRest) {
  AddDiet(1, "Primeira", "");
  AddDiet(2, "Recusada", "");
  AddDiet(3, "Terceira", "");
  // The feed row of diet 2 is refused after its scenario, lot and period
  // rows were written in the same transaction.
  module_->ExecutarComando("CREATE TRIGGER RECUSA_DIETA_2 FOR MA_DIETA BEFORE INSERT AS BEGIN "
                           "IF (NEW.ID_DIETA = 2) THEN NEW.QTDE_MATERIA_ORIGINAL = 1 / 0; END");
  const int scenariosBefore = Count("SELECT COUNT(*) FROM CENARIO");

  EXPECT_THROW(DietUpdate(*module_).TratarAlteracoesDieta(), EDatabaseError);
  EXPECT_EQ(FormulationScenariosOf(1).size(), 1) << "the diet before the failure keeps its scenario";
  EXPECT_TRUE(FormulationScenariosOf(2).isEmpty());
  EXPECT_TRUE(FormulationScenariosOf(3).isEmpty()) << "diets after the failure are not handled";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM CENARIO"), scenariosBefore + 1) << "no orphan scenario of diet 2";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM CENARIO_LOTE"), Count("SELECT COUNT(*) FROM CENARIO"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM MANEJO_ALIMENTAR"), 1);

  // Once the cause is gone the next start completes the rest.
  module_->ExecutarComando("DROP TRIGGER RECUSA_DIETA_2");
  EXPECT_EQ(DietUpdate(*module_).TratarAlteracoesDieta(), 2);
  for (int diet : {1, 2, 3}) EXPECT_EQ(FormulationScenariosOf(diet).size(), 1) << "diet " << diet;
}

TEST_F(FormulationScenarios, MissingTemplateIsAnErrorOnlyWhenADietNeedsIt) {
  module_->ExecutarComando("DELETE FROM CENARIO WHERE ID_CENARIO = 0");
  EXPECT_EQ(DietUpdate(*module_).TratarAlteracoesDieta(), 0);
  AddDiet(5, "Sem modelo", "");
  try {
    DietUpdate(*module_).TratarAlteracoesDieta();
    FAIL() << "a scenario copied from nothing would hold no dates";
  } catch (const EDatabaseError& error) {
    EXPECT_TRUE(error.Text().contains("cenário 0")) << error.Message();
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM CENARIO"), 0);
}

TEST_F(FormulationScenarios, StartUpCreatesTheMissingScenarios) {
  AddDiet(8, "Criada fora do programa", "");
  module_.reset();
  module_ = NewModule();
  const DatabasePreparation prepared = PrepararBanco(*module_);
  EXPECT_FALSE(prepared.Criado);
  EXPECT_EQ(prepared.CenariosFormulacao, 1);
  EXPECT_EQ(FormulationScenariosOf(8).size(), 1);
}

}  // namespace
}  // namespace ostrelina::testing
