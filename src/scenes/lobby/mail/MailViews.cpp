/*
 * Builds the mail page, the timer reward page and two popups, and fills the fields of the
 * components that drive them. The page builders add their component to the root, bind it, then
 * store refs to the labels, bars and holders it works with. Mail and reward rows are made on
 * demand through makeElement, which adds one row to the scrolling content per call. The popups are
 * reached by key, so RegisterMailPopups has to run before either is asked for.
 */
#include <cmath>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/PopupKeys.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/mail/PopupAdventureReward.h"
#include "game/lobby/mail/ViewMail.h"
#include "game/lobby/mail/ViewTimer.h"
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
using engine::text::Label;

// A 210 tall row leaves 162 between the 24 insets of its text column. The three lines need 50 + 44
// + 38 plus two gaps of 4, which is 140, so a further line needs a taller row.
constexpr float kMailRowHeight = 210;
constexpr float kMailIconSize = 120;
constexpr float kReceiveWidth = 210;
constexpr float kRewardRowHeight = 120;

using kit::End;
using kit::Inward;
using kit::Start;

Ref<MailElement> MakeMailRow(Node& content) {
  Node& row = content.AddChild("MailElement");
  kit::Height(row, kMailRowHeight);
  kit::Panel(row, theme::kCream, 28)->SetRaycastTarget(false);
  auto element = row.Add<MailElement>();

  // The picture at the start: the item's icon, or the star with its quantity for the currency.
  Node& picture = kit::Pinned(row, "picture", {Start(), 0.5f}, {Inward(28), 0}, {kMailIconSize, kMailIconSize});
  kit::Panel(picture, theme::kCreamDeep, 24)->SetRaycastTarget(false);
  Node& icon = picture.AddChild("itemIcon");
  icon.Stretch({10, 10, 10, 10});
  auto iconImage = icon.Add<gfx::Image>();
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);
  auto download = icon.Add<ImageRequireDownload>();
  download->targetImage = iconImage;
  element->itemIcon = download;
  // Shares the square with itemIcon. Both are left active here; the refs in the element are what
  // lets one of them be hidden.
  Node& star = picture.AddChild("primeCurrencyIcon");
  star.Stretch({18, 30, 18, 6});
  kit::Icon(star, art::Icon::Energy, 72, theme::kRose)->node().Stretch();
  element->primeCurrencyIcon = star;
  auto count = kit::Line(picture, {.size = 26, .color = theme::kInk, .bold = true, .align = HAlign::Center},
                         "textBaseCurrencyQuantity");
  count->node().SetAnchors({0, 0}, {1, 0});
  count->node().SetPivot({0.5f, 0});
  count->node().SetSizeDelta({0, 34});
  count->node().SetAnchoredPosition({0, 2});
  kit::Digits(*count);
  element->textBaseCurrencyQuantity = count;

  // The words between the picture and the button.
  float textStart = 28 + kMailIconSize + 24, textEnd = kReceiveWidth + 44;
  // Left to right, the text starts at 28 + 120 + 24 = 172 and stops 210 + 44 = 254 short of the
  // far edge: 24 of margin, the button, and a gap of 20. Right to left the picture and the button
  // change sides, so the two insets swap. The sums repeat the offsets given to picture and actions
  // and must move with them.
  glm::vec4 inset = kit::RightToLeft() ? glm::vec4(textEnd, 0, textStart, 0) : glm::vec4(textStart, 0, textEnd, 0);
  Node& lines = row.AddChild("lines");
  lines.Stretch({inset.x, 24, inset.z, 24});
  auto& column = *lines.Add<ui::VerticalLayoutGroup>();
  column.spacing = 4;
  column.expandChildWidth = true;
  column.childAlignment = ui::Alignment::MiddleLeft;
  auto title = kit::Line(lines, {.size = 32, .color = theme::kInk, .bold = true}, "mailTitle");
  kit::Height(title->node(), 50);
  element->mailTitle = title;
  auto content2 = kit::Line(lines, {.size = 28, .color = theme::kInk}, "mailContent");
  kit::Height(content2->node(), 44);
  // Tags in the words of a mail are shown as they stand, not read as formatting.
  content2->SetRichText(false);
  element->mailContent = content2;
  auto left = kit::Line(lines, {.size = 24, .color = theme::kRoseDeep}, "remainTime");
  kit::Height(left->node(), 38);
  element->remainTime = left;

  // At the end, the button that receives it: plainly, or after an ad.
  Node& actions = kit::Pinned(row, "actions", {End(), 0.5f}, {Inward(-24), 0}, {kReceiveWidth, theme::kControlHeight});
  // Both buttons stretch over the same holder and would lie on top of each other if shown
  // together, which is why the element gets a ref to each.
  auto receive = kit::Button(actions, "OnClickReceiveMail", words::kReceive,
                             engine::Bind(element, &MailElement::OnClickReceiveMail));
  receive->node().Stretch();
  element->buttonGeneralReceive = Ref<Node>(receive->node());
  // Runs the same handler as the plain button, in spite of its node name. The call does not say
  // which button was pressed, so the element has to know from its own state whether an ad comes
  // first.
  auto ad = kit::Button(actions, "OnClickReceiveAdMail", words::kWatchAd,
                        engine::Bind(element, &MailElement::OnClickReceiveMail), kit::ButtonStyle::Gold);
  ad->node().Stretch();
  element->buttonAD = Ref<Node>(ad->node());
  return element;
}

