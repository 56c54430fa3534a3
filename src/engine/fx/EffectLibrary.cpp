/*
 * Keeps particle effects as JSON descriptions by name and builds node trees with particle systems
 * from them. A description passes CheckNode before it is stored, so Build can later read the same
 * JSON without reporting faults. Both go through ReadParticleSettings, which gives each key a
 * handler and gathers the first fault in a Reader. Files come in through LoadFolder and Add, and
 * Instantiate builds a stored effect under a given parent.
 */
#include "engine/fx/EffectLibrary.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/fx/ParticleArt.h"
#include "engine/scene/Runtime.h"

namespace engine::fx {
namespace {

namespace fs = std::filesystem;

// Reads typed values out of one JSON object, remembering the first fault.
class Reader {
 public:
  // Keeps a reference, so the string must outlive the Reader. An empty string is what counts as no
  // fault: one that still holds an old message would make ok() false from the start.
  explicit Reader(std::string& error) : error_(error) {}
  bool ok() const { return error_.empty(); }
  void Fail(std::string message) {
    // Reading may go on for a while after a fault, as in the list loops below; later messages are
    // dropped so that the cause is reported and not what followed from it.
    if (error_.empty()) error_ = std::move(message);
  }

  // Leaves out as it was when the value is refused. The same holds for Bool and Int, while Range,
  // Vector and Color may already have written a part.
  bool Number(const Json& value, float& out, std::string_view key) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      Fail(fmt::format("\"{}\" is not a number", key));
      return false;
    }
    out = value.get<float>();
    return true;
  }
  // Takes [min, max] or one number: [1, 3] sets min to 1 and max to 3, while a plain 2 is assigned
  // to the MinMax as a whole.
  void Range(const Json& value, MinMax& out, std::string_view key) {
    if (value.is_array() && value.size() == 2) {
      Number(value[0], out.min, key);
      Number(value[1], out.max, key);
    } else if (float v; Number(value, v, key)) {
      out = v;
    }
  }
  // With two numbers z keeps the value it had, so [4, 5] read into (0, 0, 1) gives (4, 5, 1).
  void Vector(const Json& value, glm::vec3& out, std::string_view key) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3)
      return Fail(fmt::format("\"{}\" is not [x, y]", key));
    for (size_t i = 0; i < value.size(); ++i) Number(value[i], out[static_cast<int>(i)], key);
  }
  // Takes six or eight hex digits, the # being optional. "#ff8000" gives 1, 128 / 255 = 0.502, 0
  // and alpha 1; in "#ff800080" the last pair makes the alpha 0.502.
  void Color(const Json& value, glm::vec4& out, std::string_view key) {
    // A value that is not text becomes an empty string, which the length check then refuses.
    auto text = value.is_string() ? value.get<std::string>() : std::string();
    if (text.starts_with('#')) text.erase(0, 1);
    if (text.size() != 6 && text.size() != 8) return Fail(fmt::format("\"{}\" is not a colour like #rrggbb", key));
    for (int i = 0; i < static_cast<int>(text.size()) / 2; ++i) {
      char* end = nullptr;
      std::string pair = text.substr(i * 2, 2);
      long channel = std::strtol(pair.c_str(), &end, 16);
      // strtol stops at the first character it cannot use, so a pair such as "f" followed by "z"
      // ends one character early and is refused.
      if (end != pair.c_str() + 2) return Fail(fmt::format("\"{}\" is not a colour like #rrggbb", key));
      out[i] = channel / 255.0f;
    }
    if (text.size() == 6) out.a = 1;
  }
  void Bool(const Json& value, bool& out, std::string_view key) {
    if (!value.is_boolean()) return Fail(fmt::format("\"{}\" is not true or false", key));
    out = value.get<bool>();
  }
  void Int(const Json& value, int& out, std::string_view key) {
    // A number written with a fraction is refused even if it is whole: 4 passes, 4.0 does not.
    if (!value.is_number_integer()) return Fail(fmt::format("\"{}\" is not a whole number", key));
    out = value.get<int>();
  }

  // Calls the handler of each key; a key without one is a fault (most often a typo).
  using Handlers = std::map<std::string, std::function<void(const Json&)>, std::less<>>;
  // Goes through the keys that are present, so a setting left out keeps its earlier value.
  // Handlers run in the order the object yields its keys, not the order of the table, and so must
  // not depend on each other.
  void Object(const Json& value, std::string_view what, const Handlers& handlers) {
    if (!value.is_object()) return Fail(fmt::format("{} is not an object", what));
    for (auto& [key, item] : value.items()) {
      auto handler = handlers.find(key);
      if (handler == handlers.end()) return Fail(fmt::format("{} has no setting \"{}\"", what, key));
      handler->second(item);
      // Nested objects share the Reader, so a fault inside a handler also ends the objects around
      // it.
      if (!ok()) return;
    }
  }

 private:
  std::string& error_;
};

