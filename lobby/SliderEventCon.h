#pragma once
// The fine-aim slider: while pressed it steers the aim line, and firing follows its release.
#include "engine/core/GameObject.h"

class Slider;

class SliderEventCon : public Behaviour<SliderEventCon> {
 public:
  Ref<Slider> slider;
  bool isDown = false;

  void Awake() override;
  void Update() override;
  void InitValue();
  void OnPointerDown();
  void OnPointerUp();
  /// The aim angle of a slider value: 0 -> 275, 0.5 -> 360, 1 -> 85 degrees.
  static float AngleOf(float value);
  void remapReferences(const CloneMap& map) override;
};
