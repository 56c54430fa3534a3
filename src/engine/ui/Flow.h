#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/scene/Component.h"
#include "engine/ui/Signals.h"

namespace engine::ui {

// One line of a flow table: on the signal (category, name), hide these views, show those, then load a
// scene and run an action. An empty message matches any message.
struct FlowStep {
  std::string category;
  std::string name;
  std::vector<std::string> show;
  std::vector<std::string> hide;
  std::string message;
  std::string scene;
  Action<const Signal&> then;
};

// The scene's navigation as data: which views each signal shows and hides. It listens while it is
// enabled; every matching line runs, in table order.
//
//   flow->steps = {
//       {.category = "Common", .name = "Shop", .show = {"ViewShop"}, .hide = {"ViewLobby"}},
//       {.category = "Common", .name = "GameBegin", .scene = "Intermission"},
//   };
class Flow : public Component {
 public:
  std::vector<FlowStep> steps;

  // What the table does with one signal; the flow calls it for every signal sent while it listens.
  void Handle(const Signal& signal);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
};

}  // namespace engine::ui
