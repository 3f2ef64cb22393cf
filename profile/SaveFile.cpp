#include "profile/SaveFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"
#include "profile/CChangeStr.h"

SaveFile::SaveFile(std::string path) : m_path(std::move(path)) {}

std::string SaveFile::defaultPath() {
  return Storage::persistentDataPath() + "/" + "ud.dat";
}

SaveFile::ReadStatus SaveFile::read(std::string& plainText) {
  Storage::removeStrayTemporaries(m_path);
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
  if (m_badPending && !keepBadCopy(now)) return false;
  const std::string error = Storage::writeFileAtomic(m_path, CChangeStr::jja(plainJson));
  if (!error.empty()) {
    Debug::LogError("[profile] cannot save " + m_path + ": " + error);
    return false;
  }
  return true;
}
