// The price-series registry ("Preços") driven through its window over a
// real embedded database: a series with its prices, the checks of a price
// (value above zero, a date in range, one price per date), names compared
// without regard to case, shipped series protected, and deletions.
#include <gtest/gtest.h>

#include <map>

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QSqlQuery>
#include <QTimer>

#include "app/library/price_import_dialog.h"
#include "app/library/price_records.h"
#include "app/library/quotation_records.h"
#include "app/library/quotation_registry_window.h"
#include "registry_fixture.h"
#include "ui/forms/search_grid.h"

namespace ostrelina::testing {
namespace {

// Fixture holding at most one quotation window, built on the fixture's connection `*conexao_`, so
// that each test drives a window over its own copy of the database.
class QuotationRegistryTest : public RegistryTest {
protected:
  // The window is built on `*conexao_`, so it is released before the base fixture's own teardown
  // runs.
  void TearDown() override {
    window_.reset();
    RegistryTest::TearDown();
  }
  // Replaces any earlier window. Processing events after `show()` lets pending layout and focus
  // work finish before the test starts triggering actions.
  QuotationRegistryWindow& Open() {
    window_ = std::make_unique<QuotationRegistryWindow>(*conexao_);
    window_->show();
    QApplication::processEvents();
    return *window_;
  }
  // Linear scan of the loaded series for the one whose `ID_COTACAO` equals `key`. It returns -1
  // when that series is not loaded in the window.
  int Row(int key) {
    QuotationRecords& q = window_->Quotations();
    for (int r = 0; r < q.QuantidadeRegistros(); ++r)
      if (q.Value(r, QStringLiteral("ID_COTACAO")).toInt() == key) return r;
    return -1;
  }
  // Types one price row and posts it; the boxes it raised.
  QStringList AddPrice(const QVariant& date, const QVariant& price) {
    // Adding a detail row opens a new price row for editing; the two `SetValue` calls then fill
    // whichever row is current.
    window_->AddDetailAction()->trigger();
    PriceRecords& prices = window_->Prices();
    prices.SetValue(prices.RegistroAtual(), QStringLiteral("DATA_COTACAO"), date);
    prices.SetValue(prices.RegistroAtual(), QStringLiteral("PRECO_VENDA"), price);
    // Every box shown while saving is answered "OK" and its text is collected. An empty result
    // therefore means the row was accepted without any message.
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    window_->SaveDetailAction()->trigger();
    return boxes.texts;
  }
  std::unique_ptr<QuotationRegistryWindow> window_;
};

// The two valid prices, 310.5 and 315, are what the later sum of 625.5 checks.
TEST_F(QuotationRegistryTest, ASeriesIsStoredWithItsPricesAndBadPricesAreRefused) {
  QuotationRegistryWindow& w = Open();
  // A new record must put the focus on the name editor before anything is typed.
  w.NewRecordAction()->trigger();
  EXPECT_EQ(w.focusWidget(), w.Name());
  Type(w.Name(), QStringLiteral("Boi gordo - Campo Grande"));
  EXPECT_TRUE(AddPrice(QDate(2026, 3, 15), 310.5).isEmpty());
  EXPECT_TRUE(AddPrice(QDate(2026, 4, 15), 315).isEmpty());
  struct Case {
    QVariant date, price;
    const char* message;
  };
  // Each case raises exactly one box. 31/12/1899 and 01/01/2101 are one day outside the accepted
  // range, and 15/03/2026 repeats the date of the first price added above, so only the
  // one-price-per-date rule refuses it.
  for (const Case& c : {Case{QDate(2026, 5, 15), 0.0, "O preço deve ser maior que zero."},
                        Case{QDate(2026, 5, 15), -10.0, "O preço deve ser maior que zero."},
                        Case{QDate(2026, 5, 15), QVariant(), "O campo \"Preço (R$/@)\" deve ser informado!"},
                        Case{QVariant(), 300.0, "O campo \"Data\" deve ser informado!"},
                        Case{QDate(1899, 12, 31), 300.0, "A data deve estar entre 01/01/1900 e 31/12/2100."},
                        Case{QDate(2101, 1, 1), 300.0, "A data deve estar entre 01/01/1900 e 31/12/2100."},
                        Case{QDate(2026, 3, 15), 300.0, "Já existe um preço cadastrado na data informada."}}) {
    EXPECT_EQ(AddPrice(c.date, c.price), QStringList{QString::fromUtf8(c.message)});
    // A refused row stays in editing with the focus on the price grid. Cancelling it before the
    // next case keeps each case on a fresh row and leaves only the two valid prices.
    EXPECT_TRUE(w.Prices().EmEdicao()) << c.message;
    EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.PriceGrid()->Visao())) << c.message;
    w.CancelDetailAction()->trigger();
  }
  // Writes a picture only when `OSTRELINA_CAPTURA` is set; otherwise it does nothing.
  Capture(w, QStringLiteral("precos"));
  {
    // Expects no box at all. If saving fails, any texts that were shown are joined into the
    // failure message.
    MessageBoxAnswerer none({});
    ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  }
  // The new series' key is assigned by the database, so it is found again by its name.
  const int key =
      Scalar(QStringLiteral("SELECT ID_COTACAO FROM COTACAO WHERE NOME_COTACAO = 'Boi gordo - Campo Grande'")).toInt();
  // `Count` only converts the first column to an int, so this reads `TIPO_COTACAO` itself. A
  // series made in the window is stored with 2, the same type the next test gives its hand-made
  // user series.
  EXPECT_EQ(Count(QStringLiteral("SELECT TIPO_COTACAO FROM COTACAO WHERE ID_COTACAO = ?"), {key}), 2);
  // Only the two valid prices are stored; the cancelled cases left nothing behind.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRECO WHERE ID_COTACAO = ?"), {key}), 2);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT SUM(PRECO_VENDA) FROM PRECO WHERE ID_COTACAO = ?"), {key}).toDouble(),
                   625.5);

  // Moving a price to another date and removing the other one.
  w.Quotations().SetRegistroAtual(Row(key));
  // Editing reloads the series' prices, which must be exactly the two stored above.
  w.EditRecordAction()->trigger();
  PriceRecords& prices = w.Prices();
  ASSERT_EQ(prices.QuantidadeRegistros(), 2);
  // Whichever price is row 0 is moved to 15/02/2026, and row 1 is then deleted. That is why a
  // single price dated 15/02/2026 is expected afterwards.
  prices.SetRegistroAtual(0);
  prices.Editar();
  prices.SetValue(0, QStringLiteral("DATA_COTACAO"), QDate(2026, 2, 15));
  // Posts the changed row before the current row moves.
  w.SaveDetailAction()->trigger();
  prices.SetRegistroAtual(1);
  w.DeleteDetailAction()->trigger();
  // Neither change reaches the database until `Salvar` writes them.
  ASSERT_TRUE(w.Salvar());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRECO WHERE ID_COTACAO = ?"), {key}), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DATA_COTACAO FROM PRECO WHERE ID_COTACAO = ?"), {key}).toDate(),
            QDate(2026, 2, 15));

  // Deleted with its prices.
  w.Quotations().SetRegistroAtual(Row(key));
  // The deletion question is answered "Sim". The series' prices must disappear from `PRECO`
  // together with the series itself.
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COTACAO WHERE ID_COTACAO = ?"), {key}), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRECO WHERE ID_COTACAO = ?"), {key}), 0);
}

