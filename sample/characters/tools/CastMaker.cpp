// Makes the sample cast from cast.json and the SVG parts: for each character one texture atlas (an SVG
// that the build renders to PNG), its ".model3.json" with the shared rig, and its motions.
//
//   vorlane-cast --cast cast.json --parts parts/ --atlas build/atlas/ --out sample/characters/ [--only Noreth]
//   vorlane-cast --cast lives.json --parts parts/ --atlas build/atlas/ --out sample/live/ [--only live_tide]
//
// Every character is built on one construction: the same parameters, deformers and pivots, so a motion
// made for one plays on all. Parts are drawn in a design space of 1000 × 1600 pixels, y down, with the
// character's middle at x 500; the model's origin is the middle of that space.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Mirrored parts are flipped about half this width, so the pivots of left and right deformers must
// stay symmetric around x 500.
constexpr int kDesignWidth = 1000;
constexpr int kDesignHeight = 1600;
constexpr int kAtlasWidth = 2048;
// Empty pixels between neighbours in the atlas and along its edges, so texture filtering at a
// part's border does not pick up the next part.
constexpr int kPadding = 6;

// Being noreturn, this lets callers go on as if the check had passed, without a return of their
// own. Files written before the call stay on disk.
[[noreturn]] void Die(const std::string& message) {
  std::cerr << "vorlane-cast: " << message << "\n";
  std::exit(1);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Die("cannot read " + path.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The parent folders are made first because an ofstream does not create them. Binary mode keeps
// the line ends the same on every platform.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) Die("cannot write " + path.string());
}

// Design space (y down) to model pixels (y up).
double Up(double y) { return kDesignHeight - y; }

// x and y are the top left corner in design space, so y + h is the lower edge. Code that needs a
// model-space rectangle has to pass that lower edge through Up.
struct Box {
  double x, y, w, h;
};

// One SVG part: its design-space box (the viewBox of its file) and its drawing.
struct Art {
  Box box;
  // The markup between the opening svg tag and the last closing one, with the colour and id tokens
  // already filled in.
  std::string body;
};

Art LoadArt(const fs::path& file, const std::map<std::string, std::string>& tokens) {
  std::string text = ReadFile(file);
  for (auto& [key, value] : tokens) {
    std::string token = "{" + key + "}";
    // The search resumes after the inserted value, so a value that contains its own token cannot
    // make this loop endless.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
      text.replace(at, token.size(), value);
  }
  // Any brace still there after the substitution ends the run. It catches a misspelled or missing
  // colour, and it also means a part cannot use literal braces, as a CSS style block would.
  if (auto left = text.find('{'); left != std::string::npos)
    Die(fmt::format("{}: no colour for {}", file.string(), text.substr(left, text.find('}', left) - left + 1)));
  auto vb = text.find("viewBox=\"");
  if (vb == std::string::npos) Die(file.string() + " has no viewBox");
  Box box{};
  // The 9 skips past viewBox=" to the first digit. The numbers must be separated by blanks: with
  // commas sscanf stops after the first one, and the part is refused.
  if (std::sscanf(text.c_str() + vb + 9, "%lf %lf %lf %lf", &box.x, &box.y, &box.w, &box.h) != 4)
    Die(file.string() + " has a bad viewBox");
  auto open = text.find('>', vb);
  // Searching from the end keeps a nested svg element whole, since its closing tag comes earlier
  // than the one that ends the file.
  auto close = text.rfind("</svg>");
  return {box, text.substr(open + 1, close - open - 1)};
}

// What a parameter does to a mesh or deformer, as the model file writes it.
Json Bind(const std::string& parameter, std::vector<double> keys, const std::string& property,
          std::vector<double> values) {
  // The property name itself becomes the key of the value list, for example "opacity" or "angle".
  // Values pair with keys by position, so both lists need the same length.
  return {{"parameter", parameter}, {"keys", keys}, {property, values}};
}

// Filled by position in the brace lists of Meshes and MakeLive, so moving a field or adding one in
// the middle changes what those lists mean.
struct MeshSpec {
  std::string id;
  std::string file;  // in the parts folder, without ".svg"
  // Lets one drawing serve both sides: the art is drawn for one side and flipped for the other.
  bool mirrored = false;
  // The id of a deformer in the same model. For the cast it must be one that Deformers creates.
  std::string deformer;
  std::string part;
  int order = 0;
  // Counts of cells, not points: the default 2 × 2 gives 3 × 3 = 9 vertices. Parts that a warp has
  // to bend get more.
  int columns = 2, rows = 2;
  Json bindings = Json::array();
};

struct Placed {
  MeshSpec spec;
  Art art;
  // Set by Pack. AtlasSvg and MeshJson both read it, so neither may run before Pack.
  int ax = 0, ay = 0;  // cell in the atlas, pixels from the top left
};

// Faces, eyes and mouths are alike across the cast; hair, dress and details are the character's.
std::vector<MeshSpec> Meshes(const Json& c) {
  // This and "closed" use the same keys with opposite values, so the closed-eye line fades in over
  // the same range of EyeOpen, 0.12 to 0.3, in which the open eye fades out.
  auto eyeOpen = Bind("EyeOpen", {0.12, 0.3}, "opacity", {0, 1});
  auto notSmiling = Bind("EyeSmile", {0.2, 0.6}, "opacity", {1, 0});
  auto closed = Bind("EyeOpen", {0.12, 0.3}, "opacity", {1, 0});
  // At EyeSmile 1 both this and notSmiling are at 0 while smiling is at 1, so the smile arc is the
  // only eye drawing left, whatever EyeOpen says.
  auto closedNotSmiling = Bind("EyeSmile", {0, 0.5}, "opacity", {1, 0});
  auto smiling = Bind("EyeSmile", {0.3, 0.7}, "opacity", {0, 1});
  // The ranges of shut and open overlap between 0.08 and 0.25, so one mouth begins to appear
  // before the other is gone and the face is never left without one.
  auto shut = Bind("MouthOpen", {0, 0.25}, "opacity", {1, 0});
  auto open = Bind("MouthOpen", {0.08, 0.3}, "opacity", {0, 1});
  // One value for each of the keys -1, 0 and 1. The frown takes {1, 0, 0}, the middle shape {0, 1,
  // 0} and the smile {0, 0, 1}, so at each key exactly one of the three is opaque.
  auto form = [](std::vector<double> values) { return Bind("MouthForm", {-1, 0, 1}, "opacity", values); };
  // Eyes, brows and face fall back to a default, and hairBack may be left out. The keys dress and
  // hairFront have no fallback and must be in the character's entry.
  std::string eyes = c.value("eyes", "round");
  std::string brows = c.value("brows", "soft");

  std::vector<MeshSpec> m;
  if (c.contains("hairBack"))
    m.push_back({"hair_back", "hair_back_" + c["hairBack"].get<std::string>(), false, "HairBack", "Hair", 100, 4, 6});
  m.push_back({"neck", "neck", false, "Body", "Body", 300});
  m.push_back({"body", "body_" + c["dress"].get<std::string>(), false, "Body", "Body", 400, 3, 4});
  // Both arms load the same file. The second is mirrored and hangs on its own deformer, so the two
  // can move apart.
  m.push_back({"arm_l", "arm_" + c["dress"].get<std::string>(), false, "ArmL", "Body", 450, 2, 4});
  m.push_back({"arm_r", "arm_" + c["dress"].get<std::string>(), true, "ArmR", "Body", 450, 2, 4});
  m.push_back({"face", "face_" + c.value("face", "soft"), false, "Head", "Face", 500, 3, 3});
  // A detail's name is also its file name. The overEyes list further down uses the same "face_"
  // prefix, so a name in both lists would give two meshes the same id.
  for (auto& detail : c.value("faceDetails", std::vector<std::string>{}))
    m.push_back({"face_" + detail, detail, false, "Face", "Face", 505});
  m.push_back(
      {"blush", "blush", false, "Face", "Face", 510, 2, 2, Json::array({Bind("Cheek", {0, 1}, "opacity", {0, 1})})});
  m.push_back({"nose", "nose", false, "Face", "Face", 515});
  for (bool right : {false, true}) {
    std::string side = right ? "r" : "l", S = right ? "R" : "L";
    m.push_back({"eye_white_" + side, "eye_" + eyes + "_white", right, "Eye" + S, "Face", 520, 2, 2,
                 Json::array({eyeOpen, notSmiling})});
    m.push_back({"iris_" + side, "eye_" + eyes + "_iris", right, "Iris" + S, "Face", 530, 2, 2,
                 Json::array({eyeOpen, notSmiling})});
    m.push_back({"lash_" + side, "eye_" + eyes + "_lash", right, "Eye" + S, "Face", 540, 2, 2,
                 Json::array({eyeOpen, notSmiling})});
    // The closed and smiling eyes hang on Face, not on the eye deformer. That one shrinks to 0.08
    // of its height as EyeOpen falls, which would flatten these lines just when they are shown.
    m.push_back({"eye_closed_" + side, "eye_closed", right, "Face", "Face", 545, 2, 2,
                 Json::array({closed, closedNotSmiling})});
    m.push_back({"eye_smile_" + side, "eye_smile", right, "Face", "Face", 546, 2, 2, Json::array({smiling})});
    m.push_back({"brow_" + side, "brow_" + brows, right, "Brow" + S, "Face", 750});
  }
  m.push_back(
      {"tear", "tear", false, "Face", "Face", 550, 2, 2, Json::array({Bind("Tear", {0, 1}, "opacity", {0, 1})})});
  m.push_back(
      {"mouth_frown", "mouth_closed_frown", false, "Mouth", "Face", 560, 2, 2, Json::array({shut, form({1, 0, 0})})});
  m.push_back(
      {"mouth_flat", "mouth_closed_flat", false, "Mouth", "Face", 560, 2, 2, Json::array({shut, form({0, 1, 0})})});
  m.push_back(
      {"mouth_smile", "mouth_closed_smile", false, "Mouth", "Face", 560, 2, 2, Json::array({shut, form({0, 0, 1})})});
  // Open mouths hang on the MouthOpen deformer, so they grow taller with the parameter, while the
  // closed ones on Mouth keep their shape.
  m.push_back({"mouth_open_frown", "mouth_open_frown", false, "MouthOpen", "Face", 561, 2, 2,
               Json::array({open, form({1, 0, 0})})});
  m.push_back({"mouth_open_round", "mouth_open_round", false, "MouthOpen", "Face", 561, 2, 2,
               Json::array({open, form({0, 1, 0})})});
  m.push_back({"mouth_open_smile", "mouth_open_smile", false, "MouthOpen", "Face", 561, 2, 2,
               Json::array({open, form({0, 0, 1})})});
  // Order 580 puts these after the eyes and mouths, at 520 to 561, but before the front hair at
  // 700.
  for (auto& detail : c.value("overEyes", std::vector<std::string>{}))
    m.push_back({"face_" + detail, detail, false, "Face", "Face", 580});
  m.push_back({"hair_front", "hair_front_" + c["hairFront"].get<std::string>(), false, "HairFront", "Hair", 700, 4, 4});
  // These share the front hair's warp and so sway with it. MakeCharacter widens that warp to cover
  // every mesh on HairFront.
  for (auto& detail : c.value("hairDetails", std::vector<std::string>{}))
    m.push_back({"hair_" + detail, detail, false, "HairFront", "Hair", 720});
  return m;
}

// Shelf packing, tallest first.
int Pack(std::vector<Placed>& parts) {
  std::vector<Placed*> order;
  // Pointers are sorted instead of the parts, so the vector keeps its order. MakeLive depends on
  // this when it matches parts to their descriptions by index. The vector must not grow while the
  // pointers are in use.
  for (auto& p : parts) order.push_back(&p);
  std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->art.box.h > b->art.box.h; });
  int x = kPadding, y = kPadding, shelf = 0;
  for (auto* p : order) {
    // Rounded up, so a part of 100.4 pixels reserves 101 and cannot reach into the gap after it.
    int w = static_cast<int>(std::ceil(p->art.box.w)), h = static_cast<int>(std::ceil(p->art.box.h));
    // With 6 pixels on both sides the widest part that fits is 2036. Without this check a wider
    // one would stick out of the atlas even on a fresh shelf.
    if (w + 2 * kPadding > kAtlasWidth) Die(p->spec.file + " is wider than the atlas");
    if (x + w + kPadding > kAtlasWidth) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    p->ax = x;
    p->ay = y;
    x += w + kPadding;
    shelf = std::max(shelf, h);
  }
  // Rounds the height up to a multiple of 4. With y 6 and a shelf of 101 the sum is 113, plus 3 is
  // 116, giving 116; a shelf of 100 gives 112 and stays 112.
  return (y + shelf + kPadding + 3) / 4 * 4;
}

