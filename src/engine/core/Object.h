#pragma once

#include <memory>

namespace engine {

// Anything that others may hold by Ref or bind an Action to. Once it is gone, they read as empty.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // A token that expires when the object is gone.
  std::weak_ptr<const void> Lifetime() const { return life_; }

 protected:
  // Ends the object's life for its Refs and Actions before the memory itself goes.
  void Expire() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
};

}  // namespace engine
