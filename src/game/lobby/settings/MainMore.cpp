/*
 * Runs the settings screen: it shows the player's id, version, episode and language, and handles
 * the buttons for sound, voice, notices, feedback, account and reset. RefreshScreen fills the
 * whole screen and runs when the object is enabled or through the OnRefreshMore callback. Sound
 * and voice live both in the saved settings and, while a lobby exists, in the lobby, so a change
 * is written to both. Buttons that lead to another popup first hide the open ones, this screen's
 * included, so their later answers must not rely on this object. The language rows at the end
 * change the app's language code at once and undo it if the player declines.
 */
#include "game/lobby/settings/MainMore.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Platform.h"
#include "engine/ui/Popups.h"
#include "game/core/AuthManager.h"
#include "game/core/PackageSettings.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {
namespace {

void OpenLink(const std::string& url) {
  if (engine::services::Installed() && engine::services::Current().links) engine::services::Current().links->Open(url);
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

void MainMore::Start() { OnRefreshMore = engine::Bind(this, &MainMore::RefreshScreen); }

void MainMore::OnEnable() { RefreshScreen(); }

void MainMore::RefreshScreen() {
  clickLevelCount = clickVersionCount = 0;
  // Nothing is filled without a signed-in user, whose key is above 0, or while the object is
  // hidden; OnEnable fills it once it is shown.
  if (!UserManager::main || UserManager::main->userKey <= 0 || !node().activeInHierarchy()) return;
  engine::log::Info("#### RefreshScreen");
  std::string prefix = StoryManager::main ? StoryManager::main->GetCurrentEpisodeFlowPrefix() : "";
  SystemManager::SetText(textCurrentEpisode.Get(), SystemManager::GetLocalizedText("6704") + prefix);
  if (textVersion) textVersion->SetText("VER : " + PackageSettings::Current().appVersion);
  if (textUID) textUID->SetText(FormatText("UID : {0}", UserManager::main->GetUserPinCode()));
  SystemManager::SetText(textGameName.Get(), UserManager::main->gameName);

  std::string ids = AuthManager::Instance() ? AuthManager::Instance()->playerExternalIds : "";
  // The text and the icon take turns: no linked id shows the text alone, any linked id the icon
  // alone.
  if (ids.empty()) {
    SystemManager::SetLocalizedText(textLink.Get(), "6616");
    if (textLink) textLink->node().SetActive(true);
    if (linkIcon) linkIcon->node().SetActive(false);
  } else {
    SystemManager::SetLocalizedText(textLink.Get(), "6617");
    if (linkIcon) {
      linkIcon->node().SetActive(true);
      linkIcon->SetSprite(Contains(ids, "google") || Contains(ids, "Google") ? spriteGooglePlay : spriteApple);
    }
    if (textLink) textLink->node().SetActive(false);
  }
  InitLang();
  if (couponButton) couponButton->SetActive(true);
  if (linkIcon) linkIcon->SetSprite(spriteGooglePlay);
  ShowSteps();
}

// Each language is named in itself, so that players can find their own. Codes must be upper case;
// any other value, an empty one included, gives "English".
std::string MainMore::LanguageName(const std::string& code) {
  if (code == "KO") return "한국어";
  if (code == "ES") return "Español";
  if (code == "JA") return "日本語";
  if (code == "MS") return "Bahasa Melayu";
  if (code == "RU") return "русский язык";
  if (code == "AR") return "العربية";
  return "English";
}

void MainMore::InitLang() {
  if (langDropDown) langDropDown->SetActive(false);
  if (!textCurrentLang || !SystemManager::main) return;
  const std::string& code = SystemManager::main->currentAppLanguageCode;
  // Reset before each fill, so a right-to-left setting left on the label does not carry over to
  // the next language.
  textCurrentLang->SetRightToLeft(false);
  textCurrentLang->SetText(LanguageName(code));
  const auto& system = *SystemManager::main;
  if (code == "KO")
    textCurrentLang->SetFont(system.koFont);
  else if (code == "AR")
    SystemManager::SetArabicTextUI(textCurrentLang.Get(), LanguageName(code));
  else if (code == "ES" || code == "JA" || code == "MS" || code == "RU")
    textCurrentLang->SetFont(code == "JA" ? system.jaFont : system.notoSansFont);
  else
    textCurrentLang->SetFont(system.koFont);
  // Set after SetArabicTextUI, so this font is the one that stays on the label.
  if (code == "AR") textCurrentLang->SetFont(system.arFont);
}

void MainMore::OnClickLanguage() {
  // Rows are marked anew on each press, so the highlight follows the current language when the
  // list opens.
  for (auto& element : listLangElements)
    if (element) element->SetLangElement();
  if (langDropDown) langDropDown->SetActive(!langDropDown->activeSelf());
}

void MainMore::OnClickGameName() { SystemManager::ShowGameNamePopup(false); }

void MainMore::OnClickNotice() {
  // Hidden before the notice popup is shown; the other way round, the new popup would be hidden
  // too.
  engine::ui::Popups::HideAll();
  SystemManager::ShowNoticePopup(true);
}

void MainMore::OnClickPrivacy() {
  if (SystemManager::main) SystemManager::main->OpenPrivacyURL();
}
void MainMore::OnClickTermsOfUse() {
  if (SystemManager::main) SystemManager::main->OpenTermsURL();
}
void MainMore::OnClickCopyright() {
  if (SystemManager::main) SystemManager::main->OpenCopyrightURL();
}
void MainMore::OnClickCredit() { OpenLink(std::string(kCreditsURL)); }

// Percent-encodes each byte except letters, digits and - _ . ~, so a blank becomes %20 and the two
// UTF-8 bytes of "é" become %C3%A9.
std::string MainMore::Escape(const std::string& text) {
  std::string out;
  // The unsigned type matters: a byte above 127 held as a signed char would be widened to a
  // negative int and print as more than two hex digits.
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the closing zero that snprintf writes.
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", c);
      out += code;
    }
  }
  return out;
}