// The design-space box of a part as it stands on the character (mirrored parts swap sides).
Box Placement(const Placed& p) {
  Box b = p.art.box;
  // A part at x 300 with width 100 covers 300 to 400. Mirrored it starts at 1000 - 300 - 100 = 600
  // and covers 600 to 700.
  if (p.spec.mirrored) b.x = kDesignWidth - b.x - b.w;
  return b;
}

std::string AtlasSvg(const std::vector<Placed>& parts, int height) {
  std::string svg =
      fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">\n",
                  kAtlasWidth, height);
  for (auto& p : parts) {
    Box b = Placement(p);
    // Each cell is a nested svg whose viewBox is the part's placed box, so the drawing keeps its
    // design coordinates and lands in the cell at its own scale. The hidden overflow stops strokes
    // beyond the box from reaching other cells.
    svg += fmt::format("<svg x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" viewBox=\"{} {} {} {}\" overflow=\"hidden\">",
                       p.ax, p.ay, b.w, b.h, b.x, b.y, b.w, b.h);
    // The matrix maps x to 1000 - x, the same flip Placement applies to the box. The two must
    // agree, or the flipped drawing falls outside its viewBox.
    if (p.spec.mirrored)
      svg += fmt::format("<g transform=\"matrix(-1 0 0 1 {} 0)\">{}</g>", kDesignWidth, p.art.body);
    else
      svg += p.art.body;
    svg += "</svg>\n";
  }
  return svg + "</svg>\n";
}

