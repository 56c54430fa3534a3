#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fx/FxStage.h"
#include "game/script/rows/effects/RowActionScreenEffect.h"
#include "game/stage/support/ScreenEffectCases.h"
#include "scenes/game/EffectStage.h"
#include "support/LogGuard.h"

namespace {

using effecttest::EffectStage;
using effecttest::kCases;
using effecttest::Word;
using engine::gfx::Bitmap;

// One row per word of the vocabulary, over a stage with two characters: each changes the picture
// (but the reserved word, and zoom-out, which only undoes a zoom), and the picture is the plain one
// again once it is removed or has ended by itself.
TEST(ScreenEffects, EveryWordChangesTheStageAndLeavesItPlainWhenItEnds) {
  EffectStage stage({270, 480});
  ASSERT_TRUE(stage.ok());
  vorlane::test::LogCapture log;
  for (auto& c : kCases) stage.Prepare(c.row);
  auto plain = stage.Shot();
  std::vector<Bitmap> sheet;
  std::vector<std::string> words;
  for (auto& c : kCases) {
    SCOPED_TRACE(c.row);
    words.push_back(Word(c.row));
    EXPECT_TRUE(stage.Start(c.row));
    stage.Run(c.settle);
    auto on = stage.Shot();
    sheet.push_back(on);
    EffectStage::Keep(on, "screen_effect_" + std::to_string(sheet.size()));
    if (effecttest::ShowsItself(words.back()))
      EXPECT_GT(fxtest::Changed(plain, on), 0.01);
    else
      EXPECT_EQ(fxtest::Changed(plain, on, 0), 0);
    if (c.removal) EXPECT_TRUE(stage.Remove(c.removal));
    stage.Run(c.ownEnd);
    EXPECT_EQ(fxtest::Changed(plain, stage.Shot(), 0), 0) << "after its end";
  }
  EXPECT_EQ(words, Vorlane::RowActionScreenEffect::ListAllCommands) << "the table covers the vocabulary in order";
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EffectStage::KeepSheet(sheet, 6, "screen_effects");
}

// Zoom-out takes a zoom-in back to the plain picture; it has no removal of its own.
TEST(ScreenEffects, ZoomOutUndoesAZoomIn) {
  EffectStage stage;
  ASSERT_TRUE(stage.ok());
  auto plain = stage.Shot();
  stage.Start("줌인:단계=2");
  stage.Run(1.0);
  EXPECT_GT(fxtest::Changed(plain, stage.Shot()), 0.05);
  stage.Start("줌아웃");
  stage.Run(1.0);
  EXPECT_EQ(fxtest::Changed(plain, stage.Shot(), 0), 0);
}

// What a background effect does stays behind the characters; what a screen effect does covers them;
// the talk bubble on the interface reads the same under every effect.
TEST(ScreenEffects, BackgroundEffectsLeaveTheCharactersAndNothingReachesTheBubble) {
  EffectStage stage({270, 480});
  ASSERT_TRUE(stage.ok());
  auto plain = stage.Shot();
  // The centre character's chest, a piece of bare backdrop, the middle of the bubble.
  auto character = [](const Bitmap& b) { return EffectStage::Average(b, 190, 110, 210, 140); };
  auto backdrop = [](const Bitmap& b) { return EffectStage::Average(b, 120, 400, 150, 440); };
  auto bubble = [](const Bitmap& b) { return EffectStage::Average(b, 60, 40, 210, 70); };
  auto grey = [](glm::vec3 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };

  for (const char* row : {"흑백배경", "글리치:단계=3", "틴트:20306080", "안개"}) {
    SCOPED_TRACE(row);
    stage.Prepare(row);
    stage.Start(row);
    stage.Run(0.5);
    auto shot = stage.Shot();
    EXPECT_GT(glm::length(backdrop(shot) - backdrop(plain)), 3.0f) << "the backdrop changes";
    EXPECT_LT(glm::length(character(shot) - character(plain)), 1.0f) << "the character stays as it was";
    stage.Remove(Word(row));
  }
  for (const char* row : {"흑백", "흑백인물"}) {
    SCOPED_TRACE(row);
    stage.Start(row);
    auto shot = stage.Shot();
    EXPECT_LT(grey(character(shot)), 2.0f) << "the character turns grey";
    EXPECT_GT(grey(character(plain)), 30.0f);
    stage.Remove(row);
  }
  stage.Start("흑백인물");
  EXPECT_GT(grey(backdrop(stage.Shot())), 20.0f) << "the character's grey leaves the backdrop";
  stage.Remove("흑백인물");

  for (auto& c : kCases) stage.Prepare(c.row);
  for (auto& c : kCases) {
    if (Word(c.row) == "플래시") continue;  // the flash whitens the whole view for a moment, then is gone
    stage.Start(c.row);
  }
  stage.Run(1.0);
  auto all = stage.Shot();
  EXPECT_LT(glm::length(bubble(all) - bubble(plain)), 1.0f) << "every effect at once leaves the bubble alone";
  EXPECT_GT(fxtest::Changed(plain, all), 0.5);
  EffectStage::Keep(all, "screen_effects_all");
  stage.Remove("");
  stage.Run(4.0);
  EXPECT_EQ(fxtest::Changed(plain, stage.Shot(), 0), 0) << "all removed";
}

}  // namespace
