/*
 * Builds the comparison panel with two tabs. The first is a grid of whole-run results; the second
 * has one chart page per compared variable, with that chart's data grid below it, and both grids
 * are backed by ComparisonTable models. NovaComparacao creates the results store, the runner and
 * the comparison in that order, because each takes a reference to the one before it, and Encerrar
 * drops them in the reverse order. Preencher asks the comparison to prepare the variable of the
 * current page, then rebuilds the summary grid and replaces the chart and its data. A failure
 * drops the whole comparison and emits Encerrada, and changing the chart page calls Preencher
 * again.
 */
#include "app/comparison_panel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "common/not_given.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/vocabulary_text.h"
#include "ui/export/grid_export.h"
#include "ui/export/grid_print.h"
#include "ui/report/report_preview.h"
#include "workflow/scenario_comparison.h"
#include "workflow/comparison_report.h"
#include "workflow/simulation_run.h"
#include "workflow/stored_results.h"

namespace ostrelina {

// A read-only grid of captions and cells: text cells as they are, numbers
// shown with two decimals in Brazilian format and offered as numbers to
// exports (edit role), whole numbers (days) as they are.
class ComparisonTable : public QAbstractTableModel {
public:
  using QAbstractTableModel::QAbstractTableModel;

  // The reset brackets tell attached views to drop every index they hold. A row may be shorter
  // than the captions, because data() treats a missing cell as an empty variant.
  void Carregar(QStringList captions, std::vector<std::vector<QVariant>> linhas) {
    beginResetModel();
    captions_ = std::move(captions);
    linhas_ = std::move(linhas);
    endResetModel();
  }
  void Limpar() { Carregar({}, {}); }

  // The table is flat: only the invalid root has rows, so views never look for children.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
  }
  // The column is checked against the row's own length, so ragged rows read as empty cells. A
  // Double or Int value is right-aligned. The edit role hands the raw variant to exports. For
  // display, a double such as 1234.5 becomes "1.234,50", while an Int day such as 15 and any text
  // pass through toString unchanged.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const std::vector<QVariant>& linha = linhas_[index.row()];
    const QVariant valor = index.column() < static_cast<int>(linha.size()) ? linha[index.column()] : QVariant();
    const bool numero = valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Int;
    if (role == Qt::TextAlignmentRole)
      return numero ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::EditRole) return valor;
    if (role != Qt::DisplayRole) return {};
    if (valor.typeId() == QMetaType::Double) {
      // A value not given (or that does not apply) is a dash, never "-1,00".
      if (!IsGiven(valor.toDouble())) return QStringLiteral("—");
      return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', 2);
    }
    return valor.toString();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
    if (role != Qt::DisplayRole) return {};
    // Row headers would be numbered from 1, though NovaGrade hides the vertical header.
    if (orientation == Qt::Vertical) return section + 1;
    return section < captions_.size() ? captions_[section] : QVariant();
  }

private:
  QStringList captions_;
  std::vector<std::vector<QVariant>> linhas_;
};

namespace {

// While the scenarios run: the busy cursor, the window closed to the
// person (the runs process pending events, and nothing may free or restart
// the comparison under them) and the grids not repainted.
class BusyGuard {
public:
  // The guard records whether the window was enabled before disabling it, so the destructor
  // restores that state instead of forcing the window on. Being a scoped object, it undoes
  // everything even if an exception leaves the block that holds it. The destructor reverses the
  // constructor's steps.
  BusyGuard(QWidget* janela, std::initializer_list<QWidget*> grades) : janela_(janela), grades_(grades) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    habilitada_ = janela_->isEnabled();
    janela_->setEnabled(false);
    for (QWidget* g : grades_) g->setUpdatesEnabled(false);
  }
  ~BusyGuard() {
    for (QWidget* g : grades_) g->setUpdatesEnabled(true);
    janela_->setEnabled(habilitada_);
    QApplication::restoreOverrideCursor();
  }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

private:
  QWidget* janela_;
  std::vector<QWidget*> grades_;
  bool habilitada_ = true;
};

// Rows are selected whole and cannot be edited. Each row is one font height plus 6 pixels tall.
QTableView* NovaGrade(QAbstractItemModel* modelo, QWidget* parent) {
  auto* grade = new QTableView(parent);
  // Tab moves on to the next control instead of from cell to cell.
  grade->setTabKeyNavigation(false);
  grade->setModel(modelo);
  grade->setAlternatingRowColors(true);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->verticalHeader()->setVisible(false);
  grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
  return grade;
}