// Atlas height must be the value Pack returned and AtlasSvg used, since the v coordinates are
// fractions of it.
Json MeshJson(const Placed& p, int atlasHeight) {
  Box b = Placement(p);
  Json positions = Json::array(), uvs = Json::array(), triangles = Json::array();
  const int cols = p.spec.columns, rows = p.spec.rows;
  // Vertices run row by row from the top of the part, left to right, cols + 1 to a row. The
  // triangle indices below count on this order.
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= cols; ++i) {
      double fx = static_cast<double>(i) / cols, fy = static_cast<double>(j) / rows;
      positions.push_back(std::round((b.x + b.w * fx) * 10) / 10);
      positions.push_back(std::round(Up(b.y + b.h * fy) * 10) / 10);
      uvs.push_back((p.ax + b.w * fx) / kAtlasWidth);
      // Texture v runs upwards while atlas rows run downwards, hence the 1 minus. The top row of
      // the atlas gets v near 1.
      uvs.push_back(1 - (p.ay + b.h * fy) / atlasHeight);
    }
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      // Corners of one cell: a and bq on the upper edge, c and d below them. With 2 columns the
      // first cell has 0, 1, 3 and 4, giving the triangles 0 1 4 and 0 4 3.
      int a = j * (cols + 1) + i, bq = a + 1, c = a + cols + 1, d = c + 1;
      for (int v : {a, bq, d, a, d, c}) triangles.push_back(v);
    }
  Json mesh = {{"id", p.spec.id}, {"part", p.spec.part},   {"deformer", p.spec.deformer},
               {"texture", 0},    {"order", p.spec.order}, {"positions", positions},
               {"uvs", uvs},      {"triangles", triangles}};
  if (!p.spec.bindings.empty()) mesh["bindings"] = p.spec.bindings;
  return mesh;
}

