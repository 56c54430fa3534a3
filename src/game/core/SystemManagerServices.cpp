/*
 * Provides the SystemManager's dealings with the device and outside services: account and language
 * changes, notices, sound steps, links, downloads and stored files. Longer flows are coroutines
 * that wait for the network before they go on, and account deletion chains a server reply to a
 * sign-in call. Small settings pass through GetPreference and SetPreference, which fall back to
 * memory when there is no device store. Most of the operations do nothing when the service, store
 * or object they need is absent, so callers should not take a return as proof that something
 * happened.
 */
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Platform.h"
#include "engine/store/Store.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "engine/ui/View.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PopupKeys.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/lobby/notices/PopupNotice.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

// These names are the storage keys of the two settings; changing one makes values already stored
// under it unreachable.
constexpr std::string_view KEY_SOUND_STEP = "keySoundStep";
constexpr std::string_view KEY_VOICE_STEP = "keyVoiceStep";
constexpr int kDefaultStep = 1;

// Local preferences: the device store's when there is one, else for this run only.
engine::store::Values* Preferences() {
  return engine::store::Store::Exists() ? &engine::store::Store::Current().preferences() : nullptr;
}

// Stands in for the device store and is lost when the program ends. The std::less<> comparator
// lets find take a string_view without building a std::string.
std::map<std::string, int, std::less<>>& RunPreferences() {
  static std::map<std::string, int, std::less<>> run;
  return run;
}

// The store is checked again on each call, so a value kept in RunPreferences is not consulted once
// a store exists.
int GetPreference(std::string_view key, int fallback) {
  if (auto* prefs = Preferences()) return static_cast<int>(prefs->GetInt(key, fallback));
  auto found = RunPreferences().find(key);
  return found == RunPreferences().end() ? fallback : found->second;
}

// Saved at once.
void SetPreference(std::string_view key, int value) {
  if (auto* prefs = Preferences()) {
    prefs->SetInt(key, value);
    prefs->Save();
  } else {
    RunPreferences().insert_or_assign(std::string(key), value);
  }
}

}  // namespace

// --- language and account

void SystemManager::ChangeLang(const std::string& targetLangCode) {
  // The language has to be set before the routine runs, because SetMainFont there picks the fonts
  // from currentAppLanguageCode. The empty message means no confirmation alert is shown.
  SaveLanguage(targetLangCode);
  ConnectGameServer();
  StartRoutine(OnWaitingServerConnect(""));
}

// Follows the same route as ChangeLang, but passes a message, so the routine shows an alert and
// pauses before announcing the change.
void SystemManager::ChangeAccount() {
  ConnectGameServer();
  StartRoutine(OnWaitingServerConnect(GetLocalizedText("6506")));
}

// The message is taken by value because the coroutine outlives the call that started it; a
// reference to the caller's temporary would dangle after the first co_await.
engine::Routine SystemManager::OnWaitingServerConnect(std::string confirmMessage) {
  engine::log::Info("#1 OnWaitingServerConnect");
  co_await engine::NextFrame();
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });
  // Waits for the UserManager to exist as well as for its data, since main may still be null at
  // this point. There is no timeout, so the routine stays here until both hold.
  co_await engine::Until([] { return UserManager::main && UserManager::main->completeReadUserData; });
  // Popups queued before the change are dropped before fonts, story information and purchases are
  // refreshed.
  engine::ui::Popups::ClearQueue();
  SetMainFont();
  if (StoryManager::main) StoryManager::main->RequestPackageStoryInfo();
  NetworkLoader::RequestGameProductList();
  NetworkLoader::RequestUserPurchaseHistory();
  co_await engine::NextFrame();
  // The requests just sent are given a frame, then the same server check has to pass before the
  // change is announced.
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });
  engine::log::Info("#2 OnWaitingServerConnect");
  if (!confirmMessage.empty()) {
    // Shown directly instead of queued, then held for kAccountChangeAlertSeconds before the
    // ChangeLang signal goes out.
    ShowSimpleAlert(confirmMessage, false);
    co_await engine::Seconds(kAccountChangeAlertSeconds);
  }
  // Sent last, after the fonts have been switched and the refresh requests made, so listeners that
  // redraw their texts use the new font. Account changes send it too.
  engine::ui::Signals::Send("Common", "ChangeLang", "");
  engine::ui::Popups::ClearQueue();
}

