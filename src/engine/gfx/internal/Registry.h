#pragma once

#include <algorithm>
#include <vector>

namespace engine::gfx {
class Camera;
class Canvas;
class BoxTrigger;
}  // namespace engine::gfx

namespace engine::gfx::internal {

// The enabled cameras, canvases and boxes, in the order they were enabled. Components add themselves
// in OnEnable and leave in OnDisable, so nothing here outlives its component.
std::vector<Camera*>& Cameras();
std::vector<Canvas*>& Canvases();
std::vector<BoxTrigger*>& Boxes();

template <class T>
void Register(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Unregister(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace engine::gfx::internal
