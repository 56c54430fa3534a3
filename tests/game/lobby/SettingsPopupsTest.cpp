/*
 * Runs the nickname, coupon, feedback, language, sound, notice and account parts of the settings
 * over a LobbyWorld, with components wired by hand. Taps are direct calls to the click handlers.
 * Requests go to the loopback server, so a test that needs the answer waits with Settle or Until
 * before it checks. Popups are bare and only keep their call, so a test plays the player's answer
 * by invoking a stored action: in the confirms here, actions[0] goes ahead and actions[1] cancels.
 */
#include <gtest/gtest.h>

#include "engine/services/Platform.h"
#include "engine/text/Markup.h"
#include "engine/ui/Popups.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemConst.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/core/views/ViewTitle.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/lobby/notices/PopupNotice.h"
#include "game/lobby/settings/MainMore.h"
#include "game/lobby/settings/PopupCoupon.h"
#include "game/lobby/settings/PopupGameName.h"
#include "game/story/records/NoticeData.h"

namespace {

using engine::Node;
using Vorlane::MainMore;
using Vorlane::PopupGameName;
using vorlane::test::LobbyWorld;

TEST(Nickname, OneToTwelveCharactersThatAreNotAllBlank) {
  // CheckName answers with the id of the text that tells the problem. Twelve letters pass and
  // thirteen give 6737; three blanks are as good as no name and give 6119. The Korean name is 11
  // characters but 33 bytes in UTF-8, so a byte count would refuse it. The tagged name also has 11
  // characters, and its tags are no reason to refuse it.
  for (auto [name, problem] : {std::pair{"", "6119"},
                               {"   ", "6119"},
                               {"Mira", ""},
                               {"abcdefghijkl", ""},
                               {"abcdefghijklm", "6737"},
                               {"항구의등불지기열두글자", ""},  // counted in characters, not bytes
                               {"<b>Mira</b>", ""}})
    EXPECT_EQ(PopupGameName::CheckName(name), problem) << name;
}

// The popup with its fields, as its builder wires it.
struct NamePopup {
  explicit NamePopup(LobbyWorld& world) {
    engine::BuildScope scope;
    root = &world.frames.root().AddChild("QuillPopupUserName");
    // Kept off until a test turns it on, so that the fields below are set before the popup is
    // shown.
    root->SetActive(false);
    popup = root->Add<PopupGameName>();
    popup->general_inputField = root->AddChild("general").Add<engine::ui::TextField>();
    popup->ar_inputField = root->AddChild("ar").Add<engine::ui::TextField>();
    popup->textMessage = root->AddChild("message").Add<engine::text::Label>();
    popup->button = root->AddChild("submit").Add<engine::ui::Button>();
  }
  Node* root;
  engine::Ref<PopupGameName> popup;
};

TEST(Nickname, TheLaunchStopsWaitingHoweverThePopupCloses) {
  LobbyWorld world;
  NamePopup name(world);
  name.root->SetActive(true);
  // Both flags belong to their classes and not to this popup, so one left set would outlast it and
  // keep the launch waiting.
  EXPECT_TRUE(PopupGameName::isShowing);
  EXPECT_TRUE(Vorlane::ViewTitle::nameEntryShowing);
  name.root->SetActive(false);  // closed by the back key, or its scene going
  EXPECT_FALSE(PopupGameName::isShowing);
  EXPECT_FALSE(Vorlane::ViewTitle::nameEntryShowing);
}

TEST(Nickname, AnAcceptedNameIsTakenAndARefusedOneShowsTheServersWords) {
  LobbyWorld world;
  world.AddText("80209", "A name has one to twenty letters.");
  world.AddText("6539", "From now on you are {0}.");
  std::string shownInBar;
  Vorlane::ViewCommonTop::ActionUpdateUserName =
      engine::Action<const std::string&>::Free([&](const std::string& name) { shownInBar = name; });
  NamePopup name(world);
  name.root->SetActive(true);
  world.frames.Step();

  // A name that fails the popup's own check is stopped before any request is made.
  name.popup->general_inputField->SetText("");
  name.popup->OnClickSubmit();
  EXPECT_TRUE(world.Received("updateAlterName").empty());

  // The refusal carries an id and a plain message. The popup shows the text stored under 80209 and
  // not the raw "too long".
  world.On("updateAlterName", [](const engine::Json&, httplib::Response& out) {
    LobbyWorld::Reply(out, {{"result", 0}, {"messageID", "80209"}, {"message", "too long"}});
  });
  name.popup->general_inputField->SetText("Mira");
  name.popup->OnClickSubmit();
  ASSERT_TRUE(world.Settle());
  world.frames.Step();
  EXPECT_EQ(name.popup->textMessage->text(), "A name has one to twenty letters.");
  // The name is taken over only once the server has agreed, so a refusal leaves the account as it
  // was.
  EXPECT_EQ(world.user->gameName, "");

  world.On("updateAlterName",
           [](const engine::Json&, httplib::Response& out) { LobbyWorld::Reply(out, {{"result", 1}}); });
  // The field still holds "Mira" after the refusal, so a second tap sends it again without
  // retyping.
  name.popup->OnClickSubmit();
  ASSERT_TRUE(world.Until([&] { return world.user->gameName == "Mira"; }));
  EXPECT_EQ(world.Received("updateAlterName").back()["nickname"], "Mira");
  EXPECT_EQ(shownInBar, "Mira");
  // An accepted name leaves the popup up for kClosingSeconds. The button is dead during that time,
  // so the name cannot be submitted twice.
  EXPECT_FALSE(name.popup->button->interactable());
  EXPECT_TRUE(PopupGameName::isShowing);
  // The extra 0.1 second carries the run past the closing time, so the check does not hang on the
  // exact last frame.
  world.frames.Run(PopupGameName::kClosingSeconds + 0.1);
  EXPECT_FALSE(PopupGameName::isShowing);
}

TEST(Nickname, ShowsAsTypedWhereLabelsReadTags) {
  EXPECT_EQ(Vorlane::text::AsTyped("Mira"), "Mira");
  std::string shown = Vorlane::text::AsTyped("<b>Mira</b>");
  // If any tag could still be read in shown, PlainText would drop it and the two strings would
  // differ.
  EXPECT_EQ(engine::text::PlainText(shown), shown) << "no tag takes effect";
}

TEST(Coupon, ACodeIsSentUpperCasedAndAPackCouponReloadsThePacks) {
  LobbyWorld world;
  world.AddText("6609", "{0} is now open.");
  world.AddText("80058", "Coupon used.");
  engine::Ref<Vorlane::PopupCoupon> coupon;
  {
    engine::BuildScope scope;
    auto& root = world.frames.root().AddChild("coupon");
    coupon = root.Add<Vorlane::PopupCoupon>();
    coupon->couponCode = root.AddChild("code").Add<engine::ui::TextField>();
    coupon->message = root.AddChild("message").Add<engine::text::Label>();
  }
  world.On("requestSingleGameCoupon", [](const engine::Json& body, httplib::Response& out) {
    // Compares with capitals, so "lantern" as typed below gets the pack's name back only if the
    // popup upper-cases it before sending.
    bool pack = body.value("coupon_code", "") == "LANTERN";
    LobbyWorld::Reply(out, {{"result", 1}, {"unreadMailCount", 2}, {"dlcName", pack ? "Letters" : ""}});
  });
  coupon->couponCode->SetText("lantern");
  coupon->OnClickSubmit();
  // The packs are asked for after the coupon's answer has arrived, so once this request is seen
  // the coupon request can be checked too.
  ASSERT_TRUE(world.Until([&] { return !world.Received("getPackageDLC").empty(); }));
  EXPECT_EQ(world.Received("requestSingleGameCoupon")[0]["coupon_code"], "LANTERN");
  // Text 6609 with {0} filled by the dlcName of the answer.
  EXPECT_EQ(world.Popups().back().second, "Letters is now open.");
  EXPECT_EQ(world.user->unreadMailCount, 2);

  // This code does not match LANTERN, so the answer takes the other branch and the popup falls
  // back to the general text 80058.
  coupon->couponCode->SetText("tidefest");
  coupon->OnClickSubmit();
  ASSERT_TRUE(world.Until([&] { return world.Popups().back().second == "Coupon used."; }));
}

TEST(Feedback, TheWholeMailLinkIsEscaped) {
  std::string link = MainMore::FeedbackLink("[Support]Question", "UID : 12\n---\n\nPlease & thanks");
  EXPECT_EQ(link.find('\n'), std::string::npos);
  EXPECT_EQ(link.find(' '), std::string::npos);
  // The search starts one past the & that introduces the body, so that separator is not counted.
  EXPECT_EQ(link.find('&', link.find("&body=") + 1), std::string::npos) << "the body's own & is escaped";
  // A newline becomes %0A, a space %20 and an ampersand %26, while letters and hyphens stay:
  // "Please & thanks" turns into "Please%20%26%20thanks".
  EXPECT_NE(link.find("%0A---%0A%0APlease%20%26%20thanks"), std::string::npos) << link;
  // Escaping works on the UTF-8 bytes: the first character is E6 97 A5 and the second E6 9C AC,
  // each byte written as % and two capital hex digits.
  EXPECT_EQ(MainMore::Escape("日本"), "%E6%97%A5%E6%9C%AC");
}

TEST(SettingsLanguage, TappingALanguageSwitchesAtOnceAndCancellingGoesBack) {
  LobbyWorld world;
  world.texts["6124"] = {{"EN", "Change?"}, {"JA", "言語を変えますか？"}};
  // The texts were changed directly, so the table is handed over again before anything looks up
  // 6124.
  Vorlane::SystemManager::SetLocalizedTable(world.texts);
  auto& row = world.frames.root().AddChild("lang");
  auto element = row.Add<Vorlane::SingleAppLangElement>();
  element->targetLangCode = "EN";
  element->OnClickElement();
  EXPECT_FALSE(world.HasPopup(Vorlane::popup_key::kConfirm)) << "the current language changes nothing";

  element->targetLangCode = "JA";
  element->OnClickElement();
  EXPECT_EQ(world.system->currentAppLanguageCode, "JA");
  ASSERT_TRUE(world.HasPopup(Vorlane::popup_key::kConfirm));
  auto confirm = engine::ui::Popups::Active().back();
  // The code is already JA when the confirm is made, so the question comes in the language being
  // tried. Asking before the switch would show "Change?".
  EXPECT_EQ(confirm->call().texts[0], "言語を変えますか？");
  ASSERT_EQ(confirm->call().actions.size(), 2u);
  row.Destroy();  // the settings popup is gone by the time the answer comes
  world.frames.Step();
  // The cancel action runs after its row has been destroyed, so it must not depend on the row for
  // the code it goes back to.
  confirm->call().actions[1]();
  EXPECT_EQ(world.system->currentAppLanguageCode, "EN");
}

TEST(SettingsSound, MusicAndVoiceTurnOnAndOffAndAreStored) {
  LobbyWorld world;
  auto& root = world.frames.root().AddChild("settings");
  auto more = root.Add<MainMore>();
  more->wordOn = "On";
  more->wordOff = "Off";
  more->textSoundState = root.AddChild("sound").Add<engine::text::Label>();
  // Takes the lobby's sound state from the settings. Music begins at step 1, which is why the
  // first tap below is expected to give 0.
  world.lobby->InitSoundSetting();
  for (int expected : {0, 1, 0}) {
    // Each tap has to reach three places: the lobby's step, the stored setting and the label.
    more->OnClickSoundButton();
    EXPECT_EQ(world.lobby->soundStep, expected);
    EXPECT_EQ(Vorlane::SystemManager::GetSoundSetting(), expected);
    EXPECT_EQ(more->textSoundState->text(), expected ? "On" : "Off");
  }
  for (int expected : {0, 1}) {
    more->OnClickVoiceButton();
    EXPECT_EQ(Vorlane::SystemManager::GetVoiceSetting(), expected);
    // The voice volume is the setting itself: 0 is silent and 1 is full.
    EXPECT_FLOAT_EQ(world.lobby->currentVoiceVolume, float(expected));
  }
}

// Records the links the game opens instead of opening them.
class Links : public engine::services::LinkOpener {
 public:
  // Writes into the caller's vector, so the test can still read the links after the opener itself
  // has been handed to Current().
  explicit Links(std::vector<std::string>& opened) : opened_(opened) {}
  bool Open(const std::string& url) override {
    opened_.push_back(url);
    // Reports success, so the caller takes the link as opened.
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

TEST(Notices, ALinkedNoticeOpensItsLinkAndAnotherItsDetailWhichLeadsBackToTheList) {
  LobbyWorld world;
  std::vector<std::string> opened;
  engine::services::Current().links = std::make_unique<Links>(opened);
  auto& row = world.frames.root().AddChild("row");
  auto element = row.Add<Vorlane::NoticeElement>();
  element->newNoticeMarker = engine::Ref<Node>(row.AddChild("badge"));
  auto linked = std::make_shared<Vorlane::NoticeData>(
      engine::Json{{"notice_id", 3}, {"notice_type", "general"}, {"title", "Sale"}, {"url_link", "https://x.test/s"}});
  element->InitNoticeBanner(linked, 0, {});
  element->OnClickNoticeBanner();
  EXPECT_EQ(opened, std::vector<std::string>{"https://x.test/s"});
  EXPECT_FALSE(world.HasPopup(Vorlane::popup_key::kNoticeDetail));
  EXPECT_FALSE(element->newNoticeMarker->activeSelf());

  auto plain = std::make_shared<Vorlane::NoticeData>(
      engine::Json{{"notice_id", 4}, {"notice_type", "event"}, {"title", "Ferry"}, {"url_link", ""}});
  // The same element is filled again with the second notice, so nothing of the linked one may
  // linger.
  element->InitNoticeBanner(plain, 1, {});
  // The index passed in counts from zero and the element's own from one: 1 becomes 2.
  EXPECT_EQ(element->noticeIndex, 2);
  element->OnClickNoticeBanner();
  ASSERT_TRUE(world.HasPopup(Vorlane::popup_key::kNoticeDetail));
  // Still the one link from the first notice, so this tap opened none.
  EXPECT_EQ(opened.size(), 1u);

  // The detail keeps the notice it was opened with; when it goes, the list comes back.
  auto& detailRoot = world.frames.root().AddChild("detail");
  // The registered popup is bare, so the real detail component is put on a node of its own. It is
  // handed nothing here and still finds the notice that was tapped last.
  auto detail = detailRoot.Add<Vorlane::PopupNoticeDetail>();
  EXPECT_EQ(detail->notice(), plain);
  detailRoot.Destroy();
  world.frames.Step();
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kNotice));
}

TEST(SettingsAccount, CancellingEitherDeletionConfirmBringsTheSettingsBack) {
  LobbyWorld world;
  world.AddText("6050", "Delete your account?");
  world.AddText("6018", "Really?");
  auto& root = world.frames.root().AddChild("settings");
  auto more = root.Add<MainMore>();
  // The number of the confirm that gets cancelled: 1 cancels the first question, 2 accepts the
  // first and cancels the second.
  for (int confirms : {1, 2}) {
    // Clears what the round before left open. Its settings popup would otherwise satisfy the check
    // at the end of this round.
    for (auto& popup : engine::ui::Popups::Active()) popup->node().Destroy();
    world.frames.Step();
    more->OnClickDeleteAccount();
    // Runs confirms - 1 times: not at all for 1, once for 2.
    for (int i = 1; i < confirms; ++i) engine::ui::Popups::Active().back()->call().actions[0]();
    ASSERT_TRUE(world.HasPopup(Vorlane::popup_key::kConfirm));
    engine::ui::Popups::Active().back()->call().actions[1]();
    EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kSetting)) << confirms;
  }
  // Accepting the first question alone must not send the deletion either.
  EXPECT_TRUE(world.Received("deleteAccount").empty());
}

