/*
 * Builds the node trees of the interface, from single labels and icons up to controls, lists,
 * popups and whole screens. Most builders follow one path: make a node, give it a size for layout,
 * add its graphics and labels, then add the component that drives them and hand it those parts.
 * Texts and the direction of the line are settled while a piece is being built and not revisited,
 * so the text resolver and the language must be in place first. Those two, the language source and
 * the number of the build that last asked it are the state shared by the whole kit. Lists also
 * carry small components that keep working each frame.
 */
#include "scenes/kit/Kit.h"

#include <algorithm>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Layout.h"

namespace Vorlane::kit {
namespace {

using engine::gfx::Image;
using engine::text::HAlign;
using TextLabel = engine::text::Label;
using engine::text::VAlign;
using engine::ui::LayoutElement;

// Held as a local static, so it is made on first use and is ready even if another file's static
// initialiser gets here first. The reference lets SetTextResolver assign through it.
TextResolver& resolver() {
  static TextResolver r;
  return r;
}

// Holds the language in use: English until SetLanguage or the language source replaces it.
std::string& language() {
  static std::string l = "EN";
  return l;
}

LanguageSource& languageSource() {
  static LanguageSource source;
  return source;
}

// A node with a rectangle, centred in its parent until a layout or the caller places it.
Node& Make(Node& parent, std::string_view name) {
  Node& node = parent.AddChild(std::string(name));
  node.SetSizeDelta({100, 100});
  return node;
}

// Margins run left, bottom, right, top. A negative one lets the node reach beyond its parent,
// which Surface uses for its shadow.
Node& Stretched(Node& parent, std::string_view name, glm::vec4 margins = {0, 0, 0, 0}) {
  Node& node = Make(parent, name);
  node.Stretch(margins);
  return node;
}

// Fixes a node's size for layout by setting minimum and preferred alike, so a crowded group can't
// squeeze it. A negative width or height leaves that side untouched, while 0 is a real size. An
// existing element is reused, so a second call changes the first one's values.
LayoutElement& Sized(Node& node, float width, float height) {
  auto element = node.Get<LayoutElement>();
  if (!element) element = node.Add<LayoutElement>();
  if (width >= 0) element->minWidth = element->preferredWidth = width;
  if (height >= 0) element->minHeight = element->preferredHeight = height;
  return *element;
}

// Takes the node out of its parent's layout group, so its anchors place it. It adds an element
// without looking for one, and is called here on nodes that have not been through Sized.
void Ignored(Node& node) { node.Add<LayoutElement>()->ignoreLayout = true; }

ui::VerticalLayoutGroup& Column(Node& node, float spacing, ui::Padding padding = {}) {
  auto group = node.Add<ui::VerticalLayoutGroup>();
  group->spacing = spacing;
  group->padding = padding;
  group->expandChildWidth = true;  // rows take the column's whole width
  return *group;
}

// Goes through Language, so inside one build the answer stays the same and the parts of a control
// mirror together.
bool Rtl() { return theme::IsRightToLeft(Language()); }

glm::vec4 Inset(glm::vec4 margins) { return Mirrored(margins); }

// A row of children from the start of the line: the left, or the right in a right-to-left language
// unless the row keeps its order (digits, dots).
ui::HorizontalLayoutGroup& RowGroup(Node& node, float spacing, ui::Padding padding = {}, bool mirror = true) {
  auto group = node.Add<ui::HorizontalLayoutGroup>();
  group->spacing = spacing;
  group->padding = padding;
  group->childAlignment = ui::Alignment::MiddleLeft;
  if (mirror && Rtl()) {
    // Reversing changes the order of the children; the side paddings are swapped by hand, so left
    // 10 and right 22 become left 22 and right 10.
    group->reverse = true;
    std::swap(group->padding.left, group->padding.right);
  }
  return *group;
}

// Leaves raycasts on, so callers switch them off for decoration. Slicing stretches only the middle
// of the sprite, which keeps rounded corners round at any size.
Ref<Image> Picture(Node& node, engine::gfx::SpritePtr sprite, glm::vec4 color, bool sliced = false) {
  auto image = node.Add<Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  if (sliced) {
    image->SetType(Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  }
  return image;
}

// A plain rectangle that only catches taps: what lets a whole row or list take them.
void CatchTaps(Node& node) { node.Add<Image>()->SetColor({0, 0, 0, 0}); }

// Quiet is fully transparent but still gets its image, so the button keeps a surface for taps. The
// return after the switch serves values outside the enum; with no default case, compilers can warn
// when a new style is left out.
glm::vec4 ButtonColor(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary:
      return theme::kRose;
    case ButtonStyle::Secondary:
      return theme::kCreamDeep;
    case ButtonStyle::Gold:
      return theme::kGold;
    case ButtonStyle::Quiet:
      return {0, 0, 0, 0};
  }
  return theme::kRose;
}

// Styles differ in colour alone. The size stays that of the base style, and Button reads it from
// here as the upper limit for shrinking.
theme::TextStyle ButtonTextStyle(ButtonStyle style) {
  theme::TextStyle text = theme::kButtonText;
  if (style == ButtonStyle::Secondary) text.color = theme::kInk;
  if (style == ButtonStyle::Quiet) text.color = theme::kRoseDeep;
  if (style == ButtonStyle::Gold) text.color = theme::kInk;
  return text;
}

// Shows the empty notice of a list while its content has no active rows.
class EmptyNotice : public engine::Component {
 public:
  // Both are set by ScrollList right after the component is added; until then LateUpdate does
  // nothing.
  Ref<Node> content;
  Ref<Node> notice;