// Series 1 is one of the shipped series; series 500 is a user series made in use by a quotation
// group.
TEST_F(QuotationRegistryTest, ShippedSeriesAreProtectedAndUsedSeriesAreNotDeleted) {
  // A user series that a quotation group prices with.
  Exec(QStringLiteral("INSERT INTO COTACAO (ID_COTACAO, NOME_COTACAO, TIPO_COTACAO) VALUES (500, 'Minha praça', 2)"));
  // Points quotation group 1 at series 500, so deleting that series must be refused.
  Exec(QStringLiteral("UPDATE GRUPO_CATEGORIA SET ID_COTACAO = 500 WHERE ID_GRUPO_COTACAO = 1"));
  // The group's name, trimmed, is what the refusal message must end with.
  const QString group =
      Scalar(QStringLiteral("SELECT NOME_GRUPO_COTACAO FROM GRUPO_COTACAO WHERE ID_GRUPO_COTACAO = 1")).toString().trimmed();
  QuotationRegistryWindow& w = Open();
  // A shipped series can be selected and its prices are shown, but both editing and deleting are
  // disabled.
  w.Quotations().SetRegistroAtual(Row(1));
  ASSERT_TRUE(w.Quotations().IsStandard(Row(1)));
  EXPECT_FALSE(w.EditRecordAction()->isEnabled());
  EXPECT_FALSE(w.DeleteRecordAction()->isEnabled());
  EXPECT_GT(w.Prices().QuantidadeRegistros(), 0);

  // A name already taken, in another case.
  w.NewRecordAction()->trigger();
  // "MINHA PRAÇA" differs from the stored "Minha praça" only in case, accented letter included,
  // and must still count as taken.
  Type(w.Name(), QStringLiteral("MINHA PRAÇA"));
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Já existe uma cotação cadastrada com o nome informado.")});
  }
  // A blank name gives its own message and sends the focus back to the name editor.
  Type(w.Name(), QString());
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("O campo Nome deve ser informado.")});
    EXPECT_EQ(w.focusWidget(), w.Name());
  }
  // Discards the unsaved new record before series 500 is selected.
  w.CancelRecordAction()->trigger();

  w.Quotations().SetRegistroAtual(Row(500));
  // The reader must exist before the trigger: the question is answered "Sim" first, and the error
  // dialog that follows is read and closed while the trigger still runs.
  ErrorDialogReader errors;
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  // Exactly one refusal, ending with the list of groups using the series. The series stays both in
  // the database and in the window.
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].endsWith(QStringLiteral("\nGrupos de cotação: %1.").arg(group)))
      << errors.messages[0].toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COTACAO WHERE ID_COTACAO = 500")), 1);
  EXPECT_GE(Row(500), 0);
}

