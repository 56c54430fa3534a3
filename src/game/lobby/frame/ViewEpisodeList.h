#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

class EpisodeData;

// One row of the episode list: the title and a mark for how it can be read.
class EpisodeListElement : public engine::Component {
 public:
  std::shared_ptr<EpisodeData> currentEpisode;
  engine::Ref<engine::text::Label> textEpisodeTitle;
  engine::Ref<engine::Node> free, payGroup, lockIcon;
  bool isFree = false;

  void InitElement(std::shared_ptr<EpisodeData> episode);
  // Offers to start the story over from an episode already reached.
  void OnClickElement();
};

// The chapters of the main story, one row each, and the one being read.
class ViewEpisodeList : public CommonView {
 public:
  std::vector<engine::Ref<EpisodeListElement>> listEpisodeElement;
  engine::Ref<engine::text::Label> textCurrentEpisodeTitle;
  engine::Ref<engine::ui::ScrollView> rect;
  // Makes another row when the story has more chapters than rows (the scene's builder sets it).
  std::function<engine::Ref<EpisodeListElement>()> makeElement;

  void OnStartView() override;
  void OnHideView() override;
};

}  // namespace Vorlane
