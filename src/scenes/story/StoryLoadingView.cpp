#include "engine/core/Routine.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Events.h"
#include "engine/ui/Slider.h"
#include "engine/ui/View.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/story/ViewStoryLoading.h"
#include "scenes/LoadingParts.h"
#include "scenes/kit/Kit.h"
#include "scenes/story/StoryViews.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;

constexpr float kPanelHeight = 400;

Node& Placed(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  Node& node = parent.AddChild(name);
  node.SetAnchors(anchor, anchor);
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchoredPosition(position);
  node.SetSizeDelta(size);
  return node;
}

Ref<engine::text::Label> Text(Node& parent, const char* name, glm::vec2 position, glm::vec2 size,
                              const theme::TextStyle& style) {
  Node& node = Placed(parent, name, {0.5f, 0.5f}, position, size);
  auto label = node.Add<engine::text::Label>();
  kit::Style(*label, style);
  label->SetAlignment(engine::text::HAlign::Center, engine::text::VAlign::Middle);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetRaycastTarget(false);
  return label;
}

// The whole screen as one tap area, behind the texts, so that they read as texts of their own.
class TapArea : public engine::Component, public engine::ui::ClickHandler {
 public:
  engine::Ref<ViewStoryLoading> view;
  void OnPointerClick(engine::ui::PointerEventData& data) override {
    if (view) view->OnPointerClick(data);
  }
};

// Holds the wait of LoadSceneAfterStoryDownloads.
class StoryDownloadGate : public engine::Component {
 public:
  std::string scene;
  void Pass(const engine::ui::Signal&) { StartRoutine(WaitThenLoad()); }

 private:
  engine::Routine WaitThenLoad() {
    co_await engine::Until([] { return !ViewStoryLoading::isDownloading; });
    auto& runtime = engine::Runtime::Current();
    if (runtime.HasScene(scene)) runtime.LoadScene(scene);
  }
};

}  // namespace

engine::Action<const engine::ui::Signal&> LoadSceneAfterStoryDownloads(Node& root, std::string scene) {
  auto gate = root.AddChild("StoryDownloadGate").Add<StoryDownloadGate>();
  gate->scene = std::move(scene);
  return engine::Bind(gate, &StoryDownloadGate::Pass);
}

Ref<Node> BuildViewStoryLoading(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewStoryLoading", engine::ui::ViewAnimation::Fade);
  Node& root = view->node();
  root.Add<engine::gfx::Image>()->SetColor(theme::kNight);
  auto script = root.Add<ViewStoryLoading>();
  script->BindToView();

  // The project's loading picture stands in the middle at its own size (the story draws it for the
  // 900 × 1600 canvas); a taller screen shows the night colour above and below it.
  script->loadingImage = LoadingPicture(root);

  // Taps anywhere turn the tips.
  Node& tapArea = root.AddChild("OnPointerClick");
  tapArea.Stretch();
  tapArea.Add<engine::gfx::Image>()->SetColor({0, 0, 0, 0});
  tapArea.Add<TapArea>()->view = script;

  script->textTitle = Text(root, "textTitle", {0, 640}, {800, 90}, theme::kOnNightText);

  // A soft panel along the bottom edge holds the tip, what is downloading, the bar and its percent.
  Node& panel = LoadingPanel(root, kPanelHeight);

  script->textInfo = Text(panel, "textInfo", {0, 110}, {800, 140}, theme::kOnNightText);
  script->textAddressable = Text(panel, "textAddressable", {0, 10}, {800, 50}, theme::kOnNightText);
  script->loadingBar = LoadingBar(panel, -60);
  script->textPercentage = Text(panel, "textPercentage", {0, -120}, {300, 50}, theme::kOnNightText);
  return Ref<Node>(root);
}

}  // namespace Vorlane::scenes
