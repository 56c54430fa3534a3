#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>
#include <stdexcept>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine::net {
namespace {

Client* current = nullptr;

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Transfers to one host share this many connections; the rest wait for one to come free and reuse it.
// Without a bound every transfer of a page's dozens opens a connection of its own, and a server that
// serves a connection a thread at a time keeps the latecomers waiting until an idle one times out.
constexpr long kConnectionsPerHost = 6;

long Milliseconds(double seconds) { return seconds > 0 ? std::max(1L, static_cast<long>(seconds * 1000)) : 0; }

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl did not start");
  });
}

}  // namespace

std::string_view ToString(RequestState state) {
  switch (state) {
    case RequestState::Initial:
      return "Initial";
    case RequestState::Processing:
      return "Processing";
    case RequestState::Finished:
      return "Finished";
    case RequestState::Error:
      return "Error";
    case RequestState::Aborted:
      return "Aborted";
    case RequestState::ConnectionTimedOut:
      return "ConnectionTimedOut";
    case RequestState::TimedOut:
      return "TimedOut";
  }
  return "Unknown";
}

std::optional<std::string> Response::Header(std::string_view name) const {
  for (auto& [key, value] : headers)
    if (SameName(key, name)) return value;
  return std::nullopt;
}

void Request::SetHeader(std::string_view name, std::string value) {
  RemoveHeader(name);
  headers_.emplace_back(std::string(name), std::move(value));
}

std::optional<std::string> Request::GetHeader(std::string_view name) const {
  for (auto& [key, value] : headers_)
    if (SameName(key, name)) return value;
  return std::nullopt;
}

void Request::RemoveHeader(std::string_view name) {
  std::erase_if(headers_, [&](auto& header) { return SameName(header.first, name); });
}

// One send of one request: the curl handle and what is being gathered for the reply.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  RequestPtr request;
  Async<Reply> reply;
  std::shared_ptr<Response> response = std::make_shared<Response>();
  size_t limit = 0;
  bool tooLarge = false;
  bool aborted = false;
  CURLcode result = CURLE_OK;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    size_t n = size * count;
    if (t.response->body.size() + n > t.limit) {
      t.tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    t.response->body.append(data, n);
    t.request->bytesReceived_ = static_cast<int64_t>(t.response->body.size());
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
      // A new status line: after a redirect or a 100 Continue, the headers of the earlier one go.
      t.response->headers.clear();
      t.response->body.clear();
      auto first = line.find(' ');
      auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
      t.response->statusMessage = second == std::string_view::npos ? "" : std::string(Trim(line.substr(second + 1)));
      return n;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    auto name = Trim(line.substr(0, colon));
    auto value = Trim(line.substr(colon + 1));
    if (SameName(name, "Content-Length")) {
      int64_t length = -1;
      std::from_chars(value.data(), value.data() + value.size(), length);
      t.request->bytesExpected_ = length;
      // Room for the whole body at once: a large reply is not copied again each time it outgrows its
      // buffer. No more than the limit, which a reply may not pass anyway.
      if (length > 0) t.response->body.reserve(std::min(static_cast<size_t>(length), t.limit));
    }
    t.response->headers.emplace_back(std::string(name), std::string(value));
    return n;
  }
};

struct Client::Impl {
  Runtime& runtime;
  int hook = 0;
  CURLM* multi = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  // Ended transfers whose callbacks run in the next pump.
  std::vector<std::unique_ptr<Transfer>> ended;

  explicit Impl(Runtime& r) : runtime(r) {}

  std::unique_ptr<Transfer> Take(CURL* easy) {
    auto it = running.find(easy);
    if (it == running.end()) return nullptr;
    auto transfer = std::move(it->second);
    running.erase(it);
    curl_multi_remove_handle(multi, easy);
    return transfer;
  }

  void Start(Transfer& t, size_t maxReplyBytes) {
    Request& r = *t.request;
    t.limit = maxReplyBytes;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    // NOSIGNAL stays off: then libcurl itself keeps SIGPIPE from ending the program when a peer
    // closes a connection mid-write. Name resolution runs on libcurl's own thread, so no alarms.
    // Outside input names these addresses: nothing but the web's two schemes, also where a redirect
    // leads, so a reply cannot point the client at a local file or another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(r.timeout));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    switch (r.method) {
      case Method::Get:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
      case Method::Post:
      case Method::Patch:
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
        if (r.method == Method::Patch) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PATCH");
        break;
    }
    // Without this, curl waits for a "100 Continue" before sending a larger body.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    for (auto& [name, value] : r.headers()) {
      auto line = name + ": " + value;
      if (auto* grown = curl_slist_append(t.headerList, line.c_str())) t.headerList = grown;
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  }

  // The request's final state from how its transfer ended.
  static void Conclude(Transfer& t) {
    Request& r = *t.request;
    r.response_.reset();
    r.error_.clear();
    if (t.aborted) {
      r.state_ = RequestState::Aborted;
      r.error_ = "aborted";
      return;
    }
    switch (t.result) {
      case CURLE_OK: {
        long code = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
        t.response->statusCode = static_cast<int>(code);
        r.state_ = RequestState::Finished;
        r.response_ = t.response;
        return;
      }
      case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t connected = 0;
        curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
        r.state_ = connected > 0 ? RequestState::TimedOut : RequestState::ConnectionTimedOut;
        break;
      }
      case CURLE_WRITE_ERROR:
      case CURLE_FILESIZE_EXCEEDED:
        r.state_ = RequestState::Error;
        if (t.tooLarge || t.result == CURLE_FILESIZE_EXCEEDED) {
          r.error_ = "the reply is larger than " + std::to_string(t.limit) + " bytes";
          return;
        }
        break;
      case CURLE_UNSUPPORTED_PROTOCOL:
        r.state_ = RequestState::Error;
        r.error_ = "only http and https addresses are followed";
        return;
      default:
        r.state_ = RequestState::Error;
        break;
    }
    r.error_ = t.errorText[0] ? t.errorText : curl_easy_strerror(t.result);
  }
};

