#pragma once
// The coefficient and value arrays that travel between the diet problem, the
// LP model and the solver binding. Arrays handed to lp_solve follow its
// 1-based layout (element 0 unused, element j for column j); the LP model's
// own rows are 0-based, one entry per variable.

#include <vector>

namespace ostrelina {

using RealArray = std::vector<double>;
using DoubleArray = std::vector<double>;

}  // namespace ostrelina
