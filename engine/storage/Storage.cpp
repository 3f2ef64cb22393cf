/*
 * Finds the data folders, reads files with a size limit and replaces files by writing a temporary
 * and renaming it over the target. Functions that return a string report failure through it, empty
 * meaning success. System calls leave their reason in errno, so the message is built before any
 * cleanup call can overwrite it. Temporaries orphaned by a crash are swept up by name and age.
 */
#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Debug.h"

namespace {
// Empty until a path is set or first asked for.
std::string g_persistent;
std::string g_streaming = "assets";

std::string defaultPersistentPath() {
  std::filesystem::path base;
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "brickvolley").string();
}

std::function<int(const char*)> g_faultHook;

// Call it straight after the failing call, while errno still holds the reason.
std::string errnoText(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}
}  // namespace

const std::string& Storage::persistentDataPath() {
  if (g_persistent.empty()) setPersistentDataPath(defaultPersistentPath());
  return g_persistent;
}

// The path is kept even if the folder cannot be created; later reads and writes then report their
// own errors.
void Storage::setPersistentDataPath(std::string path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Debug::LogError("[storage] cannot create " + path + ": " + ec.message());
  g_persistent = std::move(path);
}

const std::string& Storage::streamingAssetsPath() {
  return g_streaming;
}
void Storage::setStreamingAssetsPath(std::string path) {
  g_streaming = std::move(path);
}

std::string Storage::readRegularFile(const std::string& path, std::string& out, size_t maxBytes) {
  // Non-blocking, so that opening a named pipe returns at once and is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return path + ": " + std::strerror(errno);
  std::string problem;
  std::string content;
  struct stat info {};
  // Checks the open descriptor, not the path, so the file examined is the one read.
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
      // A full buffer means the file grew. With 100 bytes at fstat and a limit of 150, the buffer
      // starts at 101, grows to min(202, 151) = 151, and filling that too proves the file is over
      // the limit.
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
      // Zero is the end of the file; a negative count has just set `problem`.
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // Cuts off the unused end of the buffer.
    content.resize(got);
  }
  ::close(fd);
  if (problem.empty()) out = std::move(content);
  return problem;
}

bool Storage::readFile(const std::string& path, std::string& out) {
  return readRegularFile(path, out, size_t{64} << 20).empty();
}

int Storage::faultPoint(const char* call) {
  return g_faultHook ? g_faultHook(call) : 0;
}

void Storage::setFaultHook(std::function<int(const char* call)> hook) {
  g_faultHook = std::move(hook);
}

std::string Storage::syncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (const int e = faultPoint("fsync-folder")) {
    // An injected fault goes through errno, so it is reported just like a real one.
    errno = e;
    return errnoText("fsync folder");
  }
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errnoText("open folder");
  const bool synced = ::fsync(fd) == 0;
  // The text is taken before close, which may change errno.
  const std::string error = synced ? std::string() : errnoText("fsync folder");
  ::close(fd);
  return error;
}

// The temporary lies beside the target because rename cannot cross file systems. Until the rename,
// a failure removes the temporary and leaves the old file as it was.
std::string Storage::writeFileAtomic(const std::string& path, const std::string& content) {
  // A name of its own, so that two writers never share one temporary file.
  std::string temp = path + kTemporaryMark + "XXXXXX";
  // Stays negative when the hook fails the call, so one check covers both cases.
  int fd = -1;
  if (const int e = faultPoint("open"))
    errno = e;
  else
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errnoText("open");
  // For failures while the descriptor is open: saves the message, then closes and deletes the
  // temporary.
  const auto fail = [&](const char* what) {
    const std::string error = errnoText(what);
    ::close(fd);
    ::unlink(temp.c_str());
    return error;
  };
  // mkostemp creates the file readable by its owner alone; this lets others read it too.
  if (::fchmod(fd, 0644) != 0) return fail("chmod");
  size_t written = 0;
  // write may take only part: if 4096 of 10000 bytes go out, the next call starts at byte 4096.
  while (written < content.size()) {
    ssize_t n = -1;
    if (const int e = faultPoint("write"))
      errno = e;
    else
      n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    written += static_cast<size_t>(n);
  }
  if (const int e = faultPoint("fsync")) {
    errno = e;
    return fail("fsync");
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (::fsync(fd) != 0) return fail("fsync");
  ::close(fd);
  int renamed = -1;
  if (const int e = faultPoint("rename"))
    errno = e;
  else
    renamed = ::rename(temp.c_str(), path.c_str());
  // The descriptor is already closed here, so `fail` cannot be used.
  if (renamed != 0) {
    const std::string error = errnoText("rename");
    ::unlink(temp.c_str());
    return error;
  }
  // The new name is in place; a failed folder sync only leaves it less durable.
  if (const std::string error = syncFolderOf(path); !error.empty())
    Debug::LogWarning("[storage] " + path + " written, but " + error);
  return {};
}

namespace {
// A writer finishes within milliseconds and a download keeps writing: an older temporary is what
// a crash left behind.
void removeIfStale(const std::filesystem::directory_entry& entry,
                   std::filesystem::file_time_type now) {
  std::error_code ec;
  if (!entry.is_regular_file(ec)) return;
  const auto written = entry.last_write_time(ec);
  // A file written 30 seconds ago stays, one of 90 seconds goes. A time in the future gives a
  // negative age and stays as well.
  if (ec || now - written < std::chrono::minutes(1)) return;
  if (std::filesystem::remove(entry.path(), ec))
    Debug::Log("[storage] removed the unfinished " + entry.path().string());
}

// "<name><mark><suffix>" with a name and a suffix of letters and digits (mkstemp's, a process id).
bool isTemporaryName(const std::string& name, const char* mark) {
  // In "save.json.tmp-a1B2c3" the mark is at 9 and the suffix starts at 14. "save.json.tmp-" has
  // no suffix and "save.json.tmp-a-b" has a dash in it, so both are refused.
  const size_t at = name.rfind(mark);
  if (at == std::string::npos || at == 0) return false;
  const size_t suffix = at + std::strlen(mark);
  return suffix < name.size() && std::all_of(name.begin() + suffix, name.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) != 0;
         });
}
}  // namespace

void Storage::removeStrayTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + kTemporaryMark;
  // A bare file name has no parent, so the current folder is searched.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) removeIfStale(entry, now);
}

void Storage::removeStrayTemporariesIn(const std::string& folder) {
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  // If the folder cannot be opened, the iterator starts at its end and nothing is removed.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (isTemporaryName(name, kTemporaryMark) || isTemporaryName(name, kDownloadMark))
      removeIfStale(entry, now);
  }
}
