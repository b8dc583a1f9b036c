// Grouping the search window's grid by a column, with real widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

#include "qt_print.h"
#include "ui/forms/grouping_model.h"
#include "ui/forms/standard_search_window.h"

namespace ostrelina {
namespace {

struct LotFixture {
  const char* Nome;
  const char* Raca;
  int Peso;
};

// A search over lots of cattle: lot, breed, weight.
class LotSearchWindow : public StandardSearchWindow {
public:
  LotSearchWindow() {
    SetResultado(&model);
    Preencher({{"L1", "Nelore", 300}, {"L2", "Angus", 320}, {"L3", "Nelore", 310}, {"L4", "Brahman", 95},
               {"L5", "Angus", 305}});
  }
  // Refills the way a derived search does: everything cleared, then the rows.
  void Preencher(const std::vector<LotFixture>& lotes) {
    model.clear();
    model.setHorizontalHeaderLabels({QStringLiteral("Lote"), QStringLiteral("Raça"), QStringLiteral("Peso")});
    for (const LotFixture& lote : lotes) model.appendRow(Linha(lote));
  }
  static QList<QStandardItem*> Linha(const LotFixture& lote) {
    auto* peso = new QStandardItem;
    peso->setData(lote.Peso, Qt::DisplayRole);
    return {new QStandardItem(QString::fromUtf8(lote.Nome)), new QStandardItem(QString::fromUtf8(lote.Raca)), peso};
  }
  QStandardItemModel model;
};

// The grid as read: a heading by its caption, a row by its cells; children
// indented under their heading.
QStringList Mostrado(const QAbstractItemModel& grid, const QModelIndex& parent = {}, const QString& recuo = {}) {
  QStringList linhas;
  for (int r = 0; r < grid.rowCount(parent); ++r) {
    const QModelIndex linha = grid.index(r, 0, parent);
    if (grid.hasChildren(linha)) {
      linhas << recuo + linha.data().toString();
      linhas += Mostrado(grid, linha, recuo + QStringLiteral("  "));
      continue;
    }
    QStringList celulas;
    for (int c = 0; c < grid.columnCount(parent); ++c) celulas << grid.index(r, c, parent).data().toString();
    linhas << recuo + celulas.join(QLatin1Char('|'));
  }
  return linhas;
}

// The row of the grid showing a lot, searched through every heading.
QModelIndex Celula(const QAbstractItemModel& grid, const QString& lote, const QModelIndex& parent = {}) {
  for (int r = 0; r < grid.rowCount(parent); ++r) {
    const QModelIndex linha = grid.index(r, 0, parent);
    if (linha.data().toString() == lote) return linha;
    const QModelIndex abaixo = Celula(grid, lote, linha);
    if (abaixo.isValid()) return abaixo;
  }
  return {};
}

// A header carried onto the group box: it enters the box, then is let go.
bool SoltarNaCaixa(StandardSearchWindow& form, const QByteArray& format, const QByteArray& column) {
  QMimeData dados;
  dados.setData(QString::fromLatin1(format), column);
  QDragEnterEvent entrada(QPoint(10, 10), Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.CaixaAgrupamento(), &entrada);
  QDropEvent soltura(QPointF(10, 10), Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
  soltura.setAccepted(false);
  QApplication::sendEvent(form.CaixaAgrupamento(), &soltura);
  return soltura.isAccepted();
}

QMenu* MenuDoCabecalho(StandardSearchWindow& form, int column) {
  QHeaderView* cabecalho = form.Grade()->header();
  const QPoint ponto(cabecalho->sectionViewportPosition(column) + cabecalho->sectionSize(column) / 2, 5);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // menus closed before
  emit cabecalho->customContextMenuRequested(ponto);
  const auto menus = form.findChildren<QMenu*>(QStringLiteral("menuCabecalho"));
  return menus.size() == 1 && menus.front()->isVisible() ? menus.front() : nullptr;
}

QAction* Acao(QMenu* menu, const QString& text) {
  for (QAction* acao : menu->actions())
    if (acao->text() == text) return acao;
  return nullptr;
}

const QStringList kPorRaca = {
    "Raça: Angus (2)", "  L2|Angus|320", "  L5|Angus|305", "Raça: Brahman (1)", "  L4|Brahman|95",
    "Raça: Nelore (2)", "  L1|Nelore|300", "  L3|Nelore|310"};
const QStringList kLista = {"L1|Nelore|300", "L2|Angus|320", "L3|Nelore|310", "L4|Brahman|95", "L5|Angus|305"};

TEST(AgrupamentoConsulta, ColumnDroppedOnTheBoxGroupsAndTheChipUngroups) {
  LotSearchWindow form;
  form.show();
  form.GroupingAction()->trigger();
  ASSERT_TRUE(form.GruposVisiveis());
  auto* dica = form.CaixaAgrupamento()->findChild<QLabel*>();
  auto* ficha = form.CaixaAgrupamento()->findChild<QWidget*>(QStringLiteral("FichaAgrupamento"));
  ASSERT_TRUE(dica && ficha);
  EXPECT_EQ(dica->text(), QStringLiteral("Arraste o cabeçalho de uma coluna aqui para agrupar por essa coluna"));
  EXPECT_TRUE(dica->isVisible());
  EXPECT_FALSE(ficha->isVisible());

  EXPECT_FALSE(SoltarNaCaixa(form, "text/plain", "1")) << "only a header of the grid is taken";
  EXPECT_FALSE(SoltarNaCaixa(form, StandardSearchWindow::kMimeColuna, "7")) << "no such column";
  EXPECT_EQ(form.ColunaAgrupada(), -1);
  EXPECT_TRUE(SoltarNaCaixa(form, StandardSearchWindow::kMimeColuna, "1"));
  EXPECT_EQ(form.ColunaAgrupada(), 1);

  const QAbstractItemModel& grade = *form.Grade()->model();
  EXPECT_EQ(Mostrado(grade), kPorRaca);
  for (int g = 0; g < grade.rowCount(); ++g) {
    const QModelIndex grupo = grade.index(g, 0);
    EXPECT_TRUE(form.Grade()->isExpanded(grupo));
    EXPECT_TRUE(form.Grade()->isFirstColumnSpanned(g, {}));
    EXPECT_TRUE(grupo.data(GroupingModel::PapelGrupo).toBool());
  }
  EXPECT_FALSE(dica->isVisible());
  ASSERT_TRUE(ficha->isVisible());
  EXPECT_EQ(ficha->findChild<QLabel*>()->text(), QStringLiteral("Raça"));
  EXPECT_TRUE(form.PrintAction()->isEnabled());

  // Export writes what is read: each heading, then its rows.
  const GridLines linhas(grade);
  ASSERT_EQ(linhas.rowCount(), 8);
  EXPECT_EQ(linhas.index(0, 0).data().toString(), QStringLiteral("Raça: Angus (2)"));
  EXPECT_EQ(linhas.index(2, 2).data(Qt::EditRole), QVariant(305));
  EXPECT_EQ(linhas.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Raça"));

  // The derived form finds its own row under any grid row.
  EXPECT_EQ(form.LinhaAtual(), -1) << "no current row";
  form.Grade()->setCurrentIndex(Celula(grade, QStringLiteral("L5")).siblingAtColumn(2));
  EXPECT_EQ(form.LinhaAtual(), 4);
  form.Grade()->setCurrentIndex(grade.index(2, 0));
  EXPECT_EQ(form.LinhaAtual(), -1) << "a heading is no row of the result";

  ficha->findChild<QToolButton*>(QStringLiteral("btnDesagrupar"))->click();
  EXPECT_EQ(form.ColunaAgrupada(), -1);
  EXPECT_EQ(Mostrado(grade), kLista);
  EXPECT_FALSE(form.Grade()->isFirstColumnSpanned(0, {}));
  EXPECT_TRUE(dica->isVisible());
  form.Grade()->setCurrentIndex(grade.index(3, 1));
  EXPECT_EQ(form.LinhaAtual(), 3);
}

TEST(AgrupamentoConsulta, FilterKeepsMatchingRowsInTheirGroupsAndDropsEmptyGroups) {
  LotSearchWindow form;
  form.show();
  QMenu* menu = MenuDoCabecalho(form, 1);
  ASSERT_TRUE(menu);
  EXPECT_FALSE(Acao(menu, QStringLiteral("Desagrupar"))) << "nothing to ungroup yet";
  Acao(menu, QStringLiteral("Agrupar por esta coluna"))->trigger();
  menu->close();
  EXPECT_EQ(form.ColunaAgrupada(), 1);
  EXPECT_TRUE(form.GruposVisiveis()) << "the box shows the grouping";

  form.FilterAction()->trigger();
  auto* filtro = form.findChild<QLineEdit*>();
  ASSERT_TRUE(filtro && filtro->isVisible());
  const QAbstractItemModel& grade = *form.Grade()->model();
  filtro->setText(QStringLiteral("30"));
  EXPECT_EQ(Mostrado(grade),
            (QStringList{"Raça: Angus (1)", "  L5|Angus|305", "Raça: Nelore (1)", "  L1|Nelore|300"}));
  EXPECT_TRUE(form.PrintAction()->isEnabled());

  filtro->setText(QStringLiteral("Raça"));
  EXPECT_EQ(grade.rowCount(), 0) << "a heading's caption matches no row";
  EXPECT_FALSE(form.PrintAction()->isEnabled());
  EXPECT_FALSE(form.EditAction()->isEnabled());

  form.CollapseAction()->trigger();
  filtro->clear();
  EXPECT_EQ(Mostrado(grade), kPorRaca);
  for (int g = 0; g < grade.rowCount(); ++g)
    EXPECT_TRUE(form.Grade()->isExpanded(grade.index(g, 0))) << "groups come back open";
  form.CollapseAction()->trigger();
  EXPECT_FALSE(form.Grade()->isExpanded(grade.index(0, 0)));
  form.SearchAction()->trigger();
  EXPECT_TRUE(form.Grade()->isExpanded(grade.index(0, 0)));

  menu = MenuDoCabecalho(form, 1);
  ASSERT_TRUE(menu);
  EXPECT_FALSE(Acao(menu, QStringLiteral("Agrupar por esta coluna"))->isEnabled()) << "already grouped by it";
  Acao(menu, QStringLiteral("Desagrupar"))->trigger();
  menu->close();
  EXPECT_EQ(Mostrado(grade), kLista);
}

TEST(AgrupamentoConsulta, GroupsFollowTheResultAsItChanges) {
  LotSearchWindow form;
  form.show();
  form.Agrupar(1);
  const QAbstractItemModel& grade = *form.Grade()->model();
  QStandardItemModel& lotes = form.model;

  // A changed breed moves its lot; the heading left empty goes.
  lotes.setData(lotes.index(3, 1), QStringLiteral("Nelore"));
  EXPECT_EQ(Mostrado(grade), (QStringList{"Raça: Angus (2)", "  L2|Angus|320", "  L5|Angus|305", "Raça: Nelore (3)",
                                          "  L1|Nelore|300", "  L3|Nelore|310", "  L4|Nelore|95"}));

  // A lot arriving at the top opens its heading in order, and every row
  // still leads back to its own row of the result.
  lotes.insertRow(0, LotSearchWindow::Linha({"L0", "Gir", 280}));
  EXPECT_EQ(grade.index(1, 0).data().toString(), QStringLiteral("Raça: Gir (1)"));
  EXPECT_TRUE(form.Grade()->isExpanded(grade.index(1, 0)));
  form.Grade()->setCurrentIndex(Celula(grade, QStringLiteral("L5")));
  EXPECT_EQ(form.LinhaAtual(), 5);

  lotes.removeRows(0, 2);
  EXPECT_EQ(Mostrado(grade), (QStringList{"Raça: Angus (2)", "  L2|Angus|320", "  L5|Angus|305", "Raça: Nelore (2)",
                                          "  L3|Nelore|310", "  L4|Nelore|95"}));
  form.Grade()->setCurrentIndex(Celula(grade, QStringLiteral("L4")));
  EXPECT_EQ(form.LinhaAtual(), 2);

  // A new search clears and refills: the grouping holds over the new rows.
  form.Preencher({{"L7", "Senepol", 410}, {"L8", "Angus", 395}});
  form.Pesquisar();
  EXPECT_EQ(form.ColunaAgrupada(), 1);
  EXPECT_EQ(Mostrado(grade),
            (QStringList{"Raça: Angus (1)", "  L8|Angus|395", "Raça: Senepol (1)", "  L7|Senepol|410"}));
  EXPECT_TRUE(form.Grade()->isExpanded(grade.index(1, 0)));

  // Numbers head their groups in numeric order, not as text.
  form.Preencher({{"L1", "Nelore", 300}, {"L4", "Brahman", 95}, {"L3", "Nelore", 300}});
  form.Agrupar(2);
  EXPECT_EQ(Mostrado(grade), (QStringList{"Peso: 95 (1)", "  L4|Brahman|95", "Peso: 300 (2)", "  L1|Nelore|300",
                                          "  L3|Nelore|300"}));
}

}  // namespace
}  // namespace ostrelina