Client::Client(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {
  GlobalInit();
  impl_->multi = curl_multi_init();
  if (!impl_->multi) throw std::runtime_error("libcurl could not make a transfer set");
  curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
  impl_->hook = runtime.AddHook(Stage::Completions, [this] { Pump(); });
  current = this;
}

Client::~Client() {
  impl_->runtime.RemoveHook(impl_->hook);
  // Whoever waits on these hears nothing more: the owners of the callbacks may be going down too.
  for (auto& [easy, transfer] : impl_->running) {
    curl_multi_remove_handle(impl_->multi, easy);
    transfer->request->state_ = RequestState::Aborted;
  }
  impl_->running.clear();
  for (auto& transfer : impl_->ended) transfer->request->state_ = RequestState::Aborted;
  impl_->ended.clear();
  curl_multi_cleanup(impl_->multi);
  if (current == this) current = nullptr;
}

Client& Client::Current() {
  if (!current) throw std::logic_error("no HTTP client");
  return *current;
}

bool Client::Exists() { return current != nullptr; }

Async<Reply> Client::Send(const RequestPtr& request) {
  if (request->state_ == RequestState::Processing) {
    log::Error("HTTP: {} is still on its way; not sent again", request->url);
    for (auto& [easy, transfer] : impl_->running)
      if (transfer->request == request) return transfer->reply;
    for (auto& transfer : impl_->ended)
      if (transfer->request == request) return transfer->reply;
    return {};
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  request->state_ = RequestState::Processing;
  request->response_.reset();
  request->error_.clear();
  request->bytesReceived_ = 0;
  request->bytesExpected_ = -1;
  ++request->sendId_;
  auto reply = transfer->reply;
  transfer->easy = curl_easy_init();
  if (!transfer->easy) {
    transfer->result = CURLE_FAILED_INIT;
    impl_->ended.push_back(std::move(transfer));
    return reply;
  }
  impl_->Start(*transfer, maxReplyBytes);
  CURL* easy = transfer->easy;
  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    transfer->result = CURLE_FAILED_INIT;
    impl_->ended.push_back(std::move(transfer));
    return reply;
  }
  impl_->running.emplace(easy, std::move(transfer));
  // Under way at once rather than at the next pump: the request is out while this frame finishes, and
  // a quick reply is read in the next frame. Nothing ends here; endings are read in Pump.
  int stillRunning = 0;
  curl_multi_perform(impl_->multi, &stillRunning);
  return reply;
}

void Client::Abort(const RequestPtr& request) {
  for (auto& [easy, transfer] : impl_->running) {
    if (transfer->request != request) continue;
    auto taken = impl_->Take(easy);
    taken->aborted = true;
    impl_->ended.push_back(std::move(taken));
    return;
  }
}

void Client::Pump() {
  int stillRunning = 0;
  curl_multi_perform(impl_->multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;
    if (auto transfer = impl_->Take(easy)) {
      transfer->result = result;
      impl_->ended.push_back(std::move(transfer));
    }
  }
  // Callbacks may send (a resend, a next request): those join the running set for the next pump.
  auto ended = std::move(impl_->ended);
  impl_->ended.clear();
  for (auto& transfer : ended) {
    Impl::Conclude(*transfer);
    auto request = transfer->request;
    if (request->state_ != RequestState::Finished)
      log::Debug("HTTP {}: {} ({})", ToString(request->state_), request->url, request->error_);
    auto response = request->response_;
    auto reply = transfer->reply;
    // The handle goes before the callback, which may send this very request again.
    transfer.reset();
    request->onReply(request, response);
    reply.Set(Reply{request, response});
  }
}

bool Client::Busy() const { return !impl_->running.empty() || !impl_->ended.empty(); }

void Client::Wait(double seconds) {
  if (impl_->running.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(impl_->multi, &stillRunning);
  if (stillRunning == 0) return;
  curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(seconds * 1000), nullptr);
  curl_multi_perform(impl_->multi, &stillRunning);
}

}  // namespace engine::net
