#include "lab/TestRunner.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/Input.h"
#include "engine/tween/Tween.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/stage/OstraGameSelectionCtrl.h"
#include "lab/Content.h"

namespace Vorlane {

using engine::catalog::Catalog;
using engine::catalog::Status;
using engine::catalog::ToString;

void TestRunner::Start() { StartRoutine(CatalogStartUp()); }

void TestRunner::Update() {
  // Q: right to left; P does nothing.
  if (engine::Input::Current().KeyPressedThisFrame("Q")) RightToLeftTest();
}

engine::Routine TestRunner::CatalogStartUp() {
  std::string address = lab::ContentAddress(lab::kCatalog2021Path);
  engine::log::Info("TestRunner : catalogue start-up");
  engine::log::Info("Catalog address : {}", address);
  if (!Catalog::Exists()) co_return;
  auto first = Catalog::Current().LoadManifest(address);
  co_await first;
  if (first.status() == Status::Succeeded) {
    engine::log::Info("LoadContentCatalog : {}", ToString(first.status()));
    co_await LoadAssetIndependent();
    co_return;
  }
  engine::log::Warning("LoadContentCatalog failed : {}", first.error());
  auto second = Catalog::Current().LoadManifest(address);
  co_await second;
  if (second.status() == Status::Succeeded) {
    engine::log::Info("LoadContentCatalog : {}", ToString(second.status()));
  } else {
    engine::log::Warning("LoadContentCatalog failed again : {}", second.error());
    NetworkLoader::ReportRequestError(second.error(), "TestRunner : the content catalogue did not load");
    if (SystemManager::main) SystemManager::main->isAddressableCatalogUpdated = false;
  }
  // After a second try the start-up ends here, whatever came of it.
}

engine::Routine TestRunner::LoadAssetIndependent() {
  engine::log::Info(" >>>>> LoadAssetIndependent");
  auto answer = lab::AskLocations(kAtlasKey);
  if (answer.status != Status::Succeeded || answer.locations.empty()) {
    engine::log::Warning("LoadAssetIndependent [{}] : {}", kAtlasKey, answer.error);
    co_return;
  }
  auto loading = Catalog::Current().LoadAsset(answer.locations.front().primaryKey);
  co_await loading;
  if (loading.status() != Status::Succeeded) {
    engine::log::Warning("LoadAssetIndependent [{}] : {}", kAtlasKey, loading.error());
    co_return;
  }
  firstAtlas = loading;
  engine::log::Info("LoadAssetIndependent : {} [{}]", ToString(loading.status()), kAtlasKey);
}

void TestRunner::RightToLeftTest() {
  if (!textArabic) return;
  textArabic->SetRightToLeft(true);
  // Our text component joins the letters and orders the line itself, tags and digits included, once the
  // label is right to left: the text shaped for right-to-left display is the text in logical order, and
  // the reversal that a left-to-right renderer needs after shaping would only undo itself here.
  finalText.assign(textArabic->text());
  textArabic->SetText(finalText);
}

void TestRunner::FillSelection() {
  if (baseTransform) engine::tween::SizeDelta(*baseTransform, selectedSizeDelta, kFillSeconds);
}

void TestRunner::ShowSelectionTEST() {
  // Each show is a new panel, as the story view opens one: no button of an earlier one is stacked or
  // chosen.
  OstraGameSelectionCtrl::ListStacks.clear();
  OstraGameSelectionCtrl::isChooseCompleted = false;
  for (size_t i = 0; i < ListSelection.size(); ++i)
    if (ListSelection[i]) ListSelection[i]->SetSelection(static_cast<int>(i));
}

void TestRunner::CheckCache(const std::string& key) {
  auto answer = lab::AskLocations(key);
  if (answer.status != Status::Succeeded) {
    engine::log::Info("Failed CheckCache");
    return;
  }
  for (auto& location : answer.locations)
    engine::log::Info("{}/{}/{}", location.internalId, location.providerId, location.primaryKey);
}

void TestRunner::CleanOldAddressable() {
  if (!Catalog::Exists()) return;
  auto& catalog = Catalog::Current();
  std::error_code ec;
  if (!std::filesystem::is_directory(catalog.cacheFolder(), ec)) return;
  // The cache keeps each version of an asset as a file of its own, named after its hash: every entry
  // is one cached bundle with that one version.
  for (auto& entry : std::filesystem::directory_iterator(catalog.cacheFolder(), ec)) {
    engine::log::Info("path : {}", entry.path().string());
    std::string name = entry.path().filename().string();
    if (name.empty()) continue;
    engine::log::Info("cached bundle : {}", name);
    engine::log::Info("Count of cachedBundleVersions : {}", 1);
    engine::log::Info("{}", name);
  }
}

}  // namespace Vorlane
