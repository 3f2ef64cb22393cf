#pragma once
// One prop's tutorial clip, played through the real game in an SDL window: a fresh player starts
// the level that unlocks the prop, taps the prop in the skills bar, drags an aim and lets the
// volley fly. Every frame is handed on with the finger drawn where it presses.
#include <cstdint>
#include <functional>
#include <string>

struct FramePixels;

class PropDemo {
 public:
  /// What the finger does after the prop: drags the aim from one angle to another (aim
  /// degrees), holds it and lets go.
  struct Script {
    int prop = 0;
    float aimFrom = 0;
    float aimTo = 0;
  };
  struct Settings {
    /// Shipped data (Lang/, xml/) and the generated art.
    std::string assets;
    std::string art;
    int windowWidth = 540;
    int windowHeight = 960;
    int framesPerSecond = 20;
    std::uint32_t seed = 1;
  };
  /// Gets each recorded frame; false stops the recording.
  using FrameSink = std::function<bool(const FramePixels&)>;

  /// Game seconds the clip lasts.
  static constexpr double kSeconds = 5.0;

  explicit PropDemo(Settings settings) : m_settings(std::move(settings)) {}
  /// Plays `script` and records it; "" when every frame was handed on, else what failed.
  std::string record(const Script& script, const FrameSink& sink) const;

 private:
  Settings m_settings;
};
