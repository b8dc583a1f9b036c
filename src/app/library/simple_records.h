#pragma once
// `SimpleRecords`: a library registry over one table whose rules are those
// of its fields: required fields in the order of the form, texts within
// their length, numbers within their bounds, choices from reference lists,
// and a name unique without regard to case. Lots, technologies and clients
// are described this way (library_registries.h).

#include "app/library/sql_records.h"

namespace ostrelina {

struct RegistryField {
  enum class Kind { Text, Number, Choice };
  QString column;
  QString label;
  Kind kind = Kind::Text;
  bool required = true;
  int max_length = 0;            // texts
  int decimals = 0;              // numbers
  double minimum = 0, maximum = 0;
  QString choices = {};          // choices: SELECT key, text ... (ordered)
  QString shown_as = {};         // choices: the column showing the chosen text
};

struct SimpleRegistry {
  QString title;                 // the window's caption
  QString table, key, generator;
  QList<RegistryField> fields;
  QString select;                // every row, with the shown_as columns
  QString unique_column;         // empty: names may repeat
  QString duplicate_message;
  QVariantMap defaults;
};

class SimpleRecords : public SqlRecords {
  Q_OBJECT
public:
  SimpleRecords(Connection& conexao, SimpleRegistry registry, QObject* parent = nullptr);
  const SimpleRegistry& Registry() const { return registry_; }

protected:
  void Check(int row) override;

private:
  SimpleRegistry registry_;
};

}  // namespace ostrelina
