#pragma once
// Web requests: file:// addresses and plain paths read from disk; http(s) through a transport
// (libcurl on a worker thread). Results are handed over on the main thread between frames, so a
// request is never done in the frame it was sent.
#include <memory>
#include <mutex>
#include <string>

#include "engine/sched/Routine.h"

class WebRequest {
 public:
  /// Starts fetching `url` into memory.
  static std::shared_ptr<WebRequest> Get(std::string url);
  /// Starts fetching `url` into the file `path` (written whole, or not at all on failure).
  static std::shared_ptr<WebRequest> Download(std::string url, std::string path);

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

  /// How http(s) requests are carried out; the engine installs the libcurl one.
  class HttpTransport {
   public:
    virtual ~HttpTransport() = default;
    virtual void start(std::shared_ptr<WebRequest> request) = 0;
  };
  static void setHttpTransport(std::shared_ptr<HttpTransport> transport);

 private:
  WebRequest(std::string url, std::string targetPath);
  static std::shared_ptr<WebRequest> send(std::string url, std::string targetPath);
  void startFile(const std::string& path);

  std::string m_url;
  std::string m_targetPath;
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
