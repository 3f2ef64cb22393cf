/*
 * Carries web requests on one worker thread that drives a curl multi handle. start() puts a
 * request in a locked queue and wakes the worker, which wraps it in a Transfer, lets curl feed the
 * data callbacks, and reports the outcome through the request's finish(), called on the worker
 * thread. Bodies are gathered in memory, or in a temporary file that takes the target's name only
 * after the answer passes its checks. Shutting down finishes whatever is still running or queued
 * with an error.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/storage/Storage.h"

namespace {

bool isHttps(const std::string& url) {
  return url.rfind("https://", 0) == 0;
}

// Call straight after the failing function, before anything else can change errno.
std::string errnoText(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// One request while the worker carries it.
struct Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  std::string body;
  // A download streams into a temporary file next to its target.
  int fd = -1;
  // Empty when there is no file to remove: the destructor unlinks whatever is still named here.
  std::string tempPath;
  size_t received = 0;
  bool overLimit = false;
  std::string writeError;
  char curlError[CURL_ERROR_SIZE] = {};

  // Runs on success and failure alike. The easy handle must already be out of the multi handle,
  // and it is cleaned up while the error buffer it points to still exists.
  ~Transfer() {
    if (fd >= 0) ::close(fd);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    if (easy) curl_easy_cleanup(easy);
  }
};

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Counts bytes that really arrive, so it holds without an announced length. With a limit of 1000
  // and 900 received, a block of 200 is refused whole.
  if (t->received + bytes > t->request->limits().maxBytes) {
    t->overLimit = true;
    return 0;  // anything but `bytes` aborts the transfer
  }
  t->received += bytes;
  if (t->fd < 0) {
    t->body.append(data, bytes);
    return bytes;
  }
  // write may take only part of the block or be interrupted by a signal, so it continues from what
  // was done.
  for (size_t done = 0; done < bytes;) {
    const ssize_t n = ::write(t->fd, data + done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      t->writeError = errnoText("write");
      return 0;
    }
    done += static_cast<size_t>(n);
  }
  return bytes;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // The total is 0 while the size is unknown, and then no progress is reported.
  if (total > 0) t->request->reportProgress(static_cast<float>(now) / static_cast<float>(total));
  return 0;
}

// "a/b.bin" gives "a", "/b.bin" gives "/" and "b.bin" gives ".".
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the finished temporary file durable and gives it its final name.
std::string keepDownload(Transfer& t) {
  const std::string& target = t.request->targetPath();
  // Data is flushed before the rename, so that a crash cannot leave the final name on a
  // half-written file.
  if (::fsync(t.fd) != 0) return errnoText("fsync");
  // Ownership leaves the Transfer first, so the destructor does not close the descriptor a second
  // time even if close fails.
  const int fd = std::exchange(t.fd, -1);
  if (::close(fd) != 0) return errnoText("close");
  if (::rename(t.tempPath.c_str(), target.c_str()) != 0) return errnoText("rename");
  // The temporary name is gone now; after an earlier error it stays set and the destructor deletes
  // the file.
  t.tempPath.clear();
  // Flushing the folder makes the rename itself durable. Failure here is ignored, since the file
  // is already in place.
  const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

// Our own reasons come first: when onData aborts, curl's code says only that writing failed.
std::string failureText(const Transfer& t, CURLcode code) {
  if (t.overLimit) {
    return "body over " + std::to_string(t.request->limits().maxBytes) + " bytes";
  }
  if (!t.writeError.empty()) return "cannot write " + t.tempPath + ": " + t.writeError;
  std::string text = curl_easy_strerror(code);
  if (t.curlError[0]) text += std::string(" (") + t.curlError + ")";
  return text;
}

// The reason `t` failed, or "" when its answer is whole and a success.
std::string checkAnswer(Transfer& t, CURLcode code, long status) {
  if (code != CURLE_OK) return failureText(t, code);
  // Redirects are followed, so a 3xx that ends up here is a failure as well.
  if (status < 200 || status > 299) return "HTTP " + std::to_string(status);
  curl_off_t announced = -1;
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  // The length stays -1 when the server announced none, and the comparison is skipped.
  if (announced >= 0 && static_cast<size_t>(announced) != t.received) {
    return "got " + std::to_string(t.received) + " of " + std::to_string(announced) + " bytes";
  }
  // Last on purpose: an error page or a short body must never replace the target.
  return t.fd >= 0 ? keepDownload(t) : std::string();
}

void complete(Transfer& t, CURLcode code) {
  // Stays 0 when no response arrived, for example when connecting failed.
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  const std::string error = checkAnswer(t, code, status);
  if (error.empty()) {
    t.request->finish(status, std::move(t.body), {});
  } else {
    t.request->finish(status, {}, t.request->url() + ": " + error);
  }
}

}  // namespace

struct CurlTransport::Worker {
  explicit Worker(Options o) : options(std::move(o)) {
    static std::once_flag global;
    // curl's global setup is done once per process, however many workers are created.
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    thread = std::thread([this] { run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    // The flag is set before the wake-up so the worker sees it on its next round; the multi handle
    // may be freed only after the join.
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void queue(std::shared_ptr<WebRequest> request) {
    {
      std::lock_guard lock(mutex);
      queued.push_back(std::move(request));
    }
    curl_multi_wakeup(multi);
  }

  void run() {
    for (;;) {
      std::vector<std::shared_ptr<WebRequest>> fresh;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        // Taking the whole queue at once keeps the lock short, so start() does not wait while
        // transfers are set up.
        fresh.swap(queued);
      }
      for (auto& request : fresh) begin(std::move(request));
      int active = 0;
      curl_multi_perform(multi, &active);
      drain();
      // Sleeps until there is socket activity, a timeout or a wake-up, for at most a second. A
      // wake-up sent before the poll begins still ends it at once, so a request queued after the
      // swap is not left waiting.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : running) {
      // Handles are detached here because clearing `running` destroys them.
      curl_multi_remove_handle(multi, t->easy);
      t->request->finish(0, {}, t->request->url() + ": shut down");
    }
    running.clear();
    // Catches requests that were queued after the last swap.
    std::lock_guard lock(mutex);
    for (auto& request : queued) request->finish(0, {}, request->url() + ": shut down");
  }

  void begin(std::shared_ptr<WebRequest> request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    const std::string& target = t->request->targetPath();
    if (!target.empty()) {
      // mkstemp replaces the six X's in place with a unique ending. Staying in the target's folder
      // keeps the rename within one file system.
      std::string name = target + Storage::kDownloadMark + "XXXXXX";
      t->fd = ::mkstemp(name.data());
      if (t->fd < 0) {
        t->request->finish(
            0, {}, t->request->url() + ": cannot write " + name + ": " + std::strerror(errno));
        return;
      }
      t->tempPath = std::move(name);
    }
    t->easy = curl_easy_init();
    configure(*t);
    curl_multi_add_handle(multi, t->easy);
    // The vector may move its pointers, but the Transfer stays put on the heap, as curl holds its
    // address.
    running.push_back(std::move(t));
  }

  void configure(Transfer& t) {
    CURL* e = t.easy;
    const WebRequest::Limits& limits = t.request->limits();
    curl_easy_setopt(e, CURLOPT_URL, t.request->url().c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.curlError);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Progress callbacks are off by default; 0 turns them on.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    // Keeps curl from using signals for timeouts, which is unsuitable with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "BrickVolley");
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure address must not be walked down to a plain one.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR,
                     isHttps(t.request->url()) ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Gives up when the speed stays below one byte per second for stallSeconds; a slow but steady
    // transfer goes on.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    // Lets curl refuse an announced size over the limit before the body is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  }

  void drain() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      const auto found = std::find_if(running.begin(), running.end(),
                                      [&](const auto& t) { return t->easy == msg->easy_handle; });
      if (found == running.end()) continue;
      // Copied out first, because the message does not survive removing the handle.
      const CURLcode code = msg->data.result;
      curl_multi_remove_handle(multi, (*found)->easy);
      complete(**found, code);
      // Destroys the Transfer, which also deletes a temporary file that was not kept.
      running.erase(found);
    }
  }

  Options options;
  CURLM* multi = nullptr;
  std::mutex mutex;  // guards `queued` and `stopping`
  std::vector<std::shared_ptr<WebRequest>> queued;
  bool stopping = false;
  // Worker thread only.
  std::vector<std::unique_ptr<Transfer>> running;
  std::thread thread;
};

CurlTransport::CurlTransport(Options options)
    : m_worker(std::make_unique<Worker>(std::move(options))) {}

// Defined here, where Worker is a complete type, as unique_ptr needs that to delete it. Blocks
// until the worker thread has ended.
CurlTransport::~CurlTransport() = default;

void CurlTransport::start(std::shared_ptr<WebRequest> request) {
  m_worker->queue(std::move(request));
}