 protected:
  // Looks at the rows each frame, so code that adds, hides or destroys them has nobody to notify.
  void LateUpdate() override {
    if (!content || !notice) return;
    // A row being destroyed already counts as gone, so the notice needn't wait for its removal.
    // With no children at all none_of is true and the notice shows.
    bool empty = std::none_of(content->children().begin(), content->children().end(),
                              [](auto& c) { return c->activeSelf() && !c->IsDestroying(); });
    // Touches the node only when the state changes, not on each frame.
    if (notice->activeSelf() != empty) notice->SetActive(empty);
  }
};

// Keeps a list's height at that of its rows, between a floor and the height it was made with.
class FitRows : public engine::Component {
 public:
  Ref<Node> content;
  // The floor must not exceed the ceiling, as std::clamp requires; FitToRows sees to that.
  float minHeight = 0, maxHeight = 0;

 protected:
  void LateUpdate() override {
    auto element = node().Get<LayoutElement>();
    if (!content || !element) return;
    // The content's height follows its rows and not the viewport, so changing the viewport below
    // does not feed back into this. With a floor of 200 and a ceiling of 400, rows of 120 give
    // 200, rows of 300 give 300, and rows of 900 give 400 and scroll.
    float height = std::clamp(content->Size().y, minHeight, maxHeight);
    if (element->preferredHeight != height) element->preferredHeight = element->minHeight = height;
  }
};

}  // namespace

// --- the direction of the line

bool RightToLeft() { return Rtl(); }
// The horizontal anchor of the edge where a line begins, 0 for left and 1 for right; End is the
// opposite edge.
float Start() { return Rtl() ? 1.0f : 0.0f; }
float End() { return Rtl() ? 0.0f : 1.0f; }
// Turns an offset measured along the line into one on the x axis. Badge passes -14 with the End
// anchor: 14 left of the right edge, or 14 right of the left edge when mirrored.
float Inward(float x) { return Rtl() ? -x : x; }
// Swaps the left and right margins and keeps bottom and top: {140, 0, 440, 0} becomes {440, 0,
// 140, 0}.
glm::vec4 Mirrored(glm::vec4 margins) {
  return Rtl() ? glm::vec4(margins.z, margins.y, margins.x, margins.w) : margins;
}

// --- texts and language

void SetTextResolver(TextResolver r) { resolver() = std::move(r); }

// An empty id gives an empty text without reaching the resolver, so builders can pass {} for
// labels filled in later. With no resolver set, the id itself is shown.
std::string Text(std::string_view id) {
  if (id.empty()) return {};
  if (resolver()) return resolver()(id);
  return std::string(id);
}

// Lasts only as long as no language source is set: Language overwrites it the next time it asks
// one.
void SetLanguage(std::string_view code) { language() = std::string(code); }
namespace {
// The build in which the source was last asked.
unsigned long long askedIn = 0;
}  // namespace
void FollowLanguage(LanguageSource source) {
  languageSource() = std::move(source);
  // Builds in progress have a number other than 0, so the next call to Language asks the new
  // source even in the middle of a build the old one has answered.
  askedIn = 0;
}
const std::string& Language() {
  // Asked once a build: a build's labels all style in one language, and the next build asks anew, so a
  // change of language is followed by whatever is built after it. Outside a build it is asked each time.
  unsigned long long build = engine::BuildScope::Current();
  // If build 5 was the last to ask, the first call in build 7 asks and stores 7, and further calls
  // in build 7 use the stored language. A call outside a build stores 0, so the next one inside
  // asks again.
  if (languageSource() && (build == 0 || build != askedIn)) {
    language() = languageSource()();
    askedIn = build;
  }
  // This refers to the shared string, whose contents can change at a later call; copy it to keep
  // the value.
  return language();
}

// Applies a text style together with the font and direction of the current language. It overwrites
// font, direction and horizontal alignment, so special settings such as those of Digits go after
// it. The vertical alignment is left as it was.
void Style(TextLabel& label, const theme::TextStyle& style) {
  label.SetFont(theme::FontFor(Language()));
  label.SetFontSize(style.size);
  label.SetColor(style.color);
  label.SetBold(style.bold);
  bool rtl = theme::IsRightToLeft(Language());
  label.SetRightToLeft(rtl);
  HAlign align = style.align;
  // A right-to-left language starts its lines at the right.
  if (rtl && align == HAlign::Left) align = HAlign::Right;
  label.SetAlignment(align, label.vAlign());
}

// The text id comes before the name here, but after it in Line. Both are string views, so the
// compiler won't notice if they are exchanged.
Ref<TextLabel> Label(Node& parent, const theme::TextStyle& style, std::string_view textId, std::string_view name) {
  Node& node = Make(parent, name);
  auto label = node.Add<engine::text::Label>();
  Style(*label, style);
  label->SetWrap(true);
  // Reads the horizontal alignment back from the label, since Style may have mirrored it; passing
  // style.align would undo that.
  label->SetAlignment(label->hAlign(), VAlign::Middle);
  // Lets taps through to the button or row that the label lies on.
  label->SetRaycastTarget(false);
  label->SetText(Text(textId));
  return label;
}

// A label that stays on one line and shrinks to fit. It shrinks to 60 percent of its size but
// never below 16: a size of 44 may go down to 26.4, while 24 stops at 16 and not at 14.4.
Ref<TextLabel> Line(Node& parent, const theme::TextStyle& style, std::string_view name, std::string_view textId) {
  auto label = Label(parent, style, textId, name);
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetSizeRange(std::max(16.0f, style.size * 0.6f), style.size);
  return label;
}

std::string CountFormat(std::string_view textId) {
  // Right to left, a slash with figures on both sides and no blank between keeps them one number run,
  // so "2/5" never turns into "5/2".
  return Text(textId) + (RightToLeft() ? " {0}/{1}" : " {0} / {1}");
}

// Undoes the font and direction that Style picked for the language, so call it after the label has
// been made or styled.
void Digits(TextLabel& label) {
  label.SetFont(theme::FontFor("EN"));
  label.SetRightToLeft(false);
}

// --- layout

LayoutElement& Height(Node& node, float height) { return Sized(node, -1, height); }

// The pivot equals the anchor, so the box lines up with the parent's edge from the inside: anchor
// {1, 1} with position {-20, -20} puts its top right corner 20 in from the parent's. Placed
// centres the box on the point instead.
Node& Pinned(Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  Node& node = parent.AddChild(std::string(name));
  node.SetAnchors(anchor, anchor);
  node.SetPivot(anchor);
  node.SetAnchoredPosition(position);
  node.SetSizeDelta(size);
  return node;
}

ui::GridLayoutGroup& Grid(Node& node, glm::vec2 cell, glm::vec2 spacing) {
  auto& grid = *node.Add<ui::GridLayoutGroup>();
  grid.cellSize = cell;
  grid.spacing = spacing;
  // Order and alignment go together: right to left, cells fill from the right and a part-filled
  // row must also stand at the right.
  grid.reverse = Rtl();
  grid.childAlignment = Rtl() ? ui::Alignment::UpperRight : ui::Alignment::UpperLeft;
  return grid;
}

// --- lobby pages

Page LobbyPage(Node& canvas, std::string_view name, const PageOptions& options) {
  // The page comes back hidden, as Screen builds it, with its heading as the first row of the
  // body; whatever is added to the body lines up below.
  Page page;
  page.view = Screen(canvas, name, ui::ViewAnimation::Fade);
  Node& body =
      Stretched(page.view->node(), "body", {theme::kMargin, kPageBottom + theme::kGap, theme::kMargin, options.top});
  Column(body, options.spacing);
  page.body = body;
  page.heading =
      Line(body, {.size = 44, .color = theme::kOnNight, .bold = true}, options.headingName, options.headingId);
  // Replaces the range Line has just set, so the heading shrinks from 44 to 26 at most.
  page.heading->SetSizeRange(26, 44);
  // Markup characters in a heading show as typed.
  page.heading->SetRichText(false);
  // A fixed height keeps the rows below in place when a long heading shrinks.
  Height(page.heading->node(), 84);
  return page;
}

// Adds a list that takes up the room left on the page: 400 is its smallest height, and the
// flexible height lets it grow. The element looked up here exists because ScrollList has sized the
// same node.
List Page::AddList(std::string_view emptyTextId, std::string_view name, float spacing) const {
  List list = ScrollList(*body, emptyTextId, 400, name);
  list.scroll->node().Get<LayoutElement>()->flexibleHeight = 1;
  list.content->Get<ui::VerticalLayoutGroup>()->spacing = spacing;
  return list;
}

// --- pictures

Ref<Image> Icon(Node& parent, art::Icon icon, float size, glm::vec4 color) {
  // TopBar looks this node up by the name "icon" to flip the back arrow, so a new name has to be
  // changed there too.
  Node& node = Make(parent, "icon");
  node.SetSizeDelta({size, size});
  // The size is given twice on purpose: a layout group reads the element, while an icon standing
  // free, as in IconButton, goes by its rectangle.
  Sized(node, size, size);
  auto image = Picture(node, art::IconSprite(icon), color);
  image->SetRaycastTarget(false);
  return image;
}

// Adds a small dot to a corner of the node, hidden until the caller activates it. It is kept out
// of layout, so it can sit on a row or column without taking a place among the children.
Ref<Node> Badge(Node& node, std::string_view name) {
  Node& badge = Make(node, name);
  Ignored(badge);
  // At the corner where the line ends, mirrored right to left.
  badge.SetAnchors({End(), 1}, {End(), 1});
  badge.SetPivot({0.5f, 0.5f});
  // The centre is 14 in from both edges and half the size is 13, so the dot stays 1 inside the
  // corner.
  badge.SetAnchoredPosition({Inward(-14), -14});
  badge.SetSizeDelta({26, 26});
  Picture(badge, art::Disc(), theme::kRose)->SetRaycastTarget(false);
  badge.SetActive(false);
  return Ref<Node>(badge);
}

Ref<Image> Panel(Node& node, glm::vec4 color, float radius) {
  return Picture(node, art::RoundedRect(radius), color, true);
}

// Puts a background, and if asked a shadow, behind the node's content as children of their own.
// Both are kept out of layout, or a column would stack them as rows.
Ref<Image> Surface(Node& node, glm::vec4 color, float radius, bool shadow) {
  Node& surface = Stretched(node, "surface");
  Ignored(surface);
  surface.SetAsFirstSibling();
  auto image = Panel(surface, color, radius);
  if (shadow) {
    float b = theme::kShadowBlur;
    glm::vec2 o = theme::kShadowOffset;
    // Negative margins grow the shadow by the blur on each side, and the offset shifts it. With a
    // blur of 30 and an offset of (0, -8), say, it reaches 30 past the sides, 38 below and 22
    // above.
    Node& under = Stretched(node, "shadow", {-b + o.x, -b + o.y, -b - o.x, -b - o.y});
    Ignored(under);
    // Must come after the surface has been made first sibling: this pushes the surface to second
    // place, giving shadow, surface, content from back to front.
    under.SetAsFirstSibling();
    auto s = Picture(under, art::SoftShadow(radius, b), theme::kShadow, true);
    // The blur reaches past the panel's edge and must not catch taps there.
    s->SetRaycastTarget(false);
  }
  return image;
}

// --- screens

Ref<ui::View> Screen(Node& parent, std::string_view name, ui::ViewAnimation animation) {
  Node& node = Stretched(parent, name);
  // Starts inactive, so a screen under construction isn't seen; showing its view brings it up.
  node.SetActive(false);
  // The backdrop keeps its raycasts, so taps that miss the screen's controls stop here and don't
  // reach what lies behind.
  auto backdrop = node.Add<Image>();
  backdrop->SetColor(theme::kNight);
  auto view = node.Add<ui::View>();
  view->showAnimation = view->hideAnimation = animation;
  return view;
}

// Builds a bar along the parent's top edge: anchors from 0 to 1 with a width delta of 0 make it as
// wide as the parent. The back button sits in a holder at the start of the line, and the counters
// go into the returned right node at its end, whichever side that is.
Bar TopBar(Node& parent, std::string_view titleId, Callback back) {
  Node& root = Make(parent, "topBar");
  root.SetAnchors({0, 1}, {1, 1});
  root.SetPivot({0.5f, 1});
  root.SetSizeDelta({0, theme::kTopBarHeight});
  root.SetAnchoredPosition({0, 0});
  root.Add<Image>()->SetColor(theme::kNightRaised);
  Bar bar;
  bar.root = root;
  // The back button stands at the start of the line, pointing back along it.
  float start = Rtl() ? 1.0f : 0.0f;
  Node& left = Make(root, "start");
  left.SetAnchors({start, 0.5f}, {start, 0.5f});
  left.SetPivot({start, 0.5f});
  left.SetAnchoredPosition({Rtl() ? -theme::kGap : theme::kGap, 0});
  left.SetSizeDelta({96, 96});
  bar.back = IconButton(left, "OnClickBack", art::Icon::Back, std::move(back), theme::kOnNight, 96);
  // Fills the 96 by 96 holder, which is what places the button; IconButton alone would leave it
  // centred by its own size.
  bar.back->node().Stretch();
  // The arrow is drawn for left to right, so a negative x scale turns it around.
  if (Rtl()) bar.back->node().FindDeep("icon")->SetLocalScale({-1, 1, 1});
  // The title starts after the back button and leaves the right end to the counters.
  theme::TextStyle title = theme::kScreenTitle;
  title.align = HAlign::Left;
  bar.title = Label(root, title, titleId, "title");
  // The first margin clears the back button, and 440 clears the 400 wide counter block with its
  // gap. Inset swaps them along with the two blocks.
  bar.title->node().Stretch(Inset({140, 0, 440, 0}));
  bar.title->SetWrap(false);
  bar.title->SetOverflow(engine::text::Overflow::Shrink);
  // The edge opposite the back button: 1 when it starts at 0, and the reverse.
  float end = 1 - start;
  Node& right = Make(root, "end");
  right.SetAnchors({end, 0}, {end, 1});
  right.SetPivot({end, 0.5f});
  right.SetSizeDelta({400, 0});
  right.SetAnchoredPosition({Rtl() ? theme::kGap : -theme::kGap, 0});
  auto& row = RowGroup(right, theme::kSmallGap);
  // RowGroup packs its children to the left; here they must lie against the bar's outer end.
  row.childAlignment = Rtl() ? ui::Alignment::MiddleLeft : ui::Alignment::MiddleRight;
  bar.right = right;
  return bar;
}

// --- popups

Card PopupCard(Node& parent, const CardOptions& options) {
  // Builds a popup as a scrim over the whole parent with a card on top. The card is a column, so
  // title, body and footer stand in the order they are made below. Text and Answer later fill the
  // body and the footer.
  Card c;
  Node& root = Stretched(parent, options.key.empty() ? "Popup" : options.key);
  c.root = root;
  c.popup = root.Add<ui::Popup>();
  c.popup->autoCloseSeconds = options.autoCloseSeconds;
  ui::View& view = c.popup->view();

  Node& scrim = Stretched(root, options.dismissOnTap ? "close" : "scrim");
  scrim.Add<Image>()->SetColor(theme::kScrim);

  Node& card = Make(root, "card");
  // The height of 400 is just a start: the size fitter below replaces it with the height the rows
  // ask for, so the card grows with its content.
  card.SetSizeDelta({options.width, 400});
  Column(card, theme::kGap, {theme::kMargin, theme::kMargin, theme::kMargin + 8, theme::kMargin});
  card.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  auto surface = Surface(card, theme::kCream);
  c.card = card;
  // Points the animation at the card and not at the root, so the scrim isn't moved along with it.
  view.animated = card;

  if (options.dismissOnTap) {
    // Taps on the card fall through to the scrim, which is the button that closes.
    surface->SetRaycastTarget(false);
    auto close = scrim.Add<ui::Button>();
    c.popup->AddButton(close, true, ui::Popup::kNoAction);
    c.close = close;
  }
  // Without a title id no label is made and c.title stays empty, so check it before use.
  if (!options.titleId.empty()) c.title = Label(card, theme::kTitleText, options.titleId, "title");

  Node& body = Make(card, "body");
  Column(body, theme::kGap);
  c.body = body;

  Node& footer = Make(card, "footer");
  auto& row = RowGroup(footer, theme::kGap, {0, 0, theme::kSmallGap, 0});
  // The answers share the footer's whole width, so one button fills it and two split it.
  row.expandChildWidth = true;
  row.childAlignment = ui::Alignment::MiddleCenter;
  c.footer = footer;

  // The corner button is left out when the scrim already closes the popup, so c.close is set by at
  // most one of the two branches. If neither runs it stays empty.
  if (options.closeButton && !options.dismissOnTap) {
    Node& corner = Make(card, "corner");
    // Without this the card's column would lay the corner out as one more row.
    Ignored(corner);
    float side = Rtl() ? 0.0f : 1.0f;
    corner.SetAnchors({side, 1}, {side, 1});
    corner.SetPivot({side, 1});
    corner.SetAnchoredPosition({Rtl() ? 12.0f : -12.0f, -12});
    corner.SetSizeDelta({88, 88});
    // The action is empty because the press is handled by the popup, which gets the button through
    // AddButton.
    auto close = IconButton(corner, "close", art::Icon::Close, {}, theme::kInkSoft, 88);
    close->node().Stretch();
    c.popup->AddButton(close, true, ui::Popup::kNoAction);
    c.close = close;
  }
  return c;
}

// Adds an empty text to the body and registers it with the popup. Labels are kept in the order of
// these calls, so changing that order changes which text lands in which label.
Ref<engine::text::Label> Card::Text(const theme::TextStyle& style) {
  auto label = kit::Label(*body, style, {}, "text");
  popup->labels.push_back(label);
  return label;
}

// Adds a button to the footer and registers it with the popup under the action number, which is
// how the popup tells the answers apart. No callback is attached here.
Ref<ui::Button> Card::Answer(std::string_view name, std::string_view textId, bool primary, int action) {
  auto button = kit::Button(*footer, name, textId, {}, primary ? ButtonStyle::Primary : ButtonStyle::Secondary);
  popup->AddButton(button, true, action);
  return button;
}

// --- controls

Ref<ui::Button> Button(Node& parent, std::string_view name, std::string_view textId, Callback action,
                       ButtonStyle style) {
  Node& node = Make(parent, name);
  node.SetSizeDelta({320, theme::kControlHeight});
  // Only the height goes through Sized, which would make minimum and preferred width equal. Set
  // apart at 160 and 320, they let a button give way in a crowded row.
  Sized(node, -1, theme::kControlHeight).minWidth = 160;
  node.Get<LayoutElement>()->preferredWidth = 320;
  auto background = Panel(node, ButtonColor(style), theme::kControlRadius);
  auto label = Label(node, ButtonTextStyle(style), textId, "label");
  label->node().Stretch({28, 4, 28, 4});
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Shrink);
  // A long translation shrinks to 22 at the least before it runs out of room.
  label->SetSizeRange(22, ButtonTextStyle(style).size);
  auto button = node.Add<ui::Button>();
  button->targetGraphic = background;
  // An empty action isn't added, so popup buttons can be made without a handler of their own.
  if (action) button->onClick.Add(std::move(action));
  return button;
}

