// The quotation-group registry ("Cotação") driven through its window over a
// real embedded database: a new group lists every category and is saved
// only once each has a quotation, names are checked, shipped quotations are
// protected, quotations and prices are stored with their own buttons,
// prices are imported, a group's save is one transaction, deletions, and
// the window opened by another one to create a group.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QFont>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "app/library/group_category_records.h"
#include "app/library/group_quotation_records.h"
#include "app/library/library_registries.h"
#include "app/library/price_import_dialog.h"
#include "app/library/price_records.h"
#include "app/library/quotation_group_records.h"
#include "app/library/quotation_group_registry_window.h"
#include "registry_fixture.h"
#include "ui/forms/search_grid.h"

namespace ostrelina::testing {
namespace {

// Runs `step` on the first visible modal window of type W.
template <typename W>
void WhenShown(std::function<void(W&)> step) {
  // The timer is parented to qApp so it outlives this call. It polls every 5 ms because the caller
  // then opens a modal window whose exec() blocks, so the step can only run from the event loop
  // that exec() spins.
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, step] {
    // activeModalWidget() may be absent, of another type, or not yet visible. In those cases
    // qobject_cast gives null or the check fails, and polling goes on until a matching window
    // shows.
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
      // The timer is stopped before the step runs, so a step that spins events or opens further
      // boxes cannot fire it again and run the step twice.
      timer->stop();
      timer->deleteLater();
      step(*w);
    }
  });
  timer->start();
}

