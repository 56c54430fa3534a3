#pragma once

#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// The scene between the story lobby and the story scene: it lets the lobby's pictures and sounds go,
// forgets the lobby's views and loads the scene of the handed episode.
class IntermissionManager : public engine::Component {
 public:
  static constexpr std::string_view kGameScene = "Game";
  static constexpr std::string_view kLobbyScene = "StoryLobby";
  static constexpr float kStepSeconds = 0.2f;

  // Goes on to the story lobby instead of the story scene; nothing sets it yet.
  static inline bool isMovingLobby = false;

 protected:
  void Start() override;

 private:
  engine::Routine Intermission();
};

}  // namespace Vorlane
