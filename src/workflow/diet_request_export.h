#pragma once
// Writes a diet request as a diet request file (docs/diet-file.md), the
// file `ostrelina-cli formulate-file` reads back to the same request.

#include <string>

#include "optimization/diet_request.h"

namespace ostrelina {

std::string DietRequestJsonText(const DietRequest& request);
// Writes the file in full or not at all (a temporary file renamed over the
// target). Throws Exception with the reason.
void WriteDietRequestFile(const DietRequest& request, const std::string& path);

}  // namespace ostrelina
