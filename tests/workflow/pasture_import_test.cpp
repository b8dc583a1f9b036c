// Bringing a pasture of another scenario in: every row copied for the same
// farm and for another farm, the names proposed for the copy, the
// refusals, and a refused row leaving nothing behind.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/database_error.h"
#include "workflow/pasture_import.h"
#include "workflow/record_refusal.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

// The demonstration pastures of scenario 2 (farm 1).
constexpr int kMarandu = 1;   // "Marandu (Piquete 1)", species 1, plot 1
// Its species 5 is the one whose fraction rows the other-farm test seeds in both scenarios.
constexpr int kMombaca = 3;   // "Mombaça (Piquete 3)", species 5, plot 3

// Fixture on the embedded workflow database whose helpers read a pasture's rows and a scenario's
// counts, so a test can compare a copy with its source and check what a refused import left
// behind.
class PastureImport : public WorkflowDatabase {
protected:
  // The rows of a pasture in a scenario, as text, for comparing a copy
  // with its source.
  QStringList Rows(int scenario, int pasture) {
    // Rows from all three queries pile into one list in query order, so two lists compare equal
    // only when every value and every position match.
    QStringList rows;
    // The scenario is bound before the pasture because every query below names ID_CENARIO before
    // ID_CULTIVO; swapping the binds would silently read other rows.
    const auto collect = [&](const QString& sql) {
      QSqlQuery q(conexao_->Conexao());
      q.prepare(sql);
      q.addBindValue(scenario);
      q.addBindValue(pasture);
      // A failing query marks the test failed but the loop below then adds no rows, so a later
      // comparison may still pass on two empty lists.
      EXPECT_TRUE(q.exec());
      while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.record().count(); ++c) values << q.value(c).toString();
        // One row becomes its values joined by '|', e.g. "1800|1800|900", so a whole row compares
        // as one string.
        rows << values.join(QLatin1Char('|'));
      }
    };
    // Yields one row for the pasture's use in the scenario.
    collect(QStringLiteral("SELECT COEFICIENTE_MAGNITUDE FROM CENARIO_CULTIVO WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"));
    // Yields the single row of initial leaf, stem and dead masses.
    collect(QStringLiteral("SELECT MASSA_INICIAL_FOLHAS, MASSA_INICIAL_COLMO, MASSA_INICIAL_MORTO FROM PASTAGEM "
                           "WHERE ID_CENARIO = ? AND ID_CULTIVO = ?"));
    // The twelve monthly rows, ordered by date so that the copy and the source line up whatever
    // order they were inserted in.
    collect(QStringLiteral("SELECT DATA_CONF, TAXA_ACM_FORRAGEM, DOSE_N FROM CONFIG_AC_FORRAGEM "
                           "WHERE ID_CENARIO = ? AND ID_CULTIVO = ? ORDER BY DATA_CONF"));
    return rows;
  }

  // The table name cannot be a bound value, so it is spliced into the text; every caller passes a
  // fixed literal.
  int Count(const QString& table, int scenario) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_CENARIO = ?").arg(table), {scenario}).toInt();
  }

  // A second farm with one plot and one scenario.
  void AddOtherFarm() {
    // Farm 90 shares station 83611 with the demonstration farm, so only the farm, not the climate,
    // differs from the source.
    Exec(QStringLiteral("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, ID_ESTACAO, "
                        "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, "
                        "MES_INICIO_AGUA_PADRAO) VALUES (90, 'Fazenda Vizinha', -21, -55, '83611', 1, 5, 1, 10)"));
    // Plot 90 is the only plot of farm 90 and carries a soil, which the accepted import further
    // down relies on.
    Exec(QStringLiteral("INSERT INTO GLEBA (ID_GLEBA, ID_FAZENDA, NOME_GLEBA, ID_SOLO, AREA) "
                        "VALUES (90, 90, 'Piquete Norte', 3, 15)"));
    // Scenario 90 belongs to farm 90 and is of type 1.
    Exec(QStringLiteral("INSERT INTO CENARIO (ID_CENARIO, NOME_CENARIO, ID_FAZENDA, ID_TIPO_CENARIO, "
                        "ID_GRUPO_COTACAO, DATA_INICIO, DATA_FIM, TAXA_JUROS, TAXA_DESCONTO, PRECO_TERRA, "
                        "STATUS_CENARIO, CONFIGURACAO_PADRAO, DATA_CRIACAO) "
                        "VALUES (90, 'Recria vizinha', 90, 1, 1, '2027-01-01', '2027-12-31', 12, 10, 250, 2, 'N', "
                        "'2027-01-01')"));
  }
};

