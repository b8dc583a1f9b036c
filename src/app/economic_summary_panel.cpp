#include "app/economic_summary_panel.h"

#include <QGridLayout>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

#include "common/number_format.h"

namespace ostrelina {
namespace {

struct FigureText {
  const char* caption;
  const char* prefix;  // before the number
  const char* suffix;  // after it
  const char* tip;
};

// In the order of EconomicSummaryPanel::Figure; shown in three columns of
// four: money per head, margins and NPV, the arroba and the IRR.
constexpr FigureText kFigures[] = {
    {"Receita", "R$ ", "/cab", "Valor do animal vendido ao fim da simulação (arrobas de carcaça × preço da arroba)."},
    {"Custo total", "R$ ", "/cab", "Compra do animal, capital inicial e custos da recria e engorda."},
    {"Compra do animal", "R$ ", "/cab", "Preço de compra do animal."},
    {"Custos da recria/engorda", "R$ ", "/cab",
     "Alimentação, custo de oportunidade da pastagem, custos operacionais e tecnologias."},
    {"Margem bruta", "R$ ", "/cab", "Receita menos o custo total."},
    {"Margem bruta por hectare", "R$ ", "/ha",
     "Margem bruta por cabeça × taxa de lotação média dos períodos de pastejo."},
    {"Margem bruta por mês", "R$ ", "/cab/mês", "Margem bruta por cabeça dividida pelos meses simulados."},
    {"Valor presente líquido", "R$ ", "/cab", "Fluxo de caixa por cabeça descontado à taxa do cenário."},
    {"Custo da arroba produzida", "R$ ", "/@", "Custos da recria e engorda por arroba de carcaça ganha."},
    {"Preço da arroba na venda", "R$ ", "/@", "Preço da arroba com que o animal foi avaliado na venda."},
    {"Preço de equilíbrio da arroba", "R$ ", "/@",
     "Preço da arroba com o qual a margem bruta seria zero: custo total ÷ arrobas vendidas."},
    {"Taxa interna de retorno", "", " % a.a.", "Taxa interna de retorno do fluxo de caixa por cabeça."},
};
static_assert(std::size(kFigures) == EconomicSummaryPanel::FigureCount);

QString Text(const std::optional<double>& value, const FigureText& figure) {
  if (!value) return QStringLiteral("—");
  const std::string number = NumberFormat::Current().Number(std::abs(*value), 15, 2);
  return QString::fromUtf8(*value < 0 ? "-" : "") + QString::fromUtf8(figure.prefix) + QString::fromStdString(number) +
         QString::fromUtf8(figure.suffix);
}

}  // namespace

EconomicSummaryPanel::EconomicSummaryPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("ResumoEconomico"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(4);
  auto* title = new QLabel(QStringLiteral("Resumo econômico"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  constexpr int kRows = 4;
  for (int f = 0; f < FigureCount; ++f) {
    const FigureText& text = kFigures[f];
    captions_[f] = new QLabel(QString::fromUtf8(text.caption) + QLatin1Char(':'), this);
    values_[f] = new QLabel(this);
    values_[f]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values_[f]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* label : {captions_[f], values_[f]}) label->setToolTip(QString::fromUtf8(text.tip));
    const int row = f % kRows;
    const int column = 3 * (f / kRows);
    grid->addWidget(captions_[f], row, column);
    grid->addWidget(values_[f], row, column + 1);
  }
  // A gap between the columns of figures, and the rest of the width after them.
  grid->setColumnMinimumWidth(2, 24);
  grid->setColumnMinimumWidth(5, 24);
  grid->setColumnStretch(8, 1);
  layout->addLayout(grid);

  warnings_ = new QLabel(this);
  warnings_->setObjectName(QStringLiteral("AvisosResumo"));
  warnings_->setWordWrap(true);
  warnings_->setTextFormat(Qt::PlainText);
  ColourWarnings();
  layout->addWidget(warnings_);
  Clear();
}

void EconomicSummaryPanel::changeEvent(QEvent* event) {
  if (warnings_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange))
    ColourWarnings();
  QFrame::changeEvent(event);
}

void EconomicSummaryPanel::ColourWarnings() {
  const bool dark = palette().color(QPalette::Window).lightness() < 128;
  warnings_->setStyleSheet(dark ? QStringLiteral("color: #ff8a80;") : QStringLiteral("color: #a33;"));
}

void EconomicSummaryPanel::SetSummary(const EconomicSummary& s) {
  const std::optional<double> values[] = {s.revenue,        s.totalCost,  s.purchase,       s.runCosts,
                                          s.marginPerHead,  s.marginPerHectare, s.marginPerMonth, s.npv,
                                          s.costPerArroba,  s.salePrice,  s.breakEvenPrice, s.irr};
  static_assert(std::size(values) == FigureCount);
  for (int f = 0; f < FigureCount; ++f) values_[f]->setText(Text(values[f], kFigures[f]));
  QStringList lines;
  for (const std::string& warning : s.warnings) lines << QStringLiteral("⚠ ") + QString::fromStdString(warning);
  warnings_->setText(lines.join(QLatin1Char('\n')));
  warnings_->setVisible(!lines.isEmpty());
}

void EconomicSummaryPanel::Clear() { SetSummary({}); }

QString EconomicSummaryPanel::Caption(Figure figure) const {
  QString text = captions_[figure]->text();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

QString EconomicSummaryPanel::Value(Figure figure) const { return values_[figure]->text(); }

}  // namespace ostrelina
