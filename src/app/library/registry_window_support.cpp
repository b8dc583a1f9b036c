/*
 * Helpers that each library registry window calls from its constructor. ConnectRefusals sets the
 * records' refusal callbacks. CheckBeforeDeleting rewires "Excluir". ShowRecordColumns hides
 * columns without a header. AddDetailEditor builds the editable detail grid on the edit page and
 * links its current row both ways with the records. AddPlaceRows adds the place editors to a form.
 */
#include "app/library/registry_window_support.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>
#include <QTabWidget>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

#include "app/library/coordinate_edit.h"
#include "app/library/lookup_combo.h"
#include "app/library/sql_records.h"
#include "ui/dialogs/error_message_dialog.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/standard_window.h"
#include "ui/forms/standard_master_detail_window.h"
#include "ui/forms/search_grid.h"

namespace ostrelina {

void ConnectRefusals(QWidget* window, SqlRecords& records, std::function<QWidget*(const QString& field)> editorFor) {
  records.on_refused = [window, editorFor](const ERecordRefused& refusal) {
    // Warning refusals open the warning box; every other kind opens the information box.
    if (refusal.Kind() == RefusalKind::Warning) MostrarAviso(window, refusal.Text());
    else MostrarInformacao(window, refusal.Text());
    // No focus moves when editorFor is empty, when the refusal names no field, or when editorFor
    // returns null.
    if (QWidget* editor = editorFor && !refusal.Field().isEmpty() ? editorFor(refusal.Field()) : nullptr) {
      editor->setFocus(Qt::OtherFocusReason);
    }
  };
  records.on_database_refusal = [window](const QString& message, const QString& detail) {
    ShowErrorDialog(window, message, detail);
    // The refused change is dropped and the rows read again: back to the list.
    if (auto* form = qobject_cast<StandardWindow*>(window)) form->Paginas()->setCurrentIndex(StandardWindow::kPaginaPesquisa);
  };
}

void CheckBeforeDeleting(StandardWindow& form, SqlRecords& records) {
  QAction* excluir = form.DeleteRecordAction();
  // Drops every handler that has the form as receiver on this signal, so a second call replaces
  // the handler instead of adding one.
  QObject::disconnect(excluir, &QAction::triggered, &form, nullptr);
  QObject::connect(excluir, &QAction::triggered, &form, [&form, &records] {
    // A refused check ends here, before the question is asked.
    if (!ExecutarAcao(&form, [&] { records.CheckCurrentDeletion(); })) return;
    // The switch to the search page follows whether or not the deletion went ahead.
    form.Excluir();
    // A refused deletion was read again: back to the list.
    form.Paginas()->setCurrentIndex(StandardWindow::kPaginaPesquisa);
  });
}

void ShowRecordColumns(SearchGrid& grid, const SqlRecords& records) {
  for (int c = 0; c < records.Columns().size(); ++c)
    grid.Visao()->setColumnHidden(c, records.Columns()[c].header.isEmpty());
  // Names are read whole: the columns follow their contents (the lists of
  // the library are a few hundred rows at most).
  QHeaderView* header = grid.Visao()->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setStretchLastSection(true);
}

SearchGrid* AddDetailEditor(StandardMasterDetailWindow& form, SqlRecords& detail, const QString& title,
                                bool rowActions) {
  auto* group = new QGroupBox(title, form.PaginaCadastro());
  auto* layout = new QVBoxLayout(group);
  if (rowActions) {
    auto* bar = new QToolBar(group);
    // These are the window's own detail actions, so enabling or disabling them affects this bar as
    // well.
    for (QAction* action : {form.AddDetailAction(), form.SaveDetailAction(), form.CancelDetailAction(),
                            form.DeleteDetailAction()})
      bar->addAction(action);
    layout->addWidget(bar);
  }
  auto* grid = new SearchGrid(group);
  grid->Filtro()->hide();
  grid->SetModelo(detail.Modelo());
  layout->addWidget(grid, 1);
  form.LayoutCadastro()->addWidget(group, 1);
  SqlRecords* rows = &detail;
  RegistryData* master = form.Dados();
  // Decides whether a row may be typed in. It is false while the master is not being edited.
  // Otherwise the detail moves to that row and starts editing if it is not already; if that is
  // refused, the answer is false.
  grid->SetEdicaoNaGrade([&form, rows, master](int row) {
    if (!master || !master->EmEdicao()) return false;
    if (rows->RegistroAtual() != row || !rows->EmEdicao()) {
      if (!ExecutarAcao(&form, [&] {
            rows->SetRegistroAtual(row);
            rows->Editar();
          }))
        return false;
    }
    return rows->EmEdicao();
  });
  // Moving the grid's current row moves the records' current row. The connection below does the
  // reverse, keeping grid and records on the same row.
  QObject::connect(grid, &SearchGrid::LinhaAtualMudou, &form, [&form, rows](int row) {
    ExecutarAcao(&form, [&] { rows->SetRegistroAtual(row); });
  });
  QObject::connect(rows, &RegistryData::RegistroAtualMudou, grid, [grid](int row) { grid->SelecionarLinha(row); });
  // Detail rows change only with their master.
  form.GradeDetalhe()->SetEdicaoNaGrade(nullptr);
  return grid;
}

// The editors are parented to the page and handed back, so the caller can fill and map them. State
// and municipality share one form row.
PlaceEditors AddPlaceRows(QFormLayout* form, QWidget* page) {
  PlaceEditors place;
  place.state = new LookupCombo(page);
  place.state->setObjectName(QStringLiteral("estado"));
  place.municipality = new LookupCombo(page);
  place.municipality->setObjectName(QStringLiteral("municipio"));
  auto* row = new QHBoxLayout;
  row->addWidget(place.state);
  row->addWidget(place.municipality, 1);
  form->addRow(QStringLiteral("UF / Município"), row);
  place.latitude = new CoordinateEdit(CoordinateEdit::Axis::Latitude, page);
  place.longitude = new CoordinateEdit(CoordinateEdit::Axis::Longitude, page);
  form->addRow(QStringLiteral("Latitude"), place.latitude);
  form->addRow(QStringLiteral("Longitude"), place.longitude);
  return place;
}

}  // namespace ostrelina
