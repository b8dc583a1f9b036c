/*
 * Edits a ChartSetup through a dialog with three tabs. Load copies the setup into the widgets and
 * keeps the per-series settings in series_ as a working copy; the variable combo picks which entry
 * the series fields show, saving the previous one first. Apply builds axis limits only from the
 * scale fields whose text differs from what Load put there, writes them, and asks the setup to
 * plot, restoring the old limits if that throws. Only after that does it write colours, font,
 * legend and series settings, then reload the widgets. OK runs Apply and closes only when it
 * returned true.
 */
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

// Both go through the current NumberFormat, so the scale fields show and read numbers the same
// way. Apply treats a std::invalid_argument from this parsing as bad text in a scale field.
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

// The tabs must be built before Load runs, because Load fills the widgets that the Build functions
// create.
ChartConfigDialog::ChartConfigDialog(ChartSetup& setup, QWidget* parent) : QDialog(parent), setup_(setup) {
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
  // OK goes to the accept override, which closes only if Apply succeeds.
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
  background_ = new ColorButton;
  background_->setObjectName(QStringLiteral("btnCorFundo"));
  font_color_ = new ColorButton;
  font_color_->setObjectName(QStringLiteral("btnCorFonte"));
  // In the order of LegendPlacement.
  legend_ = Combo(QStringLiteral("cbxPosicaoLegenda"),
                  {QStringLiteral("Esquerda"), QStringLiteral("Direita"), QStringLiteral("Cima"), QStringLiteral("Baixo")});
  // QSpinBox clamps values from the setup that fall outside 4..48.
  font_size_ = new QSpinBox;
  font_size_->setObjectName(QStringLiteral("spnTamanhoFonte"));
  font_size_->setRange(4, 48);
  show_grid_ = new QCheckBox(QStringLiteral("Mostrar linhas de grade"));
  show_grid_->setObjectName(QStringLiteral("chkMostrarGrid"));

  auto* horizontal = new QGroupBox(QStringLiteral("Dados do eixo horizontal"));
  time_from_start_ = new QRadioButton(QStringLiteral("Tempo do Início"));
  time_from_start_->setObjectName(QStringLiteral("rbtTempoInicio"));
  date_ = new QRadioButton(QStringLiteral("Data"));
  date_->setObjectName(QStringLiteral("rbtData"));
  auto* horizontalLayout = new QVBoxLayout(horizontal);
  horizontalLayout->addWidget(time_from_start_);
  horizontalLayout->addWidget(date_);

  form->addRow(QStringLiteral("Cor de Fundo"), background_);
  form->addRow(QStringLiteral("Cor da Fonte"), font_color_);
  form->addRow(QStringLiteral("Posição da Legenda"), legend_);
  form->addRow(QStringLiteral("Tamanho da Fonte"), font_size_);
  form->addRow(show_grid_);
  form->addRow(horizontal);
  return page;
}

QWidget* ChartConfigDialog::BuildSeriesTab() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  variable_ = Combo(QStringLiteral("cbxVariavel"), {});
  // In the order of LineStyle.
  line_type_ = Combo(QStringLiteral("cbxTipoLinha"), {QStringLiteral("Pontos"), QStringLiteral("Sólido"),
                                                     QStringLiteral("Traço"), QStringLiteral("Pontilhado")});
  line_color_ = new ColorButton;
  line_color_->setObjectName(QStringLiteral("btnCorLinha"));
  thickness_ = new QSpinBox;
  thickness_->setObjectName(QStringLiteral("spnEspessuraLinha"));
  thickness_->setRange(1, 10);
  axis_ = Combo(QStringLiteral("cbxEixoY"), {QStringLiteral("Esquerdo"), QStringLiteral("Direito")});
  form->addRow(QStringLiteral("Variável"), variable_);
  form->addRow(QStringLiteral("Tipo de Linha"), line_type_);
  form->addRow(QStringLiteral("Cor da Linha"), line_color_);
  form->addRow(QStringLiteral("Espessura da Linha"), thickness_);
  form->addRow(QStringLiteral("Eixo Y"), axis_);
  // The stored index still names the series shown before the change, so its fields are saved first
  // and only then replaced by the new series' settings. Reversing the two calls would write the
  // new series' values into the old entry.
  connect(variable_, &QComboBox::currentIndexChanged, this, [this](int index) {
    StoreSeriesFields();
    ShowSeriesFields(index);
  });
  return page;
}

