#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace Vorlane {

// Colours written as hexadecimal digits, as the servers and scripts send them.
struct HexCodeChanger {
  // Six digits (opaque) or eight (the last two are alpha); opaque black for any other length or for
  // digits that are not hexadecimal.
  static glm::vec4 HexToColor(std::string_view hex);
  // An HTML colour: "#" with six or eight digits, or a colour name; opaque black when it does not read.
  static glm::vec4 ColorConvert(std::string_view hexCode);
};

}  // namespace Vorlane
