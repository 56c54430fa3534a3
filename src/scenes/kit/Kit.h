#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LineChart.h"
#include "engine/ui/Popups.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/View.h"
#include "scenes/theme/Art.h"
#include "scenes/theme/Theme.h"

// The widget kit: the pieces every view and popup is built from, in the theme's look. Each function
// makes its nodes under the parent, already laid out for a layout group, and returns what the caller
// wires. Controls are named after the operation they call ("OnClickSubmit"), fields after their field
// ("couponCode"), a popup's own buttons "positive", "negative" and "close".
namespace Vorlane::kit {

using engine::Callback;
using engine::Node;
using engine::Ref;
namespace ui = engine::ui;

// --- texts and language
// Text ids become texts through the game's resolver; until one is set an id reads as itself.
using TextResolver = std::function<std::string(std::string_view id)>;
void SetTextResolver(TextResolver resolver);
std::string Text(std::string_view id);
// Labels made from now on take the font and the direction of this language ("EN", "KO", "AR", ...).
void SetLanguage(std::string_view language);
// Or of the language that the source names when they are made: the game's own, which changes the moment
// a player picks another, before the game has reloaded in it. The source wins over SetLanguage.
using LanguageSource = std::function<std::string()>;
void FollowLanguage(LanguageSource source);
const std::string& Language();

// --- the direction of the line
// Whether the current language runs right to left. Start and End are the anchor fractions of the start
// and the end of a line (0 and 1, mirrored right to left); Inward turns a distance from the start into
// an x offset; Mirrored swaps the left and right of margins (left, bottom, right, top).
bool RightToLeft();
float Start();
float End();
float Inward(float x);
glm::vec4 Mirrored(glm::vec4 margins);

// --- text
// A label in the style, with the text of the id (none: empty, for code to fill).
Ref<engine::text::Label> Label(Node& parent, const theme::TextStyle& style, std::string_view textId = {},
                               std::string_view name = "Label");
// The same style applied to an existing label: font, size, colour, direction.
void Style(engine::text::Label& label, const theme::TextStyle& style);
// A label that keeps to one line and shrinks to fit, down to 60% of its size.
Ref<engine::text::Label> Line(Node& parent, const theme::TextStyle& style, std::string_view name,
                              std::string_view textId = {});
// Figures (counts, prices, times) read left to right in every language, in the Latin font.
void Digits(engine::text::Label& label);
// A count after the word of the id ("Memories {0} / {1}") whose figures keep their order in every
// direction of the line.
std::string CountFormat(std::string_view textId);

// --- layout
// Fixes the height that a layout group gives the node.
ui::LayoutElement& Height(Node& node, float height);
// A node pinned to a point of its parent (anchor and pivot alike, in fractions), offset by position.
Node& Pinned(Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Cells of one size, filled row by row from the start of the line; it grows with its rows.
ui::GridLayoutGroup& Grid(Node& node, glm::vec2 cell, glm::vec2 spacing = {theme::kSmallGap, theme::kSmallGap});

// A node that no layout group places: centred on a point of its parent (anchor, in fractions), offset
// by position, at its own size. Screens that stand their pieces in fixed places use these.
Node& Placed(Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A label placed so, in the style, centred in its box; a text too long shrinks to fit; taps pass.
Ref<engine::text::Label> PlacedLabel(Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position,
                                     glm::vec2 size, const theme::TextStyle& style);

// --- screens
// The root of a view: fills its parent, hidden until the flow shows it. Name it after the view's class.
Ref<ui::View> Screen(Node& parent, std::string_view name, ui::ViewAnimation animation = ui::ViewAnimation::Fade);
// A bar across the top of a screen: the back button "OnClickBack" and a title.
struct Bar {
  Ref<Node> root;
  Ref<ui::Button> back;
  Ref<engine::text::Label> title;
  Ref<Node> right;  // a horizontal row at the right end, for counters and buttons
};
Bar TopBar(Node& parent, std::string_view titleId, Callback back);

// --- popups
struct CardOptions {
  std::string_view key;      // the popup's key: the root's name
  std::string_view titleId;  // none: no title
  // An X at the top right, named "close".
  bool closeButton = false;
  // A tap anywhere closes it: the whole popup is the button "close".
  bool dismissOnTap = false;
  // An alert that goes by itself after this long; 0: it waits for an answer.
  float autoCloseSeconds = 0;
  float width = theme::kCardWidth;
};
// A popup: a scrim over the screen and a cream card in the middle that grows with what it holds.
struct Card {
  Ref<Node> root;
  Ref<Node> card;
  Ref<Node> body;    // a column
  Ref<Node> footer;  // a row; the buttons share it
  Ref<ui::Popup> popup;
  Ref<engine::text::Label> title;
  Ref<ui::Button> close;  // the X, when asked for; it closes and takes no action unless bound to one
  // A label in the body that takes the popup call's next text.
  Ref<engine::text::Label> Text(const theme::TextStyle& style = theme::kBodyText);
  // A button in the footer that closes the popup and runs the call's action of that index (by default
  // the next one not taken).
  Ref<ui::Button> Answer(std::string_view name, std::string_view textId, bool primary = true,
                         int action = ui::Popup::kNextAction);
};
Card PopupCard(Node& parent, const CardOptions& options);

// --- controls
enum class ButtonStyle { Primary, Secondary, Quiet, Gold };
Ref<ui::Button> Button(Node& parent, std::string_view name, std::string_view textId, Callback action = {},
                       ButtonStyle style = ButtonStyle::Primary);
// A round button with an icon alone (back, close, settings).
Ref<ui::Button> IconButton(Node& parent, std::string_view name, art::Icon icon, Callback action = {},
                           glm::vec4 color = theme::kInk, float size = 88);
Ref<ui::TextField> TextField(Node& parent, std::string_view name, std::string_view placeholderId = {},
                             ui::TextField::ContentType type = ui::TextField::ContentType::Standard, int limit = 0);
// A row with a label and a switch at its end.
Ref<ui::Toggle> Toggle(Node& parent, std::string_view name, std::string_view textId, bool on = false);
// A row with a label and a slider.
Ref<ui::Slider> Slider(Node& parent, std::string_view name, std::string_view textId, float value = 0);
Ref<ui::ProgressBar> ProgressBar(Node& parent, std::string_view name = "progress", glm::vec4 track = theme::kNightLine);

// A scrolling column that says so when it is empty. Put rows under `content`.
struct List {
  Ref<ui::ScrollView> scroll;
  Ref<Node> content;
  Ref<Node> empty;
};
List ScrollList(Node& parent, std::string_view emptyTextId, float height, std::string_view name = "list");
// Makes a list of a card as tall as its rows, up to the height it was made with (and no lower than its
// empty notice needs), so a short list leaves no blank under it.
void FitToRows(const List& list, float minHeight = 240);
// A row for a list: a rounded well with a label, tappable when given an action.
Ref<Node> Row(Node& parent, std::string_view name, std::string_view textId, Callback action = {});

// --- lobby pages
// The room a lobby page leaves above it for the top bar and below it for the tab bar.
inline constexpr float kPageTop = 236;
inline constexpr float kPageBottom = 150;
struct PageOptions {
  std::string_view headingId;  // the heading's text; none: empty, for code to fill
  std::string_view headingName = "title";
  float spacing = theme::kGap;  // between the parts of the body
  float top = kPageTop;
};
// A page of the lobby: a screen whose body is a column between the top bar and the tab bar, under a
// heading. The heading may carry the player's own text, so it never reads markup.
struct Page {
  Ref<ui::View> view;
  Ref<Node> body;
  Ref<engine::text::Label> heading;
  Node& root() const { return view->node(); }
  // A scrolling list that takes the room the body's other parts leave; its rows `spacing` apart.
  List AddList(std::string_view emptyTextId, std::string_view name, float spacing = theme::kSmallGap) const;
};
Page LobbyPage(Node& canvas, std::string_view name, const PageOptions& options = {});

// Tabs along a bar: one toggle each, one on at a time; onChange hears the index that went on.
struct Tab {
  std::string_view name;
  std::string_view textId;
  art::Icon icon;
};
Ref<ui::ToggleGroup> TabBar(Node& parent, const std::vector<Tab>& tabs, engine::Action<int> onChange = {});
// Pages that a swipe turns, with a dot for each below them.
struct Pager {
  Ref<ui::Carousel> carousel;
  Ref<Node> dots;
  // A new last page, and its dot.
  Ref<Node> AddPage(std::string_view name);
};
Pager Carousel(Node& parent, float height, std::string_view name = "carousel");

// A line chart on a rounded well, in the accent colour (the ability chart).
Ref<ui::LineChart> Chart(Node& parent, std::string_view name, float height);

// --- pictures
Ref<engine::gfx::Image> Icon(Node& parent, art::Icon icon, float size = theme::kIconSize,
                             glm::vec4 color = theme::kInk);
// A small rose dot at the node's top corner at the end of the line (right, or left right to left): something
// new waits there. Hidden at first.
Ref<Node> Badge(Node& node, std::string_view name = "badge");

// A rounded, tinted rectangle on the node itself (buttons, wells, tracks).
Ref<engine::gfx::Image> Panel(Node& node, glm::vec4 color, float radius = theme::kCornerRadius);
// The same behind the node's children, with the soft shadow under it (cards): two children that the
// layout leaves alone. Returns the surface.
Ref<engine::gfx::Image> Surface(Node& node, glm::vec4 color, float radius = theme::kCornerRadius, bool shadow = true);

// The two currency counters of the top bar: a pill with its icon and the amount.
enum class Currency { Coin, Energy };
struct Counter {
  Ref<Node> root;
  Ref<engine::text::Label> count;
  Ref<engine::gfx::Image> icon;
};
Counter CurrencyCounter(Node& parent, Currency currency);

}  // namespace Vorlane::kit
