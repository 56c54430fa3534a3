/*
 * Turns the JSON text of a model into a ModelData in which names have become indices and pixel
 * positions have become units. LoadModel fetches the bytes and hands them to ParseModel, which
 * fills one ModelData through a Reader, section by section. Names are looked up in what has been
 * read so far, so the order of the sections matters: textures, parameters, parts and deformers
 * come before the meshes that refer to them. A failed check leaves through json::Error, which
 * ParseModel turns into an error line with the model file's name and a null model.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/rig/JsonRead.h"
#include "engine/rig/ModelData.h"

namespace engine::rig {
namespace {

// Bounds on what one model may ask for, so a damaged or hostile file cannot exhaust memory.
constexpr size_t kMaxModelFileBytes = 16u << 20;
constexpr size_t kMaxTextures = 16;
constexpr size_t kMaxParameters = 512;
constexpr size_t kMaxParts = 512;
constexpr size_t kMaxDeformers = 1024;
constexpr size_t kMaxMeshes = 2048;
constexpr size_t kMaxVerticesPerMesh = 65535;  // indices are 16 bits
// Summed over the meshes of one model. Sixteen meshes of the full 65,535 vertices make 1,048,560
// and still fit; a seventeenth does not.
constexpr size_t kMaxVertices = 1u << 20;
// Counted for one deformer or one mesh, not for the whole model.
constexpr size_t kMaxBindings = 32;
constexpr size_t kMaxKeys = 64;
// Cells along one side, not points: a grid of 32 by 32 cells has 33 * 33 = 1089 points.
constexpr int kMaxGrid = 32;
constexpr size_t kMaxMotions = 256;

using json::Fail;
using json::Field;
using json::Float;
using json::Index;
using json::Text;

// Fills the model that it refers to, which must outlive it. The scale and the origin have to be
// set before Deformers and Meshes run, since those convert positions as they read them.
struct Reader {
  ModelData& model;
  float pixelsPerUnit = 100;
  glm::vec2 origin{0, 0};
  // Running total over the meshes read so far, held against kMaxVertices.
  size_t vertices = 0;

  // Makes a position in pixels into one in units. With the origin at (500, 400) and 100 pixels a
  // unit, [700, 300] becomes (2, -1).
  glm::vec2 Point(const Json& value, const std::string& where) const {
    if (!value.is_array() || value.size() != 2) Fail("{} must be [x, y]", where);
    return (glm::vec2(Float(value[0], where), Float(value[1], where)) - origin) / pixelsPerUnit;
  }

  std::vector<float> Floats(const Json& value, const std::string& where, size_t limit) const {
    if (!value.is_array()) Fail("{} must be a list of numbers", where);
    // Checked before the reserve, so an oversized list fails before memory is set aside for it. An
    // empty list passes; callers that need a certain length test it themselves.
    if (value.size() > limit) Fail("{} has more than {} entries", where, limit);
    std::vector<float> out;
    out.reserve(value.size());
    for (auto& v : value) out.push_back(Float(v, where));
    return out;
  }

  // A flat list of x, y pairs in pixels, made into points in units; `relative` leaves out the origin
  // (offsets).
  std::vector<glm::vec2> Points(const Json& value, const std::string& where, size_t count, bool relative) const {
    // The limit is only the widest that a caller may need; the exact length is tested next, so the
    // loop below can index both halves of each pair.
    auto flat = Floats(value, where, 2 * kMaxVerticesPerMesh);
    if (flat.size() != 2 * count) Fail("{} must hold {} numbers, not {}", where, 2 * count, flat.size());
    std::vector<glm::vec2> out(count);
    for (size_t i = 0; i < count; ++i) {
      glm::vec2 p(flat[2 * i], flat[2 * i + 1]);
      // Offsets are differences, so the origin must not enter: [50, 0] at 100 pixels a unit is
      // (0.5, 0) wherever the origin lies.
      out[i] = (relative ? p : p - origin) / pixelsPerUnit;
    }
    return out;
  }

  // Looks up the entry that object[key] names and gives its index. A missing key and a null mean
  // the same, -1, unless the reference is required. Callers pass the present size of the list, so
  // only entries already added can be named; an entry that names itself fails as unknown.
  int Reference(const Json& object, const char* key, const std::string& where, int count,
                const std::function<int(std::string_view)>& find, bool required) const {
    if (!object.contains(key) || object[key].is_null()) {
      if (required) Fail("{} lacks \"{}\"", where, key);
      return -1;
    }
    auto id = Text(object[key], fmt::format("{}.{}", where, key));
    int index = find(id);
    if (index < 0 || index >= count) Fail("{} names the unknown {} \"{}\"", where, key, id);
    return index;
  }

  // `offsetPoints` is how many points the owner has to bend: the grid points of a warp, the
  // vertices of a mesh, or 0 for a transform deformer, which may not have offsets.
  Binding ReadBinding(const Json& value, const std::string& where, size_t offsetPoints) const {
    if (!value.is_object()) Fail("{} must be an object", where);
    Binding binding;
    auto id = Text(Field(value, "parameter", where), where + ".parameter");
    binding.parameter = model.ParameterIndex(id);
    if (binding.parameter < 0) Fail("{} names the unknown parameter \"{}\"", where, id);
    binding.keys = Floats(Field(value, "keys", where), where + ".keys", kMaxKeys);
    if (binding.keys.empty()) Fail("{} has no keys", where);
    // is_sorted alone lets equal neighbours through, so adjacent_find refuses those: -1, 0, 1
    // passes and -1, 0, 0, 1 fails. Two neighbouring keys thus span more than zero, which
    // interpolating between them relies on.
    if (!std::is_sorted(binding.keys.begin(), binding.keys.end()) ||
        std::adjacent_find(binding.keys.begin(), binding.keys.end()) != binding.keys.end())
      Fail("{}.keys must rise", where);
    const size_t n = binding.keys.size();
    // An absent property leaves its list empty; a present one must match the keys one to one. This
    // keeps the rule of Binding that a list is either empty or as long as `keys`.
    auto property = [&](const char* key, std::vector<float>& out, float scale) {
      if (!value.contains(key)) return;
      out = Floats(value[key], fmt::format("{}.{}", where, key), kMaxKeys);
      if (out.size() != n) Fail("{}.{} must have one value a key", where, key);
      for (auto& v : out) v *= scale;
    };
    // Moves are lengths, so they are scaled but not shifted by the origin; the properties after
    // these two keep the file's numbers.
    property("x", binding.x, 1 / pixelsPerUnit);
    property("y", binding.y, 1 / pixelsPerUnit);
    property("angle", binding.angle, 1);
    property("scaleX", binding.scaleX, 1);
    property("scaleY", binding.scaleY, 1);
    property("opacity", binding.opacity, 1);
    property("order", binding.order, 1);
    if (value.contains("offsets")) {
      if (offsetPoints == 0) Fail("{} cannot have offsets", where);
      auto& lists = value["offsets"];
      if (!lists.is_array() || lists.size() != n) Fail("{}.offsets must have one list a key", where);
      // With three keys on a mesh of four vertices this reads three lists of eight numbers each.
      for (size_t k = 0; k < n; ++k)
        binding.offsets.push_back(Points(lists[k], fmt::format("{}.offsets[{}]", where, k), offsetPoints, true));
    }
    return binding;
  }

  std::vector<Binding> Bindings(const Json& object, const std::string& where, size_t offsetPoints) const {
    std::vector<Binding> out;
    if (!object.contains("bindings")) return out;
    auto& list = object["bindings"];
    if (!list.is_array()) Fail("{}.bindings must be a list", where);
    if (list.size() > kMaxBindings) Fail("{} has more than {} bindings", where, kMaxBindings);
    for (size_t i = 0; i < list.size(); ++i)
      out.push_back(ReadBinding(list[i], fmt::format("{}.bindings[{}]", where, i), offsetPoints));
    return out;
  }

  static gfx::Blend BlendOf(std::string_view name, const std::string& where) {
    if (name == "normal") return gfx::Blend::Alpha;
    if (name == "additive") return gfx::Blend::Additive;
    if (name == "multiply") return gfx::Blend::Multiply;
    Fail("{} has the unknown blend \"{}\"", where, name);
  }

  // Each parameter is added as soon as it is checked, so ParameterIndex finds an earlier one of
  // the same name. An index is the place in the file's list, and bindings, expressions and the
  // automatic parameters store it.
  void Parameters(const Json& list) {
    if (!list.is_array()) Fail("\"parameters\" must be a list");
    if (list.size() > kMaxParameters) Fail("more than {} parameters", kMaxParameters);
    for (size_t i = 0; i < list.size(); ++i) {
      auto where = fmt::format("parameters[{}]", i);
      Parameter p;
      p.id = Text(Field(list[i], "id", where), where + ".id");
      p.min = Float(Field(list[i], "min", where), where + ".min");
      p.max = Float(Field(list[i], "max", where), where + ".max");
      p.defaultValue = list[i].contains("default") ? Float(list[i]["default"], where + ".default") : 0;
      // Must come before the clamp, whose behaviour is undefined when the lower bound is above the
      // upper. Equal bounds are allowed.
      if (p.min > p.max) Fail("{} has min above max", where);
      // A missing default counts as 0 and is then moved into the range: with min 10 and max 30 it
      // becomes 10.
      p.defaultValue = std::clamp(p.defaultValue, p.min, p.max);
      if (model.ParameterIndex(p.id) >= 0) Fail("parameter \"{}\" is declared twice", p.id);
      model.parameters.push_back(std::move(p));
    }
  }

  void Parts(const Json& list) {
    if (!list.is_array()) Fail("\"parts\" must be a list");
    if (list.size() > kMaxParts) Fail("more than {} parts", kMaxParts);
    for (size_t i = 0; i < list.size(); ++i) {
      auto where = fmt::format("parts[{}]", i);
      Part part;
      part.id = Text(Field(list[i], "id", where), where + ".id");
      if (model.PartIndex(part.id) >= 0) Fail("part \"{}\" is declared twice", part.id);
      // A parent must come earlier, which also rules out cycles.
      part.parent = Reference(
          list[i], "parent", where, static_cast<int>(model.parts.size()),
          [&](std::string_view id) { return model.PartIndex(id); }, false);
      // Out-of-range opacities are pulled in rather than refused: 1.5 becomes 1.
      part.opacity = list[i].contains("opacity") ? std::clamp(Float(list[i]["opacity"], where), 0.0f, 1.0f) : 1;
      model.parts.push_back(std::move(part));
    }
  }

  // Sees only the deformers added so far, which is what makes Deformers refuse a parent that comes
  // later in the list.
  int DeformerIndex(std::string_view id) const {
    for (size_t i = 0; i < model.deformers.size(); ++i)
      if (model.deformers[i].id == id) return static_cast<int>(i);
    return -1;
  }

  // The finished list has each parent before its children, so there are no cycles and a single
  // pass in list order meets a parent first.
  void Deformers(const Json& list) {
    if (!list.is_array()) Fail("\"deformers\" must be a list");
    if (list.size() > kMaxDeformers) Fail("more than {} deformers", kMaxDeformers);
    for (size_t i = 0; i < list.size(); ++i) {
      auto where = fmt::format("deformers[{}]", i);
      auto& d = list[i];
      Deformer deformer;
      deformer.id = Text(Field(d, "id", where), where + ".id");
      if (DeformerIndex(deformer.id) >= 0) Fail("deformer \"{}\" is declared twice", deformer.id);
      deformer.parent = Reference(
          d, "parent", where, static_cast<int>(model.deformers.size()),
          [&](std::string_view id) { return DeformerIndex(id); }, false);
      auto kind = Text(Field(d, "kind", where), where + ".kind");
      // Stays 0 for a transform deformer, and ReadBinding then refuses offsets.
      size_t points = 0;
      if (kind == "transform") {
        deformer.kind = DeformerKind::Transform;
        deformer.pivot = Point(Field(d, "pivot", where), where + ".pivot");
      } else if (kind == "warp") {
        deformer.kind = DeformerKind::Warp;
        auto rect = Floats(Field(d, "rect", where), where + ".rect", 4);
        if (rect.size() != 4 || rect[2] <= 0 || rect[3] <= 0) Fail("{}.rect must be [x, y, width, height]", where);
        // The corner is a position and loses the origin; the size is only scaled. With the origin
        // at (500, 400) and 100 pixels a unit, [400, 300, 200, 100] becomes a corner at (-1, -1)
        // and a size of 2 by 1.
        glm::vec2 min = (glm::vec2(rect[0], rect[1]) - origin) / pixelsPerUnit;
        deformer.area = {min.x, min.y, rect[2] / pixelsPerUnit, rect[3] / pixelsPerUnit};
        auto grid = Floats(Field(d, "grid", where), where + ".grid", 2);
        if (grid.size() != 2) Fail("{}.grid must be [columns, rows]", where);
        deformer.columns = static_cast<int>(grid[0]);
        deformer.rows = static_cast<int>(grid[1]);
        if (deformer.columns < 1 || deformer.rows < 1 || deformer.columns > kMaxGrid || deformer.rows > kMaxGrid)
          Fail("{}.grid must be between 1 and {}", where, kMaxGrid);
        // Cells have points on both edges, hence one more each way: 2 columns and 3 rows give 3 *
        // 4 = 12 points, so each offsets list holds 24 numbers.
        points = static_cast<size_t>(deformer.columns + 1) * static_cast<size_t>(deformer.rows + 1);
      } else {
        Fail("{} has the unknown kind \"{}\"", where, kind);
      }
      // Read after the kind, because the number of points is known only then.
      deformer.bindings = Bindings(d, where, points);
      model.deformers.push_back(std::move(deformer));
    }
  }

  void Meshes(const Json& list) {
    if (!list.is_array()) Fail("\"meshes\" must be a list");
    if (list.size() > kMaxMeshes) Fail("more than {} meshes", kMaxMeshes);
    for (size_t i = 0; i < list.size(); ++i) {
      // Errors name the mesh by its place in the list until its id is read and known to be unique,
      // and by the id from then on.
      auto where = fmt::format("meshes[{}]", i);
      auto& m = list[i];
      Mesh mesh;
      mesh.id = Text(Field(m, "id", where), where + ".id");
      if (model.MeshIndex(mesh.id) >= 0) Fail("mesh \"{}\" is declared twice", mesh.id);
      where = fmt::format("mesh \"{}\"", mesh.id);
      // Parts and deformers are complete by now, so a mesh may name any of them, whatever their
      // order.
      mesh.part = Reference(
          m, "part", where, static_cast<int>(model.parts.size()),
          [&](std::string_view id) { return model.PartIndex(id); }, false);
      mesh.deformer = Reference(
          m, "deformer", where, static_cast<int>(model.deformers.size()),
          [&](std::string_view id) { return DeformerIndex(id); }, false);
      // Without a texture the mesh takes the first one, which exists because ParseModel refuses an
      // empty texture list.
      mesh.texture = m.contains("texture") ? Index(m["texture"], where + ".texture") : 0;
      if (mesh.texture >= static_cast<int>(model.textures.size()))
        Fail("{} uses texture {} of {}", where, mesh.texture, model.textures.size());
      mesh.order = m.contains("order") ? static_cast<int>(Float(m["order"], where + ".order")) : 0;
      mesh.opacity = m.contains("opacity") ? std::clamp(Float(m["opacity"], where), 0.0f, 1.0f) : 1;
      mesh.blend = m.contains("blend") ? BlendOf(Text(m["blend"], where + ".blend"), where) : gfx::Blend::Alpha;
      auto& positions = Field(m, "positions", where);
      if (!positions.is_array() || positions.size() % 2) Fail("{}.positions must hold x, y pairs", where);
      // Counted on the JSON list itself, so both vertex limits are applied before Points copies
      // anything.
      size_t count = positions.size() / 2;
      if (count == 0 || count > kMaxVerticesPerMesh) Fail("{} must have 1 to {} vertices", where, kMaxVerticesPerMesh);
      vertices += count;
      if (vertices > kMaxVertices) Fail("the model has more than {} vertices", kMaxVertices);
      mesh.positions = Points(positions, where + ".positions", count, false);
      // Texture coordinates do not depend on the model's scale and are stored as the file gives
      // them.
      auto uvs = Floats(Field(m, "uvs", where), where + ".uvs", 2 * kMaxVerticesPerMesh);
      if (uvs.size() != 2 * count) Fail("{}.uvs must have one pair a vertex", where);
      for (size_t v = 0; v < count; ++v) mesh.uvs.emplace_back(uvs[2 * v], uvs[2 * v + 1]);
      auto& triangles = Field(m, "triangles", where);
      // The limit is 393,210 corners, or 131,070 triangles: two for each vertex of the largest
      // mesh.
      if (!triangles.is_array() || triangles.size() % 3 || triangles.size() > 6 * kMaxVerticesPerMesh)
        Fail("{}.triangles must hold whole triangles", where);
      for (auto& t : triangles) {
        int index = Index(t, where + ".triangles");
        // The corner is below `count`, which is at most 65,535, so the narrowing to 16 bits on the
        // next line loses nothing.
        if (index >= static_cast<int>(count)) Fail("{} has a triangle corner {} of {} vertices", where, index, count);
        mesh.indices.push_back(static_cast<uint16_t>(index));
      }
      // Passing the vertex count makes every offsets list of a mesh hold one pair a vertex.
      mesh.bindings = Bindings(m, where, count);
      model.meshes.push_back(std::move(mesh));
    }
  }

  void Expressions(const Json& object) {
    if (!object.is_object()) Fail("\"expressions\" must be an object");
    for (auto& [name, values] : object.items()) {
      auto where = fmt::format("expression \"{}\"", name);
      if (!values.is_array() || values.size() > kMaxParameters) Fail("{} must be a list", where);
      // Makes the entry even when the list is empty, so such an expression exists and changes
      // nothing. Values keep the file's order, and a parameter may occur more than once.
      auto& out = model.expressions[name];
      for (auto& v : values) {
        ExpressionValue e;
        auto id = Text(Field(v, "parameter", where), where);
        e.parameter = model.ParameterIndex(id);
        if (e.parameter < 0) Fail("{} names the unknown parameter \"{}\"", where, id);
        e.value = Float(Field(v, "value", where), where);
        auto blend = v.contains("blend") ? Text(v["blend"], where) : std::string("override");
        if (blend == "override")
          e.blend = ParameterBlend::Override;
        else if (blend == "add")
          e.blend = ParameterBlend::Add;
        else if (blend == "multiply")
          e.blend = ParameterBlend::Multiply;
        else
          Fail("{} has the unknown blend \"{}\"", where, blend);
        out.push_back(e);
      }
    }
  }

  void Automatic(const Json& object) {
    if (!object.is_object()) Fail("\"automatic\" must be an object");
    // A missing key gives -1, but a key that names an unknown parameter fails the load, so a
    // misspelt name is not mistaken for an absent one.
    auto one = [&](const char* key) {
      if (!object.contains(key)) return -1;
      auto id = Text(object[key], fmt::format("automatic.{}", key));
      int index = model.ParameterIndex(id);
      if (index < 0) Fail("automatic.{} names the unknown parameter \"{}\"", key, id);
      return index;
    };
    // The same for a list of parameters, where a missing key gives an empty list.
    auto many = [&](const char* key) {
      std::vector<int> out;
      if (!object.contains(key)) return out;
      if (!object[key].is_array()) Fail("automatic.{} must be a list", key);
      for (auto& v : object[key]) {
        auto id = Text(v, fmt::format("automatic.{}", key));
        int index = model.ParameterIndex(id);
        if (index < 0) Fail("automatic.{} names the unknown parameter \"{}\"", key, id);
        out.push_back(index);
      }
      return out;
    };
    model.automatic.breath = one("breath");
    model.automatic.lip = one("lip");
    model.automatic.blink = many("blink");
    model.automatic.sway = many("sway");
  }
};

}  // namespace

// A linear search that gives the first match, or -1. MotionClip::Apply runs it for each parameter
// curve at every call, so its cost grows with curves times parameters.
int ModelData::ParameterIndex(std::string_view id) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

int ModelData::PartIndex(std::string_view id) const {
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].id == id) return static_cast<int>(i);
  return -1;
}

// Meshes calls this once for each new mesh, so a model of 2048 meshes costs about two million id
// comparisons at most; kMaxMeshes keeps that in bounds.
int ModelData::MeshIndex(std::string_view id) const {
  for (size_t i = 0; i < meshes.size(); ++i)
    if (meshes[i].id == id) return static_cast<int>(i);
  return -1;
}

bool IsSafeModelPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // Compares whole segments between slashes: "a/../b" and "a/.." are refused, while "a..b/c.png"
  // passes. The `<=` lets a path that ends in a slash have its empty last segment looked at before
  // the loop ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string FolderOf(std::string_view path) {
  auto slash = path.rfind('/');
  // Keeps the slash, so that a folder and a file name can be joined by plain addition, also when
  // the folder is empty.
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

FileReader FolderReader(std::string folder) {
  // An empty folder stays empty, so paths are then taken from the working directory; adding a
  // slash would make them start at the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return [folder](const std::string& path) -> std::optional<std::vector<uint8_t>> {
    if (!IsSafeModelPath(path)) return std::nullopt;
    std::ifstream in(folder + path, std::ios::binary);
    if (!in) return std::nullopt;
    // Stream buffer iterators take the raw bytes and skip no white space. An empty file gives an
    // empty list, which differs from a missing one.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
}

ModelLoad ParseModel(std::string_view text, const FileReader& read, const std::string& modelFile) {
  auto model = std::make_shared<ModelData>();
  try {
    if (text.size() > kMaxModelFileBytes) Fail("the file is larger than {} bytes", kMaxModelFileBytes);
    std::string parseError;
    auto root = ParseJson(text, &parseError);
    if (!root) Fail("not JSON: {}", parseError);
    if (!root->is_object()) Fail("the file must hold an object");
    auto& j = *root;
    // Checked before the other sections, so a newer file is reported as newer and not by the first
    // field that has changed.
    int version = Index(Field(j, "version", "the file"), "version");
    if (version > kModelFormatVersion)
      Fail("version {} is newer than this program reads ({})", version, kModelFormatVersion);
    Reader reader{*model};
    model->name = j.contains("name") ? Text(j["name"], "name") : std::string();
    if (j.contains("pixelsPerUnit")) {
      reader.pixelsPerUnit = Float(j["pixelsPerUnit"], "pixelsPerUnit");
      // Positions are divided by this, so zero would make them infinite.
      if (reader.pixelsPerUnit <= 0) Fail("pixelsPerUnit must be above 0");
    }
    if (j.contains("origin")) {
      auto& o = j["origin"];
      if (!o.is_array() || o.size() != 2) Fail("origin must be [x, y]");
      reader.origin = {Float(o[0], "origin"), Float(o[1], "origin")};
    }
    // Textures first: meshes check their texture index against them.
    const std::string folder = FolderOf(modelFile);
    // Texture paths are relative to the model file: "tex/0.png" in "rigs/a/a.model3.json" is asked
    // of the reader as "rigs/a/tex/0.png". The path is checked on its own, before the folder goes
    // in front.
    auto& textures = Field(j, "textures", "the file");
    if (!textures.is_array() || textures.empty() || textures.size() > kMaxTextures)
      Fail("\"textures\" must list 1 to {} files", kMaxTextures);
    for (auto& t : textures) {
      auto path = Text(t, "textures");
      if (!IsSafeModelPath(path)) Fail("the texture \"{}\" lies outside the model's folder", path);
      auto bytes = read(folder + path);
      if (!bytes) Fail("the texture \"{}\" is missing", path);
      auto texture = gfx::Texture::FromBytes(*bytes, folder + path);
      if (!texture) Fail("the texture \"{}\" is not a picture", path);
      model->textures.push_back(std::move(texture));
    }
    // Parameters come first because each binding names one. Moving a section ahead of what it
    // refers to makes its references fail as unknown.
    reader.Parameters(Field(j, "parameters", "the file"));
    if (j.contains("parts")) reader.Parts(j["parts"]);
    if (j.contains("deformers")) reader.Deformers(j["deformers"]);
    reader.Meshes(Field(j, "meshes", "the file"));
    if (j.contains("expressions")) reader.Expressions(j["expressions"]);
    if (j.contains("automatic")) reader.Automatic(j["automatic"]);
    // Only the paths are recorded; no motion file is opened here, so a missing one does not fail
    // the load.
    if (j.contains("motions")) {
      auto& motions = j["motions"];
      if (!motions.is_object() || motions.size() > kMaxMotions)
        Fail("\"motions\" must map up to {} names", kMaxMotions);
      for (auto& [name, path] : motions.items()) {
        auto file = Text(path, "motions." + name);
        if (!IsSafeModelPath(file)) Fail("the motion \"{}\" lies outside the model's folder", file);
        model->motions.emplace_back(name, file);
      }
    }
  } catch (const json::Error& e) {
    // The half-filled model is dropped here, so a caller gets either a complete one or none.
    return {nullptr, fmt::format("{}: {}", modelFile, e.what())};
  }
  return {std::move(model), {}};
}

ModelLoad LoadModel(const FileReader& read, const std::string& modelFile) {
  // Calling an empty std::function throws, so a missing reader is turned into an ordinary load
  // error.
  if (!read) return {nullptr, fmt::format("{}: no file reader", modelFile)};
  auto bytes = read(modelFile);
  if (!bytes) return {nullptr, fmt::format("{}: the model file is missing", modelFile)};
  // Only a view: `bytes` has to live until ParseModel returns.
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return ParseModel(text, read, modelFile);
}

}  // namespace engine::rig
