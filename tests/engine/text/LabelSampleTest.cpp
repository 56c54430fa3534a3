// A card of interface text in the languages the game speaks, drawn the way the game draws it. Set
// VORLANE_SHOTS to a folder to keep the picture.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "../gfx/Paint.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/text/Label.h"
#include "support/Frames.h"
#include "support/Screen.h"

namespace {

// A white rounded rectangle with soft edges, 64 pixels square with 24-pixel corners, for nine-slice
// cards; `blur` widens the edge into a shadow.
engine::gfx::SpritePtr RoundedCard(float blur = 1) {
  // The size is twice the 24-pixel radius plus a 16-pixel flat middle, so the four corner arcs
  // don't meet.
  const int size = 64;
  const float radius = 24;
  engine::gfx::Bitmap b{size, size, std::vector<uint8_t>(size * size * 4)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec2 p(x + 0.5f, y + 0.5f);
      // The nearest point of the inner square 24..40. Beside a straight side it differs from p in
      // one axis only, so a single distance serves both sides and corners.
      glm::vec2 corner = glm::clamp(p, glm::vec2(radius), glm::vec2(size - radius));
      // Alpha is one half where this is 0 and reaches 0 at blur / 2, still inside the bitmap. With
      // blur 12 a pixel is solid up to 6 from the inner square, half at 12 and clear from 18.
      float outside = glm::length(p - corner) - (radius - blur);
      float a = glm::clamp(0.5f - outside / blur, 0.0f, 1.0f);
      auto v = static_cast<uint8_t>(std::lround(a * 255));
      for (int c = 0; c < 4; ++c) b.pixels[(y * size + x) * 4 + c] = v;  // premultiplied white
    }
  // Borders of 28 hold the whole 24-pixel curve, so slicing stretches only the 8 pixels in the
  // middle and the corners keep their shape.
  return engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(b), {28, 28, 28, 28});
}

using engine::Node;
using engine::gfx::Image;
using engine::text::HAlign;
using engine::text::Label;
using engine::text::VAlign;

TEST(LabelSample, CardInFiveScripts) {
  vorlane::test::Frames frames;
  // 540 pixels for 900 units is 0.6 pixels a unit, the factor the pixel checks below use.
  vorlane::test::Screen screen(frames, {540, 960});
  Node& root = frames.root().AddChild("Canvas");
  root.Add<engine::gfx::Canvas>();
  Node& backdrop = paint::Box(root, "backdrop", 0, 0, 900, 1600);
  backdrop.Add<Image>()->SetColor({0.07f, 0.09f, 0.2f, 1});

  struct Row {
    const char* font;
    const char* text;
    bool rtl;
  };
  const Row rows[] = {
      {"NotoSans", "<b>Chapter 3</b> — The harbour at <color=#F2B8C6>dawn</color>", false},
      {"NotoSansKR", "새벽의 항구에서 그녀를 다시 만났다. <i>정말일까?</i>", false},
      {"NotoSansJP", "夜明けの港で、彼女にもう一度会った。", false},
      {"NotoSans", "На рассвете в гавани я снова встретил её.", false},
      {"NotoNaskhArabic", "التقيتُ بها مرة أخرى في الميناء عند الفجر، وكان البحر هادئًا والسماء صافية.", true},
  };
  auto cardSprite = RoundedCard();
  auto shadowSprite = RoundedCard(12);
  // Rows go down from here 260 units at a time; a card is 220 high, which leaves 40 between
  // neighbours.
  float y = 1400;
  for (const Row& row : rows) {
    // Same size as the card but 4 units to the right and 12 lower, so the soft rim shows past
    // those sides.
    Node& shadow = paint::Box(root, "shadow", 64, y - 212, 780, 220);
    auto soft = shadow.Add<Image>();
    soft->SetSprite(shadowSprite);
    soft->SetType(Image::Type::Sliced);
    soft->SetColor({0, 0, 0, 0.45f});
    Node& card = paint::Box(root, "card", 60, y - 200, 780, 220);
    auto panel = card.Add<Image>();
    panel->SetSprite(cardSprite);
    panel->SetType(Image::Type::Sliced);
    panel->SetColor({0.98f, 0.95f, 0.88f, 1});
    Node& text = paint::Box(card, "text", 30, 20, 720, 180);
    auto label = text.Add<Label>();
    label->SetFont(row.font);
    label->SetFontSize(40);
    label->SetColor({0.1f, 0.1f, 0.2f, 1});
    // Direction and alignment are set separately; the Arabic row needs both to begin at the right
    // edge.
    label->SetRightToLeft(row.rtl);
    label->SetAlignment(row.rtl ? HAlign::Right : HAlign::Left, VAlign::Middle);
    label->SetText(row.text);
    EXPECT_FALSE(label->IsTruncated()) << row.text;
    y -= 260;
  }
  // A button with an outlined, centred title.
  Node& button = paint::Box(root, "button", 250, 60, 400, 110);
  auto face = button.Add<Image>();
  face->SetSprite(cardSprite);
  face->SetType(Image::Type::Sliced);
  face->SetColor({0.85f, 0.42f, 0.55f, 1});
  Node& title = paint::Box(button, "title", 0, 0, 400, 110);
  auto label = title.Add<Label>();
  label->SetFontSize(48);
  label->SetBold(true);
  label->SetOutline({.color = {0.3f, 0.05f, 0.15f, 1}, .width = 3});
  label->SetAlignment(HAlign::Center, VAlign::Middle);
  label->SetText("Continue");

  auto shot = screen.Shot();
  // The pixel loops below index the picture, so an empty one has to end the test here.
  ASSERT_FALSE(shot.empty());
  if (const char* dir = std::getenv("VORLANE_SHOTS"))
    EXPECT_TRUE(engine::gfx::SavePng(shot, std::string(dir) + "/label-sample.png"));
  // Every card has dark ink on it; the Arabic one on its right, where its lines begin.
  for (int card = 0; card < 5; ++card) {
    // Rows y - 180 to y - 20 of each card, in pixels: 732 to 828 for the first.
    int top = int((1400 - 20 - card * 260) * 0.6f), bottom = int((1400 - 180 - card * 260) * 0.6f);
    int left = 0, right = 0;
    // Columns 60..480 are units 100..800, inside the card's 60..840. The scan must not leave the
    // card: the backdrop's blue is as low as the ink's, about 51 of 255, and would count as ink,
    // while the card's is about 224. Column 270 is the middle of the picture.
    for (int py = bottom; py < top; ++py)
      for (int px = 60; px < 480; ++px)
        if (shot.At(px, py).b < 120) ++(px < 270 ? left : right);
    EXPECT_GT(left + right, 200) << "card " << card;
    if (card == 4) EXPECT_GT(right, left);
  }
}

}  // namespace
