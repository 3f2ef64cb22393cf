#pragma once
// Web requests: file:// addresses and plain paths read from disk; http(s) through a transport
// (CurlTransport on a worker thread unless another was installed). Results are handed over on the
// main thread between frames, so a request is never done in the frame it was sent.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "engine/sched/Routine.h"

/// Bounds of one request; going past any of them fails the request. A file read keeps to
/// `maxBytes` only, and reads nothing but regular files.
struct WebRequestLimits {
  long connectTimeoutMs = 5'000;
  /// The whole request, redirects included.
  long totalTimeoutMs = 15'000;
  /// Fails when less than one byte arrives for this long.
  long stallSeconds = 5;
  /// Largest body accepted, announced or received.
  size_t maxBytes = 8u << 20;
};

class WebRequest {
 public:
  using Limits = WebRequestLimits;

  /// Starts fetching `url` into memory.
  static std::shared_ptr<WebRequest> Get(std::string url, Limits limits = {});
  /// Starts fetching `url` into the file `path`: written under a temporary name and renamed
  /// only when complete, so a failed download leaves no file at `path`.
  static std::shared_ptr<WebRequest> Download(std::string url, std::string path,
                                              Limits limits = {});

  const std::string& url() const { return m_url; }
  bool isDone() const { return m_done; }
  /// Done without error and, for http(s), with a 2xx answer.
  bool ok() const { return m_done && m_error.empty(); }
  /// Empty unless the request failed.
  const std::string& error() const { return m_error; }
  /// The body received (empty for a download to a file or a failure).
  const std::string& text() const { return m_text; }
  long responseCode() const { return m_responseCode; }
  /// 0..1 while running, as far as the transport knows.
  float progress() const;

  /// Hands over finished requests; called by the engine once per frame on the main thread.
  static void pollAll();
  /// Number of requests sent and not yet handed over.
  static size_t pendingCount();

  /// Completion from a transport, from any thread.
  void finish(long responseCode, std::string body, std::string error);
  void reportProgress(float fraction);
  const std::string& targetPath() const { return m_targetPath; }
  const Limits& limits() const { return m_limits; }

  /// How http(s) requests are carried out; a CurlTransport is made on first use when none was
  /// installed.
  class HttpTransport {
   public:
    virtual ~HttpTransport() = default;
    virtual void start(std::shared_ptr<WebRequest> request) = 0;
  };
  /// Replaces the transport (nullptr: back to a default one on next use).
  static void setHttpTransport(std::shared_ptr<HttpTransport> transport);

 private:
  WebRequest(std::string url, std::string targetPath, Limits limits);
  static std::shared_ptr<WebRequest> send(std::string url, std::string targetPath, Limits limits);
  void startFile(const std::string& path);

  std::string m_url;
  std::string m_targetPath;
  Limits m_limits;
  bool m_done = false;
  std::string m_text;
  std::string m_error;
  long m_responseCode = 0;

  mutable std::mutex m_mutex;  // guards the fields below, written by transports
  bool m_finished = false;
  long m_pendingCode = 0;
  std::string m_pendingBody;
  std::string m_pendingError;
  float m_progress = 0;
};

/// `co_await WaitFor(request);` resumes the routine in the frame the request is done.
RoutineAwait WaitFor(std::shared_ptr<WebRequest> request);
