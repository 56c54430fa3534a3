/*
 * Feeds values to a GemIndicator and reads its label while frames run, covering the immediate
 * first value, the count-up, the inactive case and digit grouping.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/CurrencyIndicator.h"
#include "support/Frames.h"

namespace {

using Vorlane::CurrencyCounter;
using Vorlane::GemIndicator;

// Builds the indicator with a label and an icon as child nodes and turns the numbering effect on,
// which the count-up test relies on.
struct Counter {
  vorlane::test::Frames frames;
  engine::Ref<GemIndicator> gem;
  Counter() {
    engine::BuildScope scope;
    auto& node = frames.root().AddChild("gemIndicator");
    gem = node.Add<GemIndicator>();
    gem->textCount = node.AddChild("count").Add<engine::text::Label>();
    gem->icon = engine::Ref<engine::Node>(node.AddChild("icon"));
    gem->numberingEffectUse = true;
  }
  std::string Shown() const { return gem->textCount->text(); }
};

TEST(CurrencyCounter, TheFirstValueShowsAtOnceAndLaterOnesCountUp) {
  Counter counter;
  counter.gem->RefreshGem(1234567);
  EXPECT_EQ(counter.Shown(), "1,234,567") << "no count-up on the first refresh";
  counter.gem->RefreshGem(1234567 + 100);
  counter.frames.Run(CurrencyCounter::kCountSeconds / 2);
  // Differing from both the start and the target proves an intermediate value is shown.
  EXPECT_NE(counter.Shown(), "1,234,567");
  EXPECT_NE(counter.Shown(), "1,234,667") << "still counting";
  // Half the count has already run, so this passes its end and leaves time for the icon's bounce
  // to settle.
  counter.frames.Run(CurrencyCounter::kCountSeconds + 0.8);
  EXPECT_EQ(counter.Shown(), "1,234,667");
  EXPECT_FLOAT_EQ(counter.gem->icon->localScale().x, 1) << "the icon's bounce ends where it began";

  counter.gem->node().SetActive(false);
  counter.gem->RefreshGem(5);
  EXPECT_EQ(counter.Shown(), "5") << "a counter off screen takes its value at once";
}

TEST(CurrencyCounter, Grouping) {
  // 999 and 1000 straddle the first comma, and -45000 shows that the sign stays outside the
  // grouping.
  for (auto [value, text] : {std::pair{0, "0"}, {999, "999"}, {1000, "1,000"}, {-45000, "-45,000"}})
    EXPECT_EQ(CurrencyCounter::Grouped(value), text);
}

}  // namespace
