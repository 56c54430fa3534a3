#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/Events.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/View.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/stage/ViewLoadingGame.h"
#include "scenes/LoadingParts.h"
#include "scenes/game/GameViews.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;

constexpr float kPanelHeight = 380;
constexpr float kTitleY = 660;

// The whole screen as one tap area, behind the texts.
class LoadingTapArea : public engine::Component, public engine::ui::ClickHandler {
 public:
  Ref<ViewLoadingGame> view;
  void OnPointerClick(engine::ui::PointerEventData& data) override {
    if (view) view->OnPointerClick(data);
  }
};

constexpr theme::TextStyle kEpisodeTitle{
    .size = 46, .color = theme::kOnNight, .bold = true, .align = engine::text::HAlign::Center};
constexpr theme::TextStyle kTip{.size = 32, .color = theme::kOnNight, .align = engine::text::HAlign::Center};
constexpr theme::TextStyle kPercent{
    .size = 30, .color = theme::kOnNightSoft, .bold = true, .align = engine::text::HAlign::Center};

// The loading view is the first thing the scene shows: up from its first frame.
class ShowOnStart : public engine::Component {
 public:
  Ref<engine::ui::View> view;

 protected:
  void Start() override {
    if (view) view->Show(true);
  }
};

}  // namespace

void BuildEpisodeLoadingView(GameSceneParts& scene) {
  auto view = kit::Screen(*scene.viewPlace, "ViewLoadingGame", engine::ui::ViewAnimation::Fade);
  Node& root = view->node();
  root.Add<engine::gfx::Image>()->SetColor(theme::kNight);
  auto script = root.Add<ViewLoadingGame>();
  script->BindToView();

  // The episode's loading picture at the size the story draws it for (the 900 × 1600 canvas), in the
  // middle; a black cover lies over it until it has arrived.
  script->loadingImage = LoadingPicture(root);

  Node& cover = root.AddChild("Cover");
  cover.Stretch();
  auto coverImage = cover.Add<engine::gfx::Image>();
  coverImage->SetColor({0, 0, 0, 1});
  coverImage->SetRaycastTarget(false);
  script->Cover = coverImage;

  Node& tapArea = root.AddChild("OnPointerClick");
  tapArea.Stretch();
  tapArea.Add<engine::gfx::Image>()->SetColor({0, 0, 0, 0});
  tapArea.Add<LoadingTapArea>()->view = script;

  // The title on a soft band near the top, readable over any picture.
  Node& band = kit::Placed(root, "titleBand", {0.5f, 0.5f}, {0, kTitleY}, {900, 150});
  band.SetAnchors({0, 0.5f}, {1, 0.5f});
  band.SetSizeDelta({0, 150});
  kit::Panel(band, theme::Rgb(0x0A0D22, 0.55f), 0)->SetRaycastTarget(false);
  script->textTitle = kit::PlacedLabel(band, "textTitle", {0.5f, 0.5f}, {0, 0}, {780, 110}, kEpisodeTitle);

  // Along the bottom edge: the tip, the bar and its percent.
  Node& panel = LoadingPanel(root, kPanelHeight);
  script->textInfo = kit::PlacedLabel(panel, "textInfo", {0.5f, 0.5f}, {0, 70}, {780, 150}, kTip);
  script->loadingBar = LoadingBar(panel, -60);
  script->textPercentage = kit::PlacedLabel(panel, "textPercentage", {0.5f, 0.5f}, {0, -115}, {300, 50}, kPercent);
  script->textPercentage->SetRightToLeft(false);

  scene.root->AddChild("ShowLoadingView").Add<ShowOnStart>()->view = view;
  scene.flow->steps.push_back({.category = "Game", .name = "gameLoadingComplete", .hide = {"ViewLoadingGame"}});
}

}  // namespace Vorlane::scenes
