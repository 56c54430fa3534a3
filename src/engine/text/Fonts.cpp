#include "engine/text/Fonts.h"

#include <map>

namespace engine::text {

namespace {

// Each asset names its own family first, then the others for what it lacks, so a Korean name in a
// Latin label still comes out in the Noto CJK face rather than whatever fontconfig offers first.
std::map<std::string, std::string, std::less<>>& Table() {
  static std::map<std::string, std::string, std::less<>> table{
      {"NotoSans", "Noto Sans, Noto Sans CJK KR, Noto Naskh Arabic, sans-serif"},
      {"NotoSansKR", "Noto Sans CJK KR, Noto Sans, Noto Naskh Arabic, sans-serif"},
      {"NotoSansCJK", "Noto Sans CJK KR, Noto Sans, Noto Naskh Arabic, sans-serif"},
      {"NotoSansJP", "Noto Sans CJK JP, Noto Sans, Noto Naskh Arabic, sans-serif"},
      {"NotoNaskhArabic", "Noto Naskh Arabic, Noto Sans, Noto Sans CJK KR, sans-serif"},
      {"NotoSansArabic", "Noto Sans Arabic, Noto Sans, Noto Sans CJK KR, sans-serif"},
  };
  return table;
}

}  // namespace

std::string Fonts::Family(std::string_view asset) {
  if (asset.empty()) asset = kDefault;
  auto& table = Table();
  if (auto found = table.find(asset); found != table.end()) return found->second;
  return std::string(asset) + ", " + table.at(kDefault);
}

void Fonts::Register(std::string asset, std::string family) { Table()[std::move(asset)] = std::move(family); }

}  // namespace engine::text
