#pragma once

#include "engine/gfx/Sprite.h"

// The stage's own pictures, drawn in code once and shared: what the story shows where a script names
// a picture the episode does not have.
namespace Vorlane::stage_art {

// A calm night sky over dark hills, the size of the stage (900 x 1600 pixels, a unit a hundred).
engine::gfx::SpritePtr NightSky();
// A cream card with a small landscape on it, for a minicut that is missing.
engine::gfx::SpritePtr MissingPicture();

}  // namespace Vorlane::stage_art
