// The registry, master-detail and edit-only windows driven over records kept
// in memory, with real widgets and real message boxes answered as a person
// would.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDataWidgetMapper>
#include <QGroupBox>
#include <QTabBar>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "memory_records.h"
#include "qt_print.h"
#include "message_box_answerer.h"
#include "ui/forms/standard_window.h"
#include "ui/forms/standard_master_detail_window.h"
#include "ui/forms/standard_simple_window.h"
#include "ui/forms/search_grid.h"

namespace ostrelina {
namespace {

using testing::MessageBoxAnswerer;
using testing::MemoryRegistryData;

const QString kPerguntaFechamento = QString::fromUtf8(StandardWindow::kPerguntaFechamento);

// A registry with the record's name and a remark on its edit page.
class TestRecordWindow : public StandardWindow {
public:
  explicit TestRecordWindow(const QStringList& names) {
    nome = new QLineEdit(PaginaCadastro());
    observacao = new QLineEdit(PaginaCadastro());
    LayoutCadastro()->addWidget(nome);
    LayoutCadastro()->addWidget(observacao);
    dados = new MemoryRegistryData(names);
    SetDados(dados);
    Mapeador()->addMapping(nome, 1);
  }
  MemoryRegistryData* dados;
  QLineEdit* nome;
  QLineEdit* observacao;
};

void Type(QLineEdit* editor, const QString& text) {
  editor->setText(text);
  // The mapper takes the text when the editor hands it over.
  emit editor->editingFinished();
}

void DoubleClickRow(SearchGrid* grid, int row) {
  QTableView* view = grid->Visao();
  const QRect cell = view->visualRect(view->model()->index(row, 0));
  const QPoint at = cell.isValid() ? cell.center() : QPoint(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  QApplication::sendEvent(view->viewport(), &dbl);
}

TEST(FormPadrao, ActionsCarryTheirCaptionsShortcutsAndHints) {
  TestRecordWindow form({});
  struct Row {
    QAction* action;
    const char* name;
    QString caption;
    QKeySequence shortcut;
    QString hint;
  };
  const Row rows[] = {
      {form.NewRecordAction(), "actnNovoRegistro", "Novo", QKeySequence("Ctrl+N"), "Insere um novo registro em branco."},
      {form.EditRecordAction(), "actnAlteraRegistro", "Alterar", QKeySequence("Ctrl+A"), ""},
      {form.SaveRecordAction(), "actnSalvaRegistro", "Salvar", QKeySequence("Ctrl+S"),
       "Salva as alterações no registro atual."},
      {form.CancelRecordAction(), "actnCancelaRegistro", "Cancelar", QKeySequence("Ctrl+N"),
       "Cancela as alterações atuais."},
      {form.DeleteRecordAction(), "actnExclusao", "Excluir", QKeySequence("Ctrl+E"), ""},
      {form.CloseAction(), "actnSair", "Sair", QKeySequence(), ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.action->objectName(), QString::fromLatin1(r.name));
    EXPECT_EQ(r.action->text(), r.caption);
    EXPECT_EQ(r.action->shortcut(), r.shortcut);
    if (!r.hint.isEmpty()) { EXPECT_EQ(r.action->toolTip(), r.hint); }
  }
  EXPECT_FALSE(form.Paginas()->tabBar()->isVisible());
  EXPECT_EQ(form.Paginas()->tabText(0), QStringLiteral("Pesquisa"));
  EXPECT_EQ(form.Paginas()->tabText(1), QStringLiteral("Cadastro"));
  EXPECT_EQ(form.Grade()->Filtro()->placeholderText(), QStringLiteral("Clique aqui para definir um filtro"));
}

TEST(FormPadrao, EmptyListOffersOnlyNovoAndIgnoresDoubleClick) {
  TestRecordWindow form({});
  form.show();
  EXPECT_TRUE(form.NewRecordAction()->isEnabled());
  EXPECT_FALSE(form.EditRecordAction()->isEnabled());
  EXPECT_FALSE(form.DeleteRecordAction()->isEnabled());
  EXPECT_FALSE(form.SaveRecordAction()->isEnabled());
  EXPECT_FALSE(form.CancelRecordAction()->isEnabled());
  EXPECT_TRUE(form.Grade()->AvisoSemDados()->isVisible());
  EXPECT_EQ(form.Grade()->AvisoSemDados()->text(), QStringLiteral("<Não há dados para exibir>"));

  DoubleClickRow(form.Grade(), 0);
  EXPECT_EQ(form.PaginaAtiva(), StandardWindow::kPaginaPesquisa);
  EXPECT_EQ(form.dados->Estado(), RecordState::dsBrowse);
}

TEST(FormPadrao, DoubleClickOnARecordEditsIt) {
  TestRecordWindow form({"Nelore", "Angus"});
  form.show();
  EXPECT_FALSE(form.Grade()->AvisoSemDados()->isVisible());
  DoubleClickRow(form.Grade(), 1);
  EXPECT_EQ(form.PaginaAtiva(), StandardWindow::kPaginaCadastro);
  EXPECT_EQ(form.dados->Estado(), RecordState::dsEdit);
  EXPECT_EQ(form.nome->text(), QStringLiteral("Angus"));
  EXPECT_FALSE(form.PaginaPesquisa()->isEnabled());
  EXPECT_TRUE(form.PaginaCadastro()->isEnabled());
}

// The one enabled action that a key sequence would fire.
QAction* OwnerOf(const QWidget& form, const QKeySequence& keys) {
  QAction* owner = nullptr;
  for (QAction* a : form.actions())
    if (a->shortcut() == keys && a->isEnabled()) {
      EXPECT_EQ(owner, nullptr) << "two enabled actions share " << keys.toString().toStdString();
      owner = a;
    }
  return owner;
}

TEST(FormPadrao, CtrlNStartsARecordWhileBrowsingAndCancelsWhileEditing) {
  TestRecordWindow form({"Nelore"});
  form.show();
  const QKeySequence ctrlN("Ctrl+N");
  ASSERT_EQ(OwnerOf(form, ctrlN), form.NewRecordAction());
  OwnerOf(form, ctrlN)->trigger();
  EXPECT_EQ(form.dados->Estado(), RecordState::dsInsert);
  EXPECT_EQ(form.PaginaAtiva(), StandardWindow::kPaginaCadastro);
  EXPECT_EQ(form.dados->QuantidadeRegistros(), 2);

  ASSERT_EQ(OwnerOf(form, ctrlN), form.CancelRecordAction());
  OwnerOf(form, ctrlN)->trigger();
  EXPECT_EQ(form.dados->Estado(), RecordState::dsBrowse);
  EXPECT_EQ(form.PaginaAtiva(), StandardWindow::kPaginaPesquisa);
  EXPECT_EQ(form.dados->QuantidadeRegistros(), 1);
}

TEST(FormPadrao, SalvarPostsAppliesAndReturnsToTheList) {
  TestRecordWindow form({"Nelore"});
  form.show();
  form.NewRecordAction()->trigger();
  Type(form.nome, QStringLiteral("Brahman"));
  form.SaveRecordAction()->trigger();
  EXPECT_EQ(form.dados->StoredNames(), (QStringList{"Nelore", "Brahman"}));
  EXPECT_EQ(form.PaginaAtiva(), StandardWindow::kPaginaPesquisa);
  EXPECT_TRUE(form.DeleteRecordAction()->isEnabled());
  EXPECT_FALSE(form.SaveRecordAction()->isEnabled());
}

TEST(FormPadrao, RefusedSaveOrFailedCheckKeepsTheFormOnItsPage) {
  TestRecordWindow form({"Nelore"});
  form.show();
  form.dados->requireName = true;
  form.NewRecordAction()->trigger();
  EXPECT_FALSE(form.Salvar()) << "blank name";
  EXPECT_EQ(form.dados->Estado(), RecordState::dsInsert) << "the check leaves the edit open";
  EXPECT_EQ(form.PaginaAtiva(), StandardWindow::kPaginaCadastro);

  Type(form.nome, QStringLiteral("Brahman"));
  form.dados->refuseNextApply = true;
  EXPECT_FALSE(form.Salvar());
  EXPECT_EQ(form.dados->refusals, 1);
  EXPECT_EQ(form.PaginaAtiva(), StandardWindow::kPaginaCadastro);
  EXPECT_EQ(form.dados->StoredNames(), QStringList{"Nelore"});
}

TEST(FormPadrao, ExcluirAsksAndDeletesOnlyOnSim) {
  TestRecordWindow form({"Nelore", "Angus"});
  form.show();
  form.dados->SetRegistroAtual(0);
  {
    MessageBoxAnswerer answers({"Não"});
    form.DeleteRecordAction()->trigger();
    ASSERT_EQ(answers.texts, QStringList{"Deseja realmente excluir esse registro?"});
    EXPECT_EQ(answers.buttons[0], (QStringList{"Sim", "Não"}));
  }
  EXPECT_EQ(form.dados->StoredNames(), (QStringList{"Nelore", "Angus"}));
  {
    MessageBoxAnswerer answers({"Sim"});
    form.DeleteRecordAction()->trigger();
  }
  EXPECT_EQ(form.dados->StoredNames(), QStringList{"Angus"}) << "deleted and applied at once";
}

TEST(FormPadrao, ClosingDuringAnEditAsksCancelKeepsItNoLosesIt) {
  TestRecordWindow form({"Nelore"});
  form.show();
  form.EditRecordAction()->trigger();
  Type(form.nome, QStringLiteral("Nelore Mocho"));
  {
    MessageBoxAnswerer answers({"Cancelar"});
    form.close();
    ASSERT_EQ(answers.texts, QStringList{kPerguntaFechamento});
    QStringList offered = answers.buttons[0];
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"Cancelar", "Não", "Sim"}));
  }
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.dados->Estado(), RecordState::dsEdit);
  EXPECT_EQ(form.nome->text(), QStringLiteral("Nelore Mocho")) << "the edit is intact";
  {
    MessageBoxAnswerer answers({"Não"});
    form.close();
  }
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.dados->Name(0), QStringLiteral("Nelore")) << "the edit is lost";
  EXPECT_EQ(form.dados->applies, 0);
}

