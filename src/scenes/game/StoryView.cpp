// The story view: the input surface, the places of the other families, the narration box, the flow-time
// and place captions, the key-item panel, the microphone mark and the input blocker.
#include <algorithm>

#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/View.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"
#include "scenes/game/GameViews.h"
#include "scenes/game/StoryArt.h"
#include "scenes/game/StoryViewParts.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Art.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::gfx::Image;
using engine::text::HAlign;
using engine::text::VAlign;
namespace sa = story_art;

constexpr glm::vec2 kNarrationSize{800, 360};
// Over the characters' bodies, under their faces.
constexpr float kNarrationY = -250;
constexpr float kNarrationRadius = 36;
constexpr glm::vec4 kNarrationMargins{64, 48, 64, 48};
constexpr float kPlaceBandY = 430;
constexpr float kPlaceBandHeight = 220;
constexpr glm::vec2 kKeyItemSize{460, 460};
constexpr float kMicrophoneSize = 84;
constexpr glm::vec2 kMicrophoneAt{-186, -76};

void BuildNarration(Node& parent, ViewGame& view) {
  view.typeBlackSprite = sa::Box(theme::Rgb(0x0E1226, 0.9f), theme::Rgb(0xF6EEDF, 0.28f), kNarrationRadius);
  view.typeWhiteSprite = sa::Box(theme::kCream, theme::kCreamLine, kNarrationRadius);
  // The half style is the lighter one: a slimmer, more see-through box.
  view.typeHalfBlackSprite = sa::Box(theme::Rgb(0x0E1226, 0.74f), theme::Rgb(0xF6EEDF, 0.18f), kNarrationRadius / 2);
  view.typeHalfWhiteSprite = sa::Box(theme::Rgb(0xFBF3E4, 0.9f), theme::kCreamLine, kNarrationRadius / 2);

  Node& box = parts::Placed(parent, "narration", {0.5f, 0.5f}, {0, kNarrationY}, kNarrationSize);
  auto image = box.Add<Image>();
  image->SetType(Image::Type::Sliced);
  image->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  image->SetSprite(view.typeBlackSprite);
  image->SetRaycastTarget(false);
  view.boxImage = image;

  Node& text = box.AddChild("textNarration");
  text.Stretch(kNarrationMargins);
  auto label = text.Add<engine::text::Label>();
  kit::Style(*label, {.size = 36, .color = theme::kOnAccent, .align = HAlign::Center});
  label->SetAlignment(HAlign::Center, VAlign::Middle);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetSizeRange(22, 36);
  label->SetLineSpacing(8);
  label->SetRaycastTarget(false);
  view.textNarration = label;
  box.SetActive(false);
}

void BuildPlaceCaption(Node& parent, ViewGame& view) {
  Node& band = parent.AddChild("placeTextBG");
  band.SetAnchors({0, 0.5f}, {1, 0.5f});
  band.SetPivot({0.5f, 0.5f});
  band.SetAnchoredPosition({0, kPlaceBandY});
  band.SetSizeDelta({0, kPlaceBandHeight});
  auto image = band.Add<Image>();
  image->SetSprite(sa::Gradient(theme::Rgb(0x0A0D22), 0.0f, 0.78f));
  image->SetRaycastTarget(false);
  view.placeTextBG = image;

  view.episodeNum = parts::Text(band, "episodeNum", {0, 42}, {760, 56},
                                {.size = 28, .color = theme::kGold, .bold = true, .align = HAlign::Center});
  view.episodeNum->SetCharacterSpacing(4);
  view.placeNameText = parts::Text(band, "placeNameText", {0, -44}, {800, 80},
                                   {.size = 46, .color = theme::kOnNight, .bold = true, .align = HAlign::Center});
  band.SetActive(false);
}

// Keeps a picture that takes its own size inside the frame it stands in, in proportion.
class FitInFrame : public engine::Component {
 public:
  glm::vec2 frame{0, 0};

 protected:
  void LateUpdate() override {
    glm::vec2 size = node().Size();
    float scale = size.x > 0 && size.y > 0 ? std::min({1.0f, frame.x / size.x, frame.y / size.y}) : 1.0f;
    if (node().localScale().x != scale) node().SetLocalScale({scale, scale, 1});
  }
};

void BuildKeyItem(Node& parent, ViewGame& view) {
  Node& panel = parts::Placed(parent, "keyItem", {0.5f, 0.5f}, {0, 120}, kKeyItemSize);
  auto group = panel.Add<engine::gfx::CanvasGroup>();
  group->SetAlpha(0);
  group->blocksRaycasts = false;
  view.keyItemCanvas = group;
  auto glow = panel.Add<Image>();
  glow->SetType(Image::Type::Sliced);
  glow->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  glow->SetSprite(sa::Box(theme::kCream, theme::kGold, theme::kCornerRadius));
  glow->SetRaycastTarget(false);

  glm::vec2 inner = kKeyItemSize - glm::vec2(72, 72);
  Node& picture = parts::Placed(panel, "keyItemImage", {0.5f, 0.5f}, {0, 0}, inner);
  picture.Add<FitInFrame>()->frame = inner;
  auto image = picture.Add<Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto download = picture.Add<ImageRequireDownload>();
  download->targetImage = image;
  view.keyItemImage = download;
}

