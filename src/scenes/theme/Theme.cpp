/*
 * Picks a language's font and writing direction by exact, case-sensitive code; any other code gets
 * NotoSans, left to right.
 */
#include "scenes/theme/Theme.h"

namespace Vorlane::theme {

std::string FontFor(std::string_view language) {
  if (language == "KO") return "NotoSansKR";
  if (language == "JA") return "NotoSansJP";
  if (language == "AR") return "NotoSansArabic";
  return "NotoSans";
}

bool IsRightToLeft(std::string_view language) { return language == "AR"; }

}  // namespace Vorlane::theme
