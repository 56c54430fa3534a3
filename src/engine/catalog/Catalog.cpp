/*
 * Finds assets by key or group in a JSON manifest, downloads them with their dependencies into a
 * cache, and makes shared assets or scene nodes of them. Requests hand back a handle that finishes
 * later. Fetch gathers the files not yet cached into a batch, StartFetches sends them a few at a
 * time and checks the replies, and the end of the batch finishes its handle and runs the
 * continuation, on which LoadAsset and Instantiate build through WhenCached. Pump, hooked into the
 * runtime's completions stage, collects worker results, refreshes progress and runs deferred work.
 */
#include "engine/catalog/Catalog.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Sha256.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine::catalog {
namespace {

// Not owned: the catalogue made last puts itself here, and its destructor takes it out.
Catalog* current = nullptr;

// Transfers of one download at a time: enough to hide the latency of small files without flooding.
constexpr size_t kParallelFiles = 4;
constexpr double kConnectTimeout = 15;
// A file of the catalogue may be large, but a stalled transfer must end some time.
constexpr double kFileTimeout = 300;
constexpr double kManifestTimeout = 30;

template <class T>
Handle<T> NewHandle(Action<const Handle<T>&> completed) {
  // The completion goes into the shared state before the handle exists, so copies of the handle
  // caught in callbacks all end the same operation.
  auto state = std::make_shared<typename Handle<T>::State>();
  state->completed = std::move(completed);
  return Handle<T>(std::move(state));
}

bool IsSha256(std::string_view text) {
  // Capital digits are refused, so callers pass the text through Lower first.
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string Lower(std::string text) {
  // The character is taken as unsigned because tolower is undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// "a/b/model.model3.json" and "textures/t.png" give "a/b/textures/t.png"; "." and ".." are resolved,
// and a path that climbs above the manifest gives nothing.
std::optional<std::string> Beside(std::string_view assetPath, std::string_view relative) {
  std::vector<std::string> parts;
  auto split = [&](std::string_view path, bool dropLast) {
    // Cuts at every slash and keeps empty pieces; dropLast takes the file name off, so
    // "a/b/m.json" gives "a" and "b".
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= path.size()) {
      size_t end = path.find('/', start);
      if (end == std::string_view::npos) end = path.size();
      pieces.push_back(path.substr(start, end - start));
      start = end + 1;
    }
    if (dropLast && !pieces.empty()) pieces.pop_back();
    return pieces;
  };
  for (auto piece : split(assetPath, true)) parts.emplace_back(piece);
  for (auto piece : split(relative, false)) {
    // A leading slash only makes an empty piece, so "/t.png" counts as relative like "t.png".
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      // From "a/b/m.json", "../t.png" gives "a/t.png", while a third ".." in a row finds no folder
      // left and gives nothing.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else {
      parts.emplace_back(piece);
    }
  }
  std::string joined;
  for (auto& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

// A file path as it stands in an address: bytes outside the unreserved set percent-encoded, so
// spaces and Korean names reach the server as they are on its disk.
std::string EncodePath(std::string_view path) {
  std::string out;
  // Unsigned, so that a byte above 127 is written as two hex digits and not as a negative number.
  // "a b.png" becomes "a%20b.png", and the slashes stay as separators.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace

std::string_view ToString(Status status) {
  switch (status) {
    case Status::None:
      return "None";
    case Status::Succeeded:
      return "Succeeded";
    case Status::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enum.
  return "Unknown";
}

// One download: the files still to fetch, those on their way, and what came of them.
struct Catalog::Batch {
  Operation handle;
  // Copies of the entries, since a manifest read while the batch runs replaces the catalogue's
  // own.
  std::vector<Entry> files;
  // Index of the first file not yet sent; those before it are on their way or done.
  size_t next = 0;
  std::vector<std::pair<Entry, net::RequestPtr>> onTheirWay;
  int64_t totalBytes = 0;
  // Counts failed files at their full size too, so progress still reaches the end when some fail.
  int64_t doneBytes = 0;
  size_t doneFiles = 0;
  std::vector<std::string> failures;
  // Runs after the handle's own completion; the catalogue's loads continue from here.
  std::function<void(bool succeeded)> then;

  float Progress() const {
    // Files that are all of size 0 give no bytes to measure, so they are counted by number.
    if (totalBytes <= 0) return files.empty() ? 1.0f : static_cast<float>(doneFiles) / files.size();
    int64_t bytes = doneBytes;
    // Of 1000 bytes with 600 done and 100 received of a 400-byte file, progress is 0.7. The cap at
    // the entry's size keeps an overlong reply from counting for more than its share.
    for (auto& [entry, request] : onTheirWay) bytes += std::min(request->bytesReceived(), entry.size);
    return std::clamp(static_cast<float>(bytes) / static_cast<float>(totalBytes), 0.0f, 1.0f);
  }
};

Catalog::Catalog(Runtime& runtime, net::Client& http, std::filesystem::path cacheFolder)
    : runtime_(runtime), http_(http), cacheFolder_(std::move(cacheFolder)) {
  // Runs until the destructor removes it; the callback holds a bare pointer to this catalogue.
  hook_ = runtime_.AddHook(Stage::Completions, [this] { Pump(); });
  std::error_code ec;
  std::filesystem::create_directories(cacheFolder_, ec);
  if (ec || !std::filesystem::is_directory(cacheFolder_, ec)) {
    // The store has said so already with its one error line; downloads then last for this run.
    inMemory_ = true;
    log::Warning("catalogue: no cache at {}; downloads are kept in memory", cacheFolder_.string());
  } else {
    store::RemoveLeftovers(cacheFolder_);
  }
  // These three types work without any registration from outside; registering a loader for the
  // same type again replaces it.
  RegisterLoader("bytes", [](const AssetData& data) -> std::any {
    return std::make_shared<Bytes>(data.bytes.begin(), data.bytes.end());
  });
  RegisterLoader("text", [](const AssetData& data) -> std::any {
    return std::make_shared<std::string>(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
  });
  RegisterLoader("json", [](const AssetData& data) -> std::any {
    std::string error;
    auto json = ParseJson({reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size()}, &error);
    if (!json) {
      log::Error("catalogue: {} is not JSON: {}", data.entry.key, error);
      // An empty value is how a loader reports failure; Loaded then fails the handles that wait
      // for the asset.
      return {};
    }
    return std::make_shared<Json>(std::move(*json));
  });
  current = this;
}

Catalog::~Catalog() {
  runtime_.RemoveHook(hook_);
  for (auto& fetch : fetches_)
    for (auto& [entry, request] : fetch->onTheirWay) http_.Abort(request);
  // A catalogue made later may have taken the place already and keeps it.
  if (current == this) current = nullptr;
}

Catalog& Catalog::Current() {
  if (!current) throw std::logic_error("no content catalogue");
  return *current;
}

bool Catalog::Exists() { return current != nullptr; }

// --- the manifest

Operation Catalog::LoadManifest(std::string url, Action<const Operation&> completed) {
  auto handle = NewHandle<std::monostate>(std::move(completed));
  auto request = net::Request::Get(url);
  request->connectTimeout = kConnectTimeout;
  request->timeout = kManifestTimeout;
  request->onReply =
      net::OnReply(*this, [this, handle, url](const net::RequestPtr& r, const net::ResponsePtr& response) {
        if (!response) {
          log::Warning("catalogue: no manifest from {} ({}: {})", url, net::ToString(r->state()), r->error());
          return handle.Finish(Status::Failed, std::string(net::ToString(r->state())) + ": " + r->error());
        }
        // A server without a manifest is a valid setup: an empty one is read in its place and the
        // operation succeeds. Other error statuses fail and leave the current entries as they
        // were.
        if (response->statusCode == 404) {
          LoadManifestText(R"({"version": 1, "assets": []})", url);
          log::Info("catalogue: none at {}; assets come by their own addresses", url);
          return handle.Finish(Status::Succeeded);
        }
        if (!response->IsSuccess()) {
          log::Warning("catalogue: {} answered {}", url, response->statusCode);
          return handle.Finish(Status::Failed, "status " + std::to_string(response->statusCode));
        }
        bool read = LoadManifestText(response->Text(), url);
        handle.Finish(read ? Status::Succeeded : Status::Failed, read ? "" : "not a manifest");
      });
  http_.Send(request);
  return handle;
}

bool Catalog::LoadManifestText(std::string_view text, std::string_view baseUrl) {
  // Cleared before the text is checked, so a refused manifest leaves the catalogue empty. Entry
  // pointers handed out earlier end here as well, which is why work that outlasts a call copies
  // its entries.
  entries_.clear();
  byKey_.clear();
  byGroup_.clear();
  // Keeps everything up to the last slash: "host/a/list.json" gives "host/a/". Without a slash,
  // npos + 1 wraps to 0 and the base comes out empty, which the next line handles.
  std::string base(baseUrl.substr(0, baseUrl.rfind('/') + 1));
  if (base.empty()) base = std::string(baseUrl) + "/";

  std::string error;
  auto json = ParseJson(text, &error);
  if (!json || !json->is_object()) {
    log::Error("catalogue: the manifest is not a JSON object{}{}", error.empty() ? "" : ": ", error);
    return false;
  }
  auto version = json->find("version");
  // Only the integer 1 passes; 1.0 is a floating-point number to the parser and is refused.
  if (version == json->end() || !version->is_number_integer() || version->get<int64_t>() != 1) {
    log::Error("catalogue: the manifest's version is not 1");
    return false;
  }
  auto assets = json->find("assets");
  if (assets == json->end() || !assets->is_array()) {
    log::Error("catalogue: the manifest has no \"assets\" list");
    return false;
  }

  for (auto& item : *assets) {
    // Tells a missing field from a wrong one: missing gives the fallback, anything but a string
    // gives nullopt. A missing group is thus the empty group, and a missing type is "bytes".
    auto text = [&](const char* name, std::string fallback = {}) -> std::optional<std::string> {
      auto it = item.find(name);
      if (it == item.end()) return fallback;
      if (!it->is_string()) return std::nullopt;
      return it->get<std::string>();
    };
    if (!item.is_object()) {
      log::Error("catalogue: an asset that is not an object was left out");
      continue;
    }
    Entry entry;
    auto key = text("key"), group = text("group"), path = text("path"), sha = text("sha256"),
         type = text("type", "bytes");
    auto size = item.find("size");
    // Holds the reason to leave the asset out; while it is empty the entry is good. One bad asset
    // costs only itself, and the rest of the manifest is still read.
    std::string why;
    if (!key || key->empty())
      why = "no key";
    else if (!group || !type)
      why = "a group or type that is not text";
    else if (!path || !store::IsSafeKey(*path, &why))
      why = "a path that " + (path ? why : std::string("is missing"));
    else if (!sha || !IsSha256(Lower(*sha)))
      why = "no sha256 of 64 hexadecimal digits";
    else if (size == item.end() || !size->is_number_integer() || size->get<int64_t>() < 0)
      why = "no size";
    if (why.empty() && item.contains("deps")) {
      auto& deps = item["deps"];
      if (!deps.is_array())
        why = "deps that are not a list";
      else
        for (auto& dep : deps) {
          if (!dep.is_string())
            why = "a dependency that is not a key";
          else
            entry.deps.push_back(dep.get<std::string>());
        }
    }
    // The first asset with a key wins, and later ones are left out.
    if (why.empty() && byKey_.contains(*key)) why = "a key given twice";
    if (!why.empty()) {
      log::Error("catalogue: asset {} left out: {}", key && !key->empty() ? store::Printable(*key) : "?", why);
      continue;
    }
    entry.key = *key;
    entry.group = *group;
    entry.path = *path;
    entry.url = base + EncodePath(*path);
    entry.size = size->get<int64_t>();
    // Stored in lower case, as the hash is later compared as text.
    entry.sha256 = Lower(*sha);
    entry.type = *type;
    // The size before the push is the index the entry is about to get. Indexes are stored because
    // pointers would break when the vector grows.
    byKey_.emplace(entry.key, entries_.size());
    if (!entry.group.empty()) byGroup_[entry.group].push_back(entries_.size());
    entries_.push_back(std::move(entry));
  }
  // Checked only after the whole list is read, since an asset may depend on one further down. It
  // is only reported: the asset stays, and WithDependencies passes over the missing key.
  for (auto& entry : entries_)
    for (auto& dep : entry.deps)
      if (!byKey_.contains(dep))
        log::Error("catalogue: {} depends on {}, which is not in the manifest", entry.key, dep);
  log::Info("catalogue: {} assets in {} groups from {}", entries_.size(), byGroup_.size(), baseUrl);
  return true;
}

// The pointer lasts until the next manifest is read.
const Entry* Catalog::Find(std::string_view key) const {
  auto it = byKey_.find(std::string(key));
  return it == byKey_.end() ? nullptr : &entries_[it->second];
}

// --- by key

std::vector<const Entry*> Catalog::Named(std::string_view key) const {
  std::vector<const Entry*> named;
  // One name may be both a key and a group. The asset with that key comes first, then the group in
  // manifest order, without repeating the asset.
  if (const Entry* entry = Find(key)) named.push_back(entry);
  if (auto it = byGroup_.find(std::string(key)); it != byGroup_.end())
    for (size_t index : it->second)
      if (std::find(named.begin(), named.end(), &entries_[index]) == named.end()) named.push_back(&entries_[index]);
  return named;
}

std::vector<const Entry*> Catalog::WithDependencies(const std::vector<const Entry*>& named) const {
  std::vector<const Entry*> all;
  std::set<const Entry*> seen;
  std::function<void(const Entry*)> visit = [&](const Entry* entry) {
    // Marked before its dependencies are visited, so a circle ends: if A and B need each other,
    // starting at A gives B, then A.
    if (!seen.insert(entry).second) return;
    for (auto& dep : entry->deps)
      if (const Entry* found = Find(dep)) visit(found);
    // Added after its dependencies, so these stand first in the list and are requested first.
    all.push_back(entry);
  };
  for (const Entry* entry : named) visit(entry);
  return all;
}

std::vector<Location> Catalog::Locations(std::string_view key) const {
  std::vector<Location> locations;
  // Dependencies are not listed here, unlike in DownloadSize.
  for (const Entry* entry : Named(key)) locations.push_back({entry->key, entry->url, entry->type});
  return locations;
}

bool Catalog::IsCached(const Entry& entry) const {
  if (inMemory_) {
    auto it = memory_.find(entry.sha256);
    // The memory cache goes by content hash, so two entries with the same bytes share one copy.
    return it != memory_.end() && static_cast<int64_t>(it->second.size()) == entry.size;
  }
  std::error_code ec;
  auto size = std::filesystem::file_size(CachePath(entry), ec);
  // Only the size is compared. The hash was checked when the download came in, before Keep wrote
  // the file.
  return !ec && static_cast<int64_t>(size) == entry.size;
}

int64_t Catalog::DownloadSize(std::string_view key) const {
  int64_t bytes = 0;
  // Assets reached by more than one path count once, because the list holds no repeats.
  for (const Entry* entry : WithDependencies(Named(key)))
    if (!IsCached(*entry)) bytes += entry->size;
  return bytes;
}

void Catalog::ClearCache(std::string_view key) {
  std::error_code ec;
  // Dependencies go too, even those that other assets share; these are fetched again when next
  // needed.
  for (const Entry* entry : WithDependencies(Named(key))) {
    memory_.erase(entry->sha256);
    // The error is ignored, as a file that was never cached is no failure.
    std::filesystem::remove(CachePath(*entry), ec);
  }
}

void Catalog::Keep(const Entry& entry, std::span<const uint8_t> bytes) {
  if (!inMemory_) {
    std::string error;
    if (store::WriteFileAtomically(CachePath(entry), bytes, &error)) return;
    log::Error("catalogue: could not cache {} ({}); downloads are kept in memory from now on", entry.key, error);
    // From here on IsCached and ReadCached look only in memory.
    inMemory_ = true;
  }
  memory_[entry.sha256] = Bytes(bytes.begin(), bytes.end());
}

std::optional<Bytes> Catalog::ReadCached(const Entry& entry) const {
  if (!IsCached(entry)) return std::nullopt;
  // The key is surely there, as IsCached has just found it, so at does not throw.
  if (inMemory_) return memory_.at(entry.sha256);
  return store::ReadFile(CachePath(entry));
}

std::optional<Bytes> Catalog::ReadRelative(const Entry& entry, std::string_view relativePath) const {
  auto path = Beside(entry.path, relativePath);
  if (!path) return std::nullopt;
  // Searches the manifest by path and reads only what is cached; nothing is downloaded here. A
  // file that a loader needs beside its asset should therefore be among the asset's dependencies.
  for (auto& other : entries_)
    if (other.path == *path) return ReadCached(other);
  return std::nullopt;
}

Operation Catalog::Download(std::string_view key, Action<const Operation&> completed) {
  auto handle = NewHandle<std::monostate>(std::move(completed));
  auto named = Named(key);
  if (named.empty()) {
    log::Warning("catalogue: nothing to download under {}", key);
    // Deferred, so that the caller has the handle before its completion runs.
    Defer([handle, key = std::string(key)] { handle.Finish(Status::Failed, "no assets under " + key); });
    return handle;
  }
  Fetch(WithDependencies(named), handle, nullptr);
  return handle;
}

void Catalog::Fetch(const std::vector<const Entry*>& entries, Operation handle, std::function<void(bool)> then) {
  auto fetch = std::make_shared<Batch>();
  fetch->handle = std::move(handle);
  fetch->then = std::move(then);
  for (const Entry* entry : entries)
    if (!IsCached(*entry)) {
      fetch->files.push_back(*entry);
      fetch->totalBytes += entry->size;
    }
  if (fetch->files.empty()) {
    // With everything cached the end is still deferred, so callers see the same order of events as
    // after a real download. The closure keeps the batch alive until then.
    Defer([fetch] {
      fetch->handle.Finish(Status::Succeeded);
      if (fetch->then) fetch->then(true);
    });
    return;
  }
  // This list is what keeps a running batch alive; the replies hold it only weakly.
  fetches_.push_back(fetch);
  StartFetches();
}

void Catalog::StartFetches() {
  for (auto& fetch : fetches_) {
    // The limit is for each batch. With ten files, four are sent now and every reply makes room
    // for one more.
    while (fetch->onTheirWay.size() < kParallelFiles && fetch->next < fetch->files.size()) {
      Entry entry = fetch->files[fetch->next++];
      auto request = net::Request::Get(entry.url);
      request->connectTimeout = kConnectTimeout;
      request->timeout = kFileTimeout;
      request->tag = entry.key;
      // The batch holds its requests and each request holds its callback, so a strong pointer here
      // would close a circle and nothing would be freed.
      std::weak_ptr<Batch> weak = fetch;
      request->onReply =
          net::OnReply(*this, [this, weak, entry](const net::RequestPtr& r, const net::ResponsePtr& response) {
            auto fetch = weak.lock();
            if (!fetch) return;
            // Taken off the list before its full size goes into doneBytes, so that its bytes are
            // not counted twice.
            std::erase_if(fetch->onTheirWay, [&](auto& pair) { return pair.second == r; });
            if (!response || !response->IsSuccess()) {
              auto why = response ? "status " + std::to_string(response->statusCode)
                                  : std::string(net::ToString(r->state())) + " " + r->error();
              log::Warning("catalogue: {} did not download ({})", entry.key, why);
              // A failed file does not stop the batch: the others are still fetched and cached, so
              // a second try has less to do.
              fetch->failures.push_back(entry.key + ": " + why);
            } else if (auto hash = Sha256::Hex(response->Bytes());
                       hash != entry.sha256 || static_cast<int64_t>(response->body.size()) != entry.size) {
              log::Error("catalogue: {} failed its check ({} bytes, sha256 {}); not kept", entry.key,
                         response->body.size(), hash);
              fetch->failures.push_back(entry.key + ": hash mismatch");
            } else {
              Keep(entry, response->Bytes());
            }
            fetch->doneBytes += entry.size;
            ++fetch->doneFiles;
            if (fetch->doneFiles < fetch->files.size()) return StartFetches();
            // Taken off the list before the completions run, since these may start new downloads.
            // The local pointer keeps the batch alive to the end of this callback.
            std::erase(fetches_, fetch);
            bool succeeded = fetch->failures.empty();
            std::string error;
            // Gives one line such as "a: status 500; b: hash mismatch".
            for (auto& failure : fetch->failures) error += (error.empty() ? "" : "; ") + failure;
            fetch->handle.Finish(succeeded ? Status::Succeeded : Status::Failed, error);
            if (fetch->then) fetch->then(succeeded);
          });
      // Listed before it is sent, so that the reply finds it there to remove.
      fetch->onTheirWay.emplace_back(std::move(entry), request);
      http_.Send(request);
    }
  }
}

void Catalog::Pump() {
  worker_.Collect();
  for (auto& fetch : fetches_) fetch->handle.state().progress = fetch->Progress();
  // Moved out first: work that defers more work adds to a fresh list, which the next Pump runs,
  // and does not disturb this loop.
  auto work = std::move(deferred_);
  deferred_.clear();
  for (auto& item : work) {
    try {
      item();
    } catch (...) {
      // Caught item by item, so one completion that throws does not cost the others their turn.
      log::Exception("catalogue completion", std::current_exception());
    }
  }
}

// --- loading and instances

void Catalog::Loaded(const Entry& entry, std::any value) {
  // Taken out of the map before any handle finishes, so a completion that loads the same key again
  // does not add to the list being walked.
  auto waiting = making_.extract(entry.key);
  std::shared_ptr<const Asset> asset;
  if (value.has_value()) {
    asset = std::make_shared<Asset>(Asset{entry.key, entry.type, std::move(value)});
    // Held only weakly: the asset lives as long as somebody uses it, and after that the next load
    // makes it anew.
    loaded_[entry.key] = asset;
  }
  if (waiting.empty()) return;
  for (auto& handle : waiting.mapped()) {
    if (!asset) {
      handle.Finish(Status::Failed, entry.key + " could not be loaded");
      continue;
    }
    handle.state().result = asset;
    handle.Finish(Status::Succeeded);
  }
}

void Catalog::RegisterLoader(std::string type, Loader loader) { loaders_[std::move(type)] = std::move(loader); }
void Catalog::RegisterTemplate(std::string name, Template build) { templates_[std::move(name)] = std::move(build); }
void Catalog::RegisterTypeBuilder(std::string type, TypeBuilder build) {
  typeBuilders_[std::move(type)] = std::move(build);
}

void Catalog::WhenCached(const Entry& entry, std::function<void(const AssetData*, std::string_view)> use) {
  // This inner download has a handle of its own that nobody watches; the caller learns the outcome
  // through use, which gets either the data or null and a reason. A single failed dependency
  // counts as failure.
  Fetch(WithDependencies({&entry}), NewHandle<std::monostate>(nullptr), [this, entry, use](bool fetched) {
    if (!fetched) return use(nullptr, "its files did not download");
    auto bytes = ReadCached(entry);
    if (!bytes) return use(nullptr, "it is not in the cache");
    AssetData data{entry, *bytes, [this, &entry](std::string_view relative) { return ReadRelative(entry, relative); }};
    use(&data, {});
  });
}

AssetHandle Catalog::LoadAsset(std::string_view key, Action<const AssetHandle&> completed) {
  auto handle = NewHandle<std::shared_ptr<const Asset>>(std::move(completed));
  const Entry* entry = Find(key);
  if (!entry) {
    Defer([handle, key = std::string(key)] { handle.Finish(Status::Failed, "no asset " + key + " in the catalogue"); });
    return handle;
  }
  WhenCached(*entry, [this, handle](const AssetData* data, std::string_view failure) {
    if (!data) return handle.Finish(Status::Failed, std::string(failure));
    const Entry& entry = data->entry;
    // Looked up after the fetch, because another load of the same key may have finished in the
    // meantime. If its asset is still held, it is shared.
    if (auto it = loaded_.find(entry.key); it != loaded_.end())
      if (auto asset = it->second.lock()) {
        handle.state().result = asset;
        return handle.Finish(Status::Succeeded);
      }
    // A worker is making this asset now, so the handle joins the queue and Loaded finishes it
    // along with the first.
    if (auto making = making_.find(entry.key); making != making_.end()) return making->second.push_back(handle);
    auto loader = loaders_.find(entry.type);
    if (loader == loaders_.end()) return handle.Finish(Status::Failed, "no loader for the type " + entry.type);
    std::any value;
    try {
      value = loader->second(*data);
    } catch (...) {
      // The value stays empty after a throw, which Loaded turns into a failure.
      log::Exception("loading " + entry.key, std::current_exception());
    }
    // Must stand before Loaded is called on either path, as Loaded finishes only the handles it
    // finds here.
    making_[entry.key].push_back(handle);
    // Null unless the loader returned work for the worker; any other value, even an empty one, is
    // final at once.
    auto* offThread = std::any_cast<OffThread>(&value);
    if (!offThread) return Loaded(entry, std::move(value));
    // The entry is copied: a manifest read meanwhile replaces the catalogue's own.
    worker_.Post(std::move(offThread->work), [this, entry](std::any made) { Loaded(entry, std::move(made)); });
  });
  return handle;
}

InstanceHandle Catalog::Instantiate(std::string_view key, Node* parent, Action<const InstanceHandle&> completed) {
  auto handle = NewHandle<Ref<Node>>(std::move(completed));
  // The parent may be destroyed while files download, so it is held by a Ref that build tests
  // again before use.
  Ref<Node> parentRef = parent ? Ref<Node>(parent) : Ref<Node>(&runtime_.sceneRoot());
  // Runs a builder under the parent, if it is still there, and ends the operation with what it made.
  auto build = [handle, parentRef, key = std::string(key)](const std::function<Ref<Node>(Node&)>& make) {
    if (!parentRef) return handle.Finish(Status::Failed, "the parent of " + key + " is gone");
    Ref<Node> node;
    try {
      node = make(*parentRef);
    } catch (...) {
      log::Exception("building " + key, std::current_exception());
    }
    // Covers both a builder that returned nothing and one that threw.
    if (!node) return handle.Finish(Status::Failed, "the builder of " + key + " made nothing");
    handle.state().result = node;
    handle.Finish(Status::Succeeded);
  };
  const Entry* entry = Find(key);
  auto byType = entry ? typeBuilders_.find(entry->type) : typeBuilders_.end();
  // A builder for the asset's type goes first. Without one, a template registered under the same
  // name is used, even if the manifest also knows the key.
  if (byType != typeBuilders_.end()) {
    WhenCached(*entry, [handle, build, make = byType->second](const AssetData* data, std::string_view failure) {
      if (!data) return handle.Finish(Status::Failed, std::string(failure));
      // build calls this before it returns, so catching by reference is fine.
      build([&](Node& parent) { return make(parent, *data); });
    });
  } else if (auto named = templates_.find(key); named != templates_.end()) {
    // A template needs no files, yet it is built later too, so the completion does not run inside
    // this call.
    Defer([build, make = named->second] { build(make); });
  } else {
    Defer([handle, key = std::string(key)] { handle.Finish(Status::Failed, "nothing to instantiate under " + key); });
  }
  return handle;
}

bool Catalog::ReleaseInstance(InstanceHandle& handle) {
  // An operation still running is left alone, and its handle stays as it was.
  if (!handle.IsValid() || !handle.IsDone()) return false;
  // Read before Release, after which the handle no longer gives access to the result.
  Ref<Node> node = handle.Result();
  handle.Release();
  // True is returned only when this call destroys the node; one already gone or on its way out
  // gives false, though the handle is released all the same.
  if (!node || node->IsDestroying()) return false;
  node->Destroy();
  return true;
}

}  // namespace engine::catalog
