#pragma once
// Checks that a model publishes its outputs from the given catalogue rows, in
// that order: Id, name, print name and unit of every output. Result readers,
// charts and stored runs find outputs by these, so a change of order or of
// row is a change of the model's interface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/sim_object.h"
#include "models/variable_catalogue.h"

namespace ostrelina::testing {

inline void ExpectOutputRows(const SimObject& object, const std::vector<vr::Row>& rows) {
  ASSERT_EQ(object.OutputCount(), static_cast<int>(rows.size()));
  for (int i = 0; i < object.OutputCount(); ++i) {
    const VariableRecord& row = CatalogueRow(rows[static_cast<size_t>(i)]);
    const OutputVariable& out = object.OutputVar(i);
    EXPECT_EQ(out.ID(), row.Id) << "output " << i;
    EXPECT_EQ(out.Name(), row.VarName) << "output " << i;
    EXPECT_EQ(out.PrintName(), row.PrintName) << "output " << i;
    EXPECT_EQ(out.VarUnit(), row.VarUnit) << "output " << i;
  }
}

}  // namespace ostrelina::testing
