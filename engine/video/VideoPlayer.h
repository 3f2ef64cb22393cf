#pragma once
// Plays a local video file into a texture an interface RawImage can show.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Texture.h"
#include "engine/video/VideoDecoder.h"

/// Prepare() opens the file and decodes the first frame; isPrepared() tells when that worked.
/// Play() shows frames on real (unscaled) time into `texture()`. A file that cannot be played
/// is logged once and leaves the player unprepared, with `error()` set.
class VideoPlayer : public Behaviour<VideoPlayer> {
 public:
  /// The file's path.
  std::string url;
  bool playOnAwake = false;
  bool isLooping = false;
  /// Show the latest due frame and drop the late ones, rather than every frame in turn.
  bool skipOnDrop = true;

  VideoPlayer() = default;
  /// A copy keeps the settings, not the playback.
  VideoPlayer(const VideoPlayer& other);

  void Prepare();
  bool isPrepared() const { return m_prepared; }
  void Play();
  void Pause() { m_playing = false; }
  void Stop();
  bool isPlaying() const { return m_playing; }
  /// Seconds of video played so far.
  double time() const { return m_time; }
  const std::string& error() const { return m_error; }
  /// Pixels of the current frame. Lives as long as the player.
  Texture& texture() { return m_texture; }

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Update() override;

 private:
  void show(VideoFrame& frame);

  std::unique_ptr<VideoDecoder> m_decoder;
  VideoFrame m_pending;
  bool m_hasPending = false;
  bool m_prepared = false;
  bool m_playing = false;
  double m_time = 0;
  std::string m_error;
  Texture m_texture;
};
