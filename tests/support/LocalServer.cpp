/*
 * Runs an httplib server on a thread of its own and points WebRequest at a curl transport that
 * accepts the test certificate authority. The constructor picks the server and transport, routes
 * are added next, and start() binds a port and waits until the server runs. The stalling and
 * endless routes watch m_stopping, which the destructor sets before it stops the server and joins
 * the thread.
 */
#include "tests/support/LocalServer.h"

#include <chrono>
#include <stdexcept>

#include "engine/net/CurlTransport.h"

namespace {
std::string tlsFile(const char* name) {
  return std::string(BV_TEST_FIXTURES) + "/tls/" + name;
}

// Each https kind differs only in the certificate and key pair it loads; None returns before any
// file name is needed.
std::unique_ptr<httplib::Server> makeServer(LocalServer::Tls tls) {
  const char* name = nullptr;
  switch (tls) {
    case LocalServer::Tls::None:
      return std::make_unique<httplib::Server>();
    case LocalServer::Tls::Trusted:
      name = "host";
      break;
    case LocalServer::Tls::WrongHost:
      name = "wrong";
      break;
    case LocalServer::Tls::SelfSigned:
      name = "self";
      break;
  }
  const std::string cert = tlsFile(name) + std::string(".pem");
  const std::string key = tlsFile(name) + std::string(".key");
  auto server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
  // A bad certificate or key does not make the constructor throw, so it has to be asked for here.
  if (!server->is_valid()) throw std::runtime_error("test server: cannot load " + cert);
  return server;
}

void nap() {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}
}  // namespace

LocalServer::LocalServer(Tls tls)
    : m_server(makeServer(tls)), m_scheme(tls == Tls::None ? "http" : "https") {
  CurlTransport::Options options;
  options.caFile = tlsFile("ca.pem");
  WebRequest::setHttpTransport(std::make_shared<CurlTransport>(options));
}

LocalServer::~LocalServer() {
  // Set before stop(), since a handler still stalling or streaming would keep the server's threads
  // busy and the join waiting.
  m_stopping = true;
  // First: requests still open end here rather than in a later test, and the transport's idle
  // connections close, which the server would otherwise wait out.
  WebRequest::setHttpTransport(nullptr);
  m_server->stop();
  // There is no thread to join if start() was never called.
  if (m_thread.joinable()) m_thread.join();
}

void LocalServer::start() {
  // Bound on the calling thread, so the port is known, and a failure can be thrown to the test,
  // before the listening thread exists.
  m_port = m_server->bind_to_any_port("127.0.0.1");
  if (m_port <= 0) throw std::runtime_error("test server: cannot bind 127.0.0.1");
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  while (!m_server->is_running()) nap();
}

// Valid only after start(); until then the port is 0.
std::string LocalServer::url(const std::string& path) const {
  return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
}

// Holds one server thread per request until shutdown, so the client sees a connection that never
// answers.
void LocalServer::serveStall(const std::string& path) {
  m_server->Get(path, [this](const httplib::Request&, httplib::Response& res) {
    while (!m_stopping) nap();
    res.set_content("late", "text/plain");
  });
}

void LocalServer::serveEndless(const std::string& path) {
  m_server->Get(path, [this](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/octet-stream",
                                     [this](size_t, httplib::DataSink& sink) {
                                       const std::string block(64 * 1024, 'x');
                                       // False ends the stream, either at shutdown or when the
                                       // client has gone and the write fails.
                                       return !m_stopping && sink.write(block.data(), block.size());
                                     });
  });
}

void LocalServer::serveCutOff(const std::string& path, size_t announced, size_t sent) {
  // Both sizes are captured by value, because the handler runs after this method has returned.
  m_server->Get(path, [announced, sent](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(announced, "application/octet-stream",
                             [sent](size_t offset, size_t, httplib::DataSink& sink) {
                               // With 1000 announced and 300 sent, the first call writes 300 bytes
                               // at offset 0; the next comes with offset 300 and returns false,
                               // leaving the client 700 bytes short.
                               if (offset >= sent) return false;  // drops the connection
                               const std::string part(sent - offset, 'v');
                               return sink.write(part.data(), part.size());
                             });
  });
}
