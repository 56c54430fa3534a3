// A resume skips through the places before its stop point without decoding their pictures: only the
// background that stands at the saved row is decoded and shown.
#include <gtest/gtest.h>

#include "game/script/mounts/ScriptImageMount.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/support/GameSceneWorld.h"
#include "game/story/records/StaticImageData.h"

namespace {

using engine::Json;
using vorlane::test::GameSceneWorld;

// Two backgrounds of the fixture, each served as a picture of its own.
void ServeBackgrounds(GameSceneWorld& world) {
  for (auto& background : world.story->listBackgroundImage) {
    background->image_url = world.server.Url("/cdn/" + background->image_name + ".png");
    background->image_key = "bg/" + background->image_name;
  }
}

Json Line(long long no, const char* template_, const char* data, Json extra = Json::object()) {
  extra["scene_id"] = 10;
  return GameSceneWorld::Row(no, template_, data, extra);
}

const Json kPage = {{"background", {{{"image_name", "pier_night"}}, {{"image_name", "pier_day"}}}}};

TEST(ResumeBackgrounds, OnlyTheBackgroundStandingAtTheSavedRowIsDecoded) {
  // Saved at row 4: pier_night is painted over by pier_day before it; a jump between the two (row 2
  // may lead past pier_day) keeps it, since the resume cannot know where it stands.
  for (bool jumpBetween : {false, true}) {
    GameSceneWorld world;
    ServeBackgrounds(world);
    Json jump = jumpBetween ? Json{{"target_scene_id", "10"}, {"requisite", "99"}} : Json::object();
    Json rows = Json::array({Line(1, "background", "pier_night"), Line(2, "narration", "By night.", jump),
                             Line(3, "background", "pier_day"), Line(4, "narration", "By day.")});
    Vorlane::GameManager::SetResumeGame(10, 4);
    ASSERT_TRUE(world.Play(rows, 102, kPage));
    ASSERT_TRUE(world.Until([&] { return world.PlayingScriptNo() == 4 && !Vorlane::GameManager::isResumePlay; }));

    auto& game = world.driver();
    auto& night = *game.DictBackgroundMounts.at("pier_night");
    auto& day = *game.DictBackgroundMounts.at("pier_day");
    EXPECT_EQ(night.texture != nullptr, jumpBetween) << "the place passed over is decoded only after a jump";
    ASSERT_TRUE(day.texture) << jumpBetween;
    ASSERT_TRUE(game.currentBG);
    EXPECT_EQ(game.currentBG->sprite, day.sprite);
    EXPECT_TRUE(game.currentBG->node().activeInHierarchy());
  }
}

TEST(ResumeBackgrounds, PlayWithoutAResumeShowsEveryBackground) {
  GameSceneWorld world;
  ServeBackgrounds(world);
  Json rows = Json::array({Line(1, "background", "pier_night"), Line(2, "narration", "By night."),
                           Line(3, "background", "pier_day"), Line(4, "narration", "By day.")});
  ASSERT_TRUE(world.Play(rows, 102, kPage));
  auto& game = world.driver();
  ASSERT_TRUE(world.Until([&] { return world.PlayingScriptNo() == 2; }));
  EXPECT_TRUE(game.DictBackgroundMounts.at("pier_night")->texture);
  world.Run(1);
  world.Tap();
  ASSERT_TRUE(world.Until([&] { return world.PlayingScriptNo() == 4; }));
  EXPECT_TRUE(game.DictBackgroundMounts.at("pier_day")->texture);
}

}  // namespace