Ref<ui::Button> IconButton(Node& parent, std::string_view name, art::Icon icon, Callback action, glm::vec4 color,
                           float size) {
  Node& node = Make(parent, name);
  node.SetSizeDelta({size, size});
  Sized(node, size, size);
  // The icon covers only 60 percent of the button, 57.6 of 96. This invisible rectangle makes the
  // whole square respond.
  CatchTaps(node);
  auto image = Icon(node, icon, size * 0.6f, color);
  auto button = node.Add<ui::Button>();
  // The button's state shows on the icon, since the rectangle that catches the taps is
  // transparent.
  button->targetGraphic = image;
  if (action) button->onClick.Add(std::move(action));
  return button;
}

Ref<ui::TextField> TextField(Node& parent, std::string_view name, std::string_view placeholderId,
                             ui::TextField::ContentType type, int limit) {
  Node& node = Make(parent, name);
  node.SetSizeDelta({600, theme::kControlHeight});
  Sized(node, -1, theme::kControlHeight);
  auto background = Panel(node, theme::kCreamDeep, theme::kControlRadius);
  auto field = node.Add<ui::TextField>();
  field->targetGraphic = background;
  field->contentType = type;
  field->characterLimit = limit;

  theme::TextStyle entry = theme::kLabelText;
  // Has the same size and margins as the text below, so the two lie in the same place and typing
  // does not seem to move the line.
  auto placeholder = Label(node, {.size = entry.size, .color = theme::kInkSoft}, placeholderId, "placeholder");
  placeholder->node().Stretch({36, 0, 36, 0});
  placeholder->SetWrap(false);
  placeholder->SetOverflow(engine::text::Overflow::Ellipsis);
  auto text = Label(node, entry, {}, "text");
  text->node().Stretch({36, 0, 36, 0});
  text->SetWrap(false);
  text->SetOverflow(engine::text::Overflow::Clip);

  // A child of the text's node, so the caret's position is measured in the same space as the
  // characters.
  Node& caret = Make(text->node(), "caret");
  caret.SetSizeDelta({4, 46});
  auto caretImage = caret.Add<Image>();
  caretImage->SetColor(theme::kRose);
  caretImage->SetRaycastTarget(false);

  Node& ring = Stretched(node, "focus");
  Picture(ring, art::RoundedOutline(theme::kControlRadius, 4), theme::kRose, true)->SetRaycastTarget(false);
  // Hidden here and handed over as focusMark below, which leaves it to the field to show it.
  ring.SetActive(false);

  field->textLabel = text;
  field->placeholder = placeholder;
  field->caret = caretImage;
  field->focusMark = ring;
  return field;
}