// A warp over a box whose rows sway sideways with HairSway (more at the tips) and shift with AngleX.
Json HairWarp(const std::string& id, Box b, int columns, int rows, double sway, double turn, bool tipsAtBottom) {
  auto offsets = [&](double swayKey, double turnKey) {
    Json flat = Json::array();
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) {
        // Grid rows run upwards in model space; the tips hang at the bottom.
        double fromRoot = tipsAtBottom ? 1.0 - static_cast<double>(r) / rows : static_cast<double>(r) / rows;
        // Squaring keeps the roots still and bends the lock instead of shearing it. With sway 26
        // and 4 rows the points move 26, 14.6, 6.5, 1.6 and 0 from tip to root. The turn is added
        // equally to every point.
        flat.push_back(sway * swayKey * fromRoot * fromRoot + turn * turnKey);
        flat.push_back(0);
      }
    return flat;
  };
  // The rectangle starts at its lower left corner in model space, so the box's lower edge is the
  // one converted: y 200 with height 500 gives 1600 - 700 = 900.
  Json rect = {b.x, Up(b.y + b.h), b.w, b.h};
  return {
      {"id", id},
      {"kind", "warp"},
      {"parent", "Head"},
      {"rect", rect},
      {"grid", {columns, rows}},
      {"bindings",
       {{{"parameter", "HairSway"}, {"keys", {-1, 0, 1}}, {"offsets", {offsets(-1, 0), offsets(0, 0), offsets(1, 0)}}},
        {{"parameter", "AngleX"}, {"keys", {-1, 1}}, {"offsets", {offsets(0, -1), offsets(0, 1)}}}}}};
}

Json Transform(const std::string& id, const std::string& parent, double x, double y, std::vector<Json> bindings) {
  Json d = {{"id", id}, {"kind", "transform"}};
  // A deformer without a parent is a root, and the key is left out instead of written empty.
  if (!parent.empty()) d["parent"] = parent;
  // Only the pivot is converted from design space. Binding values go out as given, so a positive
  // "y" there means upwards.
  d["pivot"] = {x, Up(y)};
  d["bindings"] = Json::array();
  for (auto& b : bindings) d["bindings"].push_back(std::move(b));
  return d;
}

// Keys in the bindings and values in the faces and motions are chosen within these ranges. EyeOpen
// goes past its default of 1 up to 1.2 for widened eyes, which the surprised face uses.
Json Parameters() {
  Json list = Json::array();
  auto add = [&](const char* id, double min, double max, double def) {
    list.push_back({{"id", id}, {"min", min}, {"max", max}, {"default", def}});
  };
  add("AngleX", -1, 1, 0);
  add("AngleY", -1, 1, 0);
  add("AngleZ", -10, 10, 0);
  add("BodyAngleZ", -5, 5, 0);
  add("Breath", 0, 1, 0);
  add("EyeOpen", 0, 1.2, 1);
  add("EyeSmile", 0, 1, 0);
  add("EyeBallX", -1, 1, 0);
  add("EyeBallY", -1, 1, 0);
  add("BrowY", -1, 1, 0);
  add("BrowAngle", -1, 1, 0);
  add("MouthOpen", 0, 1, 0);
  add("MouthForm", -1, 1, 0);
  add("Cheek", 0, 1, 0);
  add("Tear", 0, 1, 0);
  add("ArmL", -1, 1, 0);
  add("ArmR", -1, 1, 0);
  add("HairSway", -1, 1, 0);
  return list;
}

