/*
 * Reads motion files into clips and plays them onto a model. ParseMotion checks the text and
 * builds curves whose times strictly rise; MotionCurve::Sample relies on that order to find the
 * two points around a time. MotionClip::Apply samples each curve and passes the value to the model
 * with the caller's weight. Curves keep names instead of indices, so one clip can serve different
 * models.
 */
#include "engine/rig/MotionClip.h"

#include <algorithm>

#include "engine/rig/JsonRead.h"
#include "engine/rig/Model.h"

namespace engine::rig {
namespace {

constexpr size_t kMaxMotionBytes = 4u << 20;
constexpr size_t kMaxCurves = 1024;
// Points of one curve; the flat list in the file holds two numbers for each, so up to 8192.
constexpr size_t kMaxPoints = 4096;
constexpr float kMaxDuration = 3600;

using json::Fail;
using json::Field;
using json::Float;
using json::Text;

ParameterBlend BlendOf(const std::string& name, const std::string& where) {
  if (name == "override") return ParameterBlend::Override;
  if (name == "add") return ParameterBlend::Add;
  if (name == "multiply") return ParameterBlend::Multiply;
  Fail("{} has the unknown blend \"{}\"", where, name);
}

Interpolation InterpolationOf(const std::string& name, const std::string& where) {
  if (name == "linear") return Interpolation::Linear;
  if (name == "step") return Interpolation::Step;
  if (name == "smooth") return Interpolation::Smooth;
  Fail("{} has the unknown interpolation \"{}\"", where, name);
}

}  // namespace

// With times 0, 1, 3 and values 0, 10, 30, time 1.5 lies a quarter of the way from the second
// point to the third: linear gives 15, step gives 10, and smooth turns 0.25 into 0.15625 and gives
// 13.125.
float MotionCurve::Sample(float time) const {
  if (times.empty()) return 0;
  if (time <= times.front()) return values.front();
  if (time >= times.back()) return values.back();
  // The two returns above leave a time strictly inside the curve, so `next` is at least 1 and
  // never the end. A time exactly on a point takes that point as `prev`.
  auto next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
  auto prev = next - 1;
  float t = (time - times[prev]) / (times[next] - times[prev]);
  switch (interpolation) {
    case Interpolation::Step:
      return values[prev];
    case Interpolation::Smooth:
      t = t * t * (3 - 2 * t);
      break;
    case Interpolation::Linear:
      break;
  }
  return values[prev] + (values[next] - values[prev]) * t;
}

// Takes time and weight as given: looping, duration and fades are not looked at here, so a time
// past the last point holds the last value.
void MotionClip::Apply(Model& model, float time, float weight) const {
  if (weight <= 0) return;
  for (auto& curve : curves) {
    float value = curve.Sample(time);
    if (curve.target == MotionCurve::Target::Parameter) {
      int index = model.data().ParameterIndex(curve.id);
      if (index >= 0) model.SetParameter(index, value, curve.blend, weight);
    } else {
      int index = model.data().PartIndex(curve.id);
      // A part curve's blend is not passed on; only the value and the weight are.
      if (index >= 0) model.SetPartOpacity(index, value, weight);
    }
  }
}

ClipPtr ParseMotion(std::string_view text, std::string name, std::string* error) {
  auto clip = std::make_shared<MotionClip>();
  clip->name = std::move(name);
  try {
    if (text.size() > kMaxMotionBytes) Fail("the file is larger than {} bytes", kMaxMotionBytes);
    std::string parseError;
    auto root = ParseJson(text, &parseError);
    if (!root) Fail("not JSON: {}", parseError);
    auto& j = *root;
    if (!j.is_object()) Fail("the file must hold an object");
    int version = json::Index(Field(j, "version", "the file"), "version");
    if (version > kMotionFormatVersion)
      Fail("version {} is newer than this program reads ({})", version, kMotionFormatVersion);
    clip->duration = Float(Field(j, "duration", "the file"), "duration");
    if (clip->duration <= 0 || clip->duration > kMaxDuration) Fail("duration must be above 0 and at most an hour");
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) Fail("loop must be true or false");
      clip->loop = j["loop"].get<bool>();
    }
    // A negative fade time becomes 0 instead of failing the file.
    if (j.contains("fadeIn")) clip->fadeIn = std::max(0.0f, Float(j["fadeIn"], "fadeIn"));
    if (j.contains("fadeOut")) clip->fadeOut = std::max(0.0f, Float(j["fadeOut"], "fadeOut"));
    auto& curves = Field(j, "curves", "the file");
    if (!curves.is_array() || curves.size() > kMaxCurves) Fail("\"curves\" must be a list of up to {}", kMaxCurves);
    for (size_t i = 0; i < curves.size(); ++i) {
      auto where = fmt::format("curves[{}]", i);
      auto& c = curves[i];
      MotionCurve curve;
      auto target = c.contains("target") ? Text(c["target"], where) : std::string("parameter");
      if (target == "parameter")
        curve.target = MotionCurve::Target::Parameter;
      else if (target == "part")
        curve.target = MotionCurve::Target::PartOpacity;
      else
        Fail("{} has the unknown target \"{}\"", where, target);
      // The id is not checked against any model, since none is known here; Apply passes over what
      // it cannot find.
      curve.id = Text(Field(c, "id", where), where + ".id");
      if (c.contains("blend")) curve.blend = BlendOf(Text(c["blend"], where), where);
      if (c.contains("interpolation")) curve.interpolation = InterpolationOf(Text(c["interpolation"], where), where);
      auto& points = Field(c, "points", where);
      if (!points.is_array() || points.empty() || points.size() % 2 || points.size() > 2 * kMaxPoints)
        Fail("{}.points must hold time, value pairs", where);
      for (size_t p = 0; p < points.size(); p += 2) {
        float t = Float(points[p], where + ".points");
        // Equal times are refused too, as Sample divides by the difference between neighbours: 0,
        // 0.5, 0.5 fails.
        if (!curve.times.empty() && t <= curve.times.back()) Fail("{}.points must rise in time", where);
        curve.times.push_back(t);
        curve.values.push_back(Float(points[p + 1], where + ".points"));
      }
      clip->curves.push_back(std::move(curve));
    }
  } catch (const json::Error& e) {
    if (error) *error = fmt::format("{}: {}", clip->name, e.what());
    return nullptr;
  }
  return clip;
}

}  // namespace engine::rig
