// Fuzz target: the animal-file reader of `requirements --file` on arbitrary
// bytes. Every input must be accepted or refused with std::runtime_error.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "cli/animal_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    ostrelina::cli::ParseAnimalFile(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
