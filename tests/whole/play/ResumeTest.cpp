// Leaving an episode at a row and coming back to it: the story stands as it stood, and goes on the
// same way.
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/stage/GameModelCtrl.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/ViewGame.h"
#include "support/LogGuard.h"
#include "whole/play/support/Reader.h"

namespace {

using vorlane::test::Json;
using vorlane::test::Reader;
using vorlane::test::Route;

// What stands on stage while a row waits for its tap.
struct Stage {
  int64_t scriptNo = -1;
  int scene = 0;
  std::string background, music;
  bool musicPlaying = false;
  std::array<std::string, Vorlane::GameManager::kSlotCount> slots;
  bool phone = false, messenger = false;
  size_t messages = 0;

  static Stage Now() {
    Stage stage;
    auto* game = Reader::Game();
    if (!game) return stage;
    if (auto row = game->currentRow()) stage.scriptNo = row->script_no;
    stage.scene = game->currentSceneId;
    if (game->currentBG && game->currentBG->node().activeInHierarchy()) stage.background = game->currentBG->spriteName;
    if (auto& music = game->SoundGroup[0]) {
      stage.musicPlaying = music->GetIsPlaying();
      if (stage.musicPlaying) stage.music = music->soundKey;
    }
    for (int i = 0; i < Vorlane::GameManager::kSlotCount; ++i)
      if (auto& model = game->characterModels[i]) stage.slots[i] = model->speaker;
    if (auto* view = Vorlane::ViewGame::main.Get()) {
      stage.phone = view->phoneCall && view->phoneCall->activeInHierarchy();
      stage.messenger = view->messenger && view->messenger->activeInHierarchy();
      if (stage.messenger) stage.messages = view->messengerData.size();
    }
    return stage;
  }
  std::string Describe() const {
    return "row " + std::to_string(scriptNo) + " scene " + std::to_string(scene) + " background '" + background +
           "' music '" + music + "' slots [" + slots[0] + "|" + slots[1] + "|" + slots[2] + "]" +
           (phone ? " phone" : "") + (messenger ? " messenger of " + std::to_string(messages) : "");
  }
};

bool WaitingForATap() {
  auto* game = Reader::Game();
  return game && game->isPlaying && game->isWaitingScreenTouch && !game->isActionHold && !game->isSelectionInputWait;
}

// The index of the row being played on the page.
int PlayingIndex() {
  auto* game = Reader::Game();
  return game && game->currentPage ? game->currentPage->playRow - 1 : -1;
}

// Leaves through the menu's exit and its confirm, and comes back with the home's play button.
void LeaveAndComeBack(Reader& reader) {
  ASSERT_TRUE(reader.Menu("ExitGameByMenu")) << reader.screen.dump();
  ASSERT_TRUE(reader.Tap("positive")) << reader.screen.dump();
  ASSERT_TRUE(reader.StepUntil([&] { return reader.Showing("views", "ViewLobby"); }, 60)) << reader.screen.dump();
  reader.Settle();
  reader.Play();
  ASSERT_TRUE(reader.StepUntil(WaitingForATap, 30)) << reader.screen.dump();
  reader.driver->Step(1.5);  // the characters have taken their places
}

// "Speaker.ability" now.
int Ability(const std::string& key) {
  auto dot = key.find('.');
  return Vorlane::StoryManager::main->GetSpeakerAbilityValue(key.substr(0, dot), key.substr(dot + 1));
}

struct Sweep {
  const char* name;
  Route route;
  int leaves;  // how many rows of each chapter, drawn with a fixed seed, the reader leaves at
  // What the route's rows grant over the chapters, once each however often the reader came back.
  std::map<std::string, int> gains;
  bool everyTemplate = false;  // the route's chapters use every template
};

void PrintTo(const Sweep& value, std::ostream* out) { *out << value.name; }

class Resume : public testing::TestWithParam<Sweep> {};

// Reads the three chapters, leaving at rows drawn with a fixed seed: after each return the row, the
// background, the music and the characters are those that were left, and the route goes on as chosen.
TEST_P(Resume, AtAnyRowTheStageAndTheRouteAreAsTheyWereLeft) {
  vorlane::test::LogCapture log;
  const Sweep& sweep = GetParam();
  std::mt19937 seed(7);
  Reader reader;
  reader.Arrive();
  reader.Play();
  std::set<std::string> resumedOver;  // the templates of the rows that a resume passed over
  std::map<std::string, int> before;
  for (auto& [key, gain] : sweep.gains) before[key] = Ability(key);
  for (int chapter = 0; chapter < 3; ++chapter) {
    int rows = static_cast<int>(Reader::Game()->currentPage->ListRows.size());
    // The last rows of the chapter too: coming back there resumes over every row the route passed.
    std::set<int> leaveAt{rows - 6, rows - 3, rows - 2};
    while (static_cast<int>(leaveAt.size()) < sweep.leaves + 3)
      leaveAt.insert(std::uniform_int_distribution(1, rows - 2)(seed));
    int left = 0;
    bool ended = false;
    for (int index : leaveAt) {
      auto reading = reader.Read(sweep.route, vorlane::test::Pace::Taps,
                                 [&] { return WaitingForATap() && PlayingIndex() >= index; });
      // The last rows may lie on another branch.
      ended = reading.ended;
      if (ended) break;
      reader.driver->Step(1.5);
      Stage then = Stage::Now();
      reader.Shot(std::string(sweep.name) + "-left-" + std::to_string(then.scriptNo));
      LeaveAndComeBack(reader);
      Stage back = Stage::Now();
      reader.Shot(std::string(sweep.name) + "-back-" + std::to_string(back.scriptNo));
      EXPECT_EQ(back.scriptNo, then.scriptNo) << "at row " << index;
      EXPECT_EQ(back.Describe(), then.Describe()) << "at row " << index;
      ++left;
      // Coming back there resumed over every row read before it.
      ASSERT_TRUE(Reader::Game() && Reader::Game()->currentEpisodeData) << "no story after row " << index;
      for (auto& played : reader.journal)
        if (!played.skipping && played.episode == Reader::Game()->currentEpisodeData->episodeID &&
            played.scriptNo < back.scriptNo)
          resumedOver.insert(played.template_);
    }
    EXPECT_GE(left, sweep.leaves) << "chapter " << chapter + 1;
    if (!ended) ASSERT_TRUE(reader.Read(sweep.route).ended);
    if (chapter == 2) break;
    ASSERT_TRUE(reader.Press("OnClickNextEpisodePlay"));
    reader.WaitForStory();
  }
  // All 42 but "exit", which ends its episode; "bgm_remove", which only the last row of chapter 1 uses
  // (a row that waits for no tap, so no reader leaves there); and "feeling", which on this route only
  // the row before it uses, and coming back to a row passes over the rows before it, not the row.
  if (sweep.everyTemplate) EXPECT_EQ(resumedOver.size(), 39u) << testing::PrintToString(resumedOver);
  for (auto& [key, gain] : sweep.gains) {
    EXPECT_EQ(Ability(key) - before[key], gain) << key;
  }
  EXPECT_TRUE(vorlane::test::Unexpected(log.errors()).empty()) << testing::PrintToString(log.errors());
}

INSTANTIATE_TEST_SUITE_P(Sample, Resume,
                         testing::Values(Sweep{"ClimbingAtOnce",
                                               {{"Climb", "Turn back", "Walk out"}, 0},
                                               5,
                                               {{"Noreth.courage", 30},
                                                {"Pelo.friendship", 15},
                                                {"Morix.wariness", 30},
                                                {"Kessrin.trust", 0},
                                                {"Vanthe.affinity", 0}},
                                               true},
                                         Sweep{"AskingPeloAndPaying",
                                               {{"Ask Pelo", "Show Kessrin", "Pay him"}, 1},
                                               5,
                                               {{"Noreth.courage", 0},
                                                {"Pelo.friendship", 20},
                                                {"Morix.wariness", 15},
                                                {"Kessrin.trust", 10},
                                                {"Vanthe.affinity", 30}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
