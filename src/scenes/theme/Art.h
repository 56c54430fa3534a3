#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/gfx/Sprite.h"

// The interface's pictures, drawn in code once and shared: white shapes that images tint with their
// colour, so one rounded card serves every card colour.
namespace Vorlane::art {

using engine::gfx::SpritePtr;

// Nine-slice pictures are drawn at this many pixels a canvas unit, for crisp corners on large windows:
// images that show them set their pixels-per-unit multiplier to its inverse.
inline constexpr float kArtScale = 2;

// A nine-slice rounded rectangle of that corner radius (canvas units).
SpritePtr RoundedRect(float radius);
// The outline of a rounded rectangle, `stroke` wide (focus rings), nine-sliced like RoundedRect.
SpritePtr RoundedOutline(float radius, float stroke);
// The soft shadow under a rounded rectangle: the same shape blurred by `blur`, nine-sliced so that it
// grows with its card. Lay it out `blur` larger than the card on every side.
SpritePtr SoftShadow(float radius, float blur);
// A filled disc (knobs, dots, badges).
SpritePtr Disc();
// A ring of the given stroke, as a fraction of the diameter.
SpritePtr Ring(float stroke = 0.08f);

// A standing figure, head and shoulders over a long body, white on transparent, 360 x 900 pixels: the
// stage's stand-in for a character whose model cannot be drawn.
SpritePtr CharacterSilhouette();

// A character's portrait, head and shoulders in a disc: the colours of skin, hair, eyes and clothes,
// and the few traits that tell one of the cast from another. In full colour; images show it untinted.
struct PortraitLook {
  std::string name;  // the character's, which also keeps its picture among those made
  glm::vec4 backdrop, skin, hair, eyes, cloth, trim;
  enum class Hair { Short, Bob, Long } hairStyle = Hair::Short;
  bool longFace = false, ponytail = false, freckles = false, earrings = false, glasses = false, beard = false;
};
SpritePtr Portrait(const PortraitLook& look);

enum class Icon {
  Back,
  Close,
  Check,
  Coin,
  Energy,
  Settings,
  Mail,
  Notice,
  // A lower-case "i" in a ring: more about the thing beside it.
  Info,
  Play,
  Lock,
  Gift,
  Plus,
  Empty,
  Spinner,
  Home,
  Talk,
  More,
  // The story's menu: skip ahead, auto play off, slow and fast, the back log, music and voice on and
  // off, read again, leave, the menu itself; and the open lock of a condition that holds.
  Skip,
  SkipOff,
  Auto,
  AutoSlow,
  AutoFast,
  Log,
  Sound,
  SoundOff,
  Voice,
  VoiceOff,
  Replay,
  Exit,
  Menu,
  Unlock,
};
// A drawn icon, white on transparent, square.
SpritePtr IconSprite(Icon icon);

}  // namespace Vorlane::art
