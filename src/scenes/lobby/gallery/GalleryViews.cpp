/*
 * Builds the gallery, the memories page and the illustration detail, along with the slots that
 * fill their lists. The two list pages share a frame and hand their component a make function per
 * list, so slots are created only when the component asks for them, and the first one made hides
 * the page's empty note. Slots come out inactive with their picture, lock and click handler
 * already connected. The detail view is built in one go with its still picture, live film, texts
 * and bars, most of them hidden at first, and hands the parts to ViewIllustDetail.
 */
#include "scenes/lobby/gallery/GalleryViews.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Signals.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/gallery/ViewGallery.h"
#include "game/lobby/gallery/ViewIllustDetail.h"
#include "game/lobby/gallery/ViewMemory.h"
#include "scenes/Words.h"
#include "scenes/kit/Kit.h"
#include "scenes/lobby/LobbyViews.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
namespace ui = engine::ui;
namespace gfx = engine::gfx;
using engine::text::HAlign;

// Three to a row across the page.
constexpr float kMemoryCell = 260;
// Of the 250 height the title strip takes 56 at the bottom and the banner starts at 64, which
// leaves a gap of 8 and a banner 186 high.
constexpr glm::vec2 kEndingCell{396, 250};
// The banner inside is 32 less than this, 188 high, with 16 free above and below.
constexpr float kSpecialHeight = 220;
constexpr float kSpecialBanner = 200;
constexpr float kSpecialButton = 150;
constexpr float kSectionHeight = 64;
// The detail's picture area: a portrait illustration at its scale, with its name in view below.
constexpr float kStageHeight = 1240;
// Holds the name, 64 high, a gap of 12 and the summary in the remaining 144. Change the insets of
// those two labels together with it.
constexpr float kContentsHeight = 220;

// A heading of a section of the collection, with its counter at the other end.
Ref<engine::text::Label> Section(Node& parent, std::string_view wordId, const char* counterName) {
  // The counter's name makes the node name distinct. An empty name asks for a heading alone, and
  // the function then returns an empty reference.
  Node& row = parent.AddChild(std::string("section") + counterName);
  kit::Height(row, kSectionHeight);
  auto word = kit::Label(row, {.size = 34, .color = theme::kOnNight, .bold = true}, wordId, "word");
  // Keeps 200 free for the counter, which is 180 wide. The right-to-left case below moves that
  // room to the left side.
  word->node().Stretch({0, 0, 200, 0});
  word->SetWrap(false);
  word->SetOverflow(engine::text::Overflow::Shrink);
  word->SetSizeRange(22, 34);
  if (kit::RightToLeft()) word->node().Stretch({200, 0, 0, 0});
  if (!counterName[0]) return {};
  // The counter stands at the row's far end, in digits read left to right in every language.
  float end = kit::RightToLeft() ? 0.0f : 1.0f;
  auto count =
      kit::Label(row, {.size = 30, .color = theme::kGold, .bold = true, .align = HAlign::Center}, {}, counterName);
  count->node().SetAnchors({end, 0}, {end, 1});
  count->node().SetPivot({end, 0.5f});
  count->node().SetSizeDelta({180, 0});
  count->node().SetAnchoredPosition({0, 0});
  count->SetWrap(false);
  count->SetRightToLeft(false);
  return count;
}

// Adds a named grid node and returns a reference, which Maker can keep after the builder has
// returned.
Ref<Node> Grid(Node& parent, const char* name, glm::vec2 cell) {
  Node& grid = parent.AddChild(name);
  kit::Grid(grid, cell);
  return Ref<Node>(grid);
}

