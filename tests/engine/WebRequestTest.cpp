#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/storage/Storage.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestEngine.h"

namespace {
// Every fault must end within this much real time.
constexpr double kFailClosedSeconds = 15;

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

bool allDone(const std::vector<std::shared_ptr<WebRequest>>& requests) {
  for (const auto& r : requests) {
    if (!r->isDone()) return false;
  }
  return true;
}

void serveHops(httplib::Server& server) {
  server.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    const int left = std::stoi(req.matches[1]);
    if (left == 0) return res.set_content("arrived", "text/plain");
    res.set_redirect("/hop/" + std::to_string(left - 1));
  });
}
}  // namespace

TEST(WebRequest, HttpAndHttpsAnswersArriveOnALaterFrame) {
  TestEngine t;
  LocalServer plain;
  LocalServer secure(LocalServer::Tls::Trusted);
  for (LocalServer* s : {&plain, &secure}) {
    s->server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello there", "text/plain");
    });
    serveHops(s->server());
    s->start();
  }
  std::vector<std::shared_ptr<WebRequest>> requests = {
      WebRequest::Get(plain.url("/hello")), WebRequest::Get(secure.url("/hello")),
      WebRequest::Get(plain.url("/hop/5")), WebRequest::Get(secure.url("/hop/5"))};
  for (const auto& r : requests) EXPECT_FALSE(r->isDone()) << r->url();
  ASSERT_TRUE(t.stepUntilRealTime([&] { return allDone(requests); }, kFailClosedSeconds));
  for (size_t i = 0; i < requests.size(); ++i) {
    const auto& r = requests[i];
    EXPECT_TRUE(r->ok()) << r->url() << ": " << r->error();
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), i < 2 ? "hello there" : "arrived");
  }
}

TEST(WebRequest, DownloadWritesTheWholeFileUnderItsNameOnly) {
  TestEngine t;
  // Declared before the server, so that it outlives the server's threads that read it.
  std::string body(300'000, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 % 251);
  LocalServer server;
  server.server().Get("/clip.mp4", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "video/mp4");
  });
  server.start();
  const std::string folder = t.dataDir().file("videos");
  std::filesystem::create_directory(folder);
  auto request = WebRequest::Download(server.url("/clip.mp4"), folder + "/clip.mp4");
  ASSERT_TRUE(t.stepUntilRealTime([&] { return request->isDone(); }, kFailClosedSeconds));
  ASSERT_TRUE(request->ok()) << request->error();
  EXPECT_TRUE(request->text().empty());
  std::string written;
  ASSERT_TRUE(Storage::readFile(folder + "/clip.mp4", written));
  EXPECT_EQ(written, body);
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{"clip.mp4"});
}

// Hostile and broken answers, all sent at once: each fails with its reason, leaves no body and
// no file, and ends within the bound even when the server never does.
TEST(WebRequest, HostileAnswersFailClosed) {
  TestEngine t;
  LocalServer plain;
  LocalServer secure(LocalServer::Tls::Trusted);
  LocalServer selfSigned(LocalServer::Tls::SelfSigned);
  LocalServer wrongHost(LocalServer::Tls::WrongHost);
  httplib::Server& p = plain.server();
  p.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  p.Get("/error", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("broken", "text/plain");
  });
  p.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("fine", "text/plain");
  });
  p.Get("/loop",
        [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  p.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/passwd");
  });
  p.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(10'000, 'b'), "text/plain");
  });
  serveHops(p);
  plain.serveStall("/stall");
  plain.serveEndless("/endless");
  plain.serveCutOff("/cut.mp4", 100'000, 40'000);
  secure.server().Get("/down", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(plain.url("/ok"));
  });
  for (LocalServer* s : {&plain, &secure, &selfSigned, &wrongHost}) {
    s->server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    s->start();
  }
  const std::string folder = t.dataDir().file("downloads");
  std::filesystem::create_directory(folder);
  WebRequest::Limits small;
  small.maxBytes = 1024;

  struct Case {
    const char* name;
    std::shared_ptr<WebRequest> request;
    const char* reason;  // part of the error
  };
  const std::string target = folder + "/video.mp4";
  std::vector<Case> cases = {
      {"not found", WebRequest::Get(plain.url("/missing")), "HTTP 404"},
      {"server error", WebRequest::Get(plain.url("/error")), "HTTP 500"},
      {"refused", WebRequest::Get("http://127.0.0.1:1/x"), "connect"},
      {"self-signed", WebRequest::Get(selfSigned.url("/hello")), "self-signed"},
      {"wrong host", WebRequest::Get(wrongHost.url("/hello")), "host name"},
      {"https to http", WebRequest::Get(secure.url("/down")), "\"http\" not supported"},
      {"to file:", WebRequest::Get(plain.url("/to-file")), "\"file\" not supported"},
      {"loop", WebRequest::Get(plain.url("/loop")), "redirect"},
      {"six hops", WebRequest::Get(plain.url("/hop/6")), "redirect"},
      {"announced too big", WebRequest::Get(plain.url("/big"), small), "file size"},
      {"endless", WebRequest::Get(plain.url("/endless")), "body over"},
      {"stall", WebRequest::Get(plain.url("/stall")), "too slow"},
      {"cut off", WebRequest::Download(plain.url("/cut.mp4"), target), "partial"},
      {"stalled download", WebRequest::Download(plain.url("/stall"), target), "too slow"},
      {"endless download", WebRequest::Download(plain.url("/endless"), target), "body over"},
      {"missing download", WebRequest::Download(plain.url("/missing"), target), "HTTP 404"},
  };
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (const Case& c : cases) requests.push_back(c.request);
  ASSERT_TRUE(t.stepUntilRealTime([&] { return allDone(requests); }, kFailClosedSeconds));
  for (const Case& c : cases) {
    const WebRequest& r = *c.request;
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_TRUE(r.text().empty()) << c.name;
    EXPECT_NE(r.error().find(r.url()), std::string::npos) << c.name << ": " << r.error();
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.name << ": " << r.error();
  }
  EXPECT_TRUE(filesIn(folder).empty());
}
