#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace engine::fx {

// Particle effects described as data: each is a tree of nodes, any of which may carry a particle
// system. The files live in the assets' "fx" folder, one effect a file named after it:
//
//   {"name": "Snow", "position": [0, 9], "rotation": 0, "scale": [1, 1], "active": true,
//    "system": {"rate": 8, "startLifetime": [6, 9], "startColor": "#ffffffcc", "shape": {...}},
//    "children": [ ... ]}
//
// The keys of "system" are the names of ParticleSettings' fields, but for "rate" (rateOverTime) and
// "sheet" ({"columns", "rows", "random", "cycles"}); "space" is "local" or "world", "shader" one of
// "none", "additive", "alphaBlended", "softAdditive", and "texture" names a picture of ParticleArt.
// Numbers given as [min, max] are picked between the two, colours are "#rrggbb" or "#rrggbbaa",
// curves are lists of [time, value] pairs.
class EffectLibrary {
 public:
  // Reads every .json file in the folder. False, with an error line for each, when a file cannot be
  // read or describes no valid effect; the others are kept.
  bool LoadFolder(const std::string& folder);
  // False, with an error line, when the description is not a valid effect.
  bool Add(const std::string& name, const Json& description);
  bool Has(std::string_view name) const { return effects_.find(name) != effects_.end(); }
  std::vector<std::string> Names() const;

  // Builds the named effect as the last child of `parent` and returns its root node; null, with an
  // error line, for an unknown name. The new nodes are on the parent's layer.
  Node* Instantiate(std::string_view name, Node& parent) const;

  // The library of the assets' "fx" folder, read on first use.
  static EffectLibrary& Shared();
  // The "fx" folder of the assets.
  static std::string DefaultFolder();

 private:
  std::map<std::string, Json, std::less<>> effects_;
};

// Settings from their description; false with the reason in `error` for an unknown key or a value of
// the wrong kind.
bool ReadParticleSettings(const Json& description, ParticleSettings& settings, std::string& error);

}  // namespace engine::fx
