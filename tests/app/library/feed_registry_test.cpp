// The feed library driven through its window over a real embedded
// database: shipped feeds protected and replicated into feeds of the user,
// contents not given kept as not given (never 0), names compared without
// regard to case (also in the name dialog), contents outside their physical
// range refused, the search by name and class, the search grid's bands of
// composition columns, and deletions of feeds that scenarios still use.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "app/library/feed_band_header.h"
#include "app/library/feed_content_edit.h"
#include "app/library/feed_name_dialog.h"
#include "app/library/feed_records.h"
#include "app/library/feed_registry_window.h"
#include "common/not_given.h"
#include "registry_fixture.h"
#include "workflow/feed_library.h"
#include "ui/forms/search_grid.h"

namespace ostrelina::testing {
namespace {

constexpr int kAlfalfaCubes = 1;  // "Alfafa em cubos", shipped, NNP and vitamins not given

class FeedRegistryTest : public RegistryTest {
protected:
  void TearDown() override {
    window_.reset();
    RegistryTest::TearDown();
  }
  FeedRegistryWindow& Open() {
    window_ = std::make_unique<FeedRegistryWindow>(*conexao_);
    window_->show();
    QApplication::processEvents();
    return *window_;
  }
  int Row(const QVariant& key) {
    FeedRecords& feeds = window_->Feeds();
    for (int r = 0; r < feeds.QuantidadeRegistros(); ++r)
      if (feeds.Value(r, QStringLiteral("ID_ALIMENTO")).toString() == key.toString()) return r;
    return -1;
  }
  QVariant Stored(const QString& column, const QVariant& key) {
    return Scalar(QStringLiteral("SELECT %1 FROM ALIMENTO WHERE ID_ALIMENTO = ?").arg(column), {key});
  }
  // A complete user feed typed into the edit page.
  void FillNewFeed(const QString& name) {
    FeedRegistryWindow& w = *window_;
    Type(w.Name(), name);
    Choose(w.FeedClass(), 2);
    Type(w.Content(QStringLiteral("MS")), QStringLiteral("88,5"));
    Type(w.Content(QStringLiteral("NDT")), QStringLiteral("80"));
    Type(w.Content(QStringLiteral("PB")), QStringLiteral("9.5"));
    Type(w.Content(QStringLiteral("CA")), QStringLiteral("0,03"));
  }
  std::unique_ptr<FeedRegistryWindow> window_;
};

// A shipped feed stays as it is; its replica belongs to the user, keeps
// what the original does not give as not given, and can be changed and
// deleted.
TEST_F(FeedRegistryTest, AStandardFeedIsReadOnlyWhileItsReplicaIsNot) {
  FeedRegistryWindow& w = Open();
  EXPECT_GT(w.Feeds().QuantidadeRegistros(), 200);
  Capture(w, QStringLiteral("alimentos"));
  const int original = Row(kAlfalfaCubes);
  ASSERT_GE(original, 0);
  w.Feeds().SetRegistroAtual(original);
  // Not given is shown as such in the grid.
  QTableView* grid = w.Grade()->Visao();
  const QModelIndex nnp = w.Feeds().Modelo()->index(original, w.Feeds().Column(QStringLiteral("NNP")));
  auto* shown = qobject_cast<FeedContentDelegate*>(grid->itemDelegateForColumn(nnp.column()));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->displayText(nnp.data(Qt::EditRole), QLocale()), QStringLiteral("—"));
  const QModelIndex cp = nnp.siblingAtColumn(w.Feeds().Column(QStringLiteral("PB")));
  EXPECT_EQ(shown->displayText(cp.data(Qt::EditRole), QLocale()), QStringLiteral("18,08"));