// A picture that a remote image fills, greyed while locked, under a veil with a lock.
struct Picture {
  // Fetches the picture and puts it into the image below; the slots keep both.
  Ref<ImageRequireDownload> download;
  Ref<gfx::Image> image;
  Ref<Node> lock;
};
// Builds the frame and its veil as siblings in the slot, the veil second so that it lies over the
// picture. None of these parts takes raycasts, so they do not keep a press from the slot's button,
// even with the veil showing.
Picture LockedPicture(Node& slot, float radius) {
  Node& frame = slot.AddChild("frame");
  frame.Stretch();
  kit::Panel(frame, theme::kNightRaised, radius)->SetRaycastTarget(false);
  frame.Add<gfx::RectMask>();
  Node& picture = frame.AddChild("thumbnail");
  picture.Stretch();
  auto image = picture.Add<gfx::Image>();
  // The picture is stretched to the whole frame, whatever its own proportions.
  image->SetPreserveAspect(false);
  image->SetRaycastTarget(false);
  auto download = picture.Add<ImageRequireDownload>();
  download->targetImage = image;

  Node& lock = slot.AddChild("lockCover");
  lock.Stretch();
  kit::Panel(lock, theme::Rgb(0x0A0D22, 0.55f), radius)->SetRaycastTarget(false);
  auto icon = kit::Icon(lock, art::Icon::Lock, 56, theme::kOnNight);
  icon->node().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  icon->SetRaycastTarget(false);
  lock.SetActive(false);
  return {download, image, Ref<Node>(lock)};
}

// Builds one square memory slot: the picture under its veil, the pack sign in a top corner and a
// button over the whole slot.
Ref<MemoryColCtrl> MakeMemorySlot(Node& grid) {
  Node& slot = grid.AddChild("MemoryColCtrl");
  auto memory = slot.Add<MemoryColCtrl>();
  auto picture = LockedPicture(slot, 24);
  memory->thumbnail = picture.download;
  memory->thumbnailImage = picture.image;
  memory->lockCover = picture.lock;

  Node& sign = slot.AddChild("dlcSign");
  float end = kit::RightToLeft() ? 0.0f : 1.0f;
  // The sign hangs from the top corner at the far end, 10 in from both edges. Anchor, pivot and
  // the sign of the offset must switch sides together, or it would leave the slot.
  sign.SetAnchors({end, 1}, {end, 1});
  sign.SetPivot({end, 1});
  sign.SetAnchoredPosition({kit::RightToLeft() ? 10.0f : -10.0f, -10});
  sign.SetSizeDelta({96, 44});
  kit::Panel(sign, theme::kRose, 22)->SetRaycastTarget(false);
  auto word = kit::Label(sign, {.size = 22, .color = theme::kOnAccent, .bold = true, .align = HAlign::Center},
                         words::kPack, "label");
  word->node().Stretch({6, 0, 6, 0});
  word->SetWrap(false);
  word->SetOverflow(engine::text::Overflow::Shrink);
  word->SetSizeRange(14, 22);
  sign.SetActive(false);
  memory->dlcSign = sign;

  auto button = slot.Add<ui::Button>();
  button->targetGraphic = picture.image;
  button->onClick.Add(engine::Bind(memory, &MemoryColCtrl::OnClickMemory));
  // A fully transparent image gives the slot a surface to press, since the picture and the veil
  // let raycasts through.
  slot.Add<gfx::Image>()->SetColor({0, 0, 0, 0});
  // The slot is returned inactive, so an empty frame does not show before it is switched on.
  slot.SetActive(false);
  return memory;
}

// Builds one ending slot: a banner with picture and veil, and a title strip below it. The veil
// belongs to the banner node, so the title stays readable while the ending is locked.
Ref<EndingColCtrl> MakeEndingSlot(Node& grid) {
  Node& slot = grid.AddChild("EndingColCtrl");
  slot.Add<gfx::Image>()->SetColor({0, 0, 0, 0});
  auto ending = slot.Add<EndingColCtrl>();
  Node& top = slot.AddChild("banner");
  top.Stretch({0, 64, 0, 0});
  auto picture = LockedPicture(top, 24);
  ending->thumbnail = picture.download;
  ending->thumbnailImage = picture.image;
  ending->lockCover = picture.lock;
  auto title = kit::Label(slot, {.size = 26, .color = theme::kOnNight, .align = HAlign::Center}, {}, "textTitle");
  title->node().SetAnchors({0, 0}, {1, 0});
  title->node().SetPivot({0.5f, 0});
  title->node().SetSizeDelta({0, 56});
  title->SetWrap(false);
  title->SetOverflow(engine::text::Overflow::Shrink);
  title->SetSizeRange(16, 26);
  ending->textTitle = title;
  auto button = slot.Add<ui::Button>();
  button->targetGraphic = picture.image;
  button->onClick.Add(engine::Bind(ending, &EndingColCtrl::OnClickEnding));
  slot.SetActive(false);
  return ending;
}

