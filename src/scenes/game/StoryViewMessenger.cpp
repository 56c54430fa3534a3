// The messenger of the story view: a chat window over the stage and the templates of its entries.
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/stage/ViewGame.h"
#include "scenes/game/StoryArt.h"
#include "scenes/game/StoryViewParts.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Art.h"

namespace Vorlane::scenes::parts {
namespace {

using engine::Node;
using engine::gfx::Image;
using engine::text::HAlign;
using engine::ui::Alignment;
namespace ui = engine::ui;
namespace sa = story_art;

constexpr glm::vec4 kWindowMargins{36, 170, 36, 190};  // left, bottom, right, top
constexpr float kHeaderHeight = 104;
constexpr float kContentPadding = 28;
constexpr float kEntrySpacing = 26;
constexpr float kProfileSize = 92;
constexpr float kBubbleRadius = 30;
constexpr float kPictureWidth = 520, kPictureHeight = 380;
constexpr glm::vec4 kWindowColor = theme::Rgb(0x1B2245, 0.96f);

// Asked again whenever a template runs, so a new entry follows the language of that moment, while
// entries already built keep their side.
bool Rtl() { return theme::IsRightToLeft(kit::Language()); }

// A negative size leaves that axis to the layout. Minimum and preferred are set alike, so a
// crowded row has no slack to squeeze the node.
void Fixed(Node& node, float width, float height) {
  auto element = node.Add<ui::LayoutElement>();
  if (width >= 0) element->minWidth = element->preferredWidth = width;
  if (height >= 0) element->minHeight = element->preferredHeight = height;
}

// With wrapping off, the longest line decides the label's width and so the width of the bubble or
// pill around it. Text has to arrive with its line breaks in place, or one long line widens the
// entry.
engine::Ref<engine::text::Label> MessageLabel(Node& parent, glm::vec4 color, float size, HAlign align) {
  Node& node = parent.AddChild("text");
  auto label = node.Add<engine::text::Label>();
  kit::Style(*label, {.size = size, .color = color, .align = align});
  label->SetAlignment(align, engine::text::VAlign::Middle);
  label->SetWrap(false);  // the messenger breaks its lines itself
  label->SetLineSpacing(6);
  label->SetRaycastTarget(false);
  return label;
}

// A message bubble: the text in a rounded box that grows around it.
Node& Bubble(Node& parent, glm::vec4 fill, glm::vec4 rim, glm::vec4 ink) {
  Node& bubble = parent.AddChild("bubble");
  auto image = bubble.Add<Image>();
  image->SetType(Image::Type::Sliced);
  image->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  // Box caches by exact colours and radius, so bubbles of one kind share a sprite and a long chat
  // does not paint a new one for each message.
  image->SetSprite(sa::Box(fill, rim, kBubbleRadius));
  image->SetRaycastTarget(false);
  auto row = bubble.Add<ui::HorizontalLayoutGroup>();
  row->padding = {30, 30, 20, 20};
  row->childAlignment = Alignment::MiddleLeft;
  // Takes the row's preferred size, which is the text plus the padding, on both axes; the bubble
  // therefore needs no size of its own and follows its text.
  auto fit = bubble.Add<ui::ContentSizeFitter>();
  fit->horizontal = fit->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  // The text aligns by reading direction, not by speaker: the bubble does not know which side of
  // the chat it will stand on.
  MessageLabel(bubble, ink, 32, Rtl() ? HAlign::Right : HAlign::Left);
  return bubble;
}

// A speaker's block: profile, name and the column of their bubbles, on their side of the chat.
Node& SpeakerBlock(Node& parent, bool self) {
  // The player writes from the end of the line, the other party from its start.
  bool onRight = self != Rtl();
  // The side comes from both facts together: in a left-to-right language the player is on the
  // right and the partner on the left, and in a right-to-left one they swap.
  Node& block = parent.AddChild(self ? "messenger_self" : "messenger_partner");
  auto row = block.Add<ui::HorizontalLayoutGroup>();
  row->spacing = 18;
  // The profile is always added before the column; reversing the row moves it to the outer right
  // edge without a second build order.
  row->reverse = onRight;
  row->childAlignment = onRight ? Alignment::UpperRight : Alignment::UpperLeft;
  row->controlChildWidth = row->controlChildHeight = true;
  // Collects the parts that differ per speaker, the picture, the name and the parent for bubbles,
  // so they can be filled in without searching the node tree.
  auto info = block.Add<MessengerUserInfo>();

  Node& profile = block.AddChild("profileImage");
  Fixed(profile, kProfileSize, kProfileSize);
  auto frame = profile.Add<Image>();
  frame->SetSprite(art::Disc());
  frame->SetColor(theme::kNightLine);
  frame->SetRaycastTarget(false);
  // Without a profile picture the speaker shows as a figure.
  Node& figure = profile.AddChild("figure");
  // Leaves 52 x 54 of the 92-unit disc. The larger margin at the top sets the figure 5 units below
  // the disc's centre.
  figure.Stretch({20, 14, 20, 24});
  auto glyph = figure.Add<Image>();
  glyph->SetSprite(sa::GlyphSprite(sa::Glyph::Person));
  glyph->SetColor(theme::kOnNightSoft);
  glyph->SetRaycastTarget(false);
  // Added after the figure so that it draws over it. The 6-unit margin leaves the disc showing as
  // a frame around an 80-unit picture.
  Node& picture = profile.AddChild("picture");
  picture.Stretch({6, 6, 6, 6});
  auto image = picture.Add<Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  info->profileImage = image;

  Node& column = block.AddChild("column");
  auto stack = column.Add<ui::VerticalLayoutGroup>();
  stack->spacing = 10;
  stack->childAlignment = onRight ? Alignment::UpperRight : Alignment::UpperLeft;
  stack->controlChildWidth = stack->controlChildHeight = true;
  Node& name = column.AddChild("nickName");
  auto label = name.Add<engine::text::Label>();
  kit::Style(*label,
             {.size = 28, .color = theme::kOnNightSoft, .bold = true, .align = onRight ? HAlign::Right : HAlign::Left});
  label->SetWrap(false);
  label->SetRaycastTarget(false);
  info->nickName = label;
  // The bubbles have a list of their own below the name, so several messages can stack under one
  // profile and one name.
  Node& bubbles = column.AddChild("bubblesParent");
  auto list = bubbles.Add<ui::VerticalLayoutGroup>();
  list->spacing = 10;
  list->childAlignment = onRight ? Alignment::UpperRight : Alignment::UpperLeft;
  list->controlChildWidth = list->controlChildHeight = true;
  info->bubblesParent = bubbles;
  return block;
}

// A centred line of the chat: the record of a call.
Node& CallLine(Node& parent) {
  Node& line = parent.AddChild("messenger_call");
  auto row = line.Add<ui::HorizontalLayoutGroup>();
  row->childAlignment = Alignment::MiddleCenter;
  row->controlChildWidth = row->controlChildHeight = true;
  Node& pill = line.AddChild("pill");
  auto image = pill.Add<Image>();
  image->SetType(Image::Type::Sliced);
  image->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  image->SetSprite(sa::Box(theme::Rgb(0x0A0D22, 0.6f), theme::Rgb(0xF6EEDF, 0.16f), 28));
  image->SetRaycastTarget(false);
  auto inner = pill.Add<ui::HorizontalLayoutGroup>();
  inner->padding = {28, 28, 12, 12};
  inner->spacing = 12;
  inner->childAlignment = Alignment::MiddleCenter;
  // Puts the phone glyph where the line starts, which is on the right in a right-to-left language.
  inner->reverse = Rtl();
  Node& glyph = pill.AddChild("glyph");
  Fixed(glyph, 36, 36);
  auto icon = glyph.Add<Image>();
  icon->SetSprite(sa::GlyphSprite(sa::Glyph::Phone));
  icon->SetColor(theme::kOnNightSoft);
  icon->SetRaycastTarget(false);
  MessageLabel(pill, theme::kOnNightSoft, 28, HAlign::Center);
  return line;
}

// A picture sent in the chat; the template's own picture stands in for one that is missing.
Node& PictureEntry(Node& parent) {
  Node& entry = parent.AddChild("messenger_image");
  auto row = entry.Add<ui::HorizontalLayoutGroup>();
  // A picture row names no side: it sits in the middle of the chat, whoever sent it.
  row->childAlignment = Alignment::MiddleCenter;
  row->padding = {0, 0, 0, 0};
  // The row does not size its child, so the frame needs its size twice: the size delta makes it
  // 520 x 380, and Fixed reports the same numbers to the layout, which reserves the room. Change
  // both together.
  row->controlChildWidth = row->controlChildHeight = false;
  Node& frame = entry.AddChild("frame");
  frame.SetSizeDelta({kPictureWidth, kPictureHeight});
  Fixed(frame, kPictureWidth, kPictureHeight);
  auto well = frame.Add<Image>();
  well->SetType(Image::Type::Sliced);
  well->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  well->SetSprite(sa::Box(theme::kCreamDeep, theme::kCreamLine, 24));
  well->SetRaycastTarget(false);
  Node& picture = frame.AddChild("image");
  picture.Stretch({10, 10, 10, 10});
  auto image = picture.Add<Image>();
  image->SetSprite(sa::GlyphSprite(sa::Glyph::Picture));
  // The tint suits the white glyph and belongs to the image, not to the sprite: a photo set here
  // is drawn tinted too unless the colour is also reset.
  image->SetColor(theme::kInkSoft);
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return entry;
}

}  // namespace

// Builds the empty window and gives the view functions that make entries; no entry exists until
// one of them is called. Each call adds a new node under the given parent and returns it.
void BuildMessenger(Node& parent, ViewGame& view) {
  Node& window = parent.AddChild("messenger");
  window.Stretch(kWindowMargins);
  // Stays a raycast target, unlike the decorations on it, so a touch on the window finds this
  // panel before the input surface behind it.
  auto panel = window.Add<Image>();
  panel->SetType(Image::Type::Sliced);
  panel->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  panel->SetSprite(sa::Box(kWindowColor, theme::Rgb(0xF6EEDF, 0.2f), theme::kCornerRadius));
  view.messenger = window;

  // A header with the chat's mark.
  Node& header = window.AddChild("header");
  header.SetAnchors({0, 1}, {1, 1});
  header.SetPivot({0.5f, 1});
  header.SetAnchoredPosition({0, 0});
  header.SetSizeDelta({0, kHeaderHeight});
  Node& mark = Placed(header, "mark", {0.5f, 0.5f}, {0, 0}, {64, 64});
  auto icon = mark.Add<Image>();
  icon->SetSprite(sa::GlyphSprite(sa::Glyph::Chat));
  icon->SetColor(theme::kRose);
  icon->SetRaycastTarget(false);
  Node& rule = header.AddChild("rule");
  rule.SetAnchors({0, 0}, {1, 0});
  rule.SetPivot({0.5f, 0});
  // The anchors span the header's full width, so the negative size shortens the line by one margin
  // at each end.
  rule.SetSizeDelta({-2 * theme::kMargin, 2});
  rule.SetAnchoredPosition({0, 0});
  rule.Add<Image>()->SetColor(theme::Rgb(0xF6EEDF, 0.14f));

  Node& viewport = window.AddChild("viewport");
  // The top margin has to match the header's height, or entries would scroll beneath the header or
  // stop short of it.
  viewport.Stretch({0, 12, 0, kHeaderHeight});
  viewport.Add<engine::gfx::RectMask>();
  Node& content = viewport.AddChild("messengerContent");
  // Anchored and pivoted at the top edge, so the content grows downward as entries are added and
  // its first entry stays in place.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  content.SetAnchoredPosition({0, 0});
  auto column = content.Add<ui::VerticalLayoutGroup>();
  column->spacing = kEntrySpacing;
  column->padding = {kContentPadding, kContentPadding, kContentPadding, kContentPadding};
  column->expandChildWidth = true;
  column->controlChildWidth = column->controlChildHeight = true;
  // Only the height is fitted, since the width comes from the anchors. Two entries 100 and 200
  // high give 28 + 100 + 26 + 200 + 28 = 382.
  content.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  auto scroll = viewport.Add<ui::ScrollView>();
  scroll->viewport = viewport;
  scroll->content = content;
  view.messengerContent = content;

  view.messenger_call = CallLine;
  view.messenger_image = PictureEntry;
  // The return type is spelled out because a lambda would otherwise deduce a plain Node and return
  // by value instead of referring to the node in the tree.
  view.messenger_partner = [](Node& p) -> Node& { return SpeakerBlock(p, false); };
  view.messenger_self = [](Node& p) -> Node& { return SpeakerBlock(p, true); };
  // The two bubble templates differ only in their colours; the side comes from the speaker's block
  // they are put into.
  view.senderBubble = [](Node& p) -> Node& { return Bubble(p, theme::kCream, theme::kCreamLine, theme::kInk); };
  view.receiverBubble = [](Node& p) -> Node& {
    return Bubble(p, theme::kRose, theme::Rgb(0xFFFFFF, 0.18f), theme::kOnAccent);
  };
  window.SetActive(false);
}

}  // namespace Vorlane::scenes::parts
