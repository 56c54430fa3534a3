#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "engine/core/Log.h"
#include "engine/gfx/Bitmap.h"
#include "engine/text/Fonts.h"
#include "engine/text/Markup.h"

namespace engine::text {

namespace {

// One font map and one Pango context for all labels, kept for the life of the program: 72 dots an
// inch, so a point is a pixel, and no hinting, so a layout at twice the scale is twice the size and
// measures made at one scale hold at another.
PangoFontMap* fontMap = nullptr;
PangoContext* context = nullptr;

PangoContext* SharedContext() {
  if (!context) {
    fontMap = pango_cairo_font_map_new();
    PangoContext* c = pango_font_map_create_context(fontMap);
    pango_cairo_context_set_resolution(c, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(c, FALSE);
    context = c;
  }
  return context;
}

struct PangoLayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, PangoLayoutDeleter>;

// Textures of labels never exceed this on a side; longer text is cut.
constexpr int kMaxTextureSide = 4096;

}  // namespace

struct Label::Layout {
  // Measures at one pixel a canvas unit.
  bool valid = false;
  glm::vec2 box{0, 0};
  float shownSize = 0;
  bool truncated = false;
  int lines = 0;
  glm::vec2 extent{0, 0};  // logical size of the laid-out text
  // Preferred sizes asked for since the last change.
  float preferredWidth = -1;
  float preferredHeightFor = -1, preferredHeight = 0;
  // The drawn picture.
  std::shared_ptr<gfx::Texture> texture;
  bool textureValid = false;
  float textureScale = 0;
  glm::vec3 textureColor{-1};
  Rect textureRect;  // where the texture goes, in the node's local units
};

Label::Label() = default;
Label::~Label() = default;

namespace {

struct Style {
  std::string text;
  std::string family;
  float size;
  bool bold, italic, wrap, rtl, rich;
  HAlign h;
  Overflow overflow;
  float lineSpacing, characterSpacing;
};

// The direction of the text's first letter; a text without letters (digits, signs) takes the label's.
// So an English line on an Arabic screen keeps its full stop at its end, and an Arabic one on an
// English screen reads from the right.
PangoDirection BaseDirection(const std::string& text, bool rtl) {
  for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (!g_unichar_isalpha(c)) continue;
    switch (g_unichar_get_script(c)) {
      case G_UNICODE_SCRIPT_ARABIC:
      case G_UNICODE_SCRIPT_HEBREW:
      case G_UNICODE_SCRIPT_SYRIAC:
      case G_UNICODE_SCRIPT_THAANA:
      case G_UNICODE_SCRIPT_NKO:
        return PANGO_DIRECTION_RTL;
      default:
        return PANGO_DIRECTION_LTR;
    }
  }
  return rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
}

// Korean is wrapped between words, as its readers expect; Pango would break between any two syllables.
// Each run of letters without a space that holds Hangul is kept whole. Returns whether there was one.
bool KeepKoreanWordsWhole(const char* text, PangoAttrList* attributes) {
  bool any = false;
  const char* runStart = nullptr;
  bool hangul = false;
  auto close = [&](const char* end) {
    if (runStart && hangul) {
      PangoAttribute* keep = pango_attr_allow_breaks_new(FALSE);
      keep->start_index = guint(runStart - text);
      keep->end_index = guint(end - text);
      pango_attr_list_insert(attributes, keep);
      any = true;
    }
    runStart = nullptr;
    hangul = false;
  };
  for (const char* p = text; *p; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (g_unichar_isspace(c)) {
      close(p);
      continue;
    }
    if (!runStart) runStart = p;
    hangul |= g_unichar_get_script(c) == G_UNICODE_SCRIPT_HANGUL;
  }
  close(text + strlen(text));
  return any;
}

// A Pango layout of the text at `scale` pixels a canvas unit, in a box of that many canvas units
// (width <= 0: no limit).
LayoutPtr MakeLayout(const Style& s, float size, float scale, glm::vec2 box) {
  PangoContext* shared = SharedContext();
  Markup markup = ParseMarkup(s.text, scale * PANGO_SCALE, s.rich);
  pango_context_set_base_dir(shared, BaseDirection(markup.plain, s.rtl));
  LayoutPtr layout(pango_layout_new(shared));
  pango_layout_set_auto_dir(layout.get(), FALSE);
  PangoFontDescription* font = pango_font_description_from_string(s.family.c_str());
  pango_font_description_set_absolute_size(font, std::max(1.0, double(size * scale) * PANGO_SCALE));
  pango_font_description_set_weight(font, s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, s.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);

  PangoAttrList* attributes = nullptr;
  char* plain = nullptr;
  if (pango_parse_markup(markup.pango.c_str(), -1, 0, &attributes, &plain, nullptr, nullptr)) {
    pango_layout_set_text(layout.get(), plain, -1);
    g_free(plain);
  } else {
    // Cannot happen for what ParseMarkup writes; the text still shows.
    pango_layout_set_text(layout.get(), markup.plain.c_str(), -1);
    attributes = pango_attr_list_new();
  }
  if (s.characterSpacing != 0)
    pango_attr_list_insert_before(attributes,
                                  pango_attr_letter_spacing_new(int(s.characterSpacing * scale * PANGO_SCALE)));
  // Without the Korean words kept whole, for a word too long for a line (see below).
  PangoAttrList* breakable = pango_attr_list_copy(attributes);
  bool kept = KeepKoreanWordsWhole(pango_layout_get_text(layout.get()), attributes);
  pango_layout_set_attributes(layout.get(), attributes);
  pango_attr_list_unref(attributes);

  if (s.lineSpacing != 0) pango_layout_set_spacing(layout.get(), int(s.lineSpacing * scale * PANGO_SCALE));
  if (box.x > 0 && (s.wrap || s.overflow == Overflow::Ellipsis)) {
    pango_layout_set_width(layout.get(), int(box.x * scale * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    // A word kept whole cannot break at all: when one is wider than the line, the text breaks between
    // syllables again rather than run out of its box.
    if (kept && s.wrap) {
      PangoRectangle logical;
      pango_layout_get_extents(layout.get(), nullptr, &logical);
      if (logical.width > pango_layout_get_width(layout.get())) pango_layout_set_attributes(layout.get(), breakable);
    }
  }
  pango_attr_list_unref(breakable);
  if (s.overflow == Overflow::Ellipsis && box.y > 0) {
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    // With wrapping, a positive height limits the lines; without, the one line is cut at the width.
    pango_layout_set_height(layout.get(), s.wrap ? int(box.y * scale * PANGO_SCALE) : -1);
  }
  // Left and right mean the sides of the rectangle, whatever the direction of the text: with a fixed
  // base direction Pango takes them so.
  PangoAlignment align = s.h == HAlign::Center  ? PANGO_ALIGN_CENTER
                         : s.h == HAlign::Right ? PANGO_ALIGN_RIGHT
                                                : PANGO_ALIGN_LEFT;
  pango_layout_set_alignment(layout.get(), align);
  pango_layout_set_justify(layout.get(), s.h == HAlign::Justified);
  return layout;
}

glm::vec2 Extent(PangoLayout* layout, float scale) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return glm::vec2(logical.width, logical.height) / float(PANGO_SCALE) / scale;
}

}  // namespace

void Label::Dirty() {
  if (layout_) {
    layout_->valid = false;
    layout_->textureValid = false;
    layout_->preferredWidth = -1;
    layout_->preferredHeightFor = -1;
  }
  Changed();
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Numbered across all labels, so a label made where another was never passes for it.
  static unsigned long long revisions = 0;
  textRevision_ = ++revisions;
  Dirty();
}

std::string Label::plainText() const { return richText_ ? PlainText(text_) : ValidUtf8(text_); }
size_t Label::Length() const { return CharCount(plainText()); }

namespace {

// Whether the value changed; the layout is redone only then.
template <typename T>
bool Replace(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace

void Label::SetFont(std::string value) {
  if (Replace(font_, std::move(value))) Dirty();
}
void Label::SetBold(bool value) {
  if (Replace(bold_, value)) Dirty();
}
void Label::SetItalic(bool value) {
  if (Replace(italic_, value)) Dirty();
}
void Label::SetWrap(bool value) {
  if (Replace(wrap_, value)) Dirty();
}
void Label::SetOverflow(Overflow value) {
  if (Replace(overflow_, value)) Dirty();
}
void Label::SetLineSpacing(float value) {
  if (Replace(lineSpacing_, value)) Dirty();
}
void Label::SetCharacterSpacing(float value) {
  if (Replace(characterSpacing_, value)) Dirty();
}
void Label::SetOutline(Outline value) {
  if (Replace(outline_, value)) Dirty();
}
void Label::SetRightToLeft(bool value) {
  if (Replace(rightToLeft_, value)) Dirty();
}
void Label::SetRichText(bool value) {
  if (Replace(richText_, value)) Dirty();
}

void Label::SetFontSize(float size) {
  size = std::max(size, 0.0f);
  if (size == fontSize_) return;
  fontSize_ = size;
  Dirty();
}

void Label::SetAlignment(HAlign h, VAlign v) {
  if (h == hAlign_ && v == vAlign_) return;
  hAlign_ = h;
  vAlign_ = v;
  Dirty();
}

void Label::SetSizeRange(float min, float max) {
  min = std::max(min, 1.0f);
  max = std::max(max, min);
  if (min == minSize_ && max == maxSize_) return;
  minSize_ = min;
  maxSize_ = max;
  Dirty();
}

Label::Layout& Label::EnsureLayout() {
  if (!layout_) layout_ = std::make_unique<Layout>();
  Layout& l = *layout_;
  glm::vec2 box = node().Size();
  if (l.valid && box == l.box) return l;
  if (box != l.box) l.textureValid = false;
  l.box = box;
  Style style{text_,        Fonts::Family(font_), fontSize_, bold_,   italic_,
              wrap_,        rightToLeft_,         richText_, hAlign_, overflow_,
              lineSpacing_, characterSpacing_};
  auto fits = [&](float size, glm::vec2& extent, int& lines, bool& ellipsized) {
    LayoutPtr layout = MakeLayout(style, size, 1, box);
    extent = Extent(layout.get(), 1);
    lines = pango_layout_get_line_count(layout.get());
    ellipsized = pango_layout_is_ellipsized(layout.get());
    const float slack = 0.5f;
    return extent.y <= box.y + slack && (wrap_ || extent.x <= box.x + slack) && !ellipsized;
  };
  l.shownSize = fontSize_;
  bool ellipsized = false;
  bool fit = fits(fontSize_, l.extent, l.lines, ellipsized);
  if (overflow_ == Overflow::Shrink) {
    // The largest size in the range that fits: the range's top, else the largest whole unit, else its
    // floor. Every size tried is a font of its own, with caches of its own in the font library, so
    // the sizes come from a short list that all labels share rather than one search each.
    float lo = minSize_;
    glm::vec2 extent;
    int lines;
    if (fits(maxSize_, extent, lines, ellipsized)) {
      lo = maxSize_;
    } else {
      int below = static_cast<int>(std::ceil(minSize_)), above = static_cast<int>(std::ceil(maxSize_)) - 1;
      while (below <= above) {
        int mid = below + (above - below) / 2;
        if (fits(static_cast<float>(mid), extent, lines, ellipsized)) {
          lo = static_cast<float>(mid);
          below = mid + 1;
        } else {
          above = mid - 1;
        }
      }
    }
    l.shownSize = lo;
    fit = fits(lo, l.extent, l.lines, ellipsized);
  }
  l.truncated = !fit && !text_.empty();
  l.valid = true;
  return l;
}

bool Label::IsTruncated() { return EnsureLayout().truncated; }

float Label::PreferredWidth() {
  if (!layout_) layout_ = std::make_unique<Layout>();
  if (layout_->preferredWidth >= 0) return layout_->preferredWidth;
  Style style{text_,        Fonts::Family(font_), fontSize_, bold_,   italic_,
              false,        rightToLeft_,         richText_, hAlign_, Overflow::Overflow,
              lineSpacing_, characterSpacing_};
  return layout_->preferredWidth = Extent(MakeLayout(style, fontSize_, 1, {0, 0}).get(), 1).x;
}

float Label::PreferredHeight(float width) {
  if (!layout_) layout_ = std::make_unique<Layout>();
  if (layout_->preferredHeightFor == width) return layout_->preferredHeight;
  Style style{text_,        Fonts::Family(font_), fontSize_, bold_,   italic_,
              true,         rightToLeft_,         richText_, hAlign_, Overflow::Overflow,
              lineSpacing_, characterSpacing_};
  layout_->preferredHeightFor = width;
  return layout_->preferredHeight = Extent(MakeLayout(style, fontSize_, 1, {width, 0}).get(), 1).y;
}

glm::vec2 Label::PreferredSize(float width) {
  float w = PreferredWidth();
  if (width > 0 && w > width) return {width, PreferredHeight(width)};
  return {w, PreferredHeight(0)};
}

float Label::shownFontSize() { return EnsureLayout().shownSize; }
int Label::LineCount() { return EnsureLayout().lines; }
void Label::ForceLayout() { EnsureLayout(); }

bool Label::HasContent() const { return color_.a > 0 && !text_.empty(); }

void Label::Draw(gfx::DrawList& list) {
  Layout& l = EnsureLayout();
  if (l.box.x <= 0 && l.box.y <= 0 && wrap_) return;
  float scale = std::clamp(list.PixelScale(), 0.05f, 16.0f);
  glm::vec3 rgb(color_);
  Rect rect = node().LocalRect();
  if (!l.textureValid || std::abs(l.textureScale - scale) > 1e-3f || l.textureColor != rgb) {
    Style style{text_,        Fonts::Family(font_), l.shownSize, bold_,   italic_,
                wrap_,        rightToLeft_,         richText_,   hAlign_, overflow_,
                lineSpacing_, characterSpacing_};
    LayoutPtr layout = MakeLayout(style, l.shownSize, scale, l.box);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    // The picture covers the ink and the logical box, and the outline around them.
    float pad = std::ceil(outline_.width * scale) + 2;
    int x0 = std::min(ink.x, logical.x), y0 = std::min(ink.y, logical.y);
    int x1 = std::max(ink.x + ink.width, logical.x + logical.width);
    int y1 = std::max(ink.y + ink.height, logical.y + logical.height);
    int w = std::clamp(int(x1 - x0 + 2 * pad), 1, kMaxTextureSide);
    int h = std::clamp(int(y1 - y0 + 2 * pad), 1, kMaxTextureSide);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, pad - x0, pad - y0);
    if (outline_.width > 0 && outline_.color.a > 0) {
      pango_cairo_layout_path(cr, layout.get());
      cairo_set_source_rgba(cr, outline_.color.r, outline_.color.g, outline_.color.b, outline_.color.a);
      cairo_set_line_width(cr, 2 * outline_.width * scale);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }
    cairo_move_to(cr, 0, 0);
    cairo_set_source_rgba(cr, rgb.r, rgb.g, rgb.b, 1);
    pango_cairo_show_layout(cr, layout.get());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Cairo's premultiplied native-endian ARGB, top down, to our RGBA bottom up.
    gfx::Bitmap bitmap{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
      const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
      uint8_t* dst = &bitmap.pixels[size_t(h - 1 - y) * w * 4];
      for (int x = 0; x < w; ++x, dst += 4) {
        uint32_t p = src[x];
        dst[0] = uint8_t(p >> 16), dst[1] = uint8_t(p >> 8), dst[2] = uint8_t(p), dst[3] = uint8_t(p >> 24);
      }
    }
    cairo_surface_destroy(surface);
    l.texture = gfx::Texture::FromBitmap(std::move(bitmap), "label");

    // Placement in local units: the layout's origin sits at the rectangle's top left, moved by the
    // alignment when the layout is not as wide or as tall as the rectangle.
    glm::vec2 extent = glm::vec2(logical.width, logical.height) / scale;
    float dx = 0;
    if (pango_layout_get_width(layout.get()) < 0) {
      if (hAlign_ == HAlign::Center) dx = (rect.width - extent.x) / 2;
      if (hAlign_ == HAlign::Right) dx = rect.width - extent.x;
    }
    float dy = vAlign_ == VAlign::Middle   ? (rect.height - extent.y) / 2
               : vAlign_ == VAlign::Bottom ? rect.height - extent.y
                                           : 0;
    float left = rect.x + dx + (x0 - pad) / scale;
    float top = rect.y + rect.height - dy - (y0 - pad) / scale;
    l.textureRect = {left, top - h / scale, w / scale, h / scale};
    l.textureValid = true;
    l.textureScale = scale;
    l.textureColor = rgb;
  }
  if (!l.texture) return;
  Rect quad = l.textureRect;
  glm::vec4 uv{0, 0, 1, 1};
  if (overflow_ != Overflow::Overflow) {
    // Cut at the rectangle, keeping the texture coordinates in step.
    glm::vec2 lo = glm::max(quad.Min(), rect.Min()), hi = glm::min(quad.Max(), rect.Max());
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    uv = {(lo.x - quad.x) / quad.width, (lo.y - quad.y) / quad.height, (hi.x - quad.x) / quad.width,
          (hi.y - quad.y) / quad.height};
    quad = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  list.Quad(quad, uv, l.texture, {1, 1, 1, color_.a}, blend_, grey_);
}

}  // namespace engine::text
