#pragma once

namespace engine::gfx {

// Textures that exist now, render textures included: where a leak of pictures shows.
long LiveTextures();

}  // namespace engine::gfx
