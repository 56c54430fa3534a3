#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/gfx/Bitmap.h"

// For the engine's own pictures: decoding into a smaller size, and the reduction that it uses.
namespace engine::gfx::internal {

// The size to keep of a picture, given its own size.
using KeptSize = std::function<glm::ivec2(glm::ivec2 size)>;

// Decodes as DecodePicture does, keeping keep(size) pixels of the picture, reduced as Shrink reduces:
// a picture kept smaller than it is never holds its full-size pixels besides the decoder's own.
Bitmap DecodePicture(std::span<const uint8_t> bytes, std::string_view what, const KeptSize& keep);

// An area-averaging reduction to `size`: each target pixel is the mean of the source pixels it
// covers, partly covered ones in part. Premultiplied pixels average correctly at edges.
Bitmap Shrink(const Bitmap& source, glm::ivec2 size);

}  // namespace engine::gfx::internal
