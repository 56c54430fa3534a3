/*
 * Runs the HTTP client against servers on the loopback address, whose handlers work on their own
 * threads while the test steps frames. A typical test sets a route, sends a request, steps frames
 * until the request has ended and then reads its state, response and error. Other tests look at
 * the callback and the awaitable reply, which have to agree with that state when a send is
 * aborted, refused, repeated or outlived by its owner. What handlers share with the test body is
 * atomic, under a lock or left unchanged while they run.
 */
#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "support/Frames.h"
#include "support/LogGuard.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace vorlane::test {
namespace {

using engine::net::Client;
using engine::net::Method;
using engine::net::Request;
using engine::net::RequestPtr;
using engine::net::RequestState;
using engine::net::ResponsePtr;

// Has no behaviour: it gives a callback an owner whose node the test can destroy.
struct Owner : engine::Component {};

class HttpTest : public ::testing::Test {
 protected:
  LoopbackServer server;  // goes last, after the client has closed its connections
  Frames frames;
  // Takes the runtime of frames, so it must be declared after them; members are destroyed in
  // reverse order, which takes the client down first.
  Client client{frames.runtime()};

  // Sends and runs frames until the request has ended.
  RequestPtr SendAndWait(const RequestPtr& request) {
    client.Send(request);
    // A request that does not end fails here with its URL but is still returned, so the caller's
    // own checks run and show the state it was left in.
    EXPECT_TRUE(StepUntil(frames, [&] { return request->IsDone(); })) << request->url;
    return request;
  }
};

TEST_F(HttpTest, MethodsCarryBodyHeadersAndTagAndReadTheReply) {
  // Sends back what arrived, so that one reply proves both directions. The status is 201 and not
  // the usual 200, which shows that the code is really read from the wire.
  auto echo = [](const httplib::Request& in, httplib::Response& out) {
    out.status = 201;
    out.set_header("X-Method", in.method);
    out.set_header("X-Seen", in.get_header_value("X-Token"));
    out.set_content(in.body, "application/json");
  };
  server.http.Get("/echo", echo);
  server.http.Post("/echo", echo);
  server.http.Patch("/echo", echo);

  struct Case {
    Method method;
    const char* name;
    std::string body;
  };
  for (auto& [method, name, body] : {Case{Method::Get, "GET", ""}, Case{Method::Post, "POST", R"({"func":"a"})"},
                                     Case{Method::Patch, "PATCH", R"({"func":"b"})"}}) {
    auto request = Request::Make(method, server.Url("/echo"));
    request->body = body;
    request->tag = body;
    request->SetHeader("Content-Type", "application/json; charset=UTF-8");
    request->SetHeader("X-Token", "t1");
    request->SetHeader("x-token", "t2");  // replaces, whatever the case
    int calls = 0;
    // Capturing by reference is enough because SendAndWait returns before the locals go out of
    // scope. It also keeps the request from holding a pointer to itself through its own callback.
    request->onReply = engine::net::OnReply::Free([&](const RequestPtr& r, const ResponsePtr& response) {
      ++calls;
      EXPECT_EQ(r, request);
      // A fatal assertion leaves just this lambda, not the test. The count is raised before it, so
      // the check on calls below still means something.
      ASSERT_TRUE(response);
      EXPECT_EQ(response->statusCode, 201);
      EXPECT_EQ(response->statusMessage, "Created");
      EXPECT_TRUE(response->IsSuccess());
      // Asked for in lower case although the handler set X-Method: header names match whatever
      // their case.
      EXPECT_EQ(response->Header("x-method"), name);
      EXPECT_EQ(response->Header("X-Seen"), "t2");
      EXPECT_EQ(response->Text(), body);
    });
    SendAndWait(request);
    EXPECT_EQ(request->state(), RequestState::Finished) << name;
    EXPECT_EQ(request->tag, body);
    EXPECT_EQ(calls, 1) << name;
  }
}

TEST_F(HttpTest, AFailureStatusStillFinishes) {
  server.http.Get("/missing", [](const httplib::Request&, httplib::Response& out) {
    out.status = 500;
    out.set_content(R"({"code":"6001"})", "application/json");
  });
  auto request = SendAndWait(Request::Get(server.Url("/missing")));
  // Finished means that a reply arrived, whatever its status. Whether the status is a good one is
  // for IsSuccess() to say, so a 500 gives Finished and false, with the body still readable.
  EXPECT_EQ(request->state(), RequestState::Finished);
  ASSERT_TRUE(request->response());
  EXPECT_FALSE(request->response()->IsSuccess());
  EXPECT_EQ(request->response()->statusCode, 500);
  EXPECT_EQ(request->response()->Text(), R"({"code":"6001"})");
}

TEST_F(HttpTest, NoServerIsAnErrorWithoutResponse) {
  int closedPort;
  {
    // Lives just long enough to be given a port. Once it is destroyed at the brace, the number is
    // one that this test no longer listens on.
    LoopbackServer gone;
    closedPort = gone.port();
  }
  auto request = Request::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  bool called = false;
  // A send that gets no reply still calls back, with a null response, so callbacks have to check
  // it before use.
  request->onReply = engine::net::OnReply::Free([&](const RequestPtr&, const ResponsePtr& response) {
    called = true;
    EXPECT_FALSE(response);
  });
  SendAndWait(request);
  EXPECT_TRUE(called);
  EXPECT_EQ(request->state(), RequestState::Error);
  EXPECT_FALSE(request->error().empty());
}

TEST_F(HttpTest, ASlowReplyTimesOut) {
  server.http.Get("/slow", [](const httplib::Request&, httplib::Response& out) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    out.set_content("late", "text/plain");
  });
  auto request = Request::Get(server.Url("/slow"));
  // A quarter of the handler's 800 ms. The connection itself is made, so the state must be
  // TimedOut and not ConnectionTimedOut.
  request->timeout = 0.2;
  SendAndWait(request);
  EXPECT_EQ(request->state(), RequestState::TimedOut);
  EXPECT_FALSE(request->response());
}