TEST(FormPadrao, ClosingDuringAnEditAndAnsweringSimSavesUnlessRefused) {
  TestRecordWindow form({"Nelore"});
  form.show();
  form.EditRecordAction()->trigger();
  Type(form.nome, QStringLiteral("Nelore Mocho"));
  form.dados->refuseNextApply = true;
  {
    MessageBoxAnswerer answers({"Sim"});
    form.close();
  }
  EXPECT_TRUE(form.isVisible()) << "a refused save keeps the window open";
  EXPECT_EQ(form.dados->StoredNames(), QStringList{"Nelore"});

  form.dados->CancelarAlteracoes();
  form.EditRecordAction()->trigger();
  Type(form.nome, QStringLiteral("Nelore Mocho"));
  {
    MessageBoxAnswerer answers({"Sim"});
    form.close();
  }
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.dados->StoredNames(), QStringList{"Nelore Mocho"});
}

TEST(FormPadrao, EnterMovesTheFocusToTheNextEditor) {
  TestRecordWindow form({"Nelore"});
  form.show();
  form.activateWindow();
  form.EditRecordAction()->trigger();
  form.nome->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(form.focusWidget(), form.nome);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(form.nome, &enter);
  EXPECT_EQ(form.focusWidget(), form.observacao);
  EXPECT_TRUE(form.isVisible()) << "Enter must not press a default button";
}

