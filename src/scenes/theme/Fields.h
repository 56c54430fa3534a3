#pragma once

#include <algorithm>
#include <functional>

#include <glm/glm.hpp>

// Distance fields of the drawn art: negative inside, in pixels, with p the point asked about.
namespace Vorlane::art::fields {

// A shape as the function of its distance field.
using Field = std::function<float(glm::vec2)>;

inline float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// A segment from a to b grown by r.
inline float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  glm::vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// A box of this half size about c, its corners rounded by r.
inline float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
  glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

}  // namespace Vorlane::art::fields
