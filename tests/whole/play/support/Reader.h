#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/View.h"
#include "game/core/NetworkLoader.h"
#include "game/core/UserManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"
#include "server/LocalServer.h"
#include "support/Sample.h"
#include "support/TempFolder.h"

namespace vorlane::test {

using engine::Json;

// The error lines of a run, but those that the game writes by design when a reader reads a scene
// again (its ability grants were given on the first reading).
inline std::vector<std::string> Unexpected(const std::vector<std::string>& errors) {
  std::vector<std::string> left;
  for (auto& error : errors)
    if (error.find("RowActionAbility already done") == std::string::npos) left.push_back(error);
  return left;
}

// Which way a reader goes at each choice: the first listed part of a choice's text that is on offer
// is taken; an image panel takes the picture at `image` (in panel order). Without a match the first
// open choice is taken.
struct Route {
  std::vector<std::string> prefer;
  int image = 0;
};

// How a reader moves the story on: a tap for each line; auto play; or the menu's skip wherever the
// scene was read before, and taps elsewhere.
enum class Pace { Taps, Auto, Skip };

// What a read ended on.
struct Reading {
  bool ended = false;                // the end view is up
  bool unrecordedEnd = false;        // the "play again?" confirm of a play that is not recorded
  int episode = 0;                   // the episode that was being read at its end
  std::vector<std::string> cards;    // the texts of the "to be continued" cards closed on the way
  std::vector<std::string> choices;  // the choices taken, by their text (pictures as "image N")
  std::set<int> scenes;              // scene ids that were on stage
  std::set<std::string> refused;     // choices that a tap did not take (locked, or too dear)
  int taps = 0;                      // taps on the story
  int skips = 0;                     // presses of the menu's skip
};

// One row as the story scene played it: seen as the current row in some frame.
struct Played {
  int episode = 0;
  int64_t scriptNo = 0;
  std::string template_;
  bool autoplay = false;  // the row asks for no tap ("autoplay_row")
  bool skipping = false;  // it was current while skip mode was on
  bool hasText = false;   // it has a text of its own to show
  bool tapWait = false;   // it waited for a tap (or for auto play)
  bool passed = false;    // a later row became current, or the episode ended after it
};

// One reader of the sample story: the whole game, as the app assembles it, against the local server,
// on a manual clock, played through the driver's commands as a reader's fingers would.
class Reader {
 public:
  explicit Reader(int width = 540, int height = 960, const std::filesystem::path& dataDir = {})
      : width_(width), height_(height) {
    auto manual = std::make_unique<engine::ManualClock>(engine::DateTime::FromFields(2026, 3, 5, 9));
    clock_ = manual.get();
    Vorlane::Options options;
    options.dataDir = (dataDir.empty() ? data.path() : dataDir).string();
    options.width = width;
    options.height = height;
    options.server = "http://127.0.0.1:" + std::to_string(local.port()) + "/";
    app = std::make_unique<Vorlane::App>(
        Vorlane::AppSetup{.options = options, .visible = false, .silent = true, .clock = std::move(manual)});
    driver = std::make_unique<Vorlane::Driver>(*app, *clock_, false);
    journalHook_ = app->runtime().AddHook(engine::Stage::Tweens, [this] { Journal(); });
  }
  ~Reader() {
    app->runtime().RemoveHook(journalHook_);
    driver.reset();
    app.reset();
  }

