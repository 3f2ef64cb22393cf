#pragma once
// The reward popup as an editor would have made it: a dimmed layer that closes it on a tap, a
// panel with the message, the row template (picture "itemimage", text "num") and the row
// container, listed at the positions the popup reads. It draws above every other window.
class AddItemEffectCon;
class GameObject;

class ItemEffectScene {
 public:
  static AddItemEffectCon* Build(GameObject* windowRoot);
};
