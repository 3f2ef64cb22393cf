#pragma once
// The save file "ud.dat": the record's scrambled JSON text, replaced atomically on every save
// (file and folder synced). The save before it stays as "ud.dat.bak" and is loaded when ud.dat
// cannot be. A file that exists but cannot be loaded is kept beside it ("ud.dat.bad-<time>")
// before the next save, so a damaged save is never silently lost. Saves never overlap: one
// process at a time (a lock on the folder), one save at a time within it.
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
  /// Reads the record's text as the game loads it: ud.dat when it holds a record, else the
  /// previous save ud.dat.bak when that does; logs which one was loaded and why.
  ReadStatus load(std::string& plainText);
  /// "ud.dat.bak".
  std::string backupPath() const { return m_path + ".bak"; }
  /// The text read could not be turned into a record: keep the file before it is replaced.
  void markUnparsable();
  bool badCopyPending() const { return m_badPending; }

  /// Scrambles `plainJson` and replaces the file with it, the old one becoming ud.dat.bak. On
  /// failure logs one line, leaves the old file as it was and returns false; the caller tries
  /// again at its next save. A save asked for while one is under way is refused (logged).
  bool write(const std::string& plainJson, const DateTime& now);
  /// Where a damaged file goes: "ud.dat.bad-yyyyMMdd-HHmmss" (with a counter if that is taken).
  std::string badCopyPath(const DateTime& now) const;

 private:
  bool keepBadCopy(const DateTime& now);
  bool writeLocked(const std::string& plainJson, const DateTime& now);
  /// Makes the current ud.dat the backup (a second name for it; ud.dat is never missing).
  void keepPrevious();

  std::string m_path;
  std::string m_readProblem;
  bool m_badPending = false;
  bool m_writing = false;
};
