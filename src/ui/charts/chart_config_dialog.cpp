#include "ui/charts/chart_config_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/number_format.h"
#include "common/sim_exceptions.h"
#include "common/user_interaction.h"
#include "ui/charts/chart_colors.h"
#include "ui/charts/chart_time.h"
#include "ui/charts/color_button.h"

namespace ostrelina {
namespace {

QString NumberText(double value) { return QString::fromStdString(NumberFormat::Current().General(value)); }

double ParseNumber(const QString& text) { return NumberFormat::Current().Parse(text.toStdString()); }

QComboBox* Combo(const QString& name, const QStringList& items) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->addItems(items);
  return combo;
}

QLineEdit* ScaleEdit(const QString& name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  return edit;
}

}  // namespace

ChartConfigDialog::ChartConfigDialog(ChartSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setWindowTitle(QStringLiteral("Configuração do Gráfico"));
  auto* tabs = new QTabWidget;
  tabs->addTab(BuildGeneralTab(), QStringLiteral("Geral"));
  tabs->addTab(BuildSeriesTab(), QStringLiteral("Variáveis"));
  tabs->addTab(BuildScaleTab(), QStringLiteral("Escala"));

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  QPushButton* apply = buttons->addButton(QStringLiteral("Aplicar"), QDialogButtonBox::ApplyRole);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  apply->setObjectName(QStringLiteral("btnAplicar"));
  cancel->setObjectName(QStringLiteral("btnCancelar"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &ChartConfigDialog::accept);
  connect(apply, &QPushButton::clicked, this, &ChartConfigDialog::Apply);
  connect(cancel, &QPushButton::clicked, this, &ChartConfigDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
  Load();
}

QWidget* ChartConfigDialog::BuildGeneralTab() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  FBackground = new ColorButton;
  FBackground->setObjectName(QStringLiteral("btnCorFundo"));
  FFontColor = new ColorButton;
  FFontColor->setObjectName(QStringLiteral("btnCorFonte"));
  // In the order of LegendPlacement.
  FLegend = Combo(QStringLiteral("cbxPosicaoLegenda"),
                  {QStringLiteral("Esquerda"), QStringLiteral("Direita"), QStringLiteral("Cima"), QStringLiteral("Baixo")});
  FFontSize = new QSpinBox;
  FFontSize->setObjectName(QStringLiteral("spnTamanhoFonte"));
  FFontSize->setRange(4, 48);
  FShowGrid = new QCheckBox(QStringLiteral("Mostrar linhas de grade"));
  FShowGrid->setObjectName(QStringLiteral("chkMostrarGrid"));

  auto* horizontal = new QGroupBox(QStringLiteral("Dados do eixo horizontal"));
  FTimeFromStart = new QRadioButton(QStringLiteral("Tempo do Início"));
  FTimeFromStart->setObjectName(QStringLiteral("rbtTempoInicio"));
  FDate = new QRadioButton(QStringLiteral("Data"));
  FDate->setObjectName(QStringLiteral("rbtData"));
  auto* horizontalLayout = new QVBoxLayout(horizontal);
  horizontalLayout->addWidget(FTimeFromStart);
  horizontalLayout->addWidget(FDate);

  form->addRow(QStringLiteral("Cor de Fundo"), FBackground);
  form->addRow(QStringLiteral("Cor da Fonte"), FFontColor);
  form->addRow(QStringLiteral("Posição da Legenda"), FLegend);
  form->addRow(QStringLiteral("Tamanho da Fonte"), FFontSize);
  form->addRow(FShowGrid);
  form->addRow(horizontal);
  return page;
}

QWidget* ChartConfigDialog::BuildSeriesTab() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  FVariable = Combo(QStringLiteral("cbxVariavel"), {});
  // In the order of LineStyle.
  FLineType = Combo(QStringLiteral("cbxTipoLinha"), {QStringLiteral("Pontos"), QStringLiteral("Sólido"),
                                                     QStringLiteral("Traço"), QStringLiteral("Pontilhado")});
  FLineColor = new ColorButton;
  FLineColor->setObjectName(QStringLiteral("btnCorLinha"));
  FThickness = new QSpinBox;
  FThickness->setObjectName(QStringLiteral("spnEspessuraLinha"));
  FThickness->setRange(1, 10);
  FAxis = Combo(QStringLiteral("cbxEixoY"), {QStringLiteral("Esquerdo"), QStringLiteral("Direito")});
  form->addRow(QStringLiteral("Variável"), FVariable);
  form->addRow(QStringLiteral("Tipo de Linha"), FLineType);
  form->addRow(QStringLiteral("Cor da Linha"), FLineColor);
  form->addRow(QStringLiteral("Espessura da Linha"), FThickness);
  form->addRow(QStringLiteral("Eixo Y"), FAxis);
  connect(FVariable, &QComboBox::currentIndexChanged, this, [this](int index) {
    StoreSeriesFields();
    ShowSeriesFields(index);
  });
  return page;
}