// Builds a side story's card with the banner at the start, the title in the middle and the start
// button at the far end. Every x position is mirrored for right-to-left languages.
Ref<SpecialEpisodeElement> SpecialCard(Node& column) {
  Node& card = column.AddChild("SpecialEpisodeElement");
  kit::Height(card, kSpecialHeight);
  kit::Surface(card, theme::kNightRaised, theme::kCornerRadius);
  auto element = card.Add<SpecialEpisodeElement>();

  float start = kit::RightToLeft() ? 1.0f : 0.0f;
  Node& banner = card.AddChild("episodeBanner");
  banner.SetAnchors({start, 0}, {start, 1});
  banner.SetPivot({start, 0.5f});
  banner.SetSizeDelta({kSpecialBanner, -32});
  banner.SetAnchoredPosition({kit::RightToLeft() ? -16.0f : 16.0f, 0});
  kit::Panel(banner, theme::kNightLine, 22)->SetRaycastTarget(false);
  banner.Add<gfx::RectMask>();
  Node& picture = banner.AddChild("picture");
  picture.Stretch();
  auto image = picture.Add<gfx::Image>();
  image->SetRaycastTarget(false);
  auto download = picture.Add<ImageRequireDownload>();
  download->targetImage = image;
  element->episodeBanner = download;

  auto title = kit::Label(card, {.size = 32, .color = theme::kOnNight, .bold = true}, {}, "textTitle");
  // Room on either side of the title. The banner ends at 16 + 200 = 216 and the title starts at
  // 236; the button reaches 20 + 150 = 170 in from the far edge and the title stops at 190. That
  // leaves 20 on both sides.
  float inner = kSpecialBanner + 36, outer = kSpecialButton + 40;
  title->node().Stretch(kit::RightToLeft() ? glm::vec4(outer, 16, inner, 16) : glm::vec4(inner, 16, outer, 16));
  title->SetOverflow(engine::text::Overflow::Shrink);
  title->SetSizeRange(14, 32);
  element->textTitle = title;

  float end = kit::RightToLeft() ? 0.0f : 1.0f;
  Node& holder = card.AddChild("startHolder");
  holder.SetAnchors({end, 0.5f}, {end, 0.5f});
  holder.SetPivot({end, 0.5f});
  holder.SetAnchoredPosition({kit::RightToLeft() ? 20.0f : -20.0f, 0});
  holder.SetSizeDelta({kSpecialButton, theme::kControlHeight});
  auto button = kit::Button(holder, "OnClickStartSpecialEpisode", words::kStart,
                            engine::Bind(element, &SpecialEpisodeElement::OnClickStartSpecialEpisode));
  button->node().Stretch();
  element->buttonImage = button->node().Get<gfx::Image>();
  // The sprites for before purchase, after purchase and locked are all the button's own, so
  // swapping them does not change its look.
  element->spriteAfterPurchase = element->buttonImage ? element->buttonImage->sprite() : nullptr;
  element->spriteBeforePurchase = element->spriteAfterPurchase;
  element->spriteLockButton = element->spriteAfterPurchase;

  Node& lock = card.AddChild("lockCover");
  lock.Stretch();
  // Unlike the veil of the memory and ending slots, this one takes raycasts. It is added after the
  // button and covers the whole card, so a locked story cannot be started by pressing through it.
  kit::Panel(lock, theme::Rgb(0x0A0D22, 0.6f), theme::kCornerRadius)->SetRaycastTarget(true);
  auto icon = kit::Icon(lock, art::Icon::Lock, 56, theme::kOnNight);
  // The lock sits on the banner, clear of the start button's word that shows dimmed under the veil.
  icon->node().SetAnchors({start, 0.5f}, {start, 0.5f});
  // The middle of the banner: its 16 offset plus half of its 200 width is 116 in from the start
  // edge, negative when that edge is on the right.
  icon->node().SetAnchoredPosition({kit::RightToLeft() ? -(16 + kSpecialBanner / 2) : 16 + kSpecialBanner / 2, 0});
  element->lockCover = lock;
  card.SetActive(false);
  return element;
}

