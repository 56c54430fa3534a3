/*
 * Follows a script element from JSON to a running command. The constructor of ScriptRow reads the
 * columns, fills in the player's name and takes the control text and the jump target apart;
 * RowAction then looks up a command by the template, and ProcessRowAction sets the game's wait
 * flags and starts it. Tests that need the player's name or those flags create a GameWorld first,
 * the others do without. Commands registered with RowActionFactory and the counters of Probe
 * outlive a test, so an added test has to mind both.
 */
#include <gtest/gtest.h>

#include "game/script/ScriptRow.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::ScriptRow;
using vorlane::test::GameWorld;
using vorlane::test::LogCapture;

ScriptRow Row(const char* json) { return ScriptRow(0, Json::parse(json)); }

TEST(ScriptRow, ReadsEveryColumn) {
  GameWorld world;
  world.user->gameName = "Noa";
  // Numbers may come as text, as episode_id does, and script_no goes beyond 32 bits. Blanks around
  // direction and target_scene_id are dropped, so " r " gives R and " 15 " gives 15.
  ScriptRow row(4, Json::parse(R"({"project_id": 7, "episode_id": "102", "script_no": 5000000001, "scene_id": 12,
    "template": "talk", "speaker": "Ari", "direction": " r ", "script_data": "Hi ${USERNAME}$, ${USERNAME}$!",
    "target_scene_id": " 15 ", "requisite": "12&15", "character_expression": "smile", "emoticon_expression": "heart",
    "in_effect": "fadein", "out_effect": "fadeout", "bubble_size": 2, "bubble_pos": 1, "bubble_hold": 3,
    "bubble_reverse": 1, "voice": "ari_001", "sound_effect": "door", "autoplay_row": 0,
    "control": "화자=Stranger,입=닫기", "selection_group": 4, "selection_no": 2})"));
  // The constructor takes an index from 0 and lineNumber counts from 1, so 4 gives 5.
  EXPECT_EQ(row.lineNumber, 5);
  EXPECT_EQ(row.project_id, 7);
  EXPECT_EQ(row.episode_id, 102);
  EXPECT_EQ(row.script_no, 5000000001);
  EXPECT_EQ(row.scene_id, 12);
  EXPECT_EQ(row.template_, "talk");
  EXPECT_EQ(row.direction, "R");
  EXPECT_EQ(row.script_data, "Hi Noa, Noa!");
  EXPECT_EQ(row.dest_scene_id, 15);
  EXPECT_EQ(row.dest_episode_id, 0);
  EXPECT_EQ(row.OriginTaretDestination(), "15");
  EXPECT_EQ(row.requisite, "12&15");
  EXPECT_EQ(row.bubble_hold, 3);
  EXPECT_EQ(row.voice, "ari_001");
  EXPECT_EQ(row.se, "door");
  EXPECT_EQ(row.controlAlternativeName, "Stranger");
  EXPECT_EQ(row.controlMouthCommand, "닫기");
  EXPECT_EQ(row.selectionPrice, -1);
  EXPECT_EQ(row.selection_group, 4);
  EXPECT_EQ(row.selection_no, 2);
  EXPECT_TRUE(row.IsSpeakable());
  EXPECT_TRUE(row.hasEmoticonResource());
  EXPECT_TRUE(row.CheckValidEmoticonRow());
  EXPECT_FALSE(row.hasImageResource());
}

TEST(ScriptRow, TheInitialisedCallbackRunsBeforeTheRowIsReturned) {
  int called = 0;
  // The callback runs inside the constructor, so it must not use the variable row, which is not
  // finished yet.
  ScriptRow row(0, Json::object(), engine::Callback::Free([&] { ++called; }));
  EXPECT_EQ(called, 1);
  ScriptRow silent(0, Json::object(), nullptr);
  EXPECT_FALSE(silent.OnRowInitialized);
}