// Deletion runs in two stages: the game server is asked first, and DeleteAccountRoutine starts
// only from an accepted reply.
void SystemManager::DeleteOrvanAccount() {
  engine::Json body = GetEmptyJSON();
  body[std::string(CommonConst::FUNC)] = "deleteAccount";
  // The sign-in player goes only once the game server has let the account go: a refusal keeps both.
  NetworkLoader::SendPost(
      engine::net::OnReply(*this,
                           [this](const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
                             if (!NetworkLoader::CheckResponseValidation(request, response)) return;
                             // A non-empty result from CheckResponseResult counts as a refusal and
                             // ends the flow before the sign-in stage.
                             if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
                             StartRoutine(DeleteAccountRoutine());
                           }),
      std::move(body), true, true);
}

engine::Routine SystemManager::DeleteAccountRoutine() {
  // With no sign-in service installed this stage is skipped and the closing popup appears
  // directly.
  if (engine::services::Installed() && engine::services::Current().signIn) {
    engine::services::AuthResult result = co_await engine::services::Current().signIn->DeleteAccount();
    if (!result.ok()) {
      engine::log::Error("account deletion at the sign-in service failed: {}", result.message);
      // The service's own message is preferred; an empty one is replaced by the built-in
      // connection error. The co_return keeps the application running after a failure.
      ShowOneButtonMessagePopup(result.message.empty() ? GetDefaultServerErrorMessage() : result.message);
      co_return;
    }
  }
  // The callback occupies both action slots of the popup, so either one leads to ExitApplication.
  ShowOneButtonMessagePopupWithCallback(GetLocalizedText("6008"), engine::Callback::Free([] { ExitApplication(); }));
}

// --- notices

bool SystemManager::CheckNewNotice() const {
  if (noticeJSON.is_null()) {
    engine::log::Error("CheckNewNotice noticeJson is null");
    return false;
  }
  // With nothing saved yet, whatever notice data there is counts as new.
  if (!SaveFile::HasKey(CommonConst::KEY_NOTICE_DATA)) {
    engine::log::Warning("CheckNewNotice NO KEY");
    return true;
  }
  // Compares the serialized text as a whole, so a change to one field of one notice is enough.
  // SaveNoticeData must keep writing the same DumpJson form, or unchanged notices would look new.
  return engine::DumpJson(noticeJSON) != SaveFile::GetString(CommonConst::KEY_NOTICE_DATA);
}

void SystemManager::SaveNoticeData() {
  SaveFile::SetString(CommonConst::KEY_NOTICE_DATA, engine::DumpJson(noticeJSON));
}

void SystemManager::SetNoticeOpenDay() {
  SetPreference(CommonConst::KEY_NOTICE, engine::Runtime::Current().clock().LocalNow().Day());
}

int SystemManager::GetNoticeOpenDay() { return GetPreference(CommonConst::KEY_NOTICE, 0); }

// force skips the check of the day. Without it, a second call on the stored day opens nothing and
// passes the result of CheckNewNotice to updateNoticeNotify instead.
void SystemManager::ShowNoticePopup(bool force) {
  engine::log::Info("ShowNoticePopup called : [{}]", force);
  int today = engine::Runtime::Current().clock().LocalNow().Day();
  if (!force && today == GetNoticeOpenDay()) {
    bool hasNew = main && main->CheckNewNotice();
    engine::log::Info("already opened today, hasNewNotice : [{}]", hasNew);
    updateNoticeNotify(hasNew);
    return;
  }
  engine::ui::Popups::Enqueue(std::string(popup_key::kNotice));
  // The day is recorded when the popup is queued, not when the player sees or closes it.
  if (main) main->SetNoticeOpenDay();
}

void SystemManager::ShowNoticeDetailPopup(std::shared_ptr<NoticeData> notice) {
  // The popup takes its notice when it is made, so two queued in a row each show their own.
  PopupNoticeDetail::noticeData = std::move(notice);
  engine::ui::Popups::Enqueue(std::string(popup_key::kNoticeDetail));
}

// --- sound

void SystemManager::SetSoundSetting(int step) { SetPreference(KEY_SOUND_STEP, step); }
void SystemManager::SetVoiceSetting(int step) { SetPreference(KEY_VOICE_STEP, step); }
int SystemManager::GetSoundSetting() { return GetPreference(KEY_SOUND_STEP, kDefaultStep); }
int SystemManager::GetVoiceSetting() { return GetPreference(KEY_VOICE_STEP, kDefaultStep); }

// A missing player or clip means silence, so PlayButtonClickSound can pass its clip on unchecked.
void SystemManager::PlaySoundOneShot(std::shared_ptr<engine::audio::AudioClip> clip) {
  if (uiAudioPlayer && clip) uiAudioPlayer->PlayOneShot(std::move(clip));
}