// A lobby page with a heading and a scrolling column: the memories' and the gallery's frame.
struct Page {
  Ref<ui::View> view;
  Ref<engine::text::Label> heading;
  kit::List list;
};
// Builds the shared frame and its list. An empty heading id leaves the title for the view to
// write, as the gallery does.
Page GalleryPage(Node& canvas, std::string_view name, std::string_view headingId) {
  auto page =
      kit::LobbyPage(canvas, name, {.headingId = headingId, .headingName = "textTitle", .spacing = theme::kSmallGap});
  return {page.view, page.heading, page.AddList(words::kNothingYet, "rect")};
}

// Connects a list of the view to the builder of its slots. Everything is captured by value because
// the function runs long after the page is built. It returns an empty reference if the parent is
// gone, and otherwise hides the empty note before making the slot; nothing here shows the note
// again.
template <typename Slot>
void Maker(SlotGrid<Slot>& grid, Ref<Node> parent, Ref<Slot> (*make)(Node&), Ref<Node> empty) {
  grid.make = [parent, make, empty]() -> Ref<Slot> {
    if (!parent) return {};
    if (empty) empty->SetActive(false);
    return make(*parent);
  };
}

}  // namespace

// These two open the file's own slot builders to other views, so the character data view shows the
// same slots as the gallery.
Ref<MemoryColCtrl> MemorySlot(Node& grid) { return MakeMemorySlot(grid); }
Ref<EndingColCtrl> EndingSlot(Node& grid) { return MakeEndingSlot(grid); }

// Builds the gallery page with memories, endings and side stories. Each heading is added just
// before its list, as the content stacks its children in that order.
Ref<Node> BuildViewGallery(Node& canvas) {
  auto page = GalleryPage(canvas, "ViewGallery", {});
  auto gallery = page.view->node().Add<ViewGallery>();
  gallery->BindToView();
  gallery->textTitle = page.heading;
  Node& content = *page.list.content;
  gallery->textMemoryCount = Section(content, words::kMemories, "textMemoryCount");
  // All three lists are given the same empty note, so one slot in any of them is enough to hide
  // it.
  Maker(gallery->listMemory, Grid(content, "listMemory", {kMemoryCell, kMemoryCell}), MakeMemorySlot, page.list.empty);
  gallery->textEndingCount = Section(content, words::kEndings, "textEndingCount");
  Maker(gallery->listEnding, Grid(content, "listEnding", kEndingCell), MakeEndingSlot, page.list.empty);
  Section(content, words::kSideStories, "");
  Node& column = content.AddChild("listSpecial");
  auto& layout = *column.Add<ui::VerticalLayoutGroup>();
  layout.spacing = theme::kSmallGap;
  layout.expandChildWidth = true;
  // Side stories go into a plain column and not a grid, one card to a line, each with its own
  // fixed height.
  Maker(gallery->listSpecial, Ref<Node>(column), SpecialCard, page.list.empty);
  return Ref<Node>(page.view->node());
}

// Builds the memories page from the same slots as the gallery. The page heading already names the
// memories, so only the endings get a section heading, and neither list has a counter.
Ref<Node> BuildViewMemory(Node& canvas) {
  auto page = GalleryPage(canvas, "ViewMemory", words::kMemories);
  auto memory = page.view->node().Add<ViewMemory>();
  memory->BindToView();
  Node& content = *page.list.content;
  Maker(memory->listMemory, Grid(content, "listMemory", {kMemoryCell, kMemoryCell}), MakeMemorySlot, page.list.empty);
  Section(content, words::kEndings, "");
  Maker(memory->listEnding, Grid(content, "listEnding", kEndingCell), MakeEndingSlot, page.list.empty);
  return Ref<Node>(page.view->node());
}

