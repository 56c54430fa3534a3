#include "engine/scene/Runtime.h"

#include <algorithm>
#include <typeinfo>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

Runtime* current = nullptr;

// Lifecycle calls are each a piece of work of their own: an exception ends that call and is logged.
template <class F>
void Guarded(const Component& component, const char* what, F&& call) {
  try {
    call();
  } catch (...) {
    log::Exception(fmt::format("{} of {} on {}", what, typeid(component).name(), component.node().name()),
                   std::current_exception());
  }
}

// The allocator keeps the pages of what a scene freed, so without this the process grows a little
// with every change of scene even though what lives stays the same. Once the old scene is gone,
// its free pages go back to the system.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// Large blocks (decoded pictures, mostly) are mapped on their own, and go back to the system when they
// are freed, whichever thread made them. Left to itself the allocator raises this bound to the largest
// block freed so far, and then keeps such blocks in the pool of the thread that made them: the
// picture decoder's pool grew the peak by about 10 MiB. The bound stays above the pixels of a 540 x 960
// screen (2 MiB), which the software renderer asks for in many frames: mapping those each time slowed
// the resume of a long page by a quarter.
void MapLargeBlocksApart() {
#if defined(__GLIBC__)
  constexpr int kOwnMappingBytes = 3 << 20;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

bool InTree(const Node& node, const Node& sceneRoot, const Node& keptRoot) {
  for (const Node* n = &node; n; n = n->parent())
    if (n == &sceneRoot || n == &keptRoot) return true;
  return false;
}

}  // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock, uint64_t seed)
    : clock_(std::move(clock)),
      random_(seed),
      sceneRoot_(std::make_unique<Node>("Scene")),
      keptRoot_(std::make_unique<Node>("Kept")) {
  current = this;
  MapLargeBlocksApart();
  lastElapsed_ = clock_->Elapsed();
  RoutineClock::frame = 0;
  RoutineClock::time = 0;
  RoutineClock::realTime = 0;
}

Runtime::~Runtime() {
  routines_.StopAll();
  // Components hear OnDisable and OnDestroy as on any destruction, while the runtime still exists.
  for (Node* root : {sceneRoot_.get(), keptRoot_.get()}) {
    while (root->ChildCount()) DestroyNow(root->Child(root->ChildCount() - 1));
  }
  routines_.StopAll();
  sceneRoot_.reset();
  keptRoot_.reset();
  if (current == this) current = nullptr;
}

Input& Input::Current() { return Runtime::Current().input(); }

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no runtime");
  return *current;
}

bool Runtime::Exists() { return current != nullptr; }

int Runtime::AddHook(Stage stage, std::function<void()> hook) {
  hooks_.emplace(nextHook_, Hook{stage, std::move(hook)});
  return nextHook_++;
}

void Runtime::RemoveHook(int id) { hooks_.erase(id); }

void Runtime::RunHooks(Stage stage) {
  std::vector<int> ids;
  for (auto& [id, hook] : hooks_)
    if (hook.stage == stage) ids.push_back(id);
  for (int id : ids) {
    auto it = hooks_.find(id);
    if (it == hooks_.end()) continue;
    auto run = it->second.run;
    try {
      run();
    } catch (...) {
      log::Exception("frame hook", std::current_exception());
    }
  }
}

void Runtime::Frame() {
  double elapsed = clock_->Elapsed();
  double delta = std::max(0.0, elapsed - lastElapsed_);
  lastElapsed_ = elapsed;
  time_.frameCount++;
  time_.unscaledDeltaTime = delta;
  time_.unscaledTime += delta;
  time_.deltaTime = std::min(delta, double{time_.maximumDeltaTime}) * time_.timeScale;
  time_.time += time_.deltaTime;
  RoutineClock::frame = time_.frameCount;
  RoutineClock::time = time_.time;
  RoutineClock::realTime = time_.unscaledTime;

  // A scene asked for during the last frame is built first: it wakes, starts and lays itself out in
  // this frame, so no frame ever draws (or describes) a scene that has not been laid out.
  if (!nextScene_.empty()) BuildScene(std::exchange(nextScene_, {}));
  input_.EndFrame();
  RunHooks(Stage::Input);
  RunHooks(Stage::Completions);
  Wake();
  StartAndUpdate(*sceneRoot_);
  StartAndUpdate(*keptRoot_);
  routines_.Tick();
  RunHooks(Stage::Tweens);
  LateUpdate(*sceneRoot_);
  LateUpdate(*keptRoot_);
  Sweep();
  RunHooks(Stage::Draw);
}

void Runtime::Enqueue(Component& component) { pendingWake_.emplace_back(&component); }

void Runtime::Wake() {
  if (buildDepth_ > 0) return;
  // Awake may add components of its own; they wake in the same pass.
  for (size_t i = 0; i < pendingWake_.size(); ++i) {
    Component* c = pendingWake_[i].Get();
    if (!c || c->destroying_ || c->awoken_) continue;
    if (!InTree(c->node(), *sceneRoot_, *keptRoot_) || !c->node().activeInHierarchy()) continue;
    c->awoken_ = true;
    Guarded(*c, "Awake", [c] { c->Awake(); });
    if (c->enabled_ && c->node().activeInHierarchy() && !c->live_ && !c->destroying_) Enable(*c);
  }
  pendingWake_.clear();
}

