// The episode loading view and the end view in the real story scene, drawn at two phone sizes in a
// left-to-right and a right-to-left language. Set VORLANE_SHOTS to a folder to keep the pictures.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Display.h"
#include "engine/ui/Popups.h"
#include "engine/ui/View.h"
#include "game/core/PopupKeys.h"
#include "game/core/views/PopupGameAbility.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/PopupToBeContinue.h"
#include "game/stage/ViewEpisodeEnd.h"
#include "game/stage/support/GameSceneWorld.h"
#include "scenes/kit/Kit.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace {

using engine::Json;
using vorlane::test::GameSceneWorld;

struct Look {
  const char* language;
  glm::ivec2 size;
};

class EpisodeViewsOnScreen : public ::testing::TestWithParam<Look> {};

std::string Shots() {
  const char* folder = std::getenv("VORLANE_SHOTS");
  return folder ? folder : "";
}

void Keep(vorlane::test::Screen& screen, const std::string& name) {
  if (Shots().empty()) return;
  EXPECT_TRUE(engine::gfx::SavePng(screen.display().Capture(), Shots() + "/" + name + ".png"));
}

// The texts the two views and the card show, in the language under test.
void Texts(GameSceneWorld& world, const std::string& language) {
  bool arabic = language == "AR";
  for (auto [id, en, ar] :
       {std::tuple{"6492", "To be continued in episode {0}", "يتبع في الحلقة {0}"},
        {"6524", "The next story is waiting", "القصة التالية بانتظارك"},
        {"6604", "Watch an ad for stars", "شاهد إعلانًا واحصل على نجوم"},
        {"6488", "Ad reward received", "استُلمت مكافأة الإعلان"},
        {"4000", "{0}'s {1} reached {2}%. A special episode is open.", "وصل {1} لدى {0} إلى {2}%. حلقة خاصة متاحة."},
        {"6010", "You have reached an ending. Another one may be waiting.", "وصلت إلى نهاية. ربما تنتظرك نهاية أخرى."}})
    world.texts[id][language] = arabic ? ar : en;
  Vorlane::SystemManager::SetLocalizedTable(world.texts);
}

TEST_P(EpisodeViewsOnScreen, TheLoadingViewThenTheEndOfAChapter) {
  Look look = GetParam();
  std::string tag = std::string(look.language) + "-" + std::to_string(look.size.x) + "x" + std::to_string(look.size.y);
  GameSceneWorld world;
  // The fixture's server answers the progress requests with bare results; their complaints are not
  // what this test looks at.
  vorlane::test::LogCapture log;
  vorlane::test::Screen screen(world.frames, look.size);
  world.system->currentAppLanguageCode = look.language;
  Vorlane::kit::SetLanguage(look.language);
  Texts(world, look.language);

  // The sample's loading picture, and the page's pictures held back until the shot of the loading view.
  std::ifstream file(std::string(std::getenv("VORLANE_SAMPLE")) + "/assets/image/loading/loading_harbour.png",
                     std::ios::binary);
  std::string loadingPicture(std::istreambuf_iterator<char>(file), {});
  ASSERT_FALSE(loadingPicture.empty());
  world.server.http.Get("/loading.png", [&](const httplib::Request&, httplib::Response& out) {
    out.set_content(loadingPicture, "image/png");
  });
  std::atomic<bool> release{false};
  world.server.http.Get(R"(/slow/.*)", [&](const httplib::Request&, httplib::Response& out) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    out.set_content(world.picture, "image/png");
  });

  bool arabic = std::string(look.language) == "AR";
  Json page = {
      {"loading", Json::array({{{"image_url", world.server.Url("/loading.png")}, {"image_key", "harbour"}}})},
      {"loadingDetail",
       Json::array({{{"loading_text", arabic ? "اضغط في أي مكان لمتابعة القراءة." : "Tap anywhere to read on."}},
                    {{"loading_text", "Every choice is remembered."}}})},
      {"bubble", Json::array()}};
  // Two of the page's pictures come from the held address: the bar waits partway.
  page["emoticon"] = Json::array();
  for (const char* name : {"held_a", "held_b"})
    page["emoticon"].push_back({{"image_name", name},
                                {"image_url", world.server.Url(std::string("/slow/") + name + ".png")},
                                {"image_key", name},
                                {"speaker", "Ari"}});
  Json rows = Json::array({GameSceneWorld::Row(1, "mission", "", {{"scene_id", 40}})});
  world.Answer("getGameScript", [&] {
    Json reply = page;
    reply["result"] = 1;
    reply["script"] = rows;
    return reply;
  }());
  world.system->givenEpisodeData = world.story->FindEpisode(102);
  world.frames.runtime().LoadScene(Vorlane::scenes::kGameScene);
  ASSERT_TRUE(world.Until([] { return Vorlane::GameManager::main && Vorlane::GameManager::main->isScriptFetch; }));
  world.Run(1.0);
  auto loading = engine::ui::View::Find("ViewLoadingGame");
  ASSERT_TRUE(loading);
  EXPECT_TRUE(loading->IsVisible());
  screen.Shot();
  Keep(screen, "loading-" + tag);

  // The held pictures arrive, the page plays its one row, and the card closes the episode.
  release = true;
  ASSERT_TRUE(world.Until(
      [] { return !Vorlane::GameManager::main->isPlaying && Vorlane::PopupToBeContinue::isShowingToBeContinue; }));
  world.Run(0.6);
  EXPECT_FALSE(loading->IsVisible());
  screen.Shot();
  Keep(screen, "card-" + tag);
  for (auto& popup : engine::ui::Popups::Active())
    if (popup->key == Vorlane::popup_key::kToBeContinue) popup->Close();
  auto end = engine::ui::View::Find("ViewEpisodeEnd");
  ASSERT_TRUE(end);
  ASSERT_TRUE(world.Until([&] { return end->state() == engine::ui::View::State::Shown; }));
  world.Run(1.0);
  auto script = end->Get<Vorlane::ViewEpisodeEnd>();
  EXPECT_EQ(script->endState, Vorlane::StoryState::active);
  EXPECT_TRUE(script->regularEndFrame->activeInHierarchy());
  EXPECT_FALSE(script->textRegularEpisodeTitle->IsTruncated());
  // The side episode that the chapter opened says so over the view; read, it goes.
  engine::ui::Popups::HideAll();
  world.Run(0.6);
  screen.Shot();
  Keep(screen, "end-" + tag);
}

