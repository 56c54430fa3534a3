#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// Thrown on following an empty Ref, in every build.
class EmptyRefError : public std::logic_error {
 public:
  EmptyRefError() : std::logic_error("followed an empty Ref") {}
};

// A non-owning handle to an object that the scene tree owns. It reads as empty once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) life_ = static_cast<const Object*>(target)->Lifetime();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : target_(other.Get()), life_(other.Get() ? other.Life() : std::weak_ptr<const void>{}) {}

  // The object, or null when it is gone.
  T* Get() const { return life_.expired() ? nullptr : target_; }
  explicit operator bool() const { return Get() != nullptr; }

  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = Get();
    if (!target) throw EmptyRefError();
    return *target;
  }

  void Reset() { *this = Ref(); }
  const std::weak_ptr<const void>& Life() const { return life_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

// A Ref of a more derived type, empty when the object is not one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine
