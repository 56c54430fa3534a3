#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"

namespace engine::text {

enum class HAlign { Left, Center, Right, Justified };
enum class VAlign { Top, Middle, Bottom };
// What happens to text that does not fit its rectangle.
enum class Overflow {
  Overflow,  // drawn beyond the rectangle
  Clip,      // cut at the rectangle's edges
  Ellipsis,  // the last line that fits ends in "…"
  Shrink,    // the size goes down (to minSize) until it fits, then clips
};

// The outline effect: a rim of this colour and width (canvas units) around every glyph.
struct Outline {
  glm::vec4 color{0, 0, 0, 1};
  float width = 0;
  bool operator==(const Outline&) const = default;
};

// Interface text in its node's rectangle, shaped and drawn by Pango and Cairo into a texture. The
// text stays in logical order; right-to-left only sets the base direction and Pango shapes it. Rich
// text tags (see Markup.h) are on by default. A label lays itself out when first measured or drawn,
// not when its text is set.
class Label final : public gfx::Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Changes each time the text does, and is never another label's: one who watches labels compares
  // these, not their texts.
  unsigned long long textRevision() const { return textRevision_; }
  // The text without tags, valid UTF-8.
  std::string plainText() const;
  // Length of the shown text in characters.
  size_t Length() const;

  const std::string& font() const { return font_; }
  // A font asset name (see Fonts.h) or a family.
  void SetFont(std::string font);
  // Canvas units.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool bold() const { return bold_; }
  void SetBold(bool bold);
  bool italic() const { return italic_; }
  void SetItalic(bool italic);
  HAlign hAlign() const { return hAlign_; }
  VAlign vAlign() const { return vAlign_; }
  void SetAlignment(HAlign h, VAlign v);
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  Overflow overflow() const { return overflow_; }
  void SetOverflow(Overflow overflow);
  // Font sizes Shrink may use.
  float minSize() const { return minSize_; }
  float maxSize() const { return maxSize_; }
  void SetSizeRange(float min, float max);
  // Extra space between lines, in canvas units (may be negative).
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float units);
  // Extra space between characters, in canvas units (may be negative).
  float characterSpacing() const { return characterSpacing_; }
  void SetCharacterSpacing(float units);
  const Outline& outline() const { return outline_; }
  void SetOutline(Outline outline);
  bool rightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool rtl);
  bool richText() const { return richText_; }
  void SetRichText(bool rich);

  // --- measures; each lays the label out first when it needs it
  // The shown text does not fit its rectangle (lines cut off, or ellipsized, or shrunk to the
  // minimum and still too large).
  bool IsTruncated();
  // Size the text wants on one line per paragraph, and its height when wrapped to the given width.
  float PreferredWidth();
  float PreferredHeight(float width);
  glm::vec2 PreferredSize(float width);
  // The font size used after Shrink.
  float shownFontSize();
  // Number of lines as laid out in the rectangle.
  int LineCount();
  // Lays out now, also while hidden (measuring bubbles ask for this).
  void ForceLayout();

  void Draw(gfx::DrawList& list) override;
  bool HasContent() const override;

  Label();
  ~Label() override;

 private:
  struct Layout;
  void Dirty();
  Layout& EnsureLayout();
  std::string text_;
  unsigned long long textRevision_ = 0;
  std::string font_ = "NotoSans";
  float fontSize_ = 36;
  bool bold_ = false, italic_ = false;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Top;
  bool wrap_ = true;
  Overflow overflow_ = Overflow::Overflow;
  float minSize_ = 18, maxSize_ = 72;
  float lineSpacing_ = 0, characterSpacing_ = 0;
  Outline outline_;
  bool rightToLeft_ = false;
  bool richText_ = true;
  std::unique_ptr<Layout> layout_;
};

}  // namespace engine::text
