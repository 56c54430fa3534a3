/*
 * Builds a notice from its JSON row, derives the date fields from its text date, and decides
 * whether the user has already seen it. For that, the serialized row is compared with the copy in
 * the save file. SaveNoticeData writes that copy under the same key, so a notice built later from
 * an equal row counts as unchanged.
 */
#include "game/story/records/NoticeData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SaveFile.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {
namespace {
constexpr std::string_view kGeneralNotice = "general";
}  // namespace

NoticeData::NoticeData(const engine::Json& row) : data(row) {
  if (row.is_null()) return;
  notice_id = fields::Int(row, "notice_id");
  title = fields::Text(row, "title");
  contents = fields::Text(row, "contents");
  url_link = fields::Text(row, "url_link");
  banner_url = fields::Text(row, "banner_url");
  banner_key = fields::Text(row, "banner_key");
  detail_url = fields::Text(row, "detail_url");
  detail_key = fields::Text(row, "detail_key");
  notice_type = fields::Text(row, "notice_type");
  from_date = fields::Text(row, "from_date");

  // A date that does not read leaves the date fields empty; the notice is still shown.
  if (auto date = fields::ParseDate(from_date)) {
    from_date_year = date->year;
    from_date_month = date->month;
    from_date_day = date->day;
    from_date_date = engine::DateTime::FromFields(date->year, date->month, date->day);
    from_date_mmdd = fields::MonthDayText(date->month, date->day);
  } else {
    NetworkLoader::ReportRequestError(fmt::format("notice {}: from_date \"{}\"", notice_id, from_date),
                                      "NoticeData from_date");
  }

  // Notices of other types keep hasChanged false and skip the save file here.
  if (notice_type != kGeneralNotice) return;
  if (SaveFile::HasKey(SavedKey())) {
    std::string saved = SaveFile::GetString(SavedKey());
    engine::log::Info("Notice Data : {}", saved);
    // The whole row is compared, so a new banner_url alone is enough to mark the notice as
    // changed.
    hasChanged = saved != engine::DumpJson(data);
  } else {
    hasChanged = true;
  }
}

// The key ends in notice_id, so the id must be read before the first lookup.
std::string NoticeData::SavedKey() const {
  return fmt::format("{}{}", CommonConst::KEY_NOTICE_DETAIL_PREFIX, notice_id);
}

void NoticeData::SaveNoticeData() {
  hasChanged = false;
  SaveFile::SetString(SavedKey(), engine::DumpJson(data));
}

}  // namespace Vorlane