QWidget* ChartConfigDialog::BuildScaleTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // Each axis gets a min/max pair of edits that EditedLimits reads.
  x_scale_.Min = ScaleEdit(QStringLiteral("edtMinX"));
  x_scale_.Max = ScaleEdit(QStringLiteral("edtMaxX"));
  y1_scale_.Min = ScaleEdit(QStringLiteral("edtMinY1"));
  y1_scale_.Max = ScaleEdit(QStringLiteral("edtMaxY1"));
  y2_scale_.Min = ScaleEdit(QStringLiteral("edtMinY2"));
  y2_scale_.Max = ScaleEdit(QStringLiteral("edtMaxY2"));
  int row = 0;
  for (auto [edits, axis] : {std::pair{&x_scale_, "X"}, std::pair{&y1_scale_, "Y1"}, std::pair{&y2_scale_, "Y2"}}) {
    grid->addWidget(new QLabel(QStringLiteral("Mínimo %1").arg(QLatin1String(axis))), row, 0);
    grid->addWidget(edits->Min, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Máximo %1").arg(QLatin1String(axis))), row, 2);
    grid->addWidget(edits->Max, row, 3);
    ++row;
  }
  // The stretch row below the three axis rows keeps them packed at the top of the page.
  grid->setRowStretch(row, 1);
  return page;
}

void ChartConfigDialog::StoreSeriesFields() {
  // Guards index -1, which the empty or cleared combo reports, and any index past the working
  // copy.
  if (shown_series_ < 0 || shown_series_ >= static_cast<int>(series_.size())) return;
  SeriesSettings& s = series_[static_cast<size_t>(shown_series_)];
  s.LineType = static_cast<LineStyle>(line_type_->currentIndex());
  s.Color = FromQColor(line_color_->Color());
  s.Thickness = thickness_->value();
  // Combo index 1 is the right axis; anything else is the left.
  s.Axis = axis_->currentIndex() == 1 ? VerticalAxis::vaRight : VerticalAxis::vaLeft;
}

void ChartConfigDialog::ShowSeriesFields(int index) {
  // Set before the range check, so a later StoreSeriesFields writes to this series or does nothing
  // when there is none.
  shown_series_ = index;
  const bool any = index >= 0 && index < static_cast<int>(series_.size());
  // With no series selected, the fields are disabled and keep their last values.
  for (QWidget* w : std::initializer_list<QWidget*>{line_type_, line_color_, thickness_, axis_}) w->setEnabled(any);
  if (!any) return;
  const SeriesSettings& s = series_[static_cast<size_t>(index)];
  line_type_->setCurrentIndex(static_cast<int>(s.LineType));
  line_color_->SetColor(ToQColor(s.Color));
  thickness_->setValue(s.Thickness);
  axis_->setCurrentIndex(s.Axis == VerticalAxis::vaRight ? 1 : 0);
}

QString ChartConfigDialog::XText(double daysFromStart) const {
  // The horizontal value is days from the start. With dates shown it is added to XInitialDateTime,
  // so 10 days becomes the date ten days after the start.
  if (setup_.ShowDateTime()) {
    return DayNumberToDateTime(setup_.XInitialDateTime() + daysFromStart).toString(QStringLiteral("dd/MM/yyyy"));
  }
  return NumberText(daysFromStart);
}

// A time limit is a date ("dd/mm/yyyy") or a number of days from the start.
double ChartConfigDialog::ParseX(const QString& text) const {
  // A valid date becomes days from the start by subtracting the initial day number. Any other text
  // is parsed as a plain number, which may throw.
  const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (date.isValid()) return DateTimeToDayNumber(QDateTime(date, QTime(0, 0))) - setup_.XInitialDateTime();
  return ParseNumber(text);
}

