#pragma once
// Position, rotation and scale of a GameObject and its place in the object tree.
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class Collider;
class Component;
class GameObject;

/// Holds a transform's world position outside it for a while, so that something stepping many
/// objects in a loop of its own (a volley's balls) need not write each transform at each step.
/// The transform fetches the position whenever it or an object below it is read.
class PositionKeeper {
 public:
  /// The world position the transform takes when it is next read.
  virtual Vector3 keptPosition() const = 0;

 protected:
  ~PositionKeeper() = default;
};

/// Every GameObject owns exactly one Transform. Rotations are Euler angles in degrees applied
/// z, then x, then y (yaw about +y; forward is +z rotated by the yaw, so yaw 90 faces +x).
class Transform {
 public:
  explicit Transform(GameObject* owner) : m_owner(owner) {}

  GameObject* gameObject() const { return m_owner; }

  Vector3 localPosition() const {
    fetchKept();
    return m_localPosition;
  }
  void setLocalPosition(Vector3 p) {
    if (m_keeper) dropKeeper();
    assign(m_localPosition, p);
  }
  Vector3 localEulerAngles() const { return m_localEuler; }
  void setLocalEulerAngles(Vector3 e) {
    if (m_localEuler != e) m_localRotationStale = true;
    assign(m_localEuler, e);
  }
  /// eulerToQuat(localEulerAngles()), kept until the angles change.
  glm::quat localRotation() const {
    if (m_localRotationStale) {
      m_localRotation = eulerToQuat(m_localEuler);
      m_localRotationStale = false;
    }
    return m_localRotation;
  }
  Vector3 localScale() const { return m_localScale; }
  void setLocalScale(Vector3 s) { assign(m_localScale, s); }

  /// `listener` is woken in every frame hook whenever this transform's own position, turn or
  /// scale takes a new value, so that it may sleep until then; one at a time, null for none.
  /// Not copied with the object. A listener that goes before its object sets null.
  void wakeOnChange(Component* listener) { m_changeListener = listener; }
  Component* changeListener() const { return m_changeListener; }

  /// From now on `keeper` holds this transform's world position (null: nobody; the kept
  /// position is fetched first). A position written by anyone else ends the keeping
  /// (positionKeeper() is null again). Not copied with the object; the change listener is not woken
  /// by kept moves. The keeper places the object's colliders itself (Collider::placeMover): its
  /// moves do not tell the physics world.
  void keepPositionIn(PositionKeeper* keeper);
  PositionKeeper* positionKeeper() const { return m_keeper; }
  /// The keeper's position changed: the next read of this transform, or of one below it,
  /// fetches it. Nothing without a keeper.
  void keptPositionChanged() {
    if (m_keeper && !m_keptAhead) markKeptAhead();
  }
  /// True when the world matrix is exactly the identity (every off-diagonal entry +0): then a
  /// world position written and read back comes back as it was, a zero's sign aside (always +0).
  bool worldIsIdentity() const;

  /// World-space position.
  Vector3 position() const;
  // Inline with the inverse's cached path: a gliding ball writes its position every frame.
  void setPosition(Vector3 world) {
    setLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
  }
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

  /// Cached until this transform or one of its parents changes.
  glm::mat4 localToWorldMatrix() const { return world().matrix; }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const {
    return Vector3(worldInverse() * Vector4(world, 1));
  }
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
  friend class PhysicsWorld;
  void assign(Vector3& field, Vector3 value) {
    if (field == value) return;
    field = value;
    if (m_changeListener) wakeChangeListener();
    moved();
  }
  // This transform or its place in the tree changed: the world caches of its subtree are stale
  // and the physics world is told of the colliders in it. Inline, as a transform moved again
  // before anything read it (a gliding ball's, each frame) has nothing more to mark.
  void moved() {
    if (!(m_worldStale && m_shapesStale && m_subtreeStale)) markMoved();
  }
  void markMoved();
  // This transform's world or shape cache was just brought up to date: its ancestors no longer
  // have a wholly stale subtree.
  void freshened() const {
    for (Transform* up = m_parent; up && up->m_subtreeStale; up = up->m_parent)
      up->m_subtreeStale = false;
  }
  void wakeChangeListener();
  // Brings a kept position into the transform before it is read or the object moves in the tree.
  void fetchKept() const {
    if (m_keptAhead) const_cast<Transform*>(this)->writeKept();
  }
  void writeKept();
  void markKeptAhead();
  void dropKeeper();
  struct WorldCache {
    glm::mat4 matrix;
    glm::quat rotation;
  };
  const WorldCache& world() const;
  const glm::mat4& worldInverse() const {
    // A kept position ahead of the transform leaves the world stale too.
    if (m_worldStale || m_inverseStale) return freshWorldInverse();
    return m_worldInverse;
  }
  const glm::mat4& freshWorldInverse() const;

  GameObject* m_owner;
  // Kept by GameObject as the object moves in the tree: read on every world-space query.
  Transform* m_parent = nullptr;
  // Colliders of this object in the physics world (a list kept by PhysicsWorld).
  Collider* m_colliders = nullptr;
  Component* m_changeListener = nullptr;
  PositionKeeper* m_keeper = nullptr;
  // The keeper's position is newer than m_localPosition.
  bool m_keptAhead = false;
  // A stale transform has stale descendants too, so a change stops where it meets one.
  mutable bool m_worldStale = true;
  mutable bool m_inverseStale = true;
  // Moved since the physics world last placed a collider at or below it.
  bool m_shapesStale = true;
  // Every descendant has both caches stale and a stale subtree too, so a move need not walk
  // them (a ball's children, which nothing reads headless, are walked once, not every step).
  mutable bool m_subtreeStale = false;
  mutable bool m_localRotationStale = true;
  mutable glm::quat m_localRotation{1, 0, 0, 0};
  mutable WorldCache m_world{glm::mat4(1), glm::quat(1, 0, 0, 0)};
  mutable glm::mat4 m_worldInverse{1};
  Vector3 m_localPosition{0, 0, 0};
  Vector3 m_localEuler{0, 0, 0};
  Vector3 m_localScale{1, 1, 1};
};
