#pragma once
// The engine clock. Scaled time stops when the time scale is 0 or the app is paused.

class Time {
 public:
  /// Scaled seconds since start; inside FixedUpdate the time of the fixed step.
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble();
  /// Scaled seconds of this frame; inside FixedUpdate the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static int frameCount();
  /// Real seconds since the engine started, paused or not.
  static float realtimeSinceStartup();
  static bool inFixedTimeStep();

  // Driven by the engine's frame loop.
  static void reset();
  static void beginFrame(double realSeconds, bool paused);
  /// Returns true when another fixed step is due, and enters it.
  static bool enterFixedStep();
  static void leaveFixedStep();

  static constexpr float kFixedDeltaTime = 0.02f;
};