// Only the two texts are escaped. The "?", "&" and "=" between them must stay plain, as they
// separate the fields; an "&" inside a text becomes %26 and cannot start a new field.
std::string MainMore::FeedbackLink(const std::string& subject, const std::string& body) {
  return "mailto:" + std::string(kSupportAddress) + "?subject=" + Escape(subject) + "&body=" + Escape(body);
}

void MainMore::OnClickFeedback() {
  const auto& device = engine::Runtime::Current().device();
  std::string uid = UserManager::main ? UserManager::main->GetUserPinCode() : "";
  std::string subject = "[" + SystemManager::GetLocalizedText("101280") + "]" + SystemManager::GetLocalizedText("6636");
  // The whole body is escaped, its last lines too: an unescaped line break or blank cuts the link.
  std::string body = "********\nDevice Model : " + device.model + "\nDevice OS : " + device.operatingSystem +
                     "\nUID : " + uid + "\n********\n\n" + SystemManager::GetLocalizedText("6636") +
                     "\n---------------------\n\n";
  OpenLink(FeedbackLink(subject, body));
}

void MainMore::OnClickCopyUID() {
  // Copies the label as shown, so the clipboard gets the "UID : " in front as well.
  if (textUID && engine::services::Installed() && engine::services::Current().clipboard)
    engine::services::Current().clipboard->SetText(textUID->text());
  SystemManager::ShowSimpleAlertLocalize("6017", false);
}

void MainMore::OnClickAccount() {
  engine::ui::Popups::HideAll();
  SystemManager::ShowAccountPopup();
}

void MainMore::OnClickCoupon() { SystemManager::ShowCouponPopup(); }

void MainMore::OnClickReset() {
  engine::ui::Popups::HideAll();
  auto target = StoryManager::GetFirstRegularEpisodeData();
  // Without a valid first regular episode there is nothing to reset to, so a plain message takes
  // the place of the reset popup.
  if (target && target->isValidData())
    SystemManager::ShowFlowResetPopup(target);
  else
    SystemManager::ShowSimpleAlert("Episode data is not valid", false);
}

// Deleting takes two confirmations in a row. Declining either one opens the settings popup again,
// since it was hidden here.
void MainMore::OnClickDeleteAccount() {
  engine::ui::Popups::HideAll();
  // The settings popup is gone when the answers come: the confirms carry what they do themselves.
  SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6050"),
                                  engine::Callback::Free([] { ConfirmDeleteAccountAgain(); }),
                                  engine::Callback::Free([] { SystemManager::ShowSettingPopup(); }));
}

// Static, like the callbacks around it, so the second question does not need the settings screen
// that asked the first.
void MainMore::ConfirmDeleteAccountAgain() {
  SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6018"), engine::Callback::Free([] {
                                    if (SystemManager::main) SystemManager::main->DeleteOrvanAccount();
                                  }),
                                  engine::Callback::Free([] { SystemManager::ShowSettingPopup(); }));
}

