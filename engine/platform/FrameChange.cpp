#include "engine/platform/FrameChange.h"

#include <cstring>

void FrameChange::begin() {
  m_now.clear();
  m_sameSoFar = true;
}

void FrameChange::add(const void* data, size_t bytes) {
  const size_t at = m_now.size();
  // A moving frame differs early (the first moving item): compare only until then.
  if (m_sameSoFar)
    m_sameSoFar = at + bytes <= m_last.size() && std::memcmp(m_last.data() + at, data, bytes) == 0;
  const auto* begin = static_cast<const unsigned char*>(data);
  m_now.insert(m_now.end(), begin, begin + bytes);
}

bool FrameChange::unchanged() const {
  return m_valid && m_sameSoFar && m_now.size() == m_last.size();
}

void FrameChange::presented() {
  m_now.swap(m_last);
  m_valid = true;
}
