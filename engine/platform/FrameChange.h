#pragma once
// Whether a frame would put the same picture on screen as the last one presented, so that a
// backend can leave the window as it is instead of painting it again.
#include <cstddef>
#include <cstdint>
#include <vector>

/// Each frame the backend describes everything its painting depends on (sizes, colours, every
/// draw call's texture, clip and corners, counters of texture uploads) in the order it paints;
/// the description is kept byte for byte and compared with the last presented frame's. Equal
/// bytes paint equal pixels, so nothing has to announce a change. Allocates only while the
/// descriptions grow.
class FrameChange {
 public:
  /// Starts this frame's description.
  void begin();
  /// Appends `bytes` bytes at `data` to the description. NOTE: pass plain values field by
  /// field, never a struct with padding (its padding bytes are indeterminate).
  void add(const void* data, size_t bytes);
  template <class T>
  void add(const T& value) {
    add(&value, sizeof value);
  }
  template <class T>
  void addAll(const std::vector<T>& values) {
    add(values.size());
    if (!values.empty()) add(values.data(), values.size() * sizeof(T));
  }
  /// The window lost its picture (exposed, resized, restored, targets reset): the next frame is
  /// painted whatever it shows.
  void invalidate() { m_valid = false; }
  /// True when the description equals the last presented frame's and the window still shows
  /// that frame.
  bool unchanged() const;
  /// The described frame is on screen now.
  void presented();

 private:
  std::vector<unsigned char> m_now, m_last;
  // The bytes described so far equal the same bytes of the last presented frame.
  bool m_sameSoFar = false;
  bool m_valid = false;
};
