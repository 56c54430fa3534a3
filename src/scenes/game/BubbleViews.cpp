#include <algorithm>

#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "game/core/SystemManager.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameBubbleCtrl.h"
#include "game/stage/ViewGame.h"
#include "scenes/game/BubbleArt.h"
#include "scenes/game/GameViews.h"
#include "scenes/kit/Kit.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
using engine::gfx::Image;

// Enough bubbles that held lines stay while the next ones show.
constexpr int kRingBubbles = 6;
constexpr glm::vec2 kBubbleAnchor{0.5f, 0.75f};
constexpr glm::vec2 kPhoneBubbleAnchor{0.5f, 0.5f};
constexpr glm::vec2 kDefaultBubbleSize{520, 190};
constexpr glm::vec2 kDefaultTailSize{60, 56};
constexpr float kNameFontSize = 26;
constexpr float kSmallestNameSize = 14;

Ref<Image> Part(Node& parent, const char* name) {
  Node& node = parent.AddChild(name);
  node.Stretch();
  auto image = node.Add<Image>();
  // Bubbles never catch a tap: the story view under them advances the story.
  image->SetRaycastTarget(false);
  return image;
}

Ref<Image> Centered(Node& parent, const char* name, glm::vec2 size) {
  auto image = Part(parent, name);
  Node& node = image->node();
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchoredPosition({0, 0});
  node.SetSizeDelta(size);
  return image;
}

Ref<engine::text::Label> Text(Node& node, float size, engine::text::HAlign align) {
  auto label = node.Add<engine::text::Label>();
  label->SetRaycastTarget(false);
  label->SetFontSize(size);
  label->SetAlignment(align, engine::text::VAlign::Middle);
  label->SetWrap(true);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetLineSpacing(4);
  return label;
}

// One bubble, hidden: the layout of its row gives it size, place, sprites and colours.
Ref<GameBubbleCtrl> Bubble(Node& parent, const std::string& name) {
  Node& root = parent.AddChild(name);
  // Bubbles hang from a line a quarter of the way down the 9:16 stage, where the characters' heads are;
  // the stage stands on the bottom of a taller screen, as the characters do.
  root.SetAnchors(kBubbleAnchor, kBubbleAnchor);
  root.SetPivot({0.5f, 0.5f});
  root.SetSizeDelta(kDefaultBubbleSize);
  auto bubble = root.Add<GameBubbleCtrl>();
  bubble->rtransform = root;
  bubble->imageShadow = Part(root, "Shadow");
  bubble->shadowGrow = glm::vec2(2 * bubble_art::kShadowBlur);
  bubble->imageBubble = Part(root, "Body");
  bubble->imageBubble->SetType(Image::Type::Sliced);
  bubble->imageOutline = Part(root, "Outline");
  bubble->imageOutline->SetType(Image::Type::Sliced);
  bubble->imageTail = Centered(root, "Tail", kDefaultTailSize);
  bubble->imageTailOutline = Centered(root, "TailOutline", kDefaultTailSize);
  Node& reverseTail = root.AddChild("FakeReverseTail");
  reverseTail.SetActive(false);
  bubble->fakeReverseTail = reverseTail;
  Node& text = root.AddChild("Text");
  text.Stretch();
  bubble->textContents = Text(text, 28, engine::text::HAlign::Center);
  bubble->emoticon = Centered(root, "Emoticon", {96, 96});
  bubble->emoticon->node().SetActive(false);
  bubble->nametag = Centered(root, "NameTag", GameBubbleCtrl::defaultTagSize);
  bubble->nametag->SetType(Image::Type::Sliced);
  Node& nameRect = bubble->nametag->node().AddChild("Name");
  nameRect.Stretch();
  bubble->nametagRect = nameRect;
  bubble->textName = Text(nameRect, kNameFontSize, engine::text::HAlign::Center);
  bubble->textName->SetBold(true);
  bubble->textName->SetWrap(false);
  bubble->textName->SetSizeRange(kSmallestNameSize, kNameFontSize);
  bubble->nameFromTheRight = kit::RightToLeft();
  root.SetActive(false);
  return bubble;
}

float ScreenRatio() {
  if (SystemManager::screenRatio > 0) return SystemManager::screenRatio;
  const auto& device = engine::Runtime::Current().device();
  return static_cast<float>(device.screenWidth) / static_cast<float>(std::max(device.screenHeight, 1));
}

}  // namespace

void BuildTalkBubbles(Node& parent, ViewGame& view) {
  Node& managerNode = parent.AddChild("BubbleManager");
  managerNode.Stretch();
  auto manager = managerNode.Add<BubbleManager>();
  manager->builtInSprites = bubble_art::BuiltInSprites();

  Node& ring = parent.AddChild("TalkBubbles");
  ring.SetAnchors({0, 0}, {1, 0});
  ring.SetPivot({0.5f, 0});
  ring.SetAnchoredPosition({0, 0});
  // The screen-shape offsets of the bubble layouts lower the bubbles on a taller screen, as if they
  // hung from its top; these hang from the stage, so the stage's box rises by as much as the first
  // positions are lowered, and a line sits over its speaker as on a 9:16 screen.
  ring.SetSizeDelta({0, ViewGame::kModelRenderMinSide - GameBubbleCtrl::ScreenShapeOffset(ScreenRatio(), 1)});
  view.ListBubbles.clear();
  for (int i = 0; i < kRingBubbles; ++i) view.ListBubbles.push_back(Bubble(ring, "TalkBubble" + std::to_string(i)));

  // The measuring bubbles are laid out like the shown ones and never seen: their group is transparent
  // even while the loading view shows them.
  Node& measuring = managerNode.AddChild("MeasuringBubbles");
  measuring.Stretch();
  measuring.Add<engine::gfx::CanvasGroup>()->SetAlpha(0);
  for (int size = 1; size <= BubbleManager::kLargestSize; ++size) {
    auto bubble = Bubble(measuring, "MeasuringBubble" + std::to_string(size));
    bubble->isFakeBubble = true;
    manager->FakeBubbles.push_back(bubble);
  }
}

void BuildPhoneBubbles(Node& parent, ViewGame& view) {
  Node& phone = parent.AddChild("PhoneBubbles");
  phone.Stretch();
  view.partnerBubble = Bubble(phone, "PartnerBubble");
  view.selfBubble = Bubble(phone, "SelfBubble");
  // A call's lines hang from the middle of the call screen, between the caller's name and the handset.
  for (auto* bubble : {&view.partnerBubble, &view.selfBubble})
    (*bubble)->node().SetAnchors(kPhoneBubbleAnchor, kPhoneBubbleAnchor);
}

}  // namespace Vorlane::scenes
