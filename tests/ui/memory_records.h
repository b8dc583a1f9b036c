#pragma once
// Records kept in memory for driving record windows in tests: two columns
// (ID, NOME), keys from a counter as a generator would give them, an
// optional "NOME must be filled" check, and a store that can be told to
// refuse the next apply.

#include <QList>
#include <QStandardItemModel>
#include <QStringList>

#include "common/sim_exceptions.h"
#include "ui/forms/registry_data.h"

namespace ostrelina::testing {

class MemoryRegistryData : public RegistryData {
public:
  explicit MemoryRegistryData(const QStringList& names = {}) {
    model_.setColumnCount(2);
    model_.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("NOME")});
    for (const QString& name : names) {
      const int row = model_.rowCount();
      model_.insertRow(row);
      model_.setData(model_.index(row, 0), nextKey_++);
      model_.setData(model_.index(row, 1), name);
    }
    stored_ = Rows();
  }

  QAbstractItemModel* Modelo() const override { return const_cast<QStandardItemModel*>(&model_); }

  // What the store holds (applied rows), as names.
  QStringList StoredNames() const {
    QStringList names;
    for (const auto& row : stored_) names << row[1].toString();
    return names;
  }
  QString Name(int row) const { return model_.index(row, 1).data().toString(); }

  bool requireName = false;
  bool refuseNextApply = false;
  int applies = 0;
  int refusals = 0;

protected:
  void AoNovoRegistro(int row) override { model_.setData(model_.index(row, 0), nextKey_++); }
  void AntesDePostar(int row) override {
    if (requireName && model_.index(row, 1).data().toString().trimmed().isEmpty()) throw EAbort();
  }
  bool EnviarAlteracoes() override {
    if (refuseNextApply) {
      refuseNextApply = false;
      ++refusals;
      return false;
    }
    ++applies;
    stored_ = Rows();
    return true;
  }
  void DescartarAlteracoes() override {
    model_.removeRows(0, model_.rowCount());
    for (const auto& values : stored_) {
      const int row = model_.rowCount();
      model_.insertRow(row);
      for (int c = 0; c < values.size(); ++c) model_.setData(model_.index(row, c), values[c]);
    }
  }

private:
  QList<QList<QVariant>> Rows() const {
    QList<QList<QVariant>> rows;
    for (int r = 0; r < model_.rowCount(); ++r) rows.append({model_.index(r, 0).data(), model_.index(r, 1).data()});
    return rows;
  }

  QStandardItemModel model_;
  QList<QList<QVariant>> stored_;
  int nextKey_ = 1;
};

}  // namespace ostrelina::testing
