#pragma once
// The shop window as an editor would have made it: under the window root, with its controls
// listed at the positions its logic reads, and the prop row template.
class GameObject;
class UIStore;

class ShopScene {
 public:
  /// Builds "UIStore" under `windowRoot` (it hides itself when it wakes).
  static UIStore* Build(GameObject* windowRoot);
};