// Adds a window over the base fixture's conexao_, plus count helpers and scripted user gestures,
// to the query and typing helpers inherited from RegistryTest.
class QuotationGroupRegistryTest : public RegistryTest {
protected:
  // The window is destroyed before the base TearDown runs, since it was built over conexao_ and
  // must not outlive what the base releases.
  void TearDown() override {
    window_.reset();
    RegistryTest::TearDown();
  }
  // Replaces any earlier window. processEvents lets the work queued by show() finish before a test
  // inspects focus, grids or actions.
  QuotationGroupRegistryWindow& Open() {
    window_ = std::make_unique<QuotationGroupRegistryWindow>(*conexao_);
    window_->show();
    QApplication::processEvents();
    return *window_;
  }
  // Totals of the category and group tables, taken as baselines so a refused save can be shown to
  // have stored nothing.
  int Categories() { return Count(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA")); }
  int Groups() { return Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_COTACAO")); }

  // As when the person ticks the mark of quotation `key` with category row
  // `category` current.
  static void Tick(QuotationGroupRegistryWindow& w, int category, int key) {
    // The category row must be made current first, because the quotation grid's mark belongs to
    // the current category. Ticking without this would assign the quotation to whichever category
    // happened to be current.
    w.Categories().SetRegistroAtual(category);
    GroupQuotationRecords& q = w.Quotations();
    const int row = q.RowOf(key);
    // An ASSERT inside a helper only returns from the helper; the test itself goes on, marked
    // failed.
    ASSERT_GE(row, 0) << "not listed: " << key;
    // Sets the check state on the SELECIONADO cell the way a click on the grid's checkbox would.
    q.Modelo()->setData(q.Modelo()->index(row, q.Column(QStringLiteral("SELECIONADO"))), Qt::Checked,
                        Qt::CheckStateRole);
  }
  // Gives every category the same quotation, so a save can only fail for some other reason.
  static void TickAll(QuotationGroupRegistryWindow& w, int key) {
    for (int r = 0; r < w.Categories().QuantidadeRegistros(); ++r) Tick(w, r, key);
  }
  QStringList Save(QuotationGroupRegistryWindow& w, bool expectSaved) {
    // Every box is answered with "OK" and its text recorded. The texts go into the failure message
    // and are returned so callers can compare the exact wording.
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_EQ(w.Salvar(), expectSaved) << boxes.texts.join(QLatin1Char('|')).toStdString();
    return boxes.texts;
  }
  // Types one price row of the current quotation and saves it.
  QStringList AddPrice(const QVariant& date, const QVariant& price) {
    // The new price row belongs to whichever quotation is current. On refusal the row stays in
    // edit, so callers trigger CancelPriceAction before the next attempt; an empty result means
    // the price was stored.
    window_->IncludePriceAction()->trigger();
    PriceRecords& prices = window_->Prices();
    prices.SetValue(prices.RegistroAtual(), QStringLiteral("DATA_COTACAO"), date);
    prices.SetValue(prices.RegistroAtual(), QStringLiteral("PRECO_VENDA"), price);
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    window_->SavePriceAction()->trigger();
    return boxes.texts;
  }
  // A user quotation typed in the group's window and saved with its button.
  int AddQuotation(const QString& name) {
    window_->IncludeQuotationAction()->trigger();
    GroupQuotationRecords& q = window_->Quotations();
    q.SetValue(q.RegistroAtual(), QStringLiteral("NOME_COTACAO"), name);
    // The key is read before saving: a key already exists once the row is included. Callers use
    // that key to tick, find and query the quotation later.
    const int key = q.Value(q.RegistroAtual(), QStringLiteral("ID_COTACAO")).toInt();
    // An answerer with no answers expects no box at all; any text it records fails the expectation
    // below.
    MessageBoxAnswerer none({});
    window_->SaveQuotationAction()->trigger();
    EXPECT_TRUE(none.texts.isEmpty()) << none.texts.join(QLatin1Char('|')).toStdString();
    return key;
  }
  std::unique_ptr<QuotationGroupRegistryWindow> window_;
};

TEST_F(QuotationGroupRegistryTest, ANewGroupListsEveryCategoryAndIsSavedOnlyWhenEachHasAQuotation) {
  QuotationGroupRegistryWindow& w = Open();
  const int groups = Groups();
  // A new group puts the keyboard on its name field straight away.
  w.NewRecordAction()->trigger();
  EXPECT_EQ(w.focusWidget(), w.Name());
  GroupCategoryRecords& categories = w.Categories();
  // The category grid holds one row per CATEGORIA row, each starting with quotation 0, meaning
  // none yet.
  ASSERT_EQ(categories.QuantidadeRegistros(), Categories());
  for (int r = 0; r < categories.QuantidadeRegistros(); ++r) EXPECT_EQ(categories.QuotationOf(r), 0);
  EXPECT_FALSE(w.Quotations().Marked().isValid());

  // Quotes, % and _ are kept as typed (values are bound, never pasted into SQL).
  const QString name = QStringLiteral("Praça d'Oeste 100% _teste_");
  Type(w.Name(), name);
  // With no category priced, the save names the first category's row. It then makes that row
  // current and focuses the category grid.
  EXPECT_EQ(Save(w, false), QStringList{QStringLiteral("A cotação da categoria Bezerro deve ser informada.")});
  EXPECT_EQ(categories.RegistroAtual(), 0);
  EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.CategoryGrid()->Visao()));

  // Every category but the fourth priced: that one is named and made current.
  const int fourth = 3;
  const QString fourthName = categories.CategoryName(fourth);
  // Even rows get quotation 6 and odd rows get 1, with row 3 left out. For example, rows 0 and 2
  // get 6, rows 1 and 5 get 1, and row 3 gets nothing, so the refusal must name row 3 and move to
  // it.
  for (int r = 0; r < categories.QuantidadeRegistros(); ++r)
    if (r != fourth) Tick(w, r, r % 2 ? 1 : 6);
  EXPECT_EQ(Save(w, false),
            QStringList{QStringLiteral("A cotação da categoria %1 deve ser informada.").arg(fourthName)});
  EXPECT_EQ(categories.RegistroAtual(), fourth);
  // A refused save inserts no group.
  EXPECT_EQ(Groups(), groups);

  // Moving to a priced category marks its quotation, in bold.
  categories.SetRegistroAtual(0);
  GroupQuotationRecords& q = w.Quotations();
  // Row 0 was ticked with 6, so making it current marks 6 and only 6.
  EXPECT_EQ(q.Marked().toInt(), 6);
  EXPECT_TRUE(q.IsMarked(q.RowOf(6)));
  EXPECT_FALSE(q.IsMarked(q.RowOf(1)));
  const auto bold = [&](int key) {
    return q.Modelo()->index(q.RowOf(key), q.Column(QStringLiteral("NOME_COTACAO"))).data(Qt::FontRole).value<QFont>().bold();
  };
  EXPECT_TRUE(bold(6));
  EXPECT_FALSE(bold(1));
  // Row 1 holds quotation 1, so the bold follows the mark away from 6.
  categories.SetRegistroAtual(1);
  EXPECT_EQ(q.Marked().toInt(), 1);
  EXPECT_FALSE(bold(6));

  // Row 3 is odd, so it takes 1 like the other odd rows. Every category is now priced and the save
  // must pass with no box.
  Tick(w, fourth, 1);
  Capture(w, QStringLiteral("grupo-cotacao-edicao"));
  EXPECT_TRUE(Save(w, true).isEmpty());
  // The name is bound as a parameter here too. Finding it proves the quotes, % and _ were stored
  // exactly as typed.
  const int key =
      Scalar(QStringLiteral("SELECT ID_GRUPO_COTACAO FROM GRUPO_COTACAO WHERE NOME_GRUPO_COTACAO = ?"), {name}).toInt();
  ASSERT_GT(key, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_CATEGORIA WHERE ID_GRUPO_COTACAO = ?"), {key}), Categories());
  // Count returns the query's single value; here that is the quotation of the lowest category id,
  // which row 0 was ticked with.
  EXPECT_EQ(Count(QStringLiteral("SELECT ID_COTACAO FROM GRUPO_CATEGORIA WHERE ID_GRUPO_COTACAO = ? AND ID_CATEGORIA = "
                                 "(SELECT MIN(ID_CATEGORIA) FROM CATEGORIA)"),
                  {key}),
            6);
  // The odd rows, the fourth among them.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_CATEGORIA WHERE ID_GRUPO_COTACAO = ? AND ID_COTACAO = 1"),
                  {key}),
            Categories() / 2);

