#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/catalog/Catalog.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace Vorlane {

class OstraGameSelectionCtrl;

// The catalogue start-up with a background atlas loaded on its own, right-to-left text (key Q) and
// the text choice buttons shown as test choices.
class TestRunner : public engine::Component {
 public:
  static constexpr const char* kAtlasKey = "111/bg/BG00_크루즈전경_노을.spriteatlas";
  static constexpr size_t kFinalTextCapacity = 2048;
  static constexpr float kFillSeconds = 0.4f;
  static inline glm::vec2 originSizeDelta{600, 80};
  static inline glm::vec2 selectedSizeDelta{600, 80};

  std::vector<engine::Ref<OstraGameSelectionCtrl>> ListSelection;
  engine::Ref<engine::text::Label> textArabic;
  // The rectangle that FillSelection sizes: the first choice button.
  engine::Ref<engine::Node> baseTransform;
  std::string finalText;
  engine::catalog::AssetHandle firstAtlas, secondAtlas;

  TestRunner() { finalText.reserve(kFinalTextCapacity); }

  // Sizes baseTransform to selectedSizeDelta.
  void FillSelection();
  // Sets every choice button up as the test choice of its position.
  void ShowSelectionTEST();
  // Logs where the assets of the key are.
  void CheckCache(const std::string& key);
  // Logs what the catalogue's cache holds; deletes nothing.
  void CleanOldAddressable();
  void DeleteOldCache() {}

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine CatalogStartUp();
  engine::Routine LoadAssetIndependent();
  void RightToLeftTest();
};

}  // namespace Vorlane
