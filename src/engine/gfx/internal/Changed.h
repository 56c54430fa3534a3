#pragma once

#include "engine/scene/Runtime.h"

namespace engine::gfx::internal {

// What is seen may have changed: the next frame draws again.
inline void MarkChanged() {
  if (Runtime::Exists()) Runtime::Current().MarkChanged();
}

}  // namespace engine::gfx::internal