  // The pivot of the saved group: its categories against the union of the
  // dates of quotations 1 and 6, each cell the price of that day.
  w.Groups().SetRegistroAtual(-1);
  for (int r = 0; r < w.Groups().QuantidadeRegistros(); ++r)
    if (w.Groups().Value(r, QStringLiteral("ID_GRUPO_COTACAO")).toInt() == key) w.Groups().SetRegistroAtual(r);
  QTableWidget* pivot = w.Pivot();
  ASSERT_EQ(pivot->rowCount(), Categories());
  // Two leading columns, then one column per distinct price date of quotations 1 and 6 together.
  EXPECT_EQ(pivot->columnCount(),
            2 + Count(QStringLiteral("SELECT COUNT(DISTINCT DATA_COTACAO) FROM PRECO WHERE ID_COTACAO IN (1, 6)")));
  const QDate first = Scalar(QStringLiteral("SELECT MIN(DATA_COTACAO) FROM PRECO WHERE ID_COTACAO = 6")).toDate();
  const double price =
      Scalar(QStringLiteral("SELECT PRECO_VENDA FROM PRECO WHERE ID_COTACAO = 6 AND DATA_COTACAO = ?"), {first}).toDouble();
  int column = -1;
  for (int c = 2; c < pivot->columnCount(); ++c)
    if (pivot->horizontalHeaderItem(c)->text() == first.toString(QStringLiteral("dd/MM/yyyy"))) column = c;
  ASSERT_GE(column, 0);
  EXPECT_EQ(pivot->item(0, 0)->text(), categories.CategoryName(0));
  // Cells use the Brazilian locale with two decimals, so a price of 301.25 shows as "301,25".
  EXPECT_EQ(pivot->item(0, column)->text(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(price, 'f', 2));
  Capture(w, QStringLiteral("grupo-cotacao"));
}

TEST_F(QuotationGroupRegistryTest, BadNamesAreRefusedWithTheNameFocusedAndNothingStored) {
  QuotationGroupRegistryWindow& w = Open();
  const int groups = Groups();
  // The taken name is trimmed so the duplicate cases below are built from the bare name.
  const QString taken =
      Scalar(QStringLiteral("SELECT NOME_GRUPO_COTACAO FROM GRUPO_COTACAO WHERE ID_GRUPO_COTACAO = 1")).toString().trimmed();
  const QString duplicate = QStringLiteral("Já existe um grupo de cotação cadastrado com o nome informado.");
  struct Case {
    QString name;
    QStringList boxes;  // on entering the name, then on saving
  };
  // Each case gets the box sequence listed with it. The duplicate check ignores letter case and
  // leading blanks: the upper-case name and the blank-prefixed lower-case name are both refused.
  for (const Case& c : {Case{QString(), {QStringLiteral("O campo Nome deve ser informado.")}},
                        Case{QStringLiteral("   "), {QStringLiteral("O campo Nome deve ser informado.")}},
                        Case{QString(81, QLatin1Char('x')),
                             {QStringLiteral("O nome do grupo de cotação deve ter no máximo 80 caracteres.")}},
                        Case{taken.toUpper(), {duplicate, duplicate}},
                        Case{QStringLiteral("  ") + taken.toLower(), {duplicate, duplicate}}}) {
    w.NewRecordAction()->trigger();
    // Every category is ticked so that the name is the only thing wrong.
    TickAll(w, 2);
    // Two answers cover the most boxes any case raises: one on entering the name and one on
    // saving.
    MessageBoxAnswerer boxes({QStringLiteral("OK"), QStringLiteral("OK")});
    Type(w.Name(), c.name);
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts, c.boxes) << c.name.toStdString();
    // After a refusal the group stays in edit with focus back on the name. Cancelling resets the
    // window for the next case.
    EXPECT_TRUE(w.Groups().EmEdicao());
    EXPECT_EQ(w.focusWidget(), w.Name()) << c.name.toStdString();
    w.CancelRecordAction()->trigger();
  }
  EXPECT_EQ(Groups(), groups);
}