TEST(FormPadrao, OpenedFromAnotherWindowSairReturnsMinusOneAndSalvarTheNewKey) {
  {
    TestRecordWindow form({"Nelore", "Angus"});
    QTimer::singleShot(0, &form, [&] {
      EXPECT_EQ(form.dados->Estado(), RecordState::dsInsert) << "opens straight on a new record";
      EXPECT_EQ(form.PaginaAtiva(), StandardWindow::kPaginaCadastro);
      form.dados->CancelarAlteracoes();  // leave nothing to ask about
      form.CloseAction()->trigger();
    });
    EXPECT_EQ(AbrirCadastroParaNovoRegistro(form), -1);
  }
  {
    TestRecordWindow form({"Nelore", "Angus"});
    QTimer::singleShot(0, &form, [&] {
      Type(form.nome, QStringLiteral("Brahman"));
      form.SaveRecordAction()->trigger();
    });
    EXPECT_EQ(AbrirCadastroParaNovoRegistro(form), 3) << "keys 1 and 2 were taken";
    EXPECT_EQ(form.dados->StoredNames(), (QStringList{"Nelore", "Angus", "Brahman"}));
  }
  {
    TestRecordWindow form({"Nelore"});
    QTimer::singleShot(0, &form, [&] { form.CancelRecordAction()->trigger(); });
    EXPECT_EQ(AbrirCadastroParaNovoRegistro(form), -1);
    EXPECT_EQ(form.dados->QuantidadeRegistros(), 1);
  }
}

// Master rows with detail rows of their own.
class TestMasterDetailWindow : public StandardMasterDetailWindow {
public:
  TestMasterDetailWindow() {
    mestre = new MemoryRegistryData({"Fazenda Boa Vista"});
    detalhe = new MemoryRegistryData({"Talhão 1", "Talhão 2"});
    SetDados(mestre);
    SetDadosDetalhe(detalhe);
  }
  MemoryRegistryData* mestre;
  MemoryRegistryData* detalhe;
};