Ref<ui::Toggle> Toggle(Node& parent, std::string_view name, std::string_view textId, bool on) {
  Node& row = Make(parent, name);
  Sized(row, -1, theme::kControlHeight);
  CatchTaps(row);
  auto label = Label(row, theme::kLabelText, textId, "label");
  // Keeps 150 free at the end of the line: 112 for the switch and 38 between it and the words.
  // Inset moves that room to the left when mirrored.
  label->node().Stretch(Inset({0, 0, 150, 0}));

  constexpr glm::vec2 kTrack{112, 60};
  constexpr float kKnob = 48;
  Node& track = Make(row, "switch");
  float end = Rtl() ? 0.0f : 1.0f;
  track.SetAnchors({end, 0.5f}, {end, 0.5f});
  track.SetPivot({end, 0.5f});
  track.SetSizeDelta(kTrack);
  auto off = Panel(track, theme::kCreamLine, kTrack.y / 2);
  Node& onNode = Stretched(track, "on");
  auto onImage = Panel(onNode, theme::kRose, kTrack.y / 2);
  Node& knob = Make(track, "knob");
  // The knob is anchored to the track's left edge in both directions, so the offsets below are
  // measured from there.
  knob.SetAnchors({0, 0.5f}, {0, 0.5f});
  knob.SetSizeDelta({kKnob, kKnob});
  auto knobImage = Picture(knob, art::Disc(), {1, 1, 1, 1});
  knobImage->SetRaycastTarget(false);

  auto toggle = row.Add<ui::Toggle>();
  toggle->targetGraphic = off;
  toggle->onGraphic = onImage;
  toggle->knob = knob;
  // The knob keeps 6 from the track's edge, (60 - 48) / 2. Its centre is then at 6 + 24 = 30 when
  // off and at 112 - 6 - 24 = 82 when on; right to left the two change places.
  float inset = (kTrack.y - kKnob) / 2;
  toggle->knobOffX = inset + kKnob / 2;
  toggle->knobOnX = kTrack.x - inset - kKnob / 2;
  if (Rtl()) std::swap(toggle->knobOffX, toggle->knobOnX);
  // Comes last, since showing the state needs the graphic, the knob and its offsets to be in
  // place.
  toggle->SetIsOn(on, false, false);
  return toggle;
}

