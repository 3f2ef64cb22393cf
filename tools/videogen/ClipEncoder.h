#pragma once
// Turns a run of RGBA window frames into a small MP4 (H.264, yuv420p) with the ffmpeg command-line
// tool, fed the raw frames on a pipe. Same frames and settings give the same file.
#include <cstdio>
#include <string>

struct FramePixels;

class ClipEncoder {
 public:
  struct Settings {
    std::string ffmpeg = "ffmpeg";
    int framesPerSecond = 20;
    /// Size of the clip; frames are scaled down to it.
    int width = 270;
    int height = 480;
    /// x264's constant quality (lower is better and bigger).
    int quality = 24;
  };

  ClipEncoder(Settings settings, std::string path);
  ~ClipEncoder();
  ClipEncoder(const ClipEncoder&) = delete;
  ClipEncoder& operator=(const ClipEncoder&) = delete;

  /// Adds one frame; every frame must have the first one's size. False once writing failed.
  bool add(const FramePixels& frame);
  /// Waits for ffmpeg; "" when the clip was written, else what went wrong.
  std::string finish();

 private:
  Settings m_settings;
  std::string m_path;
  FILE* m_pipe = nullptr;
  int m_frameWidth = 0;
  int m_frameHeight = 0;
  int m_frames = 0;
  std::string m_error;
};
