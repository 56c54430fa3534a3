#pragma once

#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace Vorlane {

class EpisodeData;
class ImageRequireDownload;

// A gallery card that starts a side story: its banner, its title over its summary, and a
// start button that shows whether the episode is unlocked.
class SpecialEpisodeElement : public engine::Component {
 public:
  engine::Ref<ImageRequireDownload> episodeBanner;
  engine::Ref<engine::text::Label> textTitle;
  std::shared_ptr<EpisodeData> specialEpisode;
  engine::Ref<engine::text::Label> textPrice;
  int playPrice = 0;
  engine::Ref<engine::gfx::Image> buttonImage;
  engine::gfx::SpritePtr spriteBeforePurchase, spriteAfterPurchase, spriteLockButton;
  engine::Ref<engine::Node> groupPrice;
  engine::Ref<engine::Node> lockCover;

  void InitSpecialEpisode(std::shared_ptr<EpisodeData> episode);
  void OnClickStartSpecialEpisode();
  void OnClickHint() {}

 private:
  void StartSpecialEpisode();
};

// A card that announces an ending and runs its owner's action when tapped.
class EndingNotification : public engine::Component {
 public:
  std::shared_ptr<EpisodeData> targetEpisode;
  engine::Ref<ImageRequireDownload> episodeBanner;
  engine::Ref<engine::text::Label> textTitle;
  engine::Callback OnClick;

  void SetEndingNotification(std::shared_ptr<EpisodeData> target, engine::Callback click);
  void OnClickEnding();
};

// One line of a mission hint list: a mark when the mission is done, its episode and its count.
class MissionHintElement : public engine::Component {
 public:
  engine::Ref<engine::Node> radioButton;
  engine::Ref<engine::text::Label> episodeTitle, totalCount;

  void InitMissionHint(bool isComplete, const std::string& title, const std::string& count);
};

}  // namespace Vorlane