// The given name goes to the slider's own node, not to the row around it. Hiding the returned
// slider's node therefore leaves the label standing; the row is its parent.
Ref<ui::Slider> Slider(Node& parent, std::string_view name, std::string_view textId, float value) {
  Node& row = Make(parent, "sliderRow");
  Sized(row, -1, theme::kControlHeight);
  auto label = Label(row, theme::kLabelText, textId, "label");
  // The label takes 38 percent of the row at the start of the line and the slider the other 62: on
  // a row of 1000, 380 and 620.
  label->node().SetAnchors(Rtl() ? glm::vec2(0.62f, 0) : glm::vec2(0, 0),
                           Rtl() ? glm::vec2(1, 1) : glm::vec2(0.38f, 1));
  // Make gives a node a size of 100 by 100, and with stretched anchors that is added to the
  // anchored size. Zero makes the label exactly as wide as its share.
  label->node().SetSizeDelta({0, 0});
  label->node().SetAnchoredPosition({0, 0});

  Node& node = Make(row, name);
  node.SetAnchors(Rtl() ? glm::vec2(0, 0) : glm::vec2(0.38f, 0), Rtl() ? glm::vec2(0.62f, 1) : glm::vec2(1, 1));
  node.SetSizeDelta({0, 0});
  node.SetAnchoredPosition({0, 0});
  CatchTaps(node);
  Node& track = Make(node, "track");
  // The track is inset by the handle's radius, so the handle's centre lies on the value.
  track.SetAnchors({0, 0.5f}, {1, 0.5f});
  // 48 is the handle's width. On a slider 620 wide the track is 572 long, and the handle's outer
  // edge just touches the slider's ends at the lowest and highest values.
  track.SetSizeDelta({-48, 14});
  Panel(track, theme::kCreamLine, 7)->SetRaycastTarget(false);
  Node& fill = Make(track, "fill");
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetPivot({0, 0.5f});
  fill.SetSizeDelta({0, 0});
  Panel(fill, theme::kRose, 7)->SetRaycastTarget(false);
  Node& handle = Make(track, "handle");
  handle.SetSizeDelta({48, 48});
  auto knob = Picture(handle, art::Disc(), {1, 1, 1, 1});
  knob->SetRaycastTarget(false);
  Node& rim = Stretched(handle, "rim");
  Picture(rim, art::Ring(0.1f), theme::kRose)->SetRaycastTarget(false);

  auto slider = node.Add<ui::Slider>();
  // The nodes are built the same way for both directions; this flag is what mirrors the fill and
  // the handle.
  slider->reverse = Rtl();
  slider->fill = fill;
  slider->handle = handle;
  slider->targetGraphic = knob;
  // Set after the fill and the handle have been handed over, so they take up the starting value.
  slider->SetValue(value, false);
  return slider;
}

