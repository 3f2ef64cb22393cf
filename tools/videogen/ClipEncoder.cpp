/*
 * Streams raw frames into an ffmpeg child process. The first add starts it, since the command
 * needs the frame size, and finish closes the pipe and waits for the result. The first error
 * sticks: later add calls refuse, and finish returns it after deleting the output.
 */
#include "tools/videogen/ClipEncoder.h"

#include <sys/wait.h>

#include <filesystem>
#include <utility>

#include "engine/platform/sdl/SdlPlatform.h"

namespace {
// Single quotes for the shell, which popen runs the command with.
std::string shellQuoted(const std::string& text) {
  // Closes the quotes around each single quote: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

ClipEncoder::ClipEncoder(Settings settings, std::string path)
    : m_settings(std::move(settings)), m_path(std::move(path)) {}

// Reached with an open pipe only if finish was not called; the output file is then left in place.
ClipEncoder::~ClipEncoder() {
  if (m_pipe) pclose(m_pipe);
}

bool ClipEncoder::add(const FramePixels& frame) {
  if (!m_error.empty()) return false;
  if (!m_pipe) {
    m_frameWidth = frame.width;
    m_frameHeight = frame.height;
    const Settings& s = m_settings;
    // One encoder thread and no muxer stamps, so that a rerun writes the same bytes; the index
    // in front lets a player start before it has read the whole file.
    const std::string command =
        shellQuoted(s.ffmpeg) + " -loglevel error -y -f rawvideo -pix_fmt rgba -s " +
        std::to_string(frame.width) + "x" + std::to_string(frame.height) + " -r " +
        std::to_string(s.framesPerSecond) + " -i - -vf scale=" + std::to_string(s.width) + ":" +
        std::to_string(s.height) +
        ":flags=area -c:v libx264 -preset veryslow -tune animation -crf " +
        std::to_string(s.quality) +
        " -pix_fmt yuv420p -threads 1 -an -map_metadata -1 -fflags +bitexact -flags:v +bitexact"
        " -movflags +faststart " +
        shellQuoted(m_path);
    m_pipe = popen(command.c_str(), "w");
    if (!m_pipe) {
      m_error = "cannot start " + s.ffmpeg;
      return false;
    }
  }
  // Raw video carries no frame boundaries, so one frame of another size would shift all that
  // follow.
  if (frame.width != m_frameWidth || frame.height != m_frameHeight) {
    m_error = "frame " + std::to_string(m_frames) + " changed size";
    return false;
  }
  if (std::fwrite(frame.rgba.data(), 1, frame.rgba.size(), m_pipe) != frame.rgba.size()) {
    m_error = "ffmpeg stopped taking frames";
    return false;
  }
  ++m_frames;
  return true;
}

std::string ClipEncoder::finish() {
  if (!m_pipe && m_error.empty()) m_error = "no frames";
  if (m_pipe) {
    // Closing the pipe tells ffmpeg that the input has ended. Clearing the member first keeps the
    // destructor from closing it twice.
    const int status = pclose(std::exchange(m_pipe, nullptr));
    if (m_error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      m_error = "ffmpeg failed (status " + std::to_string(status) + ")";
  }
  if (!m_error.empty()) {
    // The error code overload reports a missing file without throwing.
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
  return m_error;
}
