#pragma once
// A folder of its own for one test, removed afterwards.
#include <string>

class TempDir {
 public:
  /// Below the system's temporary folder, or below `parent` when given.
  explicit TempDir(const std::string& parent = {});
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};
