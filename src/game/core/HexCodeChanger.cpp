/*
 * Turns colour text into four channels from 0 to 1, with opaque black as the answer for text that
 * does not read. Both entry points share one parser of the # form: HexToColor first adds the # and
 * a missing alpha, while ColorConvert tries the text as it stands and then looks it up as a name.
 */
#include "game/core/HexCodeChanger.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "game/core/TextParse.h"

namespace Vorlane {
namespace {

constexpr glm::vec4 kOpaqueBlack{0, 0, 0, 1};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<glm::vec4> ParseHashColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  std::array<float, 4> channels{0, 0, 0, 1};
  // The length check leaves six or eight digits after the #, so text[i + 1] stays in range.
  // #FF8000 gives 1, 128 / 255 (about 0.502) and 0, and the fourth channel keeps its preset 1.
  for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
    int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

// The colour names that an HTML colour parser is expected to know.
std::optional<glm::vec4> NamedColor(const std::string& name) {
  static const std::array<std::pair<const char*, glm::vec4>, 12> names{{
      {"red", {1, 0, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"blue", {0, 0, 1, 1}},
      {"darkblue", {0, 0, 160 / 255.0f, 1}},
      {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
      {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
      {"yellow", {1, 1, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"fuchsia", {1, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
      {"black", {0, 0, 0, 1}},
  }};
  // Only exact lower-case names match; one outside the table, such as green, ends as opaque black
  // in ColorConvert.
  for (auto& [known, color] : names)
    if (name == known) return color;
  return std::nullopt;
}

}  // namespace

glm::vec4 HexCodeChanger::HexToColor(std::string_view hex) {
  std::string text;
  // The # must not be in the input: #FF8000 has seven characters and falls through to black.
  if (hex.size() == 6)
    text = "#" + std::string(hex) + "FF";
  else if (hex.size() == 8)
    text = "#" + std::string(hex);
  else
    return kOpaqueBlack;
  return ParseHashColor(text::ToUpper(text)).value_or(kOpaqueBlack);
}

glm::vec4 HexCodeChanger::ColorConvert(std::string_view hexCode) {
  if (auto color = ParseHashColor(hexCode)) return *color;
  std::string lower(hexCode);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return NamedColor(lower).value_or(kOpaqueBlack);
}

}  // namespace Vorlane
