#pragma once
// What every library registry window does alike with its `SqlRecords`:
// refusals of its checks shown in a box of their kind with the field
// focused, refusals of the database in the error dialog, the deletion
// checks asked before the deletion question, and grids showing only the
// columns meant for people.

#include <functional>

#include <QString>

class QFormLayout;
class QWidget;

namespace ostrelina {

class SqlRecords;
class StandardWindow;
class StandardMasterDetailWindow;
class SearchGrid;
class LookupCombo;
class CoordinateEdit;

// Where a farm or a station lies: state and municipality on one row, then
// latitude and longitude, as both registries show them.
struct PlaceEditors {
  LookupCombo* state = nullptr;
  LookupCombo* municipality = nullptr;
  CoordinateEdit* latitude = nullptr;
  CoordinateEdit* longitude = nullptr;
};
PlaceEditors AddPlaceRows(QFormLayout* form, QWidget* page);

// `editorFor` names the editor of a field (a column or an editor's object
// name); null when there is none to focus.
void ConnectRefusals(QWidget* window, SqlRecords& records, std::function<QWidget*(const QString& field)> editorFor);

// "Excluir" runs the records' deletion checks before its question.
void CheckBeforeDeleting(StandardWindow& form, SqlRecords& records);

// Hides the columns that have no header of their own.
void ShowRecordColumns(SearchGrid& grid, const SqlRecords& records);

// The detail rows on the edit page of a master-detail registry: a group
// titled `title` with the detail actions (when `rowActions`) and a grid typed
// in while the master is being edited. The detail on the search page
// becomes read-only, and the detail actions follow the master's edit.
SearchGrid* AddDetailEditor(StandardMasterDetailWindow& form, SqlRecords& detail, const QString& title,
                                bool rowActions);

}  // namespace ostrelina
