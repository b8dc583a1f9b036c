#pragma once
// `SimpleRegistryWindow`: the registry window of a `SimpleRegistry`: the
// list on page "Pesquisa", one editor per field on page "Cadastro" (a line
// for a text, a number box, a choice list), the name focused whenever a
// record is started or changed.

#include <QMap>

#include "app/library/simple_records.h"
#include "ui/forms/standard_window.h"

namespace ostrelina {

class SimpleRegistryWindow : public StandardWindow {
  Q_OBJECT
public:
  SimpleRegistryWindow(Connection& conexao, SimpleRegistry registry, QWidget* parent = nullptr);

  SimpleRecords& Records() const { return *records_; }
  // The editor of a column of the registry's fields.
  QWidget* EditorOf(const QString& column) const { return editors_.value(column); }

protected:
  QString PaginaAjuda() const override { return QStringLiteral("biblioteca.md"); }

private:
  void FocusFirstEditor();

  SimpleRecords* records_ = nullptr;
  QMap<QString, QWidget*> editors_;
  QWidget* first_ = nullptr;
};

}  // namespace ostrelina