// A toolbar button with a menu of "Gráfico" and "Dados".
void BotaoComMenu(QToolBar* barra, const QString& texto, const std::function<void()>& noGrafico,
                  const std::function<void()>& nosDados) {
  // The menu is parented to the bar, so it is freed with the bar. Both callbacks use the bar as
  // their connection context. InstantPopup makes any click open the menu, so the button has no
  // action of its own.
  auto* menu = new QMenu(barra);
  QObject::connect(menu->addAction(QStringLiteral("Gráfico")), &QAction::triggered, barra, noGrafico);
  QObject::connect(menu->addAction(QStringLiteral("Dados")), &QAction::triggered, barra, nosDados);
  auto* botao = new QToolButton(barra);
  botao->setText(texto);
  botao->setMenu(menu);
  botao->setPopupMode(QToolButton::InstantPopup);
  barra->addWidget(botao);
}

void ExportarGrade(QWidget* parent, const QAbstractItemModel& modelo, const QString& titulo) {
  // The title serves both as the suggested file name and as the export's title. An empty name
  // means the dialog was cancelled and nothing is written.
  const QString arquivo =
      QFileDialog::getSaveFileName(parent, QStringLiteral("Exportar"), titulo, GridExportFilter());
  if (!arquivo.isEmpty()) ExecutarAcao(parent, [&] { ExportGrid(modelo, arquivo, titulo); });
}

// Dates of the whole run are day numbers counted from 30/12/1899 and have
// no unit, so their label is the bare name.
bool EData(const QString& nomeVariavel) {
  // A name such as "Data X" counts as a date, while "Data X (unit)" does not, because it ends in a
  // parenthesis.
  return nomeVariavel.startsWith(QStringLiteral("Data ")) && !nomeVariavel.endsWith(QLatin1Char(')'));
}

}  // namespace

// Both tabs are built before the corner button. The button is parented to the tab widget and then
// shown in its top-right corner.
ComparisonPanel::ComparisonPanel(Connection& conexao, QWidget* parent)
    : QWidget(parent), conexao_(conexao) {
  setObjectName(QStringLiteral("framComparacaoCenarios"));
  abas_ = new QTabWidget(this);
  abas_->addTab(CriarResultados(), QStringLiteral("Resultados"));
  abas_->addTab(CriarGraficos(), QStringLiteral("Gráficos"));
  sair_ = new QToolButton(abas_);
  sair_->setText(QStringLiteral("Fechar"));
  sair_->setToolTip(QStringLiteral("Sair da comparação de cenários"));
  sair_->setAutoRaise(true);
  abas_->setCornerWidget(sair_, Qt::TopRightCorner);
  connect(sair_, &QToolButton::clicked, this, &ComparisonPanel::Sair);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(abas_);
}

// Runs while the models and chart view still exist, because QWidget deletes its children only
// after this body has run.
ComparisonPanel::~ComparisonPanel() { Encerrar(); }

QWidget* ComparisonPanel::CriarResultados() {
  auto* pagina = new QWidget(this);
  auto* barra = new QToolBar(pagina);
  // The model's parent is the panel, while the grid belongs to the page. The report action does
  // nothing while no comparison is open.
  resumo_ = new ComparisonTable(this);
  tabela_resumo_ = NovaGrade(resumo_, pagina);
  const QString titulo = QStringLiteral("Comparação de Cenários");
  connect(barra->addAction(QStringLiteral("Exportar")), &QAction::triggered, this,
          [this, titulo] { ExportarGrade(this, *resumo_, titulo); });
  connect(barra->addAction(QStringLiteral("Imprimir")), &QAction::triggered, this,
          [this, titulo] { PreviewGrid(*resumo_, titulo, this); });
  report_action_ = barra->addAction(QStringLiteral("Relatório"));
  report_action_->setToolTip(QStringLiteral("Visualizar, imprimir e salvar em PDF o relatório da comparação"));
  connect(report_action_, &QAction::triggered, this, [this] {
    if (!comparacao_) return;
    ReportPreviewDialog(BuildComparisonReport(*comparacao_, TituloPagina()), this).exec();
  });
  auto* layout = new QVBoxLayout(pagina);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(barra);
  layout->addWidget(tabela_resumo_, 1);
  return pagina;
}

