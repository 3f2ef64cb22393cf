#pragma once
// Position, rotation and scale of a GameObject and its place in the object tree.
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class GameObject;

/// Every GameObject owns exactly one Transform. Rotations are Euler angles in degrees applied
/// z, then x, then y (yaw about +y; forward is +z rotated by the yaw, so yaw 90 faces +x).
class Transform {
 public:
  explicit Transform(GameObject* owner) : m_owner(owner) {}

  GameObject* gameObject() const { return m_owner; }

  Vector3 localPosition() const { return m_localPosition; }
  void setLocalPosition(Vector3 p) { assign(m_localPosition, p); }
  Vector3 localEulerAngles() const { return m_localEuler; }
  void setLocalEulerAngles(Vector3 e) { assign(m_localEuler, e); }
  Vector3 localScale() const { return m_localScale; }
  void setLocalScale(Vector3 s) { assign(m_localScale, s); }
  /// Grows whenever the local position, rotation or scale changes (not when set to the same
  /// value): a cache of something computed from this transform compares it instead of values.
  unsigned version() const { return m_version; }

  /// World-space position.
  Vector3 position() const;
  void setPosition(Vector3 world);
  /// World-space rotation as Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  void setEulerAngles(Vector3 world);
  glm::quat rotation() const;
  void setRotation(glm::quat world);
  /// World scale ignoring skew.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  /// The parent, or null for a root object of the scene.
  Transform* parent() const { return m_parent; }
  /// Moves this object under `parent` (null: a root of the scene).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Finds a descendant by a "a/b/c" path of child names (active or not); null when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;

  static glm::quat eulerToQuat(Vector3 eulerDegrees);
  static Vector3 quatToEuler(glm::quat q);

 private:
  friend class GameObject;
  void assign(Vector3& field, Vector3 value) {
    if (field == value) return;
    field = value;
    ++m_version;
  }

  GameObject* m_owner;
  // Kept by GameObject as the object moves in the tree: read on every world-space query.
  Transform* m_parent = nullptr;
  unsigned m_version = 0;
  Vector3 m_localPosition{0, 0, 0};
  Vector3 m_localEuler{0, 0, 0};
  Vector3 m_localScale{1, 1, 1};
};
