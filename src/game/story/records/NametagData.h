#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace Vorlane {

// A character's name tag: its colours and its name in each language.
class NametagData {
 public:
  explicit NametagData(const engine::Json& row);
  // The name in that language (possibly empty); the speaker key for a language the tag has no field for.
  std::string GetLocalizedName(std::string_view lang) const;

  std::string speaker;
  std::string main_color;
  std::string sub_color;
  std::string KO, EN, JA, AR, MS, ES, RU, ID;

 private:
  engine::Json data;
};

}  // namespace Vorlane