  const Json& Look() { return screen = driver->Screen(); }
  bool Showing(const std::string& list, const std::string& name) {
    Look();
    return Shown(list, name);
  }
  // In the last look.
  bool Shown(const std::string& list, const std::string& name) const {
    for (auto& item : screen[list])
      if (item == name) return true;
    return false;
  }
  // Steps until the condition holds, up to the seconds of game time.
  bool StepUntil(const std::function<bool()>& done, double seconds, double step = 0.25) {
    for (double t = 0; t < seconds; t += step) {
      if (done()) return true;
      driver->Step(step);
    }
    return done();
  }
  // The first shown node of that name whose text contains `text`; null when there is none.
  const Json* Find(const std::string& name, const std::string& text = {}, bool tappable = true) {
    Look();
    return Found(name, text, tappable);
  }
  const Json* Found(const std::string& name, const std::string& text = {}, bool tappable = true) const {
    for (auto& node : screen["nodes"])
      if (node["name"] == name && (!tappable || node["tappable"]) &&
          node["text"].get<std::string>().find(text) != std::string::npos)
        return &node;
    return nullptr;
  }
  std::vector<Json> All(const std::string& name) {
    std::vector<Json> found;
    for (auto& node : Look()["nodes"])
      if (node["name"] == name && node["tappable"]) found.push_back(node);
    return found;
  }
  void TapNode(const Json& node) {
    auto& r = node["rect"];
    driver->Tap(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
  }
  // Taps the first tappable control of that name (and text) on screen, then lets half a second pass.
  bool Tap(const std::string& name, const std::string& text = {}) {
    const Json* node = Find(name, text);
    if (!node) return false;
    Json copy = *node;
    TapNode(copy);
    driver->Step(0.5);
    return true;
  }
  std::string TextOf(const std::string& name) {
    const Json* node = Find(name, {}, false);
    return node ? (*node)["text"].get<std::string>() : std::string();
  }
  // With VORLANE_SHOTS=dir, saves what the reader sees now as dir/name.png.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("VORLANE_SHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    driver->Shot((std::filesystem::path(dir) / (name + ".png")).string());
  }
  void Back() {
    driver->Key("Escape");
    driver->Step(0.5);
  }

  // From the first launch to the lobby's home: names the newcomer and closes what the lobby opened.
  void Arrive(const std::string& name = "Mira") {
    ASSERT_TRUE(StepUntil([&] { return Showing("popups", "QuillPopupUserName"); }, 90)) << screen.dump();
    driver->Step(1);
    ASSERT_TRUE(Tap("general_inputField"));
    driver->Type(name);
    ASSERT_TRUE(Tap("OnClickSubmit"));
    ASSERT_TRUE(StepUntil([&] { return !Showing("popups", "QuillPopupUserName"); }, 10));
    Settle();
  }
  // Closes what popups are up with their own buttons (a "close" before a "positive"); one without any
  // (the countdown before an ad) is waited out.
  void ClosePopups() {
    for (int i = 0; i < 60 && !Look()["popups"].empty(); ++i)
      if (!Tap("close") && !Tap("positive")) driver->Step(0.25);
  }
  // Presses a button of the screen once the popups in front of it are closed.
  bool Press(const std::string& name) {
    ClosePopups();
    return Tap(name);
  }
  // Closes the popups the lobby shows on its own (notices, rewards) and waits for the home.
  void Settle() {
    for (int i = 0; i < 8 && !Look()["popups"].empty(); ++i) Back();
    ASSERT_TRUE(Look()["popups"].empty()) << screen.dump();
    // The home takes a tap on "Read" once the lobby's start has finished. What it announces meanwhile
    // or at its end (a side story opened) comes whenever its replies are in, so it is closed as it comes.
    ASSERT_TRUE(StepUntil(
        [&] {
          if (!Look()["popups"].empty()) {
            ClosePopups();
            return false;
          }
          auto* lobby = Vorlane::StoryLobbyManager::main.Get();
          return lobby && lobby->isStartFinished && Shown("views", "ViewLobby") && Found("OnClickPlay");
        },
        30))
        << screen.dump();
  }

  // Game time, in seconds since the start.
  double Now() { return app->runtime().time().time; }

