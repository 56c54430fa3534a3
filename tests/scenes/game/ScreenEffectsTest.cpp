#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fx/FxStage.h"
#include "game/script/rows/effects/RowActionScreenEffect.h"
#include "scenes/game/EffectStage.h"
#include "support/LogGuard.h"

namespace {

using effecttest::EffectStage;
using engine::gfx::Bitmap;

// Each effect word as a script starts it. `settle`: seconds before the picture is taken. It ends by
// the removal row `removal`, or by itself after `ownEnd` seconds.
struct Case {
  const char* row;
  double settle;
  const char* removal;
  double ownEnd = 0;
};

const std::vector<Case> kCases = {
    {"틴트스크린:30407090", 0.1, "틴트스크린"},
    {"틴트:FF905080", 0.1, "틴트"},
    {"틴트인물:FF7070", 0.1, "틴트인물"},
    {"흑백", 0.1, "흑백"},
    {"흑백배경", 0.1, "흑백배경"},
    {"흑백인물", 0.1, "흑백인물"},
    {"깨짐", 0.1, "깨짐"},
    {"미정", 0.1, "미정"},
    {"울렁임:단계=3", 0.5, "울렁임"},
    {"블러:단계=3,시간=2", 0.6, nullptr, 1.6},
    {"출혈:타입=2", 0.5, "출혈"},
    {"글리치", 0.2, "글리치"},
    {"글리치스크린:단계=3", 0.2, "글리치스크린"},
    {"회상", 0.3, "회상"},
    {"흔들기:시간=1,세기=1", 0.2, nullptr, 1.0},
    {"반짝이:분포=5", 1.5, "반짝이"},
    {"안개:분포=5", 1.5, "안개"},
    {"스크린안개:분포=5", 1.5, "스크린안개"},
    {"불:분포=4", 1.0, "불"},
    {"집중선:색=202020,강도=0.9", 0.5, nullptr, 1.6},
    {"폭설", 0.5, "폭설"},
    {"눈", 1.5, "눈"},
    {"비", 0.5, "비"},
    {"폭우:강도=0.8", 0.5, "폭우"},
    {"줌인:단계=3", 1.0, "줌인"},
    {"줌아웃", 1.0, "줌아웃"},
    {"렌즈플레어:타입=2,세기=3", 1.0, "렌즈플레어"},
    {"육각형빛", 1.5, "육각형빛"},
    {"원형빛", 1.5, "원형빛"},
    {"플래시:시간=0.2", 0.15, nullptr, 0.3},
    {"비눗방울:단계=3", 1.5, "비눗방울"},
    {"타격:검", 0.1, "타격"},
    {"웨이브라인:높이=2", 1.0, "웨이브라인"},
};

std::string Word(const char* row) {
  std::string text = row;
  return text.substr(0, text.find(':'));
}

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
    bool shows = words.back() != "미정" && words.back() != "줌아웃";
    if (shows)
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
