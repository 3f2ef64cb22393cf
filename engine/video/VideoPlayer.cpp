/*
 * Plays by staying one decoded frame ahead: m_pending holds the next frame, and Update shows it
 * once m_time reaches its timestamp. Prepare fills it first, and show() refills it after each
 * upload.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/core/Debug.h"
#include "engine/time/Time.h"

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour<VideoPlayer>(other),
      url(other.url),
      playOnAwake(other.playOnAwake),
      isLooping(other.isLooping),
      skipOnDrop(other.skipOnDrop) {}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::Prepare() {
  // An existing decoder is kept, so a changed url or isLooping takes effect only after Stop.
  if (m_decoder) return;
  m_time = 0;
  m_error.clear();
  m_decoder = std::make_unique<VideoDecoder>();
  if (m_decoder->open(url, isLooping) && m_decoder->next(m_pending)) {
    m_hasPending = true;
    m_prepared = true;
    return;
  }
  m_error = m_decoder->error().empty() ? "no frame in " + url : m_decoder->error();
  Debug::LogError("[video] VideoPlayer: " + m_error);
  m_decoder.reset();
}

void VideoPlayer::Play() {
  Prepare();
  m_playing = m_prepared;
  // Shows the first frame at once; resuming later waits for Update.
  if (m_playing && m_time == 0 && m_hasPending) show(m_pending);
}

void VideoPlayer::Stop() {
  m_playing = false;
  m_prepared = false;
  m_hasPending = false;
  m_decoder.reset();
  m_time = 0;
}

void VideoPlayer::show(VideoFrame& frame) {
  // The pixels are moved out, so the frame must be decoded anew before it is shown again.
  m_texture.update(frame.width, frame.height, std::move(frame.rgba));
  m_hasPending = m_decoder->next(frame);
}

void VideoPlayer::Update() {
  if (!m_playing) return;
  m_time += Time::unscaledDeltaTime();
  // Decode up to the frame due now; late frames are dropped unless every frame must show.
  while (m_hasPending && m_pending.seconds <= m_time) {
    show(m_pending);
    if (!skipOnDrop) break;
  }
  if (!m_hasPending) m_playing = false;
}
