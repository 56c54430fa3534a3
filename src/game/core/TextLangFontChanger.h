#pragma once

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"

namespace Vorlane {

// On a label whose font follows the language: it gives its label the language's font when it starts
// and, in Arabic, marks it right to left once.
class TextLangFontChanger : public engine::Component {
 public:
  engine::Ref<engine::text::Label> _text;
  bool useGeneralFont = true;
  // False: a left-aligned label turns to the right in Arabic.
  bool isAlignmentFix = true;
  bool hasFontEffect = false;
  bool isArabicTextUpdated = false;

  void SetFont();
  // Marks the label as set right to left and turns a left alignment to the right unless it is fixed.
  void SetArabicAlignment();

 protected:
  void Awake() override;
  void Start() override { SetFont(); }
};

// On a label that shows one text id: it fills itself on creation, on start and each time it is enabled.
class TextLocalizedUI : public engine::Component {
 public:
  std::string _textID;
  engine::Ref<engine::text::Label> _text;
  std::string _localizedText;
  bool isAlignmentFix = true;
  bool hasFontEffect = false;

  void SetText();

 protected:
  void Awake() override;
  void OnEnable() override { SetText(); }
  void Start() override { SetText(); }
};

// On an image that has one picture per language.
class ImageLocalizedUI : public engine::Component {
 public:
  engine::Ref<engine::gfx::Image> targetImage;
  bool isNativeSize = false;
  engine::gfx::SpritePtr spriteEnglish, spriteKorean, spriteJapanese, spriteArabic;

  void SetImage();

 protected:
  void Awake() override;
  void OnEnable() override { SetImage(); }
  void Start() override { SetImage(); }
};

}  // namespace Vorlane
