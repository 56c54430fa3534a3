// The two choice panels of the story view: text choices as cream cards stacked under an info card, and
// image choices as framed pictures in a grid; a gold tag prices a paid choice, a lock marks one whose
// condition is not met. The energy balance shows at the top while a choice is open.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "game/stage/GameEnergyIndicator.h"
#include "game/stage/ImageSelectionButton.h"
#include "game/stage/OstraGameSelectionCtrl.h"
#include "game/stage/PayChoice.h"
#include "game/stage/ViewGame.h"
#include "scenes/Words.h"
#include "scenes/game/GameViews.h"
#include "scenes/game/StoryArt.h"
#include "scenes/game/StoryViewParts.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Art.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
using engine::gfx::Image;
using engine::text::HAlign;
namespace sa = story_art;

// The text panel hangs from this point above the centre; its cards sit at the fixed steps of the
// buttons below it.
constexpr float kTextPanelY = 330;
constexpr glm::vec2 kCardSize{760, 92};
constexpr float kChoiceTextMin = 22, kChoiceTextMax = 34;
constexpr float kCardRadius = 46;
constexpr glm::vec2 kInfoSize{780, 120};
constexpr float kInfoY = -20;  // above the first card
constexpr glm::vec2 kTagSize{128, 58};
constexpr float kTagX = 300;
constexpr float kCardTextInset = 150;
constexpr float kIllustIconX = -326;
constexpr float kPanelImageY = 40;
constexpr float kImageInfoY = 390;
constexpr glm::vec2 kHintSize{720, 92};
constexpr float kHintY = 230;
constexpr int kTextButtons = 3;
constexpr int kImageButtons = 4;
constexpr glm::vec4 kLockVeil = theme::Rgb(0x151B36, 0.62f);
constexpr glm::vec4 kLockedTint{0.38f, 0.38f, 0.44f, 1};

// Right to left, a card reads from its right edge: the picture mark leads there and the price or the
// lock closes the line on the left.
bool Rtl() { return theme::IsRightToLeft(kit::Language()); }
float Side(float x) { return Rtl() ? -x : x; }

Ref<Image> Sliced(Node& node, engine::gfx::SpritePtr sprite, glm::vec4 color = {1, 1, 1, 1}) {
  auto image = node.Add<Image>();
  image->SetType(Image::Type::Sliced);
  image->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  return image;
}

// The gold tag: the price with the energy mark, or a check once bought.
Ref<PayChoice> PriceTag(Node& parent, glm::vec2 position) {
  Node& node = parts::Placed(parent, "price", {0.5f, 0.5f}, position, kTagSize);
  auto tag = node.Add<PayChoice>();
  kit::Panel(node, theme::kGold, kTagSize.y / 2)->SetRaycastTarget(false);
  Node& energy = parts::Placed(node, "energy", {0.5f, 0.5f}, {Side(-32), 0}, {36, 36});
  energy.Add<Image>()->SetSprite(art::IconSprite(art::Icon::Energy));
  energy.Get<Image>()->SetColor(theme::kRoseDeep);
  energy.Get<Image>()->SetRaycastTarget(false);
  tag->heartIcon = energy;
  tag->textPrice = parts::Text(node, "amount", {Side(18), 0}, {64, 44},
                               {.size = 30, .color = theme::kInk, .bold = true, .align = HAlign::Center});
  Node& bought = parts::Placed(node, "bought", {0.5f, 0.5f}, {0, 0}, {40, 40});
  bought.Add<Image>()->SetSprite(art::IconSprite(art::Icon::Check));
  bought.Get<Image>()->SetColor(theme::kInk);
  bought.Get<Image>()->SetRaycastTarget(false);
  tag->alreadyPurchaseIcon = bought;
  node.SetActive(false);
  return tag;
}

}  // namespace

// The choices of a panel read as one list: each text gets the size that the longest one shrank to,
// measured again whenever the choices on offer change. Which cards show and their texts' revisions are
// compared each frame, which costs a few numbers; the texts are measured only when those change.
class OneTextSize : public engine::Component {
 protected:
  void LateUpdate() override {
    labels_.clear();
    shown_.clear();
    for (auto& child : node().children()) {
      if (!child->activeSelf() || child->name() != "OnClickButton") continue;
      engine::Node* text = child->Find("text");
      auto label = text ? text->Get<engine::text::Label>() : Ref<engine::text::Label>();
      if (!label) continue;
      labels_.push_back(label.Get());
      shown_.push_back({label.Get(), label->textRevision()});
    }
    if (shown_ == measured_) return;
    measured_ = shown_;
    float size = kChoiceTextMax;
    for (auto* label : labels_) {
      label->SetSizeRange(kChoiceTextMin, kChoiceTextMax);
      size = std::min(size, label->shownFontSize());
    }
    for (auto* label : labels_) label->SetSizeRange(kChoiceTextMin, size);
  }

