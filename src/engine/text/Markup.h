#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine::text {

// The rich-text tags of labels: <b>, <i>, <color=#RRGGBB[AA]> or <color=name>, <size=N> (canvas
// units) and their closing tags. Anything else that looks like a tag, and a tag left open or closed
// out of turn, is shown as plain text. Invalid UTF-8 becomes replacement characters.
struct Markup {
  // Pango markup for the text, every other character escaped. sizeScale turns canvas units into Pango
  // units for <size>.
  std::string pango;
  // The text as read, without the tags that took effect.
  std::string plain;
};
Markup ParseMarkup(std::string_view text, float sizeScale, bool richText = true);

// The text without its tags (what the driver reports), valid UTF-8.
std::string PlainText(std::string_view text);
// Replaces invalid UTF-8 with U+FFFD.
std::string ValidUtf8(std::string_view text);
// Length in characters (code points), never bytes.
size_t CharCount(std::string_view utf8);
// A named or hexadecimal colour ("red", "#FF000080"); false when it is neither.
bool ParseColor(std::string_view text, glm::vec4& color);

}  // namespace engine::text
