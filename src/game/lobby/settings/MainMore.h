#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace Vorlane {

class SingleAppLangElement;

// The settings popup: who the player is, what they read, the account link, the language, music and
// voice, and the doors to notices, coupon, account, support, the legal pages, a restart of the story
// and the deletion of the account.
class MainMore : public engine::Component {
 public:
  // The publisher's support address and the credits page.
  static constexpr std::string_view kSupportAddress = "support@vorlane.example";
  static constexpr std::string_view kCreditsURL = "https://vorlane.example/credits";

  // The settings popup that started last; refreshed after a rename.
  static inline engine::Callback OnRefreshMore;

  engine::Ref<engine::text::Label> textCurrentEpisode, textUID, textGameName, textVersion;
  int clickLevelCount = 0, clickVersionCount = 0;
  std::vector<engine::Ref<SingleAppLangElement>> listLangElements;
  engine::Ref<engine::Node> langDropDown;
  engine::Ref<engine::text::Label> textCurrentLang, textLink;
  engine::Ref<engine::Node> couponButton;
  engine::Ref<engine::gfx::Image> linkIcon;
  engine::gfx::SpritePtr spriteGooglePlay, spriteApple;
  // The state of the music and voice buttons, in words.
  engine::Ref<engine::text::Label> textSoundState, textVoiceState;
  std::string wordOn, wordOff;

  void RefreshScreen();
  void InitLang();
  void OnClickLanguage();
  void OnClickGameName();
  void OnClickNotice();
  void OnClickPrivacy();
  void OnClickTermsOfUse();
  void OnClickCopyright();
  void OnClickCredit();
  void OnClickFeedback();
  void OnClickCopyUID();
  void OnClickAccount();
  void OnClickCoupon();
  void OnClickVersion() { ++clickVersionCount; }
  void OnClickLevel() { ++clickLevelCount; }
  void OnClickReset();
  void OnClickDeleteAccount();
  static void ConfirmDeleteAccountAgain();
  void OnClickSoundButton();
  void OnClickVoiceButton();
  void SetSoundButtonSprite();
  void SetVoiceButtonSprite();

  // The feedback mail's address with its subject and body, every part escaped for a link.
  static std::string FeedbackLink(const std::string& subject, const std::string& body);
  // Percent-encodes UTF-8 text for a link; a blank becomes "%20".
  static std::string Escape(const std::string& text);
  // The name of a language in itself, as the current-language label shows it.
  static std::string LanguageName(const std::string& code);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ShowSteps();
};

// One row of the settings' language list.
class SingleAppLangElement : public engine::Component {
 public:
  std::string targetLangCode;
  std::string previousLangCode;
  bool isCurrentLang = false;
  engine::Ref<engine::gfx::Image> currentBG;
  engine::Ref<engine::text::Label> text;
  bool isInit = false;

  void SetLangElement();
  // Switches to the row's language at once and asks whether to keep it.
  void OnClickElement();
  void ChangeLang();
  void RollbackLangCode();
};

}  // namespace Vorlane
