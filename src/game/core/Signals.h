#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Vorlane {

// Navigation between views: a signal (category, name, message) goes to the interface's signals
// (engine::ui::Signals), where the flow tables and the receivers hear it. A shorthand for game code.
struct Signal {
  std::string category;
  std::string name;
  std::string message;
};

using SignalListener = std::function<void(const Signal&)>;
int AddSignalListener(SignalListener listener);
void RemoveSignalListener(int id);
void SendSignal(std::string_view category, std::string_view name, std::string_view message = "");

}  // namespace Vorlane
