#pragma once
// Runs the command-line program and captures what it printed.

#include <string>
#include <vector>

namespace ostrelina::testing {

struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs ostrelina-cli with the arguments (no shell involved).
ProgramResult RunCli(const std::vector<std::string>& arguments);

}  // namespace ostrelina::testing