  {  // "Alterar" offers the copy; declining changes nothing.
    MessageBoxAnswerer no({QStringLiteral("Não")});
    w.EditRecordAction()->trigger();
    ASSERT_EQ(no.texts.size(), 1);
    EXPECT_EQ(no.texts[0], QStringLiteral("O alimento Alfafa em cubos não pode ser alterado por ser um alimento "
                                          "padrão. Deseja replicá-lo?"));
    EXPECT_FALSE(w.Feeds().EmEdicao());
  }
  {  // Deleting it is refused before the question.
    MessageBoxAnswerer ok({QStringLiteral("OK")});
    w.DeleteRecordAction()->trigger();
    EXPECT_EQ(ok.texts, QStringList{QStringLiteral("Um alimento padrão não pode ser excluido.")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO WHERE ID_ALIMENTO = ?"), {kAlfalfaCubes}), 1);
  }
  {  // "Sim" replicates it.
    MessageBoxAnswerer yes({QStringLiteral("Sim")});
    w.EditRecordAction()->trigger();
  }
  ASSERT_TRUE(w.Feeds().EmEdicao());
  EXPECT_EQ(w.PaginaAtiva(), StandardWindow::kPaginaCadastro);
  EXPECT_EQ(w.Name()->text(), QStringLiteral("Alfafa em cubos 1"));
  EXPECT_EQ(w.Content(QStringLiteral("NNP"))->text(), QString());
  EXPECT_EQ(w.Content(QStringLiteral("PB"))->text(), QStringLiteral("18,08"));
  Capture(w, QStringLiteral("alimento"));
  {
    MessageBoxAnswerer none({});
    ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  }
  const QVariant copy =
      Scalar(QStringLiteral("SELECT ID_ALIMENTO FROM ALIMENTO WHERE NOME_ALIMENTO = 'Alfafa em cubos 1'"));
  ASSERT_TRUE(copy.isValid());
  EXPECT_EQ(Stored(QStringLiteral("TIPO_REGISTRO"), copy).toInt(), 2);
  for (const char* column : {"TIPO_ALIMENTO", "MS", "NDT", "PB", "FE", "NNP", "VITAMINA_A"})
    EXPECT_DOUBLE_EQ(Stored(QString::fromLatin1(column), copy).toDouble(),
                     Stored(QString::fromLatin1(column), kAlfalfaCubes).toDouble())
        << column;
  EXPECT_EQ(Stored(QStringLiteral("NNP"), copy).toDouble(), kNotGiven);

  // The replica is the user's: changed in place (a content cleared is not
  // given, not 0), then deleted.
  w.Feeds().SetRegistroAtual(Row(copy));
  {
    MessageBoxAnswerer noBox({});
    w.EditRecordAction()->trigger();
    EXPECT_TRUE(noBox.texts.isEmpty());
  }
  ASSERT_TRUE(w.Feeds().EmEdicao());
  Type(w.Content(QStringLiteral("PB")), QStringLiteral("20,5"));
  Type(w.Content(QStringLiteral("FE")), QString());
  ASSERT_TRUE(w.Salvar());
  EXPECT_DOUBLE_EQ(Stored(QStringLiteral("PB"), copy).toDouble(), 20.5);
  EXPECT_EQ(Stored(QStringLiteral("FE"), copy).toDouble(), kNotGiven);
  EXPECT_DOUBLE_EQ(Stored(QStringLiteral("PB"), kAlfalfaCubes).toDouble(), 18.08);
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO WHERE ID_ALIMENTO = ?"), {copy}), 0);
}

TEST_F(FeedRegistryTest, ANameDifferingOnlyInCaseIsRefused) {
  FeedRegistryWindow& w = Open();
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO"));
  w.NewRecordAction()->trigger();
  FillNewFeed(QStringLiteral("MILHO GRÃO"));
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Já existe um alimento cadastrado com o nome informado.")});
    EXPECT_EQ(w.focusWidget(), w.Name());
    EXPECT_TRUE(w.Feeds().EmEdicao());
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO")), before);
  Type(w.Name(), QStringLiteral("Milho grão da fazenda"));
  MessageBoxAnswerer none({});
  ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  const QVariant key = Scalar(QStringLiteral("SELECT ID_ALIMENTO FROM ALIMENTO WHERE NOME_ALIMENTO = ?"),
                              {QStringLiteral("Milho grão da fazenda")});
  EXPECT_DOUBLE_EQ(Stored(QStringLiteral("MS"), key).toDouble(), 88.5);
  EXPECT_DOUBLE_EQ(Stored(QStringLiteral("PB"), key).toDouble(), 9.5);
  EXPECT_EQ(Stored(QStringLiteral("TIPO_ALIMENTO"), key).toInt(), 2);
  // What was not typed is not given.
  EXPECT_EQ(Stored(QStringLiteral("EE"), key).toDouble(), kNotGiven);
  EXPECT_EQ(Stored(QStringLiteral("ZN"), key).toDouble(), kNotGiven);
}

// The dialog that names a feed made elsewhere proposes the name followed by
// the count of feeds beginning with it, and accepts only a new name.
TEST_F(FeedRegistryTest, TheNameDialogProposesAFreeNameAndRefusesATakenOne) {
  {
    FeedNameDialog dialog(*conexao_, QStringLiteral("Milho grão"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cadastrar alimento"));
    EXPECT_EQ(dialog.Editor()->text(), QStringLiteral("Milho grão 2"));
    dialog.Editor()->setText(QStringLiteral("milho GRÃO úmido"));
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    dialog.accept();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Já existe um alimento cadastrado com o nome informado.")});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.Editor()->setText(QStringLiteral("  Milho grão reidratado "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.NomeAlimento(), QStringLiteral("Milho grão reidratado"));
  }
  QTimer::singleShot(50, [] {
    if (auto* dialog = qobject_cast<FeedNameDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  EXPECT_EQ(AskNewFeedName(*conexao_, QStringLiteral("Ração"), nullptr), QStringLiteral("-1"));
}

// Contents a feed cannot physically have are refused with the editor
// focused, and nothing is stored.
TEST_F(FeedRegistryTest, ContentsOutsideTheirRangeAreRefused) {
  FeedRegistryWindow& w = Open();
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO"));
  const struct {
    const char* column;
    const char* typed;
    const char* message;
  } cases[] = {
      {"MS", "0", "O campo MS (%) deve ser maior que 0 e no máximo 100."},
      {"MS", "100,5", "O campo MS (%) deve ser maior que 0 e no máximo 100."},
      {"EE", "-2", "O campo EE (% da MS) deve estar entre 0 e 100."},
      {"PDR", "120", "O campo PDR (% da PB) deve estar entre 0 e 100."},
      {"CA", "abc", "O campo Ca (% da MS) deve ser um número."},
      {"NDT", "", "O campo NDT (% da MS) deve ser informado."},
      {"ZN", "-0,5", "O campo Zn (mg/kg MS) deve estar entre 0 e 1000000."},
  };
  w.NewRecordAction()->trigger();
  FillNewFeed(QStringLiteral("Mistura de teste"));
  for (const auto& c : cases) {
    const QString column = QString::fromLatin1(c.column);
    FeedContentEdit* editor = w.Content(column);
    const QString good = editor->text();
    Type(editor, QString::fromUtf8(c.typed));
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar()) << c.column << " " << c.typed;
    EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(c.message)}) << c.column << " " << c.typed;
    EXPECT_EQ(w.focusWidget(), editor) << c.column;
    Type(editor, good);
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO")), before);
  MessageBoxAnswerer none({});
  EXPECT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO")), before + 1);
}

TEST_F(FeedRegistryTest, TheSearchFindsByNameAndClassWithWildcardsTakenLiterally) {
  FeedRegistryWindow& w = Open();
  Exec(QStringLiteral("INSERT INTO ALIMENTO (ID_ALIMENTO, TIPO_ALIMENTO, NOME_ALIMENTO, MS, TIPO_REGISTRO) "
                      "VALUES (9001, 4, 'Sal 50% fosfato', 99, 2)"));
  const struct {
    const char* name;
    int feedClass;
    int expected;  // -1: count as the database does
  } cases[] = {{"milho", 0, -1}, {"MILHO", 2, -1}, {"%", 0, 1}, {"_", 0, 0}, {"", 4, -1}};
  for (const auto& c : cases) {
    w.SearchName()->setText(QString::fromUtf8(c.name));
    if (c.feedClass) Choose(w.SearchClass(), c.feedClass);
    else Choose(w.SearchClass(), QVariant());
    w.SearchButton()->click();
    int expected = c.expected;
    if (expected < 0)
      expected = Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO WHERE LOWER(NOME_ALIMENTO) LIKE ? "
                                      "AND (CAST(? AS INTEGER) = 0 OR TIPO_ALIMENTO = ?)"),
                       {QStringLiteral("%%1%").arg(QString::fromUtf8(c.name).toLower()), c.feedClass, c.feedClass});
    EXPECT_EQ(w.Feeds().QuantidadeRegistros(), expected) << c.name << " " << c.feedClass;
    if (c.expected < 0) {
      EXPECT_GT(expected, 0) << c.name;
    }
    for (int r = 0; r < w.Feeds().QuantidadeRegistros(); ++r) {
      EXPECT_TRUE(w.Feeds().Text(r, QStringLiteral("NOME_ALIMENTO")).contains(QString::fromUtf8(c.name), Qt::CaseInsensitive));
      if (c.feedClass) {
        EXPECT_EQ(w.Feeds().Value(r, QStringLiteral("TIPO_ALIMENTO")).toInt(), c.feedClass);
      }
    }
  }
}

// A feed a scenario still describes its pasture with is not deleted: the
// refusal names the scenario, and the feed stays.
TEST_F(FeedRegistryTest, AFeedScenariosUseIsNotDeleted) {
  Exec(QStringLiteral("INSERT INTO ALIMENTO (ID_ALIMENTO, TIPO_ALIMENTO, NOME_ALIMENTO, MS, TIPO_REGISTRO) "
                      "VALUES (9002, 1, 'Folha de teste', 25, 2)"));
  Exec(QStringLiteral("INSERT INTO FRACAO (ID_CENARIO, ID_CULTURA, ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO) "
                      "VALUES (?, 1, 9002, 170, 171)"),
       {kCenarioSeca});
  FeedRegistryWindow& w = Open();
  w.Feeds().SetRegistroAtual(Row(9002));
  ErrorDialogReader errors;
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_EQ(errors.messages[0],
            QStringLiteral("Registro não pode ser excluído pois está sendo utilizado na configuração de outros "
                           "cenários.\nUsado por: cenário Recria a pasto com proteinado na seca."))
      << errors.messages[0].toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO WHERE ID_ALIMENTO = 9002")), 1);
  EXPECT_GE(Row(9002), 0);
}

// A save the database refuses leaves nothing behind.
TEST_F(FeedRegistryTest, ARefusedSaveStoresNothing) {
  Exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ALIMENTO 'alimento recusado'"));
  Exec(QStringLiteral("CREATE TRIGGER T_TESTE_ALIMENTO FOR ALIMENTO BEFORE INSERT AS BEGIN "
                      "EXCEPTION E_TESTE_ALIMENTO; END"));
  FeedRegistryWindow& w = Open();
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO"));
  w.NewRecordAction()->trigger();
  FillNewFeed(QStringLiteral("Recusado"));
  ErrorDialogReader errors;
  EXPECT_FALSE(w.Salvar());
  EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Não foi possível incluir o registro.")});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ALIMENTO")), before);
}

// The search grid shows the contents under the bands of their groups: each
// band spans exactly its group's columns, side by side, in the order of
// the edit page; the name and class columns have none.
TEST_F(FeedRegistryTest, TheSearchGridGroupsTheContentsUnderBands) {
  FeedRegistryWindow& w = Open();
  FeedBandHeader* header = w.Bands();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(w.Grade()->Visao()->horizontalHeader(), header);
  const QStringList captions{QStringLiteral("Energia (Teores na MS, %)"),
                             QStringLiteral("Fibras (Teores na MS, %)"),
                             QStringLiteral("Frações Proteicas"),
                             QStringLiteral("Macrominerais (Teores na MS, %)"),
                             QStringLiteral("Microminerais (Teores na MS, mg/kg)"),
                             QStringLiteral("Vitaminas na MS (UI/kg)")};
  const QList<FeedBandHeader::Band> bands = header->Bands();
  QStringList drawn;
  for (const auto& band : bands) drawn << band.caption;
  EXPECT_EQ(drawn, captions);
  int covered = 0;
  for (const auto& band : bands) {
    QStringList under, expected;
    for (int v = band.first_visual; v <= band.last_visual; ++v)
      if (!header->isSectionHidden(header->logicalIndex(v)))
        under << w.Feeds().Columns()[header->logicalIndex(v)].name;
    for (const FeedNutrient& n : FeedNutrients())
      if (FeedBandCaption(QString::fromUtf8(n.group)) == band.caption) expected << QString::fromLatin1(n.column);
    EXPECT_EQ(under, expected) << band.caption.toStdString();
    covered += under.size();
  }
  EXPECT_EQ(covered, FeedNutrients().size());
  EXPECT_TRUE(header->BandOf(w.Feeds().Column(QStringLiteral("NOME_ALIMENTO"))).isEmpty());
  // Two lines: the bands above the columns' names.
  QHeaderView plain(Qt::Horizontal);
  plain.setModel(w.Grade()->Visao()->model());
  plain.setFont(header->font());
  EXPECT_GE(header->sizeHint().height(), plain.sizeHint().height() + header->fontMetrics().height());
  Capture(w, QStringLiteral("alimento-faixas"));
}

}  // namespace
}  // namespace ostrelina::testing
