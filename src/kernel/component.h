#pragma once
// Ownership of simulation objects: an owner holds its children in creation
// order and frees them with itself. Creation order is calculation order, so
// the clock and composite models step their children in this list's order.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kernel/object.h"

namespace ostrelina {

class SimObject;

class Component : public Object {
public:
  explicit Component(Component* owner) : owner_(owner) {}
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* Owner() const { return owner_; }

  // Creates a child owned by this component, appended after the existing
  // ones. T's constructor takes the owner as its first argument.
  template <class T, class... Args>
  T& CreateOwned(Args&&... args) {
    auto child = std::make_unique<T>(this, std::forward<Args>(args)...);
    T& ref = *child;
    children_.push_back(std::move(child));
    return ref;
  }

  int ComponentCount() const { return static_cast<int>(children_.size()); }
  Component& Child(int index) const { return *children_[static_cast<size_t>(index)]; }

  // Detaches a child without freeing it; null when it is not a child.
  std::unique_ptr<Component> RemoveComponent(Component& child);
  // Frees the children, the last created first.
  void DestroyComponents();

  // The child as a simulation object, or null; lets owners step children
  // without a type query per step.
  virtual SimObject* AsSimObject() { return nullptr; }

private:
  Component* owner_;
  std::vector<std::unique_ptr<Component>> children_;
};

}  // namespace ostrelina