TEST(FormPadraoMestreDetalhe, DetailActionsFollowTheDetailRowState) {
  TestMasterDetailWindow form;
  form.show();
  EXPECT_FALSE(form.Divisor()->childrenCollapsible());
  EXPECT_EQ(form.GrupoDetalhe()->title(), QStringLiteral("Detalhe"));
  for (QAction* a : {form.AddDetailAction(), form.SaveDetailAction(), form.CancelDetailAction(),
                     form.DeleteDetailAction()})
    EXPECT_TRUE(a->shortcut().isEmpty());

  auto enabled = [&] {
    return std::vector<bool>{form.AddDetailAction()->isEnabled(), form.SaveDetailAction()->isEnabled(),
                             form.CancelDetailAction()->isEnabled(), form.DeleteDetailAction()->isEnabled()};
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, true}));

  form.AddDetailAction()->trigger();
  EXPECT_EQ(form.detalhe->Estado(), RecordState::dsInsert);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, false}));

  form.CancelDetailAction()->trigger();
  EXPECT_EQ(form.detalhe->QuantidadeRegistros(), 2);

  form.AddDetailAction()->trigger();
  form.detalhe->Modelo()->setData(form.detalhe->Modelo()->index(2, 1), QStringLiteral("Talhão 3"));
  form.SaveDetailAction()->trigger();
  EXPECT_EQ(form.detalhe->Estado(), RecordState::dsBrowse);
  EXPECT_EQ(form.detalhe->QuantidadeRegistros(), 3);

  // Detail rows go without a question (an unexpected box would be recorded).
  MessageBoxAnswerer answers({});
  form.detalhe->SetRegistroAtual(0);
  form.DeleteDetailAction()->trigger();
  EXPECT_TRUE(answers.texts.isEmpty());
  EXPECT_EQ(form.detalhe->QuantidadeRegistros(), 2);
  EXPECT_EQ(form.detalhe->Name(0), QStringLiteral("Talhão 2"));

  // The master's actions are the registry's.
  EXPECT_TRUE(form.EditRecordAction()->isEnabled());
  form.EditRecordAction()->trigger();
  EXPECT_TRUE(form.SaveRecordAction()->isEnabled());
  EXPECT_FALSE(form.NewRecordAction()->isEnabled());
}

// An edit-only window over one record already being edited.
class TestSimpleWindow : public StandardSimpleWindow {
public:
  TestSimpleWindow() {
    nome = new QLineEdit(Editores());
    segundo = new QLineEdit(Editores());
    LayoutEditores()->addWidget(nome);
    LayoutEditores()->addWidget(segundo);
    dados = new MemoryRegistryData({"Dieta 1"});
    SetDados(dados);
    Mapeador()->addMapping(nome, 1);
    dados->Editar();
  }
  MemoryRegistryData* dados;
  QLineEdit* nome;
  QLineEdit* segundo;
};

TEST(FormPadraoSimples, SalvarAppliesAndClosesCancelarDropsAndCloses) {
  {
    TestSimpleWindow form;
    form.show();
    EXPECT_FALSE(form.NewRecordAction()->isEnabled());
    EXPECT_FALSE(form.EditRecordAction()->isEnabled());
    EXPECT_FALSE(form.DeleteRecordAction()->isEnabled());
    Type(form.nome, QStringLiteral("Dieta de terminação"));
    form.SaveRecordAction()->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.dados->StoredNames(), QStringList{"Dieta de terminação"});
  }
  {
    TestSimpleWindow form;
    form.show();
    Type(form.nome, QStringLiteral("Dieta de terminação"));
    form.CancelRecordAction()->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.dados->Name(0), QStringLiteral("Dieta 1"));
    EXPECT_EQ(form.dados->applies, 0);
  }
}

TEST(FormPadraoSimples, ClosingMidEditAsksAndEnterMovesFocus) {
  TestSimpleWindow form;
  form.show();
  form.activateWindow();
  form.nome->setFocus();
  QApplication::processEvents();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
  QApplication::sendEvent(form.nome, &enter);
  EXPECT_EQ(form.focusWidget(), form.segundo);

  MessageBoxAnswerer answers({"Cancelar"});
  form.CloseAction()->trigger();
  EXPECT_EQ(answers.texts, QStringList{kPerguntaFechamento});
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.dados->Estado(), RecordState::dsEdit);
}

}  // namespace
}  // namespace ostrelina