  // The story scene's driver, once it plays.
  static Vorlane::GameManager* Game() {
    return Vorlane::GameManager::main ? Vorlane::GameManager::main.operator->() : nullptr;
  }
  // The play button of the home, and the episode's loading up to its first row.
  void Play() {
    ASSERT_TRUE(Press("OnClickPlay")) << screen.dump();
    WaitForStory();
  }
  // Waits until a story scene other than the one before plays its first row.
  void WaitForStory() {
    ASSERT_TRUE(StepUntil(
        [&] {
          auto* game = Game();
          return game && game != lastStory_ && game->isPlaying && !Showing("views", "ViewLoadingGame") &&
                 !Shown("views", "ViewEpisodeEnd");
        },
        90))
        << screen.dump();
    lastStory_ = Game();
  }

  // The story scene's flags, for messages.
  static std::string State() {
    auto* game = Game();
    if (!game) return "no story scene";
    auto row = game->currentRow();
    return "row " + (row ? std::to_string(row->script_no) + " " + row->template_ : std::string("none")) + " hold " +
           std::to_string(game->isActionHold) + " tap " + std::to_string(game->isWaitingScreenTouch) + " choice " +
           std::to_string(game->isSelectionInputWait) + " skip " + std::to_string(game->isSkipping) + " auto " +
           std::to_string(game->isAutoPlay) + " ad " + std::to_string(game->isGameFrontAdvertisementShow) +
           " playing " + std::to_string(game->isPlaying);
  }

  // A tap on the story where no control stands.
  void TapStory() { driver->Tap(width_ * 0.5, height_ * 0.78); }
  // Opens the menu and taps one of its items.
  bool Menu(const std::string& item) {
    // A popup that comes in meanwhile (a picture collected, a grant) takes the tap: close it and try
    // again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      ClosePopups();
      if (!Find(item) && !Tap("OnClickMenuButton")) continue;
      if (Look()["popups"].empty() && Tap(item)) return true;
    }
    return false;
  }

  // Reads on until the end view, the confirm of an unrecorded play, or `stop` holds (checked before
  // each move). Each round moves the story by one tap, one choice or one closed card.
  Reading Read(const Route& route = {}, Pace pace = Pace::Taps, const std::function<bool()>& stop = {},
               double seconds = 900) {
    Reading reading;
    bool cardUp = false;  // the card counts once however long it takes to close
    auto pass = [&](double s) { driver->Step(s); };
    const double start = Now();
    while (Now() - start < seconds) {
      auto* game = Game();
      if (game && game->currentSceneId > 0) reading.scenes.insert(game->currentSceneId);
      if (game && game->currentEpisodeData) reading.episode = game->currentEpisodeData->episodeID;
      Look();
      auto popups = screen["popups"];
      if (popups.empty()) cardUp = false;
      if (!popups.empty()) {
        std::string top = popups.back();
        if (top == "QuillPopupConfirm") {
          reading.unrecordedEnd = true;
          return reading;
        }
        if (top == "QuillPopupToBeContinue" && !cardUp) {
          cardUp = true;
          std::string card;
          for (auto& node : screen["nodes"])
            if (!node["text"].get<std::string>().empty()) card += node["text"].get<std::string>() + " ";
          reading.cards.push_back(card);
        }
        if (!Tap("close") && !Tap("positive")) pass(0.25);
        continue;
      }
      if (Shown("views", "ViewEpisodeEnd") && Found("OnClickReturnLobby")) {
        reading.ended = true;
        pass(1.5);  // its frame has come in: a button does not take a tap while it still grows
        return reading;
      }
      if (stop && stop()) return reading;
      if (game && game->isSelectionInputWait) {
        pass(2.5);  // every card has come in
        std::string tried;
        if (Choose(route, reading, tried)) {
          pass(2.5);
          // A paid choice waits for the server's word, however long that takes: only a choice still on
          // offer once nothing is pending was refused.
          if (!Vorlane::NetworkLoader::CheckServerWork()) {
            StepUntil([] { return Vorlane::NetworkLoader::CheckServerWork(); }, 120);
            pass(2.5);  // a choice bought just now goes the way of a free one
          }
          if (Game() && Game()->isSelectionInputWait && Find("OnClickButton", tried)) {
            reading.refused.insert(tried);
            reading.choices.pop_back();
            for (int i = 0; i < 4 && !screen["popups"].empty(); ++i) Tap("close") || Tap("positive");
          }
        }
        continue;
      }
      if (Found("AnswerPhoneButton")) {
        Tap("AnswerPhoneButton");
        continue;
      }
      if (game && pace == Pace::Skip && game->skipable && !game->isSkipping && !game->isSelectionInputWait &&
          game->isPlaying && game->isWaitingScreenTouch && Menu("SkipScene")) {
        ++reading.skips;
        continue;
      }
      // Auto play is the reader's own setting: a tap on it that a card or an ad took is made again.
      if (game && pace == Pace::Auto && game->isWaitingScreenTouch && !game->isActionHold && !game->isAutoPlay &&
          Menu("OnClickAutoPlay")) {
        if (Find("OnClickAutoPlay")) Tap("OnClickMenuButton");
        continue;
      }
      if (game && game->isWaitingScreenTouch && !game->isActionHold && pace != Pace::Auto) {
        TapStory();
        ++reading.taps;
        pass(0.1);
        continue;
      }
      pass(0.1);
    }
    ADD_FAILURE() << "the reading did not end in " << seconds << " s: " << State() << "\n" << screen.dump();
    return reading;
  }

