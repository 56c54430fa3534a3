/*
 * Turns text commands into input and frames of the running game, and answers in JSON. Execute
 * splits the line, checks the arguments and calls the method of that command. Input commands push
 * events into the runtime's input and then run frames, and game time moves only in Frame. Errors
 * logged along the way collect in errors_ until Screen hands them out.
 */
#include "drive/Driver.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "app/App.h"
#include "drive/ScreenReport.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Window.h"
#include "engine/scene/Runtime.h"

namespace Vorlane {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kDragSeconds = 0.2;

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The whole word must be a finite number: "1.5x" fails because parsing stops before the end, and
// "inf" parses but is refused by isfinite.
bool ReadNumber(const std::string& text, double& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

engine::Json Error(std::string message) { return engine::Json{{"error", std::move(message)}}; }

}  // namespace

Driver::Driver(App& app, engine::ManualClock& clock, bool draw)
    : app_(app), clock_(clock), report_(std::make_unique<ScreenReport>(app)) {
  app_.display().drawInFrames = draw;
  app_.display().finishFrames = draw;
  // Keeps only lines of level Error. Those logged before the driver was built are not in its
  // reports.
  logSink_ = engine::log::AddSink([this](engine::log::Level level, std::string_view line) {
    if (level == engine::log::Level::Error) errors_.push_back(std::string(line));
  });
}

// The sink holds a pointer to this driver and writes to errors_, so it has to be removed before
// the members go.
Driver::~Driver() { engine::log::RemoveSink(logSink_); }

// In a window 960 high, y 100 from the top becomes 860 from the bottom.
float Driver::FlipY(double y) const { return static_cast<float>(app_.window().size().y - y); }

// The clock moves first, so the frame already sees the new time. The wait comes last, giving
// transfers started in this frame a chance to progress; with nothing under way it returns at once.
void Driver::Frame() {
  clock_.Advance(kFrame);
  app_.Frame();
  app_.WaitForBackground(kFrame);
}

void Driver::Step(double seconds) {
  // Rounds to the nearest frame: 0.5 seconds runs 30, 0.01 runs one, and 0.005 runs none.
  for (long n = std::lround(seconds / kFrame); n > 0; --n) Frame();
}

void Driver::Tap(double x, double y) {
  glm::vec2 at{static_cast<float>(x), FlipY(y)};
  auto& input = app_.runtime().input();
  input.Push(engine::PointerEvent{engine::PointerEvent::Kind::Press, at});
  // A frame between press and release lets the game see the pointer held down before it is lifted.
  Frame();
  input.Push(engine::PointerEvent{engine::PointerEvent::Kind::Release, at});
  Frame();
}

void Driver::Drag(double x1, double y1, double x2, double y2) {
  auto& input = app_.runtime().input();
  glm::vec2 from{static_cast<float>(x1), FlipY(y1)};
  glm::vec2 to{static_cast<float>(x2), FlipY(y2)};
  input.Push(engine::PointerEvent{engine::PointerEvent::Kind::Press, from});
  Frame();
  // 0.2 seconds make 12 moves, so a drag from x 100 to 220 advances 10 pixels a frame. The last
  // move has t = 1 and lands on the target before the release; with press and release the drag
  // takes 14 frames.
  int frames = static_cast<int>(std::lround(kDragSeconds / kFrame));
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / frames;
    input.Push(engine::PointerEvent{engine::PointerEvent::Kind::Move, from + (to - from) * t});
    Frame();
  }
  input.Push(engine::PointerEvent{engine::PointerEvent::Kind::Release, to});
  Frame();
}

void Driver::Key(const std::string& name) {
  auto& input = app_.runtime().input();
  input.Push(engine::KeyEvent{name, true});
  Frame();
  input.Push(engine::KeyEvent{name, false});
  Frame();
}

void Driver::Type(const std::string& text) {
  app_.runtime().input().Push(engine::TextEvent{engine::TextEvent::Kind::Commit, text});
  Frame();
}

engine::Json Driver::Screen() {
  engine::Json screen = report_->Take();
  // The report leaves its errors empty for this line to fill. Swapping in a new array means each
  // error is reported once.
  screen["errors"] = std::exchange(errors_, engine::Json::array());
  return screen;
}

bool Driver::Shot(const std::string& path) {
  // A runtime that has not changed may have nothing to redraw, so the picture is marked stale
  // before it is saved.
  app_.runtime().MarkChanged();
  return app_.display().SaveShot(path);
}

engine::Json Driver::Execute(std::string_view line) {
  auto words = Words(line);
  if (words.empty()) return Error("empty command");
  const std::string& command = words[0];
  // Succeeds only when exactly this many words follow the command and all are numbers, so surplus
  // arguments are refused too.
  auto numbers = [&](size_t count, std::vector<double>& out) {
    if (words.size() != count + 1) return false;
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
      if (!ReadNumber(words[i + 1], out[i])) return false;
    return true;
  };
  std::vector<double> n;
  if (command == "step") {
    if (!numbers(1, n) || n[0] < 0) return Error("usage: step SECONDS");
    Step(n[0]);
  } else if (command == "tap") {
    if (!numbers(2, n)) return Error("usage: tap X Y");
    Tap(n[0], n[1]);
  } else if (command == "drag") {
    if (!numbers(4, n)) return Error("usage: drag X1 Y1 X2 Y2");
    Drag(n[0], n[1], n[2], n[3]);
  } else if (command == "key") {
    if (words.size() != 2) return Error("usage: key NAME");
    Key(words[1]);
  } else if (command == "type") {
    // The rest of the line, as typed, spaces included.
    size_t at = line.find("type");
    // Only whitespace can precede the command word, so the first "type" found is the command
    // itself, even if the text repeats it. One space is dropped as separator: with two, the text
    // starts with a space.
    std::string_view rest = line.substr(at + 4);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    Type(std::string(rest));
  } else if (command == "screen") {
    if (words.size() != 1) return Error("usage: screen");
    return Screen();
  } else if (command == "shot") {
    if (words.size() != 2) return Error("usage: shot FILE");
    if (!Shot(words[1])) return Error("could not save " + words[1]);
  } else {
    return Error("unknown command: " + command);
  }
  // The time is read after the command's frames have run, so it includes them.
  return engine::Json{{"ok", true}, {"time", app_.runtime().time().time}};
}

}  // namespace Vorlane
