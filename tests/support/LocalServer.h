#pragma once
// An http or https server on 127.0.0.1 (a free port) for one test, answering from its own
// threads. Add routes through server(), then start(). While it lives, web requests trust the
// test certificate authority, so a `Trusted` server's https answers are accepted.
#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class LocalServer {
 public:
  enum class Tls { None, Trusted, WrongHost, SelfSigned };

  explicit LocalServer(Tls tls = Tls::None);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  httplib::Server& server() { return *m_server; }
  void start();
  /// The address of `path` ("/x.json") on this server.
  std::string url(const std::string& path) const;
  /// Set when the server is going down: handlers that stall or stream forever end on it.
  bool stopping() const { return m_stopping; }

  /// Answers that misbehave, for the fault tests.
  void serveStall(const std::string& path);
  void serveEndless(const std::string& path);
  /// Announces `announced` bytes, sends `sent` of them and drops the connection.
  void serveCutOff(const std::string& path, size_t announced, size_t sent);

 private:
  std::unique_ptr<httplib::Server> m_server;
  std::string m_scheme;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::thread m_thread;
};
