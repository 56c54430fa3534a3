#include "game/core/Signals.h"

#include "engine/ui/Signals.h"

namespace Vorlane {

// The game's signals are the interface's: the flow tables and every receiver hear them there.
int AddSignalListener(SignalListener listener) {
  return engine::ui::Signals::AddListener(engine::Action<const engine::ui::Signal&>::Free(
      [listener = std::move(listener)](const engine::ui::Signal& s) { listener({s.category, s.name, s.message}); }));
}

void RemoveSignalListener(int id) { engine::ui::Signals::RemoveListener(id); }

void SendSignal(std::string_view category, std::string_view name, std::string_view message) {
  engine::ui::Signals::Send(std::string(category), std::string(name), std::string(message));
}

}  // namespace Vorlane
