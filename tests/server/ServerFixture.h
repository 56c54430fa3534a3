/*
 * Gives each server test its own running server, an HTTP client for it and a temporary folder for
 * its state. Requests go from Call through PostRaw, which checks the transport and returns the
 * parsed body. Call fills in user_, so a test calls LoginNew before it asks for anything that
 * belongs to an account.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "server/JsonText.h"
#include "server/LocalServer.h"
#include "support/Sample.h"

namespace vorlane::test {

namespace fs = std::filesystem;
using server::Json;

// A folder of its own for each test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vorlane-server-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs a writable buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A server on a free port of 127.0.0.1 over a fresh state, spoken to over HTTP.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  void Start(const fs::path& sample = BuiltSample()) {
    server_ = std::make_unique<server::LocalServer>(server::ServerOptions{data_.path(), sample, 0});
    // The client comes second because the port is known only once the server exists.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  }
  void Restart() {
    // The old server must be gone before Start builds the next over the same folder; assigning
    // alone would build the new one first.
    client_.reset();
    server_.reset();
    Start();
  }

  Json PostRaw(const std::string& path, const std::string& body) {
    auto reply = client_->Post(path.c_str(), body, "application/json; charset=UTF-8");
    EXPECT_TRUE(reply) << path;
    // A failed request yields a null Json, after the failure is recorded.
    if (!reply) return Json();
    EXPECT_EQ(reply->status, 200) << path;
    auto parsed = engine::ParseJson(reply->body);
    EXPECT_TRUE(parsed) << reply->body;
    return parsed.value_or(Json());
  }

  // A game-server request with the common fields that every client request carries.
  Json Call(Json body, int64_t user = -1) {
    // A negative user stands for the logged-in one; 0 is sent as it is, for requests made before
    // login.
    body["userkey"] = user < 0 ? user_ : user;
    body["project_id"] = 1;
    if (!body.contains("lang")) body["lang"] = "EN";
    body["localTime"] = body.value("localTime", "2026-03-05 13:30:00");
    return PostRaw("/client/", body.dump());
  }

  int64_t Login(const std::string& device) {
    Json reply = Call({{"func", "loginClient"}, {"device_id", device}, {"thirdparty_id", ""}}, 0);
    return reply["account"].value("userkey", int64_t(0));
  }

  void LoginNew() {
    user_ = Login("device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }

  int64_t Energy() {
    // Logs in again with the test's own device to read the balance; -1 marks a reply without one,
    // as 0 is a real balance.
    return Call({{"func", "loginClient"}, {"device_id", device()}}, 0).value("prime_currency", int64_t(-1));
  }
  std::string device() {
    return "device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  // Declared first so that it is destroyed last, after the server that uses the folder.
  TempDir data_;
  std::unique_ptr<server::LocalServer> server_;
  std::unique_ptr<httplib::Client> client_;
  int64_t user_ = 0;
};

}  // namespace vorlane::test
