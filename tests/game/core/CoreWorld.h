#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/net/Http.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Platform.h"
#include "engine/store/Store.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PackageSettings.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "support/Frames.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace vorlane::test {

// The game's core managers beside a loopback game server that answers "client/" by "func": each test
// says how, and reads back the bodies it received.
class CoreWorld {
 public:
  using Answer = std::function<void(const engine::Json& body, httplib::Response& out)>;

  // The server's handlers write this world's members from their own threads: it stops first.
  ~CoreWorld() { server.Stop(); }

  explicit CoreWorld(engine::Json settings = engine::Json::object()) {
    engine::services::Install(engine::services::Platform::Local(settings, folder.path().string()));
    frames.runtime().device().deviceId = "device-1234";
    engine::Json game = {{"game", {{"appVersion", "2.3.4"}, {"packageIdentifier", "com.vorlane.sample"}}}};
    Vorlane::PackageSettings::Configure(game, server.Url("/"));
    server.http.Post("/client/", [this](const httplib::Request& in, httplib::Response& out) { Serve(in, out); });
    server.http.Patch("/client/", [this](const httplib::Request& in, httplib::Response& out) { Serve(in, out); });
    engine::BuildScope scope;
    system = frames.root().AddChild("System").Add<Vorlane::SystemManager>();
    network = frames.root().AddChild("Network").Add<Vorlane::NetworkLoader>();
    user = frames.root().AddChild("User").Add<Vorlane::UserManager>();
    system->packageProjectID = 7;
    system->currentAppLanguageCode = "EN";
    for (auto [id, text] : {std::pair{"6173", "No connection."},
                            {"6174", "Stopped."},
                            {"6176", "Too slow."},
                            {"80084", "Downloads failed."},
                            {"7001", "Not enough energy."}})
      AddText(id, text);
    network->SetURL(server.Url("/"));
  }

  // The server's handlers write into this world: they end before it goes.
  // An English text of the table.
  void AddText(const std::string& id, const std::string& text) {
    texts[id] = {{"EN", text}};
    Vorlane::SystemManager::SetLocalizedTable(texts);
  }

  // How the server answers a func; unanswered funcs get {"result": 1}.
  void On(const std::string& func, Answer answer) {
    std::lock_guard lock(mutex);
    answers[func] = std::move(answer);
  }
  // The game server answers a new play position with the position itself.
  void AnswerPlayPositions() {
    On("updateUserProject", [](const engine::Json& body, httplib::Response& out) {
      Reply(out, {{"result", 1},
                  {"episode_id", body.value("episode_id", 0)},
                  {"scene_id", body.value("scene_id", 0)},
                  {"script_no", body.value("script_no", int64_t{0})},
                  {"is_final", 0},
                  {"is_ending", 0}});
    });
  }
  std::vector<engine::Json> Received(const std::string& func = "") {
    std::lock_guard lock(mutex);
    std::vector<engine::Json> found;
    for (auto& body : received)
      if (func.empty() || body.value("func", "") == func) found.push_back(body);
    return found;
  }
  bool Until(const std::function<bool()>& done, double seconds = 40) { return StepUntil(frames, done, seconds); }
  // Frames until no listed request is pending.
  bool Settle() {
    return Until([] { return Vorlane::NetworkLoader::CheckServerWork(); });
  }

  static void Reply(httplib::Response& out, const engine::Json& body, int status = 200) {
    out.status = status;
    out.set_content(engine::DumpJson(body), "application/json");
  }
  // Ends the connection before the reply is whole: a transport failure.
  static void Cut(httplib::Response& out) {
    out.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
  }

  TempFolder folder;
  LoopbackServer server;
  Frames frames;
  engine::net::Client client{frames.runtime()};
  engine::store::Store store{folder.path() / "data"};
  engine::Ref<Vorlane::SystemManager> system;
  engine::Ref<Vorlane::NetworkLoader> network;
  engine::Ref<Vorlane::UserManager> user;
  std::string lastContentType;
  engine::Json texts = engine::Json::object();

 private:
  void Serve(const httplib::Request& in, httplib::Response& out) {
    auto body = engine::ParseJson(in.body).value_or(engine::Json());
    Answer answer;
    {
      std::lock_guard lock(mutex);
      received.push_back(body);
      lastContentType = in.get_header_value("Content-Type");
      if (auto it = answers.find(body.value("func", "")); it != answers.end()) answer = it->second;
    }
    if (answer)
      answer(body, out);
    else
      Reply(out, {{"result", 1}});
  }
  std::mutex mutex;
  std::map<std::string, Answer> answers;
  std::vector<engine::Json> received;
};

}  // namespace vorlane::test
