#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"

// Values that change over time with easing. Every tween has a target object: it stops, without
// completing, when the target is destroyed, and KillTweensOf stops a target's tweens. Tweens advance in
// the frame's tween stage; a sequence runs its parts one after another (Append) or together (Join).
//
//   co_await tween::Fade(*label, 0.0f, 0.4f).SetDelay(1.0f);
//   tween::Sequence(node).Append(tween::Scale(node, 1.2f, 0.2f)).Append(tween::Scale(node, 1.0f, 0.2f));
namespace engine::tween {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InBounce,
  OutBounce,
};
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public Object {
 public:
  ~Tween() override;

  // Settings, chained; they take effect when the tween first runs.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);  // default OutQuad
  // -1 loops for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Runs on unscaled time.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  Tween& OnStart(Callback action);
  Tween& OnUpdate(Callback action);
  Tween& OnComplete(Callback action);
  // A plain callable is bound to the target: it never runs once the target is gone.
  template <std::invocable F>
    requires(!std::same_as<std::decay_t<F>, Callback>)
  Tween& OnStart(F&& action) {
    return OnStart(Callback(*target_, std::forward<F>(action)));
  }
  template <std::invocable F>
    requires(!std::same_as<std::decay_t<F>, Callback>)
  Tween& OnUpdate(F&& action) {
    return OnUpdate(Callback(*target_, std::forward<F>(action)));
  }
  template <std::invocable F>
    requires(!std::same_as<std::decay_t<F>, Callback>)
  Tween& OnComplete(F&& action) {
    return OnComplete(Callback(*target_, std::forward<F>(action)));
  }

  // Stops now. With complete, jumps to the end value and calls OnComplete first.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  // Jumps to the end (the end of the last loop; for endless loops, of the current one) and completes.
  void Complete();

  bool IsActive() const { return !killed_ && !completed_; }  // not yet completed or killed
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsComplete() const { return completed_; }
  // Whole duration of one loop, without the delay.
  float Duration() const { return duration_; }
  // Seconds run so far, the delay included.
  float Elapsed() const { return elapsed_; }
  const Object* target() const { return target_; }

 protected:
  Tween(const Object& target, float duration);
  // Called once when the tween (after its delay) first runs: read start values here.
  virtual void Begin() {}
  // Applies the eased progress of the current loop, 0 to 1; completedLoops counts only for incremental
  // loops, where each loop goes on from the end of the one before.
  virtual void Apply(float eased, int completedLoops) = 0;
  friend class SequenceTween;
  friend class Manager;
  friend int KillTweensOf(const Object&, bool);
  friend int CountTweensOf(const Object&);
  // Delay and every loop; infinite for endless loops.
  float TotalTime() const;
  // Shows the tween as it is `time` seconds after it began (delay included), calling the start,
  // update and completion actions on the way. False once it has ended.
  bool Render(float time);
  // Advances by this many seconds; false once finished.
  bool Advance(float seconds);
  bool TargetAlive() const { return !targetLife_.expired(); }
  void ApplyLoop(int loop, float progress);

  const Object* target_;
  std::weak_ptr<const void> targetLife_;
  float duration_;
  float delay_ = 0;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false;
  bool ignoreTimeScale_ = false;
  bool begun_ = false;
  bool paused_ = false;
  bool killed_ = false;
  bool completed_ = false;
  bool owned_ = false;  // driven by a sequence
  int lastLoop_ = 0;
  float elapsed_ = 0;
  Callback onStart_, onUpdate_, onComplete_;
};

// Awaiting a tween waits until it has completed or was killed.
inline WaitUntil operator co_await(Tween& tween) {
  Ref<Tween> ref(tween);
  return WaitUntil{[ref] { return !ref || !ref->IsActive(); }, true};
}

// A tween of any value through a getter and a setter.
template <class T>
Tween& To(const Object& target, std::function<T()> get, std::function<void(T)> set, T end, float duration);
extern template Tween& To<float>(const Object&, std::function<float()>, std::function<void(float)>, float, float);
extern template Tween& To<int>(const Object&, std::function<int()>, std::function<void(int)>, int, float);
extern template Tween& To<glm::vec2>(const Object&, std::function<glm::vec2()>, std::function<void(glm::vec2)>,
                                     glm::vec2, float);
extern template Tween& To<glm::vec3>(const Object&, std::function<glm::vec3()>, std::function<void(glm::vec3)>,
                                     glm::vec3, float);
extern template Tween& To<glm::vec4>(const Object&, std::function<glm::vec4()>, std::function<void(glm::vec4)>,
                                     glm::vec4, float);

