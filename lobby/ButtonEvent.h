#pragma once
// The plus or minus button of a shop row: a press steps the quantity once, and holding it
// steps again every 0.1 s until it is released.
#include "engine/core/GameObject.h"

class OneStoreItem;

class ButtonEvent : public Behaviour<ButtonEvent> {
 public:
  /// Seconds between two steps while held.
  static constexpr float kRepeat = 0.1f;

  Ref<OneStoreItem> onestore;
  /// 1 plus, 0 minus, -1 none.
  int m_nType = -1;
  /// When the last step was made (unscaled seconds).
  float fwait = 0;
  /// The button is held.
  bool IsStart = false;

  /// Press (true) and release (false).
  void LongPress(bool bStart);

  void Update() override;
  void OnDisable() override { IsStart = false; }

 private:
  void Step();
};
