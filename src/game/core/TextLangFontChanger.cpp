/*
 * Components that adapt a label or an image to the current language. TextLangFontChanger reapplies
 * the label's existing text through SystemManager::SetText, which calls back into
 * SetArabicAlignment for Arabic. TextLocalizedUI looks up its own text id, and ImageLocalizedUI
 * picks a sprite by language code.
 */
#include "game/core/TextLangFontChanger.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/SystemManager.h"

namespace Vorlane {
namespace {

// Centred and right-aligned labels are left alone, and the vertical alignment is kept.
void AlignRightIfLeft(engine::text::Label& label) {
  if (label.hAlign() == engine::text::HAlign::Left) label.SetAlignment(engine::text::HAlign::Right, label.vAlign());
}

}  // namespace

void TextLangFontChanger::Awake() {
  if (!_text) _text = Get<engine::text::Label>();
}

void TextLangFontChanger::SetFont() {
  if (!SystemManager::main || !_text) return;
  // Arabic text already written by SetArabicTextUI is not written again, and an empty label has
  // nothing to convert.
  if (SystemManager::CurrentLanguage() == "AR" && (isArabicTextUpdated || _text->text().empty())) return;
  SystemManager::SetText(_text.Get(), _text->text());
}

void TextLangFontChanger::SetArabicAlignment() {
  // Set before the alignment checks, so a label with fixed alignment also counts as updated.
  isArabicTextUpdated = true;
  if (isAlignmentFix || !_text || _text->hAlign() != engine::text::HAlign::Left) return;
  engine::log::Info(">> Arabic SetArabicAlignment : {}", node().name());
  AlignRightIfLeft(*_text);
}

void TextLocalizedUI::Awake() {
  if (!_text) _text = Get<engine::text::Label>();
  SetText();
}

void TextLocalizedUI::SetText() {
  if (!_text || !SystemManager::main) return;
  _localizedText = SystemManager::GetLocalizedText(_textID, &node());
  // A failed lookup keeps the label's present text, while direction, alignment and outline below
  // are still applied.
  if (!_localizedText.empty()) SystemManager::SetText(_text.Get(), _localizedText);
  if (SystemManager::CurrentLanguage() != "AR")
    _text->SetRightToLeft(false);
  else if (!isAlignmentFix)
    AlignRightIfLeft(*_text);
  auto& system = *SystemManager::main;
  // Comes after SetText so that this component's own hasFontEffect has the last word on the
  // outline.
  _text->SetOutline(hasFontEffect ? system.mainEffectFontMaterial.outline : system.mainFontMaterial.outline);
}

void ImageLocalizedUI::Awake() {
  if (!targetImage) targetImage = Get<engine::gfx::Image>();
}

void ImageLocalizedUI::SetImage() {
  if (!SystemManager::main || !targetImage) return;
  std::string code = SystemManager::CurrentLanguage();
  engine::gfx::SpritePtr picture;
  if (code == "EN" && spriteEnglish)
    picture = spriteEnglish;
  else if (code == "KO" && spriteKorean)
    picture = spriteKorean;
  else if (code == "JA" && spriteJapanese)
    picture = spriteJapanese;
  else if (code == "AR" && spriteArabic)
    picture = spriteArabic;
  else if (spriteEnglish)
    picture = spriteEnglish;
  // A language without its own sprite falls back to the English one; if that is missing too, the
  // image keeps its current sprite, which can still be set to native size.
  if (picture) targetImage->SetSprite(picture);
  if (isNativeSize && targetImage->sprite()) targetImage->SetNativeSize();
}

}  // namespace Vorlane
