#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"

// The one look of the test scenes: a bar with the component's name, the stage where its models and
// pictures show, the keys it reads, its buttons, and the last lines of the log.
namespace Vorlane::lab {

using engine::Node;
using engine::Ref;

// The latest log lines since the scene began, newest last, in a label; the log is what the test
// components produce.
class LabLog : public engine::Component {
 public:
  static constexpr size_t kLines = 11;
  Ref<engine::text::Label> label;
  // A copy: lines may come from the engine's workers.
  std::deque<std::string> lines() const;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  int sink_ = 0;
  bool dirty_ = false;
};

// Keeps the stage camera's viewport on a node of the canvas, so that the world shows in that box
// whatever the window's shape.
class StageViewport : public engine::Component {
 public:
  Ref<engine::gfx::Camera> camera;
  Ref<Node> box;

 protected:
  void LateUpdate() override;
};

// The game-server client's address, which the title's start-up sets in the game: the test scenes start
// without it, and one of them reports a failure to the game server.
class LabStart : public engine::Component {
 protected:
  void Start() override;
};

// The back key and the bar's back button: leave the scene.
class LabBack : public engine::Component, public engine::ui::BackHandler {
 public:
  engine::Callback action;
  bool OnBack() override;
};

struct Key {
  std::string_view key;  // as the keyboard names it
  std::string_view does;
};

struct FrameOptions {
  std::string_view title;  // the component's name
  std::vector<Key> keys;   // none: the keys card says so
  // Rows of two buttons; the stage takes what they leave.
  int buttonRows = 2;
};

struct LabFrame {
  Ref<Node> root;
  // World space at the stage's centre, seen by `camera` through the stage box.
  Ref<Node> world;
  Ref<engine::gfx::Camera> camera;
  // The interface canvas and the stage's box on it, for what the scene shows on the canvas.
  Ref<Node> canvas;
  Ref<Node> stage;
  // A grid of buttons below the keys.
  Ref<Node> buttons;
  Ref<LabLog> log;
  // What the back key and the bar's back button do: by default, close the lab.
  Ref<LabBack> back;
};

// The test scene built before the one now, for the way back from "Sample".
const std::string& PreviousTestScene();

// Builds the frame on a scene's root, with the game's system objects (made once and kept), so that
// the components find the clients and the texts they use.
LabFrame BuildLabFrame(Node& root, const FrameOptions& options);
// A button of the grid, named after the operation it calls and labelled with words.
Ref<engine::ui::Button> LabButton(const LabFrame& frame, std::string_view operation, std::string_view words,
                                  engine::Callback action);
// A caption across the bottom of the stage, on a dark pill so that it reads over the models.
Ref<engine::text::Label> StageCaption(const LabFrame& frame, float height = 64);
// A cream card in the middle of the stage with a label inside, for the scenes that show texts; the
// card is the label's parent.
Ref<engine::text::Label> StageCard(const LabFrame& frame, std::string_view name, glm::vec2 size, float fontSize);
// A label on the stage box, for the scenes that show texts.
Ref<engine::text::Label> StageLabel(const LabFrame& frame, std::string_view name, glm::vec2 position, glm::vec2 size,
                                    float fontSize = 30);

}  // namespace Vorlane::lab
