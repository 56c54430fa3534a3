// A page of the widget kit as the game draws it, in the languages it speaks: a popup card with a
// title, text, a field, a switch, a slider, a scrolling list and two answers, over a screen with its top
// bar. Set VORLANE_SHOTS to a folder to keep the pictures.
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "scenes/kit/Kit.h"
#include "support/Frames.h"
#include "support/Screen.h"

namespace {

using engine::Node;
using engine::Ref;
namespace kit = Vorlane::kit;
namespace theme = Vorlane::theme;

// One language's words by text id. The code also names the test case and the saved picture, so it
// must be unique and made of letters and digits.
struct Language {
  const char* code;
  std::map<std::string, std::string> texts;
};

// The order counts: tests outside the per-language suite take index 0 for English and index 1 for
// Korean. Each entry has the same ten ids; one left out would show as the bare id, since Page's
// resolver falls back to it.
const Language kLanguages[] = {
    {"EN",
     {{"title", "Redeem a coupon"},
      {"message", "Enter the code from your letter. Rewards arrive in your mailbox within a minute."},
      {"placeholder", "Coupon code"},
      {"voice", "Voices"},
      {"music", "Music"},
      {"empty", "No rewards yet. Finish an episode to earn your first."},
      {"row", "Chapter 3: The harbour at dawn"},
      {"ok", "Redeem"},
      {"cancel", "Not now"},
      {"screen", "Settings"}}},
    {"KO",
     {{"title", "쿠폰 입력"},
      {"message", "편지에 적힌 코드를 입력하세요. 보상은 1분 안에 우편함으로 도착합니다."},
      {"placeholder", "쿠폰 코드"},
      {"voice", "음성"},
      {"music", "배경음"},
      {"empty", "아직 받은 보상이 없습니다."},
      {"row", "3화: 새벽의 항구"},
      {"ok", "사용하기"},
      {"cancel", "다음에"},
      {"screen", "설정"}}},
    {"JA",
     {{"title", "クーポンを使う"},
      {"message", "手紙に書かれたコードを入力してください。報酬は一分以内にメールボックスに届きます。"},
      {"placeholder", "クーポンコード"},
      {"voice", "ボイス"},
      {"music", "BGM"},
      {"empty", "まだ報酬はありません。"},
      {"row", "第3話 夜明けの港"},
      {"ok", "使う"},
      {"cancel", "あとで"},
      {"screen", "設定"}}},
    {"RU",
     {{"title", "Ввести купон"},
      {"message", "Введите код из письма. Награда придёт в почтовый ящик в течение минуты."},
      {"placeholder", "Код купона"},
      {"voice", "Голоса"},
      {"music", "Музыка"},
      {"empty", "Наград пока нет. Пройдите эпизод, чтобы получить первую."},
      {"row", "Глава 3. Гавань на рассвете"},
      {"ok", "Активировать"},
      {"cancel", "Не сейчас"},
      {"screen", "Настройки"}}},
    {"AR",
     {{"title", "استخدام قسيمة"},
      {"message", "أدخل الرمز المكتوب في رسالتك. ستصل المكافآت إلى صندوق بريدك خلال دقيقة واحدة."},
      {"placeholder", "رمز القسيمة"},
      {"voice", "الأصوات"},
      {"music", "الموسيقى"},
      {"empty", "لا توجد مكافآت بعد."},
      {"row", "الفصل الثالث: الميناء عند الفجر"},
      {"ok", "استخدام"},
      {"cancel", "ليس الآن"},
      {"screen", "الإعدادات"}}},
};

// A press and a release at a window position, a frame apart, as a finger gives them.
void TapAt(vorlane::test::Frames& frames, glm::vec2 pixels) {
  frames.runtime().input().Push(engine::PointerEvent{engine::PointerEvent::Kind::Press, pixels});
  frames.Step();
  frames.runtime().input().Push(engine::PointerEvent{engine::PointerEvent::Kind::Release, pixels});
  frames.Step();
}

// Members are made in this order and destroyed in reverse: the screen and the event system are
// built on frames, so frames has to come first. The popup's builder captures this, so a Page must
// stay where it was made.
struct Page {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen{frames, {540, 960}};
  engine::ui::EventSystem events{frames.runtime()};
  kit::List rows;
  Ref<engine::ui::Popup> popup;

