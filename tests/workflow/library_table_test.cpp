// The library registries' access to their tables over a real embedded
// database: whole-row changes with bound values, names compared without
// regard to case, detail rows matched within their master, refusals that
// say what kind of change failed, and the users a refused deletion names.
#include <gtest/gtest.h>

#include <QDate>

#include "workflow/library_table.h"
#include "workflow/library_usage.h"
#include "workflow/price_import.h"
#include "workflow_fixture.h"

namespace ostrelina::testing {
namespace {

class LibraryTableTest : public WorkflowDatabase {
protected:
  const LibraryTable lots_{QStringLiteral("LOTE"),
                           QStringLiteral("ID_LOTE"),
                           {QStringLiteral("ID_LOTE"), QStringLiteral("IDENTIFICACAO_LOTE"), QStringLiteral("ID_RACA"),
                            QStringLiteral("ID_CATEGORIA")},
                           {}};
  RowChange NewLot(int key, const QString& name, int breed = 1) {
    return {RowChangeKind::Insert,
            key,
            {{QStringLiteral("ID_LOTE"), key},
             {QStringLiteral("IDENTIFICACAO_LOTE"), name},
             {QStringLiteral("ID_RACA"), breed},
             {QStringLiteral("ID_CATEGORIA"), 1}}};
  }
  QString LotName(int key) {
    return Scalar(QStringLiteral("SELECT IDENTIFICACAO_LOTE FROM LOTE WHERE ID_LOTE = ?"), {key}).toString();
  }
};

// Quotes, LIKE wildcards, accents and a statement's own syntax are data.
TEST_F(LibraryTableTest, TextsAreStoredAsTypedWhateverTheyHold) {
  const QStringList names{QStringLiteral("Lote d'Água \"A\""), QStringLiteral("100%_lote"),
                          QStringLiteral("x'); DELETE FROM LOTE; --")};
  QList<RowChange> changes;
  for (int i = 0; i < names.size(); ++i) changes << NewLot(900 + i, names[i]);
  ApplyRowChanges(conexao_->Conexao(), lots_, changes);
  for (int i = 0; i < names.size(); ++i) { EXPECT_EQ(LotName(900 + i), names[i]); }
  EXPECT_GE(Scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 6);

  // Only the columns that changed are written.
  ApplyRowChanges(conexao_->Conexao(), lots_,
                  {{RowChangeKind::Update, 901, {{QStringLiteral("IDENTIFICACAO_LOTE"), QStringLiteral("Renomeado")}}}});
  EXPECT_EQ(LotName(901), QStringLiteral("Renomeado"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_RACA FROM LOTE WHERE ID_LOTE = 901")).toInt(), 1);
}

TEST_F(LibraryTableTest, NamesAreComparedWithoutRegardToCaseAmongOtherRows) {
  const QSqlDatabase db = conexao_->Conexao();
  const QString table = QStringLiteral("FAZENDA"), name = QStringLiteral("NOME_FAZENDA"), key = QStringLiteral("ID_FAZENDA");
  EXPECT_TRUE(NameTaken(db, table, name, key, QVariant(), QStringLiteral("FAZENDA DEMONSTRAÇÃO")));
  EXPECT_TRUE(NameTaken(db, table, name, key, QVariant(), QStringLiteral("  fazenda demonstração ")));
  // The record itself does not count against its own name.
  EXPECT_FALSE(NameTaken(db, table, name, key, 1, QStringLiteral("fazenda demonstração")));
  EXPECT_FALSE(NameTaken(db, table, name, key, QVariant(), QStringLiteral("Fazenda Demonstração%")));
  EXPECT_FALSE(NameTaken(db, table, name, key, QVariant(), QStringLiteral("Fazenda_Demonstração")));
  // Within a scope: a plot name repeats freely across farms.
  const QString plot = Scalar(QStringLiteral("SELECT FIRST 1 NOME_GLEBA FROM GLEBA WHERE ID_FAZENDA = 1")).toString();
  ASSERT_FALSE(plot.isEmpty());
  EXPECT_TRUE(NameTaken(db, QStringLiteral("GLEBA"), QStringLiteral("NOME_GLEBA"), QStringLiteral("ID_GLEBA"), QVariant(),
                        plot.toUpper(), QStringLiteral("ID_FAZENDA"), 1));
  EXPECT_FALSE(NameTaken(db, QStringLiteral("GLEBA"), QStringLiteral("NOME_GLEBA"), QStringLiteral("ID_GLEBA"),
                         QVariant(), plot, QStringLiteral("ID_FAZENDA"), 0));
}

// A failure half-way through a save leaves the database as it was.
TEST_F(LibraryTableTest, ASaveIsAllOrNothing) {
  const int before = Scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt();
  try {
    conexao_->GravarEmTransacao(
        {{QStringLiteral("LOTE"),
          [&](QSqlDatabase& db) { ApplyRowChanges(db, lots_, {NewLot(950, QStringLiteral("Primeiro"))}); }},
         // No breed 999: the database refuses the second lot.
         {QStringLiteral("LOTE"),
          [&](QSqlDatabase& db) { ApplyRowChanges(db, lots_, {NewLot(951, QStringLiteral("Segundo"), 999)}); }}});
    FAIL() << "the refused lot was accepted";
  } catch (const ERowRefused& e) {
    EXPECT_EQ(e.Kind(), UpdateKind::ukInsert);
    EXPECT_EQ(e.Table(), QStringLiteral("LOTE"));
    EXPECT_EQ(e.Key().toInt(), 951);
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), before);
  EXPECT_TRUE(LotName(950).isEmpty());
}

// A station's months are keyed by date within the station: a change to
// one station's January leaves every other January alone.
TEST_F(LibraryTableTest, DetailRowsAreMatchedWithinTheirMaster) {
  const LibraryTable climate{QStringLiteral("CLIMA"),
                             QStringLiteral("DATA_CLIMA"),
                             {QStringLiteral("ID_ESTACAO"), QStringLiteral("DATA_CLIMA"), QStringLiteral("TEMP_MAX")},
                             {},
                             QStringLiteral("ID_ESTACAO")};
  // Both stations' Januaries carry the same date.
  const QDate january(2026, 1, 1);
  const double otherBefore =
      Scalar(QStringLiteral("SELECT TEMP_MAX FROM CLIMA WHERE ID_ESTACAO = '82024' AND DATA_CLIMA = ?"), {january})
          .toDouble();
  ApplyRowChanges(conexao_->Conexao(), climate,
                  {{RowChangeKind::Update, january, {{QStringLiteral("TEMP_MAX"), 41.5}}, QStringLiteral("83611")}});
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT TEMP_MAX FROM CLIMA WHERE ID_ESTACAO = '83611' AND DATA_CLIMA = ?"), {january})
          .toDouble(),
      41.5);
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT TEMP_MAX FROM CLIMA WHERE ID_ESTACAO = '82024' AND DATA_CLIMA = ?"), {january})
          .toDouble(),
      otherBefore);
}

// Deleting a record removes the rows it owns first; deleting one that
// scenarios use is refused, and the refusal names them.
TEST_F(LibraryTableTest, DeletionsTakeOwnedRowsAndNameWhatStillUsesARecord) {
  const LibraryTable farms{QStringLiteral("FAZENDA"), QStringLiteral("ID_FAZENDA"), {QStringLiteral("ID_FAZENDA")},
                           {{QStringLiteral("GLEBA"), QStringLiteral("ID_FAZENDA")}}};
  Exec(QStringLiteral("INSERT INTO FAZENDA (ID_FAZENDA, NOME_FAZENDA, LATITUDE, LONGITUDE, ID_ESTACAO, ID_MUNICIPIO, "
                      "DIA_INICIO_SECA_PADRAO, MES_INICIO_SECA_PADRAO, DIA_INICIO_AGUA_PADRAO, MES_INICIO_AGUA_PADRAO) "
                      "VALUES (70, 'Sem uso', -1, -1, '83611', '5002704', 1, 5, 1, 10)"));
  Exec(QStringLiteral("INSERT INTO GLEBA (ID_GLEBA, ID_FAZENDA, NOME_GLEBA, AREA) VALUES (700, 70, 'P1', 3)"));
  ApplyRowChanges(conexao_->Conexao(), farms, {{RowChangeKind::Delete, 70, {}}});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GLEBA WHERE ID_FAZENDA = 70")).toInt(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM FAZENDA WHERE ID_FAZENDA = 70")).toInt(), 0);

  try {
    ApplyRowChanges(conexao_->Conexao(), lots_, {{RowChangeKind::Delete, 2, {}}});
    FAIL() << "a lot of the demonstration scenarios was deleted";
  } catch (const ERowRefused& e) {
    EXPECT_EQ(e.Kind(), UpdateKind::ukDelete);
    const LibraryUsers users = UsersOf(conexao_->Conexao(), QStringLiteral("LOTE"), 2);
    EXPECT_EQ(users.what, QStringLiteral("Cenários"));
    EXPECT_EQ(users.names, QStringList({QStringLiteral("Ciclo de dois anos com terminação em confinamento"),
                                        QStringLiteral("Recria a pasto com proteinado na seca")}));
    EXPECT_EQ(DeletionRefusedText(e.Text(), users),
              QStringLiteral("Registro não pode ser excluído pois está sendo utilizado na configuração de outros "
                             "cenários.\nCenários: Ciclo de dois anos com terminação em confinamento, Recria a "
                             "pasto com proteinado na seca."));
  }
  EXPECT_FALSE(LotName(2).isEmpty());
  // The users of a station are farms; a record nobody uses has none.
  EXPECT_EQ(UsersOf(conexao_->Conexao(), QStringLiteral("ESTACAO"), QStringLiteral("83611")).names,
            QStringList{QStringLiteral("Fazenda Demonstração")});
  EXPECT_TRUE(UsersOf(conexao_->Conexao(), QStringLiteral("TECNOLOGIA"), 999).Empty());
  // Another failure than a reference keeps the engine's text.
  EXPECT_TRUE(DeletionRefusedText(QStringLiteral("lock conflict"), {})
                  .startsWith(QStringLiteral("Não foi possível excluir o registro.")));
}

}  // namespace
}  // namespace ostrelina::testing