// The placeholder and the picture share one centre: 36 + 56 / 2 = 64 and 20 + 88 / 2 = 64 from the
// start edge. The picture is added later, so it lies over the gift. Keep the two sums equal when
// changing a size.
Ref<AdventureReward> MakeRewardRow(Node& content) {
  Node& row = content.AddChild("AdventureReward");
  kit::Height(row, kRewardRowHeight);
  kit::Panel(row, theme::kCreamDeep, 24)->SetRaycastTarget(false);
  auto element = row.Add<AdventureReward>();
  // A faint gift holds the picture's place until it has come, or when the reward has none.
  Node& mark = kit::Pinned(row, "placeholder", {Start(), 0.5f}, {Inward(36), 0}, {56, 56});
  kit::Icon(mark, art::Icon::Gift, 56, theme::Rgb(0x2B2440, 0.25f))->SetRaycastTarget(false);
  Node& icon = kit::Pinned(row, "imageDownloader", {Start(), 0.5f}, {Inward(20), 0}, {88, 88});
  auto image = icon.Add<gfx::Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  auto download = icon.Add<ImageRequireDownload>();
  download->targetImage = image;
  element->imageDownloader = download;
  auto text = kit::Line(row, theme::kLabelText, "text");
  // The picture ends at 20 + 88 = 108, so 130 leaves a gap of 22. These insets are plain left and
  // right, so they are swapped by hand.
  text->node().Stretch(kit::RightToLeft() ? glm::vec4(24, 0, 130, 0) : glm::vec4(130, 0, 24, 0));
  text->SetRichText(false);
  element->text = text;
  return element;
}

// The card stacks its parts in the order of these calls: a text, the reward list, a hint text,
// then the answer button.
Ref<Node> BuildAdventureReward(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = popup_key::kAdventureReward, .titleId = words::kRewards});
  card.Text();
  auto list = kit::ScrollList(*card.body, words::kRewards, 520, "rewards");
  // The same constant sets the height of the rows in MakeRewardRow; the two must agree for the
  // list to fit them.
  kit::FitToRows(list, kRewardRowHeight);
  auto popup = card.root->Add<PopupAdventureReward>();
  Ref<Node> content = list.content;
  popup->makeElement = [content]() -> Ref<AdventureReward> { return content ? MakeRewardRow(*content) : nullptr; };
  card.Text(theme::kHintText);
  card.Answer("positive", words::kOk);
  return card.root;
}

// The countdown before an ad in the story: a big number that counts 3, 2, 1 and goes by itself.
Ref<Node> BuildAdvertisementShow(Node& layer) {
  auto card = kit::PopupCard(layer, {.key = PopupAdvertisementShow::kPopupKey, .width = 560});
  auto popup = card.root->Add<PopupAdvertisementShow>();
  auto caption = kit::Line(*card.body, {.size = 34, .color = theme::kInk, .bold = true, .align = HAlign::Center},
                           "caption", words::kAdStartsIn);
  kit::Height(caption->node(), 56);
  auto count =
      kit::Line(*card.body, {.size = 120, .color = theme::kRose, .bold = true, .align = HAlign::Center}, "textTimer");
  kit::Height(count->node(), 150);
  kit::Digits(*count);
  // Shows the start number before the timer runs. Rounding first turns a value such as 2.9999 into
  // 3, where the cast alone would cut it to 2.
  count->SetText(std::to_string(static_cast<int>(std::nearbyint(PopupAdvertisementShow::kSeconds))));
  popup->textTimer = count;
  // The countdown hangs on the view's startShow signal; building the popup does not start it.
  card.popup->view().startShow.Add(engine::Bind(popup, &PopupAdvertisementShow::StartTimer));
  return card.root;
}