TEST_F(PastureImport, SameFarmCopiesEveryRowIntoTheScenario) {
  // Scenario 2's own fraction feeds for Marandu travel with the copy.
  Exec(QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                      "SELECT 2, 1, ID_FOLHA_PADRAO, ID_FOLHA_PADRAO, ID_MATERIAL_MORTO_PADRAO FROM FORRAGEIRA "
                      "WHERE ID_CULTURA = 1"));
  const QSqlDatabase db = conexao_->Conexao();
  // False because scenario 3 is on farm 1, the same farm as the source pasture, so the source's
  // plot can be kept.
  EXPECT_FALSE(ImportNeedsPlot(db, kMarandu, kCenarioConfinamento));

  PastureImportRequest request;
  request.pasture = kMarandu;
  request.source_scenario = kCenarioDoisAnos;
  request.scenario = kCenarioConfinamento;
  // The padding tests that the stored name is trimmed, as the read-back of "Marandu" below shows.
  request.name = QStringLiteral("  Marandu  ");
  // Returns the key of the new CULTIVO row, which the checks below read back.
  const int key = ImportPasture(*conexao_, request);

  // A new pasture is created rather than the source's being reused in a second scenario.
  EXPECT_NE(key, kMarandu);
  QSqlQuery cultivo(db);
  ASSERT_TRUE(cultivo.exec(QStringLiteral("SELECT NOME_CULTIVO, ID_CULTURA, ID_FAZENDA, ID_GLEBA FROM CULTIVO "
                                          "WHERE ID_CULTIVO = %1").arg(key)));
  ASSERT_TRUE(cultivo.next());
  EXPECT_EQ(cultivo.value(0).toString(), QStringLiteral("Marandu"));
  EXPECT_EQ(cultivo.value(1).toInt(), 1);
  EXPECT_EQ(cultivo.value(2).toInt(), 1);
  EXPECT_EQ(cultivo.value(3).toInt(), 1);  // the source's plot

  const QStringList copied = Rows(kCenarioConfinamento, key);
  EXPECT_EQ(copied, Rows(kCenarioDoisAnos, kMarandu));
  // One scenario-use row, one masses row and twelve monthly rows.
  EXPECT_EQ(copied.size(), 2 + 12);
  // The use's dates are the receiving scenario's.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DATA_PREP_SOLO FROM CENARIO_CULTIVO WHERE ID_CENARIO = 3 AND ID_CULTIVO = ?"),
                   {key}).toDate(),
            QDate(2026, 6, 1));
  // The fraction feeds seeded for scenario 2 above arrive in scenario 3 with the same stem.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_COLMO FROM FRACAO WHERE ID_CENARIO = 3 AND ID_CULTURA = 1")),
            Scalar(QStringLiteral("SELECT ID_COLMO FROM FRACAO WHERE ID_CENARIO = 2 AND ID_CULTURA = 1")));
  // The source is untouched.
  EXPECT_EQ(Count(QStringLiteral("CENARIO_CULTIVO"), kCenarioDoisAnos), 3);
}

