/*
 * Builds a registry window from a SimpleRegistry. For each field, in the registry's order, it
 * makes an editor on the Cadastro page according to the field's kind, names it after its column,
 * adds it as a form row and keeps it for the mapping and for focusing refusals. Once the editors
 * exist they are mapped to the records' columns, and refused columns focus their editor. The rows
 * are read when the window is built.
 */
#include "app/library/simple_registry_window.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>

#include "app/library/lookup_combo.h"
#include "app/library/registry_window_support.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/forms/search_grid.h"

namespace ostrelina {

SimpleRegistryWindow::SimpleRegistryWindow(Connection& conexao, SimpleRegistry registry, QWidget* parent)
    : StandardWindow(parent) {
  setWindowTitle(registry.title);
  // The loop below reads the fields from the records' own copy, because `registry` has been moved
  // into it.
  records_ = new SimpleRecords(conexao, std::move(registry), this);
  auto* form = new QFormLayout;
  QList<LookupCombo*> choices;
  for (const RegistryField& field : records_->Registry().fields) {
    QWidget* editor = nullptr;
    switch (field.kind) {
      case RegistryField::Kind::Text:
        editor = new QLineEdit(PaginaCadastro());
        break;
      case RegistryField::Kind::Number: {
        auto* number = new QDoubleSpinBox(PaginaCadastro());
        number->setDecimals(field.decimals);
        // Wider than the field's bounds: a value beyond them is refused
        // with a message rather than silently clipped.
        number->setRange(-1e9, 1e9);
        editor = number;
        break;
      }
      case RegistryField::Kind::Choice: {
        auto* combo = new LookupCombo(PaginaCadastro());
        ExecutarAcao(this, [&] { combo->Fill(conexao.Conexao(), field.choices); });
        choices << combo;
        editor = combo;
        break;
      }
    }
    editor->setObjectName(field.column);
    form->addRow(field.label, editor);
    editors_.insert(field.column, editor);
    // `first_` is the editor of the first field in the registry's order.
    if (!first_) first_ = editor;
  }
  LayoutCadastro()->addLayout(form);
  LayoutCadastro()->addStretch(1);

  SetDados(records_);
  for (const RegistryField& field : records_->Registry().fields)
    Mapeador()->addMapping(editors_.value(field.column), records_->Column(field.column));
  // Submitting on KeyChosen writes the chosen key into the model at once, instead of waiting for
  // the combo to lose focus.
  for (LookupCombo* combo : choices) connect(combo, &LookupCombo::KeyChosen, Mapeador(), &QDataWidgetMapper::submit);
  ShowRecordColumns(*Grade(), *records_);
  ConnectRefusals(this, *records_, [this](const QString& column) { return EditorOf(column); });
  CheckBeforeDeleting(*this, *records_);
  for (QAction* action : {NewRecordAction(), EditRecordAction()})
    connect(action, &QAction::triggered, this, [this] { FocusFirstEditor(); });
  ExecutarAcao(this, [this] { records_->Reload({}); });
  // Refills the editors from the model's current row once the rows have been read.
  Mapeador()->revert();
  resize(720, 480);
}

void SimpleRegistryWindow::FocusFirstEditor() {
  // The focus moves only while a record is being edited, so the actions move it only when they
  // have started a new record or an edit.
  if (records_->EmEdicao() && first_) first_->setFocus(Qt::OtherFocusReason);
}

}  // namespace ostrelina
