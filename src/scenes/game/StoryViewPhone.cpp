// The phone screens of the story view: the veil, the in-call screen with its timer, the ringing screen
// with its buttons and the new-message alert.
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/stage/ViewGame.h"
#include "scenes/Words.h"
#include "scenes/game/StoryArt.h"
#include "scenes/game/StoryViewParts.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Art.h"

namespace Vorlane::scenes::parts {
namespace {

using engine::Node;
using engine::Ref;
using engine::gfx::Image;
using engine::text::HAlign;
namespace sa = story_art;

// The layout offsets below count from the centre of the screen with y growing upwards, so the
// avatar at 470 stands in the upper half and the buttons at -560 near the foot. Both call screens
// share these values, which keeps the avatar and the round buttons in the same place when one
// screen gives way to the other.
constexpr glm::vec4 kCallNight = theme::Rgb(0x0C1030);
constexpr glm::vec4 kHangUpRed = theme::Rgb(0xD9434B);
constexpr glm::vec4 kAnswerGreen = theme::Rgb(0x2FA36B);
constexpr float kAvatarSize = 240;
constexpr float kAvatarY = 470;
constexpr float kCallButtonSize = 168;
constexpr float kCallButtonsY = -560;
constexpr glm::vec2 kAlertSize{800, 184};

// Turns raycasts off, so a picture made here never takes a tap meant for what lies behind it. A
// graphic that has to be tapped is added by hand instead, as in CallButton.
Ref<Image> Picture(Node& node, engine::gfx::SpritePtr sprite, glm::vec4 color) {
  auto image = node.Add<Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

// A round avatar: a soft ring, a disc and the person glyph. Returns the glyph's image.
Ref<Image> Avatar(Node& parent, glm::vec2 position) {
  // The ring is 60 larger than the disc, 300 against 240, which leaves 30 between their edges on
  // each side.
  Node& ring = Placed(parent, "avatar", {0.5f, 0.5f}, position, {kAvatarSize + 60, kAvatarSize + 60});
  Picture(ring, art::Ring(0.04f), theme::Rgb(0xF6EEDF, 0.35f));
  Node& disc = Placed(ring, "disc", {0.5f, 0.5f}, {0, 0}, {kAvatarSize, kAvatarSize});
  Picture(disc, art::Disc(), theme::kNightRaised);
  Node& glyph = disc.AddChild("glyph");
  // The margins leave a 152 by 152 square, since 240 - 88 = 152 both ways. The uneven 30 and 58
  // set it 14 below the disc's centre.
  glyph.Stretch({44, 30, 44, 58});
  return Picture(glyph, sa::GlyphSprite(sa::Glyph::Person), theme::kOnNightSoft);
}

// Makes one round button for the ringing screen's row. The size is written to the rectangle and to
// the layout element alike, so it holds whether or not the row controls its children.
Ref<Node> CallButton(Node& parent, const char* name, glm::vec4 color, sa::Glyph glyph, engine::Callback action) {
  Node& node = parent.AddChild(name);
  node.SetSizeDelta({kCallButtonSize, kCallButtonSize});
  auto element = node.Add<engine::ui::LayoutElement>();
  element->preferredWidth = element->minWidth = kCallButtonSize;
  element->preferredHeight = element->minHeight = kCallButtonSize;
  // Added directly and not through Picture, which would switch raycasts off: the disc is the
  // surface that taps hit. The icon above it does go through Picture and lets them pass.
  auto disc = node.Add<Image>();
  disc->SetSprite(art::Disc());
  disc->SetColor(color);
  auto button = node.Add<engine::ui::Button>();
  button->targetGraphic = disc;
  button->onClick.Add(std::move(action));
  Node& icon = node.AddChild("icon");
  icon.Stretch({40, 40, 40, 40});
  Picture(icon, sa::GlyphSprite(glyph), theme::kOnAccent);
  return Ref<Node>(node);
}

// Builds the in-call screen and hands its parts to the view. The background stays outside the
// canvas group, so fading callBG fades the avatar, name, timer and handset but not the night
// behind them.
void BuildInCall(Node& root, ViewGame& view) {
  Node& screen = root.AddChild("callBackground");
  screen.Stretch();
  auto background = screen.Add<Image>();
  background->SetSprite(sa::Gradient(kCallNight, 1.0f, 0.86f));
  view.callBackground = background;

  Node& group = screen.AddChild("callBG");
  group.Stretch();
  view.callBG = group.Add<engine::gfx::CanvasGroup>();
  Avatar(group, {0, kAvatarY});
  view.calledName = Text(group, "calledName", {0, 230}, {800, 80},
                         {.size = 50, .color = theme::kOnNight, .bold = true, .align = HAlign::Center});
  view.callTime =
      Text(group, "callTime", {0, 160}, {400, 56}, {.size = 34, .color = theme::kOnNightSoft, .align = HAlign::Center});
  // Text has just set the direction from the language. A timer reads left to right in any
  // language, so this has to come after that call.
  view.callTime->SetRightToLeft(false);
  view.callTime->SetText("0:00");
  // A handset at the foot of the screen says a call is under way; the call ends with the story's rows.
  Node& handset = Placed(group, "handset", {0.5f, 0.5f}, {0, kCallButtonsY}, {kCallButtonSize, kCallButtonSize});
  // Pictures without a Button: it has the size, colour and height of the ringing screen's hang-up
  // button, yet takes no taps.
  Picture(handset, art::Disc(), kHangUpRed);
  Node& glyph = handset.AddChild("glyph");
  glyph.Stretch({40, 40, 40, 40});
  Picture(glyph, sa::GlyphSprite(sa::Glyph::HangUp), theme::kOnAccent);
  screen.SetActive(false);
}

// Builds the ringing screen, hidden until the view activates phoneCall. The dots and the button
// row are separate nodes handed to the view, so either can be switched without the other.
void BuildRinging(Node& root, ViewGame& view) {
  Node& screen = root.AddChild("phoneCall");
  screen.Stretch();
  auto background = screen.Add<Image>();
  background->SetSprite(sa::Gradient(kCallNight, 0.96f, 0.8f));
  view.phoneCall = screen;
  view.callIcon = Avatar(screen, {0, kAvatarY});
  view.callName = Text(screen, "callName", {0, 230}, {800, 80},
                       {.size = 54, .color = theme::kOnNight, .bold = true, .align = HAlign::Center});

  // Three dots while an outgoing call connects.
  Node& connect = Placed(screen, "connectMark", {0.5f, 0.5f}, {0, 150}, {180, 40});
  auto row = connect.Add<engine::ui::HorizontalLayoutGroup>();
  row->spacing = 22;
  row->childAlignment = engine::ui::Alignment::MiddleCenter;
  // The dots keep the 22 they set themselves. Three dots and two gaps of 22 take 110 of the 180
  // wide row, and the rest is split evenly at the sides.
  row->controlChildWidth = row->controlChildHeight = false;
  for (int i = 0; i < 3; ++i) {
    Node& dot = connect.AddChild("dot" + std::to_string(i));
    dot.SetSizeDelta({22, 22});
    Picture(dot, art::Disc(), theme::kOnNightSoft);
  }
  view.connectMark = connect;
  // Has its own switch below the screen's: activating phoneCall alone does not bring up the dots.
  connect.SetActive(false);

  Node& buttons = Placed(screen, "callButtons", {0.5f, 0.5f}, {0, kCallButtonsY}, {760, kCallButtonSize});
  auto line = buttons.Add<engine::ui::HorizontalLayoutGroup>();
  // Two buttons of 168 and this gap take 616 of the 760, so their centres lie 224 to either side
  // of the middle. The row is not reversed for right-to-left languages: hang-up stays left and
  // answer right.
  line->spacing = 280;
  line->childAlignment = engine::ui::Alignment::MiddleCenter;
  line->controlChildWidth = line->controlChildHeight = false;
  view.callButtons = buttons;
  view.hangUpButton = CallButton(buttons, "HangUpPhoneButton", kHangUpRed, sa::Glyph::HangUp,
                                 engine::Bind(view, &ViewGame::HangUpPhoneButton));
  view.answerButton = CallButton(buttons, "AnswerPhoneButton", kAnswerGreen, sa::Glyph::Phone,
                                 engine::Bind(view, &ViewGame::AnswerPhoneButton));
  screen.SetActive(false);
}

// Builds the new-message banner at its start height, mirrored by the language at the time of
// building. Its card, pictures and labels have raycasts off, so taps on the banner reach what is
// under it.
void BuildAlert(Node& root, ViewGame& view) {
  Node& banner = Placed(root, "messengerOverlay", {0.5f, 0.5f}, {0, ViewGame::kAlertStartY}, kAlertSize);
  auto card = banner.Add<Image>();
  card->SetType(Image::Type::Sliced);
  card->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  card->SetSprite(sa::Box(theme::kCream, theme::kCreamLine, theme::kCornerRadius));
  card->SetRaycastTarget(false);
  view.messengerOverlay = card;

  bool rtl = theme::IsRightToLeft(kit::Language());
  // Multiplying each x by this mirrors the banner. Left to right the icon spans -360 to -240 and
  // the texts -210 to 350; right to left they span 240 to 360 and -350 to 210.
  float side = rtl ? -1.0f : 1.0f;
  Node& icon = Placed(banner, "messengerIcon", {0.5f, 0.5f}, {side * -300, 0}, {120, 120});
  auto disc = Picture(icon, art::Disc(), theme::kRose);
  view.messengerIcon = disc;
  Node& glyph = icon.AddChild("glyph");
  glyph.Stretch({26, 26, 26, 26});
  Picture(glyph, sa::GlyphSprite(sa::Glyph::Chat), theme::kOnAccent);

  // Picked here because Text applies the given alignment as it is, without the mirroring that
  // kit::Style does.
  HAlign start = rtl ? HAlign::Right : HAlign::Left;
  view.messageSender = Text(banner, "messageSender", {side * 70, 30}, {560, 60},
                            {.size = 38, .color = theme::kInk, .bold = true, .align = start});
  view.messageAlert =
      Text(banner, "messageAlert", {side * 70, -34}, {560, 50}, {.size = 30, .color = theme::kInkSoft, .align = start});
  view.messageAlert->SetText(kit::Text(words::kNewMessage));
  banner.SetActive(false);
}

}  // namespace

Node& Placed(Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  Node& node = parent.AddChild(std::string(name));
  node.SetAnchors(anchor, anchor);
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchoredPosition(position);
  node.SetSizeDelta(size);
  return node;
}

Ref<Node> Place(Node& parent, std::string_view name) {
  Node& node = parent.AddChild(std::string(name));
  node.Stretch();
  return Ref<Node>(node);
}

Ref<engine::text::Label> Text(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                              const theme::TextStyle& style) {
  Node& node = Placed(parent, name, {0.5f, 0.5f}, position, size);
  auto label = node.Add<engine::text::Label>();
  kit::Style(*label, style);
  // Overrides the alignment kit::Style has just set, including its switch from left to right in a
  // right-to-left language. A caller that wants the start of the line must pass the side itself,
  // as BuildAlert does.
  label->SetAlignment(style.align, engine::text::VAlign::Middle);
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetRaycastTarget(false);
  return label;
}

// Builds the phone's layers from back to front: veil, in-call screen, ringing screen, alert. Later
// siblings draw over earlier ones, so moving a call changes what covers what.
void BuildPhone(Node& parent, ViewGame& view) {
  // The Ref is a temporary, but the node belongs to its parent, so the reference outlives it.
  Node& root = Place(parent, "Phone").operator*();
  Node& veil = root.AddChild("phoneOverlay");
  veil.Stretch();
  veil.Add<Image>()->SetColor(theme::Rgb(0x05060F, 0.72f));
  view.phoneOverlay = veil;
  veil.SetActive(false);
  BuildInCall(root, view);
  BuildRinging(root, view);
  BuildAlert(root, view);
}

}  // namespace Vorlane::scenes::parts
