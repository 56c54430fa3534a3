#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace Vorlane {

class EpisodeData;

// One row of the developer episode list: an episode of the project, started as a new game whatever
// its unlock state.
class DevEpisodeRow : public engine::Component {
 public:
  std::shared_ptr<EpisodeData> episodeData;
  engine::Ref<engine::text::Label> textTitle;
  // The popup that holds the row; it closes before the episode starts.
  engine::Ref<engine::Node> parentPopup;

  // Shows the row with the episode's title as the lists write it.
  void InitDevRow(std::shared_ptr<EpisodeData> episode, engine::Ref<engine::Node> parent);
  // The row's button.
  void OnClickRow();
  // Hands the episode to the lobby, which starts the story scene on it as a new game.
  void SuperUserEpisodeStart();
};

}  // namespace Vorlane