  // Language and resolver come first, since the widgets made below turn ids into words through
  // them. The popup is registered before Show asks for it by the same key, and rows is filled when
  // the builder runs.
  Page(const Language& language, int rowCount) {
    kit::SetLanguage(language.code);
    // The resolver keeps a reference, so the language has to outlive it; the entries of kLanguages
    // last for the whole program. An unknown id comes back as it is: "Trust", the chart card's
    // title, shows as "Trust".
    kit::SetTextResolver([&language](std::string_view id) {
      auto found = language.texts.find(std::string(id));
      return found != language.texts.end() ? found->second : std::string(id);
    });
    Node& canvas = frames.root().AddChild("Canvas");
    canvas.Add<engine::gfx::Canvas>();
    auto screenView = kit::Screen(canvas, "ViewCommonSetting");
    auto bar = kit::TopBar(screenView->node(), "screen", {});
    kit::CurrencyCounter(*bar.right, kit::Currency::Coin).count->SetText("12,480");
    kit::CurrencyCounter(*bar.right, kit::Currency::Energy).count->SetText("35");
    screenView->Show(true);

    // Added after the screen under the same canvas, so popups lie over it; the test of what the
    // player sees relies on this cover to find the back button out of reach.
    Node& layer = canvas.AddChild("Popups");
    layer.Stretch();
    engine::ui::Popups::SetLayer(layer);
    engine::ui::Popups::Register("QuillPopupCoupon", [this, rowCount](Node& parent) {
      auto card = kit::PopupCard(parent, {.key = "QuillPopupCoupon", .titleId = "title", .closeButton = true});
      card.Text()->SetText(kit::Text("message"));
      kit::TextField(*card.body, "couponCode", "placeholder");
      kit::Toggle(*card.body, "OnToggleVoice", "voice", true);
      kit::Slider(*card.body, "OnChangeMusic", "music", 0.65f);
      rows = kit::ScrollList(*card.body, "empty", 300);
      for (int i = 0; i < rowCount; ++i)
        kit::Row(*rows.content, "OnClickElement", "row", engine::Callback::Free([] {}));
      card.Answer("negative", "cancel", false, 1);
      card.Answer("positive", "ok", true, 0);
      return card.root;
    });
    popup = engine::ui::Popups::Show("QuillPopupCoupon");
    frames.Run(0.5);
  }

  // Looks only inside the popup, so the screen's own nodes, such as OnClickBack, are not found
  // here. The name must exist and the popup must still be open, because the results are
  // dereferenced at once.
  Node& Find(const char* name) { return *popup->node().FindDeep(name); }
  // A point of the node's rectangle, in window pixels: (0.5, 0.5) is its centre.
  glm::vec2 PointInPixels(Node& node, glm::vec2 at = {0.5f, 0.5f}) {
    // Works in canvas units first, then converts. A rectangle from (100, 200), 300 wide and 50
    // high, with at = (0.06, 0.5) gives (118, 225), which CanvasToScreen turns into window pixels.
    // The first canvas is taken, so the page's canvas must be the only one or come first.
    engine::Rect r = engine::gfx::CanvasRectOf(node);
    auto* canvas = engine::gfx::Canvas::All().front();
    return canvas->CanvasToScreen(r.Min() + at * glm::vec2(r.width, r.height));
  }
  glm::vec2 CentreInPixels(Node& node) { return PointInPixels(node); }
};

// The pixel has bytes from 0 to 255 and the theme colour floats from 0 to 1, so the pixel is
// scaled down first; alpha is ignored. The limit of 0.12 used below equals about 31 of 255 steps
// in a single channel.
float Distance(glm::u8vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a) / 255.0f - glm::vec3(b)); }

// One language a case, so that each draws in a process and a window of its own.
class KitPage : public testing::TestWithParam<int> {};

TEST_P(KitPage, DrawsACardOfControls) {
  {
    const Language& language = kLanguages[GetParam()];
    Page page(language, 5);
    auto shot = page.screen.display().Capture();
    ASSERT_FALSE(shot.empty());
    if (const char* folder = std::getenv("VORLANE_SHOTS"))
      engine::gfx::SavePng(shot, std::string(folder) + "/kit-" + language.code + ".png");

    // The card is cream, the positive answer rose, and the scrim dims the night behind the card.
    Node& positive = page.Find("positive");
    // Near the left end at half height, where the plain fill shows; the centre could fall on a
    // letter of the label.
    glm::vec2 p = page.PointInPixels(positive, {0.06f, 0.5f});
    EXPECT_LT(Distance(shot.StraightAt(int(p.x), int(p.y)), theme::kRose), 0.12f) << language.code;
    glm::vec2 field = page.PointInPixels(page.Find("couponCode"), {0.5f, 0.88f});
    EXPECT_LT(Distance(shot.StraightAt(int(field.x), int(field.y)), theme::kCreamDeep), 0.12f) << language.code;
    // A point at the window's left edge, beside the card. Both lengths are on the 0 to 255 scale,
    // so a smaller one means darker than the bare night colour.
    glm::u8vec4 corner = shot.StraightAt(5, 400);
    EXPECT_LT(glm::length(glm::vec3(corner)), glm::length(glm::vec3(theme::kNight) * 255.0f)) << language.code;

    // Every answer fits its button, and reaches a tap at its centre.
    for (const char* name : {"positive", "negative"}) {
      auto label = page.Find(name).FindDeep("label")->Get<engine::text::Label>();
      EXPECT_FALSE(label->IsTruncated()) << language.code << " " << name;
      EXPECT_TRUE(
          page.events.WouldReach(*page.Find(name).Get<engine::ui::Button>(), page.CentreInPixels(page.Find(name))));
    }
    EXPECT_FALSE(page.rows.empty->activeSelf()) << "a list with rows says nothing about being empty";
  }
}

