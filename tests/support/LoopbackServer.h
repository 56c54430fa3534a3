#pragma once

// A real HTTP server on 127.0.0.1 for tests of the network and everything that downloads.
// Include only from test programs that link cpp-httplib.

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <httplib.h>

#include "engine/net/Http.h"
#include "support/Frames.h"

namespace vorlane::test {

class LoopbackServer {
 public:
  LoopbackServer() {
    http.set_keep_alive_timeout(1);
    port_ = http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no loopback port");
    thread_ = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() { Stop(); }
  // Stops serving and waits until no handler runs, so that whatever the handlers write may go next.
  void Stop() {
    if (!thread_.joinable()) return;
    http.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;

  // Handlers may be added while it runs.
  httplib::Server http;
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by the path.
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int port_ = 0;
  std::thread thread_;
};

// Runs frames until the condition holds, letting the network keep up with real time; false when it
// still does not hold after this many seconds of real time. The default is generous: under the
// sanitizers on a loaded machine a scene with models takes seconds to load, and the bound only ends
// a test that would otherwise hang.
inline bool StepUntil(Frames& frames, const std::function<bool()>& done, double seconds = 40) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (engine::net::Client::Exists()) engine::net::Client::Current().Wait(0.005);
    frames.Step();
  }
  return true;
}

}  // namespace vorlane::test
