#pragma once
// Root of the kernel's object families and the notify-event type that
// models, clocks and scenarios use for their hooks.

#include <functional>
#include <string>
#include <typeinfo>

namespace ostrelina {

// The bare name of a class ("TSimMob"), for messages users may report.
std::string ClassNameOf(const std::type_info& type);

class TObject {
public:
  virtual ~TObject() = default;
  std::string ClassName() const { return ClassNameOf(typeid(*this)); }
};

// A hook called with the object that fires it.
using TNotifyEvent = std::function<void(TObject& sender)>;

inline void Fire(const TNotifyEvent& event, TObject& sender) {
  if (event) event(sender);
}

}  // namespace ostrelina