// A bar with its caption and its counter, on the night card of the timer view.
Ref<ui::ProgressBar> CountedBar(Node& parent, std::string_view name, std::string_view caption, Ref<Label>& counter) {
  // Returns the bar and passes the counter label back through the reference argument. The row is
  // 100 tall: caption 58 at the top, bar 22 lifted by 4 at the foot, 16 free between them.
  Node& holder = parent.AddChild(std::string(name) + "Row");
  kit::Height(holder, 100);
  auto title = kit::Line(holder, {.size = 28, .color = theme::kOnNight}, "caption", caption);
  title->node().SetAnchors({0, 1}, {1, 1});
  title->node().SetPivot({0.5f, 1});
  // Narrowed by 140 and shifted by half of that, the caption still begins at the row's start and
  // ends 140 short of the far side, where the 130 wide counter fits with 10 to spare.
  title->node().SetSizeDelta({-140, 58});
  title->node().SetAnchoredPosition({Inward(-70), 0});
  auto count = kit::Line(
      holder,
      {.size = 28, .color = theme::kGold, .bold = true, .align = kit::RightToLeft() ? HAlign::Left : HAlign::Right},
      std::string(name) + "Counter");
  count->node().SetAnchors({End(), 1}, {End(), 1});
  count->node().SetPivot({End(), 1});
  count->node().SetSizeDelta({130, 44});
  count->node().SetAnchoredPosition({0, 0});
  kit::Digits(*count);
  counter = count;
  auto bar = kit::ProgressBar(holder, name);
  bar->node().SetAnchors({0, 0}, {1, 0});
  bar->node().SetPivot({0.5f, 0});
  bar->node().SetSizeDelta({0, 22});
  bar->node().SetAnchoredPosition({0, 4});
  // Mirroring the bar turns its fill direction. Caption and counter are its siblings, not its
  // children, so their text is not mirrored with it.
  if (kit::RightToLeft()) bar->node().SetLocalScale({-1, 1, 1});
  return bar;
}

}  // namespace

Ref<Node> BuildViewMail(Node& canvas) {
  auto page = kit::LobbyPage(canvas, "ViewMail", {.headingId = words::kMail});
  Node& root = page.root();
  auto mail = root.Add<ViewMail>();
  mail->BindToView();
  Node& body = *page.body;

  auto list = page.AddList(words::kNoMail, "mailScroll");
  mail->mailScroll = Ref<Node>(list.scroll->node());
  Ref<Node> content = list.content;
  // A null result means that the list content is gone, so the caller must be ready for one.
  mail->makeElement = [content]() -> Ref<MailElement> { return content ? MakeMailRow(*content) : nullptr; };

  Node& none = body.AddChild("noMail");
  // The flexible height lets the notice take up the room left on the page, with its icon and words
  // in the middle of it.
  kit::Height(none, 300).flexibleHeight = 1;
  auto& noneColumn = *none.Add<ui::VerticalLayoutGroup>();
  noneColumn.childAlignment = ui::Alignment::MiddleCenter;
  noneColumn.spacing = theme::kGap;
  noneColumn.expandChildWidth = false;
  kit::Icon(none, art::Icon::Mail, 120, theme::kOnNightSoft);
  auto noneWords = kit::Label(none, {.size = 32, .color = theme::kOnNightSoft, .align = HAlign::Center}, words::kNoMail,
                              "noMailText");
  // The column does not stretch its children, so the label brings its own width.
  noneWords->node().Add<ui::LayoutElement>()->preferredWidth = 600;
  // Hidden until the view turns it on through noMail, so the notice does not show while the page
  // is still being set up.
  none.SetActive(false);
  mail->noMail = none;

  auto all = kit::Button(body, "OnClickRecievedAllMail", words::kReceiveAll,
                         engine::Bind(mail, &ViewMail::OnClickRecievedAllMail));
  kit::Height(all->node(), theme::kControlHeight + 8);
  return Ref<Node>(root);
}

