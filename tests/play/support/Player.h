#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/core/Json.h"
#include "engine/store/Store.h"
#include "server/Database.h"
#include "server/LocalServer.h"
#include "support/Sample.h"
#include "support/TempFolder.h"

namespace vorlane::test {

using engine::Json;

// The whole game against the local server, played through the driver as a newcomer would.
struct Player {
  vorlane::test::TempFolder serverData, data;
  server::LocalServer local{{serverData.path(), BuiltSample(), 0}};
  engine::ManualClock* clock = nullptr;
  std::unique_ptr<Vorlane::App> app;
  std::unique_ptr<Vorlane::Driver> driver;
  Json screen;

  explicit Player(const std::string& language = {}, int width = 540, int height = 960) : width(width), height(height) {
    auto manual = std::make_unique<engine::ManualClock>(engine::DateTime::FromFields(2026, 3, 5, 9));
    clock = manual.get();
    Vorlane::Options options;
    options.dataDir = data.path().string();
    options.server = "http://127.0.0.1:" + std::to_string(local.port()) + "/";
    options.width = width;
    options.height = height;
    app = std::make_unique<Vorlane::App>(
        Vorlane::AppSetup{.options = options, .visible = false, .silent = true, .clock = std::move(manual)});
    if (!language.empty()) app->store().saveFile().SetString("currentLang", language);
    driver = std::make_unique<Vorlane::Driver>(*app, *clock, false);
  }
  int width, height;

  const Json& Look() { return screen = driver->Screen(); }
  bool Showing(const std::string& list, const std::string& name) {
    for (auto& item : Look()[list])
      if (item == name) return true;
    return false;
  }
  // Steps until the condition holds, up to the seconds of game time.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 0.5) {
      if (done()) return true;
      driver->Step(0.5);
    }
    return done();
  }
  // Taps the first (or the index-th) tappable control of that name on screen.
  bool Tap(const std::string& name, int index = 0) {
    for (auto& node : Look()["nodes"])
      if (node["name"] == name && node["tappable"] && index-- == 0) {
        const auto& r = node["rect"];
        driver->Tap(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
        driver->Step(0.5);
        return true;
      }
    return false;
  }
  // Names a newcomer and closes what the lobby's start opened.
  void Arrive() {
    StepUntil([&] { return Showing("popups", "QuillPopupUserName"); }, 60);
    driver->Step(1);
    if (!Tap("general_inputField")) Tap("ar_inputField");
    driver->Type("Mira");
    Tap("OnClickSubmit");
    StepUntil([&] { return !Showing("popups", "QuillPopupUserName"); }, 10);
    // The notices come once the name is in; whatever has come by then goes with the back key.
    for (int i = 0; i < 8; ++i) {
      driver->Step(0.5);
      if (!Look()["popups"].empty()) Back();
    }
  }
  std::string TextOf(const std::string& name) {
    for (auto& node : Look()["nodes"])
      if (node["name"] == name) return node["text"];
    return {};
  }
  void Back() {
    driver->Key("Escape");
    driver->Step(0.5);
  }
  // The rectangle of the first node of that name on screen; empty when there is none.
  std::vector<double> RectOf(const std::string& name) {
    for (auto& node : Look()["nodes"])
      if (node["name"] == name) return node["rect"].get<std::vector<double>>();
    return {};
  }
  // The balance that the server keeps for the player, read from its own database.
  int64_t ServerEnergy() {
    server::Database db(serverData.path() / "server.sqlite");
    return db.QueryInt("SELECT energy FROM accounts").value_or(-1);
  }
  // The balance that the top bar shows.
  int64_t ShownEnergy() {
    std::string count = TextOf("count");
    return count.empty() ? -1 : std::stoll(count);
  }
  // What a player would find wrong on the screen now: a text cut off, or something beyond its edges.
  std::vector<std::string> Faults() {
    std::vector<std::string> faults;
    for (auto& node : Look()["nodes"]) {
      const auto& r = node["rect"];
      if (node["truncated"]) faults.push_back("cut off: " + node.dump());
      if (r[0].get<double>() < -1 || r[1].get<double>() < -1 || r[0].get<double>() + r[2].get<double>() > width + 1 ||
          r[1].get<double>() + r[3].get<double>() > height + 1)
        faults.push_back("off screen: " + node.dump());
    }
    return faults;
  }
};

}  // namespace vorlane::test