 private:
  std::vector<engine::text::Label*> labels_;
  // The cards' labels with the revisions of their texts, as shown now and as last measured.
  std::vector<std::pair<const engine::text::Label*, unsigned long long>> shown_, measured_;
};

Ref<OstraGameSelectionCtrl> BuildTextChoiceButton(Node& panel) {
  Node& node = parts::Placed(panel, "OnClickButton", {0.5f, 0.5f}, {0, 0}, kCardSize);
  auto card = node.Add<OstraGameSelectionCtrl>();
  card->canvasGroup = node.Add<engine::gfx::CanvasGroup>();
  card->spriteNormalBase = sa::Box(theme::kCream, theme::kCreamLine, kCardRadius);
  card->spritePayBase = sa::Box(theme::kCream, theme::kGold, kCardRadius);
  card->spriteUnselect = sa::Box(theme::kCreamDeep, theme::kCreamLine, kCardRadius);
  card->imageSelection = Sliced(node, card->spriteNormalBase);
  auto button = node.Add<engine::ui::Button>();
  button->targetGraphic = card->imageSelection;
  button->onClick.Add(engine::Bind(card, &OstraGameSelectionCtrl::OnClickButton));

  // The text keeps clear of the price tag and the picture mark on either side, and takes two lines
  // before it gets smaller.
  card->textSelection =
      parts::Text(node, "text", {0, 0}, {kCardSize.x - 2 * kCardTextInset, kCardSize.y - 12},
                  {.size = kChoiceTextMax, .color = theme::kInk, .bold = true, .align = HAlign::Center});
  card->textSelection->SetWrap(true);
  card->textSelection->SetLineSpacing(0);
  card->textSelection->SetSizeRange(kChoiceTextMin, kChoiceTextMax);

  Node& illust = parts::Placed(node, "illustIcon", {0.5f, 0.5f}, {Side(kIllustIconX), 0}, {52, 52});
  illust.Add<Image>()->SetSprite(sa::GlyphSprite(sa::Glyph::Picture));
  illust.Get<Image>()->SetColor(theme::kGoldDeep);
  illust.Get<Image>()->SetRaycastTarget(false);
  illust.SetActive(false);
  card->illustIcon = illust;

  card->payChoice = PriceTag(node, {Side(kTagX), 0});

  Node& lock = node.AddChild("spriteLockBase");
  lock.Stretch();
  Sliced(lock, sa::Box(kLockVeil, kLockVeil, kCardRadius))->SetRaycastTarget(false);
  Node& mark = parts::Placed(lock, "lock", {0.5f, 0.5f}, {Side(kTagX), 0}, {48, 48});
  mark.Add<Image>()->SetSprite(art::IconSprite(art::Icon::Lock));
  mark.Get<Image>()->SetColor(theme::kCream);
  mark.Get<Image>()->SetRaycastTarget(false);
  lock.SetActive(false);
  card->spriteLockBase = lock;

  node.SetActive(false);
  return card;
}

