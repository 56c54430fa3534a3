#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Vorlane {

// One extra story pack of the project.
class DlcMasterData {
 public:
  explicit DlcMasterData(const engine::Json& row = engine::Json());
  // True when the culture is listed exactly (case and blanks count): the pack is not offered to it.
  bool CheckExceptionCulture(const std::string& culture) const;

  int dlcID = -1;
  std::string dlcType;
  int price = 0;
  int salePrice = 0;
  std::string cast1, cast2, cast3, cast4;  // character keys of the pack's cast
  std::string dlcTitle;
  std::string dlcSummary;
  int bannerID = -1;
  std::string bannerURL;
  std::string bannerKey;
  bool hasDLC = false;  // the user owns the pack
  std::optional<std::vector<std::string>> exceptionCulture;

 private:
  engine::Json row_;
};

}  // namespace Vorlane
