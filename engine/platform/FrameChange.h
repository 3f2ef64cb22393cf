#pragma once
// Whether a frame would put the same picture on screen as the last one presented, and if not,
// where it differs, so that a backend can leave the window as it is, or paint it again only
// there.
#include <cstddef>
#include <cstdint>
#include <vector>

/// Each frame the backend describes everything its painting depends on (sizes, colours, every
/// draw call's texture, clip and corners, counters of texture uploads) in the order it paints;
/// the description is kept byte for byte and compared with the last presented frame's. Equal
/// bytes paint equal pixels, so nothing has to announce a change. Draw calls may be described
/// as parts with the screen rectangle their pixels lie in: when only parts differ, the pixels
/// outside those parts' old and new rectangles are the last frame's. Allocates only while the
/// descriptions grow.
class FrameChange {
 public:
  /// Screen pixels [x0, x1) × [y0, y1).
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    /// The pixels a drawing within screen points [x0, x1] × [y0, y1] may touch, with a pixel
    /// to spare each side; empty when x1 < x0 or y1 < y0 (nothing drawn).
    static Rect around(float x0, float y0, float x1, float y1);
  };

  /// Starts this frame's description of a `width` × `height` screen.
  void begin(int width, int height);
  /// Appends `bytes` bytes at `data` to the description (to the open part, if any). NOTE: pass
  /// plain values field by field, never a struct with padding (its bytes are indeterminate).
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
  /// What is added until endPart() paints only within `bounds` (clipped to the screen).
  void beginPart(Rect bounds);
  void endPart();
  /// The window lost its picture (exposed, resized, restored, targets reset): the next frame is
  /// painted whole whatever it shows.
  void invalidate() { m_valid = false; }
  /// True when the description equals the last presented frame's and the window still shows
  /// that frame.
  bool unchanged() const;
  /// Disjoint rectangles outside which this frame's pixels are the last presented frame's, at
  /// most `most` of them covering at most `share` of the screen; false (paint it all) when
  /// there are none such: more than parts changed, or too much.
  bool damage(std::vector<Rect>& out, size_t most, float share) const;
  /// The described frame is on screen now.
  void presented();

 private:
  struct Part {
    size_t offset, size;
    Rect bounds;
  };
  struct Description {
    int width = 0, height = 0;
    // Bytes outside every part, and the parts' own bytes.
    std::vector<unsigned char> bytes, partBytes;
    std::vector<Part> parts;
  };
  bool samePart(size_t i) const;

  Description m_now, m_last;
  bool m_inPart = false;
  bool m_valid = false;
};