void ReadShape(Reader& r, const Json& value, EmitShape& shape) {
  static const std::map<std::string, EmitShape::Type, std::less<>> types{{"point", EmitShape::Type::Point},
                                                                         {"box", EmitShape::Type::Box},
                                                                         {"circle", EmitShape::Type::Circle},
                                                                         {"cone", EmitShape::Type::Cone},
                                                                         {"edge", EmitShape::Type::Edge}};
  r.Object(value, "shape",
           {{"type",
             [&](const Json& v) {
               auto found = v.is_string() ? types.find(v.get<std::string>()) : types.end();
               if (found == types.end()) return r.Fail("\"type\" is not point, box, circle, cone or edge");
               shape.type = found->second;
             }},
            {"box", [&](const Json& v) { r.Vector(v, shape.box, "box"); }},
            {"radius", [&](const Json& v) { r.Number(v, shape.radius, "radius"); }},
            {"thickness", [&](const Json& v) { r.Number(v, shape.thickness, "thickness"); }},
            {"arc", [&](const Json& v) { r.Number(v, shape.arc, "arc"); }},
            {"angle", [&](const Json& v) { r.Number(v, shape.angle, "angle"); }},
            {"length", [&](const Json& v) { r.Number(v, shape.length, "length"); }},
            {"rotation", [&](const Json& v) { r.Number(v, shape.rotation, "rotation"); }},
            {"waveAmplitude", [&](const Json& v) { r.Number(v, shape.waveAmplitude, "waveAmplitude"); }},
            {"wavelength", [&](const Json& v) { r.Number(v, shape.wavelength, "wavelength"); }},
            {"waveSpeed", [&](const Json& v) { r.Number(v, shape.waveSpeed, "waveSpeed"); }}});
}

template <class T, class ReadValue>
void ReadCurve(Reader& r, const Json& value, LifeCurve<T>& curve, std::string_view key, ReadValue read) {
  if (!value.is_array()) return r.Fail(fmt::format("\"{}\" is not a list of [time, value]", key));
  // The old keys go first, since appending to them would mix two curves and could trip the time
  // check. After a fault the curve holds only the keys read so far.
  curve.keys.clear();
  for (auto& key_ : value) {
    if (!key_.is_array() || key_.size() != 2) return r.Fail(fmt::format("\"{}\" is not a list of [time, value]", key));
    std::pair<float, T> entry;
    r.Number(key_[0], entry.first, key);
    read(key_[1], entry.second);
    if (!curve.keys.empty() && entry.first < curve.keys.back().first)
      return r.Fail(fmt::format("\"{}\" goes back in time", key));
    curve.keys.push_back(entry);
  }
}

}  // namespace

