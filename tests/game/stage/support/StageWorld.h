#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/net/Http.h"
#include "engine/ui/Popups.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PopupKeys.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/support/StageObjects.h"
#include "game/support/GameWorld.h"
#include "support/LoopbackServer.h"

namespace vorlane::test {

// The story scene's driver with its stage objects, the fixture project, a game server that answers
// every request with success and remembers what it received, and plain popups whose texts a test can
// read.
class StageWorld {
 public:
  // The server's handler writes this world's members from its own thread: it stops first.
  ~StageWorld() { server.Stop(); }
  explicit StageWorld(int illusts = 2) : objects(*world.game, illusts) {
    world.Build(GameWorld::Fixture());
    world.network->SetURL(server.Url("/"));
    server.http.Post("/client/", [this](const httplib::Request& in, httplib::Response& out) {
      std::lock_guard lock(mutex);
      received.push_back(engine::ParseJson(in.body).value_or(engine::Json()));
      out.set_content(R"({"result": 1})", "application/json");
    });
    engine::ui::Popups::SetLayer(world.frames.root().AddChild("Popups"));
    auto plain = [](engine::Node& parent) {
      engine::Ref<engine::Node> root(parent.AddChild("popup"));
      root->Add<engine::ui::Popup>();
      return root;
    };
    for (auto key : {Vorlane::popup_key::kAutoDestroy, Vorlane::popup_key::kIllustAchievement})
      engine::ui::Popups::Register(std::string(key), plain);
  }
  Vorlane::GameManager& game() { return *world.game; }

  // The texts of the popups of that key made so far and not closed.
  std::vector<std::string> Popups(std::string_view key = Vorlane::popup_key::kAutoDestroy) const {
    std::vector<std::string> texts;
    for (auto& popup : engine::ui::Popups::Active())
      if (popup->key == key && !popup->call().texts.empty()) texts.push_back(popup->call().texts[0]);
    return texts;
  }
  // The funcs the server received.
  std::vector<std::string> Received() {
    std::lock_guard lock(mutex);
    std::vector<std::string> funcs;
    for (auto& body : received) funcs.push_back(body.value("func", ""));
    return funcs;
  }
  void Run(double seconds) { world.frames.Run(seconds); }
  void Step() { world.frames.Step(); }

  // A page of these rows under the driver, its cursor past the row at `current` (the row being played).
  Vorlane::ScriptPage& Page(const engine::Json& rows, int current = 0) {
    engine::BuildScope scope;
    auto page = game().node().AddChild("Page").Add<Vorlane::ScriptPage>();
    int line = 0;
    for (auto& row : rows) page->ListRows.push_back(std::make_shared<Vorlane::ScriptRow>(line++, row));
    page->playRow = current + 1;
    game().currentPage = page;
    return *page;
  }

  // Runs the page's row at `index` as the episode loop does, with the skip flag as given; the count of
  // its completions goes to `done`. The row is then the one being played.
  void Play(int index, bool skipping, int& done) {
    auto& page = *game().currentPage;
    page.playRow = index + 1;
    game().isSkipping = skipping;
    page.ListRows[index]->ProcessRowAction(engine::Callback::Free([this, &done] {
                                             ++done;
                                             game().OnFinishedRowAction();
                                           }),
                                           skipping);
  }

  GameWorld world;
  LoopbackServer server;
  engine::net::Client client{world.frames.runtime()};
  StageObjects objects;

 private:
  std::mutex mutex;
  std::vector<engine::Json> received;
};

}  // namespace vorlane::test
