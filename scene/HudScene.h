#pragma once
// The parts of the in-game overlay as an editor would have laid them out, each handed to the
// overlay's fields: the top area, the bottom bars, the effects and the guide, the result window
// and the add-star window.
class GameObject;
class gameBodyUI;

class HudScene {
 public:
  static void Top(GameObject* root, gameBodyUI& hud);
  static void Bars(GameObject* root, gameBodyUI& hud);
  static void Effects(GameObject* root, gameBodyUI& hud);
  static void Result(GameObject* root, gameBodyUI& hud);
  static void AddStar(GameObject* root, gameBodyUI& hud);
};
