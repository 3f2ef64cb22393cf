#pragma once
// Decodes a local video file into RGBA frames, one at a time, on the calling thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// One decoded picture: RGBA8, rows top to bottom, shown at `seconds` from the start.
struct VideoFrame {
  int width = 0;
  int height = 0;
  double seconds = 0;
  std::vector<uint8_t> rgba;
};

/// Tutorial clips are short and small, so frames are decoded when they are due, on the main
/// thread, which keeps playback deterministic. When looping, frame times keep growing across
/// the restarts.
class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  /// Opens `path`; false with `error()` set when it is no playable video.
  bool open(const std::string& path, bool loop);
  /// Decodes the next frame into `out`; false at the end (without looping) or on an error.
  bool next(VideoFrame& out);
  const std::string& error() const { return m_error; }

 private:
  struct Media;
  void convert(VideoFrame& out);

  std::unique_ptr<Media> m_media;
  bool m_loop = false;
  double m_loopOffset = 0;
  double m_lastSeconds = 0;
  std::string m_error;
};
