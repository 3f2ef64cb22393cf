#pragma once
// Collects the debug log while alive, for tests that check what was reported.
#include <string>
#include <vector>

#include "engine/core/Debug.h"

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return m_lines; }
  const std::vector<std::string>& errors() const { return m_errors; }
  /// True when some line contains `text`.
  bool contains(const std::string& text) const;
  int count(const std::string& text) const;

 private:
  Debug::Sink m_previous;
  std::vector<std::string> m_lines;
  std::vector<std::string> m_errors;
};
