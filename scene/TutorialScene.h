#pragma once
// The prop tutorial window and the video store, as an editor would have made them: the window
// hangs under the window root, hidden, with its controls listed in the order its logic reads.
class GameObject;
class UIGuideCon;

class TutorialScene {
 public:
  /// Builds "UIGuideCon" under `windowRoot` and "PlayVideoManager" at the top of the scene.
  static UIGuideCon* Build(GameObject* windowRoot);
};