// Reads a description over the values already in s: keys that are absent leave them alone. On
// false, error holds the first fault and s may be partly changed, so it should not be used.
bool ReadParticleSettings(const Json& description, ParticleSettings& s, std::string& error) {
  // The Reader takes any text in here for a fault, so a message from an earlier call has to go
  // first.
  error.clear();
  Reader r(error);
  // These three make handlers for plain settings. The inner lambda's reference to out is bound to
  // the field of s itself, so it stays valid after the factory has returned; key is a copied
  // pointer to a literal.
  auto number = [&](float& out, const char* key) { return [&r, &out, key](const Json& v) { r.Number(v, out, key); }; };
  auto range = [&](MinMax& out, const char* key) { return [&r, &out, key](const Json& v) { r.Range(v, out, key); }; };
  auto flag = [&](bool& out, const char* key) { return [&r, &out, key](const Json& v) { r.Bool(v, out, key); }; };
  r.Object(description, "system",
           {{"duration", number(s.duration, "duration")},
            {"looping", flag(s.looping, "looping")},
            {"prewarm", flag(s.prewarm, "prewarm")},
            {"startDelay", number(s.startDelay, "startDelay")},
            {"playOnAwake", flag(s.playOnAwake, "playOnAwake")},
            {"startLifetime", range(s.startLifetime, "startLifetime")},
            {"startSpeed", range(s.startSpeed, "startSpeed")},
            {"startSize", range(s.startSize, "startSize")},
            {"startRotation", range(s.startRotation, "startRotation")},
            {"alignToDirection", flag(s.alignToDirection, "alignToDirection")},
            {"angularVelocity", range(s.angularVelocity, "angularVelocity")},
            {"startColor",
             [&](const Json& v) {
               // Two colours give a range; a single one is used for both ends, so that min and max
               // agree.
               if (v.is_array() && v.size() == 2) {
                 r.Color(v[0], s.startColor.min, "startColor");
                 r.Color(v[1], s.startColor.max, "startColor");
               } else {
                 r.Color(v, s.startColor.min, "startColor");
                 s.startColor.max = s.startColor.min;
               }
             }},
            {"gravity", number(s.gravity, "gravity")},
            {"force", [&](const Json& v) { r.Vector(v, s.force, "force"); }},
            {"drag", number(s.drag, "drag")},
            {"sway", number(s.sway, "sway")},
            {"swayFrequency", number(s.swayFrequency, "swayFrequency")},
            {"space",
             [&](const Json& v) {
               // A value that is not text equals neither word and ends in the fault below.
               if (v == "local")
                 s.space = SimulationSpace::Local;
               else if (v == "world")
                 s.space = SimulationSpace::World;
               else
                 r.Fail("\"space\" is not local or world");
             }},
            {"maxParticles", [&](const Json& v) { r.Int(v, s.maxParticles, "maxParticles"); }},
            {"rate", number(s.rateOverTime, "rate")},
            {"bursts",
             [&](const Json& v) {
               if (!v.is_array()) return r.Fail("\"bursts\" is not a list");
               // A bursts list replaces the ones s came with, so an empty list removes them all.
               s.bursts.clear();
               for (auto& item : v) {
                 // Made anew for each item, so a key left out takes the default of Burst and not
                 // the value of the item before.
                 Burst burst;
                 r.Object(item, "burst",
                          {{"time", [&](const Json& x) { r.Number(x, burst.time, "time"); }},
                           {"count", [&](const Json& x) { r.Int(x, burst.count, "count"); }},
                           {"cycles", [&](const Json& x) { r.Int(x, burst.cycles, "cycles"); }},
                           {"interval", [&](const Json& x) { r.Number(x, burst.interval, "interval"); }}});
                 s.bursts.push_back(burst);
               }
             }},
            {"shape", [&](const Json& v) { ReadShape(r, v, s.shape); }},
            {"colorOverLifetime",
             [&](const Json& v) {
               ReadCurve(r, v, s.colorOverLifetime, "colorOverLifetime",
                         [&](const Json& x, glm::vec4& c) { r.Color(x, c, "colorOverLifetime"); });
             }},
            {"sizeOverLifetime",
             [&](const Json& v) {
               ReadCurve(r, v, s.sizeOverLifetime, "sizeOverLifetime",
                         [&](const Json& x, float& f) { r.Number(x, f, "sizeOverLifetime"); });
             }},
            {"sheet",
             [&](const Json& v) {
               r.Object(v, "sheet",
                        {{"columns", [&](const Json& x) { r.Int(x, s.sheetColumns, "columns"); }},
                         {"rows", [&](const Json& x) { r.Int(x, s.sheetRows, "rows"); }},
                         {"random", [&](const Json& x) { r.Bool(x, s.randomFrame, "random"); }},
                         {"cycles", [&](const Json& x) { r.Number(x, s.sheetCycles, "cycles"); }}});
             }},
            {"shader",
             [&](const Json& v) {
               static const std::map<std::string, ParticleShader, std::less<>> shaders{
                   {"none", ParticleShader::None},
                   {"additive", ParticleShader::Additive},
                   {"alphaBlended", ParticleShader::AlphaBlended},
                   {"softAdditive", ParticleShader::SoftAdditive}};
               auto found = v.is_string() ? shaders.find(v.get<std::string>()) : shaders.end();
               // A value that is not text was given the end iterator above, so it is refused in
               // the same way as an unknown word.
               if (found == shaders.end())
                 return r.Fail("\"shader\" is not none, additive, alphaBlended or softAdditive");
               s.shader = found->second;
             }},
            {"texture",
             [&](const Json& v) {
               auto names = ParticleArtNames();
               // The name is checked before ParticleArt is asked for the picture. dump() writes
               // the value as JSON, so the message also works when it is not text.
               if (!v.is_string() || std::find(names.begin(), names.end(), v.get<std::string>()) == names.end())
                 return r.Fail(fmt::format("\"texture\" names no particle picture: {}", v.dump()));
               s.texture = ParticleArt(v.get<std::string>());
             }},
            {"stretch", number(s.stretch, "stretch")},
            {"aspect", number(s.aspect, "aspect")}});
  return r.ok();
}

