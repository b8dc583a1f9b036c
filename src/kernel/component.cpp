/*
 * Frees and detaches the children an owning Component holds.
 */
#include "kernel/component.h"

#include <algorithm>

namespace ostrelina {

Component::~Component() { DestroyComponents(); }

void Component::DestroyComponents() {
  while (!children_.empty()) {
    // The child leaves the list before it is destroyed, so the child's destructor never finds
    // itself still in its owner's list.
    std::unique_ptr<Component> last = std::move(children_.back());
    children_.pop_back();
    last.reset();
  }
}

std::unique_ptr<Component> Component::RemoveComponent(Component& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Component> detached = std::move(*it);
  children_.erase(it);
  // A detached child no longer names an owner.
  detached->owner_ = nullptr;
  return detached;
}

}  // namespace ostrelina
