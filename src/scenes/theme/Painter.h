#pragma once

#include <algorithm>
#include <functional>

#include <glm/glm.hpp>

#include "engine/gfx/Bitmap.h"
#include "scenes/theme/Fields.h"

// The one painter of the drawn art: every picture made in code is a colour asked for at each pixel's
// centre, most of them shapes that a distance field (Fields.h) cuts out.
namespace Vorlane::art {

// How much of a pixel a shape covers from its distance at the pixel's centre (negative inside): an
// edge `soft` pixels wide, centred on the outline.
inline float Coverage(float distance, float soft = 1) { return std::clamp(0.5f - distance / soft, 0.0f, 1.0f); }

// A straight colour with alpha made premultiplied, as Paint takes it.
inline glm::vec4 Premultiply(glm::vec4 straight) { return {glm::vec3(straight) * straight.a, straight.a}; }

// A bitmap of `size` pixels, each the premultiplied colour `color` gives at its centre: points are in
// pixels from the lower left, so the first pixel's centre is (0.5, 0.5). Channels are clamped to 0..1
// and rounded to the nearest 8-bit step.
engine::gfx::Bitmap Paint(glm::ivec2 size, const std::function<glm::vec4(glm::vec2)>& color);

// A white shape on transparent, premultiplied: the field's coverage with `soft` pixels of edge.
engine::gfx::Bitmap PaintShape(glm::ivec2 size, const fields::Field& field, float soft = 1);

}  // namespace Vorlane::art
