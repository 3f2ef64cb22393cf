/*
 * Requests are created, listed in g_inFlight and started here. A file is read at once on the
 * calling thread, while http(s) goes to the transport, which may complete on another thread.
 * Either way finish only parks the result under the request's mutex, and pollAll later moves it to
 * the fields the accessors read without a lock. The two globals have no lock of their own, so
 * sending, polling and replacing the transport belong on one thread.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/net/CurlTransport.h"
#include "engine/storage/Storage.h"

namespace {
// Holds a share of each request, so one whose caller dropped it still lives until pollAll hands it
// over.
std::vector<std::shared_ptr<WebRequest>> g_inFlight;
std::shared_ptr<WebRequest::HttpTransport> g_http;

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}
}  // namespace

WebRequest::WebRequest(std::string url, std::string targetPath, Limits limits)
    : m_url(std::move(url)), m_targetPath(std::move(targetPath)), m_limits(limits) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Limits limits) {
  return send(std::move(url), {}, limits);
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::string path, Limits limits) {
  return send(std::move(url), std::move(path), limits);
}

std::shared_ptr<WebRequest> WebRequest::send(std::string url, std::string targetPath,
                                             Limits limits) {
  std::shared_ptr<WebRequest> request(
      new WebRequest(std::move(url), std::move(targetPath), limits));
  g_inFlight.push_back(request);
  const std::string& u = request->m_url;
  if (startsWith(u, "http://") || startsWith(u, "https://")) {
    if (!g_http) g_http = std::make_shared<CurlTransport>();
    g_http->start(request);
  } else if (startsWith(u, "file://")) {
    request->startFile(u.substr(7));
  } else if (u.find("://") != std::string::npos) {
    request->finish(0, {}, "unsupported address " + u);
  } else {
    request->startFile(u);
  }
  return request;
}

void WebRequest::startFile(const std::string& path) {
  std::string body;
  // The returned text is empty on success; a read problem of whatever kind is reported as 404.
  if (const std::string problem = Storage::readRegularFile(path, body, m_limits.maxBytes);
      !problem.empty()) {
    finish(404, {}, "cannot read " + problem);
    return;
  }
  if (!m_targetPath.empty()) {
    const std::string error = Storage::writeFileAtomic(m_targetPath, body);
    finish(error.empty() ? 200 : 0, {},
           error.empty() ? "" : "cannot write " + m_targetPath + ": " + error);
    return;
  }
  finish(200, std::move(body), {});
}

void WebRequest::finish(long responseCode, std::string body, std::string error) {
  // The flag and the results change under one lock, so pollAll cannot see a finished request with
  // half its result.
  std::lock_guard lock(m_mutex);
  m_finished = true;
  m_pendingCode = responseCode;
  m_pendingBody = std::move(body);
  m_pendingError = std::move(error);
  m_progress = 1;
}

void WebRequest::reportProgress(float fraction) {
  std::lock_guard lock(m_mutex);
  m_progress = fraction;
}

float WebRequest::progress() const {
  std::lock_guard lock(m_mutex);
  return m_progress;
}

void WebRequest::pollAll() {
  // Requests sent while we hand over wait for the next frame.
  std::vector<std::shared_ptr<WebRequest>> inFlight;
  // Swapping leaves the global list empty, so pushing unfinished requests back cannot disturb the
  // loop.
  inFlight.swap(g_inFlight);
  for (auto& request : inFlight) {
    bool finished;
    {
      std::lock_guard lock(request->m_mutex);
      finished = request->m_finished;
      if (finished) {
        request->m_responseCode = request->m_pendingCode;
        request->m_text = std::move(request->m_pendingBody);
        request->m_error = std::move(request->m_pendingError);
      }
    }
    if (finished) {
      request->m_done = true;
    } else {
      g_inFlight.push_back(std::move(request));
    }
  }
}

size_t WebRequest::pendingCount() {
  return g_inFlight.size();
}

void WebRequest::setHttpTransport(std::shared_ptr<HttpTransport> transport) {
  g_http = std::move(transport);
}

RoutineAwait WaitFor(std::shared_ptr<WebRequest> request) {
  // A null request counts as done, so the routine does not wait forever; the lambda's share keeps
  // the request alive meanwhile.
  return WaitUntil([request = std::move(request)] { return !request || request->isDone(); });
}
