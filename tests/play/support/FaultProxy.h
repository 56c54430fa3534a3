#pragma once

// A proxy between the game and the local server that misbehaves on purpose: it forwards every
// request, unless a rule picks it out, and then drops it, resets it, holds it past the client's
// time-out, answers 500 or garbage, or answers late. It can also stop listening and start again on
// the same port, as a server that goes down and comes back. Include only from test programs that
// link cpp-httplib.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Json.h"

namespace vorlane::test {

enum class Fault {
  None,
  Drop,    // the connection closes without a reply
  Refuse,  // the connection is reset, as a server that turns it away
  Stall,   // no reply until the client gives up
  Status500,
  Garbage,  // 200 with a body that is not JSON
  Late,     // the real reply, a few seconds late
  Lost,     // the server does the work, then the connection closes before its reply
};

inline const char* ToString(Fault fault) {
  switch (fault) {
    case Fault::None:
      return "none";
    case Fault::Drop:
      return "drop";
    case Fault::Refuse:
      return "refuse";
    case Fault::Stall:
      return "stall";
    case Fault::Status500:
      return "500";
    case Fault::Garbage:
      return "garbage";
    case Fault::Late:
      return "late";
    case Fault::Lost:
      return "lost";
  }
  return "?";
}

class FaultProxy {
 public:
  // What the proxy saw of one request: its path and, for the game server, its "func".
  struct Seen {
    std::string method, path, func;
    engine::Json body;
    Fault fault = Fault::None;
  };
  // Picks the fault for a request; called on the proxy's threads, under its lock.
  using Rule = std::function<Fault(const Seen&)>;

  explicit FaultProxy(int backendPort) : backendPort_(backendPort) { Listen(0); }
  ~FaultProxy() {
    StopListening();
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    released_.notify_all();
    for (auto& t : connections_) t.join();
  }
  FaultProxy(const FaultProxy&) = delete;

