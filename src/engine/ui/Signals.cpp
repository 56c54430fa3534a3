/*
 * Routes signals from senders to receivers through one shared Hub. Send logs the signal, delivers
 * it to the stream of its category and name if there is one, then to the listeners of everything.
 * Streams come into being when Stream first asks for them, not when a signal is sent.
 */
#include "engine/ui/Signals.h"

#include "engine/core/Log.h"

namespace engine::ui {
namespace {

struct Hub {
  std::map<std::pair<std::string, std::string>, SignalStream> streams;
  SignalStream all;
};

Hub& hub() {
  static Hub instance;
  return instance;
}

}  // namespace

int SignalStream::Connect(Receiver receiver) {
  // Ids are counted per stream, so one is only meaningful to the stream that issued it.
  int id = next_++;
  receivers_.emplace(id, std::move(receiver));
  return id;
}

void SignalStream::Disconnect(int id) { receivers_.erase(id); }

void SignalStream::Deliver(const Signal& signal) {
  // A copy: a receiver may connect or disconnect others (or itself) while it runs.
  auto receivers = receivers_;
  // A receiver connected during delivery first hears the next signal.
  for (auto& [id, receiver] : receivers) receiver(signal);
  std::erase_if(receivers_, [](const auto& entry) { return !entry.second; });
}

void Signals::Send(std::string category, std::string name, std::string message, std::any value) {
  Send(Signal{std::move(category), std::move(name), std::move(message), std::move(value)});
}

void Signals::Send(const Signal& signal) {
  log::Debug(">> signal {}/{} {}", signal.category, signal.name, signal.message);
  auto found = hub().streams.find({signal.category, signal.name});
  if (found != hub().streams.end()) found->second.Deliver(signal);
  hub().all.Deliver(signal);
}

SignalStream& Signals::Stream(const std::string& category, const std::string& name) {
  // Map entries stay in place as others are added, so the returned reference remains valid.
  return hub().streams[{category, name}];
}

int Signals::AddListener(SignalStream::Receiver listener) { return hub().all.Connect(std::move(listener)); }
void Signals::RemoveListener(int id) { hub().all.Disconnect(id); }

}  // namespace engine::ui