// The deformer tree every character shares. Pivots are design-space points.
Json Deformers(const Box& hairBack, const Box& hairFront, bool hasHairBack) {
  Json d = Json::array();
  // The pivot is on the lower edge of the design space, so breathing stretches the figure upwards
  // and its base stays put. A scale of 1.008 lifts a point 1600 pixels up by 12.8.
  d.push_back(Transform("Body", "", 500, 1600,
                        {Bind("BodyAngleZ", {-5, 5}, "angle", {-5, 5}), Bind("Breath", {0, 1}, "scaleY", {1, 1.008})}));
  d.push_back(Transform("ArmL", "Body", 350, 780, {Bind("ArmL", {-1, 1}, "angle", {-7, 7})}));
  // The angles are reversed against ArmL, so equal values move the arms as mirror images of each
  // other.
  d.push_back(Transform("ArmR", "Body", 650, 780, {Bind("ArmR", {-1, 1}, "angle", {7, -7})}));
  d.push_back(Transform("Head", "Body", 500, 650,
                        {Bind("AngleZ", {-10, 10}, "angle", {-10, 10}), Bind("AngleY", {-1, 1}, "y", {-4, 4}),
                         Bind("Breath", {0, 1}, "y", {0, 3})}));
  // The back hair turns by -7 while the front hair gets 4 and the face moves 12. Moving against
  // the face makes the back hair seem to lie behind the head.
  if (hasHairBack) d.push_back(HairWarp("HairBack", hairBack, 3, 4, 26, -7, true));
  d.push_back(Transform("Face", "Head", 500, 500,
                        {Bind("AngleX", {-1, 1}, "x", {-12, 12}), Bind("AngleY", {-1, 1}, "y", {-9, 9})}));
  for (bool right : {false, true}) {
    std::string S = right ? "R" : "L";
    // Both lie 68 from the middle at 500, matching the way the right eye and brow are mirrored
    // from the left.
    double x = right ? 568 : 432;
    d.push_back(Transform("Eye" + S, "Face", x, 514, {Bind("EyeOpen", {0, 1, 1.2}, "scaleY", {0.08, 1, 1.1})}));
    // As a child of the eye, the iris is squeezed along with it when the eye closes.
    d.push_back(Transform("Iris" + S, "Eye" + S, x, 500,
                          {Bind("EyeBallX", {-1, 1}, "x", {-9, 9}), Bind("EyeBallY", {-1, 1}, "y", {-5, 5})}));
    // The two brows take opposite angles, so a single BrowAngle tilts both inwards or both
    // outwards.
    d.push_back(Transform(
        "Brow" + S, "Face", x, 436,
        {Bind("BrowY", {-1, 1}, "y", {-11, 13}),
         Bind("BrowAngle", {-1, 1}, "angle", right ? std::vector<double>{-13, 13} : std::vector<double>{13, -13})}));
  }
  d.push_back(Transform("Mouth", "Face", 500, 598, {Bind("AngleX", {-1, 1}, "x", {-2, 2})}));
  d.push_back(Transform("MouthOpen", "Mouth", 500, 594, {Bind("MouthOpen", {0, 1}, "scaleY", {0.45, 1.1})}));
  d.push_back(HairWarp("HairFront", hairFront, 3, 3, 12, 4, true));
  return d;
}

// An expression: the face's values, held while the motion plays.
struct Face {
  // Also the name of the expression and of its motion. The talking motion adds "_M" to it.
  std::string name;
  std::map<std::string, double> values;
  // How far the mouth opens when talking: it moves between these.
  double talkLow = 0.05, talkHigh = 0.8;
};

// Neutral must stay first, because MakeCharacter builds the idle motion from entry 0. A face must
// not set AngleX, ArmL or ArmR, since Motion always adds its own curves for those and the
// parameter would get two.
std::vector<Face> Faces() {
  return {
      {"neutral", {{"MouthForm", 0.25}}},
      {"smile", {{"EyeSmile", 1}, {"MouthForm", 1}, {"Cheek", 0.55}, {"BrowY", 0.35}}},
      {"sad", {{"BrowAngle", -1}, {"BrowY", -0.1}, {"EyeOpen", 0.72}, {"MouthForm", -0.8}, {"EyeBallY", -0.6}}},
      {"angry", {{"BrowAngle", 1}, {"BrowY", -0.55}, {"EyeOpen", 0.86}, {"MouthForm", -0.7}}},
      {"surprised",
       {{"BrowY", 1}, {"BrowAngle", -0.25}, {"EyeOpen", 1.2}, {"MouthForm", 0}, {"MouthOpen", 0.55}},
       0.45,
       0.9},
      {"shy",
       {{"Cheek", 1},
        {"EyeOpen", 0.8},
        {"EyeBallX", -0.7},
        {"EyeBallY", -0.3},
        {"MouthForm", 0.45},
        {"BrowAngle", -0.45},
        {"AngleZ", -3}}},
      {"cry", {{"BrowAngle", -1}, {"BrowY", 0.2}, {"EyeOpen", 0.55}, {"MouthForm", -1}, {"Tear", 1}, {"AngleY", -0.4}}},
  };
}