QWidget* ChartConfigDialog::BuildScaleTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  FX.Min = ScaleEdit(QStringLiteral("edtMinX"));
  FX.Max = ScaleEdit(QStringLiteral("edtMaxX"));
  FY1.Min = ScaleEdit(QStringLiteral("edtMinY1"));
  FY1.Max = ScaleEdit(QStringLiteral("edtMaxY1"));
  FY2.Min = ScaleEdit(QStringLiteral("edtMinY2"));
  FY2.Max = ScaleEdit(QStringLiteral("edtMaxY2"));
  int row = 0;
  for (auto [edits, axis] : {std::pair{&FX, "X"}, std::pair{&FY1, "Y1"}, std::pair{&FY2, "Y2"}}) {
    grid->addWidget(new QLabel(QStringLiteral("Mínimo %1").arg(QLatin1String(axis))), row, 0);
    grid->addWidget(edits->Min, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Máximo %1").arg(QLatin1String(axis))), row, 2);
    grid->addWidget(edits->Max, row, 3);
    ++row;
  }
  grid->setRowStretch(row, 1);
  return page;
}

void ChartConfigDialog::StoreSeriesFields() {
  if (FShownSeries < 0 || FShownSeries >= static_cast<int>(FSeries.size())) return;
  SeriesSettings& s = FSeries[static_cast<size_t>(FShownSeries)];
  s.LineType = static_cast<LineStyle>(FLineType->currentIndex());
  s.Color = FromQColor(FLineColor->Color());
  s.Thickness = FThickness->value();
  s.Axis = FAxis->currentIndex() == 1 ? VerticalAxis::vaRight : VerticalAxis::vaLeft;
}

void ChartConfigDialog::ShowSeriesFields(int index) {
  FShownSeries = index;
  const bool any = index >= 0 && index < static_cast<int>(FSeries.size());
  for (QWidget* w : std::initializer_list<QWidget*>{FLineType, FLineColor, FThickness, FAxis}) w->setEnabled(any);
  if (!any) return;
  const SeriesSettings& s = FSeries[static_cast<size_t>(index)];
  FLineType->setCurrentIndex(static_cast<int>(s.LineType));
  FLineColor->SetColor(ToQColor(s.Color));
  FThickness->setValue(s.Thickness);
  FAxis->setCurrentIndex(s.Axis == VerticalAxis::vaRight ? 1 : 0);
}

QString ChartConfigDialog::XText(double daysFromStart) const {
  if (FSetup.ShowDateTime()) {
    return DayNumberToDateTime(FSetup.XInitialDateTime() + daysFromStart).toString(QStringLiteral("dd/MM/yyyy"));
  }
  return NumberText(daysFromStart);
}

// A time limit is a date ("dd/mm/yyyy") or a number of days from the start.
double ChartConfigDialog::ParseX(const QString& text) const {
  const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (date.isValid()) return DateTimeToDayNumber(QDateTime(date, QTime(0, 0))) - FSetup.XInitialDateTime();
  return ParseNumber(text);
}

