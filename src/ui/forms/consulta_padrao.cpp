#include "ui/forms/consulta_padrao.h"

#include <algorithm>

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/dialogs/message_boxes.h"
#include "ui/export/grid_export.h"
#include "ui/forms/grade_pesquisa.h"

namespace ostrelina {

// Draws the result cells with the grid's options: lines around the cells and
// merged columns, where a value equal to the one above is left blank so that
// runs of equal values read as one cell.
class TDelegadoConsulta : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  bool Linhas = false;
  const QSet<int>* Mescladas = nullptr;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opcao(option);
    initStyleOption(&opcao, index);
    if (Mescladas && Mescladas->contains(index.column()) && index.row() > 0) {
      const QModelIndex acima = index.sibling(index.row() - 1, index.column());
      if (acima.data(Qt::DisplayRole) == index.data(Qt::DisplayRole)) opcao.text.clear();
    }
    const QWidget* visao = option.widget;
    QStyle* estilo = visao ? visao->style() : nullptr;
    if (estilo) estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, visao);
    if (Linhas) {
      painter->save();
      painter->setPen(option.palette.color(QPalette::Mid));
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
      painter->restore();
    }
  }
};

namespace {

QAction* NovaAcao(QWidget* owner, const char* name, const QString& caption, const QKeySequence& shortcut = {},
                  const QString& hint = {}) {
  auto* acao = new QAction(caption, owner);
  acao->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) acao->setShortcut(shortcut);
  if (!hint.isEmpty()) acao->setToolTip(hint);
  owner->addAction(acao);
  return acao;
}

}  // namespace

TfrmConsultaPadrao::TfrmConsultaPadrao(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  CriarAcoes();

  auto* barra = new QToolBar(this);
  barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (QAction* acao : {FPesquisar, FAlterar, FNovo, FImprimir, FExportar, FSair}) barra->addAction(acao);
  auto* barraGrade = new QToolBar(this);
  for (QAction* acao : {FExpand, FCollapse, FAgrupamento, FAutoLargura, FGridLines, FRodapeAcao, FMerge,
                        FConfigurarRelatorio, FFiltrar})
    barraGrade->addAction(acao);

  FCriterios = new QTabWidget(this);
  FDadosPesquisa = new QWidget;
  FCriterios->addTab(FDadosPesquisa, QStringLiteral("Dados Da Pesquisa"));

  FCaixaAgrupamento = new QWidget(this);
  FCaixaAgrupamento->setMinimumHeight(24);
  FCaixaAgrupamento->setVisible(false);
  FLinhaFiltro = new QLineEdit(this);
  FLinhaFiltro->setPlaceholderText(QString::fromUtf8(TGradePesquisa::kPromptFiltro));
  FLinhaFiltro->setVisible(false);

  FFiltroModelo = new QSortFilterProxyModel(this);
  FFiltroModelo->setFilterCaseSensitivity(Qt::CaseInsensitive);
  FFiltroModelo->setFilterKeyColumn(-1);
  FFiltroModelo->setRecursiveFilteringEnabled(true);
  connect(FLinhaFiltro, &QLineEdit::textChanged, FFiltroModelo, &QSortFilterProxyModel::setFilterFixedString);

  FGrade = new QTreeView(this);
  FGrade->setObjectName(QStringLiteral("cxgrdConsulda"));
  FGrade->setModel(FFiltroModelo);
  FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrade->setUniformRowHeights(true);
  FGrade->setAlternatingRowColors(true);
  FDelegado = new TDelegadoConsulta(FGrade);
  FDelegado->Mescladas = &FColunasMescladas;
  FGrade->setItemDelegate(FDelegado);

  FRodape = new QLabel(this);
  FRodape->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(barra);
  layout->addWidget(FCriterios);
  layout->addWidget(barraGrade);
  layout->addWidget(FCaixaAgrupamento);
  layout->addWidget(FLinhaFiltro);
  layout->addWidget(FGrade, 1);
  layout->addWidget(FRodape);

  // Every change of the result re-decides what can be printed or acted on.
  for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(FFiltroModelo, sinal, this, [this] { AtualizarAcoes(); });
  connect(FFiltroModelo, &QAbstractItemModel::modelReset, this, [this] { AtualizarAcoes(); });
  connect(FFiltroModelo, &QAbstractItemModel::layoutChanged, this, [this] { AtualizarAcoes(); });
  connect(FFiltroModelo, &QAbstractItemModel::dataChanged, this, [this] { AtualizarAcoes(); });

  AtualizarAcoes();
  resize(760, 520);
}