namespace {

// Checks a node description and its subtree without building anything.
bool CheckNode(const Json& node, std::string& error, const std::string& path) {
  Reader r(error);
  // Places for the readers to write to; only whether the reading succeeds matters here, and the
  // values are thrown away.
  glm::vec3 v;
  float f;
  bool b;
  r.Object(node, path.empty() ? "effect" : path,
           {{"name", [&](const Json& x) { x.is_string() ? void() : r.Fail("\"name\" is not text"); }},
            {"position", [&](const Json& x) { r.Vector(x, v, "position"); }},
            {"scale", [&](const Json& x) { r.Vector(x, v, "scale"); }},
            {"rotation", [&](const Json& x) { r.Number(x, f, "rotation"); }},
            {"active", [&](const Json& x) { r.Bool(x, b, "active"); }},
            {"sortingOrder", [&](const Json& x) { r.Number(x, f, "sortingOrder"); }},
            {"system",
             [&](const Json& x) {
               ParticleSettings settings;
               // ReadParticleSettings clears the string it is given and fills it itself, so it
               // gets one of its own and the reason is handed on to r.
               std::string reason;
               if (!ReadParticleSettings(x, settings, reason)) r.Fail(reason);
             }},
            {"children", [&](const Json& x) { x.is_array() ? void() : r.Fail("\"children\" is not a list"); }}});
  if (!r.ok()) return false;
  if (node.contains("children"))
    for (size_t i = 0; i < node["children"].size(); ++i) {
      std::string name = node["children"][i].value("name", fmt::format("child {}", i));
      if (!CheckNode(node["children"][i], error, path.empty() ? name : path + "/" + name)) return false;
    }
  return true;
}

// Starts from the fallback and overwrites the components given, so a scale of [2, 2] becomes (2,
// 2, 1) and a position of [3, 4] becomes (3, 4, 0). A missing key arrives as null and gives the
// whole fallback. The elements must be numbers, which CheckNode has made sure of.
glm::vec3 VectorOf(const Json& value, glm::vec3 fallback) {
  if (!value.is_array()) return fallback;
  for (size_t i = 0; i < value.size() && i < 3; ++i) fallback[static_cast<int>(i)] = value[i].get<float>();
  return fallback;
}

// Builds the node and then, by recursion, everything below it. The description must have passed
// CheckNode, because the values are fetched here without checks of their own.
Node& Build(const Json& description, Node& parent) {
  Node& node = parent.AddChild(description.value("name", std::string("Effect")));
  // Taken from the parent before the children are built, so the layer of the node given to
  // Instantiate reaches the whole tree.
  node.SetLayer(parent.layer());
  node.SetLocalPosition(VectorOf(description.value("position", Json()), {0, 0, 0}));
  node.SetLocalScale(VectorOf(description.value("scale", Json()), {1, 1, 1}));
  node.SetLocalEulerAngles({0, 0, description.value("rotation", 0.0f)});
  if (description.contains("system")) {
    auto system = node.Add<ParticleSystem>();
    // The same settings were read without a fault when the effect was added, so the message has no
    // reader here.
    std::string unused;
    ReadParticleSettings(description["system"], system->settings, unused);
    if (description.contains("sortingOrder")) system->SetSortingOrder(description["sortingOrder"].get<int>());
  }
  if (description.contains("children"))
    for (auto& child : description["children"]) Build(child, node);
  // Switching off comes last, once the systems and children are in place; a description without
  // the key leaves the node as it was made.
  if (!description.value("active", true)) node.SetActive(false);
  return node;
}

}  // namespace