void ChartConfigDialog::Load() {
  background_->SetColor(ToQColor(setup_.BackGroundColor()));
  font_color_->SetColor(ToQColor(setup_.FontColor()));
  legend_->setCurrentIndex(static_cast<int>(setup_.LegendPosition()));
  font_size_->setValue(setup_.FontSize());
  show_grid_->setChecked(setup_.ShowGrid());
  (setup_.ShowDateTime() ? date_ : time_from_start_)->setChecked(true);

  series_.clear();
  // Blocked so that rebuilding the combo cannot trigger StoreSeriesFields, which would copy stale
  // widget values into the new entries. For the same reason ShowSeriesFields is called directly
  // below.
  const QSignalBlocker block(variable_);
  variable_->clear();
  for (int i = 0; i < setup_.SeriesCount(); ++i) {
    const VectorSeries& s = setup_.Series(i);
    series_.push_back({s.LineType(), s.SeriesColor(), s.LineThickness(), s.VertAxis()});
    variable_->addItem(QString::fromStdString(s.YName()));
  }
  variable_->setCurrentIndex(series_.empty() ? -1 : 0);
  ShowSeriesFields(variable_->currentIndex());

  // Limits that follow the data show where the data put them.
  ChartLayout layout;
  // Plot supplies the limits that follow the data. If it throws, the stored limits are shown
  // instead.
  try {
    layout = setup_.Plot();
  } catch (const Exception&) {
    layout.Bottom = {setup_.MinX(), setup_.MaxX(), false, false};
    layout.Left = {setup_.MinY(), setup_.MaxY(), false, false};
    layout.Right = {setup_.MinY2(), setup_.MaxY2(), false, false};
  }
  // The plot's horizontal limits are offset by the initial day number when dates are shown. They
  // are brought back to days from the start before formatting.
  const double offset = setup_.ShowDateTime() ? setup_.XInitialDateTime() : 0;
  auto show = [](ScaleEdits& edits, const QString& min, const QString& max) {
    edits.Min->setText(min);
    edits.Max->setText(max);
    // The loaded text is remembered so that EditedLimits can tell which fields the user changed.
    edits.LoadedMin = min;
    edits.LoadedMax = max;
  };
  show(x_scale_, XText(setup_.MinXAutomatic() ? layout.Bottom.Min - offset : setup_.MinX()),
       XText(setup_.MaxXAutomatic() ? layout.Bottom.Max - offset : setup_.MaxX()));
  show(y1_scale_, NumberText(setup_.MinYAutomatic() ? layout.Left.Min : setup_.MinY()),
       NumberText(setup_.MaxYAutomatic() ? layout.Left.Max : setup_.MaxY()));
  show(y2_scale_, NumberText(setup_.MinY2Automatic() ? layout.Right.Min : setup_.MinY2()),
       NumberText(setup_.MaxY2Automatic() ? layout.Right.Max : setup_.MaxY2()));
}

