#pragma once
// The game's board scene as an editor would have made it: the gameplay controller's object tree
// with the names the controller looks up, the templates of cells, balls, trails and effects,
// the update driver and the play part of the in-game overlay.
class Transform;
class GameObject;
class GameContrl;
class gameBodyUI;
class gameRoot;
class UICanvasCon;
class mainUI;

class BoardScene {
 public:
  /// Builds the controller's tree under "GameContrl" and adds the controller, which finds its
  /// objects and hands the templates to its pools at once.
  static GameContrl* BuildBoard();
  /// Builds the in-game overlay with its bars, effects, guide, result and add-star windows.
  static gameBodyUI* BuildHud();
};

/// Everything the game runs in: the boot scene (camera, ads front, game root), the window root
/// with the tutorial window, the video store, the desktop video overlay, the lobby, the update
/// driver, the board and the overlay. The boot ends in the lobby; a level starts from it with
/// `GameContrl::inst->OnStartGuanKaGame(level, 1)` once `scene.root->bootState` is Finished.
struct GameScene {
  gameRoot* root = nullptr;
  UICanvasCon* canvas = nullptr;
  mainUI* lobby = nullptr;
  GameContrl* game = nullptr;
  gameBodyUI* hud = nullptr;
};
GameScene buildGameScene();