TEST_F(QuotationGroupRegistryTest, ShippedQuotationsAreAssignedButKeepNameAndPricesAndUserOnesAreStoredAtOnce) {
  QuotationGroupRegistryWindow& w = Open();
  w.NewRecordAction()->trigger();
  GroupQuotationRecords& q = w.Quotations();
  // A shipped quotation: name not typed in, no price actions, no deletion.
  q.SetRegistroAtual(q.RowOf(1));
  EXPECT_FALSE(w.IncludePriceAction()->isEnabled());
  EXPECT_FALSE(w.ImportPriceAction()->isEnabled());
  EXPECT_FALSE(w.DeletePriceAction()->isEnabled());
  const auto typeName = [&](int key) {
    QTableView* view = w.QuotationGrid()->Visao();
    // The grid shows a sort/filter proxy, so the source index must be mapped before asking the
    // view to open an editor.
    auto* shown = qobject_cast<QSortFilterProxyModel*>(view->model());
    ASSERT_NE(shown, nullptr);
    view->edit(shown->mapFromSource(q.Modelo()->index(q.RowOf(key), q.Column(QStringLiteral("NOME_COTACAO")))));
  };
  typeName(1);
  // No editor opens on a shipped quotation's name, so its records never enter edit.
  EXPECT_FALSE(q.EmEdicao());
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    w.DeleteQuotationAction()->trigger();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Não é possível excluir uma cotação padrão!")});
  }
  // The refused deletion leaves the shipped quotation in COTACAO.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COTACAO WHERE ID_COTACAO = 1")), 1);

  // A user quotation is stored by its own "Salvar" while the group is open,
  // and its name can be typed in again.
  const int mine = AddQuotation(QStringLiteral("Praça própria"));
  // The stored type is checked to be 2 for a quotation added through the window.
  EXPECT_EQ(Count(QStringLiteral("SELECT TIPO_COTACAO FROM COTACAO WHERE ID_COTACAO = ?"), {mine}), 2);
  typeName(mine);
  // A user quotation's name cell opens an editor. While it is in edit, prices cannot be included.
  EXPECT_TRUE(q.EmEdicao());
  EXPECT_FALSE(w.IncludePriceAction()->isEnabled());
  w.CancelQuotationAction()->trigger();
  EXPECT_FALSE(q.EmEdicao());
  ASSERT_EQ(q.Value(q.RegistroAtual(), QStringLiteral("ID_COTACAO")).toInt(), mine);
  // Once the edit is cancelled, the stored user quotation is current and its price actions are
  // enabled.
  EXPECT_TRUE(w.IncludePriceAction()->isEnabled());
  EXPECT_TRUE(w.ImportPriceAction()->isEnabled());
  {
    // Its name is unique whatever the case.
    w.IncludeQuotationAction()->trigger();
    // The upper-case spelling of the existing name is refused. Cancelling discards the new row,
    // after which the user quotation is made current again.
    q.SetValue(q.RegistroAtual(), QStringLiteral("NOME_COTACAO"), QStringLiteral("PRAÇA PRÓPRIA"));
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    w.SaveQuotationAction()->trigger();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Já existe uma cotação cadastrada com o nome informado.")});
    w.CancelQuotationAction()->trigger();
    q.SetRegistroAtual(q.RowOf(mine));
  }

  // Its prices: bad ones refused with the grid focused, good ones stored at once.
  struct Case {
    QVariant date, price;
    const char* message;
  };
  // Zero and negative prices, a date before 1900 and a missing date are each refused with their
  // own box. The price grid keeps focus, and the row is cancelled before the next case.
  for (const Case& c : {Case{QDate(2026, 5, 15), 0.0, "O preço deve ser maior que zero."},
                        Case{QDate(2026, 5, 15), -1.0, "O preço deve ser maior que zero."},
                        Case{QDate(1899, 12, 31), 300.0, "A data deve estar entre 01/01/1900 e 31/12/2100."},
                        Case{QVariant(), 300.0, "O campo \"Data\" deve ser informado!"}}) {
    EXPECT_EQ(AddPrice(c.date, c.price), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.PriceGrid()->Visao())) << c.message;
    w.CancelPriceAction()->trigger();
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRECO WHERE ID_COTACAO = ?"), {mine}), 0);
  EXPECT_TRUE(AddPrice(QDate(2026, 5, 15), 301.25).isEmpty());
  EXPECT_TRUE(AddPrice(QDate(2026, 6, 15), 305.0).isEmpty());
  // A second price on a date that already has one is refused. 301.25 + 305.0 = 606.25 then shows
  // both good prices were stored and the refused 1.0 was not.
  EXPECT_EQ(AddPrice(QDate(2026, 6, 15), 1.0),
            QStringList{QStringLiteral("Já existe um preço cadastrado na data informada.")});
  w.CancelPriceAction()->trigger();
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT SUM(PRECO_VENDA) FROM PRECO WHERE ID_COTACAO = ?"), {mine}).toDouble(),
                   606.25);
  w.Prices().SetRegistroAtual(0);
  // Deleting the current price row removes it from PRECO at once, leaving one.
  w.DeletePriceAction()->trigger();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRECO WHERE ID_COTACAO = ?"), {mine}), 1);

  // The shipped quotation prices every category; the group is saved with it.
  Type(w.Name(), QStringLiteral("Só São Paulo"));
  TickAll(w, 1);
  EXPECT_TRUE(Save(w, true).isEmpty());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_CATEGORIA G JOIN GRUPO_COTACAO C ON C.ID_GRUPO_COTACAO = "
                                 "G.ID_GRUPO_COTACAO WHERE C.NOME_GRUPO_COTACAO = 'Só São Paulo' AND G.ID_COTACAO = 1")),
            Categories());

  // A user quotation no group uses goes with its prices; one in use stays.
  w.EditRecordAction()->trigger();
  q.SetRegistroAtual(q.RowOf(mine));
  w.DeleteQuotationAction()->trigger();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COTACAO WHERE ID_COTACAO = ?"), {mine}), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRECO WHERE ID_COTACAO = ?"), {mine}), 0);
  EXPECT_LT(q.RowOf(mine), 0);
  const int used = AddQuotation(QStringLiteral("Em uso"));
  // Group 2 is pointed at the new quotation directly in the database, outside the window.
  Exec(QStringLiteral("UPDATE GRUPO_CATEGORIA SET ID_COTACAO = %1 WHERE ID_GRUPO_COTACAO = 2").arg(used));
  q.SetRegistroAtual(q.RowOf(used));
  ErrorDialogReader errors;
  // The deletion is refused through an error dialog naming the group table that uses the
  // quotation. The quotation stays, and the group stays in edit.
  w.DeleteQuotationAction()->trigger();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].contains(QStringLiteral("Grupos de cotação"))) << errors.messages[0].toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COTACAO WHERE ID_COTACAO = ?"), {used}), 1);
  EXPECT_TRUE(w.Groups().EmEdicao());
}

