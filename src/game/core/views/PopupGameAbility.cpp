/*
 * Fills the ability popup with the signed change, the ability's name, the body colour, a sound and
 * the icon. The constructor takes the inputs and Start runs the fill; without ability data the
 * enclosing popup is closed and the labels stay unwritten.
 */
#include "game/core/views/PopupGameAbility.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Popups.h"
#include "game/core/SystemManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/story/records/AbilityData.h"

namespace Vorlane {

PopupGameAbility::PopupGameAbility()
    : ability_(currentAbilityData), character_(targetCharacter), value_(abilityValue) {}

std::string PopupGameAbility::SignedValue(int value) {
  // The sign is written apart from the magnitude, which is widened first: the absolute value of
  // -2147483648 does not fit an int.
  return fmt::format("{}{}", value > 0 ? "+" : "-", std::abs(static_cast<long long>(value)));
}

void PopupGameAbility::InitGameAbilityMessage() {
  if (!ability_) {
    engine::log::Error("No Ability Data");
    // Nothing to tell: the popup goes rather than stand empty.
    if (auto popup = node().GetInParent<engine::ui::Popup>()) popup->Close();
    return;
  }
  localizedAbilityName = ability_->abilityName;
  speakerName = ability_->speaker;
  // A change of 0 counts as a loss, so its colour and clip agree with the minus sign that
  // SignedValue writes.
  bool gain = value_ > 0;
  if (body) body->SetColor(gain ? positiveBodyColor : negativeBodyColor);
  if (auto& clip = gain ? positiveClip : negativeClip; clip && SystemManager::main)
    SystemManager::main->PlaySoundOneShot(clip);
  textValue = SignedValue(value_);
  if (abilityIcon) {
    abilityIcon->node().SetActive(!character_.empty());
    if (!character_.empty()) abilityIcon->SetDownloadURL(ability_->iconURL, ability_->iconKey, false);
  }
  SystemManager::SetText(textAbilityMessage.Get(), textValue);
  // A signed number reads "+5" in every language.
  if (textAbilityMessage) textAbilityMessage->SetRightToLeft(false);
  SystemManager::SetText(textAbilityName.Get(), localizedAbilityName);
}

}  // namespace Vorlane
