/*
 * Expands a compact description of speech bubbles into finished layout rows. The sprite list is
 * read first and gives both the rows of out.sprites and a lookup by name. Shapes, sizes, positions
 * and variations are then multiplied out, and every combination becomes one entry under its
 * template and variation in out.set. Shapes refer to sprites by name, so the lookup has to be
 * complete before the first shape is read. Bad source data throws, so a caller gets a whole set or
 * none.
 */
#include "server/BubbleSet.h"

#include <algorithm>
#include <cmath>

#include "server/SampleError.h"

namespace server {
namespace {

// Each name here must be a key of the source's templates, so adding one makes a source without it
// fail.
const char* const kTemplates[] = {"talk", "whisper", "feeling", "yell", "monologue", "speech"};
// These are looked up with at(), so a source that lacks one of them throws.
const char* const kVariations[] = {"normal", "emoticon", "reverse_emoticon", "double"};

// The default id "-1" stands for no sprite. It cannot clash with a listed one, because ids of 0 or
// less are refused while reading.
struct Sprite {
  std::string id = "-1";
  std::string url;
  std::string key;
};

// A missing key and a value that is not a number both give the fallback, so a number written as
// text is passed over without an error.
double Number(const Json& object, const char* key, double fallback = 0) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

// Keeps one decimal: 104.84 becomes 1048.4, then 1048, then 104.8.
Json Rounded(double value) { return std::round(value * 10) / 10; }

}  // namespace

Bubbles GenerateBubbles(const Json& source, const std::filesystem::path& file, const std::string& assetUrl) {
  Bubbles out{Json::object(), Json::array()};
  std::map<std::string, Sprite> byName;
  for (auto& sprite : source.value("sprites", Json::array())) {
    std::string name = sprite.value("name", "");
    std::string path = sprite.value("file", "");
    int id = sprite.value("id", 0);
    if (name.empty() || path.empty() || id <= 0)
      throw SampleError(file, 0, "a bubble sprite needs an id, a name and a file");
    if (byName.count(name)) throw SampleError(file, 0, "bubble sprite '" + name + "' is named twice");
    byName[name] = {std::to_string(id), assetUrl + path, path};
    Json row = {{"bubble_sprite_id", id}, {"sprite_name", name}, {"image_url", assetUrl + path}, {"image_key", path}};
    auto slice = sprite.value("slice", Json::array());  // left, right, top, bottom
    // Border keys are written for a list of exactly four; with any other length the row has none
    // of them.
    row["is_slice"] = slice.size() == 4 ? 1 : 0;
    if (slice.size() == 4) {
      row["border_left"] = slice[0];
      row["border_right"] = slice[1];
      row["border_top"] = slice[2];
      row["border_bottom"] = slice[3];
    }
    out.sprites.push_back(row);
  }
  // A shape that leaves a part out gets the default sprite; a name that is given but not listed is
  // an error.
  auto sprite = [&](const Json& shape, const char* part) -> Sprite {
    std::string name = shape.value(part, "");
    if (name.empty()) return {};
    auto it = byName.find(name);
    if (it == byName.end()) throw SampleError(file, 0, "bubble shape names an unknown sprite '" + name + "'");
    return it->second;
  };
  auto put = [](Json& entry, const std::string& idKey, const std::string& urlKey, const std::string& keyKey,
                const Sprite& s) {
    entry[idKey] = s.id;
    entry[urlKey] = s.url;
    entry[keyKey] = s.key;
  };

  const Json& shapes = source.at("templates");
  const Json& sizes = source.at("sizes");
  const Json& positions = source.at("positions");
  const Json& variations = source.at("variations");
  Sprite tag = sprite(source, "tag");
  for (const char* name : kTemplates) {
    // This check must come before shapes[name], since indexing a const Json by a missing key is
    // undefined.
    if (!shapes.contains(name)) throw SampleError(file, 0, std::string("no bubble shape for the template ") + name);
    const Json& shape = shapes[name];
    Json group = Json::object();
    for (const char* variationName : kVariations) {
      const Json& variation = variations.at(variationName);
      bool emoticon = variation.value("emoticon", false);
      bool reverse = variation.value("reverse", false);
      double stretch = Number(variation, "height_scale", 1);
      Json entries = Json::array();
      for (auto& size : sizes) {
        double width = Number(size, "width") * Number(shape, "width_scale", 1);
        double height = Number(size, "height") * stretch * Number(shape, "height_scale", 1);
        double pad = Number(shape, "padding", 28);
        for (auto& position : positions) {
          Json e;
          e["size"] = size.at("size");
          e["pos"] = position.at("pos");
          // Room for the emoticon is taken from the side it sits on.
          double emoticonRoom = emoticon ? Number(source, "emoticon_size", 96) * 0.8 : 0;
          // With the fallbacks of 28 and 96, an emoticon on the left gives 28 + 76.8 = 104.8 on
          // that side and 28 on the other.
          e["textarea_left"] = Rounded(pad + (emoticon && !reverse ? emoticonRoom : 0));
          e["textarea_right"] = Rounded(pad + (emoticon && reverse ? emoticonRoom : 0));
          e["textarea_top"] = Rounded(pad * 0.8);
          e["textarea_bottom"] = Rounded(pad * 0.8);
          // A position names the face that the bubble speaks for and the height of the bubble's lower
          // edge: the bubble keeps inside the screen whatever its size, and its tail reaches for the face.
          double faceX = Number(position, "face_x");
          // How far the centre may move before an edge leaves the screen: a width of 400 in a half
          // screen of 440 leaves 440 - 200 = 240. A bubble wider than the screen gets 0 and stays
          // centred, which also keeps the clamp's lower bound from passing its upper one.
          double room = std::max(0.0, Number(source, "screen_half_width", 440) - width / 2);
          double bubbleX = std::clamp(faceX, -room, room);
          // The tail makes up for what the clamp took away, but stops tail_margin short of the
          // bubble's edge. With width 400, a face at 300 puts the bubble at 240 and the tail at
          // 60, within the reach of 200 - 70 = 130.
          double tailReach = std::max(0.0, width / 2 - Number(shape, "tail_margin", 70));
          double tailOffset = std::clamp(faceX - bubbleX, -tailReach, tailReach);
          e["pos_x"] = Rounded(bubbleX);
          // Or the height of its middle, for a place that holds bubbles of every size alike.
          // A tall bubble grows down from the ceiling rather than into the top bar.
          double ceiling = Number(position, "ceiling", Number(source, "ceiling", 1e9));
          // With bottom 100, height 500 and ceiling 300, the middle would be 350, but the ceiling
          // allows 300 - 250 = 50, so the lower edge sinks to -200. The fallback of 1e9 amounts to
          // no ceiling.
          e["pos_y"] = Rounded(position.contains("middle")
                                   ? Number(position, "middle")
                                   : std::min(Number(position, "bottom") + height / 2, ceiling - height / 2));
          bool tailed = position.value("tail", true);
          put(e, "bubble_sprite_id", "bubble_sprite_url", "bubble_sprite_key", sprite(shape, "body"));
          put(e, "outline_sprite_id", "outline_sprite_url", "outline_sprite_key", sprite(shape, "outline"));
          e["scale_x"] = Number(position, "flip", 0) > 0 ? -1 : 1;
          e["scale_y"] = 1;
          Sprite noTail;
          put(e, "tail_sprite_id", "tail_sprite_url", "tail_sprite_key", tailed ? sprite(shape, "tail") : noTail);
          put(e, "tail_outline_sprite_id", "tail_outline_sprite_url", "tail_outline_sprite_key",
              tailed ? sprite(shape, "tail_outline") : noTail);
          double tailX = tailOffset;
          double tailY = -height / 2 - Number(shape, "tail_drop", 18);
          e["tail_pos_x"] = Rounded(tailX);
          e["tail_pos_y"] = Rounded(tailY);
          e["tail_scale_x"] = tailOffset < 0 ? -1 : 1;
          e["tail_scale_y"] = 1;
          put(e, "reverse_tail_sprite_id", "reversed_tail_sprite_url", "reversed_tail_sprite_key",
              tailed ? sprite(shape, "tail") : noTail);
          put(e, "reverse_tail_outline_sprite_id", "reverse_tail_outline_sprite_url", "reverse_tail_outline_sprite_key",
              tailed ? sprite(shape, "tail_outline") : noTail);
          // The mirror image of the tail: same height, opposite offset and opposite flip. At an
          // offset of 0 the tail is unflipped and this one is flipped.
          e["reverse_tail_pos_x"] = Rounded(-tailX);
          e["reverse_tail_pos_y"] = Rounded(tailY);
          e["reverse_tail_scale_x"] = tailOffset < 0 ? 1 : -1;
          e["reverse_tail_scale_y"] = 1;
          double emoticonSize = emoticon ? Number(source, "emoticon_size", 96) : 0;
          // The emoticon's centre lies 0.3 of its size inside the edge: width 400 and size 96 give
          // 200 - 28.8 = 171.2. It is negative unless reversed, which matches the side where the
          // text gave up room.
          double emoticonX = (width / 2 - emoticonSize * 0.3) * (reverse ? 1 : -1);
          e["emoticon_pos_x"] = Rounded(emoticonX);
          e["emoticon_pos_y"] = Rounded(height / 2);
          e["emoticon_scale_x"] = 1;
          e["emoticon_scale_y"] = 1;
          e["emoticon_width"] = static_cast<int>(emoticonSize);
          e["emoticon_height"] = static_cast<int>(emoticonSize);
          e["font_color"] = shape.value("font_color", "2B2233");
          e["fill_color"] = shape.value("fill_color", "FFFFFF");
          e["outline_color"] = shape.value("outline_color", "3A2F4A");
          e["custom_size_x"] = Rounded(width);
          e["custom_size_y"] = Rounded(height);
          if (shape.value("name_tag", true)) {
            put(e, "tag_sprite_id", "tag_sprite_url", "tag_sprite_key", tag);
            e["tag_pos_x"] = Rounded(-width / 2 + Number(source, "tag_inset", 90));
            e["tag_pos_y"] = Rounded(height / 2 + 6);
          }
          entries.push_back(std::move(e));
        }
      }
      group[variationName] = std::move(entries);
    }
    out.set[name] = std::move(group);
  }
  return out;
}

}  // namespace server
