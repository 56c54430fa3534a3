/*
 * Keeps one program-wide list per component kind, built empty on first use, of pointers it does
 * not own.
 */
#include "engine/gfx/internal/Registry.h"

namespace engine::gfx::internal {

std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> list;
  return list;
}
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> list;
  return list;
}
std::vector<BoxTrigger*>& Boxes() {
  static std::vector<BoxTrigger*> list;
  return list;
}

}  // namespace engine::gfx::internal
