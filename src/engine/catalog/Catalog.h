#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Worker.h"
#include "engine/store/Files.h"

namespace engine {
class Node;
class Runtime;
namespace net {
class Client;
}
}  // namespace engine

// The content catalogue: a manifest of downloadable assets by key and group, their cache under the
// data folder, and loading and instantiating them by key. The manifest's format is in
// docs/catalog-format.md.
namespace engine::catalog {

using store::Bytes;

enum class Status { None, Succeeded, Failed };
std::string_view ToString(Status status);

// One asset of the manifest.
struct Entry {
  std::string key;
  std::string group;
  std::string path;  // relative to the manifest
  std::string url;   // where its bytes come from: the manifest's address with the path in place of its name
  int64_t size = 0;
  std::string sha256;  // lower-case hexadecimal
  std::string type;    // "texture", "audio", "text", "json", "model", "bytes", or one that a loader names
  std::vector<std::string> deps;
};

// Where the asset a key names comes from.
struct Location {
  std::string primaryKey;  // the asset's key
  std::string internalId;  // its address
  std::string providerId;  // its type
};

class Catalog;

// An operation under way: its progress, and at the end its status and result. Copies share one
// operation. Completion is never called from inside the call that started it.
template <class T>
class Handle {
 public:
  struct State {
    Status status = Status::None;
    bool done = false;
    float progress = 0;
    std::string error;
    T result{};
    Action<const Handle&> completed;
  };

  Handle() = default;
  explicit Handle(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool IsValid() const { return state_ != nullptr; }
  bool IsDone() const { return state_ && state_->done; }
  Status status() const { return state_ ? state_->status : Status::None; }
  // What went wrong, for the log; empty on success.
  const std::string& error() const {
    static const std::string none;
    return state_ ? state_->error : none;
  }
  // From 0 to 1; 1 once done.
  float PercentComplete() const { return state_ ? state_->progress : 0; }
  // The result once succeeded; empty before, after a failure, and on a released handle.
  const T& Result() const {
    static const T none{};
    return state_ && state_->status == Status::Succeeded ? state_->result : none;
  }
  // This handle lets go of its operation and result; a loaded asset goes once no handle holds it.
  void Release() { state_.reset(); }

  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return !state || state->done; }
    void await_suspend(Routine::Handle routine) {
      WaitUntil{[s = state] { return s->done; }}.await_suspend(routine);
    }
    Status await_resume() const { return state ? state->status : Status::Failed; }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  friend class Catalog;
  // Ends the operation and calls its completion.
  void Finish(Status status, std::string error = {}) const {
    auto state = state_;
    state->status = status;
    state->error = std::move(error);
    state->progress = 1;
    state->done = true;
    auto completed = state->completed;
    state->completed.Reset();
    completed(*this);
  }
  State& state() const { return *state_; }
  std::shared_ptr<State> state_;
};

// A loaded asset. Its value is what the loader of its type made: text for "text" (std::string),
// a Json for "json", Bytes for "bytes", and whatever gfx or audio register for their types.
struct Asset {
  std::string key;
  std::string type;
  std::any value;
  // The value as a T, or null when it holds another kind.
  template <class T>
  std::shared_ptr<T> As() const {
    auto* held = std::any_cast<std::shared_ptr<T>>(&value);
    return held ? *held : nullptr;
  }
};

// What a loader or an instantiating builder gets: the asset's own bytes and a reader of the files
// beside it (its dependencies), by a path relative to the asset's own.
struct AssetData {
  const Entry& entry;
  std::span<const uint8_t> bytes;
  std::function<std::optional<Bytes>(std::string_view relativePath)> readRelative;
};

using Operation = Handle<std::monostate>;
using AssetHandle = Handle<std::shared_ptr<const Asset>>;
using InstanceHandle = Handle<Ref<Node>>;

// Makes an asset's value from its bytes; an empty std::any means it could not. Holds shared_ptr<T>,
// or an OffThread whose work makes the value.
using Loader = std::function<std::any(const AssetData&)>;
// What a loader gives for work too long for a frame (decoding a large picture): the catalogue runs it
// on its worker and takes what it makes as the value, in a later frame. The work holds its own copy
// of what it needs; AssetData does not outlive the loader's call.
struct OffThread {
  std::function<std::any()> work;
};
// A template known by name, built under the parent.
using Template = std::function<Ref<Node>(Node& parent)>;
// Builds an instance of an asset of one type (a character model from its files).
using TypeBuilder = std::function<Ref<Node>(Node& parent, const AssetData&)>;

// Where a game server keeps its manifest, below its base address.
inline constexpr std::string_view kManifestPath = "bundle/Android/catalog_1.json";

class Catalog : public Object {
 public:
  Catalog(Runtime& runtime, net::Client& http, std::filesystem::path cacheFolder);
  ~Catalog() override;

