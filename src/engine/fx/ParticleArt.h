#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"

// The small pictures that particles are drawn with, painted by code the first time each is asked for
// and shared afterwards. White on transparent (premultiplied), so a particle's colour tints them.
namespace engine::fx {

// "dot" (soft round glow), "disc" (hard-edged round spot), "ring" (soap-bubble rim with a highlight),
// "hexagon", "streak" (thin line fading to both ends), "spark" (four-pointed star), "flare" (ring of
// a lens ghost), "flame" (tongue of fire), "flames" (four tongues, a sheet of 2 × 2), "smoke" (cloudy
// puff), "drop" (falling drop),
// "splat" (splash with droplets), "flake" (snow crystal), "slash" (curved blade trail), "shock"
// (thin shock-wave ring), "vignette" (clear middle fading to the colour at the edges).
// Null, with an error line, for another name.
std::shared_ptr<gfx::Texture> ParticleArt(std::string_view name);

// The picture itself, for tests and the contact sheet; empty for an unknown name.
gfx::Bitmap PaintParticleArt(std::string_view name);

// Every name ParticleArt knows.
const std::vector<std::string>& ParticleArtNames();

}  // namespace engine::fx
