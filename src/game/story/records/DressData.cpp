/*
 * Links costumes to the items held by StoryManager. DressData searches its character's items while
 * it is built, so those must be loaded first; LobbyCostumeData copies from a DressData and looks
 * its item up by id.
 */
#include "game/story/records/DressData.h"

#include "engine/core/Log.h"
#include "game/story/StoryManager.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {

DressData::DressData(const engine::Json& row) : dressJson(row) {
  if (row.is_null()) return;
  dress_id = fields::Int(row, "dress_id");
  model_id = fields::Int(row, "model_id");
  item_id = fields::Int(row, "item_id");
  speaker = fields::Text(row, "speaker");
  dress_name = fields::Text(row, "dress_name");
  model_name = fields::Text(row, "model_name");
  isDefault = fields::Bool(row, "is_default");

  speakerItems = StoryManager::main ? StoryManager::main->GetSpeakerItems(speaker) : nullptr;
  if (!speakerItems || speakerItems->empty()) {
    engine::log::Error("costume {}: {} has no items", dress_name, speaker);
    return;
  }
  // The loop does not stop at a match, so a later item replaces an earlier one.
  for (auto& item : *speakerItems)
    if (item->item_type == "standing" && item->model_id == model_id) itemData = item;
  if (!itemData) engine::log::Error("costume {} of {} has no standing item", dress_name, speaker);
}

void LobbyCostumeData::Init(std::shared_ptr<DressData> dress) {
  // The parameter is moved from here, so everything below reads the member instead.
  dressData = std::move(dress);
  if (!dressData) return;
  speaker = dressData->speaker;
  item_id = dressData->item_id;
  model_id = dressData->model_id;
  origin_model_name = dressData->model_name;
  itemData = StoryManager::main ? StoryManager::main->GetItemDataByID(item_id) : nullptr;
}

}  // namespace Vorlane
