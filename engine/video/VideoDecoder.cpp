/*
 * Wraps FFmpeg to hand out one RGBA frame per call. open() sets up the demuxer and codec in Media;
 * next() then alternates between asking the codec for a frame and feeding it packets, and
 * convert() turns the decoded picture into RGBA. When looping, next() rewinds at the end and
 * shifts later timestamps by m_loopOffset.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

struct VideoDecoder::Media {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int stream = -1;
  double timeBase = 0;
  // Also runs after an open that failed halfway; these FFmpeg calls accept pointers that are still
  // null.
  ~Media() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(scaler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path, bool loop) {
  m_loop = loop;
  m_media = std::make_unique<Media>();
  Media& m = *m_media;
  const AVCodec* codec = nullptr;
  // Each step needs the one before it, so the chain stops at the first failure and records its
  // message.
  if (avformat_open_input(&m.format, path.c_str(), nullptr, nullptr) < 0)
    m_error = "cannot open " + path;
  else if (avformat_find_stream_info(m.format, nullptr) < 0)
    m_error = "no stream information in " + path;
  else if ((m.stream = av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)) < 0 ||
           !codec)
    m_error = "no video stream in " + path;
  else {
    m.codec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(m.codec, m.format->streams[m.stream]->codecpar);
    if (avcodec_open2(m.codec, codec, nullptr) < 0) m_error = "cannot decode " + path;
  }
  if (!m_error.empty()) {
    m_media.reset();
    return false;
  }
  m.timeBase = av_q2d(m.format->streams[m.stream]->time_base);
  return true;
}

bool VideoDecoder::next(VideoFrame& out) {
  if (!m_media) return false;
  Media& m = *m_media;
  for (bool restarted = false;;) {
    // The codec is drained before it is fed, since one packet may yield several frames or none.
    const int received = avcodec_receive_frame(m.codec, m.frame);
    if (received == 0) {
      convert(out);
      const int64_t pts =
          m.frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : m.frame->best_effort_timestamp;
      out.seconds = m_loopOffset + static_cast<double>(pts) * m.timeBase;
      m_lastSeconds = out.seconds;
      return true;
    }
    // End of stream is reported only once the codec, told that input has ended, has given out its
    // last frame.
    if (received == AVERROR_EOF) {
      // A loop that yields nothing after a restart would spin forever.
      if (!m_loop || restarted) return false;
      restarted = true;
      av_seek_frame(m.format, m.stream, 0, AVSEEK_FLAG_BACKWARD);
      // After draining, the codec refuses new packets until it is flushed; flushing also drops
      // state from before the seek.
      avcodec_flush_buffers(m.codec);
      const AVRational rate = m.format->streams[m.stream]->avg_frame_rate;
      // The next pass starts one frame after the last one shown. At 25 frames per second with the
      // last frame at 9.96, the offset becomes 10.0; without a known rate, 0.04 seconds is used.
      m_loopOffset = m_lastSeconds + (rate.num > 0 ? av_q2d(av_inv_q(rate)) : 0.04);
      continue;
    }
    if (av_read_frame(m.format, m.packet) < 0) {
      // The file ended: let the decoder give out what it still holds.
      avcodec_send_packet(m.codec, nullptr);
      continue;
    }
    if (m.packet->stream_index == m.stream) avcodec_send_packet(m.codec, m.packet);
    // av_read_frame hands over a reference for each packet, including those of other streams, so
    // it is released either way.
    av_packet_unref(m.packet);
  }
}

void VideoDecoder::convert(VideoFrame& out) {
  Media& m = *m_media;
  const int w = m.frame->width, h = m.frame->height;
  // Reuses the scaler while size and pixel format stay the same, and replaces it when a frame
  // changes them.
  m.scaler = sws_getCachedContext(m.scaler, w, h, static_cast<AVPixelFormat>(m.frame->format), w, h,
                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  uint8_t* planes[1] = {out.rgba.data()};
  const int strides[1] = {w * 4};
  sws_scale(m.scaler, m.frame->data, m.frame->linesize, 0, h, planes, strides);
}