  static Catalog& Current();
  static bool Exists();

  // --- the manifest
  // Fetches the manifest. None at the address (404) leaves the catalogue empty and succeeds; every
  // key is then downloaded by its own address elsewhere.
  Operation LoadManifest(std::string url, Action<const Operation&> completed = nullptr);
  // Reads a manifest from text; asset paths resolve against baseUrl. False, with an error line, when
  // the text is not a manifest; the catalogue is then empty.
  bool LoadManifestText(std::string_view text, std::string_view baseUrl);
  size_t size() const { return entries_.size(); }
  const Entry* Find(std::string_view key) const;

  // --- by key: an asset's key, or a group's name; both match exactly
  // The assets a key names: the asset of that key, or every asset of that group.
  std::vector<Location> Locations(std::string_view key) const;
  // Bytes of those assets and their dependencies that are not cached yet.
  int64_t DownloadSize(std::string_view key) const;
  // Fetches what DownloadSize counts. A file whose hash differs from the manifest's is not kept, and
  // the operation fails; a later download tries it again.
  Operation Download(std::string_view key, Action<const Operation&> completed = nullptr);
  // Removes the cached files of those assets and their dependencies.
  void ClearCache(std::string_view key);
  // Whether the asset's file is in the cache.
  bool IsCached(const Entry& entry) const;

  // --- loading and instances
  void RegisterLoader(std::string type, Loader loader);
  void RegisterTemplate(std::string name, Template build);
  void RegisterTypeBuilder(std::string type, TypeBuilder build);
  // Loads one asset by its key, downloading it and its dependencies first when they are not cached.
  AssetHandle LoadAsset(std::string_view key, Action<const AssetHandle&> completed = nullptr);
  // Builds an instance under the parent (the scene's root when null): by the builder of the asset's
  // type when the key is an asset, else by the template of that name.
  InstanceHandle Instantiate(std::string_view key, Node* parent = nullptr,
                             Action<const InstanceHandle&> completed = nullptr);
  // Destroys the instance; false when it is already gone.
  bool ReleaseInstance(InstanceHandle& handle);

  // Whether a value is being made off the main thread.
  bool Making() const { return worker_.pending() > 0; }
  // Whether a download, load or instance is under way.
  bool Busy() const { return !fetches_.empty() || !deferred_.empty() || Making(); }
  // Waits, for at most that many seconds of real time, until a value made off the main thread is
  // ready for the next frame.
  void WaitForMaking(double seconds) { worker_.Wait(seconds); }

  const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
  std::filesystem::path CachePath(const Entry& entry) const { return cacheFolder_ / entry.sha256; }
  // Whether downloads are kept in memory for this run, the cache folder being unusable.
  bool cachedInMemory() const { return inMemory_; }

 private:
  struct Batch;
  // Fetches those of the entries that are not cached, then finishes the handle and calls `then`.
  void Fetch(const std::vector<const Entry*>& entries, Operation handle, std::function<void(bool)> then);
  std::vector<const Entry*> Named(std::string_view key) const;
  // The named assets with their dependencies, each once, dependencies first.
  std::vector<const Entry*> WithDependencies(const std::vector<const Entry*>& named) const;
  std::optional<Bytes> ReadCached(const Entry& entry) const;
  // Calls `use` with the asset's data once it and its dependencies are cached, or with null and the
  // reason when they could not be fetched.
  void WhenCached(const Entry& entry, std::function<void(const AssetData*, std::string_view)> use);
  // Into the cache folder, or into memory when that cannot be written.
  void Keep(const Entry& entry, std::span<const uint8_t> bytes);
  std::optional<Bytes> ReadRelative(const Entry& entry, std::string_view relativePath) const;
  void Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }
  // Keeps the loaded value as the asset of that key and finishes every handle waiting for it.
  void Loaded(const Entry& entry, std::any value);
  void Pump();
  void StartFetches();

  Runtime& runtime_;
  net::Client& http_;
  std::filesystem::path cacheFolder_;
  bool inMemory_ = false;
  std::unordered_map<std::string, Bytes> memory_;  // by sha256, while inMemory_
  int hook_ = 0;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> byKey_;
  std::unordered_map<std::string, std::vector<size_t>> byGroup_;
  std::map<std::string, Loader, std::less<>> loaders_;
  std::map<std::string, Template, std::less<>> templates_;
  std::map<std::string, TypeBuilder, std::less<>> typeBuilders_;
  std::map<std::string, std::weak_ptr<const Asset>, std::less<>> loaded_;
  std::vector<std::function<void()>> deferred_;
  // Handles waiting for a value that is being made off the main thread, by key: a key asked for
  // again meanwhile waits for the same value.
  std::map<std::string, std::vector<AssetHandle>, std::less<>> making_;
  Worker worker_;
  std::vector<std::shared_ptr<Batch>> fetches_;
};

}  // namespace engine::catalog
