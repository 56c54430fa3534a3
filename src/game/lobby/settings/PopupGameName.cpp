#include "game/lobby/settings/PopupGameName.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Popups.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/TextParse.h"
#include "game/core/UserManager.h"
#include "game/core/views/ViewTitle.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/lobby/settings/MainMore.h"

namespace Vorlane {

void PopupGameName::OnEnable() {
  isArabicInput = SystemManager::main && SystemManager::main->currentAppLanguageCode == "AR";
  if (ar_inputField) ar_inputField->node().SetActive(isArabicInput);
  if (general_inputField) general_inputField->node().SetActive(!isArabicInput);
  targetInputField = isArabicInput ? ar_inputField : general_inputField;
  // The name, or nothing with the hint in its place: a hint taken for a name would be sent as one.
  std::string name = UserManager::main ? UserManager::main->gameName : "";
  if (targetInputField) {
    targetInputField->SetText(name, false);
    if (name.empty() && targetInputField->placeholder)
      SystemManager::SetText(targetInputField->placeholder.Get(), SystemManager::GetLocalizedText("101274"));
  }
  isShowing = ViewTitle::nameEntryShowing = true;
  SystemManager::SetText(textMessage.Get(), SystemManager::GetLocalizedText("6737"));
}

// However the popup goes (the back key, a scene change), the launch must not keep waiting under it.
void PopupGameName::OnDisable() { isShowing = ViewTitle::nameEntryShowing = false; }

std::string PopupGameName::CheckName(const std::string& name) {
  if (text::Trim(name).empty()) return "6119";
  if (engine::ui::CharacterCount(name) > static_cast<size_t>(kMaxNameLength)) return "6737";
  return {};
}

void PopupGameName::OnClickSubmit() {
  std::string name = targetInputField ? targetInputField->text() : "";
  if (std::string problem = CheckName(name); !problem.empty()) {
    SystemManager::SetText(textMessage.Get(), SystemManager::GetLocalizedText(problem));
    return;
  }
  sentName_ = name;
  engine::Json body = NetworkLoader::RequestBody("updateAlterName");
  body["nickname"] = name;
  NetworkLoader::SendPost(
      engine::net::OnReply(*this,
                           [this](const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
                             OnUpdateNickname(request, response);
                           }),
      std::move(body), false, true);
}

void PopupGameName::OnUpdateNickname(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  std::string refusal = NetworkLoader::CheckResponseResult(response->Text(), false);
  if (!refusal.empty()) {
    SystemManager::SetText(textMessage.Get(), refusal);
    return;
  }
  // The name as it was sent, not as the field may have changed since.
  std::string name = sentName_;
  if (UserManager::main) UserManager::main->gameName = name;
  SystemManager::ShowSimpleAlert(FormatText(SystemManager::GetLocalizedText("6539"), text::AsTyped(name)), false);
  if (button) button->SetInteractable(false);
  Invoke(kClosingSeconds, engine::Bind(this, &PopupGameName::Closing));
  if (MainMore::OnRefreshMore) MainMore::OnRefreshMore();
  if (ViewCommonTop::ActionUpdateUserName) ViewCommonTop::ActionUpdateUserName(name);
}

void PopupGameName::Closing() {
  isShowing = ViewTitle::nameEntryShowing = false;
  if (auto popup = Get<engine::ui::Popup>()) popup->Close();
}

}  // namespace Vorlane
