#pragma once
// `PriceRecords`: the prices (PRECO) of the price series being shown or
// edited, per arroba on dates: one price per date, dates within 1900–2100,
// values above zero.

#include "app/library/sql_records.h"

namespace ostrelina {

class PriceRecords : public SqlRecords {
  Q_OBJECT
public:
  explicit PriceRecords(Connection& conexao, QObject* parent = nullptr);

protected:
  void Check(int row) override;
};

}  // namespace ostrelina
