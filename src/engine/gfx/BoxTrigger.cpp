/*
 * Tests enabled boxes pairwise for overlap of their world bounds and tells listeners on both nodes
 * when a contact begins or ends. Enabling a box hooks the tick into the current runtime and
 * registers the box; the tick then compares registered pairs with the contacts remembered in
 * touching_. Both boxes of a contact hold a reference to each other, so the two lists must change
 * together. Disabling a box ends its contacts right away, without waiting for a tick.
 */
#include "engine/gfx/BoxTrigger.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/gfx/internal/Registry.h"
#include "engine/scene/Runtime.h"

namespace engine::gfx {

// Finds the contacts that began and ended, once a frame, after the tweens have moved things.
class TriggerWorld {
 public:
  static void EnsureHooked() {
    if (!Runtime::Exists()) return;
    static std::weak_ptr<const void> hookedRuntime;
    auto life = Runtime::Current().sceneRoot().Lifetime();
    // Neither owner ordering before the other means both pointers share one lifetime, so this
    // runtime already has the hook; a second one would run Tick twice a frame. A new runtime gets
    // its own.
    if (!hookedRuntime.expired() && !hookedRuntime.owner_before(life) && !life.owner_before(hookedRuntime)) return;
    hookedRuntime = life;
    Runtime::Current().AddHook(Stage::Tweens, [] { Tick(); });
  }

  static void Tick() {
    // A copy, since listeners may enable or disable boxes and so change the registry during the
    // loop.
    std::vector<Ref<BoxTrigger>> boxes(internal::Boxes().begin(), internal::Boxes().end());
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        // Fetched anew for each pair, as a listener told earlier may have destroyed or disabled
        // either box.
        BoxTrigger* a = boxes[i].Get();
        BoxTrigger* b = boxes[j].Get();
        if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
        bool overlap = Overlaps(a->WorldBounds(), b->WorldBounds());
        bool touching = Touching(*a, *b);
        if (overlap && !touching) {
          // Recorded on both sides before anyone is told, so a Leave run from a listener already
          // finds this contact.
          a->touching_.emplace_back(b);
          b->touching_.emplace_back(a);
          Tell(*a, *b, true);
          if (boxes[j]) Tell(*b, *a, true);
        } else if (!overlap && touching) {
          Part(*a, *b);
        }
      }
  }

  // Ends the contact between the two, telling both.
  static void Part(BoxTrigger& a, BoxTrigger& b) {
    Forget(a, b);
    Forget(b, a);
    Ref<BoxTrigger> keepB(b);
    Tell(a, b, false);
    if (keepB) Tell(b, a, false);
  }

  static void Leave(BoxTrigger& box) {
    // Taken out first, so listeners that change contacts cannot disturb the loop.
    auto touching = std::move(box.touching_);
    box.touching_.clear();
    Ref<BoxTrigger> self(box);
    for (auto& other : touching) {
      if (!other || !self) continue;
      Forget(*other, box);
      Tell(box, *other, false);
      if (other && self) Tell(*other, box, false);
    }
  }

 private:
  static bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: boxes spanning 0..2 and 2..4 only share an edge and do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  static bool Touching(const BoxTrigger& a, const BoxTrigger& b) {
    return std::any_of(a.touching_.begin(), a.touching_.end(), [&b](auto& r) { return r.Get() == &b; });
  }
  static void Forget(BoxTrigger& from, const BoxTrigger& other) {
    // Also sweeps out references to boxes that are gone.
    std::erase_if(from.touching_, [&other](auto& r) { return !r || r.Get() == &other; });
  }
  static void Tell(BoxTrigger& box, BoxTrigger& other, bool enter) {
    Ref<BoxTrigger> keep(other);
    for (auto& component : box.node().GetAll<Component>()) {
      if (!component || !keep) return;
      if (auto* listener = dynamic_cast<TriggerListener*>(component.Get())) {
        if (!component->IsActiveAndEnabled()) continue;
        try {
          if (enter)
            listener->OnTriggerEnter(other);
          else
            listener->OnTriggerExit(other);
        } catch (...) {
          log::Exception(enter ? "OnTriggerEnter" : "OnTriggerExit", std::current_exception());
        }
      }
    }
  }
};

// The upright rectangle around the four transformed corners, so a 2 x 2 box turned 45 degrees
// counts as about 2.83 x 2.83.
Rect BoxTrigger::WorldBounds() const {
  glm::mat4 m = node().WorldMatrix();
  glm::vec2 half = size * 0.5f;
  glm::vec2 lo{1e30f}, hi{-1e30f};
  for (glm::vec2 corner :
       {center - half, center + glm::vec2(half.x, -half.y), center + half, center + glm::vec2(-half.x, half.y)}) {
    glm::vec2 p(m * glm::vec4(corner, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void BoxTrigger::OnEnable() {
  TriggerWorld::EnsureHooked();
  internal::Register(internal::Boxes(), this);
}

void BoxTrigger::OnDisable() {
  internal::Unregister(internal::Boxes(), this);
  TriggerWorld::Leave(*this);
}

void BoxTrigger::OnDestroy() { internal::Unregister(internal::Boxes(), this); }

}  // namespace engine::gfx
