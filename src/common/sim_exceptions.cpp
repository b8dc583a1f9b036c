#include "common/sim_exceptions.h"

namespace ostrelina {

void ESimCalculationException::AddDescription(const std::string& description) {
  message_ += "\n\r";
  message_ += description;
}

}  // namespace ostrelina