namespace {

Ref<ImageSelectionButton> PictureCard(Node& panel) {
  Node& node = parts::Placed(panel, "ImageSelection", {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto card = node.Add<ImageSelectionButton>();
  card->canvasGroup = node.Add<engine::gfx::CanvasGroup>();
  float side = ImageSelectionButton::kPictureSide;
  float framed = side + 2 * ImageSelectionButton::kFrameMargin;
  Node& frame = parts::Placed(node, "frame", {0.5f, 0.5f}, {0, 0}, {framed, framed});
  Sliced(frame, sa::Box(theme::kCream, theme::kCreamLine, 24))->SetRaycastTarget(false);
  card->frame = frame;
  // Behind the picture: a dark well, on which the default picture's white lines show.
  Node& well = frame.AddChild("well");
  float m = ImageSelectionButton::kFrameMargin;
  well.Stretch({m, m, m, m});
  Sliced(well, art::RoundedRect(12), theme::kNightRaised)->SetRaycastTarget(false);

  Node& picture = parts::Placed(node, "OnClickImageSelection", {0.5f, 0.5f}, {0, 0}, {side, side});
  card->imageSelection = picture.Add<Image>();
  card->imageSelection->SetPreserveAspect(true);
  auto button = picture.Add<engine::ui::Button>();
  button->onClick.Add(engine::Bind(card, &ImageSelectionButton::OnClickImageSelection));
  card->lockColor = kLockedTint;
  card->defaultSprite = sa::GlyphSprite(sa::Glyph::Picture);

  Node& lock = parts::Placed(picture, "lockIcon", {Rtl() ? 0.0f : 1.0f, 1}, {Side(-34), -34}, {52, 52});
  card->lockIcon = lock.Add<Image>();
  card->lockIcon->SetColor(theme::kGold);
  card->lockIcon->SetRaycastTarget(false);
  card->spriteLock = art::IconSprite(art::Icon::Lock);
  card->spriteUnlock = art::IconSprite(art::Icon::Unlock);
  lock.SetActive(false);

  card->payChoice = PriceTag(picture, {0, -side / 2 + 10});
  card->payChoice->node().SetAnchors({0.5f, 0}, {0.5f, 0});
  card->payChoice->node().SetAnchoredPosition({0, 0});

  node.SetActive(false);
  return card;
}

// An info card above a panel: the question the choices answer.
Ref<engine::gfx::CanvasGroup> InfoCard(Node& parent, glm::vec2 position, Ref<engine::text::Label>& text) {
  Node& node = parts::Placed(parent, "selectionInfo", {0.5f, 0.5f}, position, kInfoSize);
  auto group = node.Add<engine::gfx::CanvasGroup>();
  group->SetAlpha(0);
  Sliced(node, sa::Box(theme::Rgb(0x0E1226, 0.9f), theme::Rgb(0xF6EEDF, 0.28f), 36))->SetRaycastTarget(false);
  text = parts::Text(node, "text", {0, 0}, kInfoSize - glm::vec2(64, 24),
                     {.size = 32, .color = theme::kOnNight, .align = HAlign::Center});
  text->SetWrap(true);
  text->SetSizeRange(22, 32);
  return group;
}

}  // namespace

void BuildChoicePanels(Node& place, ViewGame& view) {
  Node& dim = place.AddChild("selectionBackground");
  dim.Stretch();
  view.selectionBackground = dim.Add<Image>();
  view.selectionBackground->SetColor({0, 0, 0, 0});
  view.selectionBackground->SetRaycastTarget(false);
  dim.SetActive(false);

  Node& texts = parts::Placed(place, "TextChoices", {0.5f, 0.5f}, {0, kTextPanelY}, {kCardSize.x, 0});
  texts.Add<OneTextSize>();
  view.selectionInfo = InfoCard(texts, {0, kInfoY}, view.selectionInfoText);
  Node* textPanel = &texts;
  view.newSelectionButton = [textPanel] { return BuildTextChoiceButton(*textPanel); };
  for (int i = 0; i < kTextButtons; ++i) view.ListGameSelection.push_back(BuildTextChoiceButton(texts));

  Node& pictures = parts::Placed(place, "ImageChoices", {0.5f, 0.5f}, {0, kPanelImageY}, {0, 0});
  view.imageSelectionInfo = InfoCard(place, {0, kImageInfoY}, view.imageSelectionInfoText);
  view.imageSelectionInfo->SetAlpha(0);
  Node* picturePanel = &pictures;
  view.newImageSelectionButton = [picturePanel] { return PictureCard(*picturePanel); };
  for (int i = 0; i < kImageButtons; ++i) view.ListGameImageSelection.push_back(PictureCard(pictures));

  // The first-time hint: a dark pill with its words, under the cards.
  Node& hint = parts::Placed(place, "selectionTutorialText", {0.5f, 0}, {0, kHintY}, kHintSize);
  view.selectionTutorialText = hint.Add<Image>();
  view.selectionTutorialText->SetSprite(art::RoundedRect(kHintSize.y / 2));
  view.selectionTutorialText->SetType(Image::Type::Sliced);
  view.selectionTutorialText->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  view.selectionTutorialText->SetRaycastTarget(false);
  auto words = parts::Text(hint, "words", {0, 0}, kHintSize - glm::vec2(48, 16),
                           {.size = 30, .color = theme::kOnNight, .align = HAlign::Center});
  words->SetText(kit::Text(words::kChoiceHint));
  hint.SetActive(false);

  // The energy balance at the top left, shown while a choice may cost.
  Node& top = parts::Placed(place, "commonTop", {0, 1}, {150, -72}, {224, 76});
  view.commonTop = top.Add<engine::ui::View>();
  // A rim around the counter, so that it stands out on a night background as on a picture.
  Sliced(top, sa::Box(theme::Rgb(0x0E1226, 0.85f), theme::Rgb(0xF6EEDF, 0.3f), 38))->SetRaycastTarget(false);
  auto counter = kit::CurrencyCounter(top, kit::Currency::Energy);
  counter.root->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  counter.root->SetAnchoredPosition({0, 0});
  top.Add<GameEnergyIndicator>()->count = counter.count;
  top.SetActive(false);
}

}  // namespace Vorlane::scenes
