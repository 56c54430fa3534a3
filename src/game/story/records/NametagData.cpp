/*
 * Fills a name tag from one JSON row and picks its name by language code. A null row leaves the
 * texts empty, so a lookup then returns an empty string whatever the language.
 */
#include "game/story/records/NametagData.h"

#include "game/story/records/RecordFields.h"

namespace Vorlane {

NametagData::NametagData(const engine::Json& row) : data(row) {
  if (row.is_null()) return;
  speaker = fields::Text(row, "speaker");
  main_color = fields::Text(row, "main_color");
  sub_color = fields::Text(row, "sub_color");
  KO = fields::Text(row, "KO");
  EN = fields::Text(row, "EN");
  JA = fields::Text(row, "JA");
  AR = fields::Text(row, "AR");
  MS = fields::Text(row, "MS");
  ES = fields::Text(row, "ES");
  RU = fields::Text(row, "RU");
  ID = fields::Text(row, "ID");
}

// Codes are compared exactly and in upper case: "EN" finds its field, while "en" falls through to
// the speaker key.
std::string NametagData::GetLocalizedName(std::string_view lang) const {
  if (lang == "KO") return KO;
  if (lang == "EN") return EN;
  if (lang == "JA") return JA;
  if (lang == "AR") return AR;
  if (lang == "MS") return MS;
  if (lang == "ES") return ES;
  if (lang == "RU") return RU;
  if (lang == "ID") return ID;
  return speaker;
}

}  // namespace Vorlane
