/*
 * Plays the script commands that deal with the server (ability grants, item gifts and the
 * episode's exit) against a loopback server, along with a few bookkeeping commands that send
 * nothing. A test sets the server's answer, runs a row through Commands::Run and steps frames with
 * Until or Settle until the reply has landed. It then compares the requests received, the story
 * store, the active popups and the number of completions. That number matters most: a reply may
 * come late, be refused or never arrive, and must still complete only the row play that asked for
 * it.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/scene/Node.h"
#include "engine/ui/Popups.h"
#include "game/core/PopupKeys.h"
#include "game/core/views/PopupGameAbility.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/server/RowActionAbility.h"
#include "game/script/rows/server/RowActionExit.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryNetWorld.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ItemData.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using engine::ui::Popups;
using Vorlane::GameManager;
using vorlane::test::StoryNetWorld;
namespace key = Vorlane::popup_key;

// The story store and driver beside the loopback server, in episode 102, scene 13 (not yet granted
// anything), with every popup a plain one on a layer.
class Commands : public StoryNetWorld {
 public:
  Commands() {
    Popups::SetLayer(frames.root().AddChild("Layer"));
    // The keys are bound to bare popups, so a test can tell by key which one was opened without
    // its real layout.
    for (auto k :
         {key::kGameAbility, key::kGameMessage, key::kOneButton, key::kAutoDestroy, key::kConfirm, key::kToBeContinue})
      Popups::Register(std::string(k), [](engine::Node& parent) {
        engine::Ref<engine::Node> root(parent.AddChild("popup"));
        root->Add<engine::ui::Popup>();
        return root;
      });
    // Episode and scene match the grant in Grants, which the duplicate check depends on.
    // isResumePlay is static and outlives a world, so it is reset here for the next test.
    story->CurrentEpisodeID = 102;
    game->currentEpisodeData = story->FindEpisode(102);
    game->currentSceneId = 13;
    game->isPlaying = true;
    GameManager::isResumePlay = false;
    user->useRecord = true;
    // The {0} in a text is filled in by the command: the gift test expects "You obtained Rose."
    // from the first of these.
    for (auto [id, text] : {std::pair{"6739", "You obtained {0}."},
                            {"6492", "To be continued in episode {0}"},
                            {"6493", "Onward to the ending: {0}"},
                            {"6203", "This reading is not recorded. Read it again?"}})
      AddText(id, text);
  }

  // Runs the row's command as the episode loop does; counts its completions.
  void Run(Vorlane::ScriptRow& row, bool instant = false) {
    row.ProcessRowAction(engine::Callback::Free([this] {
                           // A count rather than a flag, so that a second completion of the same
                           // row shows up as 2.
                           ++completions;
                           game->OnFinishedRowAction();
                         }),
                         instant);
  }
  // Tests compare the full list of keys, so an unexpected extra popup fails them as well.
  std::vector<std::string> PopupKeys() const {
    std::vector<std::string> keys;
    for (auto& popup : Popups::Active()) keys.push_back(popup->key);
    return keys;
  }

  int completions = 0;
};

// The scene_id of 0 differs on purpose of use from the driver's scene 13: the request is expected
// to carry the driver's.
Json Row(const char* template_, std::string speaker, std::string data, std::string target = "") {
  return {{"script_no", 7},     {"scene_id", 0},       {"template", template_},
          {"speaker", speaker}, {"script_data", data}, {"target_scene_id", target}};
}

// A successful reply carries two parts: the raw grants, which replace the stored list, and the
// abilities by speaker with their new totals. The total is fixed at 40, which is the stored 35
// plus a grant of 5; another value would change only the raw grant.
Json Grants(int value) {
  return {{"result", 1},
          {"rawStoryAbility", Json::array({{{"episode_id", 102},
                                            {"scene_id", 13},
                                            {"speaker", "Ari"},
                                            {"ability_name", "trust"},
                                            {"add_value", value}}})},
          {"ability",
           {{"Ari", Json::array({{{"ability_id", 1},
                                  {"speaker", "Ari"},
                                  {"ability_name", "trust"},
                                  {"localized_ability_name", "Trust"},
                                  {"is_main", 1},
                                  {"max_value", 100},
                                  {"current_value", 40},
                                  {"item_value", 5}}})}}}};
}

TEST(RowActionAbility, ReadsNameAndValueOfItsRow) {
  Commands world;
  vorlane::test::LogCapture log;
  // Blanks are trimmed and the value may be negative. A value that is no number reads as 0 but
  // keeps the name, while a text without a colon yields neither name nor value.
  for (auto [data, name, value] : {std::tuple{"trust : 5", "trust", 5},
                                   {" courage:-3 ", "courage", -3},
                                   {"trust:x", "trust", 0},
                                   {"trust", "", 0}}) {
    Vorlane::ScriptRow row(0, Row("ability", "Ari", data));
    auto& ability = *static_cast<Vorlane::RowActionAbility*>(row.RowAction());
    EXPECT_EQ(ability.abilityName, name) << data;
    EXPECT_EQ(ability.addValue, value) << data;
  }
  EXPECT_TRUE(log.Contains("RowActionAbility Fail #1"));
}

TEST(RowActionAbility, AGrantIsSentOnceAndTheRowWaitsForItsReply) {
  Commands world;
  // The answer has to be set before the row runs, since running it sends the request.
  world.Answer("addAbilityPoint", Grants(5));
  Vorlane::ScriptRow row(0, Row("ability", "Ari", "trust : 5"));
  world.Run(row);
  EXPECT_FALSE(world.game->isWaitingScreenTouch) << "no tap";
  EXPECT_EQ(world.completions, 0) << "the row waits for the server";
  // Until keeps the frames going while it waits; the reply is taken up there, and with it the
  // row's completion.
  ASSERT_TRUE(world.Until([&] { return world.completions == 1; }));

  auto sent = world.Received("addAbilityPoint");
  ASSERT_EQ(sent.size(), 1u);
  // The name, value and speaker come from the row, the episode and scene from the driver.
  for (const auto& [field, value] : {std::pair{"speaker", Json("Ari")},
                                     {"ability", Json("trust")},
                                     {"add_value", Json(5)},
                                     {"episode_id", Json(102)},
                                     {"scene_id", Json(13)}})
    EXPECT_EQ(sent[0][field], value) << field;
  // Appending to the stored list instead of replacing it would give 2 here.
  EXPECT_EQ(world.Node("rawStoryAbility").size(), 1u) << "the reply's grants replace the stored ones";
  EXPECT_EQ(world.story->GetAbilityDataByName("Ari", "trust")->currentValue, 40);
  EXPECT_EQ(world.PopupKeys(), std::vector<std::string>{std::string(key::kGameAbility)});
  EXPECT_EQ(Vorlane::PopupGameAbility::abilityValue, 5);
  EXPECT_EQ(Vorlane::PopupGameAbility::targetCharacter, "Ari");

  // The same grant in the same scene again: refused here, and nothing is sent.
  vorlane::test::LogCapture log;
  // The first reply stored a grant for Ari's trust in episode 102, scene 13, so the same row now
  // matches it. It completes inside Run, with no reply to wait for.
  world.Run(row);
  EXPECT_EQ(world.completions, 2);
  EXPECT_TRUE(log.Contains("RowActionAbility already done #4"));
  // A request sent by mistake gets time to reach the server before the count is read.
  world.frames.Run(0.2);
  EXPECT_EQ(world.Received("addAbilityPoint").size(), 1u);
}

TEST(RowActionAbility, NothingIsGrantedWhileResumingOrWhenThePlayIsNotRecorded) {
  // Each round turns off one condition only, so either one alone must be enough to stop the grant.
  for (auto [resume, record] : {std::pair{true, true}, {false, false}}) {
    Commands world;
    // Set after the world is built, because its constructor clears the flag.
    GameManager::isResumePlay = resume;
    world.user->useRecord = record;
    Vorlane::ScriptRow row(0, Row("ability", "Ari", "trust:5"));
    world.Run(row);
    EXPECT_EQ(world.completions, 1);
    world.frames.Run(0.2);
    EXPECT_TRUE(world.Received("addAbilityPoint").empty());
  }
}

TEST(RowActionAbility, ARefusedGrantChangesNothingAndTheRowGoesOn) {
  // The refusal comes once as proper JSON whose grant list is null and once as a body that is not
  // JSON. The null must not overwrite the stored list.
  for (bool json : {true, false}) {
    Commands world;
    if (json)
      world.Answer("addAbilityPoint", {{"result", 0}, {"messageID", "80208"}, {"rawStoryAbility", nullptr}});
    else
      world.AnswerText("addAbilityPoint", "<html>busy</html>");
    // The store is copied before the row runs, so the comparison covers its whole content and not
    // only its size.
    Json before = world.Node("rawStoryAbility");
    vorlane::test::LogCapture log;
    Vorlane::ScriptRow row(0, Row("ability", "Ari", "trust:5"));
    world.Run(row);
    ASSERT_TRUE(world.Until([&] { return world.completions == 1; }));
    EXPECT_EQ(world.Node("rawStoryAbility"), before);
    // The value is still the one from before the grant; an accepted grant of 5 would have made it
    // 40.
    EXPECT_EQ(world.story->GetAbilityDataByName("Ari", "trust")->currentValue, 35);
    EXPECT_EQ(world.PopupKeys(), std::vector<std::string>{std::string(key::kOneButton)}) << "the failure, no gain";
  }
}

// A row played again (a jump back into its scene) before the refusal of its first grant has come back:
// that refusal belongs to the first play, and the second waits for its own reply.
TEST(RowActionAbility, ARefusalCompletesOnlyThePlayThatAsked) {
  Commands world;
  // The server's handlers run on their own threads while the test reads the counter, hence the
  // atomic.
  std::atomic<int> asked = 0;
  // The first play's refusal comes once the second play has asked (so that it lands while the second
  // play is the current one), and the second's a little later.
  world.On("addAbilityPoint", [&asked](const Json&, httplib::Response& out) {
    // The increment yields the old value, so only the first request sees 0. It then waits for the
    // second for at most 1000 x 10 ms, or ten seconds, so a second request that never comes cannot
    // hang the test.
    if (asked++ == 0) {
      for (int i = 0; i < 1000 && asked < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else {
      // The delay leaves a gap in which the first refusal has been handled and the second has not,
      // and the checks on the waiting row fall into that gap.
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    Commands::Reply(out, {{"result", 0}, {"messageID", "80208"}});
  });
  vorlane::test::LogCapture log;
  Vorlane::ScriptRow row(0, Row("ability", "Ari", "trust:5"));
  world.Run(row);
  ASSERT_TRUE(world.Until([&] { return asked == 1; }));
  // Nothing has been granted yet, so the duplicate check does not refuse this second play and it
  // sends a request of its own.
  world.Run(row);
  // The failure popup is the sign that the first refusal has been handled. The row must still be
  // held at that point, because the current play has had no reply.
  ASSERT_TRUE(world.Until([&] { return !world.PopupKeys().empty(); }));
  EXPECT_EQ(world.completions, 0) << "the first play's refusal";
  EXPECT_TRUE(world.game->isActionHold);
  ASSERT_TRUE(world.Until([&] { return world.completions == 1; }));
  // More frames follow so that a stray second completion would be counted.
  world.frames.Run(0.5);
  EXPECT_EQ(world.completions, 1);
  EXPECT_FALSE(world.game->isActionHold);
}

TEST(RowActionAbility, AGrantThatIsGivenUpCompletesItsRowOnce) {
  Commands world;
  // Each connection is cut without a usable reply, so this is a transport failure and not a
  // refusal by the server.
  world.On("addAbilityPoint", [](const Json&, httplib::Response& out) { Commands::Cut(out); });
  vorlane::test::LogCapture log;
  Vorlane::ScriptRow row(0, Row("ability", "Ari", "trust:5"));
  world.Run(row);
  ASSERT_TRUE(world.Until([&] { return world.completions == 1; }));
  world.frames.Run(0.5);
  EXPECT_EQ(world.completions, 1);
  EXPECT_EQ(world.Received("addAbilityPoint").size(), size_t(Vorlane::NetworkLoader::kMaxTransportFailures))
      << "sent again after each failure, until it is given up";
  EXPECT_EQ(world.PopupKeys(), std::vector<std::string>{std::string(key::kOneButton)});
  // This one entry was in the store before the row ran.
  EXPECT_EQ(world.Node("rawStoryAbility").size(), 1u) << "nothing was granted";
}

TEST(RowActionAbility, WhileSkippingTheRowIsDoneAtOnceAndItsLateReplyCompletesNoOtherRow) {
  Commands world;
  world.Answer("addAbilityPoint", Grants(5));
  Vorlane::ScriptRow row(0, Row("ability", "Ari", "trust:5"));
  // The instant run completes inside the call, before the server has answered, so there is no
  // Until in front of the count.
  world.Run(row, true);
  EXPECT_EQ(world.completions, 1);
  // Leaving the row is what separates its pending reply from the rows that come after it.
  row.ExitRowAction();
  // The next row is waiting for its command when the reply lands.
  world.game->isActionHold = true;
  // Settle waits for the open request to finish, and the extra frame lets its result be handled
  // before the flags are read.
  ASSERT_TRUE(world.Settle());
  world.frames.Step();
  EXPECT_EQ(world.Received("addAbilityPoint").size(), 1u) << "skipping still grants";
  EXPECT_TRUE(world.game->isActionHold);
  EXPECT_EQ(world.completions, 1);
  // The gain is still announced although its row is long over; only the completion is withheld.
  EXPECT_EQ(world.PopupKeys(), std::vector<std::string>{std::string(key::kGameAbility)});
}

TEST(RowActionItemGet, AGiftWaitsForATapInNormalPlayAndNotWhileSkipping) {
  for (bool instant : {false, true}) {
    Commands world;
    // The row names the item "rose", and the command looks up its id, 5, which the request and
    // this reply both use.
    world.Answer("getItem", {{"result", 1}, {"item_id", 5}, {"current_quantity", 1}});
    Vorlane::ScriptRow row(0, Row("item_get", "", "rose"));
    world.Run(row, instant);
    // When skipping, the row may complete before its request reaches the server, so both are
    // awaited before the request is read.
    ASSERT_TRUE(world.Until([&] { return world.completions == 1 && world.Received("getItem").size() == 1; }));
    ASSERT_TRUE(world.Settle());
    world.frames.Step();
    auto sent = world.Received("getItem")[0];
    for (const auto& [field, value] : {std::pair{"item_id", Json(5)},
                                       {"quantity", Json(1)},
                                       {"path_code", Json("script")},
                                       {"episode_id", Json(102)}})
      EXPECT_EQ(sent[field], value) << field;
    auto rose = world.story->GetItemDataByID(5);
    EXPECT_TRUE(rose->hasItem);
    EXPECT_EQ(rose->hasItemCount, 1);
    EXPECT_EQ(world.PopupKeys(), std::vector<std::string>{std::string(key::kGameMessage)});
    EXPECT_EQ(Popups::Active()[0]->call().texts[0], "You obtained Rose.");
    // The message is shown either way, but only normal play stops for the reader to tap it away.
    EXPECT_EQ(world.game->isWaitingScreenTouch, !instant) << instant;
  }
}

TEST(RowActionItemGet, ARefusalOrAnUnknownItemCompletesWithoutATap) {
  Commands world;
  world.Answer("getItem", {{"result", 0}, {"messageID", "80204"}});
  vorlane::test::LogCapture log;
  Vorlane::ScriptRow refused(0, Row("item_get", "", "rose"));
  world.Run(refused);
  ASSERT_TRUE(world.Until([&] { return world.completions == 1; }));
  // With no gift message on screen there is nothing to tap away, so a refused row must not wait
  // for a touch.
  EXPECT_FALSE(world.game->isWaitingScreenTouch);
  EXPECT_FALSE(world.story->GetItemDataByID(5)->hasItem);
  EXPECT_EQ(world.PopupKeys(), std::vector<std::string>{std::string(key::kOneButton)}) << "no message of a gift";

  Vorlane::ScriptRow unknown(0, Row("item_get", "", "lantern"));
  world.Run(unknown);
  // The unknown name is settled locally and at once, which is why the count is already 2 without
  // waiting. The single getItem request at the end is the refused one.
  EXPECT_EQ(world.completions, 2);
  EXPECT_FALSE(world.game->isWaitingScreenTouch);
  EXPECT_TRUE(log.Contains("lantern 에 해당하는 아이템 없음"));
  world.frames.Run(0.2);
  EXPECT_EQ(world.Received("getItem").size(), 1u);
}

TEST(BookkeepingCommands, DressItemRemoveAndMissionCompleteAtOnce) {
  Commands world;
  vorlane::test::LogCapture log;
  for (auto [template_, speaker, data] : {std::tuple{"item_remove", "", "silver_key"},
                                          {"mission", "", ""},
                                          {"dress", "Ari", "formal"},
                                          {"dress", "Ari", "ballgown"}}) {
    // The flags are cleared for each row, so a state left by the row before cannot be taken for
    // this one's.
    world.game->isActionHold = world.game->isWaitingScreenTouch = false;
    Vorlane::ScriptRow row(0, Row(template_, speaker, data));
    world.Run(row);
    EXPECT_FALSE(world.game->isActionHold) << template_;
    EXPECT_FALSE(world.game->isWaitingScreenTouch) << template_;
  }
  // Four rows run but three call back: item_remove and the two dress rows. A caller that counts on
  // the callback would wait in vain for mission, whose end shows only in the flags.
  EXPECT_EQ(world.completions, 3) << "mission clears the flags without its callback";
  EXPECT_EQ(world.story->GetItemDataByID(1)->hasItemCount, 2) << "nothing is removed";
  // The known costume reaches the stage, which has no model of Ari on this page; the unknown one is told.
  auto popups = Popups::Active();
  // Both popups come from the dress rows, in the order they were played; item_remove and mission
  // raise none.
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]->call().texts[0], "의상 : Ari 화자 없음");
  EXPECT_EQ(popups[1]->call().texts[0], "의상 : 일치하는 의상 : [Ari]/[ballgown] 없음!");
  world.frames.Run(0.2);
  EXPECT_TRUE(world.Received().empty()) << "none of them asks the server";
}

TEST(RowActionExit, ARecordedPlayFinishesWithItsTargetAndAnotherOffersAReplay) {
  // An empty target reads as id 0, and the finish then goes on to episode 103, the one after 102.
  // "#201" reads as 201 and is taken instead.
  for (auto [target, id] : {std::pair{"", 0}, {"#201", 201}}) {
    Commands world;
    Vorlane::ScriptRow row(0, Row("exit", "", "", target));
    EXPECT_EQ(static_cast<Vorlane::RowActionExit*>(row.RowAction())->targetEpisodeID, id);
    world.Run(row);
    EXPECT_FALSE(world.game->isPlaying);
    EXPECT_TRUE(world.game->isActionHold) << "the row never completes";
    // The finish needs some frames before it has chosen the next episode.
    world.frames.Run(0.1);
    ASSERT_TRUE(world.game->nextEpisodeData);
    EXPECT_EQ(world.game->nextEpisodeData->episodeID, id == 0 ? 103 : 201) << "the finish follows the target";
    EXPECT_EQ(world.completions, 0);
  }
  Commands world;
  // A play that is not recorded must not be reported as cleared, so the exit asks with a confirm
  // popup and sends no clearEpisode request. Playing has ended in this case too.
  world.user->useRecord = false;
  Vorlane::ScriptRow row(0, Row("exit", "", ""));
  world.Run(row);
  EXPECT_FALSE(world.game->isPlaying);
  EXPECT_EQ(world.PopupKeys(), std::vector<std::string>{std::string(key::kConfirm)});
  EXPECT_EQ(world.Received("clearEpisode").size(), 0u);
}

}  // namespace
