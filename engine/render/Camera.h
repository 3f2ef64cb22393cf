#pragma once
// A perspective camera: its pose comes from its Transform, its lens from these fields.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Camera : public Behaviour<Camera> {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.02f, 0.02f, 0.06f, 1};

  /// The enabled camera on an object tagged "MainCamera" (the first one found).
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;

  /// Ray from the camera through a screen point (pixels, origin bottom-left).
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  /// Screen pixels (origin bottom-left) of a world point; z is the distance along the view axis.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float aspect() const;
};