// Points are a flat list of time and value in turn, so {0, 0, 2, 0.25, 4, 0} rises to 0.25 at 2
// seconds and is back at 0 at 4.
Json Curve(const std::string& id, Json points, const char* interpolation = "smooth") {
  return {{"id", id}, {"interpolation", interpolation}, {"points", std::move(points)}};
}

Json Held(const std::string& id, double value, double duration) {
  return Curve(id, {0, value, duration, value}, "linear");
}

// A face held over a slow loop of the body: the head drifts, the arms settle, the eyes glance.
Json Motion(const Face& face, bool talking, bool idle) {
  // The curves below are written for exactly these lengths, and each ends on the value it starts
  // with so the loop has no jump. Changing a duration means changing their last times too.
  const double duration = idle ? 8 : 4;
  Json curves = Json::array();
  // A talking motion brings its own MouthOpen curve, so the held one is dropped. Surprised, which
  // holds the mouth at 0.55, is the face this matters for.
  for (auto& [id, value] : face.values)
    if (!(talking && id == "MouthOpen")) curves.push_back(Held(id, value, duration));
  double tilt = face.values.contains("AngleZ") ? face.values.at("AngleZ") : 0;
  if (idle) {
    curves.push_back(Curve("AngleX", {0, 0, 2.5, 0.25, 5, -0.2, 8, 0}));
    curves.push_back(Curve("AngleZ", {0, 0, 3, 2, 6, -1.5, 8, 0}));
    curves.push_back(Curve("ArmL", {0, 0, 4, 0.5, 8, 0}));
    curves.push_back(Curve("ArmR", {0, 0, 3, -0.3, 6, 0.4, 8, 0}));
    curves.push_back(Curve("EyeBallX", {0, 0, 2.8, 0, 3.0, 0.5, 4.4, 0.5, 4.6, 0, 8, 0}));
  } else {
    curves.push_back(Curve("AngleX", {0, 0, 2, 0.12, 4, 0}));
    // Shy already holds AngleZ at -3, so the head drift is skipped for it; otherwise two curves
    // would drive one parameter.
    if (!face.values.contains("AngleZ")) curves.push_back(Curve("AngleZ", {0, tilt, 2, tilt + 1, 4, tilt}));
    curves.push_back(Curve("ArmL", {0, 0, 2, 0.25, 4, 0}));
    curves.push_back(Curve("ArmR", {0, 0, 2, -0.2, 4, 0}));
  }
  if (talking) {
    // Syllables of uneven length, so the loop does not read as a beat.
    const double lo = face.talkLow, hi = face.talkHigh;
    // The last time equals the 4-second length, so talking belongs with the short loop and not
    // with the 8-second idle one.
    const double times[] = {0,   0.14, 0.26, 0.42, 0.55, 0.66, 0.84, 0.97, 1.1, 1.3,  1.42, 1.58, 1.7,  1.86,
                            2.0, 2.12, 2.3,  2.45, 2.58, 2.76, 2.9,  3.05, 3.2, 3.38, 3.55, 3.7,  3.86, 4.0};
    Json points = Json::array();
    for (size_t i = 0; i < std::size(times); ++i) {
      // Even entries close the mouth to lo and odd ones open it to between 70 and 100 percent of
      // hi. With hi 0.8, entry 1 has 7 % 5 = 2, so 0.85 × 0.8 = 0.68, while entry 7 reaches the
      // full 0.8.
      double level = (i % 2) ? hi * (0.7 + 0.3 * ((i * 7) % 5) / 4.0) : lo;
      // There are 28 entries, so the last index, 27, is odd and would be an open mouth. Forcing it
      // to lo makes the end meet the start.
      if (i + 1 == std::size(times)) level = lo;
      points.push_back(times[i]);
      points.push_back(std::round(level * 100) / 100);
    }
    curves.push_back(Curve("MouthOpen", points));
  }
  return {{"version", 1},   {"duration", duration}, {"loop", true},
          {"fadeIn", 0.35}, {"fadeOut", 0.35},      {"curves", curves}};
}

std::string Dump(const Json& j) { return j.dump(1) + "\n"; }

