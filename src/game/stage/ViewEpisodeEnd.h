#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/views/CommonView.h"
#include "game/story/records/EpisodeData.h"

namespace engine::gfx {
class Image;
class CanvasGroup;
}  // namespace engine::gfx
namespace engine::ui {
class Button;
}

namespace Vorlane {

// The view after an episode: the next chapter with its title (active), or the end of the story line
// for an ending, a side episode or a chapter without a next one (End). Its buttons start the next
// episode, read this one again, go back to the lobby, or take the clear reward for watching an ad.
class ViewEpisodeEnd : public CommonView {
 public:
  static constexpr float kTallScreenRatio = 0.5f;
  static constexpr float kTallScreenScale = 1.1f;
  static constexpr float kFrameShowSeconds = 0.6f;

  StoryState endState = StoryState::active;
  engine::Ref<engine::gfx::Image> backgroundImage;
  // The next episode is being started; further presses are ignored.
  bool isGameStarting = false;
  engine::Ref<engine::Node> regularEndFrame, sideEndingEndFrame;
  engine::Ref<engine::gfx::CanvasGroup> regularCanvas, sideEndingCanvas;
  engine::Ref<engine::text::Label> textRegularEpisodeTitle, textRegularMessage;
  engine::Ref<engine::text::Label> textEndingEpisodeTitle, textEndingMessage;
  engine::Ref<engine::text::Label> textAdRewardMessage1, textAdRewardMessage2;
  // The reward buttons, one per frame: they stay pressable until the reward is taken.
  engine::Ref<engine::ui::Button> rewardButton1, rewardButton2;

  void OnStartView() override;
  void OnView() override;
  void OnHideView() override;

  void OnClickRetryEpisode();
  void OnClickReturnLobby();
  void OnClickNextEpisodePlay();
  void OnClickReceiveClearReward();
  // The rewarded ad has closed: whether it was watched to the end.
  void OnRewardAd(bool rewarded);
  void SetAdReward();

 private:
  void ShowFrame(engine::Node* frame, engine::gfx::CanvasGroup* canvas);
};

}  // namespace Vorlane