Ref<ui::ProgressBar> ProgressBar(Node& parent, std::string_view name, glm::vec4 track) {
  Node& node = Make(parent, name);
  node.SetSizeDelta({600, 20});
  Sized(node, -1, 20);
  // A radius of 10 is half the height of 20, which makes the ends fully round.
  Panel(node, track, 10)->SetRaycastTarget(false);
  Node& fill = Make(node, "fill");
  fill.SetAnchors({0, 0}, {0, 1});
  // The fill starts at zero width with its pivot on the left, so it grows rightwards from that
  // edge.
  fill.SetPivot({0, 0.5f});
  fill.SetSizeDelta({0, 0});
  Panel(fill, theme::kRose, 10)->SetRaycastTarget(false);
  auto bar = node.Add<ui::ProgressBar>();
  bar->fill = fill;
  bar->SetValue(0);
  return bar;
}

// Builds a scrolling list as a masked viewport with a column of rows inside. Rows belong in the
// returned content node; the notice for an empty list follows from them by itself.
List ScrollList(Node& parent, std::string_view emptyTextId, float height, std::string_view name) {
  Node& viewport = Make(parent, name);
  viewport.SetSizeDelta({600, height});
  Sized(viewport, -1, height);
  // Gives the viewport a surface for taps and drags, so it can also be scrolled from the gaps
  // between rows.
  CatchTaps(viewport);
  viewport.Add<engine::gfx::RectMask>();
  Node& content = Make(viewport, "content");
  // The content hangs from the viewport's top edge and grows downwards, so the first row stays at
  // the top as rows are added.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  content.SetAnchoredPosition({0, 0});
  Column(content, theme::kSmallGap);
  content.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;

  // The notice is a child of the viewport, not of the content: there it would count as an active
  // row, and the list would never be seen as empty.
  Node& empty = Stretched(viewport, "empty");
  Column(empty, theme::kSmallGap).childAlignment = ui::Alignment::MiddleCenter;
  // Stretching would widen the icon to the whole list, so children keep their own widths and the
  // words get 520 below.
  empty.Get<ui::VerticalLayoutGroup>()->expandChildWidth = false;
  Icon(empty, art::Icon::Empty, 88, theme::kInkSoft);
  auto words = Label(empty, theme::kHintText, emptyTextId, "emptyText");
  Sized(words->node(), 520, -1);

  auto scroll = viewport.Add<ui::ScrollView>();
  scroll->viewport = viewport;
  scroll->content = content;
  auto notice = viewport.Add<EmptyNotice>();
  notice->content = content;
  notice->notice = empty;
  return {scroll, content, empty};
}

