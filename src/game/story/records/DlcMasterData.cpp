/*
 * Reads an extra story pack from its row and tells whether a culture is excluded from it. A null
 * row, which is also the default argument, leaves dlcID at -1 and the culture list unset.
 */
#include "game/story/records/DlcMasterData.h"

#include <algorithm>

#include "game/core/TextParse.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {

DlcMasterData::DlcMasterData(const engine::Json& row) : row_(row) {
  if (row.is_null()) return;
  dlcID = fields::Int(row, "dlc_id");
  dlcType = fields::Text(row, "dlc_type");
  price = fields::Int(row, "price");
  salePrice = fields::Int(row, "sale_price");
  cast1 = fields::Text(row, "cast1");
  cast2 = fields::Text(row, "cast2");
  cast3 = fields::Text(row, "cast3");
  cast4 = fields::Text(row, "cast4");
  dlcTitle = fields::Text(row, "title");
  dlcSummary = fields::Text(row, "summary");
  bannerID = fields::Int(row, "banner_id");
  bannerURL = fields::Text(row, "banner_url");
  bannerKey = fields::Text(row, "banner_key");
  hasDLC = fields::Bool(row, "has_dlc");
  exceptionCulture = text::Split(fields::Text(row, "exception_culture"), ",");
}

bool DlcMasterData::CheckExceptionCulture(const std::string& culture) const {
  // Without a list no culture is excluded. The optional is tested first because it must not be
  // dereferenced while empty.
  return exceptionCulture && std::ranges::find(*exceptionCulture, culture) != exceptionCulture->end();
}

}  // namespace Vorlane
