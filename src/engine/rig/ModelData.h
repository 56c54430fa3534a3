#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Draw.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"

// Rigged 2D models: textured meshes that named parameters move, turn, bend and fade. The file format
// is described in docs/model-format.md; this is its loaded, checked form, shared by every instance.
namespace engine::rig {

// Reads one file of a model by its path relative to the model file's folder; nothing when there is no
// such file. The catalogue, the raw-file cache and tests each supply their own.
using FileReader = std::function<std::optional<std::vector<uint8_t>>(const std::string& path)>;

// How a value meets the one already there: motions, expressions and procedural motion all blend so.
enum class ParameterBlend { Override, Add, Multiply };

struct Parameter {
  std::string id;
  float min = 0;
  float max = 1;
  float defaultValue = 0;
};

// A group of meshes that fades as one; a part's opacity multiplies that of its parent part.
struct Part {
  std::string id;
  int parent = -1;
  float opacity = 1;
};

// What one parameter does to a deformer or a mesh: values at ascending keys of the parameter, linear
// between keys and held beyond the first and last. Each property is either empty or one value a key.
// Moves and turns of several bindings add up; scales and opacities multiply.
struct Binding {
  int parameter = -1;
  std::vector<float> keys;
  std::vector<float> x, y, angle, scaleX, scaleY, opacity, order;
  // Warp deformers: offsets of the grid points; meshes: offsets of the vertices. One list a key, each
  // an (x, y) pair a point, in units.
  std::vector<std::vector<glm::vec2>> offsets;
};

enum class DeformerKind { Transform, Warp };

// Moves what hangs under it. A transform deformer moves, turns and scales about its pivot; a warp
// deformer bends the plane through a grid of points over its area. Both can fade. Positions are in the
// model's rest space: a child is deformed first, then the result by its parent.
struct Deformer {
  std::string id;
  DeformerKind kind = DeformerKind::Transform;
  int parent = -1;
  glm::vec2 pivot{0, 0};
  Rect area;
  int columns = 1;
  int rows = 1;
  std::vector<Binding> bindings;
};

struct Mesh {
  std::string id;
  int part = -1;
  int deformer = -1;
  int texture = 0;
  int order = 0;
  float opacity = 1;
  gfx::Blend blend = gfx::Blend::Alpha;
  std::vector<glm::vec2> positions;  // rest positions, units
  std::vector<glm::vec2> uvs;        // 0..1, v up
  std::vector<uint16_t> indices;
  std::vector<Binding> bindings;
};

// A named set of parameter values that a face can take on, over the motions.
struct ExpressionValue {
  int parameter = -1;
  float value = 0;
  ParameterBlend blend = ParameterBlend::Override;
};

// Parameters that the runtime moves by itself when asked to: breathing, blinking, a gentle sway and
// the mouth following the voice. Any may be missing (-1).
struct AutomaticParameters {
  int breath = -1;
  std::vector<int> blink;
  std::vector<int> sway;
  int lip = -1;
};

struct ModelData {
  std::string name;
  std::vector<std::shared_ptr<gfx::Texture>> textures;
  std::vector<Parameter> parameters;
  std::vector<Part> parts;
  std::vector<Deformer> deformers;
  std::vector<Mesh> meshes;
  std::map<std::string, std::vector<ExpressionValue>, std::less<>> expressions;
  // Motion name -> path of its ".motion3.json" file, relative to the model file's folder.
  std::vector<std::pair<std::string, std::string>> motions;
  AutomaticParameters automatic;

  int ParameterIndex(std::string_view id) const;
  int PartIndex(std::string_view id) const;
  int MeshIndex(std::string_view id) const;
};

// The newest file version this runtime reads.
inline constexpr int kModelFormatVersion = 1;

struct ModelLoad {
  std::shared_ptr<const ModelData> model;  // null when the load failed
  std::string error;                       // one line saying what is wrong, naming the file
};

// Builds a model from its ".model3.json" file (a path that the reader understands) and the textures
// that it names. A broken file, a reference that leaves the model's folder (".." or an absolute path),
// a missing or undecodable texture all fail the load with one clear error.
ModelLoad LoadModel(const FileReader& read, const std::string& modelFile);

// Parses the text of a model file whose textures are read through `read`; LoadModel in two steps.
ModelLoad ParseModel(std::string_view text, const FileReader& read, const std::string& modelFile);

// Whether a path named inside a model file stays inside the model's folder: relative, without ".."
// and without backslashes or NUL.
bool IsSafeModelPath(std::string_view path);

// The folder part of a path ("a/b/c.json" -> "a/b/"), empty for a bare name.
std::string FolderOf(std::string_view path);

// Reads files below a folder on disk; paths that would leave it read as missing.
FileReader FolderReader(std::string folder);

}  // namespace engine::rig
