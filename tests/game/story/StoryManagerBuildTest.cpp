/*
 * Checks how a project detail reply is turned into the story manager's lists, counts and play
 * position. ReceiveProjectDetail takes the reply and the build then runs in five steps, one a
 * frame, each leaving results that the tests read afterwards. Several tests build twice, because
 * what a second build replaces, keeps or empties depends on the nodes its reply carries. The
 * bubble tests at the end cover the sprite dictionaries and the lookup by template and variation.
 */
#include <gtest/gtest.h>

#include "engine/ui/Signals.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/ProjectCurrentData.h"
#include "game/story/records/SideUnlockData.h"
#include "game/story/records/StoryData.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::GameWorld;
using vorlane::test::LogCapture;

TEST(StoryBuild, TheSameDetailAgainBuildsTheListsAnew) {
  // A reply delivered twice (a resend after a transport failure) must not list every episode twice.
  GameWorld world;
  // The seven entries are four chapters, two endings and one side episode. Appending without
  // clearing would give fourteen after the second pass.
  for (int i = 0; i < 2; ++i) world.Build(GameWorld::Fixture());
  auto& story = *world.story;
  EXPECT_EQ(story.ListCurrentProjectEpisodes.size(), 7u);
  EXPECT_EQ(story.regularEpisodeCount, 4);
  EXPECT_EQ(story.ListCurrentProjectEpisodes.back()->episodeID, 301);
}

TEST(StoryBuild, FiveStepsOneFrameApart) {
  GameWorld world;
  int signals = 0;
  int listener =
      engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free([&](const engine::ui::Signal& s) {
        // The category, name and message must all match, so other signals sent during the build
        // are not counted.
        if (s.category == "OSTRA" && s.name == "moveStoryLoading" && s.message == "open!") ++signals;
      }));
  auto& story = *world.story;
  story.ReceiveProjectDetail(GameWorld::Fixture());
  EXPECT_TRUE(story.ListCurrentProjectEpisodes.empty()) << "the build starts on the next frame";

  world.frames.Step();  // step 1: project, episodes, bubble master
  EXPECT_EQ(story.CurrentProjectID, 7);
  EXPECT_EQ(world.system->givenStoryData, story.CurrentProject);
  EXPECT_EQ(story.ListCurrentProjectEpisodes.size(), 7u);
  ASSERT_EQ(world.system->listNotice.size(), 1u);
  // The bubble master is handled in step 1 but the sprites are not collected until step 2, so code
  // that runs between these frames finds the dictionary empty.
  EXPECT_TRUE(story.bubbleID_Dictionary.empty());
  world.frames.Step();  // step 2: bubbles
  EXPECT_FALSE(story.bubbleID_Dictionary.empty());
  EXPECT_TRUE(story.DictNametag.empty());
  world.frames.Step();  // step 3: name tags, models, live resources
  EXPECT_EQ(story.DictNametag.size(), 2u);
  EXPECT_TRUE(story.listProfile.empty());
  world.frames.Step();  // step 4: images, gallery, characters, play position
  EXPECT_EQ(story.listProfile.size(), 2u);
  EXPECT_TRUE(story.listSideUnlock.empty());
  // Four of the five steps are done and the flag is still down, so a half-built story does not
  // pass for a loaded one.
  EXPECT_FALSE(story.isDetailLoaded);
  world.frames.Step();  // step 5: unlock rules, loading, then the packs, the adventure and the timer
  EXPECT_EQ(story.listSideUnlock.size(), 2u);
  EXPECT_TRUE(story.isDetailLoaded);
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(story.listDLC.size(), 2u);
  EXPECT_EQ(story.adventureGemQuantity, 30);
  EXPECT_EQ(story.timerRewardCount, 3);
  EXPECT_EQ(story.timerAdRewardCount, 2);

  // A repeated load sends the signal again.
  world.Build(GameWorld::Fixture());
  EXPECT_EQ(signals, 2);
  engine::ui::Signals::RemoveListener(listener);
}

