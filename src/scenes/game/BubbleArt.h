#pragma once

#include <map>
#include <string>

#include "engine/gfx/Sprite.h"

// The story scene's own talk-bubble art, drawn in code: white shapes that the bubbles tint with the
// entry's colours. It stands in for a project whose bubble set lacks a template, an entry or a sprite.
namespace Vorlane::scenes::bubble_art {

// Every picture by its built-in id ("builtin/round/body", "builtin/cloud/tail", "builtin/tag", ...):
// per shape a nine-sliced body, its outline and its soft shadow, a tail and its outline.
std::map<std::string, engine::gfx::SpritePtr> BuiltInSprites();

// How far the soft shadow spreads beyond the body on each side, in canvas units.
inline constexpr float kShadowBlur = 12;

}  // namespace Vorlane::scenes::bubble_art
