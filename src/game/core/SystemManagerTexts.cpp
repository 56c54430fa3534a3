/*
 * Keeps the current language and the table of localized texts, and writes texts to labels with a
 * matching font. At start the table stored on the device is installed first, then the server is
 * asked with that table's version, and an accepted reply replaces and stores both. Lookups use an
 * index of pointers into the table, so the table must be replaced through SetLocalizedTable.
 * SetText is the common path to a label: it sets font and outline first, then the text and its
 * direction, with Arabic on a branch of its own.
 */
#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "game/core/TextLangFontChanger.h"

namespace Vorlane {
namespace {

constexpr std::string_view KEY_CURRENT_LANG = "currentLang";
constexpr std::string_view KEY_LOCAL_VER = "localVer";
constexpr std::string_view KEY_LOCAL_DATA = "localData";
constexpr std::string_view FUNC_TEXT_LIST = "getPackageClientTextList";
constexpr std::string_view COL_TEXT_VERSION = "text_version";

// The table's entries by id, made once per table: a search of the table itself is linear in its keys.
std::unordered_map<std::string, const engine::Json*>& TextIndex() {
  static std::unordered_map<std::string, const engine::Json*> index;
  return index;
}

// Going through unsigned char matters: std::toupper is undefined for negative char values other
// than EOF.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

// Answers "KO" while no SystemManager exists, so text lookups and error messages have a language
// even then.
std::string SystemManager::CurrentLanguage() { return main ? main->currentAppLanguageCode : std::string("KO"); }

// --- the language

void SystemManager::SetCurrentLanguageCode() {
  // A saved choice wins over the device language. It is also saved after the first detection, so a
  // later change of the device language has no effect here.
  if (SaveFile::HasKey(KEY_CURRENT_LANG)) {
    currentAppLanguageCode = SaveFile::GetString(KEY_CURRENT_LANG);
    return;
  }
  const std::string& system = engine::Runtime::Current().device().systemLanguage;
  engine::log::Info("Init Current Lang : {}", system);
  // A device set to French, for example, matches neither name and gets COL_EN.
  if (system == "Japanese")
    currentAppLanguageCode = CommonConst::COL_JA;
  else if (system == "Korean")
    currentAppLanguageCode = CommonConst::COL_KO;
  else
    currentAppLanguageCode = CommonConst::COL_EN;
  SaveFile::SetString(KEY_CURRENT_LANG, currentAppLanguageCode);
}

// An empty code is refused with a log line, and both the current and the stored language stay as
// they were.
void SystemManager::SaveLanguage(const std::string& code) {
  if (code.empty()) {
    engine::log::Error("No target langugage");
    return;
  }
  currentAppLanguageCode = code;
  SaveFile::SetString(KEY_CURRENT_LANG, code);
}

// --- the table

void SystemManager::SetLocalizedTable(engine::Json table) {
  // The table is moved into place before the index is built, because the index points at values
  // inside localizedTextJSON, not at the argument.
  localizedTextJSON = std::move(table);
  auto& index = TextIndex();
  // Cleared before the object check: returning early with the old entries would leave pointers
  // into a table that has been replaced.
  index.clear();
  if (!localizedTextJSON.is_object()) return;
  index.reserve(localizedTextJSON.size());
  for (auto it = localizedTextJSON.begin(); it != localizedTextJSON.end(); ++it) index[it.key()] = &it.value();
}

// Returns 0 when no version is stored, which is then the version sent to the server.
int SystemManager::GetDeviceLocalVer() { return SaveFile::GetInt(KEY_LOCAL_VER, 0); }

// Absent, unreadable and non-object data all come back as null, which SetLocalizedTable accepts as
// an empty state.
engine::Json SystemManager::GetDeviceLocalData() {
  if (!SaveFile::HasKey(KEY_LOCAL_DATA)) return nullptr;
  auto parsed = engine::ParseJson(SaveFile::GetString(KEY_LOCAL_DATA));
  if (!parsed || !parsed->is_object()) return nullptr;
  return *parsed;
}

void SystemManager::RequestApplicationTextInfo() {
  // The device's table is installed before the request goes out, so texts can be looked up while
  // the reply is pending or if it fails.
  localTextVersion = GetDeviceLocalVer();
  SetLocalizedTable(GetDeviceLocalData());
  RequestLocalizedText(localTextVersion);
}

// Despite its name, serverLocalVer carries the device's version when called from
// RequestApplicationTextInfo.
void SystemManager::RequestLocalizedText(int serverLocalVer) {
  engine::Json body = GetEmptyJSON();
  body[std::string(CommonConst::FUNC)] = FUNC_TEXT_LIST;
  body[std::string(COL_TEXT_VERSION)] = serverLocalVer;
  NetworkLoader::SendPost(engine::Bind(this, &SystemManager::OnRequestLocalizedText), std::move(body), false, true);
}

void SystemManager::OnRequestLocalizedText(const engine::net::RequestPtr& request,
                                           const engine::net::ResponsePtr& response) {
  // Each of the early returns leaves the installed table, the stored copy and isServerInfoReceived
  // untouched.
  if (!NetworkLoader::CheckResponseValidation(request, response, false, {})) return;
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  auto table = engine::ParseJson(response->Text());
  if (!table || !table->is_object()) return;
  SetLocalizedTable(std::move(*table));
  // The version is the one asked for: the request's own body says which.
  auto sent = engine::ParseJson(request->body);
  // If the request body cannot be parsed the version becomes 0, the same value as for a device
  // with nothing stored.
  localTextVersion = sent ? GetJsonNodeInt(*sent, COL_TEXT_VERSION) : 0;
  // Version and table are stored together, after both members are updated, so the saved number
  // belongs to the saved texts. The received flag is raised last.
  SaveServerInfoToDevice();
  isServerInfoReceived = true;
}

void SystemManager::SaveServerInfoToDevice() {
  SaveFile::SetInt(KEY_LOCAL_VER, localTextVersion);
  SaveFile::SetString(KEY_LOCAL_DATA, engine::DumpJson(localizedTextJSON));
}

// Problems give an empty string, never an exception for an unknown id. callPoint serves just to
// name the node in the log when the id is empty.
std::string SystemManager::GetLocalizedText(std::string_view id, const engine::Node* callPoint) {
  // Without a table this returns quietly, with no log line.
  if (localizedTextJSON.is_null()) return "";
  if (id.empty()) {
    if (callPoint)
      engine::log::Error("id is null or empty : {}", callPoint->name());
    else
      engine::log::Error("id is null or empty ");
    return "";
  }
  auto& index = TextIndex();
  auto found = index.find(std::string(id));
  // An unknown id is logged locally, whereas an id that lacks the current language is reported to
  // the server further down, for example as "[6010]/[AR]".
  if (found == index.end()) {
    engine::log::Error("TEXT ID : [{}] is missing", id);
    return "";
  }
  // The entry's language keys are matched in upper case, so a code saved as "ko" still finds "KO".
  std::string code = Upper(CurrentLanguage());
  const engine::Json& entry = *found->second;
  if (entry.is_object()) {
    auto text = entry.find(code);
    if (text != entry.end() && text->is_string()) return text->get<std::string>();
  }
  NetworkLoader::ReportRequestError(fmt::format("[{}]/[{}]", id, code), "com_localize is null");
  return "";
}

// These sentences are built in instead of looked up, so a connection error can be shown even when
// no table has been loaded.
std::string SystemManager::GetDefaultServerErrorMessage() {
  std::string code = CurrentLanguage();
  if (code == CommonConst::COL_KO) return "서버에 접속하지 못했습니다.";
  if (code == CommonConst::COL_JA) return "サーバーとの接続に失敗しました。";
  return "Failed to connect to server.";
}

// --- fonts

void SystemManager::SetMainFont() {
  // A code not listed below changes nothing, so the font and materials of the previous language
  // stay in use.
  const std::string& code = currentAppLanguageCode;
  if (code == "EN" || code == "KO") {
    mainAssetFont = koFont;
    mainFontMaterial = koFontMaterial;
    mainEffectFontMaterial = koEffectMaterial;
  } else if (code == "JA") {
    mainAssetFont = jaFont;
    mainFontMaterial = jaFontMaterial;
    mainEffectFontMaterial = jaEffectMaterial;
  } else if (code == "AR") {
    mainAssetFont = arFont;
    mainFontMaterial = arGeneralFontMaterial;
    mainEffectFontMaterial = arGeneralEffectMaterial;
  } else if (code == "ES" || code == "MS" || code == "RU") {
    mainAssetFont = notoSansFont;  // the materials stay those of the language before
  }
}

// JA, AR and the Noto languages are answered from their own fields. Other codes, EN and KO among
// them, rely on mainAssetFont and so on SetMainFont having run.
std::string SystemManager::getCurrentLangFont(bool useGeneralFont) const {
  const std::string& code = currentAppLanguageCode;
  if (code == "JA") return jaFont;
  if (code == "AR") return useGeneralFont ? arFont : arNormalBubbleFont;
  if (code == "ES" || code == "MS" || code == "RU") return notoSansFont;
  return mainAssetFont;
}

void SystemManager::SetMultilingualTextFont(engine::text::Label* textUI) {
  if (!textUI || !main) return;
  auto changer = textUI->Get<TextLangFontChanger>();
  // A label without a TextLangFontChanger gets the general font, and its outline is left as it is.
  if (!changer) {
    textUI->SetFont(main->getCurrentLangFont(true));
    return;
  }
  textUI->SetFont(main->getCurrentLangFont(changer->useGeneralFont));
  // The bubble materials apply when the language is Arabic and the label opts out of the general
  // font; hasFontEffect then chooses between the effect and the plain version.
  bool arBubble = main->currentAppLanguageCode == "AR" && !changer->useGeneralFont;
  const FontMaterial& material = changer->hasFontEffect
                                     ? (arBubble ? main->arBubbleEffectMaterial : main->mainEffectFontMaterial)
                                     : (arBubble ? main->arBubbleFontMaterial : main->mainFontMaterial);
  textUI->SetOutline(material.outline);
}

// --- writing texts

void SystemManager::SetText(engine::text::Label* textUI, const std::string& text) {
  // Empty text leaves the label's old content in place, so this cannot be used to clear a label.
  if (!textUI || text.empty()) return;
  SetMultilingualTextFont(textUI);
  if (CurrentLanguage() == "AR") {
    SetArabicTextUI(textUI, text);
  } else {
    textUI->SetText(text);
    // Undoes the right-to-left mark that the label may still carry from a time when the language
    // was Arabic.
    textUI->SetRightToLeft(false);
  }
}

void SystemManager::SetLocalizedText(engine::text::Label* textUI, const std::string& id) {
  if (!textUI || id.empty()) return;
  SetText(textUI, GetLocalizedText(id));
}

void SystemManager::SetArabicTextUI(engine::text::Label* textUI, const std::string& text) {
  if (!textUI) return;
  // The text stays in logical order: the label's text component joins the letters and orders the line
  // itself once it is marked right to left, tags and digits included.
  originArabicText = text;
  // The direction is set before the text. SetArabicAlignment afterwards also marks the changer as
  // updated, which makes its SetFont skip this label while the language is Arabic.
  textUI->SetRightToLeft(true);
  textUI->SetText(text);
  if (auto changer = textUI->Get<TextLangFontChanger>()) changer->SetArabicAlignment();
}

}  // namespace Vorlane
