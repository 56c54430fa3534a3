// Every template of the script on the real story scene, read four ways: in normal play, skipped from
// the menu (with a later row that repaints the stage before the next choice, and without one), and
// resumed from a saved place. Each row of the table says whether the row's command completes and what
// the episode then waits for, in each reading; where a template reads differently when skipped or
// resumed, its note says how.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/Http.h"
#include "engine/ui/Popups.h"
#include "game/script/mounts/ModelFiles.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/GameMenu.h"
#include "game/stage/support/GameSceneWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::GameSceneWorld;

// What the episode waits for once the row's command has done its part.
enum class Wait {
  None,    // it goes on by itself
  Tap,     // a tap on the story
  Choice,  // a pick on the open choice panel
  Call,    // a press on the ringing phone
  End,     // nothing: the episode has ended
  Held,    // nothing, and yet the episode stays on the row: it is stuck
};

const char* Name(Wait wait) {
  switch (wait) {
    case Wait::None:
      return "none";
    case Wait::Tap:
      return "tap";
    case Wait::Choice:
      return "choice";
    case Wait::Call:
      return "call";
    case Wait::End:
      return "end";
    case Wait::Held:
      return "held";
  }
  return "?";
}

// One reading of a row. In normal play `completes` means the command finished before the episode went
// on; skipped or resumed, that it finished at once, inside its start, since the episode does not wait
// for it then. `stops`: the fast pass (skip, or the resume's pass) ends at this row. `sends`: the
// row's request reaches the server.
struct Reading {
  Wait wait;
  bool completes = true;
  bool stops = false;
  bool sends = false;
};

enum class Resume {
  Over,  // the saved place lies after the row: the resume passes over it without showing it
  At,    // the saved place is the row itself: the resume stops there and plays it
};

struct Case {
  const char* template_;
  Json columns;  // the row's columns besides its number, scene and template
  Reading normal, skipped, resumed;
  const char* note = "";  // how skipping or resuming reads it otherwise, where it does
  Resume resume = Resume::Over;
  const char* func = "";        // the request the row sends, if any
  Json before = Json::array();  // rows that set the stage for it
  Json after = Json::array();   // rows after it; by default a clearing row and then a line in scene 12
};

// The numbers of the rows around the one under test.
constexpr long long kLead = 1, kRow = 10, kCover = 20, kLast = 30;
// Scenes 10 and 11 have been read before (so they may be skipped); 12 has been passed but not read;
// the fixture's saved route of choices leads to scene 15.
constexpr int kReadScene = 10, kPassedScene = 12, kChosenScene = 15;

constexpr Reading kTap{Wait::Tap}, kOn{Wait::None}, kOnUnfinished{Wait::None, false};

Json Rows(std::initializer_list<Json> rows) {
  Json list = Json::array();
  for (auto& row : rows) list.push_back(row);
  return list;
}

Json Line(long long no, int scene, const char* template_, const char* text, Json extra = {}) {
  Json row = GameSceneWorld::Row(no, template_, text, std::move(extra));
  row["scene_id"] = scene;
  return row;
}

const Json kChoiceAfter = Rows({Line(kLast, kChosenScene, "narration", "After the choice.")});

