#pragma once
// `QuotationRecords`: the price series of cattle sales ("Praças", COTACAO)
// with their prices per arroba on dates (PRECO) as detail. Series shipped
// with the database (TIPO_COTACAO 1) are protected: neither changed nor
// deleted; the user's own (2) are free. Names are unique without regard to
// case. The prices are `PriceRecords`.

#include "app/library/sql_records.h"

namespace ostrelina {

class QuotationRecords : public SqlRecords {
  Q_OBJECT
public:
  static constexpr int kStandard = 1;
  static constexpr int kUser = 2;

  // `extraColumns`: columns shown beside the stored ones (never written).
  QuotationRecords(Connection& conexao, SqlRecords& prices, QObject* parent = nullptr,
                   const QList<RecordColumn>& extraColumns = {});
  bool IsStandard(int row) const { return Value(row, QStringLiteral("TIPO_COTACAO")).toInt() == kStandard; }

protected:
  void Check(int row) override;
  void CheckDeletion(int row) override;
  void AfterLoadRow(int row) override;
};

}  // namespace ostrelina