TEST_F(HttpTest, ANeverAcceptedConnectionTimesOutConnecting) {
  // A listener whose accept queue is full drops further connection attempts, so they never connect.
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which lets bind() pick a free one; getsockname() below writes the chosen
  // port back for the fillers and the URL.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  std::vector<int> fillers;
  // Nothing calls accept(), so a connection that has entered the queue stays there and keeps its
  // place taken.
  for (int i = 0; i < 3; ++i) {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    // Without waiting: the connection only has to take a place in the backlog, whatever connect() says.
    [[maybe_unused]] int pending = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers.push_back(s);
  }
  // Lets the fillers settle in the queue before the client tries, or the client might take a place
  // itself and connect.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  auto request = Request::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
  request->connectTimeout = 0.3;
  // Far above the connect limit, so the two cannot be confused: the request has to end after about
  // 0.3 s, as a failure to connect.
  request->timeout = 5;
  SendAndWait(request);
  EXPECT_EQ(request->state(), RequestState::ConnectionTimedOut) << request->error();
  // Closed only after the request has ended. Without the listener the system would refuse the
  // connection at once, which is an error and not a timeout.
  for (int s : fillers) close(s);
  close(listener);
}

TEST_F(HttpTest, AbortEndsTheSendAndCallsBack) {
  // Shared with the handler, which may still be holding after the test's body has ended.
  auto release = std::make_shared<std::atomic<bool>>(false);
  server.http.Get("/hold", [release](const httplib::Request&, httplib::Response& out) {
    // Gives up after 200 waits of 5 ms, about a second, so a test that ends early does not leave
    // the handler waiting for ever.
    for (int i = 0; i < 200 && !*release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    out.set_content("x", "text/plain");
  });
  auto request = Request::Get(server.Url("/hold"));
  RequestState heard = RequestState::Initial;
  request->onReply = engine::net::OnReply::Free([&](const RequestPtr& r, const ResponsePtr&) { heard = r->state(); });
  auto reply = client.Send(request);
  frames.Step();
  // The handler is still holding its reply here, so the request can end only through the abort.
  client.Abort(request);
  frames.Step();
  *release = true;
  // An abort is reported like any other end: the callback hears the state, and the awaitable
  // becomes ready without a response.
  EXPECT_EQ(heard, RequestState::Aborted);
  EXPECT_TRUE(reply.Ready());
  EXPECT_FALSE(reply.Get().response);
}

TEST_F(HttpTest, TheSameRequestIsSentAgainAsItIs) {
  std::atomic<int> hits = 0;
  std::string seenBodies;
  std::mutex seenMutex;
  server.http.Post("/flaky", [&](const httplib::Request& in, httplib::Response& out) {
    {
      std::lock_guard lock(seenMutex);
      seenBodies += in.body + in.get_header_value("X-retry") + ";";
    }
    // Hits one and two answer 503 and the third 200, so two resends are needed and the last body
    // is "reply 3".
    out.status = ++hits < 3 ? 503 : 200;
    out.set_content("reply " + std::to_string(hits.load()), "text/plain");
  });
  auto request = Request::Post(server.Url("/flaky"), R"({"func":"loginClient"})");
  request->SetHeader("X-retry", "2");
  int calls = 0;
  request->onReply = engine::net::OnReply::Free([&](const RequestPtr& r, const ResponsePtr& response) {
    ++calls;
    // The request has already ended when its callback runs, so it may be sent again at once. It
    // keeps its callback, which is why calls reaches 3.
    if (!response->IsSuccess()) client.Send(r);  // a resend from inside the callback
  });
  client.Send(request);
  ASSERT_TRUE(StepUntil(frames, [&] { return calls == 3; }));
  EXPECT_EQ(request->response()->Text(), "reply 3");
  // The three sends must carry the same body and header; the 2 after each body is the value of
  // X-retry.
  EXPECT_EQ(seenBodies, R"({"func":"loginClient"}2;{"func":"loginClient"}2;{"func":"loginClient"}2;)");
}

TEST_F(HttpTest, ARequestOnItsWayIsNotSentTwice) {
  std::atomic<int> hits = 0;
  server.http.Get("/once", [&](const httplib::Request&, httplib::Response& out) {
    ++hits;
    // Keeps the first send outstanding while the second is tried.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out.set_content("x", "text/plain");
  });
  auto request = Request::Get(server.Url("/once"));
  auto first = client.Send(request);
  // Starts after the first send, so the one error counted belongs to the second.
  LogCapture log;
  auto second = client.Send(request);
  EXPECT_EQ(log.errors().size(), 1u);
  ASSERT_TRUE(StepUntil(frames, [&] { return first.Ready(); }));
  // The refused send's reply becomes ready too, so a routine awaiting it would not hang.
  EXPECT_TRUE(second.Ready());
  EXPECT_EQ(hits, 1);
}

TEST_F(HttpTest, RedirectsFollowOnlyTheWebsSchemes) {
  server.http.Get("/to-file",
                  [](const httplib::Request&, httplib::Response& out) { out.set_redirect("file:///etc/passwd"); });
  // Points at the test's own server, where something does listen, so the error cannot come from a
  // refused connection.
  server.http.Get("/to-ftp", [&](const httplib::Request&, httplib::Response& out) {
    out.set_redirect("ftp://127.0.0.1:" + std::to_string(server.port()) + "/x");
  });
  server.http.Get("/to-web", [](const httplib::Request&, httplib::Response& out) { out.set_redirect("/landing"); });
  server.http.Get("/landing",
                  [](const httplib::Request&, httplib::Response& out) { out.set_content("landed", "text/plain"); });

  for (auto path : {"/to-file", "/to-ftp"}) {
    auto request = SendAndWait(Request::Get(server.Url(path)));
    EXPECT_EQ(request->state(), RequestState::Error) << path;
    EXPECT_FALSE(request->response()) << path;
  }
  // The rule on schemes holds for the first address as well, not just for redirects.
  auto direct = SendAndWait(Request::Get("file:///etc/passwd"));
  EXPECT_EQ(direct->state(), RequestState::Error);

  auto followed = SendAndWait(Request::Get(server.Url("/to-web")));
  ASSERT_EQ(followed->state(), RequestState::Finished);
  EXPECT_EQ(followed->response()->Text(), "landed");
}

TEST(HttpsClient, AnUntrustedCertificateIsRefused) {
  TempFolder folder;
  auto cert = folder / "cert.pem", key = folder / "key.pem";
  auto command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
      "subjectAltName=IP:127.0.0.1 -keyout " +
      key.string() + " -out " + cert.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a certificate";
  httplib::SSLServer secure(cert.c_str(), key.c_str());
  ASSERT_TRUE(secure.is_valid());
  secure.Get("/", [](const httplib::Request&, httplib::Response& out) { out.set_content("secret", "text/plain"); });
  // Binding before the thread starts makes the port known here; the loop below then waits until
  // the server really runs.
  int port = secure.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { secure.listen_after_bind(); });
  while (!secure.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  {
    Frames frames;
    Client client(frames.runtime());
    auto request = Request::Get("https://127.0.0.1:" + std::to_string(port) + "/");
    client.Send(request);
    EXPECT_TRUE(StepUntil(frames, [&] { return request->IsDone(); }));
    EXPECT_EQ(request->state(), RequestState::Error);
    EXPECT_FALSE(request->response());
    // Ties the error to the certificate, since a failed connection would give the same state.
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
  }
  // Reached on every path once the thread runs, because the checks above are non-fatal. An ASSERT
  // there would return early and destroy a joinable thread, which terminates the process.
  secure.stop();
  thread.join();
}

TEST_F(HttpTest, AReplyOverTheBoundIsAnError) {
  const std::string big(5000, 'x');
  server.http.Get("/sized",
                  [&](const httplib::Request&, httplib::Response& out) { out.set_content(big, "text/plain"); });
  // Without a length announced, the bound is kept while the bytes come in.
  server.http.Get("/chunked", [&](const httplib::Request&, httplib::Response& out) {
    out.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
      if (offset >= big.size()) {
        sink.done();
        return true;
      }
      // Five writes, at offsets 0 to 4000, and the fifth takes the total from 4000 to 5000, past
      // the bound of 4096. The length of big must stay a multiple of 1000, or the last write would
      // read beyond its end.
      sink.write(big.data() + offset, 1000);
      return true;
    });
  });
  client.maxReplyBytes = 4096;
  for (auto path : {"/sized", "/chunked"}) {
    auto request = SendAndWait(Request::Get(server.Url(path)));
    EXPECT_EQ(request->state(), RequestState::Error) << path;
    EXPECT_NE(request->error().find("larger than 4096"), std::string::npos) << request->error();
  }
  // The bound is inclusive: a body of exactly 5000 bytes still fits.
  client.maxReplyBytes = 5000;
  auto fits = SendAndWait(Request::Get(server.Url("/sized")));
  EXPECT_EQ(fits->state(), RequestState::Finished);
  EXPECT_EQ(fits->response()->body.size(), 5000u);
}

