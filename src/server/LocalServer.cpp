/*
 * Runs an HTTP server on the loopback address that answers game requests and hands out the
 * sample's assets and catalogue. The constructor binds a port, loads the sample with the resulting
 * address, builds the Game and the routes, and only then starts the thread that listens. JSON
 * bodies are parsed here and passed to Game, while GET requests are answered from disk or from the
 * loaded sample. Stop ends the loop and joins the thread; the destructor runs it so that the
 * thread is gone before the members it uses.
 */
#include "server/LocalServer.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>
#include <httplib.h>

#include "engine/core/Json.h"
#include "server/Game.h"
#include "server/Sample.h"

namespace server {
namespace fs = std::filesystem;
namespace {

constexpr size_t kMaxBody = 1 << 20;
constexpr const char* kJson = "application/json; charset=UTF-8";

const char* ContentType(const fs::path& file) {
  std::string ext = file.extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".ogg") return "audio/ogg";
  if (ext == ".wav") return "audio/wav";
  if (ext == ".mp3") return "audio/mpeg";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

// The file under root that a request path names, or nothing when the path leaves root.
std::optional<fs::path> Resolve(const fs::path& root, const std::string& relative) {
  if (relative.empty() || relative.find('\0') != std::string::npos) return std::nullopt;
  fs::path candidate = fs::path(relative).lexically_normal();
  // Normalizing folds "a/../b.png" into "b.png", so a path that climbs out shows it in its first
  // part: "a/../../b" becomes "../b".
  if (candidate.is_absolute() || candidate.empty() || *candidate.begin() == "..") return std::nullopt;
  std::error_code error;
  fs::path real = fs::weakly_canonical(root / candidate, error);
  fs::path base = fs::weakly_canonical(root, error);
  if (error) return std::nullopt;
  // Both paths have their links resolved and are compared part by part rather than as text: a root
  // "/x/assets" does not match "/x/assets2/a.png".
  auto [mismatch, _] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
  if (mismatch != base.end() || !fs::is_regular_file(real)) return std::nullopt;
  return real;
}

}  // namespace

fs::path FindSample(const fs::path& option, const fs::path& program) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("VORLANE_SAMPLE"); env && *env) return env;
  // Two levels up from the program: "/opt/v/bin/server" leads to "/opt/v/sample".
  return fs::absolute(program).parent_path().parent_path() / "sample";
}

LocalServer::LocalServer(const ServerOptions& options) : http_(std::make_unique<httplib::Server>()) {
  fs::create_directories(options.data);
  // The port must be known before the sample loads, because its asset addresses contain url().
  // Port 0 lets the system choose; a failed bind leaves port_ at -1 and ends in the exception
  // below.
  port_ = options.port == 0 ? http_->bind_to_any_port("127.0.0.1") : options.port;
  if (options.port != 0 && !http_->bind_to_port("127.0.0.1", options.port)) port_ = -1;
  if (port_ <= 0) throw std::runtime_error(fmt::format("cannot listen on 127.0.0.1:{}", options.port));
  sample_ = Sample::Load(options.sample, url());
  game_ = std::make_unique<Game>(sample_, options.data);
  Routes();
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // Until the loop runs, a stop would be lost and the thread would serve on for ever.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!http_->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServer::~LocalServer() { Stop(); }

std::string LocalServer::url() const { return fmt::format("http://127.0.0.1:{}/", port_); }

void LocalServer::Wait() {
  if (thread_.joinable()) thread_.join();
}

void LocalServer::Interrupt() { http_->stop(); }

void LocalServer::Stop() {
  http_->stop();
  // After Wait or an earlier Stop the thread is no longer joinable, so the destructor can call
  // Stop again.
  if (thread_.joinable()) thread_.join();
}

void LocalServer::Routes() {
  http_->set_payload_max_length(kMaxBody);
  auto json = [](httplib::Response& res, const Json& reply) { res.set_content(ReplyText(reply), kJson); };
  auto parse = [](const httplib::Request& req) { return engine::ParseJson(req.body); };

  // The small lambdas are captured by copy because the handlers live on after Routes returns.
  http_->Post("/central/", [=, this](const httplib::Request& req, httplib::Response& res) {
    auto body = parse(req);
    if (!body || !body->is_object())
      return json(res, {{"result", 0}, {"error", "0"}, {"messageID", refusal::kMalformed}});
    json(res, game_->Central(*body));
  });
  auto client = [=, this](const httplib::Request& req, httplib::Response& res) {
    auto body = parse(req);
    // Whatever parses goes on to Handle, object or not, unlike "/central/", which turns down other
    // values here.
    if (!body)
      return json(res, {{"result", 0}, {"messageID", refusal::kMalformed}, {"message", "the body is not JSON"}});
    // Moved into the body: a page's reply runs to megabytes, and set_content would copy it again.
    res.body = game_->Handle(*body);
    res.set_header("Content-Type", kJson);
  };
  http_->Post("/client/", client);
  http_->Patch("/client/", client);

  auto files = [](fs::path root) {
    return [root](const httplib::Request& req, httplib::Response& res) {
      auto file = Resolve(root, req.matches[1].str());
      if (!file) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      std::ifstream in(*file, std::ios::binary);
      // Into the body without a copy: this httplib's set_content copies even a moved text.
      res.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      res.set_header("Content-Type", ContentType(*file));
    };
  };
  auto catalog = [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(sample_->catalog.dump(2), kJson);
  };
  // The catalogue's paths are relative to it, so the same files are served beside it.
  for (const char* bundle : {"/bundle/Android/", "/bundle2021/Android/"}) {
    // Handlers are tried in the order they were added, so the catalogue has to come before the
    // pattern that would match its name too.
    http_->Get(std::string(bundle) + "catalog_1.json", catalog);
    http_->Get(std::string(bundle) + "(.+)", files(sample_->assets));
  }
  http_->Get("/assets/(.+)", files(sample_->assets));
}

}  // namespace server
