#pragma once
// Diet request files: one diet optimization request as a JSON document (see
// docs/diet-file.md). Reading validates every field — type, unit range,
// unknown names — and then the request as a whole, so that a request no diet
// can satisfy for plain reasons (no feeds, negative contents, share limits
// that cannot add up to 100 %, no prices, crossed limits or TDN range) is
// refused before any solver runs. The message names the field.

#include <string>

#include "common/sim_exceptions.h"
#include "optimization/diet_request.h"

namespace ostrelina {

// A diet request file that cannot be used; the message names the field.
class EDietRequestFile : public Exception {
public:
  using Exception::Exception;
};

DietRequest ParseDietRequestJson(const std::string& jsonText);
DietRequest ReadDietRequestFile(const std::string& path);

}  // namespace ostrelina
