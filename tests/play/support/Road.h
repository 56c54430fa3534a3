#pragma once

// The whole game on the main road, launch → lobby → an episode → its end → lobby, played by a reader
// who answers every popup, retries what the screen offers and taps through the story, against the
// local server behind a proxy that can misbehave. Include only from test programs that link
// cpp-httplib.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/gfx/Window.h"
#include "game/core/UserManager.h"
#include "play/support/FaultProxy.h"
#include "server/Database.h"
#include "server/LocalServer.h"
#include "support/Sample.h"
#include "support/TempFolder.h"

namespace vorlane::test {

// The first episode of the sample, the one a newcomer reads.
constexpr int kFirstEpisode = 101;

// A running game that takes the driver's commands: in this process, or a vorlane-drive of its own
// that can be killed.
class Game {
 public:
  virtual ~Game() = default;
  virtual engine::Json Execute(const std::string& line) = 0;
  // The player asked to quit (the home's back key, then yes).
  virtual bool QuitAsked() { return false; }
};

class InProcessGame : public Game {
 public:
  InProcessGame(const std::filesystem::path& data, const std::string& server, uint64_t seed) {
    auto manual = std::make_unique<engine::ManualClock>(engine::DateTime::FromFields(2026, 3, 5, 9));
    clock_ = manual.get();
    Vorlane::Options options;
    options.dataDir = data.string();
    options.server = server;
    app_ = std::make_unique<Vorlane::App>(Vorlane::AppSetup{
        .options = options, .visible = false, .silent = true, .clock = std::move(manual), .seed = seed});
    driver_ = std::make_unique<Vorlane::Driver>(*app_, *clock_, false);
  }
  ~InProcessGame() override {
    // As a closed window: the driver, then the game.
    driver_.reset();
    app_.reset();
  }
  engine::Json Execute(const std::string& line) override { return driver_->Execute(line); }
  bool QuitAsked() override { return app_->window().quitRequested(); }
  Vorlane::App& app() { return *app_; }