TfrmConsultaPadrao::~TfrmConsultaPadrao() { delete FImpressora; }

void TfrmConsultaPadrao::CriarAcoes() {
  FPesquisar = NovaAcao(this, "actnPesquisar", QStringLiteral("Pesquisar - [F5]"), QKeySequence(Qt::Key_F5));
  FAlterar = NovaAcao(this, "actnAlterar", QStringLiteral("Alterar - [F2]"), QKeySequence(Qt::Key_F2));
  FNovo = NovaAcao(this, "actnNovo", QStringLiteral("&Novo"), QKeySequence(Qt::ALT | Qt::Key_N));
  FImprimir = NovaAcao(this, "actnImprimir", QStringLiteral("Im&primir"), QKeySequence(Qt::CTRL | Qt::Key_P));
  FExportar = NovaAcao(this, "actnExportar", QStringLiteral("&Exportar"), QKeySequence(Qt::CTRL | Qt::Key_E));
  FSair = NovaAcao(this, "actnSair", QStringLiteral("&Fechar"), QKeySequence(Qt::ALT | Qt::Key_F));
  FExpand = NovaAcao(this, "actnExpand", QStringLiteral("Expandir"), {}, QStringLiteral("Expandir grupos"));
  FCollapse = NovaAcao(this, "actnCollapse", QStringLiteral("Contrair"), {}, QStringLiteral("Contrair grupos"));
  FAgrupamento =
      NovaAcao(this, "actnagrupamento", QStringLiteral("Agrupamento"), {}, QStringLiteral("Exibir/Esconder grupos"));
  FAutoLargura = NovaAcao(this, "actnAutoLargura", QStringLiteral("Largura Automatica"), {},
                          QStringLiteral("Ajustar colunas automaticamente"));
  FGridLines = NovaAcao(this, "actnGridLines", QStringLiteral("Linhas"), {}, QStringLiteral("Linhas de grade"));
  FGridLines->setCheckable(true);
  FRodapeAcao = NovaAcao(this, "actnRodape", QStringLiteral("Rodapé"), {}, QStringLiteral("Exibir/Esconder rodapé"));
  FMerge = NovaAcao(this, "actnMerge", QStringLiteral("Fusão"), {}, QStringLiteral("Mesclar coluna"));
  FConfigurarRelatorio = NovaAcao(this, "actnConfigurarRelatorio", QStringLiteral("Configurar Relatório"), {},
                                  QStringLiteral("Configurar Impressão"));
  FFiltrar =
      NovaAcao(this, "actnFiltrar", QStringLiteral("Filtrar"), {}, QStringLiteral("Exibir/Esconder linha de filtro"));

  connect(FPesquisar, &QAction::triggered, this, [this] { Pesquisar(); });
  connect(FAlterar, &QAction::triggered, this, [this] { Alterar(); });
  connect(FNovo, &QAction::triggered, this, [this] { Novo(); });
  connect(FImprimir, &QAction::triggered, this, [this] { Imprimir(); });
  connect(FExportar, &QAction::triggered, this, [this] { Exportar(); });
  connect(FSair, &QAction::triggered, this, [this] { close(); });
  connect(FExpand, &QAction::triggered, this, [this] { FGrade->expandAll(); });
  connect(FCollapse, &QAction::triggered, this, [this] { FGrade->collapseAll(); });
  connect(FAgrupamento, &QAction::triggered, this,
          [this] { FCaixaAgrupamento->setVisible(FCaixaAgrupamento->isHidden()); });
  connect(FAutoLargura, &QAction::triggered, this, [this] {
    FLarguraAutomatica = !FLarguraAutomatica;
    FGrade->header()->setSectionResizeMode(FLarguraAutomatica ? QHeaderView::Stretch : QHeaderView::Interactive);
  });
  connect(FGridLines, &QAction::toggled, this, [this] { AplicarEstiloGrade(); });
  connect(FRodapeAcao, &QAction::triggered, this, [this] { FRodape->setVisible(FRodape->isHidden()); });
  connect(FMerge, &QAction::triggered, this, [this] {
    const int coluna = FGrade->currentIndex().isValid() ? FGrade->currentIndex().column() : -1;
    if (coluna < 0) return;
    if (!FColunasMescladas.remove(coluna)) FColunasMescladas.insert(coluna);
    FGrade->viewport()->update();
  });
  connect(FConfigurarRelatorio, &QAction::triggered, this, [this] { ConfigurarRelatorio(); });
  connect(FFiltrar, &QAction::triggered, this, [this] { FLinhaFiltro->setVisible(FLinhaFiltro->isHidden()); });
}

