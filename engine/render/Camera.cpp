/*
 * Keeps the list of enabled cameras and converts between screen pixels and world space. OnEnable
 * and OnDisable maintain the list that main() searches. Both conversions share one lens: the
 * tangent of half the vertical view angle, widened by aspect() for x, with the camera looking
 * along its local +z.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/ui/Texture.h"

namespace {
std::vector<Camera*>& enabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera* Camera::main() {
  for (Camera* c : enabledCameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
  return enabledCameras();
}

void Camera::OnEnable() {
  enabledCameras().push_back(this);
}

void Camera::OnDisable() {
  auto& list = enabledCameras();
  // Erasing keeps the others in order, so main() still finds the earliest enabled of several
  // tagged cameras.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float Camera::aspect() const {
  if (targetTexture && targetTexture->height() > 0)
    return static_cast<float>(targetTexture->width()) / static_cast<float>(targetTexture->height());
  return Screen::height() > 0
             ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
             : 1.0f;
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
  const float tanHalf = std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
  // Pixels map to -1..1, then onto a plane at z = 1. At 60 degrees on a 1920 by 1080 screen,
  // without a target texture, the right edge gives x = 0.577 * 1.778 = 1.03.
  const float x =
      (2.0f * p.x / static_cast<float>(std::max(1, Screen::width())) - 1.0f) * tanHalf * aspect();
  const float y = (2.0f * p.y / static_cast<float>(std::max(1, Screen::height())) - 1.0f) * tanHalf;
  Ray ray;
  ray.direction = glm::normalize(transform().rotation() * Vector3(x, y, 1.0f));
  // The start lies nearClipPlane along the ray itself, not on the flat near plane.
  ray.origin = transform().position() + ray.direction * nearClipPlane;
  return ray;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float tanHalf = std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
  // A point level with the camera has no projection, as z divides below. One behind it gets a
  // negative z and mirrored x and y.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  const float ndcX = local.x / (local.z * tanHalf * aspect());
  const float ndcY = local.y / (local.z * tanHalf);
  return {(ndcX + 1) * 0.5f * static_cast<float>(Screen::width()),
          (ndcY + 1) * 0.5f * static_cast<float>(Screen::height()), local.z};
}
