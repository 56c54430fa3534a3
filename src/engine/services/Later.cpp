#include "engine/services/Later.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine::services::detail {
namespace {

struct Queue {
  struct Item {
    double due;
    long long firstFrame;  // never the frame that queued it
    std::function<void()> work;
  };
  std::vector<Item> items;

  void Run() {
    double now = Time().unscaledTime;
    long long frame = Time().frameCount;
    // Work may queue more; that waits for a later frame.
    std::vector<Item> due, waiting;
    for (auto& item : items) (item.due > now || item.firstFrame > frame ? waiting : due).push_back(std::move(item));
    items = std::move(waiting);
    for (auto& item : due) {
      try {
        item.work();
      } catch (...) {
        log::Exception("service delivery", std::current_exception());
      }
    }
  }
};

// One queue a runtime; the hook owns it, so it ends with the runtime.
Queue& Current() {
  static std::weak_ptr<Queue> current;
  static const Runtime* owner = nullptr;
  Runtime& runtime = Runtime::Current();
  if (auto queue = current.lock(); queue && owner == &runtime) return *queue;
  auto queue = std::make_shared<Queue>();
  runtime.AddHook(Stage::Completions, [queue] { queue->Run(); });
  current = queue;
  owner = &runtime;
  return *queue;
}

}  // namespace

void Later(float seconds, std::function<void()> work) {
  auto& queue = Current();
  const FrameTime& time = Time();
  queue.items.push_back({time.unscaledTime + std::max(0.0f, seconds), time.frameCount + 1, std::move(work)});
}

}  // namespace engine::services::detail