QWidget* ComparisonPanel::CriarGraficos() {
  auto* pagina = new QWidget(this);
  paginas_ = new QTabBar(pagina);
  paginas_->setExpanding(false);
  paginas_->setUsesScrollButtons(true);
  // The tab index is later used as an index into this same VariaveisComparacao list, so the order
  // of the tabs and the order of the list must stay the same.
  for (const ComparedVariable& v : VariaveisComparacao()) paginas_->addTab(VocabText(v.Titulo));
  // The current page is set before currentChanged is connected further below, so building the page
  // never triggers a Preencher.
  paginas_->setCurrentIndex(0);

  auto* barra = new QToolBar(pagina);
  acao_grafico_ = barra->addAction(QStringLiteral("Gráfico"));
  acao_dados_ = barra->addAction(QStringLiteral("Dados"));
  barra->addSeparator();

  auto* divisor = new QSplitter(Qt::Vertical, pagina);
  grafico_ = new QChartView(new QChart, divisor);
  grafico_->setRenderHint(QPainter::Antialiasing);
  dados_ = new ComparisonTable(this);
  tabela_dados_ = NovaGrade(dados_, divisor);
  divisor->addWidget(grafico_);
  divisor->addWidget(tabela_dados_);
  // The chart gets two thirds of the splitter's height and the data grid gets one third.
  divisor->setStretchFactor(0, 2);
  divisor->setStretchFactor(1, 1);

  // Both actions start checked. Unchecking one hides the chart or the grid through setVisible.
  for (QAction* acao : {acao_grafico_, acao_dados_}) {
    acao->setCheckable(true);
    acao->setChecked(true);
  }
  connect(acao_grafico_, &QAction::toggled, grafico_, &QWidget::setVisible);
  connect(acao_dados_, &QAction::toggled, tabela_dados_, &QWidget::setVisible);

  BotaoComMenu(
      barra, QStringLiteral("Exportar"),
      [this] {
        const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), TituloPagina(),
                                                             QStringLiteral("Imagem PNG (*.png);;Bitmap (*.bmp)"));
        if (arquivo.isEmpty()) return;
        // Only a name ending in ".bmp" (in any case) is saved as BMP; any other name is saved as
        // PNG. grab() paints the chart view into a pixmap.
        const QString formato = arquivo.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) ? "BMP" : "PNG";
        if (!grafico_->grab().save(arquivo, formato.toLatin1().constData()))
          MostrarErro(this, QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
      },
      [this] { ExportarGrade(this, *dados_, TituloPagina()); });
  BotaoComMenu(
      barra, QStringLiteral("Imprimir"),
      [this] {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setPageOrientation(QPageLayout::Landscape);
        QPrintPreviewDialog previa(&impressora, this);
        // The view's viewport is scaled to fit the printable rectangle while keeping its shape.
        // For example, an 800x400 viewport on a 3000x2000 page prints as 3000x1500 from the
        // top-left corner.
        connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* destino) {
          QPainter pintor(destino);
          const QRectF folha = destino->pageLayout().paintRectPixels(destino->resolution());
          QSizeF tamanho = QSizeF(grafico_->viewport()->size());
          tamanho.scale(folha.size(), Qt::KeepAspectRatio);
          grafico_->render(&pintor, QRectF(QPointF(0, 0), tamanho), grafico_->viewport()->rect());
        });
        previa.exec();
      },
      [this] { PreviewGrid(*dados_, TituloPagina(), this); });

  // Switching the page reruns the preparation for the new page's variable.
  connect(paginas_, &QTabBar::currentChanged, this, [this] { Preencher(); });

  auto* layout = new QVBoxLayout(pagina);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(paginas_);
  layout->addWidget(barra);
  layout->addWidget(divisor, 1);
  return pagina;
}

const QAbstractItemModel* ComparisonPanel::Resumo() const { return resumo_; }
const QAbstractItemModel* ComparisonPanel::Dados() const { return dados_; }

// The current page's caption is also used as the default file name and the title of exports.
QString ComparisonPanel::TituloPagina() const { return paginas_->tabText(paginas_->currentIndex()); }

ScenarioComparison& ComparisonPanel::NovaComparacao(int cenarioAtivo) {
  // The old comparison and its runner are freed before new ones are made, so two runners never
  // coexist.
  Encerrar();
  resultados_ = std::make_unique<StoredResults>();
  execucao_ = std::make_unique<SimulationRun>(conexao_, *resultados_);
  comparacao_ = std::make_unique<ScenarioComparison>(conexao_, *execucao_);
  comparacao_->PrepararCandidatos(cenarioAtivo);
  return *comparacao_;
}