// Builds the full-screen view of one illustration. The live texture is passed in by the caller,
// and this function's share of it moves on to the film's raw image.
Ref<Node> BuildViewIllustDetail(Node& canvas, std::shared_ptr<gfx::RenderTexture> live) {
  auto view = kit::Screen(canvas, "ViewIllustDetail", ui::ViewAnimation::Fade);
  Node& root = view->node();
  root.Get<gfx::Image>()->SetColor(theme::Rgb(0x05060F));
  auto detail = root.Add<ViewIllustDetail>();
  detail->BindToView();
  // Tells the component when the view has finished hiding, whichever way it was closed.
  view->hidden.Add(engine::Callback(*detail, [d = detail] {
    if (d) d->OnHideFinished();
  }));
  detail->viewRect = Ref<Node>(root);

  Node& scrollRoot = root.AddChild("rect");
  scrollRoot.Stretch();
  auto scroll = scrollRoot.Add<ui::ScrollView>();
  Node& viewport = scrollRoot.AddChild("viewport");
  viewport.Stretch();
  // The transparent image lets drags on empty areas reach the scroll view, and the mask beside it
  // cuts the content at the viewport's edges.
  viewport.Add<gfx::Image>()->SetColor({0, 0, 0, 0});
  viewport.Add<gfx::RectMask>();
  Node& content = viewport.AddChild("content");
  // The content hangs from the top edge with its pivot there, so it grows downwards as the fitter
  // follows the height of its children.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  auto& column = *content.Add<ui::VerticalLayoutGroup>();
  column.padding = {0, 0, 160, theme::kMargin};
  column.spacing = theme::kGap;
  column.expandChildWidth = true;
  content.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  scroll->viewport = Ref<Node>(viewport);
  scroll->content = Ref<Node>(content);
  detail->rect = scroll;

  // The still picture at its own size, scaled to the screen; the live model's film as a square.
  Node& stage = content.AddChild("stage");
  // The stage has a fixed height, so pictures of different sizes do not push the name and summary
  // up or down.
  kit::Height(stage, kStageHeight);
  Node& still = stage.AddChild("illustImage");
  still.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto image = still.Add<gfx::Image>();
  image->SetRaycastTarget(false);
  auto download = still.Add<ImageRequireDownload>();
  download->targetImage = image;
  // The size comes from the downloaded picture, which is why the node gets centred anchors and no
  // size of its own.
  download->useNativeSize = true;
  detail->illustImage = download;
  detail->image = image;
  Node& film = stage.AddChild("liveRenderTexture");
  film.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto raw = film.Add<gfx::RawImage>();
  raw->SetTexture(std::move(live));
  raw->SetRaycastTarget(false);
  film.SetActive(false);
  detail->liveRenderTexture = raw;

  // The name and the summary under the picture, placed by hand: the block shows and hides with the entry.
  Node& contents = content.AddChild("illustContents");
  kit::Height(contents, kContentsHeight);
  auto title = kit::Label(contents, {.size = 40, .color = theme::kOnNight, .bold = true, .align = HAlign::Center}, {},
                          "illustTitle");
  title->node().SetAnchors({0, 1}, {1, 1});
  title->node().SetPivot({0.5f, 1});
  // Both anchors span the width, so the negative delta takes one margin off each side.
  title->node().SetSizeDelta({-2 * theme::kMargin, 64});
  title->node().SetAnchoredPosition({0, 0});
  title->SetWrap(false);
  title->SetOverflow(engine::text::Overflow::Shrink);
  title->SetSizeRange(24, 40);
  detail->illustTitle = title;
  auto summary =
      kit::Label(contents, {.size = 30, .color = theme::kOnNightSoft, .align = HAlign::Center}, {}, "illustSummary");
  // The top inset of 76 is the title's 64 plus a gap of 12.
  summary->node().Stretch({theme::kMargin, 0, theme::kMargin, 76});
  summary->SetOverflow(engine::text::Overflow::Shrink);
  summary->SetSizeRange(20, 30);
  detail->illustSummary = summary;
  contents.SetActive(false);
  detail->illustContents = Ref<Node>(contents);

  Node& frame = root.AddChild("minicutFrame");
  frame.SetActive(false);
  detail->minicutFrame = Ref<Node>(frame);

  // Added after the scrolling area so that it lies over the picture. It starts hidden, and the
  // component receives it as topGroup to show it.
  auto bar = kit::TopBar(root, {}, engine::Callback(*view, [v = view] {
                           if (v) v->Hide();
                         }));
  bar.root->SetActive(false);
  detail->topGroup = bar.root;
  // The back signal hides the view just as the bar's button does, so there is a way out while the
  // bar is hidden.
  view->back.Add(engine::Callback(*view, [v = view] {
    if (v) v->Hide();
  }));
  return Ref<Node>(root);
}

}  // namespace Vorlane::scenes