void ChartConfigDialog::Load() {
  FBackground->SetColor(ToQColor(FSetup.BackGroundColor()));
  FFontColor->SetColor(ToQColor(FSetup.FontColor()));
  FLegend->setCurrentIndex(static_cast<int>(FSetup.LegendPosition()));
  FFontSize->setValue(FSetup.FontSize());
  FShowGrid->setChecked(FSetup.ShowGrid());
  (FSetup.ShowDateTime() ? FDate : FTimeFromStart)->setChecked(true);

  FSeries.clear();
  const QSignalBlocker block(FVariable);
  FVariable->clear();
  for (int i = 0; i < FSetup.SeriesCount(); ++i) {
    const VectorSeries& s = FSetup.Series(i);
    FSeries.push_back({s.LineType(), s.SeriesColor(), s.LineThickness(), s.VertAxis()});
    FVariable->addItem(QString::fromStdString(s.YName()));
  }
  FVariable->setCurrentIndex(FSeries.empty() ? -1 : 0);
  ShowSeriesFields(FVariable->currentIndex());

  // Limits that follow the data show where the data put them.
  ChartLayout layout;
  try {
    layout = FSetup.Plot();
  } catch (const Exception&) {
    layout.Bottom = {FSetup.MinX(), FSetup.MaxX(), false, false};
    layout.Left = {FSetup.MinY(), FSetup.MaxY(), false, false};
    layout.Right = {FSetup.MinY2(), FSetup.MaxY2(), false, false};
  }
  const double offset = FSetup.ShowDateTime() ? FSetup.XInitialDateTime() : 0;
  auto show = [](ScaleEdits& edits, const QString& min, const QString& max) {
    edits.Min->setText(min);
    edits.Max->setText(max);
    edits.LoadedMin = min;
    edits.LoadedMax = max;
  };
  show(FX, XText(FSetup.MinXAutomatic() ? layout.Bottom.Min - offset : FSetup.MinX()),
       XText(FSetup.MaxXAutomatic() ? layout.Bottom.Max - offset : FSetup.MaxX()));
  show(FY1, NumberText(FSetup.MinYAutomatic() ? layout.Left.Min : FSetup.MinY()),
       NumberText(FSetup.MaxYAutomatic() ? layout.Left.Max : FSetup.MaxY()));
  show(FY2, NumberText(FSetup.MinY2Automatic() ? layout.Right.Min : FSetup.MinY2()),
       NumberText(FSetup.MaxY2Automatic() ? layout.Right.Max : FSetup.MaxY2()));
}

// Only the fields the user changed are set. An emptied field lets that
// limit follow the data again; a fixed limit stops following it. A maximum
// not above the axis's minimum is not taken: the maximum follows the data.
ChartConfigDialog::AxisLimits ChartConfigDialog::EditedLimits(const ScaleEdits& edits, AxisLimits limits,
                                                       double currentMin, bool timeAxis) const {
  auto parse = [&](const QString& text) { return timeAxis ? ParseX(text) : ParseNumber(text); };
  const QString minText = edits.Min->text().trimmed();
  if (edits.Min->text() != edits.LoadedMin) {
    limits.MinAutomatic = minText.isEmpty();
    if (!limits.MinAutomatic) limits.Min = parse(minText);
  }
  const QString maxText = edits.Max->text().trimmed();
  if (edits.Max->text() != edits.LoadedMax) {
    if (maxText.isEmpty()) {
      limits.MaxAutomatic = true;
    } else {
      const double max = parse(maxText);
      const double axisMin = limits.MinAutomatic ? currentMin : limits.Min;
      limits.MaxAutomatic = !(max > axisMin);
      if (!limits.MaxAutomatic) limits.Max = max;
    }
  }
  return limits;
}