  int port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  void SetRule(Rule rule) {
    std::lock_guard lock(mutex_);
    rule_ = std::move(rule);
  }
  // Changes a forwarded JSON reply; called on the proxy's threads, under its lock.
  using Rewrite = std::function<void(const Seen&, engine::Json& reply)>;
  void SetRewrite(Rewrite rewrite) {
    std::lock_guard lock(mutex_);
    rewrite_ = std::move(rewrite);
  }
  // Every request that has come, in order.
  std::vector<Seen> Log() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // How many requests of that func came, faulty or not.
  int Count(const std::string& func, bool faultyOnly = false) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(seen_.begin(), seen_.end(), [&](const Seen& s) {
      return s.func == func && (!faultyOnly || s.fault != Fault::None);
    }));
  }
  // The server goes down: new connections are refused until Resume.
  void StopListening() {
    std::lock_guard lock(listenMutex_);
    if (listener_ < 0) return;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    listener_ = -1;
    if (acceptor_.joinable()) acceptor_.join();
  }
  void Resume() { Listen(port_); }

  double lateSeconds = 3;
  // A stalled request is let go (closed) after this long, which is past the client's time-out.
  double stallSeconds = 20;

 private:
  void Listen(int port) {
    std::lock_guard lock(listenMutex_);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0) {
      ::close(fd);
      throw std::runtime_error("the proxy cannot listen on " + std::to_string(port));
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listener_ = fd;
    acceptor_ = std::thread([this, fd] {
      while (true) {
        int client = ::accept(fd, nullptr, nullptr);
        if (client < 0) return;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, client] { Serve(client); });
      }
    });
  }

  static bool ReadRequest(int fd, std::string& head, std::string& body) {
    std::string data;
    char buffer[8192];
    size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
    }
    head = data.substr(0, headEnd);
    body = data.substr(headEnd + 4);
    size_t length = 0;
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (auto at = lower.find("content-length:"); at != std::string::npos) length = std::stoul(lower.substr(at + 15));
    while (body.size() < length) {
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      body.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  static void Write(int fd, const std::string& text) {
    for (size_t sent = 0; sent < text.size();) {
      ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  static std::string Reply(int status, const std::string& reason, const std::string& type, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }

  // Waits this long unless the proxy closes first.
  void Hold(double seconds) {
    std::unique_lock lock(mutex_);
    released_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return closing_; });
  }

  // One request a connection: every reply closes it, so each request is seen on its own.
  void Serve(int fd) {
    std::string head, body;
    if (!ReadRequest(fd, head, body)) {
      ::close(fd);
      return;
    }
    Seen seen;
    auto firstSpace = head.find(' ');
    seen.method = head.substr(0, firstSpace);
    seen.path = head.substr(firstSpace + 1, head.find(' ', firstSpace + 1) - firstSpace - 1);
    if (auto json = engine::ParseJson(body); json && json->is_object()) {
      seen.body = *json;
      if (auto it = json->find("func"); it != json->end() && it->is_string()) seen.func = it->get<std::string>();
    }
    {
      std::lock_guard lock(mutex_);
      seen.fault = rule_ ? rule_(seen) : Fault::None;
      seen_.push_back(seen);
    }
    switch (seen.fault) {
      case Fault::Drop:
        ::close(fd);
        return;
      case Fault::Refuse: {
        linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(fd);
        return;
      }
      case Fault::Stall:
        Hold(stallSeconds);
        ::close(fd);
        return;
      case Fault::Status500:
        Write(fd, Reply(500, "Internal Server Error", "text/plain", "the server fell over"));
        ::close(fd);
        return;
      case Fault::Garbage:
        Write(fd, Reply(200, "OK", "application/json", "<html>\x01\xff{\"result\": 1"));
        ::close(fd);
        return;
      case Fault::Late:
        Hold(lateSeconds);
        break;
      case Fault::Lost:
      case Fault::None:
        break;
    }
    Forward(fd, seen, head, body, seen.fault != Fault::Lost);
    ::close(fd);
  }

  // Passes the request on to the server and, when `answer`, its reply back.
  void Forward(int fd, const Seen& seen, const std::string& head, const std::string& body, bool answer = true) {
    httplib::Client backend("127.0.0.1", backendPort_);
    backend.set_read_timeout(60, 0);
    std::string type = "application/json";
    if (auto at = head.find("Content-Type: "); at != std::string::npos)
      type = head.substr(at + 14, head.find("\r\n", at) - at - 14);
    httplib::Result result = seen.method == "GET"    ? backend.Get(seen.path)
                             : seen.method == "POST" ? backend.Post(seen.path, body, type)
                                                     : backend.Patch(seen.path, body, type);
    if (!result || !answer) return;  // the backend is down, or the reply is lost on its way
    std::string replyType = result->has_header("Content-Type") ? result->get_header_value("Content-Type")
                                                               : std::string("application/octet-stream");
    std::string replyBody = result->body;
    // The server names itself in its replies (the game server's address, the files' addresses):
    // those addresses lead back through the proxy.
    if (replyType.find("json") != std::string::npos) {
      std::string from = "127.0.0.1:" + std::to_string(backendPort_), to = "127.0.0.1:" + std::to_string(port_);
      for (size_t at = 0; (at = replyBody.find(from, at)) != std::string::npos; at += to.size())
        replyBody.replace(at, from.size(), to);
      std::lock_guard lock(mutex_);
      if (rewrite_)
        if (auto json = engine::ParseJson(replyBody)) {
          rewrite_(seen, *json);
          replyBody = engine::DumpJson(*json);
        }
    }
    Write(fd, Reply(result->status, result->reason.empty() ? "OK" : result->reason, replyType, replyBody));
  }

  int backendPort_;
  int port_ = 0;
  std::mutex listenMutex_;
  int listener_ = -1;
  std::thread acceptor_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool closing_ = false;
  Rule rule_;
  Rewrite rewrite_;
  std::vector<Seen> seen_;
  std::vector<std::thread> connections_;
};

}  // namespace vorlane::test