void SystemManager::PlayButtonClickSound() { PlaySoundOneShot(clipButtonClick); }

// --- links

namespace {
// Central guard for outgoing links: an empty address, no installed services or no link service all
// end in no action.
void OpenLink(const std::string& url) {
  if (url.empty() || !engine::services::Installed() || !engine::services::Current().links) return;
  engine::services::Current().links->Open(url);
}
}  // namespace

// The comparison is with upper-case codes, and a language other than these three opens no page.
void SystemManager::OpenPrivacyURL() {
  const std::string& code = currentAppLanguageCode;
  if (code == "KO")
    OpenLink(privacyPageKO);
  else if (code == "EN")
    OpenLink(privacyPageEN);
  else if (code == "JA")
    OpenLink(privacyPageJA);
}

void SystemManager::OpenTermsURL() { OpenLink(termsOfUseURL); }
void SystemManager::ForwardToStore() { OpenLink(storeForwardURL); }
void SystemManager::OpenCopyrightURL() {
  if (main) OpenLink(main->copyrightURL);
}

// --- files and downloads

void SystemManager::RequestDownloadImage(const std::string& url, const std::string&, engine::net::OnReply callback) {
  // Returning here means the callback is not called at all, so a caller must not wait for it after
  // passing an empty address.
  if (url.empty() || !engine::net::Client::Exists()) return;
  auto request = engine::net::Request::Get(url);
  // The handler is captured by copy, since the reply arrives after this method has returned.
  request->onReply = engine::net::OnReply::Free(
      [callback](const engine::net::RequestPtr& sent, const engine::net::ResponsePtr& response) {
        OnCompleteDownloadImage(sent, response);
        // The caller's handler runs whatever the check found: it decodes or stores the bytes itself.
        if (callback) callback(sent, response);
      });
  engine::net::Client::Current().Send(request);
}

void SystemManager::OnCompleteDownloadImage(const engine::net::RequestPtr& request,
                                            const engine::net::ResponsePtr& response) {
  // The outcome is not passed on; the caller's handler runs after this check either way and has to
  // look at the response itself.
  NetworkLoader::CheckResponseValidation(request, response);
}

bool SystemManager::CheckFileExists(const std::string& key) {
  return !key.empty() && engine::store::Store::Exists() && engine::store::Store::Current().FileExists(key);
}

// Null covers both a key without a file and a file whose bytes could not be loaded.
std::shared_ptr<engine::gfx::Texture> SystemManager::GetLocalTexture2D(const std::string& key) {
  if (!CheckFileExists(key)) return nullptr;
  auto bytes = engine::store::Store::Current().LoadRaw(key);
  if (!bytes) return nullptr;
  return engine::gfx::Texture::FromBytes(*bytes, key);
}

// --- models from the catalogue

bool SystemManager::CheckAddressableCubismValidation(const engine::Node* model) {
  // A model passes when it has all three components and one fade entry for each clip. With 12 fade
  // motions and 11 clips, for example, it is rejected. Just the counts are compared, not whether
  // the entries match.
  if (!model) return false;
  auto fade = model->Get<engine::rig::FadeController>();
  auto clips = model->Get<engine::rig::ModelClips>();
  if (!fade || !model->Get<engine::rig::MotionController>() || !clips) return false;
  return fade->fadeMotionList.size() == clips->ListClips.size();
}

// --- small operations

std::string SystemManager::GetCurrentFlowNodeName() {
  // Takes the last entry of the visible views, or an empty string when none is visible, as back()
  // on an empty list would be undefined.
  auto visible = engine::ui::View::Visible();
  return visible.empty() ? std::string() : visible.back()->ViewName();
}

void SystemManager::DestoryDelegate(engine::Node* target) {
  if (target) target->Destroy();
}

void SystemManager::LoadLobbyScene() {
  engine::ui::Signals::Send("Common", "LobbyBegin", "");
  engine::Runtime::Current().LoadScene(std::string(CommonConst::SCENE_MAIN_LOBBY));
}

void SystemManager::ClearPersistentDataPath() {
  if (engine::store::Store::Exists()) engine::store::Store::Current().DeleteEverything();
}

// Quitting goes through the quitApplication hook; when none is set, the call only leaves a log
// line.
void SystemManager::ExitApplication() {
  engine::log::Info("### ExitApplication");
  if (quitApplication) quitApplication();
}

}  // namespace Vorlane
