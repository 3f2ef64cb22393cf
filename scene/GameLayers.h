#pragma once
// The game's physics layers, named in the engine's registry before anything is built on them.

class GameLayers {
 public:
  static constexpr int wall = 8;
  static constexpr int item = 9;
  /// The touch plane the finger's point is taken on.
  static constexpr int Plane = 10;
  /// Balls in play.
  static constexpr int buttle = 11;

  /// Names the layers; safe to call again.
  static void Register();
};