TEST_F(HttpTest, AnOwnerGoneBeforeItsReplyHearsNothing) {
  server.http.Get("/later", [](const httplib::Request&, httplib::Response& out) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out.set_content("x", "text/plain");
  });
  auto& node = frames.root().AddChild("view");
  auto owner = node.Add<Owner>();
  int calls = 0;
  auto request = Request::Get(server.Url("/later"));
  auto reply = client.Send(request, engine::net::OnReply(owner, [&, owner](const RequestPtr&, const ResponsePtr&) {
                             ++calls;
                             owner->node().SetName("touched");  // would be a use after free
                           }));
  // The owner goes while the handler is still in its 50 ms sleep, so the reply arrives with nobody
  // to hear it.
  node.Destroy();
  frames.Step();
  ASSERT_TRUE(StepUntil(frames, [&] { return reply.Ready(); }));
  EXPECT_EQ(calls, 0);
  // Losing the owner silences the callback but does not abort the transfer.
  EXPECT_EQ(request->state(), RequestState::Finished);
}

TEST(HttpClient, GoingDownWithTransfersOutstandingCallsNobody) {
  LoopbackServer server;
  server.http.Get("/later", [](const httplib::Request&, httplib::Response& out) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out.set_content("x", "text/plain");
  });
  Frames frames;
  int calls = 0;
  auto request = Request::Get(server.Url("/later"));
  {
    // A local client and not the fixture's, because it has to be destroyed in mid-test while the
    // frames live on.
    Client client(frames.runtime());
    client.Send(request, engine::net::OnReply::Free([&](const RequestPtr&, const ResponsePtr&) { ++calls; }));
    frames.Step();
  }
  // Frames go on after the client is gone, so a callback left behind in the runtime would show up
  // in calls.
  frames.Run(0.2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(request->state(), RequestState::Aborted);
  EXPECT_FALSE(Client::Exists());
}

TEST_F(HttpTest, ARoutineAwaitsTheReply) {
  server.http.Get("/value",
                  [](const httplib::Request&, httplib::Response& out) { out.set_content("42", "text/plain"); });
  struct Reader : engine::Component {
    std::string url;
    std::string got;
    engine::Routine Read() {
      auto reply = co_await engine::net::Download(url, nullptr, 5);
      // Either outcome fills got, so the wait below ends on a failure too and the comparison shows
      // it.
      got = reply.Succeeded() ? std::string(reply.response->Text()) : "failed";
    }
  };
  auto reader = frames.root().AddChild("reader").Add<Reader>();
  // Must be set before the routine starts, since Read() takes the address from the component.
  reader->url = server.Url("/value");
  reader->StartRoutine(reader->Read());
  ASSERT_TRUE(StepUntil(frames, [&] { return !reader->got.empty(); }));
  EXPECT_EQ(reader->got, "42");
}

}  // namespace
}  // namespace vorlane::test
