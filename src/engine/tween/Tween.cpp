/*
 * Animates values over time through getters and setters, singly or as parts of sequences. Once a
 * frame the manager's Tick advances its tweens; Advance adds the frame time and calls Render,
 * which turns an absolute time into a loop and a progress and hands them through ApplyLoop to the
 * subclass's Apply. A sequence's Apply calls Render on its parts in turn, so Render must cope with
 * times that jump or run backwards. The manager owns free tweens, and a sequence owns its parts.
 * Callbacks may kill tweens or destroy targets, so state is checked again after them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine::tween {

// --- Tween

Tween::Tween(const Object& target, float duration)
    : target_(&target), targetLife_(target.Lifetime()), duration_(std::max(0.0f, duration)) {}

Tween::~Tween() = default;

// Waited once, before the first loop, not before each one.
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

// Any negative count means endless and is kept as -1; 0 becomes 1.
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  ignoreTimeScale_ = ignore;
  return *this;
}

Tween& Tween::OnStart(Callback action) {
  onStart_ = std::move(action);
  return *this;
}

Tween& Tween::OnUpdate(Callback action) {
  onUpdate_ = std::move(action);
  return *this;
}

Tween& Tween::OnComplete(Callback action) {
  onComplete_ = std::move(action);
  return *this;
}

// When Complete() runs to the end, completed_ is set and the tween counts as finished, not killed.
// If it could not, for instance because the target is gone, the tween is marked killed instead.
void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) Complete();
  killed_ = !completed_;
}

void Tween::Pause() { paused_ = true; }
void Tween::Play() { paused_ = false; }

// A finite tween is rendered at its total time, so it begins if it has not yet, and its callbacks
// run as in normal play. An endless one has no such time and takes its own path below. In the
// second loop of a yo-yo that path ends at the start value, since that loop runs backwards.
void Tween::Complete() {
  if (!IsActive() || !TargetAlive()) return;
  if (loops_ >= 0) {
    Render(TotalTime());
    return;
  }
  // An endless tween ends at the end of the loop it is in.
  if (!begun_) {
    begun_ = true;
    Begin();
    onStart_();
    if (!IsActive() || !TargetAlive()) return;
  }
  ApplyLoop(lastLoop_, 1);
  onUpdate_();
  completed_ = true;
  onComplete_();
}

// A delay of 1, a duration of 2 and three loops give 7 seconds.
float Tween::TotalTime() const {
  if (loops_ < 0) return std::numeric_limits<float>::infinity();
  return delay_ + duration_ * static_cast<float>(loops_);
}

// Odd yo-yo loops mirror the progress before easing, so the curve itself is retraced: 0.25 into
// loop 1 shows the same value as 0.75 into loop 0. Only Incremental passes on the loop number,
// which shifts the range; the others pass 0.
void Tween::ApplyLoop(int loop, float progress) {
  bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  Apply(Evaluate(ease_, backwards ? 1 - progress : progress), loopType_ == LoopType::Incremental ? loop : 0);
}

// time is absolute and includes the delay. Returns true while there is more to play. killed_ is
// final, whereas completed_ can be undone by an earlier time.
bool Tween::Render(float time) {
  if (killed_) return false;
  if (!TargetAlive()) {
    killed_ = true;
    return false;
  }
  // A sequence may take a finished part back to an earlier time (a new loop, a yo-yo).
  if (completed_) {
    // At or past the end a finished tween does nothing, so onComplete_ is not run again by each
    // later frame of a sequence.
    if (time >= TotalTime()) return false;
    completed_ = false;
  }
  elapsed_ = time;
  if (time < delay_) {
    // Taken back into its delay, a begun tween shows its start value. One that has not begun
    // leaves the target alone, as no start value has been read.
    if (begun_) ApplyLoop(0, 0);
    return true;
  }
  if (!begun_) {
    // Begin() runs here, not at creation, so after a delay the start value is whatever the target
    // holds by then. It runs once; later loops and replays keep that start.
    begun_ = true;
    Begin();
    onStart_();
    if (!IsActive() || !TargetAlive()) return false;
  }
  float t = time - delay_;
  // Frame times add up in steps that rarely meet the end exactly.
  constexpr float kSlack = 1e-4f;
  bool done = loops_ >= 0 && (duration_ <= 0 || t >= duration_ * static_cast<float>(loops_) - kSlack);
  int loop;
  float progress;
  if (done) {
    loop = loops_ - 1;
    progress = 1;
  } else if (duration_ <= 0) {  // endless and empty: nothing moves
    loop = 0;
    progress = 1;
  } else {
    // With a duration of 0.5, t = 1.2 gives loop 2 and progress (1.2 - 1.0) / 0.5 = 0.4.
    loop = static_cast<int>(t / duration_);
    progress = (t - static_cast<float>(loop) * duration_) / duration_;
  }
  // Finish the loop that was passed over, so a sequence's callbacks near its end still run.
  if (loop > lastLoop_) ApplyLoop(lastLoop_, 1);
  // Complete() also reads this to know which loop an endless tween is in. A step from loop 0
  // straight to loop 3 finishes loop 0 and then shows loop 3.
  lastLoop_ = loop;
  ApplyLoop(loop, progress);
  onUpdate_();
  // The setter or onUpdate_ may have killed the tween or its target; onComplete_ must not follow
  // then.
  if (!IsActive() || !TargetAlive()) return false;
  if (!done) return true;
  completed_ = true;
  onComplete_();
  return false;
}

// The target is checked before the pause, so a paused tween whose target has gone is still
// dropped. While paused, elapsed_ stands still and play resumes from the same point.
bool Tween::Advance(float seconds) {
  if (!IsActive()) return false;
  if (!TargetAlive()) {
    killed_ = true;
    return false;
  }
  if (paused_) return true;
  return Render(elapsed_ + seconds);
}

// --- values through a getter and a setter

namespace {

// t is not clamped: an eased value outside 0 to 1 carries the result past a or b.
template <class T>
T Lerp(T a, T b, float t) {
  return a + (b - a) * t;
}
template <>
int Lerp<int>(int a, int b, float t) {
  // Rounded to the nearest whole number, so 0 to 10 at 0.26 gives 3. The difference is taken in
  // double because b - a could overflow an int.
  return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}

// Reads the value once, at Begin, and from then on only writes it, so a change made from elsewhere
// during the tween is overwritten by the next step.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(const Object& target, std::function<T()> get, std::function<void(T)> set, T end, float duration)
      : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

 private:
  void Begin() override {
    start_ = get_();
    // For a relative tween end_ is an offset: a start of 10 and an end of 5 go to 15.
    to_ = relative_ ? start_ + end_ : end_;
  }
  void Apply(float eased, int completedLoops) override {
    if (completedLoops == 0) {
      set_(Lerp(start_, to_, eased));
      return;
    }
    // Incremental: each loop starts where the one before ended.
    T step = to_ - start_;
    // From 0 to 10, the third loop (completedLoops = 2) runs from 20 to 30.
    T from = start_ + step * static_cast<float>(completedLoops);
    set_(Lerp(from, from + step, eased));
  }

  std::function<T()> get_;
  std::function<void(T)> set_;
  T end_;
  T start_{};
  T to_{};
};

// For int the loop offset is multiplied in whole numbers instead of passing through float. With no
// completed loops it reduces to start_ and to_, so it needs no separate case.
template <>
void ValueTween<int>::Apply(float eased, int completedLoops) {
  int step = to_ - start_;
  int from = start_ + step * completedLoops;
  set_(Lerp(from, from + step, eased));
}

// The returned reference is to a heap object, so it holds while the manager's list grows, but only
// until the tween ends and a Tick erases it.
Tween& Adopt(std::unique_ptr<Tween> tween) { return Manager::Current().Adopt(std::move(tween)); }

// An offset from the start value that depends on the progress alone: punches and shakes.
class OffsetTween final : public Tween {
 public:
  using Offset = std::function<glm::vec3(float)>;
  OffsetTween(Node& node, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float duration,
              std::function<Offset()> prepare)
      : Tween(node, duration), get_(std::move(get)), set_(std::move(set)), prepare_(std::move(prepare)) {
    // The offset functions carry their own fall-off, so progress reaches them unbent unless the
    // caller sets another ease.
    ease_ = Ease::Linear;
  }

 private:
  void Begin() override {
    start_ = get_();
    // Built when the tween begins, so a shake draws its random points then and repeats the same
    // path in every loop.
    offset_ = prepare_();
  }
  // The loop number is ignored: an offset always counts from the first start value and never
  // builds up.
  void Apply(float eased, int) override { set_(start_ + offset_(eased)); }

  std::function<glm::vec3()> get_;
  std::function<void(glm::vec3)> set_;
  std::function<Offset()> prepare_;
  Offset offset_;
  glm::vec3 start_{};
};

// Swings out along the punch and back, `vibrato` half swings with a linearly falling amplitude; the
// swings past the start are scaled by the elasticity.
OffsetTween::Offset PunchOffset(glm::vec3 punch, int vibrato, float elasticity) {
  // With vibrato 4 and elasticity 0.5, the first peak is at t = 0.125, at 0.875 of the punch; the
  // next, at t = 0.375, lies on the other side at 0.5 * 0.625 = 0.3125. The factor 1 - t is zero
  // at the end, so the value lands on the start.
  float halfSwings = static_cast<float>(std::max(1, vibrato));
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return [=](float t) {
    float wave = std::sin(t * halfSwings * std::numbers::pi_v<float>);
    if (wave < 0) wave *= elasticity;
    return punch * (wave * (1 - t));
  };
}

// Random points around the start with falling strength, each turned roughly away from the one before
// (within `randomness` degrees), joined by straight lines and ending at the start.
OffsetTween::Offset ShakeOffset(float duration, glm::vec3 strength, int vibrato, float randomness) {
  // vibrato is points per second here: 10 over half a second makes 5 points, and there is always
  // at least one.
  int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(1, vibrato)) * duration)));
  std::vector<glm::vec3> points;
  points.reserve(count + 2);
  points.emplace_back(0);
  auto& random = Chance();
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    // For 5 points the strength falls 1, 0.8, 0.6, 0.4, 0.2, and the closing zero point completes
    // the descent.
    float decay = 1 - static_cast<float>(i) / static_cast<float>(count);
    if (i > 0) angle += 180 + random.Range(-randomness, randomness);
    float radians = glm::radians(angle);
    float zSign = random.Value() < 0.5f ? -1.0f : 1.0f;
    // strength scales each axis on its own, so a zero z keeps the shake in the plane.
    points.emplace_back(glm::vec3(std::cos(radians), std::sin(radians), zSign) * strength * decay);
  }
  points.emplace_back(0);
  return [points = std::move(points)](float t) {
    float at = t * static_cast<float>(points.size() - 1);
    // At t = 1 with 7 points, at is 6; holding i at 5 keeps i + 1 inside the list, and the
    // remaining fraction of 1 gives the last point.
    size_t i = std::min(points.size() - 2, static_cast<size_t>(at));
    return Lerp(points[i], points[i + 1], at - static_cast<float>(i));
  };
}

}  // namespace

// The target decides how long the tween lives. get and set are called only after it is found
// alive, so whatever they refer to must live at least as long as the target.
template <class T>
Tween& To(const Object& target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  return Adopt(std::make_unique<ValueTween<T>>(target, std::move(get), std::move(set), end, duration));
}
// The template's body is visible only in this source file, so other files can link only against
// the types instantiated here; a new value type needs its own line.
template Tween& To<float>(const Object&, std::function<float()>, std::function<void(float)>, float, float);
template Tween& To<int>(const Object&, std::function<int()>, std::function<void(int)>, int, float);
template Tween& To<glm::vec2>(const Object&, std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2,
                              float);
template Tween& To<glm::vec3>(const Object&, std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3,
                              float);
template Tween& To<glm::vec4>(const Object&, std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4,
                              float);

// --- transforms

Tween& Move(Node& node, glm::vec3 world, float duration) {
  // Start and end are world positions and each step sets a world position, so a parent that moves
  // meanwhile does not bend the path.
  return To<glm::vec3>(
      node, [&node] { return node.WorldPosition(); }, [&node](glm::vec3 p) { node.SetWorldPosition(p); }, world,
      duration);
}

Tween& MoveLocal(Node& node, glm::vec3 local, float duration) {
  return To<glm::vec3>(
      node, [&node] { return node.localPosition(); }, [&node](glm::vec3 p) { node.SetLocalPosition(p); }, local,
      duration);
}

Tween& MoveLocalX(Node& node, float x, float duration) {
  return To<float>(
      node, [&node] { return node.localPosition().x; },
      [&node](float v) {
        // The other axes are read afresh at each step, so an x and a y tween can run on the same
        // node together.
        auto p = node.localPosition();
        p.x = v;
        node.SetLocalPosition(p);
      },
      x, duration);
}

Tween& MoveLocalY(Node& node, float y, float duration) {
  return To<float>(
      node, [&node] { return node.localPosition().y; },
      [&node](float v) {
        auto p = node.localPosition();
        p.y = v;
        node.SetLocalPosition(p);
      },
      y, duration);
}

Tween& MoveAnchored(Node& node, glm::vec2 anchored, float duration) {
  return To<glm::vec2>(
      node, [&node] { return node.rect().anchoredPosition; }, [&node](glm::vec2 p) { node.SetAnchoredPosition(p); },
      anchored, duration);
}

Tween& Scale(Node& node, glm::vec3 scale, float duration) {
  return To<glm::vec3>(
      node, [&node] { return node.localScale(); }, [&node](glm::vec3 s) { node.SetLocalScale(s); }, scale, duration);
}

Tween& Scale(Node& node, float scale, float duration) { return Scale(node, glm::vec3(scale), duration); }

// The three angles are interpolated as plain numbers, with no search for the shorter way: from 350
// to 10 the node turns back through 180.
Tween& Rotate(Node& node, glm::vec3 localEulerDegrees, float duration) {
  return To<glm::vec3>(
      node, [&node] { return node.localEulerAngles(); }, [&node](glm::vec3 r) { node.SetLocalEulerAngles(r); },
      localEulerDegrees, duration);
}

Tween& SizeDelta(Node& node, glm::vec2 size, float duration) {
  return To<glm::vec2>(
      node, [&node] { return node.rect().sizeDelta; }, [&node](glm::vec2 s) { node.SetSizeDelta(s); }, size, duration);
}

namespace {

// These getters and setters hold the node by reference, which is sound only because the same node
// is the tween's target and is checked before each use.
std::function<glm::vec3()> GetPosition(Node& node) {
  return [&node] { return node.localPosition(); };
}
std::function<void(glm::vec3)> SetPosition(Node& node) {
  return [&node](glm::vec3 p) { node.SetLocalPosition(p); };
}
std::function<glm::vec3()> GetScale(Node& node) {
  return [&node] { return node.localScale(); };
}
std::function<void(glm::vec3)> SetScale(Node& node) {
  return [&node](glm::vec3 s) { node.SetLocalScale(s); };
}
std::function<glm::vec3()> GetRotation(Node& node) {
  return [&node] { return node.localEulerAngles(); };
}
std::function<void(glm::vec3)> SetRotation(Node& node) {
  return [&node](glm::vec3 r) { node.SetLocalEulerAngles(r); };
}

Tween& Punch(Node& node, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 punch,
             float duration, int vibrato, float elasticity) {
  // The arguments are captured by value, since the lambda runs at Begin, long after this call has
  // returned.
  return Adopt(std::make_unique<OffsetTween>(node, std::move(get), std::move(set), duration,
                                             [=] { return PunchOffset(punch, vibrato, elasticity); }));
}

Tween& Shake(Node& node, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float duration,
             glm::vec3 strength, int vibrato, float randomness) {
  // duration is needed twice: by the tween for its length and by the offset to work out the number
  // of points.
  return Adopt(std::make_unique<OffsetTween>(node, std::move(get), std::move(set), duration,
                                             [=] { return ShakeOffset(duration, strength, vibrato, randomness); }));
}

}  // namespace

Tween& PunchPosition(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(node, GetPosition(node), SetPosition(node), punch, duration, vibrato, elasticity);
}

Tween& PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(node, GetScale(node), SetScale(node), punch, duration, vibrato, elasticity);
}

Tween& PunchRotation(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(node, GetRotation(node), SetRotation(node), punch, duration, vibrato, elasticity);
}

Tween& ShakePosition(Node& node, float duration, glm::vec3 strength, int vibrato, float randomness) {
  return Shake(node, GetPosition(node), SetPosition(node), duration, strength, vibrato, randomness);
}

Tween& ShakeRotation(Node& node, float duration, glm::vec3 strength, int vibrato, float randomness) {
  return Shake(node, GetRotation(node), SetRotation(node), duration, strength, vibrato, randomness);
}

// --- sequences

SequenceTween::SequenceTween(const Object& target) : Tween(target, 0) { ease_ = Ease::Linear; }

// The cast is sound because Adopt returns the very object it was given.
SequenceTween& Sequence(const Object& target) {
  return static_cast<SequenceTween&>(Adopt(std::make_unique<SequenceTween>(target)));
}

// Moves the tween out of the manager, which then no longer ticks it; from here on only Show drives
// it. The part's length is read now, so its delay and loops must be set before it is added.
SequenceTween& SequenceTween::Add(float at, Tween& tween) {
  auto owned = Manager::Current().Release(tween);
  if (!owned) {
    log::Warning("a tween can be part of one sequence only");
    return *this;
  }
  if (owned->loops_ < 0) {
    log::Warning("an endless tween inside a sequence plays once");
    // An endless part would give the sequence an infinite duration, and no later Append could be
    // placed.
    owned->loops_ = 1;
  }
  owned->owned_ = true;
  lastStart_ = at;
  duration_ = std::max(duration_, at + owned->TotalTime());
  parts_.push_back(Part{at, std::move(owned), {}, false});
  return *this;
}

// Append A (1 s), Append B (1 s), Join C (2 s): A starts at 0, B and C at 1, and the sequence
// lasts 3, where the next Append goes. Join follows the tween added last, even one placed by
// Insert; callbacks do not move that point.
SequenceTween& SequenceTween::Append(Tween& tween) { return Add(duration_, tween); }
SequenceTween& SequenceTween::Join(Tween& tween) { return Add(lastStart_, tween); }
SequenceTween& SequenceTween::Insert(float at, Tween& tween) { return Add(std::max(0.0f, at), tween); }

// Adds no part, only length, so the next Append starts after the gap.
SequenceTween& SequenceTween::AppendInterval(float seconds) {
  duration_ += std::max(0.0f, seconds);
  return *this;
}

SequenceTween& SequenceTween::PrependInterval(float seconds) {
  seconds = std::max(0.0f, seconds);
  // Every part moves by the same amount, so their order, and with it a sorted order_, still holds.
  for (auto& part : parts_) part.start += seconds;
  lastStart_ += seconds;
  duration_ += seconds;
  return *this;
}

SequenceTween& SequenceTween::AppendCallback(Callback action) { return InsertCallback(duration_, std::move(action)); }

SequenceTween& SequenceTween::InsertCallback(float at, Callback action) {
  at = std::max(0.0f, at);
  // A callback past the end lengthens the sequence, otherwise the position would never reach it.
  duration_ = std::max(duration_, at);
  parts_.push_back(Part{at, nullptr, std::move(action), false});
  return *this;
}

void SequenceTween::Apply(float eased, int) {
  // The sequence's own ease bends the time its parts see, so a curve that dips makes them run
  // backwards for a while.
  float position = eased * duration_;
  bool backwards = position < position_;
  if (backwards && loopType_ != LoopType::Yoyo) {
    // A new loop: everything goes back to its start, then plays forward to where the loop is.
    Show(0, true);
    // Lets the callbacks run again in the new loop. Render has already taken the old loop to its
    // end, so the callbacks still due there have had their turn.
    for (auto& part : parts_) part.called = false;
    backwards = false;
  }
  Show(position, backwards);
}

void SequenceTween::Show(float position, bool backwards) {
  position_ = position;
  // Parts are shown in the order of their start, or its reverse when going back, so that the part
  // that starts first has the last word on a value it shares with a later one.
  if (order_.size() != parts_.size()) {
    // Rebuilt only when the number of parts has changed. Parts with the same start keep the order
    // they were added in, so of two that write one value the later added wins when playing
    // forward.
    order_.resize(parts_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
      return parts_[a].start < parts_[b].start || (parts_[a].start == parts_[b].start && a < b);
    });
  }
  // A copy: an action of a part may add parts to the sequence.
  std::vector<size_t> order = order_;
  if (backwards) std::reverse(order.begin(), order.end());
  for (size_t index : order) {
    // Checked for each part, since the one before may have killed the sequence or destroyed its
    // target.
    if (!IsActive() || !TargetAlive()) return;
    Part& part = parts_[index];
    // For a part that starts at 1 and lasts 1, position 2.5 gives 1.5, clamped to 1 below, so a
    // frame that jumps over the end still completes the part.
    float local = position - part.start;
    if (part.tween) {
      // A part not reached yet is shown at its start only when the sequence goes back past it.
      if (local >= 0 || (backwards && part.tween->begun_))
        part.tween->Render(std::clamp(local, 0.0f, part.tween->TotalTime()));
    } else if (local < 0 || (backwards && local == 0)) {
      // Going back over a callback does not run it but readies it for the next forward pass.
      // Landing exactly on it counts too; otherwise one at time 0 would run only in the first loop
      // of a yo-yo.
      part.called = false;
    } else if (!part.called && !backwards) {
      part.called = true;
      part.callback();
    }
  }
}

// --- the manager

Manager& Manager::Current() {
  // Held weakly, so this does not keep the manager alive once its hook is gone. The owner is
  // compared as well, because another runtime may be current while the first one's manager still
  // exists.
  static std::weak_ptr<Manager> current;
  static const Runtime* owner = nullptr;
  Runtime& runtime = Runtime::Current();
  if (auto manager = current.lock(); manager && owner == &runtime) return *manager;
  // The hook owns the manager, so it ends with the runtime's hooks.
  auto manager = std::make_shared<Manager>();
  runtime.AddHook(Stage::Tweens, [manager] {
    const FrameTime& time = Time();
    manager->Tick(static_cast<float>(time.deltaTime), static_cast<float>(time.unscaledDeltaTime));
  });
  current = manager;
  owner = &runtime;
  return *manager;
}

Tween& Manager::Adopt(std::unique_ptr<Tween> tween) {
  tweens_.push_back(std::move(tween));
  return *tweens_.back();
}

// Leaves an empty slot instead of erasing it, so a loop walking the list by index is not
// disturbed; the next Tick removes it. Returns null for a tween not in the list, such as one
// already inside a sequence.
std::unique_ptr<Tween> Manager::Release(Tween& tween) {
  for (auto& slot : tweens_)
    if (slot.get() == &tween) return std::move(slot);
  return nullptr;
}

void Manager::Tick(float scaledDelta, float unscaledDelta) {
  // Tweens made during the tick start with the next one.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    // Points to the tween and not to its slot: a callback may add tweens, and the list then moves
    // its slots.
    Tween* tween = tweens_[i].get();
    if (!tween || !tween->IsActive()) continue;
    try {
      tween->Advance(tween->ignoreTimeScale_ ? unscaledDelta : scaledDelta);
    } catch (...) {
      // An exception from a setter or a callback stops that tween alone; the rest of the frame's
      // tweens still run.
      log::Exception("tween", std::current_exception());
      tween->killed_ = true;
    }
  }
  // Tick erases only here, after the loop, so a tween killed from a callback stays in memory until
  // that callback has returned.
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& tween) { return !tween || !tween->IsActive(); });
}

// Only sets flags, runs no callbacks and frees nothing. Parts need no flag of their own, as a
// killed sequence no longer renders them.
void Manager::KillAll() {
  for (auto& tween : tweens_)
    if (tween) tween->killed_ = true;
}

// A sequence counts as one, whatever its number of parts.
size_t Manager::Count() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& tween) { return tween && tween->IsActive(); }));
}

// Returns how many were stopped. A sequence that itself targets the object is killed whole and
// counts once; in other sequences only the parts on that object are stopped, and the rest play on.
int KillTweensOf(const Object& target, bool complete) {
  int count = 0;
  auto& tweens = Manager::Current().tweens_;
  // Completing may start new tweens, so walk by index over those there now.
  for (size_t i = 0, n = tweens.size(); i < n; ++i) {
    Tween* tween = tweens[i].get();
    if (!tween || !tween->IsActive()) continue;
    if (tween->target_ == &target) {
      tween->Kill(complete);
      ++count;
      continue;
    }
    if (auto* sequence = dynamic_cast<SequenceTween*>(tween)) {
      for (auto& part : sequence->parts_) {
        // A part that has finished this loop still counts: the sequence may play it again.
        if (!part.tween || part.tween->target_ != &target || part.tween->killed_) continue;
        // Must come before killed_ is set, since Render does nothing for a killed tween. A part
        // that has already finished is left as it is.
        if (complete) part.tween->Render(part.tween->TotalTime());
        // A part stays stopped whatever the sequence does later.
        part.tween->killed_ = true;
        ++count;
      }
    }
  }
  return count;
}

// Counts a sequence on the target and its parts on that target separately: a sequence with two
// such parts gives 3, while KillTweensOf would return 1 for it.
int CountTweensOf(const Object& target) {
  int count = 0;
  for (auto& tween : Manager::Current().tweens_) {
    if (!tween || !tween->IsActive()) continue;
    if (tween->target_ == &target) ++count;
    if (auto* sequence = dynamic_cast<SequenceTween*>(tween.get()))
      for (auto& part : sequence->parts_)
        if (part.tween && part.tween->target_ == &target && !part.tween->killed_) ++count;
  }
  return count;
}

}  // namespace engine::tween
