#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/ui/Signals.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::GameManager;
using vorlane::test::GameWorld;

// What the stand-in commands saw: each run's script number and whether it was told to be instant.
struct Run {
  long long scriptNo;
  bool instant;
};
std::vector<Run> runs;

// A line of talk: done at once, then it waits for the tap that ProcessRowAction asked for. A choice opens
// its panel and ends skipping, as the real choice command does.
class StandInCommand : public Vorlane::IRowAction {
 public:
  StandInCommand(const Vorlane::ScriptRow& row, bool choice) : scriptNo(row.script_no), choice(choice) {}
  void DoAction(engine::Callback done, bool isInstant) override {
    runs.push_back({scriptNo, isInstant});
    if (choice) {
      GameManager::main->isSkipping = false;
      GameManager::main->isSelectionInputWait = true;
    }
    done();
  }
  void EndAction() override {}
  long long scriptNo;
  bool choice;
};

Json Row(long long scriptNo, const char* template_, int sceneId = 0, std::string target = "",
         std::string requisite = "") {
  return {{"script_no", scriptNo}, {"scene_id", sceneId},       {"template", template_},
          {"script_data", "line"}, {"target_scene_id", target}, {"requisite", requisite}};
}

// The driver on a page built from rows, the episode 102 of the fixture being played.
class Episode {
 public:
  Episode() {
    for (const char* name : {"talk", "selection"})
      Vorlane::RowActionFactory::Register(name, [choice = std::string(name) == "selection"](Vorlane::ScriptRow& row) {
        return std::make_unique<StandInCommand>(row, choice);
      });
    runs.clear();
    world.Build(GameWorld::Fixture());
    world.story->CurrentEpisodeID = 102;
    game().currentEpisodeData = world.story->FindEpisode(102);
  }
  GameManager& game() { return *world.game; }

  void Play(Json rows) {
    game().scriptDataJson = {{"script", std::move(rows)}};
    game().InitGamePage();
    for (int i = 0; i < 10 && !game().isPlaying; ++i) Step();
    ASSERT_TRUE(game().isPlaying);
  }
  void Step(double seconds = 1.0 / 60) { world.frames.Step(seconds); }
  void Tap() {
    game().OnTouchScreen();
    Step();
  }
  std::vector<long long> Played() const {
    std::vector<long long> numbers;
    for (auto& run : runs) numbers.push_back(run.scriptNo);
    return numbers;
  }

  GameWorld world;
};

using Numbers = std::vector<long long>;

TEST(GameManagerLoop, RowsAdvanceOnTapsAndJumpsFollowTheirCondition) {
  // Row 2 jumps to scene 30 only when its condition holds; scene 10 is passed in the fixture, 99 is not.
  for (const auto& [requisite, expected] : {std::pair{"10", Numbers{1, 2, 4}}, {"99", Numbers{1, 2, 3, 4}}}) {
    Episode play;
    play.Play(Json::array({Row(1, "talk"), Row(2, "talk", 0, "30", requisite), Row(3, "talk"), Row(4, "talk", 30)}));
    EXPECT_EQ(play.Played(), Numbers{1});
    for (int i = 0; i < 30; ++i) play.Step();
    EXPECT_EQ(play.Played(), Numbers{1}) << "no tap, no next row";
    for (int i = 0; i < 4; ++i) play.Tap();
    EXPECT_EQ(play.Played(), expected) << requisite;
  }
}

// A plain jump lands on the last row that carries the scene id, and play goes on from there.
TEST(GameManagerLoop, AJumpLandsOnTheLastRowOfItsScene) {
  Episode play;
  play.Play(Json::array(
      {Row(1, "talk", 10, "30"), Row(2, "talk", 20), Row(3, "talk", 30), Row(4, "talk", 30), Row(5, "talk", 40)}));
  for (int i = 0; i < 3; ++i) play.Tap();
  EXPECT_EQ(play.Played(), (Numbers{1, 4, 5}));
}