void TfrmConsultaPadrao::SetResultado(QAbstractItemModel* model) {
  FResultado = model;
  FFiltroModelo->setSourceModel(model);
  AtualizarAcoes();
}

QAbstractItemModel* TfrmConsultaPadrao::Resultado() const { return FResultado; }

void TfrmConsultaPadrao::SetAcaoOferecida(QAction* action, bool offered) {
  if (offered) FRetiradas.remove(action);
  else FRetiradas.insert(action);
  AtualizarAcoes();
}

void TfrmConsultaPadrao::AtualizarAcoes() {
  const bool temLinhas = FResultado && FFiltroModelo->rowCount() > 0;
  FPesquisar->setEnabled(AcaoOferecida(FPesquisar));
  FNovo->setEnabled(AcaoOferecida(FNovo));
  FExportar->setEnabled(AcaoOferecida(FExportar));
  FImprimir->setEnabled(AcaoOferecida(FImprimir) && temLinhas);
  FAlterar->setEnabled(AcaoOferecida(FAlterar) && FImprimir->isEnabled());
}

void TfrmConsultaPadrao::Pesquisar() { FGrade->expandAll(); }

void TfrmConsultaPadrao::ImprimirEm(QPrinter* printer) {
  QPainter pintor(printer);
  const QRect pagina = pintor.viewport();
  const QSize tamanho = FGrade->size();
  const double escala = std::min(1.0, std::min(double(pagina.width()) / tamanho.width(),
                                                double(pagina.height()) / tamanho.height()));
  pintor.scale(escala, escala);
  FGrade->render(&pintor);
}

void TfrmConsultaPadrao::Imprimir() {
  if (!FImprimir->isEnabled()) return;
  if (!FImpressora) FImpressora = new QPrinter(QPrinter::HighResolution);
  QPrintPreviewDialog previa(FImpressora, this);
  connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { ImprimirEm(printer); });
  previa.exec();
}

void TfrmConsultaPadrao::ConfigurarRelatorio() {
  if (!FImpressora) FImpressora = new QPrinter(QPrinter::HighResolution);
  QPageSetupDialog configuracao(FImpressora, this);
  configuracao.exec();
}

void TfrmConsultaPadrao::Exportar() {
  if (FExportarGrade) {
    FExportarGrade(this, FGrade);
    return;
  }
  // The program's grid export: ask where (confirming an overwrite), write the
  // rows as shown, then open the file with the system's "open" action.
  const QString arquivo =
      QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), windowTitle(), GridExportFilter());
  if (arquivo.isEmpty()) return;
  ExecutarAcao(this, [&] {
    ExportGrid(*FGrade->model(), arquivo, windowTitle());
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
  });
}

bool TfrmConsultaPadrao::GruposVisiveis() const { return !FCaixaAgrupamento->isHidden(); }
bool TfrmConsultaPadrao::RodapeVisivel() const { return !FRodape->isHidden(); }
bool TfrmConsultaPadrao::LinhaFiltroVisivel() const { return !FLinhaFiltro->isHidden(); }
bool TfrmConsultaPadrao::LinhasDeGrade() const { return FDelegado->Linhas; }
bool TfrmConsultaPadrao::LarguraAutomatica() const { return FLarguraAutomatica; }

void TfrmConsultaPadrao::AplicarEstiloGrade() {
  FDelegado->Linhas = FGridLines->isChecked();
  FGrade->viewport()->update();
}

void TfrmConsultaPadrao::keyPressEvent(QKeyEvent* event) {
  // An Enter that no control took runs the search.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (FPesquisar->isEnabled()) FPesquisar->trigger();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmConsultaPadrao::done(int result) {
  FecharResultado();
  QDialog::done(result);
}

}  // namespace ostrelina