// Copying to a scenario of another farm: the plot must be chosen among that farm's plots, and the
// receiving scenario's own fraction feeds are kept.
TEST_F(PastureImport, AnotherFarmNeedsOneOfItsPlots) {
  AddOtherFarm();
  // The receiving scenario's own fraction feeds for Mombaça stay.
  Exec(QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                      "SELECT 90, 5, ID_MATERIAL_MORTO_PADRAO, ID_MATERIAL_MORTO_PADRAO, ID_MATERIAL_MORTO_PADRAO "
                      "FROM FORRAGEIRA WHERE ID_CULTURA = 5"));
  // Scenario 2 gets leaf defaults for species 5 while scenario 90 has dead-material defaults, so a
  // copied row would show up as a different ID_FOLHA.
  Exec(QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                      "SELECT 2, 5, ID_FOLHA_PADRAO, ID_FOLHA_PADRAO, ID_FOLHA_PADRAO FROM FORRAGEIRA "
                      "WHERE ID_CULTURA = 5"));
  const QVariant ownLeaf = Scalar(QStringLiteral("SELECT ID_FOLHA FROM FRACAO WHERE ID_CENARIO = 90"));
  const QSqlDatabase db = conexao_->Conexao();
  // True because Mombaça's source plot is on farm 1 while scenario 90 is on farm 90.
  EXPECT_TRUE(ImportNeedsPlot(db, kMombaca, 90));

  PastureImportRequest request;
  request.pasture = kMombaca;
  request.scenario = 90;  // source scenario left to the importer: 2, the only one holding it
  // The "(Piquete 3)" tail is cut, and scenario 90 has no pasture of that name, so the bare name
  // is proposed.
  request.name = ImportedPastureName(db, 90, QStringLiteral("Mombaça (Piquete 3)"));
  EXPECT_EQ(request.name, QStringLiteral("Mombaça"));

  const struct {
    int plot;
    const char* refusal;
  } refused[] = {{-1, "O campo Gleba deve ser informado."},
                 {1, "A gleba escolhida não pertence à fazenda do cenário."},
                 {12345, "A gleba escolhida não pertence à fazenda do cenário."}};
  // An unset plot, a plot of farm 1 and a plot that does not exist are all refused, the last two
  // with the same text, and the refusal points at the ID_GLEBA field.
  for (const auto& c : refused) {
    request.plot = c.plot;
    try {
      ImportPasture(*conexao_, request);
      ADD_FAILURE() << "plot " << c.plot << " was accepted";
    } catch (const ERecordRefused& e) {
      EXPECT_EQ(e.Text(), QString::fromUtf8(c.refusal));
      EXPECT_EQ(e.Field(), QStringLiteral("ID_GLEBA"));
    }
  }
  // None of the refused attempts left a scenario-use row behind.
  EXPECT_EQ(Count(QStringLiteral("CENARIO_CULTIVO"), 90), 0);

  request.plot = 90;
  const int key = ImportPasture(*conexao_, request);
  // Farm and plot are the receiving scenario's, 90 and 90, while the species, 5, stays the
  // source's.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_FAZENDA || '/' || ID_GLEBA || '/' || ID_CULTURA FROM CULTIVO "
                                  "WHERE ID_CULTIVO = ?"), {key}).toString(),
            QStringLiteral("90/90/5"));
  EXPECT_EQ(Rows(90, key), Rows(kCenarioDoisAnos, kMombaca));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_FOLHA FROM FRACAO WHERE ID_CENARIO = 90")), ownLeaf);
  EXPECT_EQ(Count(QStringLiteral("FRACAO"), 90), 1);
}

// A proposed name drops the parenthesized tail, compares without regard to case, and takes a
// number that counts from the names already beginning with it and goes up until the name is free,
// all within the column's 50 characters.
TEST_F(PastureImport, ProposedNamesAreCutAndNumberedUntilFree) {
  const QSqlDatabase db = conexao_->Conexao();
  // Scenario 3 gets "Xaraés" and "Xaraés (2)": a count of 2 would propose
  // a name in use.
  PastureImportRequest request;
  request.pasture = kMarandu;
  request.scenario = kCenarioConfinamento;
  // Both imports go to scenario 3 without a source scenario, leaving it to the importer.
  for (const char* name : {"Xaraés", "Xaraés (2)"}) {
    request.name = QString::fromUtf8(name);
    ImportPasture(*conexao_, request);
  }
  // Exactly the column's width, so any number suffix forces the name to be cut.
  const QString fifty(50, QLatin1Char('P'));
  const struct {
    int scenario;
    QString source, proposal;
  } cases[] = {
      {kCenarioDoisAnos, QStringLiteral("Decumbens (Piquete 4)"), QStringLiteral("Decumbens")},
      // Two of scenario 2's pastures begin with "Marandu", case ignored.
      {kCenarioDoisAnos, QStringLiteral("Marandu (Piquete 9)"), QStringLiteral("Marandu (2)")},
      {kCenarioDoisAnos, QStringLiteral("MARANDU"), QStringLiteral("MARANDU (2)")},
      {kCenarioDoisAnos, QStringLiteral(" mombaça "), QStringLiteral("mombaça (1)")},
      // A wildcard of LIKE is an ordinary character here.
      {kCenarioDoisAnos, QStringLiteral("Ma_andu"), QStringLiteral("Ma_andu")},
      {kCenarioDoisAnos, QStringLiteral("M%"), QStringLiteral("M%")},
      {kCenarioConfinamento, QStringLiteral("Xaraés (Piquete 7)"), QStringLiteral("Xaraés (3)")},
      {kCenarioSeca, QStringLiteral("Marandu (Piquete 1)"), QStringLiteral("Marandu (1)")},
      // The number still fits in the column's 50 characters.
      {kCenarioSeca, fifty, fifty},
  };
  // Walking the cases in order: "Marandu (Piquete 9)" becomes "Marandu", two names begin with it,
  // so "(2)"; in scenario 3 the count 2 collides with "Xaraés (2)" and moves on to 3.
  for (const auto& c : cases)
    EXPECT_EQ(ImportedPastureName(db, c.scenario, c.source), c.proposal) << c.source.toStdString();
  request.scenario = kCenarioSeca;
  request.name = fifty;
  ImportPasture(*conexao_, request);
  const QString numbered = ImportedPastureName(db, kCenarioSeca, fifty);
  // 46 characters plus the 4 of " (1)" give 50, so the name is cut to make room for the number.
  EXPECT_EQ(numbered, QString(46, QLatin1Char('P')) + QStringLiteral(" (1)"));
  EXPECT_EQ(CountPasturesNamed(db, kCenarioSeca, numbered), 0);
}