TEST_F(QuotationGroupRegistryTest, PricesAreImportedIntoAGroupsQuotationAndStoredAtOnce) {
  QuotationGroupRegistryWindow& w = Open();
  w.NewRecordAction()->trigger();
  const int mine = AddQuotation(QStringLiteral("Importada no grupo"));
  const int shipped = Count(QStringLiteral("SELECT COUNT(*) FROM PRECO WHERE ID_COTACAO = 2"));
  const QDate last = Scalar(QStringLiteral("SELECT MAX(DATA_COTACAO) FROM PRECO WHERE ID_COTACAO = 2")).toDate();
  const double lastPrice =
      Scalar(QStringLiteral("SELECT PRECO_VENDA FROM PRECO WHERE ID_COTACAO = 2 AND DATA_COTACAO = ?"), {last}).toDouble();
  // The step is registered before the trigger, because the import dialog is modal and blocks until
  // closed. KeyChosen is emitted as a pick in the dialog would, choosing source quotation 2, year
  // 2040 and 50%.
  WhenShown<PriceImportDialog>([](PriceImportDialog& d) {
    d.Quotation()->SetKey(2);
    emit d.Quotation()->KeyChosen();
    d.FirstYear()->setText(QStringLiteral("2040"));
    d.Percentage()->setValue(50);
    d.ImportButton()->click();
  });
  w.ImportPriceAction()->trigger();
  // The source spans two years folded into one: a price per day and month.
  const int days = Count(QStringLiteral("SELECT COUNT(DISTINCT EXTRACT(MONTH FROM DATA_COTACAO) * 100 + "
                                        "EXTRACT(DAY FROM DATA_COTACAO)) FROM PRECO WHERE ID_COTACAO = 2"));
  ASSERT_GT(shipped, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRECO WHERE ID_COTACAO = ?"), {mine}), days);
  // The source's last date, moved to 2040 with the same month and day, holds half its price. The
  // 0.005 tolerance allows for rounding to cents.
  EXPECT_NEAR(Scalar(QStringLiteral("SELECT PRECO_VENDA FROM PRECO WHERE ID_COTACAO = ? AND DATA_COTACAO = ?"),
                     {mine, QDate(2040, last.month(), last.day())})
                  .toDouble(),
              lastPrice / 2, 0.005);
  // The price grid already shows every imported row, with no reload.
  EXPECT_EQ(w.Prices().QuantidadeRegistros(), days);
}

// A quotation deleted after it was assigned leaves its categories without
// one: the save names the first of them instead of failing in the database.
TEST_F(QuotationGroupRegistryTest, AQuotationDeletedAfterItWasAssignedIsNamedOnSaving) {
  QuotationGroupRegistryWindow& w = Open();
  const int groups = Groups();
  w.NewRecordAction()->trigger();
  Type(w.Name(), QStringLiteral("Com praça apagada"));
  // The quotation is stored at once, so deleting it below really removes it from COTACAO while
  // every category still points at its key.
  const int gone = AddQuotation(QStringLiteral("Efêmera"));
  TickAll(w, gone);
  GroupQuotationRecords& q = w.Quotations();
  q.SetRegistroAtual(q.RowOf(gone));
  w.DeleteQuotationAction()->trigger();
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COTACAO WHERE ID_COTACAO = ?"), {gone}), 0);
  // The save names the first category row left pointing at the vanished quotation and makes that
  // row current, instead of letting the insert fail.
  EXPECT_EQ(Save(w, false), QStringList{QStringLiteral("Não foi informado a praça para a categoria %1.")
                                            .arg(w.Categories().CategoryName(0))});
  EXPECT_EQ(w.Categories().RegistroAtual(), 0);
  EXPECT_EQ(Groups(), groups);
}

// A refusal half-way through the save (here a trigger refusing the last
// category's row) leaves neither the group, nor its categories, nor the
// quotation typed for it.
TEST_F(QuotationGroupRegistryTest, AGroupSaveIsOneTransaction) {
  // The exception and trigger are created before the window opens. The trigger refuses only the
  // category with the highest id, so earlier inserts of the same save succeed before the failure.
  Exec(QStringLiteral("CREATE EXCEPTION E_FALHA_INJETADA 'falha injetada'"));
  Exec(QStringLiteral("CREATE TRIGGER T_FALHA_INJETADA FOR GRUPO_CATEGORIA BEFORE INSERT AS BEGIN "
                      "IF (NEW.ID_CATEGORIA = (SELECT MAX(ID_CATEGORIA) FROM CATEGORIA)) THEN "
                      "EXCEPTION E_FALHA_INJETADA; END"));
  QuotationGroupRegistryWindow& w = Open();
  const int groups = Groups();
  w.NewRecordAction()->trigger();
  Type(w.Name(), QStringLiteral("Nunca gravado"));
  // The quotation is typed but not saved with its own button. Its key exists already, so it can be
  // ticked, and it is written only as part of the group's save.
  w.IncludeQuotationAction()->trigger();
  GroupQuotationRecords& q = w.Quotations();
  q.SetValue(q.RegistroAtual(), QStringLiteral("NOME_COTACAO"), QStringLiteral("Praça pendente"));
  const int pending = q.Value(q.RegistroAtual(), QStringLiteral("ID_COTACAO")).toInt();
  TickAll(w, pending);
  ErrorDialogReader errors;
  // The failure raises no message box, only one error dialog.
  EXPECT_TRUE(Save(w, false).isEmpty());
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_EQ(Groups(), groups);
  // The quotation is absent both by key and by name, so its insert was rolled back with the
  // group's.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COTACAO WHERE ID_COTACAO = ? OR NOME_COTACAO = 'Praça pendente'"),
                  {pending}),
            0);
  // No GRUPO_CATEGORIA row points at a missing group, so the rows inserted before the trigger
  // fired are gone too.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_CATEGORIA WHERE ID_GRUPO_COTACAO NOT IN "
                                 "(SELECT ID_GRUPO_COTACAO FROM GRUPO_COTACAO)")),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_CATEGORIA WHERE ID_COTACAO = ?"), {pending}), 0);
}