Ref<Node> BuildViewTimer(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewTimer", ui::ViewAnimation::Fade);
  Node& root = view->node();
  // The standing character keeps the player company above the card.
  root.Get<gfx::Image>()->SetColor(theme::Rgb(0x080A18, 0.35f));
  auto timer = root.Add<ViewTimer>();
  timer->BindToView();
  // The film of the character who keeps the player company, behind the card (the scene gives it its
  // camera's texture).
  Node& film = root.AddChild("liveIllust");
  // Added before the card, so the card is drawn over it.
  film.Stretch();
  film.Add<gfx::RawImage>()->SetRaycastTarget(false);

  Node& card = root.AddChild("card");
  card.SetAnchors({0, 0}, {1, 0});
  card.SetPivot({0.5f, 0});
  // The 900 is a starting height; the size fitter below sets the real one from the rows. With the
  // pivot at the foot the card grows upwards, and its lower edge stays just above the lobby tabs.
  card.SetSizeDelta({-2 * theme::kMargin, 900});
  // As tall as what it holds: the character above keeps the rest.
  card.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  card.SetAnchoredPosition({0, kLobbyTabHeight + theme::kGap});
  kit::Surface(card, theme::Rgb(0x151B36, 0.92f), theme::kCornerRadius);
  auto& column = *card.Add<ui::VerticalLayoutGroup>();
  column.padding = {40, 40, 32, 36};
  column.spacing = 14;
  column.expandChildWidth = true;

  auto heading = kit::Line(card, {.size = 42, .color = theme::kOnNight, .bold = true, .align = HAlign::Center}, "title",
                           words::kRewards);
  kit::Height(heading->node(), 84);
  auto next = kit::Line(card, {.size = 28, .color = theme::kOnNightSoft, .align = HAlign::Center}, "nextCaption",
                        words::kNextReward);
  // Arabic lines stand taller than Latin ones at one size: the captions leave them the room.
  kit::Height(next->node(), 60);
  auto time =
      kit::Line(card, {.size = 64, .color = theme::kOnNight, .bold = true, .align = HAlign::Center}, "textNextTime");
  kit::Height(time->node(), 88);
  kit::Digits(*time);
  timer->textNextTime = time;
  auto fresh = kit::Label(card, {.size = 26, .color = theme::kGold, .align = HAlign::Center}, words::kNewDayRewards,
                          "infoNewStart");
  kit::Height(fresh->node(), 44);
  // Kept to one line that shrinks from 26 down to 16 when the words are long, since the row has a
  // fixed height of 44.
  fresh->SetWrap(false);
  fresh->SetOverflow(engine::text::Overflow::Shrink);
  fresh->SetSizeRange(16, 26);
  timer->infoNewStart = Ref<Node>(fresh->node());

  // One call fills two fields of the view: the bar by the return value, its counter through the
  // last argument.
  timer->timerProgressor = CountedBar(card, "timerProgressor", words::kTimerRewards, timer->textTimerRewardCounter);
  timer->adProgressor = CountedBar(card, "adProgressor", words::kAdRewards, timer->textAdRewardCounter);
  // The third bar shows no number. CountedBar makes a counter regardless, so it is caught in a
  // local ref and hidden.
  Ref<Label> unused;
  timer->centerProgressor = CountedBar(card, "centerProgressor", words::kRewards, unused);
  if (unused) unused->node().SetActive(false);

  // What is waiting, in stars.
  Node& waiting = card.AddChild("waiting");
  kit::Height(waiting, 90);
  auto& row = *waiting.Add<ui::HorizontalLayoutGroup>();
  row.childAlignment = ui::Alignment::MiddleCenter;
  row.spacing = theme::kSmallGap;
  // The row leaves the sizes of its children alone, so the labels need the explicit sizes set
  // below.
  row.controlChildWidth = row.controlChildHeight = false;
  row.reverse = kit::RightToLeft();
  auto caption = kit::Line(waiting, {.size = 30, .color = theme::kOnNight}, "waitingCaption", words::kWaitingStars);
  caption->node().SetSizeDelta({420, 60});
  kit::Icon(waiting, art::Icon::Energy, 52, theme::kRose);
  auto available = kit::Line(waiting, {.size = 44, .color = theme::kGold, .bold = true}, "textAvailableRewardCount");
  available->node().SetSizeDelta({130, 70});
  kit::Digits(*available);
  timer->textAvailableRewardCount = available;

  Node& buttons = card.AddChild("buttons");
  kit::Height(buttons, theme::kControlHeight + 8);
  auto& buttonRow = *buttons.Add<ui::HorizontalLayoutGroup>();
  buttonRow.spacing = theme::kGap;
  // The two buttons share the spare width, and the reversed order keeps claim at the start side in
  // both reading directions.
  buttonRow.expandChildWidth = true;
  buttonRow.reverse = kit::RightToLeft();
  kit::Button(buttons, "OnClickClaimTimerReward", words::kClaim,
              engine::Bind(timer, &ViewTimer::OnClickClaimTimerReward));
  kit::Button(buttons, "OnClickAdvertiseReward", words::kWatchAd,
              engine::Bind(timer, &ViewTimer::OnClickAdvertiseReward), kit::ButtonStyle::Gold);
  return Ref<Node>(root);
}

// Each key is also the one its builder gives to the card, so the two must change together.
void RegisterMailPopups() {
  ui::Popups::Register(std::string(popup_key::kAdventureReward), BuildAdventureReward);
  ui::Popups::Register(std::string(PopupAdvertisementShow::kPopupKey), BuildAdvertisementShow);
}

}  // namespace Vorlane::scenes
