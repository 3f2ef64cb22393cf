#pragma once
// A perspective camera: its pose comes from its Transform, its lens from these fields.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Texture;

class Camera : public Behaviour<Camera> {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.02f, 0.02f, 0.06f, 1};
  /// When set (a render target, Texture::makeRenderTarget), the camera draws into it, before
  /// the screen's camera, instead of onto the screen; a RawImage shows it.
  std::shared_ptr<Texture> targetTexture;

  /// The enabled camera on an object tagged "MainCamera" (the first one found).
  static Camera* main();
  /// Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  void OnEnable() override;
  void OnDisable() override;

  /// Ray from the camera through a screen point (pixels, origin bottom-left).
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  /// Screen pixels (origin bottom-left) of a world point; z is the distance along the view axis.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Width over height of what the camera draws into: its target, else the screen.
  float aspect() const;
};