TEST(LanguageRow, IsOnForTheStoredLanguageAndSetsTheCodeWithoutStoringIt) {
  LobbyWorld world;
  Vorlane::SaveFile::SetString(Vorlane::SystemConst::KEY_LANG, "ja");
  auto& node = world.frames.root().AddChild("row");
  auto toggle = node.Add<engine::ui::Toggle>();
  auto row = node.Add<Vorlane::LanguageElement>();
  row->languageText = node.AddChild("text").Add<engine::text::Label>();
  row->elementLang = "ja";
  // Sets the toggle by comparing elementLang with the stored code; both are "ja" here.
  row->InitElement();
  EXPECT_TRUE(toggle->isOn());
  // The row holds its code in lower case, while the system's current code comes out in capitals.
  row->ToggleOn();
  EXPECT_TRUE(row->nowLang);
  EXPECT_EQ(world.system->currentAppLanguageCode, "JA");
  EXPECT_EQ(row->languageText->color(), Vorlane::LanguageElement::kToggleOnColor);
  // Still in the lower case written at the top, although the current code is now JA.
  EXPECT_EQ(Vorlane::SaveFile::GetString(Vorlane::SystemConst::KEY_LANG), "ja") << "nothing is stored";
  row->ToggleOff();
  EXPECT_EQ(row->languageText->color(), Vorlane::LanguageElement::kToggleOffColor);
}

}  // namespace