TEST(GameManagerLoop, AutoPlayAdvancesAfterItsDelay) {
  EXPECT_FLOAT_EQ(GameManager::AutoPlayDelayFor(1), 2.0f);
  EXPECT_FLOAT_EQ(GameManager::AutoPlayDelayFor(2), 0.1f) << "fast, the client not live";

  Episode episode;
  episode.Play(Json::array({Row(1, "talk"), Row(2, "talk"), Row(3, "talk")}));
  episode.game().SetAutoPlay(1);
  double waited = 0;
  while (episode.Played().size() < 2 && waited < 5) {
    episode.Step();
    waited += 1.0 / 60;
  }
  EXPECT_NEAR(waited, 2.0, 3.0 / 60);

  // A tap 1.5 s into the wait moves on at once and leaves the counted time to the next row.
  for (int i = 0; i < 90; ++i) episode.Step();
  episode.Tap();
  EXPECT_EQ(episode.Played().size(), 3u);
}

TEST(GameManagerLoop, AVoicedRowWaitsItsDelayAfterTheVoice) {
  Episode episode;
  bool voice = true;
  episode.game().isVoicePlaying = [&] { return voice; };
  episode.Play(Json::array({Row(1, "talk"), Row(2, "talk")}));
  episode.game().SetAutoPlay(1);
  for (int i = 0; i < 300; ++i) episode.Step();
  EXPECT_EQ(episode.Played().size(), 1u) << "the voice's time does not count";
  voice = false;
  for (int i = 0; i < 100; ++i) episode.Step();
  EXPECT_EQ(episode.Played().size(), 1u);
  for (int i = 0; i < 30; ++i) episode.Step();
  EXPECT_EQ(episode.Played().size(), 2u);
}

TEST(GameManagerLoop, SkipPassesTheTapWaitsAndStopsAtAChoice) {
  Episode episode;
  episode.game().isSkipping = true;
  episode.Play(Json::array({Row(1, "talk"), Row(2, "talk"), Row(3, "selection"), Row(4, "talk")}));
  EXPECT_EQ(episode.Played(), (Numbers{1, 2})) << "skipped rows run in one frame";
  episode.Step();
  episode.Step();
  EXPECT_EQ(episode.Played(), (Numbers{1, 2, 3}));
  EXPECT_FALSE(episode.game().isSkipping);
  for (int i = 0; i < 10; ++i) episode.Tap();
  EXPECT_EQ(episode.Played().size(), 3u) << "the open panel holds the loop";
  episode.game().isSelectionInputWait = false;
  episode.Step();
  EXPECT_EQ(episode.Played(), (Numbers{1, 2, 3, 4}));
  EXPECT_TRUE(runs[0].instant && runs[1].instant && runs[2].instant);
  EXPECT_FALSE(runs[3].instant);
}

TEST(GameManagerLoop, AResumeSkipsToTheFirstRowOfTheSavedChoiceRun) {
  // Saved at the second choice row of the run that starts at row 3 (index 2): play resumes there.
  Episode episode;
  GameManager::SetResumeGame(0, 5);
  episode.Play(Json::array({Row(1, "talk", 10), Row(2, "talk"), Row(3, "selection", 0, "20"),
                            Row(5, "selection", 0, "21"), Row(6, "talk", 20), Row(7, "talk", 21)}));
  EXPECT_EQ(GameManager::lastPlayScriptNo, 3);
  for (int i = 0; i < 3; ++i) episode.Step();
  ASSERT_EQ(episode.Played(), (Numbers{1, 2, 3}));
  EXPECT_TRUE(runs[0].instant && runs[1].instant) << "rows before the stop point are skipped";
  EXPECT_FALSE(runs[2].instant) << "the stop point plays";
  EXPECT_FALSE(GameManager::isResumePlay);
}

TEST(GameManagerLoop, AResumeAtTheSecondRowOrWithoutAScriptNumber) {
  // A run of choices that starts at the second row stays; without a script number the scene decides.
  for (auto [scene, scriptNo, second, stop] : {std::tuple{0, 2LL, "selection", 2LL}, {12, 0LL, "talk", 3LL}}) {
    Episode episode;
    GameManager::SetResumeGame(scene, scriptNo);
    episode.Play(Json::array({Row(1, "talk"), Row(2, second, 0, "12"), Row(3, "talk", 12), Row(4, "talk")}));
    EXPECT_EQ(GameManager::lastPlayScriptNo, scriptNo);
    for (int i = 0; i < 3; ++i) episode.Step();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().scriptNo, stop);
    EXPECT_FALSE(runs.back().instant);
  }
}

