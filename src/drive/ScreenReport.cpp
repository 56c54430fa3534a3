/*
 * Describes the game's present state as JSON. Views, popups, nodes and sounds are read afresh on
 * each Take, while signals pass too quickly for that and are gathered by a listener between calls.
 * Taking a report empties that list, so a second reader would miss signals the first has received.
 */
#include "drive/ScreenReport.h"

#include <cmath>

#include "app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "engine/ui/View.h"

namespace Vorlane {

ScreenReport::ScreenReport(App& app) : app_(app) {
  listener_ = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
      [this](const engine::ui::Signal& signal) { signals_.push_back({signal.category, signal.name}); }));
}

// The listener captures this object, so it must not outlive it.
ScreenReport::~ScreenReport() { engine::ui::Signals::RemoveListener(listener_); }

engine::Json ScreenReport::Take() {
  auto& runtime = app_.runtime();
  engine::Json views = engine::Json::array();
  for (auto& view : engine::ui::View::Visible()) views.push_back(view->ViewName());
  engine::Json popups = engine::Json::array();
  for (auto& popup : engine::ui::Popups::Visible()) popups.push_back(popup->key);
  engine::Json nodes = engine::Json::array();
  for (auto& seen : engine::ui::SeenNodes(app_.events())) {
    // Positions and sizes are rounded to whole pixels, 10.6 to 11, each on its own.
    auto px = [](float v) { return std::lround(v); };
    nodes.push_back({{"name", seen.name},
                     {"rect", {px(seen.rect.x), px(seen.rect.y), px(seen.rect.width), px(seen.rect.height)}},
                     {"text", seen.text},
                     {"truncated", seen.truncated},
                     {"tappable", seen.tappable}});
  }
  // Signals are handed over and replaced by an empty array. Errors stay empty here because
  // Driver::Screen puts in the ones it collected.
  return engine::Json{{"time", runtime.time().time},
                      {"scene", runtime.activeScene()},
                      {"views", std::move(views)},
                      {"popups", std::move(popups)},
                      {"signals", std::exchange(signals_, engine::Json::array())},
                      {"errors", engine::Json::array()},
                      {"sounds", engine::audio::PlayingClipNames()},
                      {"nodes", std::move(nodes)}};
}

}  // namespace Vorlane
