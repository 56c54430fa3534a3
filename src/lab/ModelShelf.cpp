/*
 * Loads the character models and shows them one at a time. AddModelShelf makes a scaled node whose
 * ModelShelf runs Load from Start; Load instantiates the models, hides them and hands them to
 * onLoaded. A scene's callback can put that list in a ModelShowcase, whose Update turns keys into
 * NextModel and PlayAnimation. PlayAnimation works on currentModel, so NextModel has to have shown
 * one first.
 */
#include "lab/ModelShelf.h"

#include "engine/catalog/Catalog.h"
#include "engine/core/Log.h"
#include "engine/rig/ModelClips.h"
#include "engine/scene/Input.h"
#include "engine/scene/Runtime.h"
#include "game/core/PackageSettings.h"
#include "lab/Content.h"

namespace Vorlane::lab {

using engine::catalog::Catalog;
using engine::catalog::Status;

// A projectID of 7 gives "7_model".
std::string ModelShelf::ModelGroup() { return std::to_string(PackageSettings::Current().projectID) + "_model"; }

engine::Ref<ModelShelf> AddModelShelf(engine::Node& world, float scale, float y) {
  engine::Node& models = world.AddChild("models");
  models.SetLocalScale(glm::vec3(scale));
  models.SetLocalPosition({0, y, 0});
  auto shelf = models.Add<ModelShelf>();
  shelf->parent = models;
  return shelf;
}

void ModelShelf::Start() { StartRoutine(Load()); }

engine::Routine ModelShelf::Load() {
  // Without a catalogue the routine ends here and onLoaded is not called.
  if (!Catalog::Exists()) co_return;
  auto& catalog = Catalog::Current();
  if (catalog.size() == 0) {
    auto manifest = catalog.LoadManifest(ContentAddress(kCatalogPath));
    co_await manifest;
  }
  // Every instance is requested before the first wait on one, so no request is held back by an
  // earlier model.
  std::vector<engine::catalog::InstanceHandle> handles;
  for (auto& location : catalog.Locations(ModelGroup()))
    if (location.providerId == "model")
      handles.push_back(catalog.Instantiate(location.primaryKey, parent ? parent.Get() : &node()));
  std::vector<engine::Ref<engine::Node>> models;
  for (auto& handle : handles) {
    co_await handle;
    // A failed model is logged and left out, so the list handed over may be short or empty.
    if (handle.status() != Status::Succeeded || !handle.Result()) {
      engine::log::Warning("ModelShelf : a model of {} did not load: {}", ModelGroup(), handle.error());
      continue;
    }
    engine::Ref<engine::Node> model = handle.Result();
    model->SetActive(false);
    models.push_back(model);
  }
  engine::log::Info("ModelShelf : {} model(s) of {} on the shelf", models.size(), ModelGroup());
  onLoaded(std::move(models));
}

engine::rig::ClipPtr PlayRandomClip(const std::vector<engine::rig::ClipPtr>& clips,
                                    engine::rig::MotionController& player) {
  if (clips.empty()) return nullptr;
  // The last valid index is size - 1, so this relies on Range leaving out its upper bound.
  auto clip = clips[engine::Chance().Range(0, static_cast<int>(clips.size()))];
  player.Play(clip, ModelShowcase::kClipLayer, engine::rig::MotionController::kPriorityForce, true, 1);
  return clip;
}

void ModelShowcase::PlayAnimation() {
  if (!currentModel) {
    engine::log::Warning("PlayAnimation : no model is shown (S shows one)");
    return;
  }
  auto clips = currentModel->Get<engine::rig::ModelClips>();
  // A model without ModelClips gives an empty list, and then nothing is played.
  ListClips = clips ? clips->ListClips : std::vector<engine::rig::ClipPtr>{};
  motionController = currentModel->Get<engine::rig::MotionController>();
  if (!motionController) {
    engine::log::Warning("PlayAnimation : {} has no motion player", currentModel->name());
    return;
  }
  if (auto clip = PlayRandomClip(ListClips, *motionController)) engine::log::Info("{}", clip->name);
}

void ModelShowcase::NextModel() {
  if (ListModels.empty()) return;
  for (auto& model : ListModels)
    if (model) model->SetActive(false);
  // The list is public and may have been replaced by a shorter one since the last call.
  if (modelIndex >= static_cast<int>(ListModels.size())) modelIndex = 0;
  currentModel = ListModels[modelIndex];
  if (currentModel) {
    currentModel->SetActive(true);
    currentModel->SetLocalScale(glm::vec3(kShownScale));
    currentModel->SetLocalPosition(kShownPosition);
  }
  // With three models the index goes 0, 1, 2, 0; a null entry shows nothing but is still passed.
  modelIndex = (modelIndex + 1) % static_cast<int>(ListModels.size());
}

void ModelShowcase::Update() {
  auto& input = engine::Input::Current();
  if (input.KeyPressedThisFrame("A")) {
    PlayAnimation();
  } else if (input.KeyPressedThisFrame("S")) {
    NextModel();
  } else if (input.KeyPressedThisFrame("Z")) {
    engine::Runtime::Current().LoadScene(kSampleScene);
  } else {
    HandleOtherKeys();
  }
}

}  // namespace Vorlane::lab