// The range leaves out its upper end: five languages give cases 0 to 4, and a language added to
// the table gets its case with no change here.
INSTANTIATE_TEST_SUITE_P(Languages, KitPage, testing::Range(0, int(std::size(kLanguages))),
                         [](const testing::TestParamInfo<int>& info) { return kLanguages[info.param].code; });

TEST(KitPageList, AnEmptyListSaysSo) {
  Page page(kLanguages[0], 0);
  // Asks about the parents too, so the text counts as shown only if nothing above it is switched
  // off.
  EXPECT_TRUE(page.rows.empty->activeInHierarchy());
  if (const char* folder = std::getenv("VORLANE_SHOTS"))
    engine::gfx::SavePng(page.screen.display().Capture(), std::string(folder) + "/kit-empty.png");
}

TEST(KitPageList, TheCloseButtonClosesThePopup) {
  Page page(kLanguages[0], 2);
  engine::ui::Button& close = *page.Find("close").Get<engine::ui::Button>();
  TapAt(page.frames, page.CentreInPixels(close.node()));
  page.frames.Run(0.5);
  EXPECT_TRUE(engine::ui::Popups::Visible().empty());
}

}  // namespace

namespace {

TEST(KitPageList, WhatThePlayerSeesNamesTheControlsWithTheirTexts) {
  Page page(kLanguages[0], 2);
  auto seen = engine::ui::SeenNodes(page.events);
  // Returns the first node of that name, or null. The pointer goes into seen, so seen must stay
  // unchanged while a result is in use.
  auto find = [&](const std::string& name) -> const engine::ui::SeenNode* {
    for (auto& n : seen)
      if (n.name == name) return &n;
    return nullptr;
  };
  auto* positive = find("positive");
  ASSERT_TRUE(positive);
  EXPECT_EQ(positive->text, "Redeem");
  EXPECT_TRUE(positive->tappable);
  EXPECT_FALSE(positive->truncated);
  // Window pixels from the top left: the answers sit in the lower half of the 960-pixel window.
  EXPECT_GT(positive->rect.y, 480);
  // 96 canvas units at 0.6 pixels a unit make 57.6 pixels, give or take one.
  EXPECT_NEAR(positive->rect.height, 96 * 0.6f, 1);
  ASSERT_TRUE(find("couponCode"));
  EXPECT_TRUE(find("couponCode")->tappable);
  auto* back = find("OnClickBack");
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->tappable) << "the popup's scrim covers the screen behind it";
  // The whole text is compared, so the title "Redeem a coupon" does not trip this, while a
  // separate entry for the button's label would.
  for (auto& n : seen)
    if (n.name != "positive") EXPECT_NE(n.text, "Redeem") << n.name << ": a button's label is told as its text";
}

}  // namespace