// Stores a copy under the name, replacing an effect that already has it. A refused description
// changes nothing, so the earlier effect stays usable, and trees already built keep their own
// settings.
bool EffectLibrary::Add(const std::string& name, const Json& description) {
  std::string error;
  if (!CheckNode(description, error, "")) {
    log::Error("particle effect \"{}\": {}", name, error);
    return false;
  }
  effects_[name] = description;
  return true;
}

// Reads the folder itself, not the folders in it. One bad file does not stop the rest: false means
// that the folder could not be read or at least one file was refused, and the good ones are in the
// library all the same.
bool EffectLibrary::LoadFolder(const std::string& folder) {
  std::error_code failure;
  // With the error code, a missing folder is reported below and does not throw.
  fs::directory_iterator entries(folder, failure);
  if (failure) {
    log::Error("particle effects: cannot read the folder {}: {}", folder, failure.message());
    return false;
  }
  bool allRead = true;
  for (auto& entry : entries) {
    // The comparison is exact, so a file ending in .JSON is passed over without a message.
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto json = ParseJson(text.str(), &error);
    // A file that could not be opened is caught here too, as its stream is in a failed state.
    if (!file || !json) {
      log::Error("particle effect file {} is not JSON: {}", entry.path().string(), error);
      allRead = false;
      continue;
    }
    // The file name without its ending becomes the effect's name: rain.json is "rain". Add stands
    // before && on purpose; the other way round, one failure would keep all later files from being
    // added.
    allRead = Add(entry.path().stem().string(), *json) && allRead;
  }
  return allRead;
}

std::vector<std::string> EffectLibrary::Names() const {
  std::vector<std::string> names;
  for (auto& [name, description] : effects_) names.push_back(name);
  return names;
}

// Returns the top node of a new tree under parent, or null after logging when the name is unknown.
// Each call builds a separate tree, and the stored description is left unchanged.
Node* EffectLibrary::Instantiate(std::string_view name, Node& parent) const {
  auto found = effects_.find(name);
  if (found == effects_.end()) {
    log::Error("no particle effect named \"{}\"", name);
    return nullptr;
  }
  // A named local, so it lives until the whole tree is built; an unnamed temporary would be gone
  // before Build starts.
  BuildScope scope;
  return &Build(found->second, parent);
}

std::string EffectLibrary::DefaultFolder() { return (AssetsFolder() / "fx").string(); }

// The library is made and the default folder read on the first call only; later calls return the
// same object, and files added to the folder afterwards are not noticed. C++ makes other threads
// wait while a function's static is being set up.
EffectLibrary& EffectLibrary::Shared() {
  static EffectLibrary library = [] {
    EffectLibrary loaded;
    // The result is not needed: faults have been logged, and the library holds whatever could be
    // read, which is nothing if the folder is missing.
    loaded.LoadFolder(DefaultFolder());
    return loaded;
  }();
  return library;
}

}  // namespace engine::fx