TEST(GameManagerLoop, AForcedJumpPlaysTheRowOfThatNumberNextWhateverTheCurrentRowsJump) {
  // Row 2 goes on to scene 30 (row 5) by itself; a forced jump to number 3 wins over it, from the tap
  // wait and from a command still running alike.
  for (bool hold : {false, true}) {
    Episode episode;
    episode.Play(
        Json::array({Row(1, "talk"), Row(2, "talk", 0, "30"), Row(3, "talk"), Row(4, "talk"), Row(5, "talk", 30)}));
    episode.Tap();
    ASSERT_EQ(episode.Played(), (Numbers{1, 2}));
    episode.game().isActionHold = hold;
    Vorlane::ScriptRow target(7, Row(3, "talk"));
    episode.game().JumpForce(target);
    EXPECT_FALSE(episode.game().isActionHold);
    EXPECT_FALSE(episode.game().isWaitingScreenTouch);
    episode.Step();
    episode.Step();
    EXPECT_EQ(episode.Played(), (Numbers{1, 2, 3})) << hold;
    episode.Tap();
    EXPECT_EQ(episode.Played(), (Numbers{1, 2, 3, 4})) << "play goes on from the chosen row";
  }

  // Asked for while a choice panel is open, the jump follows the pick, over the chosen scene.
  Episode episode;
  episode.Play(Json::array({Row(1, "talk"), Row(2, "selection", 0, "30"), Row(3, "talk"), Row(4, "talk", 30)}));
  episode.Tap();
  episode.Step();
  ASSERT_EQ(episode.Played(), (Numbers{1, 2}));
  ASSERT_TRUE(episode.game().isSelectionInputWait);
  Vorlane::ScriptRow target(2, Row(3, "talk"));
  episode.game().JumpForce(target);
  episode.Step();
  EXPECT_EQ(episode.Played(), (Numbers{1, 2})) << "the panel still holds the loop";
  episode.game().currentPage->playRow = 3;  // the pick moves the cursor to its scene
  episode.game().isSelectionInputWait = false;
  episode.Step();
  EXPECT_EQ(episode.Played(), (Numbers{1, 2, 3}));
}

TEST(GameManagerLoop, AJumpLoopWhileSkippingLetsTheFramesGoOn) {
  Episode episode;
  GameManager::SetResumeGame(999, 0);  // a stop point that no row has: skipping never ends
  episode.Play(Json::array({Row(1, "talk", 10), Row(2, "talk", 0, "10")}));
  size_t before = runs.size();
  EXPECT_LE(before, static_cast<size_t>(2 * GameManager::kMaxRowsPerFrame + 2));
  long long frame = engine::Runtime::Current().time().frameCount;
  for (int i = 0; i < 3; ++i) episode.Step();
  EXPECT_EQ(engine::Runtime::Current().time().frameCount, frame + 3);
  EXPECT_GT(runs.size(), before) << "the loop goes on, a bounded stretch per frame";
}

TEST(GameManagerLoop, TheEndOfAnEpisodeSendsItsRequestAndSignal) {
  Episode episode;
  std::vector<std::string> signals;
  int id = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
      [&](const engine::ui::Signal& s) { signals.push_back(s.category + "/" + s.name); }));
  vorlane::test::LogCapture log;
  episode.Play(Json::array({Row(1, "talk", 40)}));
  episode.Tap();
  for (int i = 0; i < 10; ++i) {
    episode.world.network->ListNetwork.clear();  // no server here: every reply has landed
    episode.Step();
  }
  engine::ui::Signals::RemoveListener(id);
  EXPECT_FALSE(episode.game().isPlaying);
  EXPECT_TRUE(log.Contains(R"({"episode_id":102,"next_episode_id":103)")) << "the completion request";
  EXPECT_TRUE(log.Contains(R"("func":"clearEpisode")"));
  EXPECT_EQ(std::count(signals.begin(), signals.end(), "Game/gameLoadingComplete"), 1);
  EXPECT_EQ(std::count(signals.begin(), signals.end(), "Game/showEpisodeEnd"), 1);
}