void ComparisonPanel::Encerrar() {
  // The comparison goes first because it refers to the runner, and the runner refers to the store.
  // With nothing open, this call only empties the grids again. The chart keeps its title and axes
  // and loses only its lines.
  comparacao_.reset();
  execucao_.reset();
  resultados_.reset();
  resumo_->Limpar();
  dados_->Limpar();
  grafico_->chart()->removeAllSeries();
}

bool ComparisonPanel::Preencher() {
  if (!comparacao_) return false;
  // The max() turns the -1 of a tab bar with no current tab into page 0.
  const int pagina = std::max(0, paginas_->currentIndex());
  const int variavel = VariaveisComparacao()[pagina].ID_VARIAVEL;
  const bool ok = ExecutarAcao(this, [&] {
    // The guard lives inside the action, so the cursor and the window are restored before Encerrar
    // runs and the signal is emitted.
    BusyGuard ocupado(window(), {tabela_resumo_, tabela_dados_});
    comparacao_->PrepararComparacao(variavel);
    PreencherResumo();
    PreencherGrafico(paginas_->tabText(pagina));
  });
  if (!ok) {
    // The scenario that failed ends the comparison; its error was shown.
    Encerrar();
    emit Encerrada();
  }
  return ok;
}

void ComparisonPanel::Sair() {
  if (!Confirmar(this, QString::fromUtf8(kPerguntaSair))) return;
  Encerrar();
  emit Encerrada();
}

// The first two columns are fixed. After them comes one column per distinct scenario name, in
// selection order, and a repeated name shares its first column. For example, names A, B, A give
// the captions Tipo, Variável, A, B, with A in column 2 and B in column 3.
void ComparisonPanel::PreencherResumo() {
  const std::vector<ComparedScenario>& cenarios = comparacao_->Selecionados();
  const int fixas = 2;  // Tipo, Variável
  std::map<QString, int> colunaDe;
  QStringList captions{VocabText(vocab::caption::kType), VocabText(vocab::caption::kVariable)};
  for (const ComparedScenario& c : cenarios) {
    if (colunaDe.try_emplace(c.NOME_CENARIO, fixas + static_cast<int>(colunaDe.size())).second)
      captions << c.NOME_CENARIO;
  }
  struct TableLine {
    int Tipo, Ordem;
    std::vector<QVariant> Celulas;
  };
  std::vector<TableLine> linhas;
  std::map<int, std::size_t> linhaDe;
  for (const SummaryLine& r : comparacao_->Resumo()) {
    // Rows are keyed by variable id. The first line seen for a variable supplies its type, print
    // order and name, and the row is created even when that line's scenario has no column.
    auto [it, nova] = linhaDe.try_emplace(r.ID_VARIAVEL, linhas.size());
    if (nova) {
      TableLine linha{r.TIPO_VARIAVEL, r.ORDEM_IMPRESSAO, std::vector<QVariant>(captions.size())};
      linha.Celulas[0] = QString::fromUtf8(StoredResults::NomeTipoVariavel(r.TIPO_VARIAVEL));
      linha.Celulas[1] = r.NOME_VARIAVEL;
      linhas.push_back(std::move(linha));
    }
    const auto coluna = colunaDe.find(r.NOME_CENARIO);
    if (coluna == colunaDe.end()) continue;
    QVariant& celula = linhas[it->second].Celulas[coluna->second];
    // A figure the run does not give is shown as the dash of "not given".
    if (!r.VALOR) celula = kNotGiven;
    else if (EData(r.NOME_VARIAVEL))
      celula = QDate(1899, 12, 30).addDays(static_cast<qint64>(*r.VALOR)).toString(QStringLiteral("dd/MM/yyyy"));
    else
      celula = *r.VALOR;
  }
  // The rows are ordered by variable type, then by print order. The stable sort keeps first-seen
  // order among rows that tie.
  std::stable_sort(linhas.begin(), linhas.end(), [](const TableLine& a, const TableLine& b) {
    return a.Tipo != b.Tipo ? a.Tipo < b.Tipo : a.Ordem < b.Ordem;
  });
  std::vector<std::vector<QVariant>> celulas;
  celulas.reserve(linhas.size());
  for (TableLine& l : linhas) celulas.push_back(std::move(l.Celulas));
  resumo_->Carregar(captions, std::move(celulas));
  tabela_resumo_->resizeColumnsToContents();
}