// Prices copied from the shipped series into a new one: folded into the
// chosen year and scaled; a date already priced takes the imported price.
TEST_F(QuotationRegistryTest, PricesAreImportedFromAnotherQuotation) {
  // Series 1's prices in date order, so the first and last entries are the range the import dialog
  // proposes by default.
  const QList<QPair<QDate, double>> shipped = [&] {
    QList<QPair<QDate, double>> prices;
    QSqlQuery q(conexao_->Conexao());
    q.exec(QStringLiteral("SELECT DATA_COTACAO, PRECO_VENDA FROM PRECO WHERE ID_COTACAO = 1 ORDER BY DATA_COTACAO"));
    while (q.next()) prices.append({q.value(0).toDate(), q.value(1).toDouble()});
    return prices;
  }();
  // At least two prices are needed, because the import is narrowed to the first two dates.
  ASSERT_GE(shipped.size(), 2);
  QuotationRegistryWindow& w = Open();
  w.NewRecordAction()->trigger();
  EXPECT_TRUE(w.ImportAction()->isEnabled());
  Type(w.Name(), QStringLiteral("Importada"));
  // Already priced on the day the first shipped price lands on.
  const QDate first(2030, shipped[0].first.month(), shipped[0].first.day());
  EXPECT_TRUE(AddPrice(first, 1.0).isEmpty());

  // `offered` stays true only while no entry of the dialog's list reads "Importada".
  bool offered = true;
  // The import dialog is modal, so `trigger()` blocks. A timer polling every 5 ms drives the
  // dialog from inside its event loop, then stops and deletes itself on first sight of it so the
  // steps run only once.
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* d = qobject_cast<PriceImportDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    // The receiving quotation is never offered.
    for (int i = 0; i < d->Quotation()->count(); ++i)
      offered = offered && d->Quotation()->itemText(i) != QStringLiteral("Importada");
    // With series 1 chosen, the proposed range spans all of its prices.
    d->Quotation()->SetKey(1);
    EXPECT_EQ(d->Start()->date(), shipped.first().first);
    EXPECT_EQ(d->End()->date(), shipped.last().first);
    // Narrowing the end to the second date limits the import to exactly two prices.
    d->End()->setDate(shipped[1].first);
    // A two-digit year is refused with the box below, and the dialog stays open for the corrected
    // year.
    d->FirstYear()->setText(QStringLiteral("30"));
    {
      MessageBoxAnswerer boxes({QStringLiteral("OK")});
      d->ImportButton()->click();
      EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("O ano de início deve conter 4 dígitos. Ex: 2008, 1985...")});
    }
    d->FirstYear()->setText(QStringLiteral("2030"));
    // 110 % multiplies each price by 1.1; for example, 200.00 becomes 220.00.
    d->Percentage()->setValue(110);
    d->ImportButton()->click();
  });
  timer->start();
  // Returns only after the timer's steps have run.
  w.ImportAction()->trigger();
  EXPECT_TRUE(offered);
  // The prices of the first two shipped dates, in 2030, raised by 10 %.
  std::map<QDate, double> expected;
  // Each of the first two dates is moved to 2030 by adding the year difference; for example,
  // 15/03/2025 plus 5 years lands on 15/03/2030. The price typed at 1.0 is overwritten, so two
  // entries are expected, not three.
  for (int i = 0; i < 2; ++i)
    expected[shipped[i].first.addYears(2030 - shipped[i].first.year())] = shipped[i].second * 1.1;
  {
    MessageBoxAnswerer none({});
    ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  }
  const int key = Scalar(QStringLiteral("SELECT ID_COTACAO FROM COTACAO WHERE NOME_COTACAO = 'Importada'")).toInt();
  QSqlQuery q(conexao_->Conexao());
  q.prepare(QStringLiteral("SELECT DATA_COTACAO, PRECO_VENDA FROM PRECO WHERE ID_COTACAO = ? ORDER BY DATA_COTACAO"));
  q.addBindValue(key);
  ASSERT_TRUE(q.exec());
  std::map<QDate, double> stored;
  while (q.next()) stored[q.value(0).toDate()] = q.value(1).toDouble();
  // Equal sizes mean no extra date was stored. A tolerance of 0.005 allows for rounding to cents.
  ASSERT_EQ(stored.size(), expected.size());
  for (const auto& [date, price] : expected) { EXPECT_NEAR(stored[date], price, 0.005) << date.toString().toStdString(); }
}

}  // namespace
}  // namespace ostrelina::testing