const std::vector<Case> kCases = {
    // Lines of talk: in normal play the bubble shows and waits; skipped or resumed over, the line goes
    // only to the back log, since a later row repaints the stage before the next choice.
    {"talk", {{"speaker", "Ari"}, {"script_data", "The lanterns are lit."}}, kTap, kOn, kOn},
    {"whisper", {{"speaker", "Ari"}, {"script_data", "Quiet now."}}, kTap, kOn, kOn},
    {"yell", {{"speaker", "Bren"}, {"script_data", "Cast off!"}}, kTap, kOn, kOn},
    {"feeling", {{"speaker", "Ari"}, {"script_data", "Something is wrong."}}, kTap, kOn, kOn},
    {"speech", {{"speaker", "Bren"}, {"script_data", "Hear me, harbour."}}, kTap, kOn, kOn},
    {"monologue", {{"speaker", "Ari"}, {"script_data", "I should go."}}, kTap, kOn, kOn},
    {"narration", {{"script_data", "The tide turns."}}, kTap, kOn, kOn},
    {"flow_time",
     {{"script_data", "Three days later"}},
     kOn,
     kOn,
     kOn,
     "normal play waits for the caption to end; skipped, nothing is shown"},
    {"game_message", {{"script_data", "A lantern\\flickers."}}, kOn, kOn, kOn, "skipped, no popup"},
    {"selection",
     {{"script_data", "Go on"}, {"target_scene_id", "15"}, {"selection_group", 1}, {"selection_no", 1}},
     {Wait::Choice},
     {Wait::Choice, true, true},
     kOn,
     "a skip stops at the choice; a resume follows the saved route to scene 15",
     Resume::Over,
     "",
     {},
     kChoiceAfter},
    {"image_selection",
     {{"script_data", "letter"}, {"target_scene_id", "15"}, {"selection_group", 1}, {"selection_no", 1}},
     {Wait::Choice},
     {Wait::Choice, true, true},
     kOn,
     "a skip stops at the choice; a resume follows the saved route to scene 15",
     Resume::Over,
     "",
     {},
     kChoiceAfter},
    {"selection_info",
     {{"script_data", "Choose\\wisely."}},
     kOn,
     {Wait::None, true, true},
     kOn,
     "before a choice it stops a skip, not a resume",
     Resume::Over,
     "",
     {},
     Rows({Line(kRow + 1, kReadScene, "selection", "Go on",
                {{"target_scene_id", "15"}, {"selection_group", 1}, {"selection_no", 1}}),
           Line(kLast, kChosenScene, "narration", "After the choice.")})},
    {"message_image", {{"speaker", "Ari"}, {"script_data", "letter"}}, kTap, kOn, kOn},
    {"message_end",
     {},
     kOn,
     kOn,
     kOn,
     "",
     Resume::Over,
     "",
     Rows({Line(kRow - 1, kReadScene, "message_self", "See you.", {{"speaker", "Ari"}})})},
    {"message_partner", {{"speaker", "Bren"}, {"script_data", "Are you there?"}}, kTap, kOn, kOn},
    {"message_self", {{"speaker", "Ari"}, {"script_data", "On my way."}}, kTap, kOn, kOn},
    {"message_receive",
     {{"speaker", "Bren"}},
     kTap,
     kOnUnfinished,
     kOnUnfinished,
     "the alert animates as in normal play; skipped, the episode does not wait for it"},
    {"message_call", {{"script_data", "Call ended"}}, kOn, kOn, kOn},
    {"phonecall",
     {{"speaker", "Bren"}, {"script_data", "12, 16"}, {"control", "전화=선택"}},
     {Wait::Call},
     {Wait::Call, false, true},
     kOn,
     "a skip stops at the ringing phone; a resume follows the scene passed before (12)",
     Resume::Over,
     "",
     {},
     Rows({Line(kLast, kPassedScene, "narration", "After the call."), Line(kLast + 10, 16, "narration", "Answered.")})},
    {"phone_self", {{"speaker", "Ari"}, {"script_data", "Hello?"}}, kTap, kOn, kOn},
    {"phone_partner", {{"speaker", "Bren"}, {"script_data", "It's me."}}, kTap, kOn, kOn},
    {"background", {{"script_data", "pier_night"}}, kOn, kOn, kOn},
    {"move_in",
     {{"script_data", "pier_night:진입=R,도착좌표=0.5,라벨=The pier"}},
     kOn,
     kOn,
     kOn,
     "normal play waits for the fade, the pan and the caption; skipped, it is placed at once"},
    {"move_out",
     {{"script_data", "L"}},
     kOn,
     kOn,
     kOn,
     "normal play waits for the pan and the fade to black; skipped, nothing moves",
     Resume::Over,
     "",
     Rows({Line(kRow - 1, kReadScene, "background", "pier_night")})},
    {"angle_move",
     {{"script_data", "0.3"}},
     kOn,
     kOn,
     kOn,
     "",
     Resume::Over,
     "",
     Rows({Line(kRow - 1, kReadScene, "background", "pier_night")})},
    {"clear_screen", {}, kOn, kOn, kOn},
    {"bgm", {{"script_data", "harbour_theme"}}, kOn, kOn, kOn},
    {"bgm_remove", {}, kOn, kOn, kOn},
    {"illust",
     {{"script_data", "first_meeting"}},
     {Wait::Tap, true, false, true},
     {Wait::None, true, false, true},
     {Wait::None, true, false, true},
     "normal play waits for the fade-in, then the tap; skipped, nothing is shown, and the picture is "
     "still unlocked in the gallery",
     Resume::Over,
     "addGalleryIllust"},
    {"live_illust", {{"script_data", "dawn_pier"}}, kTap, kOn, kOn},
    {"image", {{"script_data", "letter"}, {"in_effect", "shake"}}, kTap, kOn, kOn},
    {"image_remove",
     {{"out_effect", "fadeout"}},
     kOn,
     kOnUnfinished,
     kOnUnfinished,
     "skipped, the picture goes at once and the episode does not wait for the command",
     Resume::Over,
     "",
     Rows({Line(kRow - 1, kReadScene, "image", "letter")})},
    {"live_object",
     {{"script_data", "lantern"}, {"in_effect", "fadein"}},
     kTap,
     kOn,
     kOn,
     "normal play shows it for 3 s, then waits for the tap"},
    {"live_object_remove",
     {{"out_effect", "scaledown"}},
     kOn,
     kOnUnfinished,
     kOnUnfinished,
     "it removes the picture too; skipped, at once, and the episode does not wait for the command",
     Resume::Over,
     "",
     Rows({Line(kRow - 1, kReadScene, "image", "letter")})},
    {"screen_effect", {{"script_data", "흑백"}}, kOn, kOn, kOn, "skipped, the effect does not start"},
    {"screen_effect_remove", {{"script_data", "흑백"}}, kOn, kOn, kOn},
    {"ability",
     {{"speaker", "Ari"}, {"script_data", "courage : 5"}},
     {Wait::None, true, false, true},
     {Wait::None, true, false, true},
     {Wait::None, true, false, false},
     "normal play waits for the server's reply; skipped, the grant is sent and the row is done at once; "
     "resumed over, nothing is sent",
     Resume::Over,
     "addAbilityPoint"},
    {"item_get",
     {{"script_data", "silver_key"}},
     {Wait::Tap, true, false, true},
     {Wait::None, true, false, true},
     {Wait::None, true, false, true},
     "the gift is sent in every reading; normal play waits for the reply and then for a tap on its "
     "message; skipped or resumed over, the row is done at once and its message comes with the reply",
     Resume::Over,
     "getItem"},
    {"item_remove", {}, kOn, kOn, kOn},
    {"dress", {{"speaker", "Ari"}, {"script_data", "formal"}}, kOn, kOn, kOn},
    {"exit",
     {},
     {Wait::End, false},
     {Wait::End, false, true},
     {Wait::End, false},
     "it ends the episode in every reading, so a resume can only stop at it",
     Resume::At},
    {"mission", {}, kOn, kOn, kOn},
};