TEST(StoryBuild, ANewReplyReplacesABuildUnderWay) {
  GameWorld world;
  int signals = 0;
  int listener = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
      [&](const engine::ui::Signal& s) { signals += s.name == "moveStoryLoading"; }));
  world.story->ReceiveProjectDetail(GameWorld::Fixture());
  // Two of the five steps run before the second reply arrives, so the first build is dropped in
  // the middle and has not yet sent its signal.
  world.frames.Step();
  world.frames.Step();
  Json second = GameWorld::Fixture();
  // The changed title marks the second reply, so the check below can tell which of the two was
  // built.
  second["project"]["title"] = "The Lantern Harbour, revised";
  world.Build(std::move(second));
  // The extra time would let a leftover first build reach its last step, and the count would then
  // be 2.
  world.frames.Run(0.5);
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(world.story->CurrentProject->title, "The Lantern Harbour, revised");
  engine::ui::Signals::RemoveListener(listener);
}

TEST(StoryBuild, CountsAndThePlayPosition) {
  GameWorld world;
  world.Build(GameWorld::Fixture());
  auto& story = *world.story;
  EXPECT_EQ(story.regularEpisodeCount, 4);
  EXPECT_EQ(story.totalEndingCount, 2);
  EXPECT_EQ(story.unlockEndingCount, 1);
  EXPECT_EQ(story.sideEpisodeCount, 1);
  // Endings stay in the project list before every side episode.
  EXPECT_EQ(story.ListCurrentProjectEpisodes[4]->episodeID, 201);
  EXPECT_EQ(story.ListCurrentProjectEpisodes[6]->episodeID, 301);

  ASSERT_TRUE(story.regularProjectCurrent);
  // This value is above the largest 32-bit number, 4294967295, so the field has to be read and
  // kept as a 64-bit integer.
  EXPECT_EQ(story.regularProjectCurrent->script_no, 5000000000);
  EXPECT_EQ(story.CurrentEpisodeID, 102);
  EXPECT_EQ(story.CurrentEpisodeTitle, "The Night Ferry");
  ASSERT_TRUE(story.CurrentEpisodeData);
  // Chapters are recomputed against the new position: 101 passed, 102 current although also passed.
  EXPECT_EQ(story.FindEpisode(101)->episodeState, Vorlane::EpisodeState::Prev);
  EXPECT_EQ(story.FindEpisode(102)->episodeState, Vorlane::EpisodeState::Current);
  EXPECT_EQ(story.FindEpisode(103)->episodeState, Vorlane::EpisodeState::Future);
  EXPECT_EQ(story.FindEpisode(301)->episodeState, Vorlane::EpisodeState::Current);
  // The combined title is made of the chapter number and the episode's own title.
  EXPECT_EQ(story.CurrentEpisodeData->combinedEpisodeTitle, "Chapter 2. The Night Ferry");
}

TEST(StoryBuild, OnlyChaptersAreRecomputedAgainstTheNewPosition) {
  GameWorld world;
  // The first build puts the position at 102, which is what the second build still holds while it
  // makes its episodes.
  world.Build(GameWorld::Fixture());
  Json detail = GameWorld::Fixture();
  // The new position is an ending instead of a chapter. Episode states are first worked out
  // against the old position, and the later pass over the new one corrects chapters alone.
  detail["projectCurrent"]["episode_id"] = 201;
  detail["projectCurrent"]["is_ending"] = 1;
  world.Build(std::move(detail));
  auto& story = *world.story;
  EXPECT_EQ(story.GetRegularProjectCurrentEpiosdeID(), 201);
  // The ending was built against the previous position (102) and keeps that state.
  EXPECT_EQ(story.FindEpisode(201)->episodeState, Vorlane::EpisodeState::Future);
  EXPECT_EQ(story.FindEpisode(102)->episodeState, Vorlane::EpisodeState::Prev);
  EXPECT_EQ(story.CurrentEpisodeData, story.FindEpisode(201));
}