// Only the fields the user changed are set. An emptied field lets that
// limit follow the data again; a fixed limit stops following it. A maximum
// not above the axis's minimum is not taken: the maximum follows the data.
ChartConfigDialog::AxisLimits ChartConfigDialog::EditedLimits(const ScaleEdits& edits, AxisLimits limits,
                                                       double currentMin, bool timeAxis) const {
  // A change is detected on the raw text and emptiness on the trimmed text. For example, a maximum
  // of 5 with an automatic minimum and currentMin 10 fails 5 > 10, so the maximum stays automatic.
  // A maximum of 20 is fixed at 20.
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
  // Saves the edits of the series now on screen, which the combo signal has not yet stored.
  StoreSeriesFields();

  // Moving a series to an axis lets that axis follow the data.
  bool leftMoved = false;
  bool rightMoved = false;
  for (size_t i = 0; i < series_.size(); ++i) {
    // Compares each series' axis in the setup with the edited one. A series that moved marks its
    // new axis.
    if (setup_.Series(static_cast<int>(i)).VertAxis() == series_[i].Axis) continue;
    (series_[i].Axis == VerticalAxis::vaLeft ? leftMoved : rightMoved) = true;
  }

  // If Plot throws, current stays default-constructed and its minimums are what EditedLimits
  // compares against.
  ChartLayout current;
  try {
    current = setup_.Plot();
  } catch (const Exception&) {
  }
  const double offset = setup_.ShowDateTime() ? setup_.XInitialDateTime() : 0;
  const AxisLimits oldX{setup_.MinX(), setup_.MaxX(), setup_.MinXAutomatic(), setup_.MaxXAutomatic()};
  const AxisLimits oldY1{setup_.MinY(), setup_.MaxY(), setup_.MinYAutomatic(), setup_.MaxYAutomatic()};
  const AxisLimits oldY2{setup_.MinY2(), setup_.MaxY2(), setup_.MinY2Automatic(), setup_.MaxY2Automatic()};
  AxisLimits y1 = oldY1;
  AxisLimits y2 = oldY2;
  // A moved-to axis follows the data before the edited fields are applied, so a limit typed in the
  // same Apply still overrides it.
  if (leftMoved) y1.MinAutomatic = y1.MaxAutomatic = true;
  if (rightMoved) y2.MinAutomatic = y2.MaxAutomatic = true;

  AxisLimits x{}, newY1{}, newY2{};
  try {
    // The X minimum is shifted like the limits in Load, so the comparison is made in days from the
    // start.
    x = EditedLimits(x_scale_, oldX, current.Bottom.Min - offset, true);
    newY1 = EditedLimits(y1_scale_, y1, current.Left.Min, false);
    newY2 = EditedLimits(y2_scale_, y2, current.Right.Min, false);
  } catch (const std::invalid_argument& e) {
    // Point at the field that holds the bad text.
    QLineEdit* field = x_scale_.Min;
    // Re-parses the non-empty fields in order and focuses the first that fails. The X minimum is
    // the fallback.
    for (QLineEdit* edit : {x_scale_.Min, x_scale_.Max, y1_scale_.Min, y1_scale_.Max, y2_scale_.Min, y2_scale_.Max}) {
      const QString text = edit->text().trimmed();
      if (text.isEmpty()) continue;
      try {
        (edit == x_scale_.Min || edit == x_scale_.Max) ? ParseX(text) : ParseNumber(text);
      } catch (const std::invalid_argument&) {
        field = edit;
        break;
      }
    }
    CurrentUserInteraction().ShowWarning(e.what());
    field->setFocus();
    // Nothing has been written to the setup at this point.
    return false;
  }

  auto write = [this](const AxisLimits& lx, const AxisLimits& l1, const AxisLimits& l2) {
    setup_.SetMinX(lx.Min), setup_.SetMaxX(lx.Max);
    setup_.SetMinXAutomatic(lx.MinAutomatic), setup_.SetMaxXAutomatic(lx.MaxAutomatic);
    setup_.SetMinY(l1.Min), setup_.SetMaxY(l1.Max);
    setup_.SetMinYAutomatic(l1.MinAutomatic), setup_.SetMaxYAutomatic(l1.MaxAutomatic);
    setup_.SetMinY2(l2.Min), setup_.SetMaxY2(l2.Max);
    setup_.SetMinY2Automatic(l2.MinAutomatic), setup_.SetMaxY2Automatic(l2.MaxAutomatic);
  };
  // All twelve limit values are written together, so the plot check below sees the full new set.
  write(x, newY1, newY2);
  try {
    // Plotting is the check: if the setup refuses the limits, the old ones are written back.
    setup_.Plot();
  } catch (const Exception& e) {
    write(oldX, oldY1, oldY2);
    auto inverted = [](const AxisLimits& l) { return !l.MinAutomatic && !l.MaxAutomatic && l.Min > l.Max; };
    // The first axis with a fixed minimum above its fixed maximum gets the focus. The Y2 minimum
    // gets it otherwise.
    QLineEdit* refused = inverted(x) ? x_scale_.Min : inverted(newY1) ? y1_scale_.Min : y2_scale_.Min;
    CurrentUserInteraction().ShowWarning(e.Message());
    refused->setFocus();
    return false;
  }

  // Appearance and series settings are written only after the limits were accepted, so a refused
  // Apply leaves the setup unchanged.
  setup_.SetBackGroundColor(FromQColor(background_->Color()));
  setup_.SetFontColor(FromQColor(font_color_->Color()));
  setup_.SetLegendPosition(static_cast<LegendPlacement>(legend_->currentIndex()));
  setup_.SetFontSize(font_size_->value());
  setup_.SetShowGrid(show_grid_->isChecked());
  const bool dates = date_->isChecked();
  setup_.SetShowDateTime(dates);
  for (size_t i = 0; i < series_.size(); ++i) {
    VectorSeries& s = setup_.Series(static_cast<int>(i));
    const SeriesSettings& settings = series_[i];
    // Each series follows the dialog's choice between dates and time from the start.
    s.SetShowDateTime(dates);
    // Setting the line type also picks points or a line series; keep a
    // series switched to a fast line by "Linhas/Pontos" as it is unless
    // the type changed.
    if (s.LineType() != settings.LineType) s.SetLineType(settings.LineType);
    s.SetSeriesColor(settings.Color);
    s.SetLineThickness(settings.Thickness);
    s.SetVertAxis(settings.Axis);
  }

  // Load resets the combo to the first series, so the one being edited is remembered and selected
  // again after the reload.
  const int shown = shown_series_;
  Load();
  if (shown >= 0 && shown < variable_->count()) variable_->setCurrentIndex(shown);
  // Emitted only on success, after the setup and the widgets agree again.
  emit Applied();
  return true;
}

void ChartConfigDialog::accept() {
  // A refused Apply keeps the dialog open with focus on the offending field.
  if (Apply()) QDialog::accept();
}

}  // namespace ostrelina