// What a command did with its plays, as the table's probe saw it.
struct Journal {
  int plays = 0;
  int completions = 0;  // calls of its completion callback
  bool instant = false;
  // Right after its start returned.
  bool holding = true, skipping = false, resuming = false;
  bool ended = false;  // the episode's waits were over and it was told to clean up
};

std::map<long long, Journal>& Journals() {
  static std::map<long long, Journal> journals;
  return journals;
}

// The real command of the row, with a journal of what became of it.
class Probe : public Vorlane::IRowAction {
 public:
  Probe(Vorlane::ScriptRow& row, std::unique_ptr<Vorlane::IRowAction> real) : row(row), real(std::move(real)) {}
  void DoAction(engine::Callback done, bool isInstant) override {
    Journal& journal = Journals()[row.script_no];
    ++journal.plays;
    journal.instant = isInstant;
    real->DoAction(engine::Callback::Free([&journal, done] {
                     ++journal.completions;
                     done();
                   }),
                   isInstant);
    auto& game = *Vorlane::GameManager::main;
    journal.holding = game.isActionHold;
    journal.skipping = game.isSkipping;
    journal.resuming = Vorlane::GameManager::isResumePlay;
  }
  void EndAction() override {
    Journals()[row.script_no].ended = true;
    real->EndAction();
  }

 private:
  Vorlane::ScriptRow& row;
  std::unique_ptr<Vorlane::IRowAction> real;
};

void Watch(std::string_view template_) {
  Journals().clear();
  // Once a process: a second probe would wrap the first.
  static std::set<std::string, std::less<>> watched;
  if (!watched.emplace(template_).second) return;
  auto real = Vorlane::RowActionFactory::MakerOf(template_);
  ASSERT_TRUE(real) << template_;
  Vorlane::RowActionFactory::Register(template_, [real](Vorlane::ScriptRow& row) {
    return std::unique_ptr<Vorlane::IRowAction>(std::make_unique<Probe>(row, real(row)));
  });
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.template_; }