TEST(ScriptRow, AnEmptyElementGivesDefaultsAndNoCommand) {
  ScriptRow row = Row("{}");
  EXPECT_EQ(row.scene_id, 0);
  EXPECT_EQ(row.script_no, 0);
  EXPECT_EQ(row.template_, "");
  EXPECT_EQ(row.direction, "");
  EXPECT_EQ(row.selectionPrice, -1);
  EXPECT_FALSE(row.HasTargetDestination());
  EXPECT_EQ(row.RowAction(), nullptr);
  // A row that is not an object reads as an empty one.
  ScriptRow list(0, Json::array({1, 2}));
  EXPECT_EQ(list.template_, "");
  EXPECT_EQ(list.RowAction(), nullptr);
}

TEST(ScriptRow, ColumnsThatDoNotReadGiveTheirDefault) {
  LogCapture log;
  // Text that is no whole number, here twelve and 1.5, gives 0 and an error each, which makes the
  // two errors counted below. A number in a text column is taken as its digits.
  ScriptRow row = Row(R"({"scene_id": "twelve", "script_no": "1.5", "bubble_size": null, "bubble_pos": "",
                          "template": 5})");
  EXPECT_EQ(row.scene_id, 0);
  EXPECT_EQ(row.script_no, 0);
  EXPECT_EQ(row.template_, "5");
  EXPECT_TRUE(log.Contains("Parsing Error in scene_id"));
  EXPECT_TRUE(log.Contains("Parsing Error in script_no"));
  EXPECT_EQ(log.errors().size(), 2u) << "null and empty columns read 0 silently";
}

TEST(ScriptRow, DirectionsAndJumpTargets) {
  struct Direction {
    const char* text;
    const char* expected;
  };
  // Blanks and case do not matter for L and R; other text becomes C, so left is not L. An empty
  // direction stays empty.
  for (auto [text, expected] : {Direction{" l ", "L"}, {"R", "R"}, {"left", "C"}, {"c", "C"}, {"", ""}}) {
    Json j = {{"direction", text}};
    EXPECT_EQ(ScriptRow(0, j).direction, expected) << text;
  }
  struct Target {
    const char* text;
    int episode, scene;
    bool reported;
  };
  // A # or @ before the number, or a # after it, makes it an episode; a bare number is a scene. So
  // #12 gives episode 12 and scene 0, and 12 the reverse.
  for (auto [text, episode, scene, reported] : {Target{"#12", 12, 0, false},
                                                {"@12", 12, 0, false},
                                                {"12#", 12, 0, false},
                                                {"12", 0, 12, false},
                                                {"0", 0, 0, false},
                                                {"abc", 0, 0, true},
                                                {"#x", 0, 0, true}}) {
    LogCapture log;
    Json j = {{"target_scene_id", text}};
    ScriptRow row(0, j);
    EXPECT_EQ(row.dest_episode_id, episode) << text;
    EXPECT_EQ(row.dest_scene_id, scene) << text;
    EXPECT_TRUE(row.HasTargetDestination()) << text;
    EXPECT_EQ(log.Contains("reportRequestError [scriptRow]"), reported) << text;
  }
}

TEST(ScriptRow, ControlParameters) {
  struct Case {
    const char* control;
    const char* name;
    int price;
  };
  // 상태, 유지 and 반전 fill the same name as 화자 and win over it: 상태=B does so from behind, 유지=X and
  // 반전=1 from in front. A second = ends the value, so A=B gives A.
  for (auto [control, name, price] : {Case{"화자=A,상태=B", "B", -1},
                                      {"화자=A=B", "A", -1},
                                      {"스타=3", "", 3},
                                      {"유지=X,화자=Y", "X", -1},
                                      {"반전=1,,화자=Z", "1", -1}}) {
    Json j = {{"control", control}};
    ScriptRow row(0, j);
    EXPECT_EQ(row.controlAlternativeName, name) << control;
    EXPECT_EQ(row.selectionPrice, price) << control;
  }
  LogCapture log;
  Json j = {{"control", "스타=x"}};
  EXPECT_EQ(ScriptRow(0, j).selectionPrice, 0) << "an unreadable price is 0, not -1";
  EXPECT_EQ(log.errors().size(), 1u);

  std::vector<std::string> params{"시간=0.5", "세기=3", "색=red"};
  float seconds = 9;
  int strength = 0;
  std::string color, missing = "kept";
  // GetParam picks the conversion by the type of the variable and leaves it alone when the name is
  // not in the list. So set the default beforehand, as missing does with kept.
  ScriptRow::GetParam(params, "시간", seconds);
  ScriptRow::GetParam(params, "세기", strength);
  ScriptRow::GetParam(params, "색", color);
  ScriptRow::GetParam(params, "없음", missing);
  EXPECT_FLOAT_EQ(seconds, 0.5f);
  EXPECT_EQ(strength, 3);
  EXPECT_EQ(color, "red");
  EXPECT_EQ(missing, "kept");
}