// Makes a list shrink to its rows. An empty list handle is ignored.
void FitToRows(const List& list, float minHeight) {
  if (!list.scroll) return;
  Node& viewport = list.scroll->node();
  auto fit = viewport.Add<FitRows>();
  fit->content = list.content;
  // The height the list has now becomes its ceiling, so call this after any change to that height.
  fit->maxHeight = viewport.Get<LayoutElement>()->preferredHeight;
  // Keeps the floor at or below the ceiling: a floor of 500 on a list of 400 becomes 400.
  fit->minHeight = std::min(minHeight, fit->maxHeight);
}

Ref<Node> Row(Node& parent, std::string_view name, std::string_view textId, Callback action) {
  Node& row = Make(parent, name);
  Sized(row, -1, theme::kControlHeight);
  auto background = Panel(row, theme::kCreamDeep, 24);
  auto label = Label(row, theme::kLabelText, textId, "label");
  label->node().Stretch({32, 0, 32, 0});
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Ellipsis);
  // Without an action the row gets no button and only shows its text.
  if (action) {
    auto button = row.Add<ui::Button>();
    button->targetGraphic = background;
    button->onClick.Add(std::move(action));
  }
  return Ref<Node>(row);
}

// Builds a row of tabs of equal standing, of which the group keeps one on. onChange receives the
// index of the tab in the given vector.
Ref<ui::ToggleGroup> TabBar(Node& parent, const std::vector<Tab>& tabs, engine::Action<int> onChange) {
  Node& bar = Make(parent, "tabBar");
  // Its own height on any screen: a taller one gives its room to the page, not to the tabs.
  Sized(bar, -1, 128).flexibleHeight = 0;
  bar.Add<Image>()->SetColor(theme::kNightRaised);
  auto& row = RowGroup(bar, 0, {theme::kSmallGap, theme::kSmallGap, theme::kSmallGap, theme::kSmallGap});
  row.expandChildWidth = true;
  row.expandChildHeight = true;
  auto group = bar.Add<ui::ToggleGroup>();
  for (size_t i = 0; i < tabs.size(); ++i) {
    Node& tab = Make(bar, tabs[i].name);
    // Made before the icon and the label so that it draws behind them, and taken out of the tab's
    // column below so that it can cover the tab.
    Node& highlight = Stretched(tab, "highlight", {6, 6, 6, 6});
    auto on = Panel(highlight, theme::kRose, 28);
    on->SetRaycastTarget(false);
    Column(tab, 2, {0, 0, 14, 10}).childAlignment = ui::Alignment::MiddleCenter;
    tab.Get<ui::VerticalLayoutGroup>()->expandChildWidth = false;
    Ignored(highlight);
    CatchTaps(tab);
    Icon(tab, tabs[i].icon, 48, theme::kOnNight);
    auto label = Label(tab, {.size = 24, .color = theme::kOnNight, .align = HAlign::Center}, tabs[i].textId, "label");
    label->SetWrap(false);
    label->SetOverflow(engine::text::Overflow::Shrink);
    label->SetSizeRange(16, 24);
    Sized(label->node(), 160, 34);
    auto toggle = tab.Add<ui::Toggle>();
    toggle->onGraphic = on;
    toggle->SetGroup(group.Get());
    int index = static_cast<int>(i);
    // The callback and the index are captured by value, because both are gone once this function
    // returns. Going from tab 0 to tab 2 changes two toggles, but just the one turned on is passed
    // on, so onChange runs once, with 2.
    toggle->onValueChanged.Add(engine::Action<bool>(tab, [onChange, index](bool isOn) {
      if (isOn) onChange(index);
    }));
    // The first tab starts on, after the toggle has joined its group and received its highlight.
    toggle->SetIsOn(i == 0, false, false);
  }
  return group;
}

