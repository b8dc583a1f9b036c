#pragma once
// The shape shared by the climate, pasture-growth and price inputs of a run:
// a simulation object that owns a few tables of a typical year and, every
// day, publishes each table's value for the day of the year of the run's
// current date. Each table drives its own output (the one other models link
// to) and this object mirrors it in an output of its own, in table order.
//
// The tables are owned here and stepped from here; they are not components
// of the clock.

#include <memory>
#include <string>
#include <vector>

#include "kernel/input_tables.h"
#include "kernel/sim_object.h"
#include "models/variable_rows.h"

namespace ostrelina {

class TabledInput : public SimObject {
public:
  // The values of the run's initial date, so that models linked to the
  // tables read real values before the first step.
  void Initialize() override;
  // The values of the current date.
  void Calculate(double dt) override;

protected:
  explicit TabledInput(Component* owner);

  // A table whose output, and this object's mirror output, are created from
  // the catalogue row. Tables are read in the order they are made.
  std::unique_ptr<SimpleInputTable> MakeTable(vr::Row row);

  // Monthly tables hold one row per month, keyed by the 15th of that month
  // of 1900, in calendar order: a month given again replaces its value, so
  // the same twelve rates added twice leave the table as it was.
  static void PutMonthlyRecord(SimpleInputTable& table, int month, double value);

  // Refusals of bad input, with the Portuguese texts users see.
  // `what` names the value, `where` the table ("na tabela de clima").
  static void RequireMonth(int month, const std::string& where);
  static void RequireFinite(double value, const std::string& what, const std::string& where);
  static void RequireNotNegative(double value, const std::string& what, const std::string& where);

private:
  void ReadTables();

  struct Mirror {
    SimpleInputTable* table;
    OutputVariable* output;
  };
  // Non-owning: the derived class owns the tables, this object the outputs.
  std::vector<Mirror> mirrors_;
};

}  // namespace ostrelina
