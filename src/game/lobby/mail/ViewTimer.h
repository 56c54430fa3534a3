#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

class ScriptModelMount;

// One character that may stand on the timer view: the model of its lobby costume, mounted the first
// time it shows and kept while the lobby lives, drawn on the layer that the timer's camera films. Its
// first motion loops once it is in, also when the view chose it before the model had come.
class TimerLiveCharacter : public engine::Component {
 public:
  std::string speaker;
  std::string layer;

  bool IsMounted() const;
  // The model's mount, made the first time the character shows.
  const ScriptModelMount* mount() const { return mount_.get(); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnMounted();
  std::shared_ptr<ScriptModelMount> mount_;
};

// The timer rewards: six a day, one falling due every two hours from 08:00 device time, claimed
// together, and up to five rewards for watching a rewarded ad. Both pay the prime currency.
class ViewTimer : public CommonView {
 public:
  static constexpr int kTimerRewardsADay = 6;
  static constexpr int kHoursApart = 2;
  static constexpr int kFirstHour = 8;
  static constexpr int kAdRewardsADay = 5;
  static constexpr int kCurrencyPerReward = 5;
  static constexpr int kRefreshFrames = 10;
  static constexpr float kBarSeconds = 0.3f;

  bool isTimerInit = false;
  engine::Ref<engine::ui::ProgressBar> centerProgressor, timerProgressor, adProgressor;
  engine::Ref<engine::text::Label> textNextTime, textAvailableRewardCount, textTimerRewardCounter, textAdRewardCounter;
  engine::Ref<engine::Node> infoNewStart;
  int currentTimerRewardCount = 0;
  int availableReward = 0;
  float timerProgressorValue = 0, adProgressorValue = 0;
  int64_t timeDiff = 0;  // seconds to the next reward
  engine::DateTime startTime, currentTime, nextRewardTime;
  std::string debugStartTime, debugCurrentTime;
  int startHour = kFirstHour;
  // The characters that may stand on the view; one is chosen at each opening.
  std::vector<engine::Ref<engine::Node>> live2dIllusts;

  void OnStartView() override;
  void OnHideView() override;
  void InitControls();
  std::string GetNextRewardTime();
  void UpdateTimerView();
  void PlayLive2DIllust();
  // Loops the first clip of the model under the node, on layer 0 at priority 3; false while it has none.
  static bool PlayFirstClip(engine::Node& character);

  void OnClickClaimTimerReward();
  void OnFinishedRequestTimerReward(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void OnClickAdvertiseReward();
  void OnCompleteAD(bool rewarded);
  void OnFinishedRequestAdReward(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

 protected:
  void Update() override;

 private:
  // Takes the new balance and announces what came in; false when the reply failed or was refused.
  bool TakeReward(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response,
                  const char* failure);
};

}  // namespace Vorlane
