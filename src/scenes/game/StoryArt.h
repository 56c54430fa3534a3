#pragma once

#include <glm/glm.hpp>

#include "engine/gfx/Sprite.h"

// The story view's own pictures, drawn in code once and shared: coloured boxes that carry their colour
// in their pixels (the narration box fades its image's colour to white), and the glyphs of the phone
// and the messenger.
namespace Vorlane::story_art {

using engine::gfx::SpritePtr;

// A nine-slice rounded box of that fill with a thin rim, corner radius in canvas units; drawn at the
// kit's art scale, so images showing it set their pixels-per-unit multiplier to the inverse.
SpritePtr Box(glm::vec4 fill, glm::vec4 rim, float radius);
// A vertical fade of the colour from `bottom` to `top` alpha (caption bands, the call screen).
SpritePtr Gradient(glm::vec4 color, float bottomAlpha, float topAlpha);

enum class Glyph { Phone, HangUp, Microphone, Chat, Picture, Person };
// A white glyph on transparent, square; images tint it.
SpritePtr GlyphSprite(Glyph glyph);

}  // namespace Vorlane::story_art
