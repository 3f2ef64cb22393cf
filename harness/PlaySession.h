#pragma once
// Plays the real game headless: builds the game scene, boots it, starts a level as the lobby
// would, aims and fires through injected pointer input, and steps frames until a volley is
// over. Used by the gameplay tests and by the brickvolley-sim tool.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "scene/BoardScene.h"

class GameContrl;
class gameBodyUI;
class gameRoot;

class PlaySession {
 public:
  enum class State { Playing, Won, Lost };

  PlaySession(Engine& engine, HeadlessPlatform& platform);

  /// Builds the scene and steps until the boot has finished; false when it failed.
  bool boot(double maxSeconds = 10);
  /// Starts `level` with start type 1, closes a prop tutorial that opens over it, and steps
  /// until touches are taken and the camera stands over the board; false when the level did
  /// not start.
  bool startLevel(int level, double maxSeconds = 10);

  /// Screen pixels of a world point through the main camera.
  Vector2 screenPoint(Vector3 world) const;
  /// Presses at `from`, moves to `to` and releases there, one frame each.
  void drag(Vector2 from, Vector2 to);
  /// Drags from the launch point towards `angle` (aim degrees) and releases.
  void fireAt(float angle);
  /// Steps until the volley, the board's advance, every score spark and a chest's or core's
  /// ending effect are over, or the level has ended; false when that took longer than `maxSeconds`.
  bool waitVolley(double maxSeconds = 300);

  void step() { m_engine.step(); }
  /// Won or lost once the level has ended: won when the board is clear or the game booked a
  /// win (a chest taken, a core blown up, with bricks left); a rainbow level's one volley ends
  /// it as lost (finished) unless its core was blown up.
  State state() const;
  static const char* stateName(State state);

  GameContrl& game() const;
  gameBodyUI& hud() const;
  gameRoot& root() const;

 private:
  bool settled() const;
  bool endingEffectRunning() const;
  bool rainbowFinished() const;

  Engine& m_engine;
  HeadlessPlatform& m_platform;
  GameScene m_scene;
};