TEST(GameManagerLoop, RenderingPassLooksForThePictureThatCoversASkippedRow) {
  Episode episode;
  Json covered = Row(6, "background");
  covered["bubble_hold"] = 1;
  episode.Play(Json::array({Row(1, "talk"), Row(2, "talk"), Row(3, "background"), Row(4, "selection"), Row(5, "talk"),
                            covered, Row(7, "talk")}));
  auto& page = *episode.game().currentPage;
  // The cursor stands after the row being asked about; the answer at each row, then again backwards, so
  // that a remembered scan must not answer for rows it did not cover.
  const std::vector<std::pair<int, bool>> cases{{1, true},  {2, true},  {3, true},  {4, false},
                                                {5, false}, {6, false}, {7, false}, {2, true}};
  for (auto [cursor, expected] : cases) {
    page.playRow = cursor;
    EXPECT_EQ(episode.game().RenderingPass(), expected) << cursor;
  }
  // While resuming, only a picture up to the stop point counts.
  GameManager::isResumePlay = true;
  GameManager::lastPlayScriptNo = 2;
  page.playRow = 1;
  EXPECT_FALSE(episode.game().RenderingPass());
  GameManager::lastPlayScriptNo = 3;
  EXPECT_TRUE(episode.game().RenderingPass());
}

// While resuming, a background whose place a later one takes before the stop point is only passed over.
TEST(GameManagerLoop, ABackgroundIsPassedOverWhenAnotherTakesItsPlaceBeforeTheStopPoint) {
  Episode episode;
  episode.Play(Json::array({Row(1, "talk"), Row(2, "background"), Row(3, "talk"), Row(4, "move_in"), Row(5, "talk"),
                            Row(6, "background"), Row(7, "talk", 0, "30"), Row(8, "background"), Row(9, "selection"),
                            Row(10, "background"), Row(11, "talk")}));
  auto& page = *episode.game().currentPage;
  page.playRow = 2;
  EXPECT_FALSE(episode.game().BackgroundPaintedOver()) << "not while playing on";
  GameManager::isResumePlay = true;
  GameManager::lastPlayScriptNo = 11;
  // The cursor stands after the background row being asked about.
  const std::vector<std::pair<int, bool>> cases{
      {2, true}, {4, true}, {6, false} /* a jump comes first */, {8, false} /* a choice */, {10, false} /* the last */};
  for (auto [cursor, expected] : cases) {
    page.playRow = cursor;
    EXPECT_EQ(episode.game().BackgroundPaintedOver(), expected) << cursor;
  }
  page.playRow = 2;
  GameManager::lastPlayScriptNo = 3;  // the stop point comes before the move-in
  EXPECT_FALSE(episode.game().BackgroundPaintedOver());
  GameManager::lastPlayScriptNo = 4;  // the stop point puts up a place of its own
  EXPECT_TRUE(episode.game().BackgroundPaintedOver());
}

// A delayed completion belongs to the row that asked for it.
TEST(GameManagerLoop, ADelayedCompletionReleasesOnlyItsOwnRow) {
  for (bool movedOn : {false, true}) {
    Episode play;
    play.Play(Json::array({Row(1, "talk"), Row(2, "talk"), Row(3, "talk")}));
    auto& game = play.game();
    game.isActionHold = true;
    game.ExecuteDelayRow(1);
    if (movedOn) game.currentPage->playRow = 2;  // the reader is on row 2, which holds in turn
    for (int i = 0; i < 90; ++i) play.Step();
    EXPECT_EQ(game.isActionHold, movedOn) << movedOn;
  }
}

TEST(GameManagerLoop, AnEpisodeLeftWhileItsPageLoadsPlaysNothing) {
  Episode play;
  play.game().EndGame();  // the reader said yes to leaving before the first row
  play.game().scriptDataJson = {{"script", Json::array({Row(1, "talk"), Row(2, "talk")})}};
  play.game().InitGamePage();
  for (int i = 0; i < 10; ++i) play.Step();
  EXPECT_FALSE(play.game().isPlaying);
  EXPECT_TRUE(play.Played().empty());
}

TEST(GameManagerStart, WithoutAHandedEpisodeTheSceneReportsAFailedLoad) {
  GameWorld world;
  world.user->userJson = Json::object();
  std::vector<std::string> signals;
  int id = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
      [&](const engine::ui::Signal& s) { signals.push_back(s.category + "/" + s.name); }));
  vorlane::test::LogCapture log;
  for (int i = 0; i < 3; ++i) world.frames.Step();
  engine::ui::Signals::RemoveListener(id);
  EXPECT_EQ(signals, std::vector<std::string>{"Game/gameLoadingFailed"});
  EXPECT_TRUE(log.Contains("Invalid Game Start"));
  EXPECT_FALSE(world.game->isScriptFetch);
}

}  // namespace
