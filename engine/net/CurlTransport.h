#pragma once
// The http(s) transport: libcurl's multi interface on one worker thread. TLS peers and host
// names are verified; only http and https are spoken, and a redirect from https may only lead
// to https; at most 5 redirects. Every failure finishes the request with its reason.
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

class CurlTransport : public WebRequest::HttpTransport {
 public:
  struct Options {
    /// Certificate authorities to trust instead of the system's (tests use their own).
    std::string caFile;
  };

  explicit CurlTransport(Options options = {});
  /// Stops the worker; requests still running fail with "shut down".
  ~CurlTransport() override;

  /// Queues the request for the worker; safe from the main thread only.
  void start(std::shared_ptr<WebRequest> request) override;

 private:
  struct Worker;
  std::unique_ptr<Worker> m_worker;
};
