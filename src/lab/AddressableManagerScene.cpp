// The catalogue's test scene: five buttons, one a catalogue operation, on the background atlas's group
// and the catalogue's character model; the model shows on the stage once loaded.
#include <fmt/format.h>

#include "engine/gfx/Image.h"
#include "lab/AddressableManager.h"
#include "lab/LabBuilders.h"
#include "lab/LabFrame.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Art.h"

namespace Vorlane::lab {
namespace {

// The model, five times its size, fills the stage's height at this scale.
constexpr float kShelfScale = 1.0f / 16;
constexpr const char* kModelKey = "model/Noreth.prefab";

}  // namespace

void BuildAddressableManagerScene(engine::Node& root) {
  LabFrame frame = BuildLabFrame(root, {.title = "AddressableManager", .buttonRows = 3});
  auto tester = root.AddChild("AddressableManager").Add<AddressableManager>();
  tester->assetKey = AddressableManager::kDependencyKey;
  tester->modelName = kModelKey;
  Node& shelf = frame.world->AddChild("modelParent");
  shelf.SetLocalScale(glm::vec3(kShelfScale));
  tester->modelParent = shelf;

  // What the buttons work on, in a card at the top of the stage.
  Node& card = kit::Placed(*frame.stage, "keysInUse", {0.5f, 1}, {0, -64}, {780, 96});
  kit::Panel(card, theme::Rgb(0x0E1226, 0.85f))->SetRaycastTarget(false);
  Node& icon = kit::Placed(card, "image", {0, 0.5f}, {56, 0}, {56, 56});
  tester->sprite = art::IconSprite(art::Icon::Gift);
  tester->image = icon.Add<engine::gfx::Image>();
  tester->image->SetSprite(tester->sprite);
  tester->image->SetColor(theme::kGold);
  tester->image->SetRaycastTarget(false);
  auto words = kit::PlacedLabel(card, "words", {0.5f, 0.5f}, {36, 0}, {640, 80},
                                {.size = 26, .color = theme::kOnNight, .align = engine::text::HAlign::Left});
  words->SetText(fmt::format("assetKey  <b>{}</b>\nmodelName  <b>{}</b>", tester->assetKey, tester->modelName));

  LabButton(frame, "OnClickUpdateCatalog", "Update catalogue",
            engine::Bind(tester, &AddressableManager::OnClickUpdateCatalog));
  LabButton(frame, "OnClickBundleCheck", "Check the bundle",
            engine::Bind(tester, &AddressableManager::OnClickBundleCheck));
  LabButton(frame, "OnClickLoadBundle", "Load the model", engine::Bind(tester, &AddressableManager::OnClickLoadBundle));
  LabButton(frame, "OnClickDownloadBundle", "Download",
            engine::Bind(tester, &AddressableManager::OnClickDownloadBundle));
  LabButton(frame, "OnClickPlayAnimation", "Play a clip",
            engine::Bind(tester, &AddressableManager::OnClickPlayAnimation));
}

}  // namespace Vorlane::lab
