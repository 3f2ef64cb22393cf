/*
 * Replaces the debug log's sink with one that stores copies of the lines, and puts the previous
 * sink back when destroyed, so nested captures must end in reverse order.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

LogCapture::LogCapture() {
  m_previous = Debug::setSink([this](LogLevel level, std::string_view line) {
    m_lines.emplace_back(line);
    if (level == LogLevel::Error) m_errors.emplace_back(line);
  });
}

LogCapture::~LogCapture() {
  Debug::setSink(std::move(m_previous));
}

bool LogCapture::contains(const std::string& text) const {
  return count(text) > 0;
}

int LogCapture::count(const std::string& text) const {
  return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}
