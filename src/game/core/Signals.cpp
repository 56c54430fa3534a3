#include "game/core/Signals.h"

#include <map>

#include "engine/core/Log.h"

namespace Vorlane {
namespace {

struct Listeners {
  std::map<int, SignalListener> byId;
  int next = 1;
};

Listeners& listeners() {
  static Listeners instance;
  return instance;
}

}  // namespace

int AddSignalListener(SignalListener listener) {
  auto& all = listeners();
  all.byId.emplace(all.next, std::move(listener));
  return all.next++;
}

void RemoveSignalListener(int id) { listeners().byId.erase(id); }

void SendSignal(std::string_view category, std::string_view name, std::string_view message) {
  engine::log::Info("signal ({}, {}, {})", category, name, message);
  Signal signal{std::string(category), std::string(name), std::string(message)};
  // A listener may add or remove listeners while it hears the signal.
  auto copy = listeners().byId;
  for (auto& [id, listener] : copy) listener(signal);
}

}  // namespace Vorlane
