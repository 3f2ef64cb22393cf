#pragma once
// The save file "ud.dat": the record's scrambled JSON text, replaced atomically on every save.
// A file that exists but cannot be loaded is kept beside it ("ud.dat.bad-<time>") before the
// fresh record's first save, so a damaged save is never silently lost.
#include <cstddef>
#include <string>

#include "profile/DateTime.h"

class SaveFile {
 public:
  enum class ReadStatus { Ok, Missing, Unreadable };

  /// Largest save file read; a bigger one is unreadable (and kept aside).
  static constexpr size_t kMaxBytes = size_t{4} << 20;

  explicit SaveFile(std::string path = defaultPath());
  /// "{persistent data folder}/ud.dat".
  static std::string defaultPath();
  const std::string& path() const { return m_path; }

  /// Reads and unscrambles the file into `plainText`. An unreadable file (not a regular file,
  /// too big, no access) is kept aside at the next write; readProblem() says why, naming it.
  ReadStatus read(std::string& plainText);
  const std::string& readProblem() const { return m_readProblem; }
  /// The text read could not be turned into a record: keep the file before it is replaced.
  void markUnparsable();
  bool badCopyPending() const { return m_badPending; }

  /// Scrambles `plainJson` and replaces the file with it. On failure logs one line, leaves the
  /// old file as it was and returns false; the caller tries again at its next save.
  bool write(const std::string& plainJson, const DateTime& now);
  /// Where a damaged file goes: "ud.dat.bad-yyyyMMdd-HHmmss" (with a counter if that is taken).
  std::string badCopyPath(const DateTime& now) const;

 private:
  bool keepBadCopy(const DateTime& now);

  std::string m_path;
  std::string m_readProblem;
  bool m_badPending = false;
};
