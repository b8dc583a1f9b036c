// The lot, technology and client registries, driven through their windows
// over a real embedded database, and the way another window opens one of
// them on a new record and gets the saved key back.
#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>

#include "app/library/library_registries.h"
#include "app/library/simple_registry_window.h"
#include "registry_fixture.h"

namespace ostrelina::testing {
namespace {

// One registry as the tests drive it: how a valid record is typed, the
// name field, a record scenarios still use.
struct RegistryCase {
  // Also the suffix of the test names and, lower-cased, of the picture file.
  const char* name;
  // Called each time the description is needed; every call builds a new `SimpleRegistry`.
  SimpleRegistry (*registry)();
  // The column whose editor is the name field, looked up through `EditorOf`.
  const char* nameColumn;
  const char* requiredMessage;  // the name left blank
  // Shown when the name equals another record's name, ignoring case.
  const char* duplicateMessage;
  int usedKey;                  // a record that scenarios use
  const char* usedBy;           // one of the scenarios named
};

// Each entry instantiates both parameterized tests once.
const RegistryCase kCases[] = {
    {"Lote", &LotRegistry, "IDENTIFICACAO_LOTE", "O campo \"Nome do Lote\" deve ser informado!",
     "Já existe um lote cadastrado com o nome informado.", 3, "Terminação em confinamento (100 dias)"},
    {"Tecnologia", &TechnologyRegistry, "NOME_TECNOLOGIA", "O campo \"Nome da tecnologia\" deve ser informado!",
     "Já existe uma tecnologia cadastrada com o nome informado.", 1, "Terminação em confinamento (100 dias)"},
    {"Cliente", &ClientRegistry, "NOME_CLIENTE", "O campo \"Nome\" deve ser informado!",
     "Já existe um cliente cadastrado com o nome informado.", 1, "Recria a pasto com proteinado na seca"},
};

// Parameterized over `kCases`; each test reaches its registry through `GetParam()`.
class SimpleRegistriesTest : public RegistryTest, public ::testing::WithParamInterface<RegistryCase> {
protected:
  // The window is released before the base teardown, as in the other registry fixtures.
  void TearDown() override {
    window_.reset();
    RegistryTest::TearDown();
  }
  // Builds the window for the current case's registry and lets pending events run before it is
  // driven.
  SimpleRegistryWindow& Open() {
    window_ = std::make_unique<SimpleRegistryWindow>(*conexao_, GetParam().registry());
    window_->show();
    QApplication::processEvents();
    return *window_;
  }
  // `qobject_cast` yields null if the name column's editor is not a `QLineEdit`.
  QLineEdit* NameEditor() {
    return qobject_cast<QLineEdit*>(window_->EditorOf(QString::fromLatin1(GetParam().nameColumn)));
  }
  // Every choice of the form gets its first entry.
  void FillChoices() {
    for (const RegistryField& field : window_->Records().Registry().fields)
      if (field.kind == RegistryField::Kind::Choice) {
        // Index 1 is taken, so the combo's first item, index 0, is never chosen. `Choose` fails
        // the test if that key was not accepted.
        auto* combo = qobject_cast<LookupCombo*>(window_->EditorOf(field.column));
        Choose(combo, combo->itemData(1));
      }
  }
  // Exact match on the registry's unique column. The name is a bound value, so quotes and
  // wildcards in it are compared as plain text.
  int Rows(const QString& name) {
    const SimpleRegistry registry = GetParam().registry();
    return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(registry.table, registry.unique_column),
                 {name});
  }
  // Scans the loaded records for the registry's key column; returns -1 when the record is absent.
  int RowOf(int key) {
    SimpleRecords& records = window_->Records();
    for (int r = 0; r < records.QuantidadeRegistros(); ++r)
      if (records.Value(r, records.Registry().key).toInt() == key) return r;
    return -1;
  }
  std::unique_ptr<SimpleRegistryWindow> window_;
};

// Walks a new record through a blank name, a name taken in another case, a name that is too long,
// a save, two renames and a deletion.
TEST_P(SimpleRegistriesTest, CreateChangeAndRefuseBadInput) {
  SimpleRegistryWindow& w = Open();
  w.NewRecordAction()->trigger();
  // The first editor, the name, has the focus.
  EXPECT_EQ(w.focusWidget(), NameEditor());
  // Choices are filled first, so the blank name is the only thing the first save can refuse.
  FillChoices();
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(GetParam().requiredMessage)});
    EXPECT_EQ(w.focusWidget(), NameEditor());
  }
  // Names that differ only in case, and names too long, are refused.
  const QString taken = w.Records().Text(0, QString::fromLatin1(GetParam().nameColumn));
  Type(NameEditor(), taken.toUpper());
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(GetParam().duplicateMessage)});
  }
  // 81 characters is one more than the limit the message states, and no such row may reach the
  // table.
  Type(NameEditor(), QString(81, QLatin1Char('n')));
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].endsWith(QStringLiteral("aceita no máximo 80 caracteres.")));
  }
  EXPECT_EQ(Rows(QString(81, QLatin1Char('n'))), 0);
  // Quotes and wildcards are only text.
  const QString name = QStringLiteral("Nome \"d'Ávila\" 50%_");
  Type(NameEditor(), name);
  {
    MessageBoxAnswerer none({});
    ASSERT_TRUE(w.Salvar()) << none.texts.join(QLatin1Char('|')).toStdString();
  }
  EXPECT_EQ(Rows(name), 1);
  Capture(w, QString::fromLatin1(GetParam().name).toLower());

  // Changed: the new name replaces the old one.
  const int key = w.Records().ChaveAtual().toInt();
  w.EditRecordAction()->trigger();
  EXPECT_EQ(w.focusWidget(), NameEditor());
  Type(NameEditor(), QStringLiteral("Renomeado"));
  ASSERT_TRUE(w.Salvar());
  EXPECT_EQ(Rows(name), 0);
  EXPECT_EQ(Rows(QStringLiteral("Renomeado")), 1);
  // Renamed in another case of itself is not a duplicate.
  w.Records().SetRegistroAtual(RowOf(key));
  w.EditRecordAction()->trigger();
  // A case change of the record's own name must not collide with itself.
  Type(NameEditor(), QStringLiteral("RENOMEADO"));
  ASSERT_TRUE(w.Salvar());
  EXPECT_EQ(Rows(QStringLiteral("RENOMEADO")), 1);

  // Deleted after the question.
  w.Records().SetRegistroAtual(RowOf(key));
  // Deletion is confirmed with "Sim". The record must leave both the table and the window's rows.
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  EXPECT_EQ(Rows(QStringLiteral("RENOMEADO")), 0);
  EXPECT_EQ(RowOf(key), -1);
}