  // Takes the choice that the route prefers among those on screen.
  bool Choose(const Route& route, Reading& reading, std::string& tried) {
    auto texts = All("OnClickButton");
    std::erase_if(texts, [&](const Json& n) { return reading.refused.count(n["text"].get<std::string>()) > 0; });
    if (!texts.empty()) {
      const Json* pick = &texts.front();
      for (auto& want : route.prefer) {
        auto at = std::find_if(texts.begin(), texts.end(), [&](const Json& n) {
          return n["text"].get<std::string>().find(want) != std::string::npos;
        });
        if (at != texts.end()) {
          pick = &*at;
          break;
        }
      }
      tried = (*pick)["text"];
      reading.choices.push_back(tried);
      TapNode(*pick);
      return true;
    }
    auto pictures = All("OnClickImageSelection");
    if (pictures.empty()) return false;
    int index = std::min<int>(route.image, static_cast<int>(pictures.size()) - 1);
    reading.choices.push_back("image " + std::to_string(index));
    TapNode(pictures[index]);
    return true;
  }

  // Every row that was current in some frame, in order. Rows skipped within one frame are missing.
  std::vector<Played> journal;

  TempFolder serverData, data;
  server::LocalServer local{{serverData.path(), BuiltSample(), 0}};
  std::unique_ptr<Vorlane::App> app;
  std::unique_ptr<Vorlane::Driver> driver;
  Json screen;

 private:
  // Once a frame, after the routines: notes the row the story scene plays now.
  void Journal() {
    auto* game = Game();
    if (!game || !game->currentPage) {
      if (!journal.empty() && lastGame_) journal.back().passed = true;
      lastGame_ = nullptr;
      return;
    }
    const Vorlane::ScriptRow* row = game->currentRow().get();
    if (game != lastGame_ || row != lastRow_) {
      if (!journal.empty() && (game == lastGame_ || !game->isPlaying)) journal.back().passed = true;
      lastGame_ = game;
      lastRow_ = row;
      if (!row) return;
      journal.push_back({Vorlane::StoryManager::main ? Vorlane::StoryManager::main->CurrentEpisodeID : 0,
                         row->script_no, row->template_, row->autoplay_row > 0, game->isSkipping,
                         !row->script_data.empty()});
    }
    if (!row || journal.empty()) return;
    if (!game->isPlaying) journal.back().passed = true;
    if (game->isWaitingScreenTouch && !game->isActionHold) journal.back().tapWait = true;
  }
  int journalHook_ = 0;
  const Vorlane::GameManager* lastStory_ = nullptr;
  const Vorlane::GameManager* lastGame_ = nullptr;
  const Vorlane::ScriptRow* lastRow_ = nullptr;
  int width_, height_;
  engine::ManualClock* clock_ = nullptr;
};

}  // namespace vorlane::test
