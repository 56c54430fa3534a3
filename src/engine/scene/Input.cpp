#include "engine/scene/Input.h"

#include <algorithm>

namespace engine {

// Events pushed between frames are seen in the next frame; the lists a frame reads stay put while it
// runs, even when the driver pushes more.
void Input::Push(PointerEvent event) { nextPointer_.push_back(event); }
void Input::Push(KeyEvent event) { nextKeys_.push_back(std::move(event)); }
void Input::Push(TextEvent event) { nextText_.push_back(std::move(event)); }

void Input::EndFrame() {
  pointer_ = std::move(nextPointer_);
  keys_ = std::move(nextKeys_);
  text_ = std::move(nextText_);
  nextPointer_.clear();
  nextKeys_.clear();
  nextText_.clear();
  for (auto& e : pointer_) {
    if (e.kind != PointerEvent::Kind::Wheel) position_ = e.position;
    if (e.kind == PointerEvent::Kind::Press) down_ = true;
    if (e.kind == PointerEvent::Kind::Release) down_ = false;
  }
}

bool Input::KeyPressedThisFrame(const std::string& name) const {
  return std::any_of(keys_.begin(), keys_.end(), [&](auto& k) { return k.pressed && k.name == name; });
}

}  // namespace engine
