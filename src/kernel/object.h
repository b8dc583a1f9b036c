#pragma once
// Root of the kernel's object families and the notify-event type that
// models, clocks and scenarios use for their hooks.

#include <functional>
#include <string>
#include <typeinfo>

namespace ostrelina {

// The bare name of a class ("MobModel"), for messages users may report.
std::string ClassNameOf(const std::type_info& type);

class Object {
public:
  virtual ~Object() = default;
  std::string ClassName() const { return ClassNameOf(typeid(*this)); }
};

// A hook called with the object that fires it.
using NotifyEvent = std::function<void(Object& sender)>;

inline void Fire(const NotifyEvent& event, Object& sender) {
  if (event) event(sender);
}

}  // namespace ostrelina