TEST_F(QuotationGroupRegistryTest, AGroupIsDeletedWithItsCategoriesUnlessAScenarioUsesIt) {
  // Group 900 is inserted directly, with every category on quotation 3, and no scenario refers to
  // it.
  Exec(QStringLiteral("INSERT INTO GRUPO_COTACAO (ID_GRUPO_COTACAO, NOME_GRUPO_COTACAO) VALUES (900, 'Descartável')"));
  Exec(QStringLiteral("INSERT INTO GRUPO_CATEGORIA (ID_GRUPO_COTACAO, ID_CATEGORIA, ID_COTACAO) "
                      "SELECT 900, ID_CATEGORIA, 3 FROM CATEGORIA"));
  // Count reads a single value: the lowest group id that some CENARIO row refers to.
  const int used = Count(QStringLiteral("SELECT MIN(ID_GRUPO_COTACAO) FROM CENARIO WHERE ID_GRUPO_COTACAO > 0"));
  ASSERT_GT(used, 0);
  QuotationGroupRegistryWindow& w = Open();
  const auto select = [&](int key) {
    for (int r = 0; r < w.Groups().QuantidadeRegistros(); ++r)
      if (w.Groups().Value(r, QStringLiteral("ID_GRUPO_COTACAO")).toInt() == key) w.Groups().SetRegistroAtual(r);
    // An ASSERT in a lambda only leaves the lambda; a group not listed still fails the test here.
    ASSERT_EQ(w.Groups().ChaveAtual().toInt(), key);
  };
  select(900);
  EXPECT_EQ(w.Pivot()->rowCount(), Categories());
  {
    // The answerer says "Sim" to the confirmation and ends with its scope, before the second
    // deletion sets up its own.
    MessageBoxAnswerer yes({QStringLiteral("Sim")});
    w.DeleteRecordAction()->trigger();
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_COTACAO WHERE ID_GRUPO_COTACAO = 900")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_CATEGORIA WHERE ID_GRUPO_COTACAO = 900")), 0);

  select(used);
  ErrorDialogReader errors;
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  // A group used by a scenario is refused through one error dialog naming that table, and all its
  // category rows are kept.
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].contains(QStringLiteral("Cenários"))) << errors.messages[0].toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_CATEGORIA WHERE ID_GRUPO_COTACAO = ?"), {used}), Categories());
}

