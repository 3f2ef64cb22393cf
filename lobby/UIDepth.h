#pragma once
// Draw order of an object: its canvas's sorting order, or that of every renderer below it.
#include "engine/core/GameObject.h"

class UIDepth : public Behaviour<UIDepth> {
 public:
  int order = 0;
  bool isUI = true;
  /// Set to apply the order again on the next frame.
  bool isUpdata = false;

  void Start() override { Apply(); }
  void Update() override;
  void SetUIDepth(int nOrder, bool IsUI);

 private:
  void Apply();
};