void BuildMicrophone(Node& parent, ViewGame& view) {
  Node& mark = parent.AddChild("microphoneIcon");
  // Beside the menu button in the top row, where no bubble reaches.
  mark.SetAnchors({1, 1}, {1, 1});
  mark.SetPivot({0.5f, 0.5f});
  mark.SetAnchoredPosition(kMicrophoneAt);
  mark.SetSizeDelta({kMicrophoneSize, kMicrophoneSize});
  auto disc = mark.Add<Image>();
  disc->SetSprite(art::Disc());
  disc->SetColor(theme::Rgb(0x0E1226, 0.72f));
  disc->SetRaycastTarget(false);
  Node& glyph = mark.AddChild("glyph");
  glyph.Stretch({18, 18, 18, 18});
  auto icon = glyph.Add<Image>();
  icon->SetSprite(sa::GlyphSprite(sa::Glyph::Microphone));
  icon->SetColor(theme::kRose);
  icon->SetRaycastTarget(false);
  view.microphoneIcon = mark;
  mark.SetActive(false);
}

void BuildFlowTime(Node& parent, ViewGame& view) {
  Node& panel = parent.AddChild("fadeImage");
  panel.Stretch();
  auto image = panel.Add<Image>();
  image->SetColor({0, 0, 0, 0});
  view.fadeImage = image;

  Node& text = parts::Placed(panel, "flowTimeText", {0.5f, 0.5f}, {0, 0}, {780, 640});
  auto label = text.Add<engine::text::Label>();
  kit::Style(*label, {.size = 46, .color = theme::kOnAccent, .align = HAlign::Center});
  label->SetAlignment(HAlign::Center, VAlign::Middle);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetSizeRange(26, 46);
  label->SetLineSpacing(14);
  label->SetRaycastTarget(false);
  view.flowTimeText = label;
  panel.SetActive(false);
}

}  // namespace

void BuildStoryView(GameSceneParts& scene) {
  Node& root = scene.canvas->AddChild("ViewGame");
  root.Stretch();
  root.Add<engine::ui::View>();
  auto view = root.Add<ViewGame>();
  view->BindToView();
  root.Add<parts::ShowOnStart>();
  scene.view = view;
  scene.game->backExceptionViews.clear();

  // The input surface: a tap that nothing in front of it takes reaches the view.
  Node& surface = root.AddChild("InputSurface");
  surface.Stretch();
  surface.Add<Image>()->SetColor({0, 0, 0, 0});

  // The character renders stand on the stage's canvas, under three parents: pushed aside or gone,
  // listening, talking, from back to front.
  Node& renders = scene.stageCanvas->AddChild("ModelRenders");
  renders.Stretch();
  for (int i = 0; i < 3; ++i) {
    Node& holder = renders.AddChild("modelRenderParent" + std::to_string(i));
    holder.Stretch();
    view->modelRenderParents[i] = holder;
  }
  for (int i = 0; i < 3; ++i) {
    // Standing on the bottom edge: a screen taller than the largest render keeps the characters'
    // feet where the stage's floor is.
    Node& render = parts::Placed(*view->modelRenderParents[0], "modelRender" + std::to_string(i), {0.5f, 0}, {0, 0},
                                 {ViewGame::kModelRenderMinSide, ViewGame::kModelRenderMinSide});
    render.SetPivot({0.5f, 0});
    auto image = render.Add<engine::gfx::RawImage>();
    image->SetRaycastTarget(false);
    view->modelRenders[i] = image;
  }

  // The flow-time picture, which the flash also uses, covers the stage and the characters but lies
  // under every line of text: a flash never washes out a bubble, the narration or a choice.
  BuildFlowTime(root, *view);
  scene.talkPlace = parts::Place(root, "Bubbles");
  BuildNarration(root, *view);
  BuildPlaceCaption(root, *view);
  parts::BuildMessenger(root, *view);
  parts::BuildPhone(root, *view);
  scene.phoneBubblePlace = parts::Place(root, "PhoneBubbles");
  BuildKeyItem(root, *view);
  BuildMicrophone(root, *view);
  scene.choicePlace = parts::Place(root, "Choices");
  scene.tintPlace = parts::Place(root, "Tints");
  scene.menuPlace = parts::Place(root, "Menu");

  Node& blocker = root.AddChild("screenInputBlocker");
  blocker.Stretch();
  blocker.Add<Image>()->SetColor({0, 0, 0, 0});
  view->screenInputBlocker = blocker;
  blocker.SetActive(false);
}

}  // namespace Vorlane::scenes
