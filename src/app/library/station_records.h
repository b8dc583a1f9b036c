#pragma once
// `StationRecords`: the weather stations with their twelve months of
// climate. Stations shipped with the database (the official normals,
// TIPO_REGISTRO 1) are protected: they can be copied into a station of the
// user but neither changed nor deleted. A new station gets a text key from
// its generator, altitude 0 and twelve months of zeros. Names are unique
// without regard to case.

#include "app/library/sql_records.h"

namespace ostrelina {

class ClimateRecords;

class StationRecords : public SqlRecords {
  Q_OBJECT
public:
  static constexpr int kStandard = 1;
  static constexpr int kUser = 2;

  StationRecords(Connection& conexao, ClimateRecords& climate, QObject* parent = nullptr);

  bool IsStandard(int row) const { return Value(row, QStringLiteral("TIPO_REGISTRO")).toInt() == kStandard; }
  // Lists the stations of a municipality ("Informe o Estado antes de
  // pesquisar." / "Informe o município antes de pesquisar." when one is
  // missing); both empty lists every station.
  void Search(const QString& state, const QString& municipality);
  // Starts a new user station holding the current station's place,
  // altitude and climate, named after it ("Cópia de …"); the person then
  // edits and saves it. Does nothing without a current station.
  void CopyCurrent();

protected:
  void Check(int row) override;
  void CheckDeletion(int row) override;
  void AfterLoadRow(int row) override;
  void AfterNewRow(int row) override;

private:
  ClimateRecords& climate_;
};

}  // namespace ostrelina
