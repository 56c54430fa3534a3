#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Routine.h"

namespace engine {
class Runtime;
}

// HTTP over the network, pumped once a frame: a frame never blocks on a transfer. Replies reach their
// callbacks on the main thread, in the frame's Completions stage.
namespace engine::net {

enum class Method { Get, Post, Patch };

// Where a request stands. Every send ends in exactly one of the last five.
enum class RequestState {
  Initial,             // built, never sent
  Processing,          // on its way
  Finished,            // a reply came back, whatever its status code
  Error,               // no reply: refused, unreachable, a bad address or scheme, a reply over the bound
  Aborted,             // stopped by Abort
  ConnectionTimedOut,  // no connection within the connect time-out
  TimedOut,            // connected, but the whole exchange took longer than the overall time-out
};
std::string_view ToString(RequestState state);

// A reply as it arrived.
struct Response {
  int statusCode = 0;
  std::string statusMessage;  // the reason phrase: "OK", "Not Found"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // the bytes as they came

  // A status code of 2xx.
  bool IsSuccess() const { return statusCode >= 200 && statusCode < 300; }
  std::string_view Text() const { return body; }
  std::span<const uint8_t> Bytes() const { return {reinterpret_cast<const uint8_t*>(body.data()), body.size()}; }
  // The first header of that name, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};
using ResponsePtr = std::shared_ptr<const Response>;

class Request;
struct Transfer;
using RequestPtr = std::shared_ptr<Request>;
// The reply callback: the request (to read its state, or to send it again as it is) and the response,
// which is null when no reply came back.
using OnReply = Action<const RequestPtr&, const ResponsePtr&>;

// What a routine awaits.
struct Reply {
  RequestPtr request;
  ResponsePtr response;
  bool Succeeded() const { return response && response->IsSuccess(); }
};

// One request. It is kept as built, so the same object can be sent again (a resend after a failure
// carries the same address, headers, body and tag).
class Request {
 public:
  static RequestPtr Make(Method method, std::string url) {
    return std::shared_ptr<Request>(new Request(method, std::move(url)));
  }
  static RequestPtr Get(std::string url) { return Make(Method::Get, std::move(url)); }
  static RequestPtr Post(std::string url, std::string body) {
    auto r = Make(Method::Post, std::move(url));
    r->body = std::move(body);
    return r;
  }
  static RequestPtr Patch(std::string url, std::string body) {
    auto r = Make(Method::Patch, std::move(url));
    r->body = std::move(body);
    return r;
  }

  Method method;
  std::string url;
  std::string body;
  // Seconds. The overall time-out counts from the send to the last byte; 0 means none. A connect
  // time-out of 0 means the library's own (300 s).
  double connectTimeout = 30;
  double timeout = 0;
  // Free text carried with the request for the callback's use.
  std::string tag;
  // Called once for every send that ends.
  OnReply onReply;

  // Headers keep their order; setting one replaces every header of that name.
  void SetHeader(std::string_view name, std::string value);
  std::optional<std::string> GetHeader(std::string_view name) const;
  void RemoveHeader(std::string_view name);
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }

  RequestState state() const { return state_; }
  bool IsDone() const { return state_ != RequestState::Initial && state_ != RequestState::Processing; }
  // The reply of the last send, or null when none came back.
  const ResponsePtr& response() const { return response_; }
  // What went wrong with the last send, for the log; empty when a reply came back.
  const std::string& error() const { return error_; }
  // Bytes of the reply body received so far in the current send.
  int64_t bytesReceived() const { return bytesReceived_; }
  // The reply's announced length, or -1 when not known (yet).
  int64_t bytesExpected() const { return bytesExpected_; }

 private:
  friend class Client;
  friend struct Transfer;
  Request(Method m, std::string u) : method(m), url(std::move(u)) {}
  std::vector<std::pair<std::string, std::string>> headers_;
  RequestState state_ = RequestState::Initial;
  ResponsePtr response_;
  std::string error_;
  int64_t bytesReceived_ = 0;
  int64_t bytesExpected_ = -1;
  uint64_t sendId_ = 0;  // tells the current send from an earlier one
};

// The HTTP client. One is current at a time; the app makes it beside the runtime and tests make their
// own. It pumps its transfers in the runtime's Completions stage.
//
// Only http and https are spoken, also after a redirect; certificates and host names are verified;
// a reply longer than maxReplyBytes ends the send as an Error.
class Client {
 public:
  explicit Client(Runtime& runtime);
  ~Client();
  Client(const Client&) = delete;

  static Client& Current();
  static bool Exists();

  // Sends the request; its onReply hears the end. A request already on its way is left alone (with
  // an error line): a resend waits for the end of the send before it.
  Async<Reply> Send(const RequestPtr& request);
  Async<Reply> Send(const RequestPtr& request, OnReply onReply) {
    request->onReply = std::move(onReply);
    return Send(request);
  }
  // Ends the request's current send as Aborted; its callback hears it in the next pump.
  void Abort(const RequestPtr& request);

  // Moves every transfer along and calls back those that ended. The runtime calls it each frame.
  void Pump();
  // Whether any transfer is under way.
  bool Busy() const;
  // Waits up to this many seconds of real time for network activity, then pumps. For a driver that
  // runs frames faster than real time and wants replies to keep up.
  void Wait(double seconds);

  size_t maxReplyBytes = size_t{64} << 20;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// GET of an address's bytes; timeout in seconds, 0 for none.
inline Async<Reply> Download(std::string url, OnReply onReply, double timeout = 0) {
  auto request = Request::Get(std::move(url));
  request->timeout = timeout;
  return Client::Current().Send(request, std::move(onReply));
}

}  // namespace engine::net