TEST_P(SimpleRegistriesTest, WhatScenariosUseIsNotDeleted) {
  SimpleRegistryWindow& w = Open();
  const int row = RowOf(GetParam().usedKey);
  ASSERT_GE(row, 0);
  w.Records().SetRegistroAtual(row);
  // The reader is started before the trigger, so the error dialog shown after the "Sim" answer is
  // read and closed.
  ErrorDialogReader errors;
  MessageBoxAnswerer yes({QStringLiteral("Sim")});
  w.DeleteRecordAction()->trigger();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith(
      QStringLiteral("Registro não pode ser excluído pois está sendo utilizado na configuração de outros cenários.\n"
                     "Cenários: ")));
  EXPECT_TRUE(errors.messages[0].contains(QString::fromUtf8(GetParam().usedBy))) << errors.messages[0].toStdString();
  // The same row index means the record is still listed where it was.
  EXPECT_EQ(RowOf(GetParam().usedKey), row);
  const SimpleRegistry registry = GetParam().registry();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(registry.table, registry.key),
                  {GetParam().usedKey}),
            1);
}

// Test names end in the case names Lote, Tecnologia and Cliente.
INSTANTIATE_TEST_SUITE_P(Library, SimpleRegistriesTest, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

using TechnologyRegistryTest = RegistryTest;

TEST_F(TechnologyRegistryTest, ANewTechnologyStartsWithEveryFactorAt100AndKeepsThemInBounds) {
  SimpleRegistryWindow w(*conexao_, TechnologyRegistry());
  w.show();
  w.NewRecordAction()->trigger();
  // All five factors of a new technology start at 100.
  const QStringList factors{QStringLiteral("FATOR_MANTENCA"), QStringLiteral("FATOR_IMS"),
                            QStringLiteral("FATOR_GANHO_MAGRO"), QStringLiteral("FATOR_PESO_ADULTO"),
                            QStringLiteral("FATOR_EFICIENCIA_RUMINAL")};
  for (const QString& factor : factors)
    EXPECT_DOUBLE_EQ(qobject_cast<QDoubleSpinBox*>(w.EditorOf(factor))->value(), 100.0) << factor.toStdString();
  Type(qobject_cast<QLineEdit*>(w.EditorOf(QStringLiteral("NOME_TECNOLOGIA"))), QStringLiteral("Aditivo"));
  // 0 lies outside 1 to 1000. The refusal names the field and moves the focus to its editor.
  qobject_cast<QDoubleSpinBox*>(w.EditorOf(QStringLiteral("FATOR_IMS")))->setValue(0);
  {
    MessageBoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_FALSE(w.Salvar());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("O campo \"Fator IMS (%)\" deve estar entre 1 e 1000.")});
    EXPECT_EQ(w.focusWidget(), w.EditorOf(QStringLiteral("FATOR_IMS")));
  }
  // A fractional value within bounds is stored as typed, and the untouched factors keep their 100.
  qobject_cast<QDoubleSpinBox*>(w.EditorOf(QStringLiteral("FATOR_IMS")))->setValue(97.125);
  ASSERT_TRUE(w.Salvar());
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT FATOR_IMS FROM TECNOLOGIA WHERE NOME_TECNOLOGIA = 'Aditivo'")).toDouble(),
                   97.125);
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT FATOR_MANTENCA FROM TECNOLOGIA WHERE NOME_TECNOLOGIA = 'Aditivo'")).toDouble(), 100);
}