TEST(ScriptRow, TheNameTokenNeedsANickname) {
  GameWorld world;
  Json j = {{"script_data", "${USERNAME}$ waves."}};
  EXPECT_EQ(ScriptRow(0, j).script_data, "${USERNAME}$ waves.");
  world.user->gameName = "Noa";
  EXPECT_EQ(ScriptRow(0, j).script_data, "Noa waves.");
}

// A command that records how it was run.
struct Probe : Vorlane::IRowAction {
  // The factory makes a new Probe for a row, so the test reads its calls through static members.
  // They are never reset: the counts of 1 below hold as long as no earlier test runs a Probe.
  static inline int done = 0, ended = 0;
  static inline bool instant = false;
  void DoAction(engine::Callback cb, bool isInstant) override {
    ++done;
    instant = isInstant;
    cb();
  }
  void EndAction() override { ++ended; }
};

TEST(ScriptRow, TemplatesAreComparedExactly) {
  EXPECT_EQ(Vorlane::RowActionFactory::Templates().size(), 42u);
  ASSERT_TRUE(Vorlane::RowActionFactory::Register("narration", [](ScriptRow&) { return std::make_unique<Probe>(); }));
  EXPECT_FALSE(Vorlane::RowActionFactory::Register("Narration", [](ScriptRow&) { return std::make_unique<Probe>(); }));
  EXPECT_NE(Row(R"({"template": "narration"})").RowAction(), nullptr);
  EXPECT_EQ(Row(R"({"template": "Narration"})").RowAction(), nullptr);
  EXPECT_EQ(Row(R"({"template": "talk "})").RowAction(), nullptr) << "a name with a blank is no template";
}

TEST(ScriptRow, RunningARowSetsTheWaitFlagsAndStartsItsCommand) {
  GameWorld world;
  // Registered again, so that this test also works when it runs alone.
  Vorlane::RowActionFactory::Register("narration", [](ScriptRow&) { return std::make_unique<Probe>(); });
  Vorlane::RowActionFactory::Register("exit", [](ScriptRow&) { return std::make_unique<Probe>(); });
  auto& game = *world.game;
  int completed = 0;
  auto complete = engine::Callback::Free([&] { ++completed; });

  // Without a command the row completes at once and leaves the flags alone.
  Row(R"({"scene_id": 12})").ProcessRowAction(complete, false);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(game.currentSceneId, 12);
  EXPECT_FALSE(game.isActionHold);

  // Kept in a variable, unlike the other rows, because ExitRowAction has to end the command that
  // ProcessRowAction started on the same row.
  ScriptRow narration = Row(R"({"template": "narration", "scene_id": 13})");
  narration.ProcessRowAction(complete, true);
  EXPECT_EQ(Probe::done, 1);
  EXPECT_TRUE(Probe::instant);
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(game.isActionHold) << "the command's completion is the driver's to clear";
  EXPECT_TRUE(game.isWaitingScreenTouch);
  EXPECT_EQ(game.currentSceneId, 13);
  narration.ExitRowAction();
  EXPECT_EQ(Probe::ended, 1);

  // Both flags are still set from the row before, so an autoplay row has to clear them, not just
  // leave them unset.
  Row(R"({"template": "narration", "autoplay_row": 1})").ProcessRowAction(complete, false);
  EXPECT_FALSE(game.isActionHold);
  EXPECT_FALSE(game.isWaitingScreenTouch);
  Row(R"({"template": "exit", "autoplay_row": 1})").ProcessRowAction(complete, false);
  EXPECT_TRUE(game.isActionHold) << "an exit row always waits";
  EXPECT_TRUE(game.isWaitingScreenTouch);
}

}  // namespace