namespace ostrelina::testing {
namespace {

// Prices copied from another quotation: within the dates, folded into one
// year (the later price of a day wins), scaled by the percentage.
TEST(PriceImport, PricesAreMovedToTheYearAndScaled) {
  const QList<DatedPrice> source{{QDate(2009, 3, 15), 200},
                                 {QDate(2008, 3, 15), 100},
                                 {QDate(2008, 6, 15), 150},
                                 {QDate(2010, 1, 15), 999},
                                 {QDate(2008, 2, 29), 120}};
  const QList<DatedPrice> imported = ImportedPrices(source, QDate(2008, 1, 1), QDate(2009, 12, 31), 2015, 110);
  ASSERT_EQ(imported.size(), 3);
  EXPECT_EQ(imported[0].date, QDate(2015, 2, 28));
  EXPECT_DOUBLE_EQ(imported[0].price, 132);
  EXPECT_EQ(imported[1].date, QDate(2015, 3, 15));
  EXPECT_DOUBLE_EQ(imported[1].price, 220);  // the 2009 price, after 2008's
  EXPECT_EQ(imported[2].date, QDate(2015, 6, 15));
  EXPECT_DOUBLE_EQ(imported[2].price, 165);
  // The bounds are inclusive; nothing in range, nothing imported.
  EXPECT_EQ(ImportedPrices(source, QDate(2010, 1, 15), QDate(2010, 1, 15), 2020, 100).size(), 1);
  EXPECT_TRUE(ImportedPrices(source, QDate(2011, 1, 1), QDate(2012, 1, 1), 2020, 100).isEmpty());
}

}  // namespace
}  // namespace ostrelina::testing
