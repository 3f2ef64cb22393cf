#pragma once
// The engine clock. Scaled time stops when the time scale is 0 or the app is paused.

class Time {
 public:
  /// Scaled seconds since start; inside FixedUpdate the time of the fixed step.
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble() { return s_clock.inFixed ? s_clock.fixedTime : s_clock.time; }
  /// Scaled seconds of this frame; inside FixedUpdate the fixed step.
  static float deltaTime() {
    return s_clock.inFixed ? kFixedDeltaTime : static_cast<float>(s_clock.delta);
  }
  static float unscaledDeltaTime() { return static_cast<float>(s_clock.unscaledDelta); }
  static float unscaledTime() { return static_cast<float>(s_clock.unscaledTime); }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float fixedTime() { return static_cast<float>(s_clock.fixedTime); }
  static float timeScale() { return s_clock.scale; }
  static void setTimeScale(float scale);
  static int frameCount() { return s_clock.frame; }
  /// Real seconds since the engine started, paused or not.
  static float realtimeSinceStartup() { return static_cast<float>(s_clock.realtime); }
  static bool inFixedTimeStep() { return s_clock.inFixed; }

  // Driven by the engine's frame loop.
  static void reset();
  static void beginFrame(double realSeconds, bool paused);
  /// Returns true when another fixed step is due, and enters it.
  static bool enterFixedStep();
  static void leaveFixedStep();

  static constexpr float kFixedDeltaTime = 0.02f;

 private:
  // In the header so that the getters inline: game code asks for the time once per cell.
  struct Clock {
    double time = 0;
    double delta = 0;
    double unscaledTime = 0;
    double unscaledDelta = 0;
    double realtime = 0;
    double fixedTime = 0;
    double accumulator = 0;
    float scale = 1;
    int frame = 0;
    bool inFixed = false;
  };
  static Clock s_clock;
};