// Another window (the scenario wizard) opens the registry on a new group
// and gets its key back once saved; -1 when the person leaves.
TEST_F(QuotationGroupRegistryTest, AnotherWindowCreatesAGroupAndGetsItsKey) {
  // The registry opens modally and blocks CreateLibraryRecord until it closes, so the step is
  // registered beforehand. The window must start in insert.
  WhenShown<QuotationGroupRegistryWindow>([this](QuotationGroupRegistryWindow& w) {
    EXPECT_TRUE(w.Groups().Estado() == RecordState::dsInsert);
    Type(w.Name(), QStringLiteral("Criado pelo assistente"));
    TickAll(w, 4);
    MessageBoxAnswerer none({});
    w.SaveRecordAction()->trigger();
  });
  // CreateLibraryRecord returns the new group's key once the window saves it.
  const int key = CreateLibraryRecord(LibraryRegistry::QuotationGroup, *conexao_, nullptr, nullptr);
  ASSERT_GT(key, 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT NOME_GRUPO_COTACAO FROM GRUPO_COTACAO WHERE ID_GRUPO_COTACAO = ?"), {key})
                .toString()
                .trimmed(),
            QStringLiteral("Criado pelo assistente"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GRUPO_CATEGORIA WHERE ID_GRUPO_COTACAO = ? AND ID_COTACAO = 4"),
                  {key}),
            Categories());

  const int groups = Groups();
  // Leaving with cancel makes CreateLibraryRecord return -1 and stores no group.
  WhenShown<QuotationGroupRegistryWindow>([](QuotationGroupRegistryWindow& w) { w.CancelRecordAction()->trigger(); });
  EXPECT_EQ(CreateLibraryRecord(LibraryRegistry::QuotationGroup, *conexao_, nullptr, nullptr), -1);
  EXPECT_EQ(Groups(), groups);
}

}  // namespace
}  // namespace ostrelina::testing