namespace {

// A screen rather than a popup: the top bar, banners that a swipe turns, a download bar, a list and
// the tabs along the bottom.
TEST(KitScreen, DrawsALobbyScreen) {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen{frames, {540, 960}};
  engine::ui::EventSystem events{frames.runtime()};
  kit::SetLanguage("EN");
  // Ids come back as they are, so the strings given to the widgets below are the words that show.
  kit::SetTextResolver([](std::string_view id) { return std::string(id); });
  Node& canvas = frames.root().AddChild("Canvas");
  canvas.Add<engine::gfx::Canvas>();
  auto view = kit::Screen(canvas, "ViewLobby");
  Node& page = view->node();
  auto bar = kit::TopBar(page, "Story", {});
  kit::CurrencyCounter(*bar.right, kit::Currency::Coin).count->SetText("980");
  kit::CurrencyCounter(*bar.right, kit::Currency::Energy).count->SetText("12");

  Node& column = page.AddChild("column");
  // Keeps the column clear of both bars: the top bar's height and a gap above, and 160 below,
  // where the tab bar takes 128 and leaves 32 free.
  column.Stretch({theme::kMargin, 160, theme::kMargin, theme::kTopBarHeight + theme::kGap});
  auto layout = column.Add<engine::ui::VerticalLayoutGroup>();
  layout->spacing = theme::kGap;
  layout->expandChildWidth = true;

  auto pager = kit::Carousel(column, 420, "banners");
  for (glm::vec4 tint : {theme::kRose, theme::kGold, theme::kNightLine}) {
    auto banner = pager.AddPage("banner");
    kit::Surface(*banner, tint, theme::kCornerRadius, false);
    auto title = kit::Label(*banner, {.size = 44, .color = theme::kOnAccent, .bold = true}, "The harbour at dawn");
    title->node().Stretch({40, 40, 40, 250});
  }
  auto progress = kit::ProgressBar(column, "download");
  progress->SetValue(0.4f);
  kit::Label(column, theme::kOnNightText, "Downloading the next episode: 40%", "downloadText");
  auto list = kit::ScrollList(column, "Nothing here yet", 560, "OnClickElement");
  for (const char* title : {"Episode 1: Arrival", "Episode 2: The lighthouse", "Episode 3: Harbour lights",
                            "Episode 4: A letter", "Episode 5: Low tide", "Episode 6: Fog", "Episode 7: The return"})
    kit::Row(*list.content, "OnClickElement", title, engine::Callback::Free([] {}));

  Node& bottom = page.AddChild("bottom");
  // Anchored to both lower corners, with a width delta of 0 for the full width; the pivot at the
  // lower edge makes the 128 of height reach upwards.
  bottom.SetAnchors({0, 0}, {1, 0});
  bottom.SetPivot({0.5f, 0});
  bottom.SetSizeDelta({0, 128});
  int chosen = -1;
  auto tabs = kit::TabBar(bottom,
                          {{"OnClickHome", "Home", Vorlane::art::Icon::Play},
                           {"OnClickMail", "Mail", Vorlane::art::Icon::Mail},
                           {"OnClickGift", "Gifts", Vorlane::art::Icon::Gift},
                           {"OnClickSetting", "Settings", Vorlane::art::Icon::Settings}},
                          engine::Action<int>::Free([&](int i) { chosen = i; }));
  tabs->node().Stretch();
  kit::Badge(*tabs->node().FindDeep("OnClickMail"))->SetActive(true);
  Node& waiting = page.AddChild("loading");
  waiting.SetSizeDelta({120, 120});
  kit::Icon(waiting, Vorlane::art::Icon::Spinner, 120, theme::kOnNight);
  view->Show(true);
  frames.Run(0.2);

  auto shot = screen.display().Capture();
  if (const char* folder = std::getenv("VORLANE_SHOTS"))
    engine::gfx::SavePng(shot, std::string(folder) + "/kit-screen.png");

  // The third tab takes a tap, the first lets go of its highlight.
  Node& gifts = *tabs->node().FindDeep("OnClickGift");
  engine::Rect r = engine::gfx::CanvasRectOf(gifts);
  TapAt(frames, engine::gfx::Canvas::All().front()->CanvasToScreen(r.Center()));
  frames.Run(0.3);
  // Tabs count from 0, so the third is 2. The callback and the tab bar's own active toggle are
  // checked apart, as either could be wrong alone.
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(tabs->ActiveToggle(), gifts.Get<engine::ui::Toggle>().Get());
  EXPECT_EQ(pager.carousel->PageCount(), 3);

  // Once laid out and still, a frame changes nothing, so nothing is drawn again.
  frames.Run(0.5);
  // Read only after half a second, when the tap's effects have died down; read sooner, the counter
  // could still be rising.
  auto changes = frames.runtime().changes();
  frames.Run(0.1);
  EXPECT_EQ(frames.runtime().changes(), changes);
  EXPECT_GT(list.scroll->MaxOffset(), 0) << "seven rows overflow the list, which scrolls";
  EXPECT_NEAR(engine::gfx::CanvasRectOf(*pager.carousel->content->children()[1]).width,
              engine::gfx::CanvasRectOf(pager.carousel->node()).width, 0.5)
      << "each page as wide as the carousel";
}

}  // namespace