bool ChartConfigDialog::Apply() {
  StoreSeriesFields();

  // Moving a series to an axis lets that axis follow the data.
  bool leftMoved = false;
  bool rightMoved = false;
  for (size_t i = 0; i < FSeries.size(); ++i) {
    if (FSetup.Series(static_cast<int>(i)).VertAxis() == FSeries[i].Axis) continue;
    (FSeries[i].Axis == VerticalAxis::vaLeft ? leftMoved : rightMoved) = true;
  }

  ChartLayout current;
  try {
    current = FSetup.Plot();
  } catch (const Exception&) {
  }
  const double offset = FSetup.ShowDateTime() ? FSetup.XInitialDateTime() : 0;
  const AxisLimits oldX{FSetup.MinX(), FSetup.MaxX(), FSetup.MinXAutomatic(), FSetup.MaxXAutomatic()};
  const AxisLimits oldY1{FSetup.MinY(), FSetup.MaxY(), FSetup.MinYAutomatic(), FSetup.MaxYAutomatic()};
  const AxisLimits oldY2{FSetup.MinY2(), FSetup.MaxY2(), FSetup.MinY2Automatic(), FSetup.MaxY2Automatic()};
  AxisLimits y1 = oldY1;
  AxisLimits y2 = oldY2;
  if (leftMoved) y1.MinAutomatic = y1.MaxAutomatic = true;
  if (rightMoved) y2.MinAutomatic = y2.MaxAutomatic = true;

  AxisLimits x{}, newY1{}, newY2{};
  try {
    x = EditedLimits(FX, oldX, current.Bottom.Min - offset, true);
    newY1 = EditedLimits(FY1, y1, current.Left.Min, false);
    newY2 = EditedLimits(FY2, y2, current.Right.Min, false);
  } catch (const std::invalid_argument& e) {
    // Point at the field that holds the bad text.
    QLineEdit* field = FX.Min;
    for (QLineEdit* edit : {FX.Min, FX.Max, FY1.Min, FY1.Max, FY2.Min, FY2.Max}) {
      const QString text = edit->text().trimmed();
      if (text.isEmpty()) continue;
      try {
        (edit == FX.Min || edit == FX.Max) ? ParseX(text) : ParseNumber(text);
      } catch (const std::invalid_argument&) {
        field = edit;
        break;
      }
    }
    CurrentUserInteraction().ShowWarning(e.what());
    field->setFocus();
    return false;
  }

  auto write = [this](const AxisLimits& lx, const AxisLimits& l1, const AxisLimits& l2) {
    FSetup.SetMinX(lx.Min), FSetup.SetMaxX(lx.Max);
    FSetup.SetMinXAutomatic(lx.MinAutomatic), FSetup.SetMaxXAutomatic(lx.MaxAutomatic);
    FSetup.SetMinY(l1.Min), FSetup.SetMaxY(l1.Max);
    FSetup.SetMinYAutomatic(l1.MinAutomatic), FSetup.SetMaxYAutomatic(l1.MaxAutomatic);
    FSetup.SetMinY2(l2.Min), FSetup.SetMaxY2(l2.Max);
    FSetup.SetMinY2Automatic(l2.MinAutomatic), FSetup.SetMaxY2Automatic(l2.MaxAutomatic);
  };
  write(x, newY1, newY2);
  try {
    FSetup.Plot();
  } catch (const Exception& e) {
    write(oldX, oldY1, oldY2);
    auto inverted = [](const AxisLimits& l) { return !l.MinAutomatic && !l.MaxAutomatic && l.Min > l.Max; };
    QLineEdit* refused = inverted(x) ? FX.Min : inverted(newY1) ? FY1.Min : FY2.Min;
    CurrentUserInteraction().ShowWarning(e.Message());
    refused->setFocus();
    return false;
  }

  FSetup.SetBackGroundColor(FromQColor(FBackground->Color()));
  FSetup.SetFontColor(FromQColor(FFontColor->Color()));
  FSetup.SetLegendPosition(static_cast<LegendPlacement>(FLegend->currentIndex()));
  FSetup.SetFontSize(FFontSize->value());
  FSetup.SetShowGrid(FShowGrid->isChecked());
  const bool dates = FDate->isChecked();
  FSetup.SetShowDateTime(dates);
  for (size_t i = 0; i < FSeries.size(); ++i) {
    VectorSeries& s = FSetup.Series(static_cast<int>(i));
    const SeriesSettings& settings = FSeries[i];
    s.SetShowDateTime(dates);
    // Setting the line type also picks points or a line series; keep a
    // series switched to a fast line by "Linhas/Pontos" as it is unless
    // the type changed.
    if (s.LineType() != settings.LineType) s.SetLineType(settings.LineType);
    s.SetSeriesColor(settings.Color);
    s.SetLineThickness(settings.Thickness);
    s.SetVertAxis(settings.Axis);
  }

  const int shown = FShownSeries;
  Load();
  if (shown >= 0 && shown < FVariable->count()) FVariable->setCurrentIndex(shown);
  emit Applied();
  return true;
}

void ChartConfigDialog::accept() {
  if (Apply()) QDialog::accept();
}

}  // namespace ostrelina
