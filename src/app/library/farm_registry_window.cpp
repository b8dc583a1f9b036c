/*
 * Builds the farm registry: a master-detail window whose edit page maps widgets to FarmRecords
 * columns through the inherited mapper, with PlotRecords as the detail grid. Choosing a state or
 * municipality, or moving to another row, submits the edits and refills the municipality and
 * station lists from the current row. A refusal from either record set is routed through EditorOf
 * to the widget that edits the named field. The map action joins the typed coordinates first, so
 * the place shown matches what is typed.
 */
#include "app/library/farm_registry_window.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>

#include "app/library/coordinate_edit.h"
#include "app/library/coordinate_fields.h"
#include "app/library/farm_records.h"
#include "app/library/lookup_combo.h"
#include "app/library/map_link.h"
#include "app/library/plot_records.h"
#include "app/library/registry_cell_delegate.h"
#include "app/library/registry_window_support.h"
#include "data/connection.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/search_grid.h"
#include "workflow/active_farm.h"

namespace ostrelina {

namespace {

// The range starts at 0 so an unset day can show as blank. FarmRecords::Check refuses 0 as
// missing. The special text is a space because Qt treats empty special-value text as having none.
QSpinBox* DayEditor(QWidget* parent, const QString& name) {
  auto* day = new QSpinBox(parent);
  day->setObjectName(name);
  day->setRange(0, 31);
  // 0 is "not given": shown blank.
  day->setSpecialValueText(QStringLiteral(" "));
  return day;
}

}  // namespace

FarmRegistryWindow::FarmRegistryWindow(Connection& conexao, ActiveFarm* activeFarm, QWidget* parent)
    : StandardMasterDetailWindow(parent), conexao_(conexao) {
  setWindowTitle(QStringLiteral("Fazendas"));
  // The plots are created first because FarmRecords takes them by reference as its detail.
  plots_ = new PlotRecords(conexao, this);
  farms_ = new FarmRecords(
      conexao, *plots_, [activeFarm] { return activeFarm ? activeFarm->FazendaAtiva() : -1; }, this);
  // After a save the farm list is read again and the current active farm is set once more, so any
  // rename or change reaches it.
  farms_->after_save = [activeFarm] {
    if (!activeFarm) return;
    activeFarm->RecuperarFazendas();
    activeFarm->SetFazendaAtiva(activeFarm->FazendaAtiva());
  };

  // The edit page.
  auto* form = new QFormLayout;
  name_ = new QLineEdit(PaginaCadastro());
  name_->setObjectName(QStringLiteral("nome"));
  form->addRow(QStringLiteral("Nome da Fazenda"), name_);
  // The shared place rows supply the state and municipality combos and both coordinate editors.
  const PlaceEditors place = AddPlaceRows(form, PaginaCadastro());
  state_ = place.state;
  municipality_ = place.municipality;
  latitude_ = place.latitude;
  longitude_ = place.longitude;
  station_ = new LookupCombo(PaginaCadastro());
  station_->setObjectName(QStringLiteral("estacao"));
  form->addRow(QStringLiteral("Estação Meteorológica"), station_);
  dry_day_ = DayEditor(PaginaCadastro(), QStringLiteral("dia_seca"));
  dry_month_ = new LookupCombo(PaginaCadastro());
  dry_month_->setObjectName(QStringLiteral("mes_seca"));
  dry_month_->FillWith(MonthEntries());
  wet_day_ = DayEditor(PaginaCadastro(), QStringLiteral("dia_aguas"));
  wet_month_ = new LookupCombo(PaginaCadastro());
  wet_month_->setObjectName(QStringLiteral("mes_aguas"));
  wet_month_->FillWith(MonthEntries());
  auto* dry = new QHBoxLayout;
  dry->addWidget(dry_day_);
  dry->addWidget(dry_month_);
  dry->addStretch(1);
  auto* wet = new QHBoxLayout;
  wet->addWidget(wet_day_);
  wet->addWidget(wet_month_);
  wet->addStretch(1);
  form->addRow(QStringLiteral("Início da seca (dia, mês)"), dry);
  form->addRow(QStringLiteral("Início das águas (dia, mês)"), wet);
  LayoutCadastro()->addLayout(form);

  map_ = new QAction(QStringLiteral("Mapa"), this);
  map_->setObjectName(QStringLiteral("actnMapa"));
  map_->setToolTip(QStringLiteral("Mostra a localização da fazenda no mapa."));
  connect(map_, &QAction::triggered, this, [this] { ShowMap(); });
  // Places "Mapa" in the toolbar before the close action.
  BarraCadastro()->insertAction(CloseAction(), map_);

  SetDados(farms_);
  SetDadosDetalhe(plots_);
  GrupoDetalhe()->setTitle(QStringLiteral("Piquetes"));
  plot_grid_ = AddDetailEditor(*this, *plots_, QStringLiteral("Piquetes"), true);

  QDataWidgetMapper& mapper = *Mapeador();
  mapper.addMapping(name_, farms_->Column(QStringLiteral("NOME_FAZENDA")));
  mapper.addMapping(state_, farms_->Column(QStringLiteral("SIGLA_ESTADO")));
  mapper.addMapping(municipality_, farms_->Column(QStringLiteral("ID_MUNICIPIO")));
  mapper.addMapping(station_, farms_->Column(QStringLiteral("ID_ESTACAO")));
  mapper.addMapping(dry_day_, farms_->Column(QStringLiteral("DIA_INICIO_SECA_PADRAO")));
  mapper.addMapping(dry_month_, farms_->Column(QStringLiteral("MES_INICIO_SECA_PADRAO")));
  mapper.addMapping(wet_day_, farms_->Column(QStringLiteral("DIA_INICIO_AGUA_PADRAO")));
  mapper.addMapping(wet_month_, farms_->Column(QStringLiteral("MES_INICIO_AGUA_PADRAO")));
  latitude_->MapTo(mapper, *farms_);
  longitude_->MapTo(mapper, *farms_);
  // These combos submit as soon as a key is chosen, so the record holds the choice before any
  // check or refresh reads it.
  for (LookupCombo* combo : {dry_month_, wet_month_, station_})
    connect(combo, &LookupCombo::KeyChosen, &mapper, &QDataWidgetMapper::submit);

  // Choosing a state offers its municipalities; choosing a municipality
  // puts its stations first.
  connect(state_, &LookupCombo::KeyChosen, this, [this] {
    // Submits first so the new state is in the row. The municipality is then cleared because it
    // belonged to the old state, and the lists are refilled.
    Mapeador()->submit();
    const int row = farms_->RegistroAtual();
    farms_->SetValue(row, QStringLiteral("ID_MUNICIPIO"), QVariant());
    RefreshLists();
  });
  connect(municipality_, &LookupCombo::KeyChosen, this, [this] {
    Mapeador()->submit();
    // Refilling after a municipality is chosen reorders the stations so that municipality's
    // stations come first.
    RefreshLists();
  });
  connect(farms_, &RegistryData::RegistroAtualMudou, this, [this] { RefreshLists(); });

  ConnectRefusals(this, *farms_, [this](const QString& field) { return EditorOf(field); });
  ConnectRefusals(this, *plots_, [this](const QString& field) { return EditorOf(field); });
  CheckBeforeDeleting(*this, *farms_);

  // Both the detail grid and the plot grid on the edit page get the same column setup: a read-only
  // ID_GLEBA, an AREA editor, and a soil list.
  for (SearchGrid* grid : {GradeDetalhe(), plot_grid_}) {
    ShowRecordColumns(*grid, *plots_);
    QTableView* view = grid->Visao();
    view->setItemDelegateForColumn(plots_->Column(QStringLiteral("ID_GLEBA")), RegistryCellDelegate::ReadOnly(view));
    view->setItemDelegateForColumn(plots_->Column(QStringLiteral("AREA")),
                                   new RegistryCellDelegate(2, 0, 1e9, view));
    QList<QPair<QVariant, QString>> soils;
    // A temporary LookupCombo loads the soils. The copy starts at index 1, so the combo's first
    // item is left out of the list.
    ExecutarAcao(this, [&] {
      LookupCombo reader;
      reader.Fill(conexao_.Conexao(), QStringLiteral("SELECT ID_SOLO, NOME_SOLO FROM SOLO ORDER BY NOME_SOLO"));
      for (int i = 1; i < reader.count(); ++i) soils.append({reader.itemData(i), reader.itemText(i)});
    });
    view->setItemDelegateForColumn(plots_->Column(QStringLiteral("ID_SOLO")), new RegistryCellDelegate(soils, view));
  }
  ShowRecordColumns(*Grade(), *farms_);

  // States are loaded before the farms so the state combo can show the first row's value.
  ExecutarAcao(this, [this] {
    state_->Fill(conexao_.Conexao(),
                 QStringLiteral("SELECT SIGLA_ESTADO, SIGLA_ESTADO AS UF FROM ESTADO ORDER BY 1"));
    farms_->Reload({});
  });
  RefreshLists();
  resize(900, 640);
}

// Coordinate fields fall through to the latitude editor and then the longitude editor. A field no
// editor knows gives whatever the longitude editor returns.
QWidget* FarmRegistryWindow::EditorOf(const QString& field) const {
  if (field == QLatin1String("NOME_FAZENDA")) return name_;
  if (field == QLatin1String("SIGLA_ESTADO")) return state_;
  if (field == QLatin1String("ID_MUNICIPIO")) return municipality_;
  if (field == QLatin1String("ID_ESTACAO")) return station_;
  if (field == QLatin1String("DIA_INICIO_SECA_PADRAO")) return dry_day_;
  if (field == QLatin1String("MES_INICIO_SECA_PADRAO")) return dry_month_;
  if (field == QLatin1String("DIA_INICIO_AGUA_PADRAO")) return wet_day_;
  if (field == QLatin1String("MES_INICIO_AGUA_PADRAO")) return wet_month_;
  // Plot fields point to the plot grid's view, not to a single cell editor.
  if (field == QLatin1String("NOME_GLEBA") || field == QLatin1String("AREA")) return plot_grid_->Visao();
  if (QWidget* editor = latitude_->EditorOf(field)) return editor;
  return longitude_->EditorOf(field);
}

// Refilling the combos can lose their shown selection. revert() then reloads every mapped widget
// from the current row.
void FarmRegistryWindow::RefreshLists() {
  const int row = farms_->RegistroAtual();
  ExecutarAcao(this, [&] {
    municipality_->Fill(conexao_.Conexao(),
                        QStringLiteral("SELECT ID_MUNICIPIO, MUNICIPIO FROM MUNICIPIO WHERE SIGLA_ESTADO = ? "
                                       "ORDER BY MUNICIPIO"),
                        {farms_->Text(row, QStringLiteral("SIGLA_ESTADO"))});
    FillStations();
  });
  Mapeador()->revert();
}

// Includes the current station even when it lies outside the state, so an existing choice stays
// visible. The three bound values follow the order of the "?" marks: state, station, municipality.
void FarmRegistryWindow::FillStations() {
  const int row = farms_->RegistroAtual();
  station_->Fill(conexao_.Conexao(),
                 QStringLiteral("SELECT E.ID_ESTACAO, E.NOME_ESTACAO FROM ESTACAO E "
                                "JOIN MUNICIPIO M ON M.ID_MUNICIPIO = E.ID_MUNICIPIO "
                                "WHERE M.SIGLA_ESTADO = ? OR E.ID_ESTACAO = ? "
                                "ORDER BY CASE WHEN E.ID_MUNICIPIO = ? THEN 0 ELSE 1 END, E.NOME_ESTACAO"),
                 {farms_->Text(row, QStringLiteral("SIGLA_ESTADO")), farms_->Text(row, QStringLiteral("ID_ESTACAO")),
                  farms_->Text(row, QStringLiteral("ID_MUNICIPIO"))});
}

// Detail actions are turned off while the farm is not being edited. While it is, they keep
// whatever the base class set.
void FarmRegistryWindow::HabilitarAcoes() {
  StandardMasterDetailWindow::HabilitarAcoes();
  if (!AddDetailAction() || !Dados()) return;
  const bool editing = Dados()->EmEdicao();
  for (QAction* action : {AddDetailAction(), SaveDetailAction(), CancelDetailAction(), DeleteDetailAction()})
    if (!editing) action->setEnabled(false);
  if (map_) map_->setEnabled(Dados()->TemRegistroAtual());
}

// Uses the stored coordinates unless the farm is being edited. In that case it uses the typed
// ones, which JoinCoordinates also writes into the row.
void FarmRegistryWindow::ShowMap() {
  const int row = farms_->RegistroAtual();
  if (row < 0) return;
  // Submits so that parts typed but not yet committed are included in the join.
  if (farms_->EmEdicao()) Mapeador()->submit();
  double latitude = farms_->Value(row, QStringLiteral("LATITUDE")).toDouble();
  double longitude = farms_->Value(row, QStringLiteral("LONGITUDE")).toDouble();
  if (farms_->EmEdicao()) {
    // The coordinates as typed, when they are complete and valid.
    try {
      JoinCoordinates(*farms_, row);
      latitude = farms_->Value(row, QStringLiteral("LATITUDE")).toDouble();
      longitude = farms_->Value(row, QStringLiteral("LONGITUDE")).toDouble();
    } catch (const ERecordRefused& refusal) {
      // Incomplete or out-of-range parts show the refusal, move focus to the field at fault, and
      // open no map.
      MostrarAviso(this, refusal.Text());
      if (QWidget* editor = EditorOf(refusal.Field())) editor->setFocus();
      return;
    }
  }
  OpenMap(latitude, longitude);
}

}  // namespace ostrelina
