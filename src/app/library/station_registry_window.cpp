/*
 * Builds the weather station window on the master-detail frame, with StationRecords as the master
 * and ClimateRecords as its monthly detail. The search page holds state and municipality criteria
 * above the station grid. The edit page's editors are bound to the station columns through the
 * frame's QDataWidgetMapper. The municipality list always follows a state: the search state on the
 * search page, and the current station's state on the edit page, refilled whenever the current
 * station or the chosen state changes. HabilitarAcoes locks the twelve climate rows and the
 * shipped stations, which "Copiar" turns into user stations and "Mapa" shows on a map.
 */
#include "app/library/station_registry_window.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/library/climate_records.h"
#include "app/library/coordinate_edit.h"
#include "app/library/coordinate_fields.h"
#include "app/library/lookup_combo.h"
#include "app/library/map_link.h"
#include "app/library/registry_cell_delegate.h"
#include "app/library/registry_window_support.h"
#include "app/library/station_records.h"
#include "data/connection.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/search_grid.h"

namespace ostrelina {
namespace {

const QString kStates = QStringLiteral("SELECT SIGLA_ESTADO, SIGLA_ESTADO AS UF FROM ESTADO ORDER BY 1");
// The single ? is bound to the state code passed in the value list at each Fill call.
const QString kMunicipalities =
    QStringLiteral("SELECT ID_MUNICIPIO, MUNICIPIO FROM MUNICIPIO WHERE SIGLA_ESTADO = ? ORDER BY MUNICIPIO");

}  // namespace

StationRegistryWindow::StationRegistryWindow(Connection& conexao, QWidget* parent)
    : StandardMasterDetailWindow(parent), conexao_(conexao) {
  setWindowTitle(QStringLiteral("Dados Climáticos"));
  // Created before the stations because StationRecords keeps a reference to it.
  climate_ = new ClimateRecords(conexao, this);
  stations_ = new StationRecords(conexao, *climate_, this);

  // Search criteria above the stations.
  auto* criteria = new QHBoxLayout;
  search_state_ = new LookupCombo(PaginaPesquisa());
  search_state_->setObjectName(QStringLiteral("pesquisa_estado"));
  search_municipality_ = new LookupCombo(PaginaPesquisa());
  search_municipality_->setObjectName(QStringLiteral("pesquisa_municipio"));
  search_ = new QPushButton(QStringLiteral("Pesquisar"), PaginaPesquisa());
  criteria->addWidget(new QLabel(QStringLiteral("Estado"), PaginaPesquisa()));
  criteria->addWidget(search_state_);
  criteria->addWidget(new QLabel(QStringLiteral("Município"), PaginaPesquisa()));
  criteria->addWidget(search_municipality_, 1);
  criteria->addWidget(search_);
  // Index 0 puts the criteria above what the page's layout already holds; the cast relies on that
  // layout being a QVBoxLayout.
  static_cast<QVBoxLayout*>(PaginaPesquisa()->layout())->insertLayout(0, criteria);
  // Choosing a search state replaces the municipality list with that state's municipalities, so a
  // search never pairs a municipality with another state.
  connect(search_state_, &LookupCombo::KeyChosen, this, [this] {
    ExecutarAcao(this, [this] {
      search_municipality_->Fill(conexao_.Conexao(), kMunicipalities, {search_state_->Key().toString()});
    });
  });
  connect(search_, &QPushButton::clicked, this, [this] { Search(); });

  // The edit page.
  auto* form = new QFormLayout;
  name_ = new QLineEdit(PaginaCadastro());
  name_->setObjectName(QStringLiteral("nome"));
  form->addRow(QStringLiteral("Nome da Estação"), name_);
  // AddPlaceRows adds the state, municipality and coordinate rows to the form; the editors are
  // kept so that they can be mapped and found by EditorOf.
  const PlaceEditors place = AddPlaceRows(form, PaginaCadastro());
  state_ = place.state;
  municipality_ = place.municipality;
  latitude_ = place.latitude;
  longitude_ = place.longitude;
  altitude_ = new QDoubleSpinBox(PaginaCadastro());
  altitude_->setObjectName(QStringLiteral("altitude"));
  altitude_->setRange(-500, 9000);
  altitude_->setDecimals(2);
  altitude_->setSuffix(QStringLiteral(" m"));
  form->addRow(QStringLiteral("Altitude"), altitude_);
  LayoutCadastro()->addLayout(form);

  // Both actions are inserted before the close action, so they stand ahead of it on the edit
  // toolbar.
  copy_ = new QAction(QStringLiteral("Copiar"), this);
  copy_->setObjectName(QStringLiteral("actnCopiar"));
  copy_->setToolTip(QStringLiteral("Cria uma estação do usuário com os dados da estação atual."));
  connect(copy_, &QAction::triggered, this, [this] { Copy(); });
  map_ = new QAction(QStringLiteral("Mapa"), this);
  map_->setObjectName(QStringLiteral("actnMapa"));
  map_->setToolTip(QStringLiteral("Mostra a localização da estação no mapa."));
  connect(map_, &QAction::triggered, this, [this] { ShowMap(); });
  BarraCadastro()->insertAction(CloseAction(), copy_);
  BarraCadastro()->insertAction(CloseAction(), map_);

  SetDados(stations_);
  SetDadosDetalhe(climate_);
  GrupoDetalhe()->setTitle(QStringLiteral("Clima mensal"));
  climate_grid_ = AddDetailEditor(*this, *climate_, QStringLiteral("Clima mensal"), false);

  QDataWidgetMapper& mapper = *Mapeador();
  mapper.addMapping(name_, stations_->Column(QStringLiteral("NOME_ESTACAO")));
  mapper.addMapping(state_, stations_->Column(QStringLiteral("SIGLA_ESTADO")));
  mapper.addMapping(municipality_, stations_->Column(QStringLiteral("ID_MUNICIPIO")));
  mapper.addMapping(altitude_, stations_->Column(QStringLiteral("ALTITUDE")));
  latitude_->MapTo(mapper, *stations_);
  longitude_->MapTo(mapper, *stations_);
  // A chosen municipality is written to the record at once instead of waiting for the mapper's
  // usual submit.
  connect(municipality_, &LookupCombo::KeyChosen, &mapper, &QDataWidgetMapper::submit);
  // Other edits are submitted first so they survive the refill; the municipality is cleared
  // because it belongs to the old state, and RefreshMunicipalities then reloads the list and
  // reverts the editors to the record.
  connect(state_, &LookupCombo::KeyChosen, this, [this] {
    Mapeador()->submit();
    stations_->SetValue(stations_->RegistroAtual(), QStringLiteral("ID_MUNICIPIO"), QVariant());
    RefreshMunicipalities();
  });
  // Moving to another station needs its own state's municipalities before the mapper can show its
  // ID_MUNICIPIO.
  connect(stations_, &RegistryData::RegistroAtualMudou, this, [this] { RefreshMunicipalities(); });

  // A refusal names a field; EditorOf turns it into the widget to focus, for stations and climate
  // rows alike.
  ConnectRefusals(this, *stations_, [this](const QString& field) { return EditorOf(field); });
  ConnectRefusals(this, *climate_, [this](const QString& field) { return EditorOf(field); });
  CheckBeforeDeleting(*this, *stations_);

  ShowRecordColumns(*Grade(), *stations_);
  // The frame's detail grid and the edit page's climate grid get the same setup: MES is read-only,
  // temperature columns take -60 to 60 and every other value column 0 to 99999, all with two
  // decimals.
  for (SearchGrid* grid : {GradeDetalhe(), climate_grid_}) {
    ShowRecordColumns(*grid, *climate_);
    QTableView* view = grid->Visao();
    view->setItemDelegateForColumn(climate_->Column(QStringLiteral("MES")), RegistryCellDelegate::ReadOnly(view));
    for (const QString& column : ClimateRecords::ValueColumns()) {
      const bool temperature = column.startsWith(QStringLiteral("TEMP"));
      view->setItemDelegateForColumn(climate_->Column(column), new RegistryCellDelegate(2, temperature ? -60 : 0,
                                                                                         temperature ? 60 : 99999, view));
    }
  }
  // Both state lists are filled from the same query before the first load of stations.
  ExecutarAcao(this, [this] {
    for (LookupCombo* combo : {search_state_, state_}) combo->Fill(conexao_.Conexao(), kStates);
    stations_->Reload({QString(), QString(), QString(), QString()});
  });
  RefreshMunicipalities();
  resize(960, 680);
}

// On the search page, state and municipality mean the search combos; climate fields lead to the
// climate grid; the coordinate editors answer last, and whatever longitude returns (ShowMap checks
// for null) is the result.
QWidget* StationRegistryWindow::EditorOf(const QString& field) const {
  const bool searching = PaginaAtiva() == kPaginaPesquisa;
  if (field == QLatin1String("NOME_ESTACAO")) return name_;
  if (field == QLatin1String("SIGLA_ESTADO")) return searching ? search_state_ : state_;
  if (field == QLatin1String("ID_MUNICIPIO")) return searching ? search_municipality_ : municipality_;
  if (field == QLatin1String("ALTITUDE")) return altitude_;
  if (ClimateRecords::ValueColumns().contains(field) || field == QLatin1String("MES")) return climate_grid_->Visao();
  if (QWidget* editor = latitude_->EditorOf(field)) return editor;
  return longitude_->EditorOf(field);
}

void StationRegistryWindow::Search() {
  ExecutarAcao(this, [this] {
    stations_->Search(search_state_->Key().toString(), search_municipality_->Key().toString());
  });
}

// The row is read before the fill; revert afterwards makes the mapper push the record back into
// the editors, so the municipality combo shows the stored key now that its list contains it.
void StationRegistryWindow::RefreshMunicipalities() {
  const int row = stations_->RegistroAtual();
  ExecutarAcao(this, [&] {
    municipality_->Fill(conexao_.Conexao(), kMunicipalities, {stations_->Text(row, QStringLiteral("SIGLA_ESTADO"))});
  });
  Mapeador()->revert();
}

void StationRegistryWindow::HabilitarAcoes() {
  StandardMasterDetailWindow::HabilitarAcoes();
  // Nothing beyond the base state is set before the detail actions exist and the stations are
  // open.
  if (!AddDetailAction() || !Dados() || !Dados()->Aberto()) return;
  // A station always has its twelve months: rows are typed in, never added
  // or removed.
  for (QAction* action : {AddDetailAction(), DeleteDetailAction()}) action->setEnabled(false);
  // Climate rows can be saved or cancelled only while the station itself is being edited.
  if (!Dados()->EmEdicao())
    for (QAction* action : {SaveDetailAction(), CancelDetailAction()}) action->setEnabled(false);
  // The null checks let this run whether or not the constructor has already created these members.
  const int row = stations_ ? stations_->RegistroAtual() : -1;
  const bool browsing = Dados()->Estado() == RecordState::dsBrowse;
  // A shipped station can be neither edited nor deleted; only copying remains open for it.
  if (row >= 0 && stations_->IsStandard(row)) {
    EditRecordAction()->setEnabled(false);
    DeleteRecordAction()->setEnabled(false);
  }
  // Copying starts a new record, so it is offered only while browsing with a station selected; the
  // map needs only a current station.
  if (copy_) copy_->setEnabled(browsing && row >= 0);
  if (map_) map_->setEnabled(row >= 0);
}

void StationRegistryWindow::Copy() {
  // Stops on a failed copy, and when CopyCurrent left nothing in edition because there was no
  // current station.
  if (!ExecutarAcao(this, [this] { stations_->CopyCurrent(); })) return;
  if (!stations_->EmEdicao()) return;
  MostrarPagina(kPaginaCadastro);
  // The copy holds the source's state, so its municipality list must be loaded before the editors
  // show it.
  RefreshMunicipalities();
  name_->setFocus();
  // The selected "Cópia de …" name is replaced by whatever the person types first.
  name_->selectAll();
}

void StationRegistryWindow::ShowMap() {
  const int row = stations_->RegistroAtual();
  if (row < 0) return;
  // While editing, the editors' coordinates are first written to the record and joined; a refused
  // coordinate shows its message, focuses its editor and opens no map.
  if (stations_->EmEdicao()) {
    Mapeador()->submit();
    try {
      JoinCoordinates(*stations_, row);
    } catch (const ERecordRefused& refusal) {
      MostrarAviso(this, refusal.Text());
      if (QWidget* editor = EditorOf(refusal.Field())) editor->setFocus();
      return;
    }
  }
  OpenMap(stations_->Value(row, QStringLiteral("LATITUDE")).toDouble(),
          stations_->Value(row, QStringLiteral("LONGITUDE")).toDouble());
}

}  // namespace ostrelina