// Transforms.
Tween& Move(Node& node, glm::vec3 world, float duration);
Tween& MoveLocal(Node& node, glm::vec3 local, float duration);
Tween& MoveLocalX(Node& node, float x, float duration);
Tween& MoveLocalY(Node& node, float y, float duration);
Tween& MoveAnchored(Node& node, glm::vec2 anchored, float duration);
Tween& Scale(Node& node, glm::vec3 scale, float duration);
Tween& Scale(Node& node, float scale, float duration);
Tween& Rotate(Node& node, glm::vec3 localEulerDegrees, float duration);
Tween& SizeDelta(Node& node, glm::vec2 size, float duration);
// Moves away by the punch and springs back, vibrating `vibrato` times; elasticity 0..1 says how far
// it swings past the start on the way back.
Tween& PunchPosition(Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& PunchRotation(Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Shakes around the start with decreasing strength, back at the start at the end. Randomness in degrees.
Tween& ShakePosition(Node& node, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90);
Tween& ShakeRotation(Node& node, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90);

// Anything with a colour (images, labels, sprites: `glm::vec4 color() const` and `SetColor`).
template <class T>
concept Colored = std::derived_from<T, Object> && requires(T t, glm::vec4 c) {
  { t.color() } -> std::convertible_to<glm::vec4>;
  t.SetColor(c);
};
// Anything with an alpha of its own (canvas groups, models: `float alpha() const` and `SetAlpha`).
template <class T>
concept HasAlpha = std::derived_from<T, Object> && requires(T t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
// Anything with a volume (audio sources).
template <class T>
concept HasVolume = std::derived_from<T, Object> && requires(T t, float v) {
  { t.volume() } -> std::convertible_to<float>;
  t.SetVolume(v);
};

// Orthographic cameras (`float orthographicSize() const` and `SetOrthographicSize`): zooms.
template <class T>
concept HasOrthographicSize = std::derived_from<T, Object> && requires(T t, float s) {
  { t.orthographicSize() } -> std::convertible_to<float>;
  t.SetOrthographicSize(s);
};

template <Colored T>
Tween& Color(T& target, glm::vec4 color, float duration) {
  return To<glm::vec4>(
      target, [&target] { return glm::vec4(target.color()); }, [&target](glm::vec4 c) { target.SetColor(c); }, color,
      duration);
}
template <class T>
  requires Colored<T> || HasAlpha<T>
Tween& Fade(T& target, float alpha, float duration) {
  if constexpr (HasAlpha<T>) {
    return To<float>(
        target, [&target] { return float(target.alpha()); }, [&target](float a) { target.SetAlpha(a); }, alpha,
        duration);
  } else {
    return To<float>(
        target, [&target] { return glm::vec4(target.color()).a; },
        [&target](float a) {
          glm::vec4 c = target.color();
          c.a = a;
          target.SetColor(c);
        },
        alpha, duration);
  }
}
template <HasVolume T>
Tween& Volume(T& target, float volume, float duration) {
  return To<float>(
      target, [&target] { return float(target.volume()); }, [&target](float v) { target.SetVolume(v); }, volume,
      duration);
}

template <HasOrthographicSize T>
Tween& OrthographicSize(T& camera, float size, float duration) {
  return To<float>(
      camera, [&camera] { return float(camera.orthographicSize()); },
      [&camera](float s) { camera.SetOrthographicSize(s); }, size, duration);
}

// Parts one after another or together. The sequence is a tween itself, with loops and callbacks; its
// parts' own delays count inside it.
class SequenceTween final : public Tween {
 public:
  explicit SequenceTween(const Object& target);
  SequenceTween& Append(Tween& tween);
  // Runs with the part appended last.
  SequenceTween& Join(Tween& tween);
  SequenceTween& Insert(float at, Tween& tween);
  SequenceTween& AppendInterval(float seconds);
  SequenceTween& PrependInterval(float seconds);
  SequenceTween& AppendCallback(Callback action);
  SequenceTween& InsertCallback(float at, Callback action);
  // Plain callables are bound to the sequence's target.
  template <std::invocable F>
    requires(!std::same_as<std::decay_t<F>, Callback>)
  SequenceTween& AppendCallback(F&& action) {
    return AppendCallback(Callback(*target_, std::forward<F>(action)));
  }
  template <std::invocable F>
    requires(!std::same_as<std::decay_t<F>, Callback>)
  SequenceTween& InsertCallback(float at, F&& action) {
    return InsertCallback(at, Callback(*target_, std::forward<F>(action)));
  }

 private:
  void Apply(float eased, int completedLoops) override;
  friend int KillTweensOf(const Object&, bool);
  friend int CountTweensOf(const Object&);
  SequenceTween& Add(float at, Tween& tween);
  void Show(float position, bool backwards);
  struct Part {
    float start;
    std::unique_ptr<Tween> tween;  // taken over from the manager
    Callback callback;
    bool called = false;
  };
  std::vector<Part> parts_;
  float lastStart_ = 0;
  float position_ = 0;
  std::vector<size_t> order_;  // parts by start; made again when parts change
};
// A new empty sequence on the target.
SequenceTween& Sequence(const Object& target);

// Stops every tween of the target without completing it (or completing it, when asked).
// Returns how many were stopped.
int KillTweensOf(const Object& target, bool complete = false);
int CountTweensOf(const Object& target);
// The tweens of the current runtime, advanced once a frame in the tween stage. The first use in a
// runtime installs the hook; the runtime's end takes the manager and its tweens with it.
class Manager {
 public:
  static Manager& Current();
  Tween& Adopt(std::unique_ptr<Tween> tween);
  // Hands a tween over to a sequence, which drives it from then on.
  std::unique_ptr<Tween> Release(Tween& tween);
  void Tick(float scaledDelta, float unscaledDelta);
  void KillAll();
  // Tweens still running on their own (not those inside sequences).
  size_t Count() const;

 private:
  friend int KillTweensOf(const Object&, bool);
  friend int CountTweensOf(const Object&);
  // Slots of released or ended tweens are emptied and swept after the tick, so that actions may
  // start, kill and sequence tweens while the manager runs.
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine::tween
