#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/gfx/Bitmap.h"
#include "engine/scene/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/View.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryNetWorld.h"
#include "scenes/Flow.h"
#include "scenes/game/GameViews.h"

namespace vorlane::test {

// The real story scene, as the game builds it, against the loopback game server: the managers are
// kept across scenes, the server hands out the given script page, and the test taps the screen as a
// reader would.
//
//   GameSceneWorld world;
//   world.Play({GameSceneWorld::Row(1, "narration", "The tide turns.")});
//   world.Tap();
class GameSceneWorld : public StoryNetWorld {
 public:
  GameSceneWorld() {
    for (engine::Node* node : {&system->node(), &network->node(), &user->node(), &story->node(), &parser->node()})
      node->KeepAcrossScenes();
    // The story scene makes its own driver.
    game->node().Destroy();
    frames.Step();
    Vorlane::scenes::InstallGame(frames.runtime());
    ServePictures();
    // The texts of the story scene's own messages.
    for (auto [id, text] : {std::pair{"6010", "The end."},
                            {"6492", "Episode {0} follows."},
                            {"6493", "{0} follows."},
                            {"6203", "Play this episode again?"},
                            {"6611", "Leave the episode?"}})
      AddText(id, text);
    user->userJson = {{"userkey", "u-1"}, {"nickname", "Reader"}};
    // The hand-over of a saved place outlives a story scene; each world starts with none.
    Vorlane::GameManager::isResumePlay = false;
    Vorlane::GameManager::lastPlaySceneId = 0;
    Vorlane::GameManager::lastPlayScriptNo = 0;
  }

  // The picture handler reads this world's members from the server's threads.
  ~GameSceneWorld() { server.Stop(); }

  // The fixture's pictures (bubble sprites and the rest) come from this server: every address of the
  // fixture's "https://cdn.test/" answers with one small white picture.
  void ServePictures() {
    engine::gfx::Bitmap white;
    white.width = 96;
    white.height = 64;
    white.pixels.assign(size_t(white.width) * white.height * 4, 255);
    auto path = folder.path() / "picture.png";
    engine::gfx::SavePng(white, path.string());
    std::ifstream file(path, std::ios::binary);
    picture.assign(std::istreambuf_iterator<char>(file), {});
    server.http.Get(R"(/cdn/.*)",
                    [this](const httplib::Request&, httplib::Response& out) { out.set_content(picture, "image/png"); });
    std::string detail = engine::DumpJson(GameWorld::Fixture());
    for (size_t at; (at = detail.find("https://cdn.test/")) != std::string::npos;)
      detail.replace(at, std::string("https://cdn.test/").size(), server.Url("/cdn/"));
    story->ReceiveProjectDetail(engine::ParseJson(detail).value());
    for (int i = 0; i < 5; ++i) frames.Step();
  }

  // A script row: the columns a command reads most; add others with `extra`.
  static engine::Json Row(long long scriptNo, const char* template_, std::string data = "", engine::Json extra = {}) {
    engine::Json row = {{"script_no", scriptNo}, {"scene_id", 0}, {"template", template_},
                        {"script_data", data},   {"speaker", ""}, {"target_scene_id", ""},
                        {"requisite", ""},       {"control", ""}, {"bubble_size", 1}};
    if (extra.is_object())
      for (auto& [key, value] : extra.items()) row[key] = value;
    return row;
  }

  // Hands the episode over, serves its page and loads the story scene; returns once the episode loop
  // plays its first row (false when it never does).
  bool Play(engine::Json rows, int episodeId = 102, engine::Json page = engine::Json::object()) {
    page["result"] = 1;
    page["script"] = std::move(rows);
    Answer("getGameScript", page);
    system->givenEpisodeData = story->FindEpisode(episodeId);
    EXPECT_TRUE(system->givenEpisodeData) << "no episode " << episodeId << " in the fixture";
    frames.runtime().LoadScene(Vorlane::scenes::kGameScene);
    if (!Until([] { return Vorlane::GameManager::main && Vorlane::GameManager::main->isPlaying; })) return false;
    // The episode loading view covers the story, and takes its taps, until it has faded away (a short
    // episode may have ended by then).
    return Until([] {
      auto loading = engine::ui::View::Find("ViewLoadingGame");
      return !loading || !loading->node().activeInHierarchy() || loading->state() == engine::ui::View::State::Hidden;
    });
  }

  // Frames until `done`. Only a hang fails it: loading a scene, its pictures and its models takes long
  // on a loaded machine, while what the story does next is counted in frames whatever they cost.
  bool Until(const std::function<bool()>& done, double seconds = 40) { return StepUntil(frames, done, seconds); }

  // The story scene's driver (the inherited `game` is the one the scene replaced).
  Vorlane::GameManager& driver() { return *Vorlane::GameManager::main; }
  Vorlane::ViewGame& view() { return *Vorlane::ViewGame::main; }
  Vorlane::ScriptPage& page() { return *driver().currentPage; }

  // Frames of 1/60 s.
  void Run(double seconds) { frames.Run(seconds); }
  // A tap in window pixels from the top left, taking the road of a reader's finger.
  void TapAt(float x, float y) {
    auto& device = frames.runtime().device();
    glm::vec2 at{x, static_cast<float>(device.screenHeight) - y};
    frames.runtime().input().Push(engine::PointerEvent{engine::PointerEvent::Kind::Press, at});
    frames.Step();
    frames.runtime().input().Push(engine::PointerEvent{engine::PointerEvent::Kind::Release, at});
    frames.Step();
  }
  // A tap in the lower middle of the story, where no control stands.
  void Tap() {
    auto& device = frames.runtime().device();
    TapAt(device.screenWidth * 0.5f, device.screenHeight * 0.78f);
  }
  std::string picture;
  // Taps reach the interface as in the app.
  engine::ui::EventSystem events{frames.runtime()};

  // The script number of the row being played.
  long long PlayingScriptNo() {
    auto row = driver().currentRow();
    return row ? row->script_no : -1;
  }
};

}  // namespace vorlane::test
