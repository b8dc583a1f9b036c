/*
 * Turns a runtime type into its bare class name: demangled when possible, else raw, with
 * namespaces removed.
 */
#include "kernel/object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace ostrelina {

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  const auto templateStart = name.find('<');
  // Searching back from the first '<' keeps scopes inside template arguments: "a::B<c::D>" gives
  // "B<c::D>".
  const auto scope = name.rfind("::", templateStart);
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

}  // namespace ostrelina
