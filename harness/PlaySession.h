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
  enum class Pointer { Down, Move, Up };
  /// How a press, a move or a release reaches the game (screen pixels, bottom-left origin).
  using PointerInput = std::function<void(Pointer, Vector2)>;

  PlaySession(Engine& engine, HeadlessPlatform& platform);
  /// Over any backend: `input` queues pointer events as that backend's window system would.
  PlaySession(Engine& engine, PointerInput input);

  /// Builds the scene, steps until the boot has finished and taps the daily gift's popup away;
  /// false when the boot failed.
  bool boot(double maxSeconds = 10);
  /// Plays a scene booted by someone else (a window test that went through the boot itself).
  void attach(const GameScene& scene) { m_scene = scene; }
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
  /// Aims `angle` as a mouse does on a window `pixelsAcross` wide (this screen's shape): a
  /// press on the board in that direction, as far out as it goes short of the buttons beside
  /// and below it, at a whole pixel of that window. Gives the same aim on any screen size.
  void fireAtWindowPixel(float angle, int pixelsAcross);
  /// Steps until the volley, the board's advance, every score spark and a chest's or core's
  /// ending effect are over, or the level has ended; false when that took longer than
  /// `maxSeconds`.
  bool waitVolley(double maxSeconds = 300);
  /// The level being played is in the player's record: it has been won.
  bool levelRecorded() const;
  /// Waits for the volley half a second at a time, and stops early once the level is in the
  /// record (a rainbow level's blast or chest ends it with its balls still counted as out);
  /// false when neither came within `maxSeconds`.
  bool waitVolleyOrRecord(double maxSeconds = 300);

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
  PointerInput m_input;
  GameScene m_scene;
};
