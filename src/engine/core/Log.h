#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

// The engine's log: plain lines to standard error, and to whoever listens (the driver's error list,
// the test fixture that fails a test on an error line).
namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view line);

template <class... A>
void Debug(fmt::format_string<A...> format, A&&... args) {
  Write(Level::Debug, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Info(fmt::format_string<A...> format, A&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Warning(fmt::format_string<A...> format, A&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> format, A&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<A>(args)...));
}

using Sink = std::function<void(Level, std::string_view)>;

// Listeners hear every line at or above the threshold; the id removes them again.
int AddSink(Sink sink);
void RemoveSink(int id);
// Lines below this level reach neither standard error nor the sinks. Default: Info.
void SetThreshold(Level level);

// Lines written on a thread while a Holding stands on it are kept in its list instead of heard: work
// off the main thread logs through one, and the main thread says the lines when it takes the result.
struct HeldLine {
  Level level;
  std::string line;
};
class Holding {
 public:
  explicit Holding(std::vector<HeldLine>& into);
  ~Holding();
  Holding(const Holding&) = delete;
  Holding& operator=(const Holding&) = delete;

 private:
  std::vector<HeldLine>* previous_;
};
void Say(const std::vector<HeldLine>& lines);

// Logs an exception that ended one piece of work (an update, a routine, an action) as an error line.
void Exception(std::string_view where, const std::exception_ptr& error);

}  // namespace engine::log