void Runtime::Activate(Node& node) {
  for (size_t i = 0; i < node.components_.size(); ++i) {
    Component& c = *node.components_[i];
    if (c.destroying_) continue;
    if (!c.awoken_) {
      if (buildDepth_ > 0 || !InTree(node, *sceneRoot_, *keptRoot_)) {
        Enqueue(c);
        continue;
      }
      c.awoken_ = true;
      Guarded(c, "Awake", [&c] { c.Awake(); });
    }
    if (c.enabled_ && !c.live_ && node.activeInHierarchy()) Enable(c);
  }
}

void Runtime::Deactivate(Node& node) {
  for (size_t i = 0; i < node.components_.size(); ++i) {
    Component& c = *node.components_[i];
    if (c.live_) Disable(c);
    routines_.StopOwnedBy(c);
  }
}

void Runtime::Enable(Component& component) {
  component.live_ = true;
  Guarded(component, "OnEnable", [&component] { component.OnEnable(); });
}

void Runtime::Disable(Component& component) {
  component.live_ = false;
  Guarded(component, "OnDisable", [&component] { component.OnDisable(); });
}

std::vector<Component*> Runtime::LiveComponents(Node& root) {
  // A snapshot in tree order, so components added or moved during the pass wait for the next frame.
  std::vector<Component*> live;
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->activeInHierarchy()) continue;
    for (auto& c : n->components_)
      if (c->live_ && c->enabled_ && !c->destroying_) live.push_back(c.get());
    for (size_t i = n->children_.size(); i-- > 0;) stack.push_back(n->children_[i].get());
  }
  return live;
}

void Runtime::StartAndUpdate(Node& root) {
  std::vector<Component*> live = LiveComponents(root);
  for (Component* c : live)
    if (!c->started_ && c->live_ && !c->destroying_) {
      c->started_ = true;
      Guarded(*c, "Start", [c] { c->Start(); });
    }
  for (Component* c : live)
    if (c->started_ && c->live_ && c->enabled_ && !c->destroying_) Guarded(*c, "Update", [c] { c->Update(); });
}

void Runtime::LateUpdate(Node& root) {
  for (Component* c : LiveComponents(root))
    if (c->started_ && c->live_ && c->enabled_ && !c->destroying_) Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
}

void Runtime::DestroyComponentNow(Component& component) {
  if (component.live_) Disable(component);
  routines_.StopOwnedBy(component);
  if (component.awoken_) Guarded(component, "OnDestroy", [&component] { component.OnDestroy(); });
  component.Expire();
}

void Runtime::DestroyNow(Node& node) {
  node.destroying_ = true;
  // Children go first, so a parent's OnDestroy still finds none of them half alive.
  while (node.ChildCount()) DestroyNow(node.Child(node.ChildCount() - 1));
  for (auto& c : node.components_) {
    c->destroying_ = true;
    DestroyComponentNow(*c);
  }
  node.Expire();
  if (Node* parent = node.parent_) {
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&node](auto& n) { return n.get() == &node; });
    if (it != siblings.end()) {
      auto owned = std::move(*it);
      siblings.erase(it);
    }
  }
  MarkChanged();
}

void Runtime::Sweep() {
  // OnDestroy may destroy more; those go in the same sweep.
  while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
    auto components = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      Node& node = c->node();
      DestroyComponentNow(*c);
      auto& list = node.components_;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) {
        auto owned = std::move(*it);
        list.erase(it);
      }
    }
    auto nodes = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : nodes)
      if (Node* n = ref.Get()) DestroyNow(*n);
  }
}

Node* Runtime::FindNode(std::string_view path) {
  if (Node* found = sceneRoot_->Find(path)) return found;
  return keptRoot_->Find(path);
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void Runtime::LoadScene(const std::string& name) {
  if (!scenes_.contains(name)) {
    log::Error("no scene named {}", name);
    return;
  }
  nextScene_ = name;
}

void Runtime::BuildScene(const std::string& name) {
  while (sceneRoot_->ChildCount()) DestroyNow(sceneRoot_->Child(sceneRoot_->ChildCount() - 1));
  ReturnFreedMemory();
  activeScene_ = name;
  {
    BuildScope scope;
    try {
      scenes_.at(name)(*sceneRoot_);
    } catch (...) {
      log::Exception("building scene " + name, std::current_exception());
    }
  }
  auto listeners = sceneListeners_;
  for (auto& [id, listener] : listeners) listener(name);
  MarkChanged();
}

int Runtime::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  sceneListeners_.emplace(nextHook_, std::move(listener));
  return nextHook_++;
}

void Runtime::RemoveSceneLoadedListener(int id) { sceneListeners_.erase(id); }

void Runtime::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  std::vector<Ref<Component>> all;
  for (Node* root : {sceneRoot_.get(), keptRoot_.get()})
    for (auto& c : root->GetAllInChildren<Component>(true)) all.push_back(c);
  for (auto& ref : all)
    if (Component* c = ref.Get(); c && c->awoken_)
      Guarded(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

BuildScope::BuildScope() {
  if (!Runtime::Exists()) return;
  auto& runtime = Runtime::Current();
  // Numbered across runtimes, so that what was kept for a build of one never passes for another's.
  static unsigned long long builds = 0;
  if (runtime.buildDepth_++ == 0) runtime.build_ = ++builds;
}

unsigned long long BuildScope::Current() {
  if (!Runtime::Exists()) return 0;
  auto& runtime = Runtime::Current();
  return runtime.buildDepth_ > 0 ? runtime.build_ : 0;
}

BuildScope::~BuildScope() {
  if (!Runtime::Exists()) return;
  auto& runtime = Runtime::Current();
  if (--runtime.buildDepth_ == 0) runtime.Wake();
}

}  // namespace engine