void ComparisonPanel::PreencherGrafico(const QString& titulo) {
  // A fresh chart is built on every fill and swapped in at the end, so no series or axes carry
  // over from the previous page.
  auto* grafico = new QChart;
  grafico->setTitle(titulo);
  // Numbers as in the run's charts and grids: Brazilian separators.
  grafico->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  grafico->setLocalizeNumbers(true);
  grafico->legend()->setAlignment(Qt::AlignBottom);
  auto* eixoX = new QValueAxis;
  eixoX->setTitleText(VocabText(vocab::caption::kDaysSinceStart));
  eixoX->setLabelFormat(QStringLiteral("%d"));
  auto* eixoY = new QValueAxis;
  eixoY->setTitleText(comparacao_->TituloEixo());
  grafico->addAxis(eixoX, Qt::AlignBottom);
  grafico->addAxis(eixoY, Qt::AlignLeft);

  // One line per scenario, in the order of the selection (the active one
  // first), even when the variable has no point in it.
  const std::vector<ComparedScenario>& cenarios = comparacao_->Selecionados();
  // One series and one data column per distinct name. Column 0 is the day, so a scenario's column
  // is its position among the captions.
  std::map<QString, QLineSeries*> serieDe;
  QStringList captions{VocabText(vocab::caption::kDay)};
  std::map<QString, int> colunaDe;
  for (const ComparedScenario& c : cenarios) {
    if (serieDe.count(c.NOME_CENARIO)) continue;
    auto* serie = new QLineSeries;
    serie->setName(c.NOME_CENARIO);
    grafico->addSeries(serie);
    QPen caneta = serie->pen();  // the colour the theme gave it
    caneta.setWidth(3);
    serie->setPen(caneta);
    serie->attachAxis(eixoX);
    serie->attachAxis(eixoY);
    serieDe[c.NOME_CENARIO] = serie;
    colunaDe[c.NOME_CENARIO] = static_cast<int>(captions.size());
    captions << c.NOME_CENARIO;
  }

  // The map is ordered by day, so the data grid comes out in ascending days. A scenario with no
  // point on a day leaves that cell empty.
  std::map<int, std::vector<QVariant>> porDia;
  // The ranges start as 0..1 and are only replaced once a finite value arrives; the first finite
  // point seeds them. Non-finite values are still plotted and listed, but never widen the axes.
  double minX = 0, maxX = 1, minY = 0, maxY = 1;
  bool primeiro = true;
  for (const ChartPointValue& p : comparacao_->Grafico()) {
    const auto serie = serieDe.find(p.NOME_CENARIO);
    if (serie == serieDe.end()) continue;
    serie->second->append(p.DIA, p.VALOR);
    auto& linha = porDia[p.DIA];
    if (linha.empty()) {
      linha.resize(captions.size());
      linha[0] = p.DIA;
    }
    linha[colunaDe[p.NOME_CENARIO]] = p.VALOR;
    if (!std::isfinite(p.VALOR)) continue;
    if (primeiro) {
      minX = maxX = p.DIA;
      minY = maxY = p.VALOR;
      primeiro = false;
    }
    minX = std::min<double>(minX, p.DIA);
    maxX = std::max<double>(maxX, p.DIA);
    minY = std::min(minY, p.VALOR);
    maxY = std::max(maxY, p.VALOR);
  }
  // A single-valued range is widened by one. For example, if every point falls on day 5, the X
  // axis runs from 5 to 6.
  if (maxX <= minX) maxX = minX + 1;
  if (maxY <= minY) maxY = minY + 1;
  eixoX->setRange(minX, maxX);
  eixoY->setRange(minY, maxY);
  eixoY->applyNiceNumbers();

  // setChart releases the previous chart without deleting it, so the old chart is deleted here,
  // only after the view already shows the new one.
  QChart* anterior = grafico_->chart();
  grafico_->setChart(grafico);
  delete anterior;

  std::vector<std::vector<QVariant>> linhas;
  linhas.reserve(porDia.size());
  for (auto& [dia, linha] : porDia) linhas.push_back(std::move(linha));
  dados_->Carregar(captions, std::move(linhas));
}

}  // namespace ostrelina
