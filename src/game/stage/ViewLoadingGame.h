#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/Label.h"
#include "engine/ui/Events.h"
#include "engine/ui/Slider.h"
#include "game/core/views/CommonView.h"

namespace engine::gfx {
class Image;
}

namespace Vorlane {

class ImageRequireDownload;

// The episode loading view: the episode's title, its loading picture under a black cover that lifts
// once the picture is there, a bar with a percent that follows the page's resources, and loading tips
// that a tap turns. The flow closes it when play begins.
class ViewLoadingGame : public CommonView {
 public:
  static constexpr std::string_view KEY_LOADING_TEXT = "loading_text";
  static constexpr float kPollSeconds = 0.05f;
  static constexpr float kCoverFadeSeconds = 0.4f;
  static constexpr float kDebugLogSeconds = 1;
  // Below this width to height the picture is drawn a little larger, so that it fills the screen.
  static constexpr float kTallScreenRatio = 0.5f;
  static constexpr float kTallScreenScale = 1.1f;

  engine::Ref<ImageRequireDownload> loadingImage;
  engine::Ref<engine::gfx::Image> Cover;
  engine::Ref<engine::ui::ProgressBar> loadingBar;
  engine::Ref<engine::text::Label> textPercentage, textInfo, textTitle;
  int loadingTextIndex = 0;

  void OnStartView() override;
  // A tap on the view: the next tip, round to the first.
  void OnPointerClick(engine::ui::PointerEventData& data);

  // The whole number nearest to fill × 100, halves to the even one, and "%".
  static std::string FormatPercentage(float fill);

 protected:
  void Start() override;

 private:
  engine::Routine RoutineLoading();
  engine::Routine RoutineDebugLoading();
  void SetTip(int index);
  float Fill() const;
};

}  // namespace Vorlane