// Another window (a scenario wizard) opens the lot registry on a new
// record: saving gives it the new key, cancelling or leaving gives -1.
class OpeningFromAnotherWindow : public RegistryTest {
protected:
  // `CreateLibraryRecord` shows the registry modally and blocks. A 5 ms timer waits for a visible
  // `SimpleRegistryWindow`, runs `step` on it once, and deletes itself.
  template <typename Step>
  void WhenOpen(Step step) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
      auto* w = qobject_cast<SimpleRegistryWindow*>(QApplication::activeModalWidget());
      if (!w || !w->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      step(*w);
    });
    timer->start();
  }
};

TEST_F(OpeningFromAnotherWindow, TheSavedKeyComesBackAndCancellingGivesMinusOne) {
  // The row count before the test, so exactly one new lot can be checked for at the end.
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM LOTE"));
  bool startedNew = false;
  // The window must open already inserting a new record on its registration page.
  WhenOpen([&](SimpleRegistryWindow& w) {
    startedNew = w.Records().Estado() == RecordState::dsInsert && w.PaginaAtiva() == StandardWindow::kPaginaCadastro;
    Type(qobject_cast<QLineEdit*>(w.EditorOf(QStringLiteral("IDENTIFICACAO_LOTE"))), QStringLiteral("Lote do assistente"));
    // A lot also needs a race and a category, each given the combo's entry at index 1.
    for (const char* column : {"ID_RACA", "ID_CATEGORIA"}) {
      auto* combo = qobject_cast<LookupCombo*>(w.EditorOf(QString::fromLatin1(column)));
      Choose(combo, combo->itemData(1));
    }
    w.SaveRecordAction()->trigger();
  });
  // Returns the key of the record saved in the modal window.
  const int key = CreateLibraryRecord(LibraryRegistry::Lot, *conexao_, nullptr, nullptr);
  EXPECT_TRUE(startedNew);
  ASSERT_GT(key, 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IDENTIFICACAO_LOTE FROM LOTE WHERE ID_LOTE = ?"), {key}).toString(),
            QStringLiteral("Lote do assistente"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LOTE")), before + 1);

  // Cancelling the new record makes `CreateLibraryRecord` return -1.
  WhenOpen([](SimpleRegistryWindow& w) { w.CancelRecordAction()->trigger(); });
  EXPECT_EQ(CreateLibraryRecord(LibraryRegistry::Technology, *conexao_, nullptr, nullptr), -1);
  // Closing with an unsaved record asks whether to save. Answering "Não" gives -1 and adds no lot.
  WhenOpen([](SimpleRegistryWindow& w) { w.CloseAction()->trigger(); });
  MessageBoxAnswerer dontSave({QStringLiteral("Não")});
  EXPECT_EQ(CreateLibraryRecord(LibraryRegistry::Lot, *conexao_, nullptr, nullptr), -1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LOTE")), before + 1);
}

}  // namespace
}  // namespace ostrelina::testing