// Music and voice are each on or off. (A third music step would be silent now and loud after the next
// start, so the setting would change by itself.)
void MainMore::OnClickSoundButton() {
  auto* lobby = StoryLobbyManager::main.Get();
  // The lobby's step goes first when there is a lobby. Otherwise the saved setting is read and
  // capped at 1, so a saved 2 counts as on and this press turns it off.
  int step = lobby ? lobby->soundStep : std::min(SystemManager::GetSoundSetting(), 1);
  step = step == 1 ? 0 : 1;
  SystemManager::SetSoundSetting(step);
  if (lobby) {
    // The lobby's copy is updated before its volume is applied and before ShowSteps, which reads
    // the lobby's step rather than the saved one.
    lobby->soundStep = step;
    lobby->SetBgmSoundEffectVolume();
  }
  ShowSteps();
}

void MainMore::OnClickVoiceButton() {
  auto* lobby = StoryLobbyManager::main.Get();
  int step = lobby ? lobby->voiceStep : SystemManager::GetVoiceSetting();
  step = step == 1 ? 0 : 1;
  // Saved and copied to the lobby in the same order as the sound, so the setting and the running
  // lobby agree.
  SystemManager::SetVoiceSetting(step);
  if (lobby) {
    lobby->voiceStep = step;
    lobby->SetVoiceOnOff();
  }
  ShowSteps();
}

void MainMore::SetSoundButtonSprite() {}
void MainMore::SetVoiceButtonSprite() {}

// Reads the steps from the same source as the two buttons, so the words match what the next press
// will change. Any value other than 1 reads as off.
void MainMore::ShowSteps() {
  auto* lobby = StoryLobbyManager::main.Get();
  int sound = lobby ? lobby->soundStep : std::min(SystemManager::GetSoundSetting(), 1);
  int voice = lobby ? lobby->voiceStep : SystemManager::GetVoiceSetting();
  SystemManager::SetText(textSoundState.Get(), sound == 1 ? wordOn : wordOff);
  SystemManager::SetText(textVoiceState.Get(), voice == 1 ? wordOn : wordOff);
}

// --- the language list

void SingleAppLangElement::SetLangElement() {
  if (!SystemManager::main) return;
  isCurrentLang = SystemManager::main->currentAppLanguageCode == targetLangCode;
  // The highlight stays in place and is only made opaque or fully transparent.
  if (currentBG) currentBG->SetColor({1, 1, 1, isCurrentLang ? 1.0f : 0.0f});
  // The Arabic set-up is done once for each row; later calls only update the highlight.
  if (!isInit && targetLangCode == "AR" && text) SystemManager::SetArabicTextUI(text.Get(), text->text());
  isInit = true;
}

void SingleAppLangElement::OnClickElement() {
  if (!SystemManager::main) return;
  auto& system = *SystemManager::main;
  previousLangCode = system.currentAppLanguageCode;
  // The new code applies before the player has confirmed. Going from KO to JA, the code is JA
  // while the question shows; accepting calls ChangeLang("JA"), declining puts back KO and its
  // font.
  system.currentAppLanguageCode = targetLangCode;
  // Tapping the current language ends here with nothing changed and the popup still open.
  if (previousLangCode == targetLangCode) return;
  engine::ui::Popups::HideAll();
  system.SetMainFont();
  // The settings popup and this row are gone by the time the answer comes: it carries its own codes.
  std::string target = targetLangCode, previous = previousLangCode;
  SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6124"), engine::Callback::Free([target] {
                                    if (SystemManager::main) SystemManager::main->ChangeLang(target);
                                  }),
                                  engine::Callback::Free([previous] {
                                    if (!SystemManager::main) return;
                                    SystemManager::main->currentAppLanguageCode = previous;
                                    SystemManager::main->SetMainFont();
                                  }));
}

void SingleAppLangElement::ChangeLang() {
  if (SystemManager::main) SystemManager::main->ChangeLang(targetLangCode);
}

// Relies on previousLangCode, which OnClickElement sets. The code goes back before SetMainFont is
// called, in the same order as when the question is declined.
void SingleAppLangElement::RollbackLangCode() {
  if (!SystemManager::main) return;
  SystemManager::main->currentAppLanguageCode = previousLangCode;
  SystemManager::main->SetMainFont();
}

}  // namespace Vorlane
