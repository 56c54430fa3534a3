#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"

namespace engine {

// Frame time as the game reads it. Scaled time stops while timeScale is 0.
struct FrameTime {
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  long long frameCount = 0;
  float timeScale = 1;
  // A long stall (a load, a breakpoint) moves scaled time by at most this much in one frame.
  float maximumDeltaTime = 1.0f / 3.0f;
};

// What the game may ask about the device.
struct DeviceInfo {
  std::string model = "Desktop";
  std::string operatingSystem = "Linux";
  std::string systemLanguage = "English";  // as the platform names it: "Korean", "Japanese", ...
  std::string deviceId;                    // stable across runs, made once per data folder
  int systemMemoryMB = 8192;
  int screenWidth = 540;
  int screenHeight = 960;
  float dpi = 160;
  int refreshRate = 60;
  // In pixels from the lower left, like the screen.
  Rect safeArea{0, 0, 540, 960};
};

// Where other systems hook into the frame. In order: Input (the events pushed since the last frame
// become this frame's, then the hooks read them), Completions (finished loads and replies),
// then the runtime's own Start, Update and routines, Tweens, then LateUpdate, destruction, and Draw.
enum class Stage { Input, Completions, Tweens, Draw, Count };

// The scene tree, the frame loop, time, chance and the device. One is current at a time.
class Runtime {
 public:
  Runtime(std::unique_ptr<Clock> clock, uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  // --- frame
  // Runs one frame: reads the clock, then every stage in order.
  void Frame();
  const FrameTime& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale; }
  int targetFrameRate = 60;
  int AddHook(Stage stage, std::function<void()> hook);
  void RemoveHook(int id);

  // --- tree
  // The current scene's root; the nodes kept across scenes hang under another root.
  Node& sceneRoot() { return *sceneRoot_; }
  Node& keptRoot() { return *keptRoot_; }
  // Components added since the last wake hear Awake (and OnEnable) now. A build scope holds this off
  // until the tree is wired.
  void Wake();
  // Destroys what was marked for destruction; the frame calls this at its end.
  void Sweep();
  // Looks through both roots, scene first.
  Node* FindNode(std::string_view path);
  template <class T>
  Ref<T> FindComponent(bool includeInactive = false) {
    if (auto found = sceneRoot_->GetInChildren<T>(includeInactive)) return found;
    return keptRoot_->GetInChildren<T>(includeInactive);
  }

  // --- scenes
  using SceneBuilder = std::function<void(Node& root)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.contains(name); }
  // Takes effect at the start of the next frame: the scene's nodes go, the kept ones stay, the new scene
  // is built and woken, and it runs that frame whole before it is drawn.
  void LoadScene(const std::string& name);
  const std::string& activeScene() const { return activeScene_; }
  int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
  void RemoveSceneLoadedListener(int id);

  // --- routines, chance, device
  RoutineRunner& routines() { return routines_; }
  Random& random() { return random_; }
  Clock& clock() { return *clock_; }
  DeviceInfo& device() { return device_; }
  Input& input() { return input_; }

  // --- application
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  // Anything on screen may have changed since the last draw.
  void MarkChanged() { ++changes_; }
  unsigned long long changes() const { return changes_; }

 private:
  friend class Node;
  friend class Component;
  friend class BuildScope;
  void Enqueue(Component& component);
  void Activate(Node& node);
  void Deactivate(Node& node);
  void Enable(Component& component);
  void Disable(Component& component);
  void DestroyNow(Node& node);
  void DestroyComponentNow(Component& component);
  void RunHooks(Stage stage);
  static std::vector<Component*> LiveComponents(Node& root);
  void StartAndUpdate(Node& node);
  void LateUpdate(Node& node);
  void BuildScene(const std::string& name);

  std::unique_ptr<Clock> clock_;
  Random random_;
  FrameTime time_;
  double lastElapsed_ = 0;
  DeviceInfo device_;
  RoutineRunner routines_;
  Input input_;
  std::unique_ptr<Node> sceneRoot_;
  std::unique_ptr<Node> keptRoot_;
  std::vector<Ref<Component>> pendingWake_;
  std::vector<Ref<Node>> pendingDestroy_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  int buildDepth_ = 0;
  unsigned long long build_ = 0;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string nextScene_;
  std::map<int, std::function<void(const std::string&)>> sceneListeners_;
  struct Hook {
    Stage stage;
    std::function<void()> run;
  };
  std::map<int, Hook> hooks_;
  int nextHook_ = 1;
  bool paused_ = false;
  unsigned long long changes_ = 1;
};

// Holds off Awake while a tree is built and wired; the outermost scope wakes what was added.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  // The number of the build under way, never the same twice in a process; 0 while nothing is built.
  // What a builder asks once per build (the language, say) it may keep for as long as this holds.
  static unsigned long long Current();
};

// Shortcuts for game code.
inline const FrameTime& Time() { return Runtime::Current().time(); }
inline Random& Chance() { return Runtime::Current().random(); }

}  // namespace engine