TEST_F(PastureImport, RefusedNamesStoreNothing) {
  const int pastures = Scalar(QStringLiteral("SELECT COUNT(*) FROM CULTIVO")).toInt();
  PastureImportRequest request;
  request.pasture = kMombaca;
  request.scenario = kCenarioDoisAnos;
  const struct {
    QString name;
    const char* refusal;
  } cases[] = {{QStringLiteral("   "), "O campo Nova Pastagem deve ser informado."},
               {QStringLiteral("marandu (PIQUETE 1)"), "Já existe uma pastagem cadastrada com o nome informado."},
               {QString(51, QLatin1Char('x')), "O nome da pastagem deve ter no máximo 50 caracteres."}};
  for (const auto& c : cases) {
    request.name = c.name;
    try {
      ImportPasture(*conexao_, request);
      ADD_FAILURE() << c.name.toStdString() << " was accepted";
    } catch (const ERecordRefused& e) {
      EXPECT_EQ(e.Text(), QString::fromUtf8(c.refusal));
      EXPECT_EQ(e.Field(), QStringLiteral("NOME_CULTIVO"));
    }
  }
  // A missing or unknown source pasture is refused too, even with a valid name.
  request.pasture = -1;
  request.name = QStringLiteral("Nova");
  EXPECT_THROW(ImportPasture(*conexao_, request), ERecordRefused);
  request.pasture = 9999;
  EXPECT_THROW(ImportPasture(*conexao_, request), ERecordRefused);
  // None of the refusals stored a pasture.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CULTIVO")).toInt(), pastures);
}

// A database failure partway through an import undoes every row already written, and the
// connection stays usable afterwards.
TEST_F(PastureImport, ARefusedRowRollsEveryRowBack) {
  // The database refuses the monthly rows of scenario 3, after the pasture,
  // its scenario row and its masses were written.
  Exec(QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'linha recusada pelo teste'"));
  // The trigger fires only for scenario 3's monthly rows, so the import fails after the earlier
  // tables have already been written.
  Exec(QStringLiteral("CREATE TRIGGER TESTE_RECUSA_MES FOR CONFIG_AC_FORRAGEM ACTIVE BEFORE INSERT POSITION 0 AS "
                      "BEGIN IF (NEW.ID_CENARIO = 3) THEN EXCEPTION E_TESTE_RECUSA; END"));
  PastureImportRequest request;
  request.pasture = kMarandu;
  request.scenario = kCenarioConfinamento;
  request.name = QStringLiteral("Marandu recusado");
  try {
    ImportPasture(*conexao_, request);
    ADD_FAILURE() << "the refused row went unnoticed";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Text().indexOf(QStringLiteral("linha recusada pelo teste")), -1) << e.Text().toStdString();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CULTIVO WHERE NOME_CULTIVO = 'Marandu recusado'")).toInt(), 0);
  // Each table the import writes is back to empty for scenario 3.
  for (const char* table : {"CENARIO_CULTIVO", "PASTAGEM", "CONFIG_AC_FORRAGEM"})
    EXPECT_EQ(Count(QString::fromLatin1(table), kCenarioConfinamento), 0) << table;
  // The connection is usable again: without the trigger the same import passes.
  Exec(QStringLiteral("DROP TRIGGER TESTE_RECUSA_MES"));
  EXPECT_GT(ImportPasture(*conexao_, request), 0);
  EXPECT_EQ(Count(QStringLiteral("CONFIG_AC_FORRAGEM"), kCenarioConfinamento), 12);
}

}  // namespace
}  // namespace ostrelina::testing