// The fixture's live object, a small rigged model that sways, served by the world's server.
void ServeLantern(GameSceneWorld& world) {
  vorlane::test::ModelFiles lantern{"live/lantern", {{"loop", "루프"}}};
  auto serve = [&](const std::string& key, std::string body) {
    world.server.http.Get("/files/" + key, [body = std::move(body)](const httplib::Request&, httplib::Response& out) {
      out.set_content(body, "application/octet-stream");
    });
    return world.server.Url("/files/" + key);
  };
  Json rows = Rows({{{"file_key", lantern.ModelKey()}, {"file_url", serve(lantern.ModelKey(), lantern.ModelText())}},
                    {{"file_key", lantern.TextureKey()}, {"file_url", serve(lantern.TextureKey(), world.picture)}},
                    {{"file_key", lantern.MotionKey("loop")},
                     {"file_url", serve(lantern.MotionKey("loop"), rigtest::kWaveMotion)},
                     {"motion_name", "루프"}}});
  int id = 1;
  for (auto& row : rows) {
    row["id"] = id++;
    row["live_name"] = "lantern";
    row["live_type"] = "live_object";
    row["resource_ver"] = 1;
    row["game_scale"] = 1;
  }
  auto detail = world.story->ProjectDetail();
  detail["liveObjects"] = {{"lantern", rows}};
  world.story->ReceiveProjectDetail(detail);
  for (int i = 0; i < 5; ++i) world.frames.Step();
}

// Skipped where nothing repaints the stage before the next choice, the commands that would otherwise
// leave out their visible work do it after all, so that the stage is right where the skip ends. The
// templates that then read otherwise than in the table's skip column:
const std::map<std::string, Reading, std::less<>> kSkippedUnpainted = {
    // The bubble stands, and the line is done once it does.
    {"talk", kOn},
    {"whisper", kOn},
    {"yell", kOn},
    {"feeling", kOn},
    {"speech", kOn},
    {"monologue", kOn},
    // The phone bubble is left out all the same, and the row is not done: nothing shows it.
    {"phone_self", kOnUnfinished},
    {"phone_partner", kOnUnfinished},
    // The picture fades in (or shakes, or stays its seconds) on its own; the episode does not wait.
    {"illust", {Wait::None, false, false, true}},
    {"image", kOnUnfinished},
    {"live_object", kOnUnfinished},
};

enum class Mode { Normal, Skipped, SkippedUnpainted, Resumed };

class EveryTemplate : public testing::TestWithParam<std::tuple<Case, Mode>> {};

// Frames of 1/60 s until `done`, for at most so many seconds of the story's time.
bool Within(GameSceneWorld& world, double seconds, const std::function<bool()>& done) {
  for (int frame = 0; frame < seconds * 60; ++frame) {
    if (done()) return true;
    if (engine::net::Client::Exists()) engine::net::Client::Current().Wait(0.002);
    world.frames.Step();
  }
  return done();
}

bool Playing() { return Vorlane::GameManager::main && Vorlane::GameManager::main->isPlaying; }

// What the episode waits for now, the row under test being done or not.
Wait WaitingFor(GameSceneWorld& world, const Journal& journal) {
  if (!Playing()) return Wait::End;
  if (journal.ended) return Wait::None;
  auto& game = world.driver();
  if (game.isSelectionInputWait) return Wait::Choice;
  if (game.isActionHold && world.view().phoneCall && world.view().phoneCall->activeInHierarchy()) return Wait::Call;
  if (!game.isActionHold && game.isWaitingScreenTouch) return Wait::Tap;
  return Wait::Held;
}