INSTANTIATE_TEST_SUITE_P(Looks, EpisodeViewsOnScreen,
                         ::testing::Values(Look{"EN", {540, 960}}, Look{"EN", {540, 1170}}, Look{"AR", {540, 960}},
                                           Look{"AR", {540, 1170}}),
                         [](const auto& info) {
                           return std::string(info.param.language) + std::to_string(info.param.size.y);
                         });

}  // namespace

namespace {

class StoryPopupsOnScreen : public ::testing::TestWithParam<const char*> {};

// A line that waits for its tap, so that the story stays in play behind the popups.
class WaitsForATap : public Vorlane::IRowAction {
 public:
  void DoAction(engine::Callback done, bool) override { done(); }
  void EndAction() override {}
};

// The card and the change of an ability, over a story in play.
TEST_P(StoryPopupsOnScreen, TheAbilityChangeAndTheCard) {
  std::string language = GetParam();
  Vorlane::RowActionFactory::Register("talk", [](Vorlane::ScriptRow&) { return std::make_unique<WaitsForATap>(); });
  GameSceneWorld world;
  vorlane::test::LogCapture log;
  vorlane::test::Screen screen(world.frames, {540, 960});
  world.system->currentAppLanguageCode = language;
  Vorlane::kit::SetLanguage(language);
  Texts(world, language);
  ASSERT_TRUE(world.Play(Json::array({GameSceneWorld::Row(1, "talk", "Hello")})));
  world.Run(0.5);

  Vorlane::SystemManager::ShowAbilityPopup("Ari", "trust", 5);
  Vorlane::SystemManager::ShowAbilityPopup("Ari", "trust", -2);
  world.Run(0.5);
  auto first = engine::ui::Popups::Visible();
  ASSERT_EQ(first.size(), 1u) << "the second waits in the queue";
  auto ability = first[0]->Get<Vorlane::PopupGameAbility>();
  ASSERT_TRUE(ability);
  EXPECT_EQ(ability->textAbilityMessage->text(), "+5");
  screen.Shot();
  Keep(screen, "ability-" + language);
  // Each shows its own change: the second, once the first has gone by itself.
  world.Run(3.5);
  auto second = engine::ui::Popups::Visible();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->Get<Vorlane::PopupGameAbility>()->textAbilityMessage->text(), "-2");
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryPopupsOnScreen, ::testing::Values("EN", "AR"));

}  // namespace

namespace {

// The end of an ending: the story line closes, and the way back is the lobby.
TEST(EpisodeEndOnScreen, AnEndingClosesTheStoryLine) {
  GameSceneWorld world;
  vorlane::test::LogCapture log;
  vorlane::test::Screen screen(world.frames, {540, 960});
  world.system->currentAppLanguageCode = "EN";
  Vorlane::kit::SetLanguage("EN");
  Texts(world, "EN");
  ASSERT_TRUE(world.Play(Json::array({GameSceneWorld::Row(1, "mission", "", {{"scene_id", 50}})}), 201));
  ASSERT_TRUE(world.Until([] { return Vorlane::PopupToBeContinue::isShowingToBeContinue; }));
  for (auto& popup : engine::ui::Popups::Active())
    if (popup->key == Vorlane::popup_key::kToBeContinue) {
      EXPECT_EQ(popup->call().texts.at(0), "You have reached an ending. Another one may be waiting.");
      popup->Close();
    }
  auto end = engine::ui::View::Find("ViewEpisodeEnd");
  ASSERT_TRUE(world.Until([&] { return end->state() == engine::ui::View::State::Shown; }));
  engine::ui::Popups::HideAll();
  world.Run(1.0);
  auto script = end->Get<Vorlane::ViewEpisodeEnd>();
  EXPECT_EQ(script->endState, Vorlane::StoryState::End);
  EXPECT_TRUE(script->sideEndingEndFrame->activeInHierarchy());
  EXPECT_FALSE(script->regularEndFrame->activeInHierarchy());
  screen.Shot();
  Keep(screen, "end-ending-EN-540x960");
}

}  // namespace
