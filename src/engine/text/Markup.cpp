/*
 * Turns a label's tagged text into Pango markup and the matching plain text. ParseMarkup cleans
 * the input, cuts it into text and tag tokens with ReadTag, pairs the tags on a stack, and then
 * writes both strings in one pass over the tokens. A tag that finds no partner is escaped like
 * other text, so the markup stays balanced whatever the input. The tokens are views into the
 * cleaned copy and must not outlive it.
 */
#include "engine/text/Markup.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <utf8.h>

namespace engine::text {

namespace {

// Pairing compares only this: a closing tag carries no value, so </color> closes whichever colour
// is innermost.
enum class Kind { B, I, Color, Size };

// color and size are filled for opening tags only. effective stays false until the pairing pass
// finds the partner, and a tag without it is written out from source.
struct Token {
  bool tag = false;
  bool closing = false;
  Kind kind = Kind::B;
  std::string_view source;  // as written
  glm::vec4 color{1};
  float size = 0;
  bool effective = false;
};

// Names match exactly, in lower case. "green" is half bright; the full channel is "lime".
const struct {
  const char* name;
  glm::vec4 color;
} kNamed[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"pink", {1, 0.753f, 0.796f, 1}},
};

// Takes off one pair of equal quotes. The size check keeps a lone quote from counting as both
// ends; a quote left in place makes the value fail to parse, so the tag stays text.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// A tag from the text between '<' and '>' (exclusive), or nothing when it is not one of ours.
std::optional<Token> ReadTag(std::string_view inside) {
  Token t;
  t.tag = true;
  if (!inside.empty() && inside.front() == '/') {
    t.closing = true;
    inside.remove_prefix(1);
    if (inside == "b")
      t.kind = Kind::B;
    else if (inside == "i")
      t.kind = Kind::I;
    else if (inside == "color")
      t.kind = Kind::Color;
    else if (inside == "size")
      t.kind = Kind::Size;
    else
      return std::nullopt;
    return t;
  }
  if (inside == "b") return t.kind = Kind::B, t;
  if (inside == "i") return t.kind = Kind::I, t;
  if (inside.starts_with("color=")) {
    t.kind = Kind::Color;
    if (!ParseColor(Unquote(inside.substr(6)), t.color)) return std::nullopt;
    return t;
  }
  if (inside.starts_with("size=")) {
    t.kind = Kind::Size;
    std::string_view v = Unquote(inside.substr(5));
    if (v.ends_with("px")) v.remove_suffix(2);
    float size = 0;
    auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value must be a number: "24px" has lost its suffix and passes, "24 " stops short
    // of the end and fails. Written as !(size > 0), the test also turns away NaN, which from_chars
    // can read.
    if (error != std::errc() || end != v.data() + v.size() || !(size > 0) || size > 10000) return std::nullopt;
    t.size = size;
    return t;
  }
  return std::nullopt;
}

void Escape(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

// Two passes: the first replaces broken sequences, the second drops NUL bytes, which are valid
// UTF-8 and so survive the first.
std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out), 0xfffd);
  // NUL would end the text early in the shaper.
  std::string clean;
  clean.reserve(out.size());
  for (char c : out)
    if (c != '\0') clean += c;
  return clean;
}

// Cleaned first, because utf8::distance throws on invalid input.
size_t CharCount(std::string_view utf8) {
  std::string valid = ValidUtf8(utf8);
  return size_t(utf8::distance(valid.begin(), valid.end()));
}

// color is written only on success. Without alpha digits the colour is opaque: "#FF0000" reads as
// 0xff0000 and becomes 0xff0000ff, giving (1, 0, 0, 1).
bool ParseColor(std::string_view text, glm::vec4& color) {
  if (text.starts_with('#')) {
    std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (error != std::errc() || end != hex.data() + hex.size()) return false;
    if (hex.size() == 6) value = value << 8 | 0xff;
    color = glm::vec4(value >> 24 & 0xff, value >> 16 & 0xff, value >> 8 & 0xff, value & 0xff) / 255.0f;
    return true;
  }
  for (auto& named : kNamed)
    if (text == named.name) return color = named.color, true;
  return false;
}

Markup ParseMarkup(std::string_view raw, float sizeScale, bool richText) {
  std::string text = ValidUtf8(raw);
  std::string_view all = text;
  std::vector<Token> tokens;
  size_t at = 0;
  while (at < all.size()) {
    // With rich text off no '<' is looked for, and the whole text becomes one plain token.
    size_t open = richText ? all.find('<', at) : std::string_view::npos;
    if (open == std::string_view::npos) {
      tokens.push_back({.source = all.substr(at)});
      break;
    }
    if (open > at) tokens.push_back({.source = all.substr(at, open - at)});
    size_t close = all.find('>', open + 1);
    size_t nextOpen = all.find('<', open + 1);
    std::optional<Token> tag;
    if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close))
      tag = ReadTag(all.substr(open + 1, close - open - 1));
    if (tag) {
      tag->source = all.substr(open, close - open + 1);
      tokens.push_back(*tag);
      at = close + 1;
    } else {
      // Only the '<' itself becomes text and reading goes on right after it, so in "a < <b>x</b>"
      // the bold pair is still found.
      tokens.push_back({.source = all.substr(open, 1)});
      at = open + 1;
    }
  }
  // Pairs take effect only when properly nested; the rest stays text.
  std::vector<size_t> stack;
  // In "<b><i>x</b></i>" the </b> meets an open <i>, so it stays text and leaves the stack alone;
  // </i> then closes <i>, and <b> is never closed. The result is an italic "x</b>" after a literal
  // "<b>".
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.tag) continue;
    if (!t.closing) {
      stack.push_back(i);
    } else if (!stack.empty() && tokens[stack.back()].kind == t.kind) {
      tokens[stack.back()].effective = true;
      t.effective = true;
      stack.pop_back();
    }
  }
  Markup markup;
  for (const Token& t : tokens) {
    if (!t.tag || !t.effective) {
      Escape(markup.pango, t.source);
      markup.plain += t.source;
      continue;
    }
    switch (t.kind) {
      case Kind::B:
        markup.pango += t.closing ? "</b>" : "<b>";
        break;
      case Kind::I:
        markup.pango += t.closing ? "</i>" : "<i>";
        break;
      case Kind::Color:
        if (t.closing) {
          markup.pango += "</span>";
        } else {
          // Pango takes alpha as 16 bits, starting at 1: 255 * 257 is 65535, and a fully clear
          // colour is raised from 0 to 1.
          glm::ivec4 c(glm::round(glm::clamp(t.color, 0.0f, 1.0f) * 255.0f));
          markup.pango += fmt::format("<span foreground=\"#{:02x}{:02x}{:02x}\" fgalpha=\"{}\">", c.r, c.g, c.b,
                                      std::max(1, c.a * 257));
        }
        break;
      case Kind::Size:
        markup.pango += t.closing
                            ? std::string("</span>")
                            : fmt::format("<span size=\"{}\">", std::max(1, int(std::lround(t.size * sizeScale))));
        break;
    }
  }
  return markup;
}

// The scale affects only the Pango string, which is dropped here, so 1 will do.
std::string PlainText(std::string_view text) { return ParseMarkup(text, 1).plain; }

}  // namespace engine::text
