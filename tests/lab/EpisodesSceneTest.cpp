// The scene "episodes": the whole game against the local server, with the developer button over it.
// Set VORLANE_SHOTS to a folder to keep the pictures.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Popups.h"
#include "game/core/PopupKeys.h"
#include "game/dev/DevToolsButton.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"
#include "lab/LabWorld.h"

namespace {

using Vorlane::GameManager;
using vorlane::test::LabWorld;

bool Showing(LabWorld& world, const std::string& key) {
  engine::Json screen = world.driver().Screen();
  for (auto& popup : screen["popups"])
    if (popup == key) return true;
  return false;
}

void Keep(LabWorld& world, const std::string& name) {
  if (const char* folder = std::getenv("VORLANE_SHOTS")) world.driver().Shot(std::string(folder) + "/" + name + ".png");
}

// Taps the first control of that name on screen whose text is the given one.
bool TapText(LabWorld& world, const std::string& name, const std::string& text) {
  engine::Json screen = world.driver().Screen();
  for (auto& node : screen["nodes"])
    if (node.value("name", "") == name && node.value("text", "") == text && node.value("tappable", false)) {
      auto& r = node["rect"];
      world.driver().Tap(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
      return true;
    }
  return false;
}

TEST(EpisodesScene, StartsAnEpisodeNotYetReachedThenJumpsItToARow) {
  LabWorld world("episodes");
  // A newcomer arrives in the lobby and names themselves.
  ASSERT_TRUE(world.StepUntil([&] { return Showing(world, "QuillPopupUserName"); }, 90));
  world.driver().Step(1);
  ASSERT_TRUE(world.Tap("general_inputField"));
  world.driver().Type("Mira");
  ASSERT_TRUE(world.Tap("OnClickSubmit"));
  ASSERT_TRUE(world.StepUntil([&] { return !Showing(world, "QuillPopupUserName"); }));
  // The notices follow the name; the back key closes what the lobby's start opened.
  for (int quiet = 0, i = 0; quiet < 2 && i < 20; ++i) {
    world.driver().Step(1);
    bool any = !world.driver().Screen().value("popups", engine::Json::array()).empty();
    quiet = any ? 0 : quiet + 1;
    if (any) world.Key("Escape");
  }
  Keep(world, "episodes-lobby");

  // The developer button lists every episode; the third chapter is not open to a newcomer.
  ASSERT_TRUE(world.Tap("OnClickDevTools"));
  world.driver().Step(1);
  ASSERT_TRUE(Showing(world, std::string(Vorlane::popup_key::kDevEpisode)));
  Keep(world, "episodes-list");
  std::vector<std::string> shown;
  engine::Json screen = world.driver().Screen();
  for (auto& node : screen["nodes"])
    if (node.value("name", "") == "OnClickRow") {
      shown.push_back(node.value("text", ""));
      EXPECT_FALSE(node.value("truncated", true)) << shown.back();
    }
  auto& episodes = Vorlane::StoryManager::main->ListCurrentProjectEpisodes;
  ASSERT_GE(episodes.size(), 3u);
  ASSERT_FALSE(shown.empty());
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], episodes[i]->combinedEpisodeTitle) << i;
  auto third = episodes[2];
  ASSERT_EQ(third->episodeID, 103);
  ASSERT_TRUE(TapText(world, "OnClickRow", third->combinedEpisodeTitle));

  ASSERT_TRUE(world.StepUntil([] { return GameManager::main && GameManager::main->isPlaying; }, 60));
  EXPECT_EQ(world.runtime().activeScene(), "Game");
  EXPECT_EQ(GameManager::main->currentEpisodeData->episodeID, 103);
  EXPECT_FALSE(GameManager::isResumePlay);
  world.driver().Step(3);

  // In the story the button lists the page's rows; the sixth plays next.
  ASSERT_TRUE(world.Tap("OnClickDevTools"));
  world.driver().Step(1);
  ASSERT_TRUE(Showing(world, Vorlane::DevToolsButton::kRowListKey));
  Keep(world, "episodes-rows");
  ASSERT_TRUE(TapText(world, "OnClickRowButton", "6"));
  world.driver().Step(1);
  EXPECT_FALSE(Showing(world, Vorlane::DevToolsButton::kRowListKey));
  auto row = GameManager::main->currentRow();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->lineNumber, 6);
  EXPECT_EQ(row->script_data, "You play for it?");
  Keep(world, "episodes-jumped");
  EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
}

}  // namespace
