// Reading again: starting an episode over from the menu, replaying an ending from the gallery without
// touching the saved progress, and the clear reward of the end view for watching an ad.
#include <gtest/gtest.h>

#include "game/story/records/ProjectCurrentData.h"
#include "support/LogGuard.h"
#include "whole/play/support/Reader.h"

namespace {

using vorlane::test::Pace;
using vorlane::test::Reader;

int Ability(const char* speaker, const char* name) {
  return Vorlane::StoryManager::main->GetSpeakerAbilityValue(speaker, name);
}

bool WaitingInScene(int scene) {
  auto* game = Reader::Game();
  return game && game->currentSceneId == scene && game->isWaitingScreenTouch && !game->isActionHold;
}

TEST(Replay, StartingOverForgetsThePlayAndReadsFromTheFirstRow) {
  vorlane::test::LogCapture log;
  Reader reader;
  reader.Arrive();
  reader.Play();
  int courage = Ability("Noreth", "courage"), friendship = Ability("Pelo", "friendship");
  reader.Read({{"Climb"}}, Pace::Taps, [] { return WaitingInScene(10104); });
  ASSERT_TRUE(WaitingInScene(10104));
  EXPECT_EQ(Ability("Noreth", "courage"), courage + 10);

  ASSERT_TRUE(reader.Menu("OnClickReplay")) << reader.screen.dump();
  ASSERT_TRUE(reader.Showing("popups", "QuillPopupConfirm"));
  size_t played = reader.journal.size();
  ASSERT_TRUE(reader.Tap("positive"));
  reader.WaitForStory();
  ASSERT_GT(reader.journal.size(), played);
  EXPECT_EQ(reader.journal[played].scriptNo, 101001) << "from the first row";
  EXPECT_EQ(Ability("Noreth", "courage"), courage) << "the grants of the forgotten play are gone";
  EXPECT_EQ(Ability("Pelo", "friendship"), friendship);

  auto reading = reader.Read({{"Ask Pelo", "Turn back"}});
  ASSERT_TRUE(reading.ended);
  EXPECT_FALSE(reading.scenes.count(10102)) << "the first route is not read again";
  EXPECT_EQ(Ability("Noreth", "courage"), courage + 5);
  EXPECT_EQ(Ability("Pelo", "friendship"), friendship + 10);
  EXPECT_TRUE(vorlane::test::Unexpected(log.errors()).empty()) << testing::PrintToString(log.errors());
}

// Watching the ad of the end view earns the clear reward once.
TEST(Replay, TheEndViewsAdRewardIsCreditedOnce) {
  vorlane::test::LogCapture log;
  Reader reader;
  reader.Arrive();
  reader.Play();
  ASSERT_TRUE(reader.Read({{"Climb", "Turn back"}}).ended);
  int before = Vorlane::UserManager::main->primeCurrency;
  std::string caption = reader.TextOf("OnClickReceiveClearReward");
  ASSERT_TRUE(reader.Tap("OnClickReceiveClearReward")) << reader.screen.dump();
  ASSERT_TRUE(reader.StepUntil([&] { return Vorlane::UserManager::main->primeCurrency > before; }, 15))
      << reader.screen.dump();
  int after = Vorlane::UserManager::main->primeCurrency;
  EXPECT_TRUE(Reader::Game()->currentEpisodeHasAdRewardRecive);
  reader.driver->Step(2);
  reader.Shot("end-view-rewarded");
  reader.ClosePopups();
  EXPECT_NE(reader.TextOf("OnClickReceiveClearReward"), caption) << "the caption says it was received";

  // A second press earns nothing.
  reader.Tap("OnClickReceiveClearReward");
  reader.driver->Step(8);
  reader.ClosePopups();
  EXPECT_EQ(Vorlane::UserManager::main->primeCurrency, after);
  ASSERT_TRUE(reader.Press("OnClickReturnLobby")) << reader.screen.dump();
  reader.Settle();
  EXPECT_EQ(Vorlane::UserManager::main->primeCurrency, after) << "the lobby's balance is the server's";
  EXPECT_NE(reader.TextOf("textCurrentEpisode").find("The Clockmaker's Bargain"), std::string::npos)
      << "the home offers the next chapter: " << reader.screen.dump();
  for (auto& error : vorlane::test::Unexpected(log.errors()))
    EXPECT_NE(error.find("이미 받았는데"), std::string::npos) << error;
}

// An ending replayed from the gallery plays without recording: the end asks whether to read it again,
// and the saved position of the story stays at its end.
TEST(Replay, AnEndingReplayedFromTheGalleryLeavesTheProgressAsItWas) {
  vorlane::test::LogCapture log;
  Reader reader;
  reader.Arrive();
  reader.Play();
  for (int chapter = 0; chapter < 4; ++chapter) {
    auto reading = reader.Read({{"Ask Vanthe", "Climb", "Turn back", "Walk out"}, 1});
    ASSERT_TRUE(reading.ended);
    if (reading.episode >= 200) break;
    ASSERT_TRUE(reader.Press("OnClickNextEpisodePlay"));
    reader.WaitForStory();
  }
  ASSERT_TRUE(reader.Press("OnClickReturnLobby")) << reader.screen.dump();
  reader.Settle();
  auto position = Vorlane::StoryManager::main->regularProjectCurrent;
  ASSERT_TRUE(position);
  const int episode = position->episode_id;
  const bool final = position->is_final;

  ASSERT_TRUE(reader.Tap("tabViewCommonSetting")) << reader.screen.dump();
  ASSERT_TRUE(reader.Tap("OnClickGallery")) << reader.screen.dump();
  reader.driver->Step(2);
  // The endings come after the memories: the reader scrolls down to them.
  for (int i = 0; i < 6 && !reader.Find("EndingColCtrl"); ++i) {
    reader.driver->Drag(270, 800, 270, 300);
    reader.driver->Step(1);
  }
  reader.Shot("gallery-endings");
  ASSERT_TRUE(reader.Tap("EndingColCtrl")) << reader.screen.dump();
  reader.WaitForStory();
  EXPECT_FALSE(Vorlane::UserManager::main->useRecord);
  auto replay = reader.Read();
  EXPECT_FALSE(replay.ended);
  ASSERT_TRUE(replay.unrecordedEnd) << "an unrecorded play ends on the \"read again?\" question";
  ASSERT_TRUE(reader.Tap("negative"));
  ASSERT_TRUE(reader.StepUntil([&] { return reader.Showing("views", "ViewLobby"); }, 60));
  reader.Settle();
  position = Vorlane::StoryManager::main->regularProjectCurrent;
  EXPECT_EQ(position->episode_id, episode);
  EXPECT_EQ(position->is_final, final);
  EXPECT_TRUE(vorlane::test::Unexpected(log.errors()).empty()) << testing::PrintToString(log.errors());
}

}  // namespace