 private:
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<Vorlane::App> app_;
  std::unique_ptr<Vorlane::Driver> driver_;
};

// vorlane-drive in a process of its own, which a test may kill as the system would: no shutdown, no
// flush, nothing.
class DriveProcess : public Game {
 public:
  DriveProcess(const std::filesystem::path& data, const std::string& server, uint64_t seed) {
    auto program = std::filesystem::canonical("/proc/self/exe").parent_path() / "vorlane-drive";
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipes");
    std::vector<std::string> args = {
        program.string(), "--server",           server, "--data", data.string(), "--seed", std::to_string(seed),
        "--now",          "2026-03-05 09:00:00"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("cannot start " + program.string());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toGame_ = fdopen(in[1], "w");
    fromGame_ = fdopen(out[0], "r");
  }
  ~DriveProcess() override {
    if (pid_ <= 0) return;
    // The end of its input closes it as a window closes.
    fclose(toGame_);
    int status = 0;
    waitpid(pid_, &status, 0);
    fclose(fromGame_);
  }
  engine::Json Execute(const std::string& line) override {
    if (pid_ <= 0) return engine::Json{{"error", "killed"}};
    fprintf(toGame_, "%s\n", line.c_str());
    fflush(toGame_);
    std::string answer;
    for (int c; (c = fgetc(fromGame_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
    auto json = engine::ParseJson(answer);
    return json ? *json : engine::Json{{"error", "no answer: " + answer}};
  }
  // Ends it at once, whatever it is doing.
  void Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    fclose(toGame_);
    fclose(fromGame_);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* toGame_ = nullptr;
  FILE* fromGame_ = nullptr;
};

class Road {
 public:
  TempFolder serverData, data;
  std::unique_ptr<server::LocalServer> local;
  std::unique_ptr<FaultProxy> proxy;
  std::unique_ptr<Game> game;
  engine::Json screen;
  // Every popup the reader answered, with its texts, for the test to read.
  std::vector<std::string> popupsAnswered;

  explicit Road(uint64_t seed = 1, bool launch = true) : seed_(seed) {
    local = std::make_unique<server::LocalServer>(server::ServerOptions{serverData.path(), BuiltSample(), 0});
    proxy = std::make_unique<FaultProxy>(local->port());
    if (launch) Launch();
  }
  ~Road() {
    // The game goes before the servers it talks to; the proxy before the server behind it.
    Close();
    proxy.reset();
    local.reset();
  }
  Road(const Road&) = delete;

  // Starts the game in this process on the data folder as it is.
  void Launch() { game = std::make_unique<InProcessGame>(data.path(), proxy->Url(), seed_); }
  // Starts the game as a process of its own, on the data folder as it is.
  DriveProcess& LaunchProcess() {
    auto process = std::make_unique<DriveProcess>(data.path(), proxy->Url(), seed_);
    auto& ref = *process;
    game = std::move(process);
    return ref;
  }
  // Ends the game as a closed window does.
  void Close() { game.reset(); }

  engine::Json Do(const std::string& line) {
    engine::Json answer = game->Execute(line);
    if (answer.contains("error")) ADD_FAILURE() << line << ": " << answer.dump();
    return answer;
  }
  void Step(double seconds) { Do("step " + std::to_string(seconds)); }
  void TapAt(double x, double y) { Do("tap " + std::to_string(x) + " " + std::to_string(y)); }

  const engine::Json& Look() {
    screen = Do("screen");
    for (auto& error : screen["errors"]) errors.push_back(error.get<std::string>());
    return screen;
  }
  bool Showing(const std::string& list, const std::string& name) {
    for (auto& item : screen[list])
      if (item == name) return true;
    return false;
  }
  std::optional<engine::Json> Node(const std::string& name, bool tappableOnly = true) {
    for (auto& node : screen["nodes"])
      if (node["name"] == name && (!tappableOnly || node["tappable"])) return node;
    return std::nullopt;
  }
  std::string TextOf(const std::string& name) {
    auto node = Node(name, false);
    return node ? (*node)["text"].get<std::string>() : std::string();
  }
  void TapNode(const engine::Json& node) {
    auto& r = node["rect"];
    TapAt(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
  }
  bool Tap(const std::string& name) {
    auto node = Node(name);
    if (!node) return false;
    TapNode(*node);
    return true;
  }

  // One move of the reader; false when the road is done (back in the lobby after the end).
  bool Advance() {
    Look();
    if (!screen["popups"].empty()) {
      AnswerPopup();
    } else if (Tap("OnClickRetry")) {  // the launch is stuck and says so
      ++retries;
    } else if (screen["scene"] == "MainLobby") {
      if (sawEnd && EpisodeCleared()) return false;
      // A reader who closed the name entry is told, in the game's language, to choose a name first: the
      // top bar's name opens the entry again.
      bool nameless = Vorlane::UserManager::main && Vorlane::UserManager::main->gameName.empty();
      // Away from home (a page the monkey left open) the back key leads home.
      if (!(nameless && Tap("OnClickName")) && !Tap("OnClickPlay")) {
        if (!Node("OnClickPlay", false)) Do("key Escape");
        Step(0.5);
      }
    } else if (screen["scene"] == "Game") {
      if (Tap("OnClickReturnLobby")) {
        sawEnd = true;
      } else if (Tap("AnswerPhoneButton")) {
      } else if (Node("OnClickButton") || Node("OnClickImageSelection")) {
        // The cards from the last one up, once all have come in, so that the route does not hang on how
        // fast a reply came: a locked card (a key item the reader lacks) does not answer, and the next
        // one up is tried.
        std::vector<engine::Json> cards;
        std::string panel;
        for (auto& node : screen["nodes"])
          if ((node["name"] == "OnClickButton" || node["name"] == "OnClickImageSelection") && node["tappable"]) {
            cards.push_back(node);
            panel += node["text"].get<std::string>() + "|";
          }
        if (panel != lastPanel) {
          lastPanel = panel;
          choiceTurn = 0;
          Step(2.5);
          return true;
        }
        TapNode(cards[cards.size() - 1 - choiceTurn++ % cards.size()]);
      } else if (Showing("views", "ViewGame")) {
        TapAt(270, 420);  // the stage, clear of the menu and the bubbles' buttons
      }
    }
    Step(0.25);
    return true;
  }

  // Plays until the road is done or this much game time has gone.
  bool PlayRoad(double seconds = 900) {
    double until = Now() + seconds;
    while (Now() < until)
      if (!Advance()) return true;
    return false;
  }

  // Plays as the reader until the condition holds on the screen.
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    double until = Now() + seconds;
    while (Now() < until) {
      Look();
      if (done()) return true;
      if (!Advance()) return done();
    }
    return false;
  }

  double Now() { return Do("step 0")["time"].get<double>(); }

  // The server's record of the newcomer's progress, read from its own database.
  struct Progress {
    bool cleared = false;
    int choices = 0, abilityGrants = 0, itemGrants = 0, gallery = 0;
    bool operator==(const Progress&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Progress& p) {
      return out << "{cleared " << p.cleared << ", choices " << p.choices << ", abilities " << p.abilityGrants
                 << ", items " << p.itemGrants << ", gallery " << p.gallery << "}";
    }
  };
  // What the first episode leaves on the server for a reader who takes the first card of every choice.
  static Progress FirstEpisodeProgress() {
    return {.cleared = true, .choices = 2, .abilityGrants = 2, .itemGrants = 1, .gallery = 2};
  }
  Progress ServerProgress() {
    server::Database db(serverData.path() / "server.sqlite");
    auto count = [&](const char* sql) {
      return static_cast<int>(db.QueryInt(sql, int64_t{kFirstEpisode}).value_or(0));
    };
    Progress p;
    p.cleared = count("SELECT COUNT(*) FROM cleared WHERE episode_id = ?") > 0;
    p.choices = count("SELECT COUNT(*) FROM choices WHERE episode_id = ?");
    p.abilityGrants = count("SELECT COUNT(*) FROM ability_grants WHERE episode_id = ?");
    p.itemGrants = count("SELECT COUNT(*) FROM item_grants WHERE episode_id = ?");
    p.gallery = count("SELECT COUNT(*) FROM gallery WHERE ? > 0");
    return p;
  }
  bool EpisodeCleared() { return ServerProgress().cleared; }

  std::vector<std::string> errors;
  int retries = 0;
  bool sawEnd = false;

 private:
  void AnswerPopup() {
    std::string key = screen["popups"].back();
    std::string texts;
    for (auto& node : screen["nodes"])
      if (!node["text"].get<std::string>().empty()) texts += node["text"].get<std::string>() + " | ";
    popupsAnswered.push_back(key + ": " + texts);
    if (key == "QuillPopupUserName") {
      if (TextOf("general_inputField") != "Mira") {
        Tap("general_inputField");
        Do("key Backspace");
        Do("type Mira");
      }
      Tap("OnClickSubmit");
      return;
    }
    // The front popup's own buttons: yes, then the only one, then close.
    for (const char* button : {"positive", "close", "negative"})
      if (Tap(button)) return;
    Do("key Escape");
  }

  uint64_t seed_;
  size_t choiceTurn = 0;
  std::string lastPanel;
};

}  // namespace vorlane::test
