#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"

namespace Vorlane {

// One notice of the project. A "general" notice has changed when the user has not seen it in this form.
class NoticeData {
 public:
  explicit NoticeData(const engine::Json& row);
  // Marks the notice as seen in its present form.
  void SaveNoticeData();

  int notice_id = 0;
  std::string title;
  std::string contents;
  std::string url_link;
  std::string banner_url, banner_key;
  std::string detail_url, detail_key;
  std::string notice_type;
  std::string from_date;  // "2024-03-05"
  engine::DateTime from_date_date;
  std::string from_date_mmdd;  // as shown: "March 5", or the localized month and day
  bool hasChanged = false;

 private:
  std::string SavedKey() const;
  engine::Json data;
  int from_date_year = 0, from_date_month = 0, from_date_day = 0;
};

}  // namespace Vorlane
