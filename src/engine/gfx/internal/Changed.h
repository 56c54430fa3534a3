#pragma once

#include <utility>

#include "engine/scene/Runtime.h"

namespace engine::gfx::internal {

// What is seen may have changed: the next frame draws again.
inline void MarkChanged() {
  if (Runtime::Exists()) Runtime::Current().MarkChanged();
}

// Sets a field that is seen; a new value marks the frame as changed. True when it was new.
template <class T, class U>
bool Assign(T& field, U&& value) {
  if (field == value) return false;
  field = std::forward<U>(value);
  MarkChanged();
  return true;
}

}  // namespace engine::gfx::internal
