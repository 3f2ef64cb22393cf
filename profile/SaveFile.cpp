#include "profile/SaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"
#include "profile/CChangeStr.h"
#include "profile/UserData.h"

namespace {
// Holds an exclusive lock on the save's folder while it lives: saves of two processes wait for
// each other instead of interleaving their renames.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (const int e = Storage::faultPoint("lock")) {
      m_error = std::strerror(e);
      return;
    }
    m_fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      ::close(m_fd);
      m_fd = -1;
    }
    if (m_fd < 0) m_error = std::strerror(errno);
  }
  ~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  /// Empty when the lock is held.
  const std::string& error() const { return m_error; }

 private:
  int m_fd = -1;
  std::string m_error;
};

bool holdsRecord(const std::string& plainText) {
  return UserData::fromJson(plainText).has_value();
}
}  // namespace

SaveFile::SaveFile(std::string path) : m_path(std::move(path)) {}

std::string SaveFile::defaultPath() {
  return Storage::persistentDataPath() + "/" + "ud.dat";
}

SaveFile::ReadStatus SaveFile::read(std::string& plainText) {
  Storage::removeStrayTemporaries(m_path);
  Storage::removeStrayTemporaries(backupPath());
  std::error_code ec;
  if (!std::filesystem::exists(m_path, ec) && !ec) return ReadStatus::Missing;
  std::string raw;
  m_readProblem =
      ec ? m_path + ": " + ec.message() : Storage::readRegularFile(m_path, raw, kMaxBytes);
  if (!m_readProblem.empty()) {
    m_badPending = true;
    return ReadStatus::Unreadable;
  }
  plainText = CChangeStr::jje(raw);
  return ReadStatus::Ok;
}

SaveFile::ReadStatus SaveFile::load(std::string& plainText) {
  std::string text;
  const ReadStatus status = read(text);
  if (status == ReadStatus::Missing) return status;
  if (status == ReadStatus::Ok && holdsRecord(text)) {
    plainText = std::move(text);
    Debug::Log("[profile] loaded " + m_path);
    return status;
  }
  const std::string why = status == ReadStatus::Ok ? "holds no record" : m_readProblem;
  std::string raw;
  if (Storage::readRegularFile(backupPath(), raw, kMaxBytes).empty() &&
      holdsRecord(CChangeStr::jje(raw))) {
    // ud.dat is kept aside at the next save; the backup stays as it is until then.
    m_badPending = true;
    plainText = CChangeStr::jje(raw);
    Debug::LogWarning("[profile] " + m_path + " " + why + "; loaded the previous save " +
                      backupPath());
    return ReadStatus::Ok;
  }
  if (status == ReadStatus::Ok) plainText = std::move(text);
  return status;
}

void SaveFile::markUnparsable() {
  std::error_code ec;
  if (std::filesystem::exists(m_path, ec)) m_badPending = true;
}

std::string SaveFile::badCopyPath(const DateTime& now) const {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(),
                now.day(), now.hour(), now.minute(), now.second());
  const std::string base = m_path + ".bad-" + stamp;
  std::string candidate = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

bool SaveFile::keepBadCopy(const DateTime& now) {
  const std::string target = badCopyPath(now);
  std::error_code ec;
  std::filesystem::rename(m_path, target, ec);
  std::error_code gone;
  if (ec && std::filesystem::exists(m_path, gone)) {
    Debug::LogError("[profile] cannot keep the unreadable save " + m_path + " as " + target + ": " +
                    ec.message() + "; not saving over it");
    return false;
  }
  if (!ec) Debug::LogWarning("[profile] kept the unreadable save " + m_path + " as " + target);
  m_badPending = false;
  return true;
}

bool SaveFile::write(const std::string& plainJson, const DateTime& now) {
  // The timer, focus loss and quit all save on the main thread; one reaching here while a
  // save is under way (from inside it) must not interleave with it.
  if (m_writing) {
    Debug::LogWarning("[profile] a save of " + m_path + " is under way; this one is skipped");
    return false;
  }
  m_writing = true;
  const bool written = writeLocked(plainJson, now);
  m_writing = false;
  return written;
}

bool SaveFile::writeLocked(const std::string& plainJson, const DateTime& now) {
  const FolderLock lock(m_path);
  if (!lock.error().empty()) {
    Debug::LogError("[profile] cannot save " + m_path +
                    ": cannot lock its folder: " + lock.error());
    return false;
  }
  if (m_badPending && !keepBadCopy(now)) return false;
  keepPrevious();
  const std::string error = Storage::writeFileAtomic(m_path, CChangeStr::jja(plainJson));
  if (!error.empty()) {
    Debug::LogError("[profile] cannot save " + m_path + ": " + error + "; the old save is kept");
    return false;
  }
  return true;
}

void SaveFile::keepPrevious() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(m_path, ec)) return;
  // A second name made under a temporary one and renamed over the backup, so that a crash
  // leaves the old backup or the new one, and ud.dat itself is never touched.
  // The folder lock makes the process id a name no other writer uses.
  const std::string temp = backupPath() + Storage::kTemporaryMark + std::to_string(::getpid());
  ::unlink(temp.c_str());
  int linked = -1;
  if (const int e = Storage::faultPoint("link"))
    errno = e;
  else
    linked = ::link(m_path.c_str(), temp.c_str());
  int renamed = -1;
  if (linked == 0) {
    if (const int e = Storage::faultPoint("rename-backup"))
      errno = e;
    else
      renamed = ::rename(temp.c_str(), backupPath().c_str());
  }
  if (renamed != 0) {
    Debug::LogWarning("[profile] cannot keep " + m_path + " as " + backupPath() + ": " +
                      std::strerror(errno));
    ::unlink(temp.c_str());
  }
}