void MakeCharacter(const Json& c, const fs::path& partsDir, const fs::path& atlasDir, const fs::path& outDir) {
  const std::string name = c["name"];
  std::map<std::string, std::string> tokens;
  for (auto& [key, value] : c["colours"].items()) tokens[key] = value.get<std::string>();
  std::vector<Placed> parts;
  for (auto& spec : Meshes(c)) {
    // Each mesh gets its own prefix for the ids inside its drawing. All parts end up in one SVG,
    // and a file used twice, like the arm, would otherwise define the same ids twice.
    tokens["id"] = spec.id + "_";
    parts.push_back({spec, LoadArt(partsDir / (spec.file + ".svg"), tokens)});
  }
  // Everything after this needs the cells it assigns, and the same height has to go to the atlas
  // and to the meshes.
  int height = Pack(parts);
  WriteFile(atlasDir / (name + ".svg"), AtlasSvg(parts, height));

  // A stand-by box with a non-zero size. The back one keeps it when the character has no back
  // hair, and Deformers then leaves it unused.
  Box hairBack{0, 0, 1, 1}, hairFront{0, 0, 1, 1};
  for (auto& p : parts) {
    if (p.spec.id == "hair_back") hairBack = Placement(p);
    if (p.spec.id == "hair_front") hairFront = Placement(p);
  }
  // Hair details (ribbons, pins) lie inside the hair's warp: widen it to hold them.
  for (auto& p : parts) {
    if (p.spec.deformer != "HairFront") continue;
    Box b = Placement(p);
    // The union of both boxes: hair from x 300 to 700 and a ribbon from 680 to 760 give 300 to
    // 760, a width of 460.
    double x0 = std::min(hairFront.x, b.x), y0 = std::min(hairFront.y, b.y);
    double x1 = std::max(hairFront.x + hairFront.w, b.x + b.w), y1 = std::max(hairFront.y + hairFront.h, b.y + b.h);
    hairFront = {x0, y0, x1 - x0, y1 - y0};
  }
  Json meshes = Json::array();
  for (auto& p : parts) meshes.push_back(MeshJson(p, height));
  Json expressions = Json::object(), motions = Json::object();
  for (auto& face : Faces()) {
    Json values = Json::array();
    for (auto& [id, value] : face.values) values.push_back({{"parameter", id}, {"value", value}});
    expressions[face.name] = values;
    // Each face is written twice, silent and talking. Seven faces make 14 files, and idle is the
    // fifteenth.
    for (bool talking : {false, true}) {
      std::string motion = face.name + (talking ? "_M" : "");
      motions[motion] = "motions/" + motion + ".motion3.json";
      WriteFile(outDir / name / "motions" / (motion + ".motion3.json"), Dump(Motion(face, talking, false)));
    }
  }
  motions["idle"] = "motions/idle.motion3.json";
  WriteFile(outDir / name / "motions" / "idle.motion3.json", Dump(Motion(Faces()[0], false, true)));

  Json model = {{"version", 1},
                {"name", name},
                {"pixelsPerUnit", 100},
                {"origin", {kDesignWidth / 2, kDesignHeight / 2}},
                {"textures", {name + ".png"}},
                {"parameters", Parameters()},
                {"parts", {{{"id", "Body"}}, {{"id", "Face"}}, {{"id", "Hair"}}}},
                {"deformers", Deformers(hairBack, hairFront, c.contains("hairBack"))},
                {"meshes", meshes},
                {"expressions", expressions},
                {"motions", motions},
                {"automatic",
                 {{"breath", "Breath"},
                  {"blink", {"EyeOpen"}},
                  {"sway", {"AngleZ", "BodyAngleZ", "HairSway"}},
                  {"lip", "MouthOpen"}}}};
  WriteFile(outDir / name / (name + ".model3.json"), Dump(model));
}

