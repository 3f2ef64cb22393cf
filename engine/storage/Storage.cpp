#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Debug.h"

namespace {
std::string g_persistent;
std::string g_streaming = "assets";

std::string defaultPersistentPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "brickvolley").string();
}

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

const std::string& Storage::persistentDataPath() {
  if (g_persistent.empty()) setPersistentDataPath(defaultPersistentPath());
  return g_persistent;
}

void Storage::setPersistentDataPath(std::string path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Debug::LogError("storage: cannot create " + path + ": " + ec.message());
  g_persistent = std::move(path);
}

const std::string& Storage::streamingAssetsPath() { return g_streaming; }
void Storage::setStreamingAssetsPath(std::string path) { g_streaming = std::move(path); }

std::string Storage::readRegularFile(const std::string& path, std::string& out,
                                     size_t maxBytes) {
  // Non-blocking, so that opening a named pipe returns at once and is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return path + ": " + std::strerror(errno);
  std::string problem;
  std::string content;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    problem = path + ": " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    problem = path + ": not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    problem = path + ": larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // Read one byte past the limit to notice a file that grew since fstat.
    content.resize(static_cast<size_t>(info.st_size) + 1);
    size_t got = 0;
    while (problem.empty()) {
      if (got == content.size()) {
        if (content.size() > maxBytes) {
          problem = path + ": larger than " + std::to_string(maxBytes) + " bytes";
          break;
        }
        content.resize(std::min(content.size() * 2, maxBytes + 1));
      }
      const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) problem = path + ": " + std::strerror(errno);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    content.resize(got);
  }
  ::close(fd);
  if (problem.empty()) out = std::move(content);
  return problem;
}

bool Storage::readFile(const std::string& path, std::string& out) {
  return readRegularFile(path, out, size_t{64} << 20).empty();
}

std::string Storage::writeFileAtomic(const std::string& path, const std::string& content) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errnoText("open");
  size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string error = errnoText("write");
      ::close(fd);
      ::unlink(temp.c_str());
      return error;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const std::string error = errnoText("fsync");
    ::close(fd);
    ::unlink(temp.c_str());
    return error;
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string error = errnoText("rename");
    ::unlink(temp.c_str());
    return error;
  }
  // Make the rename itself durable.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}
