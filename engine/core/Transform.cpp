/*
 * Turns local position, angles and scale into world-space values that are rebuilt only when read.
 * A write marks the caches of this transform and its descendants stale and reports colliders to
 * the physics world; a later read climbs to the nearest fresh ancestor and multiplies back down.
 * The stale flags cut repeated walks short, so a rebuild has to clear the ancestors' subtree flags
 * again. A position held by a keeper is pulled in before the caches are used, and tree edits are
 * passed on to the owning GameObject.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
// fmod keeps the sign of its input, so negative angles need one more turn added: -450 becomes -90,
// then 270.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // Keep tiny negative rounding noise from showing up as 359.99999.
  if (d >= 359.9999f) d = 0;
  return d;
}
}  // namespace

glm::quat Transform::eulerToQuat(Vector3 e) {
  const glm::quat qx = glm::angleAxis(e.x * mathf::kDeg2Rad, Vector3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(e.y * mathf::kDeg2Rad, Vector3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(e.z * mathf::kDeg2Rad, Vector3(0, 0, 1));
  return qy * qx * qz;
}

// asin only yields x from -90 to 90, so other angles come back as an equal turn spelled
// differently: (100, 0, 0) returns as (80, 180, 180).
Vector3 Transform::quatToEuler(glm::quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row]. R = Ry * Rx * Rz.
  const float sinX = -m[2][1];
  float x, y, z;
  if (std::fabs(sinX) < 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x at a right angle, y and z turn about the same axis and cannot be told apart, so the
    // whole turn goes into y.
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapDegrees(x * mathf::kRad2Deg), wrapDegrees(y * mathf::kRad2Deg),
          wrapDegrees(z * mathf::kRad2Deg)};
}

void Transform::wakeChangeListener() {
  m_changeListener->wakeHooks(m_changeListener->hooks());
}

// The fetch must come first, because writeKept reads the position from the old keeper.
void Transform::keepPositionIn(PositionKeeper* keeper) {
  fetchKept();
  m_keeper = keeper;
}

void Transform::writeKept() {
  m_keptAhead = false;
  const Vector3 world = m_keeper->keptPosition();
  const Transform* p = parent();
  // The write the keeper stood in for, told to nobody: the keeper placed the colliders.
  const Vector3 local = p ? p->InverseTransformPoint(world) : world;
  // Descendants need no marking here: markKeptAhead left them stale, and none can rebuild without
  // first fetching this position through its parent.
  if (m_localPosition == local) return;
  m_localPosition = local;
  m_worldStale = true;
}

void Transform::markKeptAhead() {
  m_keptAhead = true;
  // The world caches here and below are stale from now on; the colliders here are the
  // keeper's to place.
  m_worldStale = true;
  // The shape flag is left alone above, but child transforms go through moved(), so their
  // colliders are still reported.
  if (m_subtreeStale) return;
  for (const auto& child : m_owner->children()) child->m_transform.moved();
  m_subtreeStale = m_owner->holder() != nullptr;
}

void Transform::dropKeeper() {
  m_keeper = nullptr;
  // The kept position was placed but never written: whatever is written now is a move.
  if (m_keptAhead) {
    m_keptAhead = false;
    // Without this, writing back the old m_localPosition would look like no change to assign(),
    // and the colliders would stay where the keeper put them.
    moved();
  }
}

bool Transform::worldIsIdentity() const {
  // Comparing bytes instead of floats tells -0 from +0, which == would treat as equal.
  static const glm::mat4 kIdentity(1.0f);
  return std::memcmp(&world().matrix, &kIdentity, sizeof kIdentity) == 0;
}

void Transform::markMoved() {
  m_worldStale = true;
  // Reported once per stale spell; further moves add nothing until the flag is cleared.
  if (!m_shapesStale) {
    m_shapesStale = true;
    if (m_colliders) PhysicsWorld::instance().collidersMoved(m_colliders);
  }
  if (m_subtreeStale) return;
  for (const auto& child : m_owner->children()) child->m_transform.moved();
  // The scene's holder of root objects is no transform's parent: nothing would freshen it.
  m_subtreeStale = m_owner->holder() != nullptr;
}

const Transform::WorldCache& Transform::world() const {
  // Must precede the stale test, since fetching can change the local position used below.
  fetchKept();
  if (!m_worldStale) return m_world;
  const glm::quat local = localRotation();
  const glm::mat4 localMatrix = glm::translate(glm::mat4(1), m_localPosition) *
                                glm::mat4_cast(local) * glm::scale(glm::mat4(1), m_localScale);
  if (const Transform* p = parent()) {
    const WorldCache& up = p->world();
    // Rotation is carried beside the matrix because scale mixed into the matrix would spoil a
    // rotation extracted from it.
    m_world = {up.matrix * localMatrix, up.rotation * local};
  } else {
    m_world = {localMatrix, local};
  }
  m_worldStale = false;
  m_inverseStale = true;
  // If an ancestor kept its subtree flag, its next move would return early and leave this new
  // cache out of date.
  freshened();
  return m_world;
}

const glm::mat4& Transform::freshWorldInverse() const {
  // Call world() before testing the flag: a rebuild there is what marks the inverse stale.
  const glm::mat4& matrix = world().matrix;
  if (m_inverseStale) {
    m_worldInverse = glm::inverse(matrix);
    m_inverseStale = false;
  }
  return m_worldInverse;
}

// Needs only the parent's matrix, so reading a position does not rebuild this transform's own
// cache.
Vector3 Transform::position() const {
  fetchKept();
  const Transform* p = parent();
  return p ? Vector3(p->world().matrix * Vector4(m_localPosition, 1)) : m_localPosition;
}

glm::quat Transform::rotation() const {
  return world().rotation;
}

void Transform::setRotation(glm::quat world) {
  const Transform* p = parent();
  // Solves parent * local = world for local; the result is stored as angles, so it takes the form
  // quatToEuler gives.
  setLocalEulerAngles(quatToEuler(p ? glm::inverse(p->rotation()) * world : world));
}

Vector3 Transform::eulerAngles() const {
  return quatToEuler(rotation());
}

void Transform::setEulerAngles(Vector3 world) {
  // A root keeps the angles as given, so 450 stays 450 in localEulerAngles(); under a parent they
  // come back wrapped.
  if (!parent()) {
    setLocalEulerAngles(world);
    return;
  }
  setRotation(eulerToQuat(world));
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplies axis by axis and ignores rotation: 2 above 3 on x gives 6.
  return p ? p->lossyScale() * m_localScale : m_localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Vector3(world().matrix * Vector4(local, 1));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  m_owner->reparent(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
  return static_cast<int>(m_owner->children().size());
}

Transform* Transform::GetChild(int index) const {
  const auto& kids = m_owner->children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[index]->transform();
}

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this transform. The
// first child with a matching name is taken without backtracking, even if a later namesake holds
// the rest of the path.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (const auto& child : at->m_owner->children()) {
      if (child->name == part) {
        next = &child->transform();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  GameObject* p = m_owner->parentObject();
  // Root objects have no parent object, so their order is looked up in the scene's holder.
  if (!p) p = m_owner->holder();
  if (!p) return 0;
  const auto& kids = p->children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i].get() == m_owner) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  m_owner->moveToSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
  m_owner->moveToSiblingIndex(1 << 30);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}