TEST(StoryBuild, APositionNamingNoEpisodeKeepsTheTitle) {
  GameWorld world;
  world.Build(GameWorld::Fixture());
  Json detail = GameWorld::Fixture();
  // No episode of the fixture has this id, so the position is readable but cannot be resolved.
  detail["projectCurrent"]["episode_id"] = 404;
  LogCapture log;
  world.Build(std::move(detail));
  auto& story = *world.story;
  EXPECT_TRUE(log.Contains("Invalid current main story episode : 404"));
  // The id follows the server, the data pointer becomes null and the title keeps its last value.
  // The three can therefore disagree, and code that needs the episode has to test the pointer.
  EXPECT_EQ(story.CurrentEpisodeID, 404);
  EXPECT_EQ(story.CurrentEpisodeData, nullptr);
  EXPECT_EQ(story.CurrentEpisodeTitle, "The Night Ferry");
}

TEST(StoryBuild, AReplyThatIsNotAProjectIsAFailedLoad) {
  GameWorld world;
  auto& story = *world.story;
  {
    LogCapture log;
    // The text breaks off inside an array, so it cannot be parsed. The next one is valid JSON but
    // an array, where a project must be an object.
    EXPECT_FALSE(story.ReceiveProjectDetailText("{\"episodes\": ["));
    EXPECT_TRUE(story.isDetailLoadFailed);
    EXPECT_FALSE(story.ReceiveProjectDetailText("[1, 2]"));
    // Outside text nested without end is refused before it is parsed.
    EXPECT_FALSE(story.ReceiveProjectDetailText(std::string(100000, '[') + std::string(100000, ']')));
  }
  LogCapture log;
  Json detail = GameWorld::Fixture();
  // This reply is a proper object, so it gets past the text checks and fails during the build,
  // which cannot go on without the episodes. The error text names the missing node.
  detail.erase("episodes");
  world.Build(std::move(detail));
  EXPECT_TRUE(story.isDetailLoadFailed);
  EXPECT_FALSE(story.isDetailLoaded);
  EXPECT_NE(story.detailLoadError.find("episodes"), std::string::npos);
  EXPECT_TRUE(log.Contains("reportRequestError"));

  // The next reply that can be built clears the failure.
  world.Build(GameWorld::Fixture());
  EXPECT_FALSE(story.isDetailLoadFailed);
  EXPECT_TRUE(story.isDetailLoaded);
}

TEST(StoryBuild, TheRequestClearsTheStoryInfoAndNamesTheBubbleVersion) {
  GameWorld world;
  world.Build(GameWorld::Fixture());
  auto& story = *world.story;
  LogCapture log;
  story.RequestPackageStoryInfo();
  EXPECT_EQ(story.CurrentProjectID, -1);
  EXPECT_TRUE(story.ListCurrentProjectEpisodes.empty());
  // The project list is emptied by the request while the chapter list is not, so between a request
  // and its build the two do not match.
  EXPECT_EQ(story.RegularEpisodes().size(), 4u) << "the previous episodes stay until the next build";
  // The body names project 7 although CurrentProjectID reads -1 after the call, and version 2 is
  // the one left by the build above.
  EXPECT_TRUE(log.Contains(
      R"(>> POST : {"func":"getPackageStoryInfo","project_id":7,"userBubbleVersion":2,"lang":"EN","userkey")"));
}

TEST(StoryBuild, NodesThatAreMissingKeepOrEmptyWhatTheLastBuildMade) {
  GameWorld world;
  world.Build(GameWorld::Fixture());
  auto& story = *world.story;
  Json detail = GameWorld::Fixture();
  // Missing nodes fall into two groups. Without illusts and nametag their lists end up empty,
  // while visualCollection, liveIllusts, sideUnlock and items leave the results of the last build
  // in place.
  for (auto node : {"project", "illusts", "visualCollection", "liveIllusts", "sideUnlock", "nametag", "items"})
    detail.erase(node);
  LogCapture log;
  // The request runs first because it sets the project id to -1, and the build would put 7 back
  // only if the reply had a project node.
  story.RequestPackageStoryInfo();
  world.Build(std::move(detail));
  EXPECT_TRUE(story.isDetailLoaded);
  EXPECT_EQ(story.CurrentProjectID, -1) << "without a header the id stays as the request cleared it";
  ASSERT_TRUE(story.CurrentProject);
  EXPECT_EQ(story.CurrentProject->projectID, 7);
  EXPECT_TRUE(story.listIllustImage.empty());
  EXPECT_EQ(story.listVisualCollection.size(), 2u);
  EXPECT_TRUE(story.CheckExistsLiveIllust("dawn_pier"));
  EXPECT_EQ(story.listSideUnlock.size(), 2u);
  EXPECT_TRUE(story.DictNametag.empty());
  // The grouping by speaker is dropped even though the items themselves stay, so a lookup by
  // speaker gives null while the full item list still has five entries.
  EXPECT_FALSE(story.DictSpeakerItems.has_value());
  EXPECT_EQ(story.GetSpeakerItems("Ari"), nullptr);
  EXPECT_EQ(story.allItemDataList.size(), 5u) << "the items of the last build stay";
}

