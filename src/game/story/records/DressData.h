#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Vorlane {

class ItemData;

// One costume of a character.
class DressData {
 public:
  explicit DressData(const engine::Json& row);
  bool isValidData() const { return dress_id > 0; }

  int dress_id = 0;
  int model_id = 0;
  int item_id = 0;
  std::string speaker;
  std::string dress_name;
  std::string model_name;
  bool isDefault = false;
  // The costume's standing item: the last of the character's "standing" items with its model id.
  std::shared_ptr<ItemData> itemData;
  std::shared_ptr<std::vector<std::shared_ptr<ItemData>>> speakerItems;

 private:
  engine::Json dressJson;
};

// The costume a character wears in the lobby.
class LobbyCostumeData {
 public:
  explicit LobbyCostumeData(std::shared_ptr<DressData> dress) { Init(std::move(dress)); }
  void SetNewDress(std::shared_ptr<DressData> dress) { Init(std::move(dress)); }
  bool IsValid() const { return !speaker.empty() && !origin_model_name.empty(); }

  std::string speaker;
  std::string origin_model_name;
  int model_id = -1;
  int item_id = 0;
  bool isMain = false;  // the character standing in the lobby
  bool isLock = false;
  std::shared_ptr<ItemData> itemData;
  std::shared_ptr<DressData> dressData;

 private:
  void Init(std::shared_ptr<DressData> dress);
};

}  // namespace Vorlane
