#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/text/Label.h"

// The one look of the game: a night-blue stage, warm cream cards with soft shadows, a rose accent for
// what to press, gold for money. Numbers here are canvas units (the canvas is 900 wide).
namespace Vorlane::theme {

// Straight-alpha colour from 0xRRGGBB and an alpha.
constexpr glm::vec4 Rgb(unsigned rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// --- colours
inline constexpr glm::vec4 kNight = Rgb(0x151B36);        // the backdrop of every screen
inline constexpr glm::vec4 kNightRaised = Rgb(0x222B50);  // panels and bars on the backdrop
inline constexpr glm::vec4 kNightLine = Rgb(0x37406A);    // tracks and dividers on night
inline constexpr glm::vec4 kCream = Rgb(0xFBF3E4);        // cards
inline constexpr glm::vec4 kCreamDeep = Rgb(0xEFE2CB);    // fields and wells inside cards
inline constexpr glm::vec4 kCreamLine = Rgb(0xDCCBAE);    // tracks and dividers on cream
inline constexpr glm::vec4 kInk = Rgb(0x2B2440);          // text on cream
inline constexpr glm::vec4 kInkSoft = Rgb(0x6E6684);      // hints and placeholders on cream
inline constexpr glm::vec4 kOnNight = Rgb(0xF6EEDF);      // text on night
inline constexpr glm::vec4 kOnNightSoft = Rgb(0xA9A8C6);  // secondary text on night
inline constexpr glm::vec4 kRose = Rgb(0xC8466B);         // the accent: white text on it reads at 4.6:1
inline constexpr glm::vec4 kRoseDeep = Rgb(0xA03457);     // the accent as text on cream
inline constexpr glm::vec4 kGold = Rgb(0xE9B949);         // currency
inline constexpr glm::vec4 kGoldDeep = Rgb(0xB7862A);
inline constexpr glm::vec4 kOnAccent = Rgb(0xFFFFFF);
inline constexpr glm::vec4 kError = Rgb(0xB3261E);
inline constexpr glm::vec4 kShadow = Rgb(0x05060F, 0.45f);
inline constexpr glm::vec4 kScrim = Rgb(0x080A18, 0.62f);  // behind popups

// --- spacing and shapes
inline constexpr float kMargin = 48;  // from the screen's edges and a card's edges to content
inline constexpr float kGap = 24;     // between items
inline constexpr float kSmallGap = 12;
inline constexpr float kControlHeight = 96;  // buttons, fields, rows: comfortably above a fingertip
inline constexpr float kCornerRadius = 32;
inline constexpr float kControlRadius = 48;  // buttons and fields are pills
inline constexpr float kCardWidth = 780;
inline constexpr float kShadowBlur = 36;
inline constexpr glm::vec2 kShadowOffset{0, -14};
inline constexpr float kIconSize = 56;
inline constexpr float kTopBarHeight = 128;

// --- text
struct TextStyle {
  float size = 34;
  glm::vec4 color = kInk;
  bool bold = false;
  engine::text::HAlign align = engine::text::HAlign::Left;
};
inline constexpr TextStyle kTitleText{.size = 44, .color = kInk, .bold = true, .align = engine::text::HAlign::Center};
inline constexpr TextStyle kBodyText{.size = 34, .color = kInk, .align = engine::text::HAlign::Center};
inline constexpr TextStyle kLabelText{.size = 34, .color = kInk};
inline constexpr TextStyle kHintText{.size = 28, .color = kInkSoft, .align = engine::text::HAlign::Center};
inline constexpr TextStyle kErrorText{.size = 28, .color = kError, .align = engine::text::HAlign::Center};
inline constexpr TextStyle kButtonText{
    .size = 36, .color = kOnAccent, .bold = true, .align = engine::text::HAlign::Center};
inline constexpr TextStyle kScreenTitle{
    .size = 40, .color = kOnNight, .bold = true, .align = engine::text::HAlign::Center};
inline constexpr TextStyle kOnNightText{.size = 32, .color = kOnNight};
inline constexpr TextStyle kCounterText{
    .size = 32, .color = kOnNight, .bold = true, .align = engine::text::HAlign::Right};

// The font of a language ("KO", "JA", "AR", ...), and whether it is written right to left.
std::string FontFor(std::string_view language);
bool IsRightToLeft(std::string_view language);

}  // namespace Vorlane::theme