TEST(StoryBuild, TheBubbleSetIsKeptForRepliesWithoutIt) {
  GameWorld world;
  world.Build(GameWorld::Fixture());
  auto& story = *world.story;
  EXPECT_EQ(story.CurrentBubbleSetVersion(), 2);

  // A reply without a set is completed from the one held, under the version held.
  LogCapture log;
  // The request clears the story info, so this shows that the bubble set and its version are held
  // apart from it.
  story.RequestPackageStoryInfo();
  EXPECT_EQ(story.CurrentBubbleSetVersion(), 2);
  Json detail = GameWorld::Fixture();
  detail.erase("bubbleSet");
  detail.erase("bubbleMaster");
  world.Build(std::move(detail));
  EXPECT_TRUE(story.GetNodeBubbleSet().contains("talk"));
  EXPECT_EQ(story.bubbleID_Dictionary.size(), 5u);
}

TEST(StoryBuild, BubbleSpritesAreCollectedOncePerId) {
  GameWorld world;
  world.Build(GameWorld::Fixture());
  auto& story = *world.story;
  // 11 and 12 of talk/normal, 15 of talk/emoticon, 13 and 16 of feeling/normal; "-1" and "-2" skipped.
  std::vector<std::string> ids;
  for (auto& [id, url] : story.bubbleID_Dictionary) ids.push_back(id);
  // The comparison includes the order. Ids stand in the order they were first met, which is why 15
  // of the talk template comes before 13 of feeling.
  EXPECT_EQ(ids, (std::vector<std::string>{"11", "12", "15", "13", "16"}));
  EXPECT_EQ(*story.bubbleID_Dictionary.Find("11"), "https://cdn.test/b11.png") << "the first URL of an id stays";
  EXPECT_EQ(*story.bubbleURL_Dictionary.Find("https://cdn.test/b11.png"), "b11-again") << "a URL takes the later key";
  EXPECT_EQ(*story.bubbleID_Dictionary.Find("16"), "https://cdn.test/r16.png");
  EXPECT_EQ(story.bubbleID_DictionaryForLobby.size(), 2u) << "only talk/normal is for the lobby";
  // The lobby map has the key b11 where the full map has b11-again for the same URL, so the two
  // are filled separately and neither can stand in for the other.
  EXPECT_EQ(*story.bubbleURL_DictionaryForLobby.Find("https://cdn.test/b11.png"), "b11");

  struct Case {
    // The name ends in an underscore because template is a reserved word in C++.
    const char* template_;
    const char* variation;
    bool found;
  };
  // The phone templates have no group of their own in the list above and still find one. A
  // template or variation that is unknown gives null rather than a default group.
  for (auto [template_, variation, found] : {Case{"talk", "normal", true},
                                             {"phone_self", "emoticon", true},
                                             {"phone_partner", "normal", true},
                                             {"feeling", "double", false},
                                             {"yell", "normal", false},
                                             {"narration", "normal", false}})
    EXPECT_EQ(story.GetBubbleGroupJSON(template_, variation) != nullptr, found) << template_ << "/" << variation;
  // This compares the contents, which shows that phone_partner is served from the feeling group.
  EXPECT_EQ(*story.GetBubbleGroupJSON("phone_partner", "normal"), *story.GetBubbleGroupJSON("feeling", "normal"));
}

}  // namespace
