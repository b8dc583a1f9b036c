// Fuzz target: the scenario-file reader on arbitrary bytes. Every input must
// be accepted or refused with the reader's own exception; anything else (a
// crash, a sanitizer report, another exception) is a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "scenario/scenario_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    ostrelina::ParseScenarioJson(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const ostrelina::EScenarioFile&) {
  }
  return 0;
}
