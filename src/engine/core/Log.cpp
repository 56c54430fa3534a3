/*
 * Sends a line one of two ways: into the list of the Holding that stands on the calling thread, or
 * past the threshold to standard error and the sinks. Held lines meet the threshold only when Say
 * writes them again. The registry has no lock of its own, so other threads must log through a
 * Holding.
 */
#include "engine/core/Log.h"

#include <exception>
#include <map>
#include <utility>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {
namespace {

struct Registry {
  std::map<int, Sink> sinks;
  int next = 1;
  Level threshold = Level::Info;
  std::shared_ptr<spdlog::logger> out = [] {
    auto logger = spdlog::stderr_color_st("vorlane");
    logger->set_pattern("%H:%M:%S.%e %^%L%$ %v");
    // Lets everything through, so that the threshold in Write alone decides.
    logger->set_level(spdlog::level::trace);
    return logger;
  }();
};

Registry& registry() {
  static Registry instance;
  return instance;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warning:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

thread_local std::vector<HeldLine>* holding = nullptr;

}  // namespace

void Write(Level level, std::string_view line) {
  if (holding) {
    holding->push_back({level, std::string(line)});
    return;
  }
  auto& r = registry();
  if (level < r.threshold) return;
  // The line goes in as an argument, so braces in it are not read as format fields.
  r.out->log(ToSpd(level), "{}", line);
  // A sink may remove itself or add another while it hears the line.
  auto sinks = r.sinks;
  for (auto& [id, sink] : sinks) sink(level, line);
}

int AddSink(Sink sink) {
  auto& r = registry();
  r.sinks.emplace(r.next, std::move(sink));
  return r.next++;
}

void RemoveSink(int id) { registry().sinks.erase(id); }

// Remembers the outer list, so Holdings nest; they must end in reverse order, on the thread that
// made them.
Holding::Holding(std::vector<HeldLine>& into) : previous_(std::exchange(holding, &into)) {}
Holding::~Holding() { holding = previous_; }

void Say(const std::vector<HeldLine>& lines) {
  for (auto& [level, line] : lines) Write(level, line);
}

void SetThreshold(Level level) { registry().threshold = level; }

void Exception(std::string_view where, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Write(Level::Error, fmt::format("exception in {}: {}", where, e.what()));
  } catch (...) {
    Write(Level::Error, fmt::format("exception in {}: unknown", where));
  }
}

}  // namespace engine::log
