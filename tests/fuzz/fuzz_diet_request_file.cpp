// Fuzz target: the diet-request reader on arbitrary bytes. Every input must
// be accepted or refused with the reader's own exception.

#include <cstddef>
#include <cstdint>
#include <string>

#include "optimization/diet_request_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    ostrelina::ParseDietRequestJson(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const ostrelina::EDietRequestFile&) {
  }
  return 0;
}
