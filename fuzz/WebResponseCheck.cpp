/*
 * Plays the input as a raw web answer to the http transport over a loopback socket and checks how
 * the request ends. The first byte chooses memory or file; the rest is the answer a background
 * thread sends to each connection it accepts. The calling thread sets that answer before it starts
 * the request, then polls until the request is done and compares status, body and folder contents.
 * Server and download folder are made once and serve later inputs too, so each run first removes
 * the target file of the one before.
 */
#include "fuzz/WebResponseCheck.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/net/WebRequest.h"

namespace {
namespace fs = std::filesystem;

// Serves the current answer to every connection on 127.0.0.1, for as long as the process runs.
class RawServer {
 public:
  RawServer() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address asks for port 0, so the system picks a free one and getsockname reads it back.
    // After a failure m_port stays 0, which checkWebResponse reports.
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_socket, 16) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    m_port = ntohs(address.sin_port);
    std::thread([this] { serve(); }).detach();
  }

  int port() const { return m_port; }
  void setAnswer(std::string answer) {
    std::lock_guard lock(m_mutex);
    m_answer = std::move(answer);
  }

 private:
  void serve() {
    for (;;) {
      const int client = ::accept(m_socket, nullptr, nullptr);
      if (client < 0) continue;
      readRequestHead(client);
      std::string answer;
      {
        // Copied under the lock but sent outside it, so a slow client does not hold up setAnswer.
        std::lock_guard lock(m_mutex);
        answer = m_answer;
      }
      for (size_t sent = 0; sent < answer.size();) {
        // send may take only part of the bytes, hence the loop. With MSG_NOSIGNAL a connection the
        // client closed early, say at its size limit, gives an error here instead of a SIGPIPE
        // that would end the process.
        const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::shutdown(client, SHUT_WR);
      ::close(client);
    }
  }

  // Up to the blank line that ends the request's head, or a short wait.
  static void readRequestHead(int client) {
    std::string head;
    char buffer[1024];
    pollfd ready{client, POLLIN, 0};
    // The 500 ms bound each wait, not the whole head. The search runs over everything received, so
    // a blank line split between two reads is still found.
    while (head.find("\r\n\r\n") == std::string::npos && ::poll(&ready, 1, 500) > 0) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<size_t>(n));
    }
  }

  int m_socket = -1;
  int m_port = 0;
  std::mutex m_mutex;
  std::string m_answer;
};

RawServer& server() {
  static RawServer* instance = new RawServer;  // its thread outlives every input
  return *instance;
}

const fs::path& downloadFolder() {
  static const fs::path folder = [] {
    char name[] = "/tmp/bv-webfuzz-XXXXXX";
    return fs::path(mkdtemp(name) ? name : "/tmp");
  }();
  return folder;
}

size_t filesIn(const fs::path& folder) {
  size_t count = 0;
  std::error_code ignored;
  for (auto it = fs::directory_iterator(folder, ignored); it != fs::directory_iterator(); ++it)
    ++count;
  return count;
}
}  // namespace

std::string checkWebResponse(std::string_view input) {
  if (input.empty()) return {};
  RawServer& raw = server();
  if (raw.port() == 0) return "no local server";
  raw.setAnswer(std::string(input.substr(1)));

  // Short bounds so that a stalled or endless answer costs a second, not the game's 15.
  WebRequest::Limits limits;
  limits.connectTimeoutMs = 1'000;
  limits.totalTimeoutMs = 2'000;
  limits.stallSeconds = 1;
  limits.maxBytes = 64u << 10;
  const std::string url = "http://127.0.0.1:" + std::to_string(raw.port()) + "/file";
  // Only the lowest bit counts: '1' (0x31) downloads to a file, '0' (0x30) fetches into memory.
  const bool download = input.front() & 1;
  const fs::path target = downloadFolder() / "answer.bin";
  std::error_code ignored;
  fs::remove(target, ignored);
  auto request =
      download ? WebRequest::Download(url, target.string(), limits) : WebRequest::Get(url, limits);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (!request->isDone()) {
    if (std::chrono::steady_clock::now() > deadline) return "the request outlived its time limit";
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    WebRequest::pollAll();
  }
  const long code = request->responseCode();
  if (request->ok()) {
    if (code < 200 || code > 299) return "a success with answer " + std::to_string(code);
    if (request->text().size() > limits.maxBytes) return "a body beyond the size limit";
    if (download && fs::file_size(target, ignored) > limits.maxBytes)
      return "a download beyond the size limit";
    if (download && !fs::exists(target)) return "a successful download left no file";
  } else {
    if (!request->text().empty()) return "a failed request kept a body";
    // The target was removed before the request began, so a file found here was put there by this
    // failed request.
    if (fs::exists(target)) return "a failed download left a file under its final name";
  }
  // The transport removes a failed download's temporary file just after it reports the end.
  const size_t kept = download && request->ok() ? 1 : 0;
  const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // One file may remain after a successful download and none otherwise; a higher count gets two
  // seconds to fall.
  while (filesIn(downloadFolder()) > kept) {
    if (std::chrono::steady_clock::now() > settled)
      return "a download left a temporary file behind";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {};
}