TEST_P(EveryTemplate, CompletesAndWaitsAsItsRowSays) {
  const auto& [c, mode] = GetParam();
  vorlane::test::LogCapture log;  // the stage's alerts of what the fixture lacks go to the log
  GameSceneWorld world;
  Watch(c.template_);
  world.Answer("addAbilityPoint", {{"result", 1},
                                   {"rawStoryAbility", world.Node("rawStoryAbility")},
                                   {"ability", {{"Ari", {{{"ability_name", "courage"}, {"current_value", 5}}}}}}});
  world.Answer("getItem", {{"result", 1}, {"item_id", 1}, {"current_quantity", 3}});
  world.AddText("6739", "{0} found.");
  ServeLantern(world);

  Json rows = Rows({Line(kLead, kReadScene, "narration", "Before.")});
  for (auto& row : c.before) rows.push_back(row);
  rows.push_back(Line(kRow, kReadScene, c.template_, "", c.columns));
  Json after = c.after;
  if (after.empty()) {
    if (mode != Mode::SkippedUnpainted) after.push_back(Line(kCover, kReadScene, "clear_screen", ""));
    after.push_back(Line(kLast, kPassedScene, "narration", "After."));
  }
  for (auto& later : after) rows.push_back(later);
  std::string cdn = world.server.Url("/cdn/");
  Json page = {{"background", {{{"image_name", "pier_night"}, {"image_url", cdn + "bg.png"}, {"image_key", "bg"}}}},
               {"illust", {{{"image_name", "first_meeting"}}}},
               {"image", {{{"image_name", "letter"}, {"image_url", cdn + "letter.png"}, {"image_key", "letter"}}}}};

  bool resumed = mode == Mode::Resumed;
  bool fast = mode != Mode::Normal && !(resumed && c.resume == Resume::At);
  if (resumed) Vorlane::GameManager::SetResumeGame(kReadScene, c.resume == Resume::At ? kRow : kLast);
  world.Play(rows, 102, page);
  bool skipped = mode == Mode::Skipped || mode == Mode::SkippedUnpainted;
  if (skipped) {
    ASSERT_TRUE(Within(world, 5, [&] { return Playing() && world.PlayingScriptNo() == kLead; }));
    ASSERT_TRUE(Within(world, 5, [&] { return !world.driver().isActionHold && world.driver().isWaitingScreenTouch; }));
    ASSERT_TRUE(world.driver().skipable) << "scene 10 has been read";
    ASSERT_TRUE(Vorlane::GameMenu::main);
    Vorlane::GameMenu::main->SkipScene();
  }
  const Journal& journal = Journals()[kRow];
  // In normal play the reader taps through the rows before it.
  for (int tries = 0; tries < 10 && journal.plays == 0; ++tries) {
    Within(world, 1, [&] { return journal.plays > 0; });
    if (journal.plays == 0 && mode == Mode::Normal && Playing() && !world.driver().isActionHold) world.Tap();
  }
  ASSERT_GT(journal.plays, 0) << "the row was never played";
  EXPECT_EQ(journal.plays, 1);
  EXPECT_EQ(journal.instant, fast);

  Reading expected = mode == Mode::Normal ? c.normal : skipped ? c.skipped : c.resumed;
  if (auto it = kSkippedUnpainted.find(c.template_); mode == Mode::SkippedUnpainted && it != kSkippedUnpainted.end())
    expected = it->second;
  bool completes = false;
  if (fast) {
    completes = !journal.holding;
    EXPECT_EQ(skipped ? !journal.skipping : !journal.resuming, expected.stops) << "the fast pass";
  } else {
    // The command has as long as any of them takes (a pan with its caption, a time-passing caption).
    Within(world, 10, [&] { return journal.ended || !Playing() || !world.driver().isActionHold; });
    completes = journal.ended || (Playing() && !world.driver().isActionHold);
  }
  engine::ui::Popups::HideAll();  // what the author would be told of the fixture
  Within(world, 1.5, [&] { return journal.ended || !Playing(); });
  Wait wait = WaitingFor(world, journal);
  EXPECT_EQ(std::string(Name(wait)), Name(expected.wait));
  // The reader's part moves the story on.
  if (wait == Wait::Tap) {
    world.Tap();
    EXPECT_TRUE(Within(world, 1, [&] { return journal.ended; })) << "a tap moves it on";
  } else if (wait == Wait::Call) {
    world.view().AnswerPhoneButton();
    EXPECT_TRUE(Within(world, 3, [&] { return journal.ended; })) << "answering moves it on";
    completes = !fast && journal.ended;
  }
  EXPECT_EQ(completes, expected.completes) << "completions " << journal.completions;
  if (*c.func) {
    Within(world, 2, [&] { return !world.Received(c.func).empty(); });
    EXPECT_EQ(!world.Received(c.func).empty(), expected.sends) << c.func;
  }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Case, Mode>>& info) {
  const auto& [c, mode] = info.param;
  switch (mode) {
    case Mode::Normal:
      return std::string(c.template_) + "_Normal";
    case Mode::Skipped:
      return std::string(c.template_) + "_Skipped";
    case Mode::SkippedUnpainted:
      return std::string(c.template_) + "_SkippedUnpainted";
    case Mode::Resumed:
      return std::string(c.template_) + "_Resumed";
  }
  return c.template_;
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryTemplate,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Mode::Normal, Mode::Skipped, Mode::SkippedUnpainted,
                                                          Mode::Resumed)),
                         CaseName);

TEST(EveryTemplateTable, HoldsEachTemplateOnce) {
  std::vector<std::string> listed;
  for (auto& c : kCases) listed.emplace_back(c.template_);
  std::vector<std::string> vocabulary(Vorlane::RowActionFactory::Templates().begin(),
                                      Vorlane::RowActionFactory::Templates().end());
  EXPECT_EQ(listed, vocabulary);
}

}  // namespace