// A live picture: parts, deformers and motions written out in its description, since each is its
// own. Pivots and rectangles are design-space points; binding values are model-space (y up).
void MakeLive(const Json& live, const fs::path& partsDir, const fs::path& atlasDir, const fs::path& outDir) {
  const std::string name = live["name"];
  const double width = live.value("width", 900.0), height = live.value("height", 1600.0);
  // Flips about the picture's own height, which may differ from the 1600 that Up uses.
  auto up = [&](double y) { return height - y; };
  std::map<std::string, std::string> tokens;
  const Json colours = live.value("colours", Json::object());
  for (auto& [key, value] : colours.items()) tokens[key] = value.get<std::string>();
  std::vector<Placed> parts;
  for (auto& p : live["parts"]) {
    MeshSpec spec{p["id"], p["file"], false, p.value("deformer", ""), "Picture", p.value("order", 0)};
    if (p.contains("grid")) {
      spec.columns = p["grid"][0];
      spec.rows = p["grid"][1];
    }
    spec.bindings = p.value("bindings", Json::array());
    tokens["id"] = spec.id + "_";
    parts.push_back({spec, LoadArt(partsDir / (spec.file + ".svg"), tokens)});
  }
  int atlasHeight = Pack(parts);
  WriteFile(atlasDir / (name + ".svg"), AtlasSvg(parts, atlasHeight));
  Json meshes = Json::array();
  // The index also reads the description, which works because Pack leaves the vector's order
  // alone. For a height of 1200, a y that MeshJson wrote as 1600 - y becomes 1200 - y.
  for (size_t i = 0; i < parts.size(); ++i) {
    Json mesh = MeshJson(parts[i], atlasHeight);
    // MeshJson places parts on the cast's 1600-pixel-high design space.
    for (size_t k = 1; k < mesh["positions"].size(); k += 2)
      mesh["positions"][k] = mesh["positions"][k].get<double>() - kDesignHeight + height;
    // A part that names no deformer stands free in the picture, so the empty id is removed.
    if (mesh["deformer"] == "") mesh.erase("deformer");
    if (live["parts"][i].contains("blend")) mesh["blend"] = live["parts"][i]["blend"];
    meshes.push_back(mesh);
  }
  Json deformers = Json::array();
  // Taken by value, so the edits below change a copy and not the description.
  for (auto d : live.value("deformers", Json::array())) {
    if (d.contains("pivot")) d["pivot"] = {d["pivot"][0], up(d["pivot"][1].get<double>())};
    if (d["kind"] == "wave") {
      // A warp whose grid undulates with one parameter: each point moves on its own phase.
      const Json r = d["rect"];
      const int columns = d["grid"][0], rows = d["grid"][1];
      const double amplitude = d["amplitude"];
      // Called for keys -1 and 1, which give opposite grids. With amplitude 10 and key 1, column 1
      // of row 0 moves by 9.9 in x and 1.3 in y; the vertical part has half the amplitude.
      auto offsets = [&](double key) {
        Json flat = Json::array();
        for (int row = 0; row <= rows; ++row)
          for (int c = 0; c <= columns; ++c) {
            flat.push_back(std::round(amplitude * key * std::sin(c * 1.7 + row * 0.9) * 10) / 10);
            flat.push_back(std::round(amplitude * 0.5 * key * std::cos(c * 1.3 + row * 0.7) * 10) / 10);
          }
        return flat;
      };
      d = {{"id", d["id"]},
           {"kind", "warp"},
           {"rect", {r[0], up(r[1].get<double>() + r[3].get<double>()), r[2], r[3]}},
           {"grid", {columns, rows}},
           {"bindings", {{{"parameter", d["parameter"]}, {"keys", {-1, 1}}, {"offsets", {offsets(-1), offsets(1)}}}}}};
    }
    deformers.push_back(d);
  }
  Json motions = Json::object();
  for (auto& [motion, body] : live["motions"].items()) {
    motions[motion] = "motions/" + motion + ".motion3.json";
    Json m = body;
    // Set here, so a motion in the description need not carry a version, and one it does carry is
    // overwritten.
    m["version"] = 1;
    WriteFile(outDir / name / "motions" / (motion + ".motion3.json"), Dump(m));
  }
  Json model = {{"version", 1},
                {"name", name},
                {"pixelsPerUnit", 100},
                {"origin", {width / 2, height / 2}},
                {"textures", {name + ".png"}},
                {"parameters", live["parameters"]},
                {"parts", {{{"id", "Picture"}}}},
                {"deformers", deformers},
                {"meshes", meshes},
                {"motions", motions}};
  WriteFile(outDir / name / (name + ".model3.json"), Dump(model));
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  // Arguments are read in pairs of name and value. When an option is repeated, the last one
  // counts.
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--cast", "--parts", "--atlas", "--out"})
    if (!options.contains(required)) Die(std::string("missing ") + required);
  Json cast;
  try {
    cast = Json::parse(ReadFile(options["--cast"]));
  } catch (const Json::exception& e) {
    Die(options["--cast"] + ": " + e.what());
  }
  int made = 0;
  for (auto& c : cast.value("characters", Json::array())) {
    // The contains test comes first because indexing the map with a missing key would insert an
    // empty entry.
    if (options.contains("--only") && c["name"] != options["--only"]) continue;
    MakeCharacter(c, options["--parts"], options["--atlas"], options["--out"]);
    ++made;
  }
  // Both lists are optional, so one description file can hold characters, live pictures or both,
  // and the --only filter applies to each.
  for (auto& live : cast.value("lives", Json::array())) {
    if (options.contains("--only") && live["name"] != options["--only"]) continue;
    MakeLive(live, options["--parts"], options["--atlas"], options["--out"]);
    ++made;
  }
  // A name after --only that matches nothing ends the run with an error, so a build does not take
  // it for success.
  if (made == 0) Die("no character made");
  return 0;
}