namespace {

TEST(KitPageList, AFieldBeingEditedShowsItsTextCompositionAndCaret) {
  Page page(kLanguages[1], 2);
  auto field = page.Find("couponCode").Get<engine::ui::TextField>();
  // The tap has to come first, as it puts the field into editing and the text events then go to
  // it. The committed syllables and the unfinished letter arrive in one frame, in the order
  // pushed, and the label has to show them joined.
  TapAt(page.frames, page.CentreInPixels(field->node()));
  auto& input = page.frames.runtime().input();
  input.Push(engine::TextEvent{engine::TextEvent::Kind::Commit, "봄바다"});
  input.Push(engine::TextEvent{engine::TextEvent::Kind::Composition, "ㄱ"});
  page.frames.Step();
  EXPECT_TRUE(input.textInputWanted);
  EXPECT_EQ(field->textLabel->text(), "봄바다ㄱ");
  EXPECT_FALSE(field->placeholder->node().activeSelf());
  EXPECT_TRUE(field->caret->node().activeSelf());
  EXPECT_TRUE(field->focusMark->activeSelf()) << "the field being edited shows its ring";
  EXPECT_GT(field->caret->node().rect().anchoredPosition.x, 60) << "after the text";
  if (const char* folder = std::getenv("VORLANE_SHOTS"))
    engine::gfx::SavePng(page.screen.display().Capture(), std::string(folder) + "/kit-editing.png");
}

}  // namespace

namespace {

// An alert that a tap anywhere dismisses, and one that goes by itself.
TEST(KitPageList, AlertsCloseOnATapAnywhereOrByThemselves) {
  Page page(kLanguages[0], 0);
  // The page serves here for its canvas and popup layer. Its own popup is closed first, so that
  // the tap below meets the alert; Find must not be called after this.
  page.popup->Close();
  engine::ui::Popups::Register("QuillPopupAutoDestroy", [](Node& parent) {
    auto card = kit::PopupCard(parent, {.key = "QuillPopupAutoDestroy", .dismissOnTap = true, .autoCloseSeconds = 2});
    card.Text();
    return card.root;
  });
  auto alert = engine::ui::Popups::Show("QuillPopupAutoDestroy", {.texts = {"Saved."}});
  page.frames.Run(0.5);
  Node* close = alert->node().FindDeep("close");
  ASSERT_TRUE(close) << "the whole popup is the button close";
  TapAt(page.frames, page.CentreInPixels(*alert->node().FindDeep("card")));
  // This ends about one second after Show, well short of the two seconds of autoCloseSeconds, so
  // the tap and not the timer is what closed it.
  page.frames.Run(0.5);
  EXPECT_FALSE(alert) << "a tap on the card itself dismisses it too";

  auto second = engine::ui::Popups::Show("QuillPopupAutoDestroy", {.texts = {"Saved again."}});
  // At 1.5 seconds the alert must still stand; at 3 seconds the timer of 2 has run out, with time
  // over for it to close.
  page.frames.Run(1.5);
  EXPECT_TRUE(second);
  page.frames.Run(1.5);
  EXPECT_FALSE(second) << "gone by itself after two seconds";
}

}  // namespace

namespace {

TEST(KitPageList, AnAbilityChartInACard) {
  Page page(kLanguages[0], 0);
  page.popup->Close();
  engine::ui::Popups::Register("QuillPopupChart", [](Node& parent) {
    auto card = kit::PopupCard(parent, {.key = "QuillPopupChart", .titleId = "Trust", .closeButton = true});
    auto chart = kit::Chart(*card.body, "chart", 360);
    // Ten points at x = 0 to 9 span nine steps, so a view of 9 holds them from edge to edge, and
    // the last, (9, 72), falls on the right end.
    chart->horizontalViewSize = 9;
    chart->StartBatch();
    float values[] = {10, 18, 15, 32, 41, 38, 55, 63, 60, 72};
    for (int i = 0; i < 10; ++i) chart->AddPoint("Ability", {float(i), values[i]});
    chart->EndBatch();
    card.Answer("positive", "ok");
    return card.root;
  });
  auto popup = engine::ui::Popups::Show("QuillPopupChart");
  page.frames.Run(0.5);
  // The first lookup finds a node named chart, the second searches from it by the same name, and
  // that result must carry the LineChart.
  auto chart = popup->node().FindDeep("chart")->FindDeep("chart")->Get<engine::ui::LineChart>();
  ASSERT_TRUE(chart);
  auto last = chart->PointToWorld(*chart->LastPoint("Ability"));
  ASSERT_TRUE(last);
  engine::Rect r = engine::gfx::CanvasRectOf(chart->node());
  EXPECT_NEAR(last->x, r.Max().x, 1) << "the tenth point is the right end of a view of nine steps";
  if (const char* folder = std::getenv("VORLANE_SHOTS"))
    engine::gfx::SavePng(page.screen.display().Capture(), std::string(folder) + "/kit-chart.png");
}

}  // namespace
