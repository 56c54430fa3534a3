#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"

namespace Vorlane {

class AdventureRewardData;
class ImageRequireDownload;

// One reward of the list: its picture and "name (quantity)".
class AdventureReward : public engine::Component {
 public:
  engine::Ref<ImageRequireDownload> imageDownloader;
  std::shared_ptr<AdventureRewardData> rewardData;
  engine::Ref<engine::text::Label> text;

  void Init(std::shared_ptr<AdventureRewardData> data);
  void setItemUI();
};

// A read-only list of item rewards; whoever opens it sets rewardDatas first.
class PopupAdventureReward : public engine::Component {
 public:
  static inline std::vector<std::shared_ptr<AdventureRewardData>> rewardDatas;

  std::vector<engine::Ref<AdventureReward>> rewards;
  // Makes one more slot when the list outnumbers those laid out; unset: the slots bound the list.
  std::function<engine::Ref<AdventureReward>()> makeElement;

  void InitPopup(const std::vector<std::shared_ptr<AdventureRewardData>>& list);

 protected:
  void OnEnable() override { InitPopup(rewardDatas); }
};

// The countdown before an interstitial ad in the story scene: 3.2 s, then the popup hides and the ad
// shows when the episode allows ads. A popup counts down once.
class PopupAdvertisementShow : public engine::Component {
 public:
  static constexpr float kSeconds = 3.2f;
  static constexpr std::string_view kPopupKey = "QuillPopupAdvertisementShow";

  bool isTimerOn = false;
  engine::Ref<engine::text::Label> textTimer;
  float timer = 0;
  float maxTimer = 0;

  void StartTimer();
  void Hide();

 private:
  engine::Routine CountDown();
};

}  // namespace Vorlane
