#pragma once

#include <any>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Action.h"

namespace engine::ui {

// A named event of the interface: (category, name) says what happened, the message carries a word of
// detail, and a value may ride along (a record the receiver needs).
struct Signal {
  std::string category;
  std::string name;
  std::string message;
  std::any value;

  bool HasValue() const { return value.has_value(); }
  // The value as T, or null when there is none or it is of another type.
  template <class T>
  const T* ValueAs() const {
    return std::any_cast<T>(&value);
  }
};

// All signals of one (category, name). A receiver connects when its object starts and disconnects when
// it is disabled; an Action bound to an object that is gone is skipped anyway.
class SignalStream {
 public:
  using Receiver = Action<const Signal&>;
  int Connect(Receiver receiver);
  void Disconnect(int id);
  size_t ReceiverCount() const { return receivers_.size(); }

 private:
  friend class Signals;
  // Delivers, then forgets receivers whose owner has gone.
  void Deliver(const Signal& signal);
  std::map<int, Receiver> receivers_;
  int next_ = 1;
};

// The hub: every signal sent goes to its stream's receivers, then to the listeners of all signals (the
// flow tables, the driver's record of what was sent). Delivery is immediate, on the sender's stack.
class Signals {
 public:
  static void Send(std::string category, std::string name, std::string message = {}, std::any value = {});
  static void Send(const Signal& signal);
  static SignalStream& Stream(const std::string& category, const std::string& name);
  // Hears every signal; returns an id for RemoveListener.
  static int AddListener(SignalStream::Receiver listener);
  static void RemoveListener(int id);
};

}  // namespace engine::ui
