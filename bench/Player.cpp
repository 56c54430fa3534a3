#include "Player.h"

#include <fmt/format.h>

namespace bench {

using engine::Json;

namespace {
// The lower middle of the story, where no control stands (window pixels at 540x960).
constexpr double kStoryX = 270, kStoryY = 750;
// Game time to reach the lobby at all, and half seconds with nothing over it before it counts as home.
constexpr int kArriveSeconds = 120, kQuietSteps = 10;
}  // namespace

void Player::Step(double seconds) { Do(fmt::format("step {}", seconds)); }

const Json& Player::Look() { return screen_ = Do("screen"); }

bool Player::Showing(const char* list, const std::string& name) {
  for (auto& item : Look()[list])
    if (item == name) return true;
  return false;
}

bool Player::StepUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += 0.5) {
    if (done()) return true;
    Step(0.5);
  }
  return done();
}

bool Player::Tap(const std::string& name, double settle) {
  for (auto& node : Look()["nodes"])
    if (node["name"] == name && node["tappable"]) {
      auto& r = node["rect"];
      TapAt(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
      if (settle > 0) Step(settle);
      return true;
    }
  return false;
}

void Player::TapAt(double x, double y) { Do(fmt::format("tap {} {}", x, y)); }

std::vector<Json> Player::Cards() {
  std::vector<Json> cards;
  for (auto& node : Look()["nodes"])
    if ((node["name"] == "OnClickButton" || node["name"] == "OnClickImageSelection") && node["tappable"])
      cards.push_back(node);
  return cards;
}

bool Player::TapChoice(int index) {
  std::vector<Json> cards = Cards();
  if (cards.empty()) return false;
  auto& r = cards[size_t(index) % cards.size()]["rect"];
  TapAt(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
  Step(0.5);
  return true;
}

bool Player::InLobbyHome() {
  Look();
  bool home = false;
  for (auto& view : screen_["views"]) home |= view == "ViewLobby";
  return screen_["scene"] == "MainLobby" && home && screen_["popups"].empty();
}

bool Player::Arrive(bool newcomer) {
  // A newcomer is asked for a name once the lobby has loaded; the notices and the mail come in after
  // it, and the back key closes each. Home is the lobby with nothing over it for a few seconds.
  if (newcomer) {
    if (!StepUntil([&] { return Showing("popups", "QuillPopupUserName"); }, kArriveSeconds)) return false;
    Step(1);
    if (!Tap("general_inputField")) return false;
    Do("type Mira");
    if (!Tap("OnClickSubmit")) return false;
    StepUntil([&] { return !Showing("popups", "QuillPopupUserName"); }, 10);
  }
  for (int quiet = 0, i = 0; i < kArriveSeconds * 2; ++i) {
    Step(0.5);
    if (!Look()["popups"].empty()) {
      Do("key Escape");
      quiet = 0;
    } else if (InLobbyHome() && ++quiet >= kQuietSteps) {
      return true;
    }
  }
  return false;
}

bool Player::EnterEpisode() {
  // Back from an episode, the lobby greys its play button until its entrance has finished.
  if (!StepUntil([&] { return Tap("OnClickPlay"); }, 30)) return false;
  return StepUntil(
      [&] {
        bool story = false, loading = false;
        for (auto& view : Look()["views"]) {
          story |= view == "ViewGame";
          loading |= view == "ViewLoadingGame";
        }
        return screen_["scene"] == "Game" && story && !loading;
      },
      60);
}

bool Player::PlayToEnd(int maxTaps) {
  int choice = 1;
  for (int i = 0; i < maxTaps; ++i) {
    if (Showing("views", "ViewEpisodeEnd")) return true;
    bool tapped = false;
    if (!screen_["popups"].empty())
      for (const char* name : {"positive", "close"})
        if (!tapped) tapped = Tap(name);
    if (!tapped && TapChoice(choice)) {
      tapped = true;
      Step(1);
      // A card that leaves the panel up is locked: the next one, next time.
      choice = Cards().empty() ? 1 : choice + 1;
    }
    if (!tapped) {
      TapAt(kStoryX, kStoryY);
      Step(0.5);
    }
  }
  return false;
}

bool Player::LeaveToLobby() {
  if (!Tap("OnClickReturnLobby")) {
    Do("key Escape");
    Step(0.5);
    if (!Tap("positive")) return false;
  }
  return StepUntil([&] { return InLobbyHome(); }, 60);
}

}  // namespace bench
