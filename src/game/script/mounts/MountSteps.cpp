/*
 * Gives the mounts guarded access to the catalogue, the store and the HTTP client, each of which
 * may be absent. Absence becomes an ordinary outcome: a fallback call, an empty result, false or
 * Failed. Catalogue loads and downloads report through callbacks bound to an owner, but a request
 * that cannot start is answered before the function returns. Callers must therefore be ready for
 * their callback before they call.
 */
#include "game/script/mounts/MountSteps.h"

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace Vorlane::mount {

using engine::catalog::AssetHandle;
using engine::catalog::Catalog;
using engine::catalog::Status;

namespace {
// As many tries as the download check makes before it tells the player.
constexpr int kMaxTries = 10;
}  // namespace

// Exists is asked first, because Current needs a catalogue to return.
bool CatalogHas(const std::string& key) { return Catalog::Exists() && !Catalog::Current().Locations(key).empty(); }

void LoadFromCatalog(const engine::Object& owner, const std::string& key, const std::string& name, bool withReason,
                     std::function<void(const AssetHandle&)> loaded, std::function<void()> fallback) {
  if (!CatalogHas(key)) {
    fallback();
    return;
  }
  Catalog::Current().LoadAsset(
      key, engine::Action<const AssetHandle&>(owner, [name, withReason, loaded, fallback](const AssetHandle& handle) {
        // A load that succeeds without an asset also takes the fallback, so `loaded` can rely on a
        // result.
        if (handle.status() != Status::Succeeded || !handle.Result()) {
          if (withReason)
            engine::log::Info(">> Failed LoadAssetAsync {} / {}", name, handle.error());
          else
            engine::log::Info(">> Failed LoadAssetAsync {}", name);
          fallback();
          return;
        }
        loaded(handle);
      }));
}

engine::store::Store* Store() { return engine::store::Store::Exists() ? &engine::store::Store::Current() : nullptr; }

// The checks run left to right, so an empty key or one that IsSafeKey refuses does not reach the
// store. CacheRead and CacheDrop use the store without a null check because this has passed.
bool CacheHas(const std::string& key) {
  return !key.empty() && engine::store::IsSafeKey(key) && Store() && Store()->FileExists(key);
}

std::optional<engine::store::Bytes> CacheRead(const std::string& key) {
  if (!CacheHas(key)) return std::nullopt;
  return Store()->LoadRaw(key);
}

void CacheDrop(const std::string& key) {
  if (CacheHas(key)) Store()->DeleteFile(key);
}

// False means that nothing was kept; FetchRawFiles then reports the file as failed.
bool CacheWrite(const std::string& key, std::span<const uint8_t> bytes) {
  if (key.empty() || !Store()) return false;
  return Store()->SaveRaw(key, bytes, engine::store::FileSettings{});
}

bool IsDownloadable(std::string_view url) {
  return (url.starts_with("http://") && url.size() > 7) || (url.starts_with("https://") && url.size() > 8);
}

void Download(const engine::Object& owner, const std::string& url, double timeout, std::string tag,
              std::function<void(Fetched, const engine::net::RequestPtr&, const engine::net::ResponsePtr&)> done) {
  // The request and reply are null here, so `done` must look at the Fetched value before it uses
  // them.
  if (!IsDownloadable(url) || !engine::net::Client::Exists()) {
    done(Fetched::Failed, nullptr, nullptr);
    return;
  }
  auto request = engine::net::Request::Get(url);
  request->timeout = timeout;
  request->tag = std::move(tag);
  // Once the check has shown its popup it resends every failure for ever; a mount gives up its own
  // request after as many tries as the check allows before that, so that a page always gets ready.
  auto failures = std::make_shared<int>(0);
  // The callback runs once per reply, resends included, and shares one counter across them. The
  // counter holds the failures so far, and -1 once `done` has been called, which keeps `done` to a
  // single call.
  engine::net::Client::Current().Send(
      request, engine::net::OnReply(
                   owner, [done, failures](const engine::net::RequestPtr& req, const engine::net::ResponsePtr& res) {
                     if (*failures < 0) return;  // given up already: a last resend's reply is not looked at
                     switch (NetworkLoader::CheckInGameDownload(req, res)) {
                       case NetworkLoader::DownloadVerdict::Passed:
                         *failures = -1;
                         done(Fetched::Ok, req, res);
                         break;
                       case NetworkLoader::DownloadVerdict::Resending:
                         // The first nine failures are waited out and the tenth gives up. The
                         // check has already resent by then, so one more reply may arrive, which
                         // the test at the top drops.
                         if (++*failures < kMaxTries) break;
                         engine::log::Error("giving up {} after {} tries", req->url, kMaxTries);
                         *failures = -1;
                         done(Fetched::Failed, req, res);
                         break;
                       case NetworkLoader::DownloadVerdict::GivenUp:
                         *failures = -1;
                         done(Fetched::Failed, req, res);
                         break;
                     }
                   }));
}

std::string ExtensionIn(std::string_view key, std::initializer_list<std::string_view> extensions) {
  for (auto extension : extensions)
    if (key.find(extension) != std::string_view::npos) return std::string(extension);
  return {};
}

}  // namespace Vorlane::mount