// Builds an empty pager with a strip of dots along its lower edge. Pages are added through
// Pager::AddPage.
Pager Carousel(Node& parent, float height, std::string_view name) {
  Node& node = Make(parent, name);
  Sized(node, -1, height);
  CatchTaps(node);
  node.Add<engine::gfx::RectMask>();
  Node& content = Make(node, "pages");
  auto carousel = node.Add<ui::Carousel>();
  carousel->content = content;
  carousel->spacing = theme::kGap;
  Node& dots = Make(node, "dots");
  Ignored(dots);
  dots.SetAnchors({0, 0}, {1, 0});
  dots.SetPivot({0.5f, 0});
  dots.SetSizeDelta({0, 40});
  dots.SetAnchoredPosition({0, 8});
  // The last argument keeps the dots from being mirrored, so the first page's dot is the leftmost
  // in any language.
  auto& row = RowGroup(dots, 14, {}, false);
  row.childAlignment = ui::Alignment::MiddleCenter;
  row.controlChildWidth = row.controlChildHeight = false;
  return {carousel, dots};
}

// Adds a page and its dot together, so a dot's index matches its page's. A page put straight into
// the content would have no dot. Refresh comes last, when both exist.
Ref<Node> Pager::AddPage(std::string_view name) {
  Node& page = Make(*carousel->content, name);
  Node& dot = Make(*dots, "dot");
  dot.SetSizeDelta({16, 16});
  auto image = Picture(dot, art::Disc(), {1, 1, 1, 1});
  image->SetRaycastTarget(false);
  carousel->dots.push_back(image);
  carousel->Refresh();
  return Ref<Node>(page);
}

// The height and the background belong to the outer panel, while the returned chart draws on an
// inner node. The margins between them keep thick lines and points at the edge of the data inside
// the panel.
Ref<ui::LineChart> Chart(Node& parent, std::string_view name, float height) {
  Node& well = Make(parent, name);
  Sized(well, -1, height);
  Panel(well, theme::kCreamDeep, 24);
  Node& node = Stretched(well, "chart", {36, 28, 36, 28});
  auto chart = node.Add<ui::LineChart>();
  chart->SetColor(theme::kRose);
  chart->lineWidth = 6;
  chart->pointSize = 18;
  return chart;
}

Counter CurrencyCounter(Node& parent, Currency currency) {
  Counter c;
  Node& root = Make(parent, currency == Currency::Coin ? "coinIndicator" : "gemIndicator");
  root.SetSizeDelta({200, 64});
  Sized(root, 200, 64);
  Panel(root, theme::kNight, 32)->SetRaycastTarget(false);
  // Unmirrored, so the icon stays left of the figure in any language.
  auto& row = RowGroup(root, 8, {10, 22, 0, 0}, false);
  // The icon and the count keep the sizes they set themselves, so the icon doesn't move as the
  // figure gets longer.
  row.controlChildWidth = false;
  row.controlChildHeight = false;
  c.root = root;
  c.icon = Icon(root, currency == Currency::Coin ? art::Icon::Coin : art::Icon::Energy, 48,
                currency == Currency::Coin ? theme::kGold : theme::kRose);
  c.count = Label(root, theme::kCounterText, {}, "count");
  c.count->node().SetSizeDelta({120, 48});
  c.count->SetWrap(false);
  c.count->SetOverflow(engine::text::Overflow::Shrink);
  // Shows a zero until the caller sets the real amount.
  c.count->SetText("0");
  return c;
}

// Unlike Pinned, the pivot stays in the middle, so position gives the centre of the box. With
// anchor {0, 0} and position {0, 0}, three quarters of the box lie outside the parent.
Node& Placed(Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  Node& node = parent.AddChild(std::string(name));
  node.SetAnchors(anchor, anchor);
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchoredPosition(position);
  node.SetSizeDelta(size);
  return node;
}

Ref<engine::text::Label> PlacedLabel(Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position,
                                     glm::vec2 size, const theme::TextStyle& style) {
  Node& node = Placed(parent, name, anchor, position, size);
  auto label = node.Add<engine::text::Label>();
  Style(*label, style);
  // Replaces the alignment from Style: the label is centred whatever style.align says, and so
  // needs no mirroring.
  label->SetAlignment(engine::text::HAlign::Center, engine::text::VAlign::Middle);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace Vorlane::kit
