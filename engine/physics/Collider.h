#pragma once
// Base of the shapes the physics queries and trigger contacts see.
#include <array>
#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

/// World position, rotation and (lossy) scale of an object, as colliders are placed by it.
struct WorldPose {
  Vector3 position{0, 0, 0};
  glm::quat rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
};

/// A collider takes part in physics while it is enabled and its object is active in the
/// hierarchy; its layer is its object's `layer`. Its world shape follows its Transform (parents
/// included) and is refreshed by the physics world before each fixed step's trigger pass and
/// before the first query after anything may have moved (see Physics::SyncTransforms).
class Collider : public Component {
 public:
  /// A trigger is never hit by casts; it reports OnTriggerEnter to the enabled components of
  /// both objects when it starts to overlap a collider of another object (no rigid body is
  /// needed; see TriggerContacts for when contacts begin and end).
  bool isTrigger = false;

  /// World-space bounds as of the last physics refresh.
  const Bounds& bounds() const { return m_shape.bounds; }
  /// World-space shape as of the last physics refresh.
  const WorldShape& worldShape() const { return m_shape; }
  /// True while the collider takes part in physics (enabled, object active).
  bool isInWorld() const { return m_slot >= 0; }
  /// Given on entering the physics world, larger for each later entry: between colliders a
  /// query meets at exactly the same distance, the lowest wins, whatever order it visits in.
  std::uint64_t serial() const { return m_serial; }

  /// Enters the physics world (also when its object becomes active).
  void OnEnable() override;
  /// Leaves the physics world; its trigger contacts end.
  void OnDisable() override;
  ~Collider() override;

  /// The shape this collider has for an object placed at `pose`.
  void computeWorldShape(const WorldPose& pose, WorldShape& out) const {
    Vector3 reach;
    computeShapeApart(pose.rotation, pose.scale, out, reach);
    out.place(pose.position + out.center, reach);
  }
  /// The part of the world shape that does not depend on where the object stands, for an
  /// object turned and scaled so: `out.center` is the offset of the shape's centre from the
  /// object's position, `reach` how far its bounds go either side of it (`out.bounds` is left
  /// as it was). WorldShape::place puts it at the object's position plus that offset, so a moving
  /// collider is placed with one addition.
  virtual void computeShapeApart(glm::quat rotation, Vector3 scale, WorldShape& out,
                                 Vector3& reach) const = 0;

  /// Fixed settings: the collider's centre, size or radius, `isTrigger` and its object's layer
  /// stay as they are while it is in play, so the physics world stops comparing them at each
  /// refresh (moves of its transform are still seen). After changing one anyway, call
  /// settingsChanged(). Builds without NDEBUG still compare them and report a change that was
  /// not announced. Copies keep the choice.
  void setFixedSettings(bool fixed);
  bool hasFixedSettings() const { return m_fixedSettings; }
  /// Announces a change of the settings of a collider with fixed settings (no need otherwise):
  /// the next refresh takes it.
  void settingsChanged();

  /// A moving collider (one of a crowd of balls): the physics world keeps it out of its grid
  /// and its casts, and at each trigger pass it looks itself for what it overlaps, with the
  /// same contacts and events as any collider. Moving colliders never meet each other (their
  /// layer should ignore itself). Set it before the collider enters the world; set while in the
  /// world, the collider leaves and enters again (its contacts end, it gets a new serial).
  /// Copies keep the choice.
  void setMoving(bool moving);
  bool isMoving() const { return m_moving; }
  /// Places a moving collider at world `position` without a refresh from its transform, with
  /// the turn and scale of its last refresh: the same shape, to the bit, as that refresh would
  /// give once the transform stands there, under a parent whose world pose and world matrix
  /// are exactly the identity (so the transform, once written there, reads `position` back, a
  /// zero's sign made +0). False (nothing done) when that cannot be promised: not moving or not in
  /// the world, a refresh is waiting (its transform moved or turned, or it changed parents), its
  /// settings or layer changed, its parent is not such a parent, or the shape is not a number.
  /// Its settings and layer as they are now count until the next trigger pass.
  bool placeMover(Vector3 position) {
    const MoverPlacement& from = m_placement;
    if (!from.placeable || m_queued || gameObject()->layer != from.layer ||
        !sameSettingBytes(settings(), from.settings.data(), m_settingsBytes))
      return false;
    // As the refresh under such a parent: the local position, a zero's sign made +0.
    const Vector3 at = position + Vector3(0.0f) + from.offset;
    if (!WorldShape::boundsAround(at, from.reach).isFinite()) return false;
    m_shape.place(at, from.reach);
    m_placedByHand = true;
    return true;
  }

  /// The most bytes of settings a collider has.
  static constexpr std::size_t kMaxSettingsBytes = 6 * sizeof(float);

 protected:
  Collider() = default;
  /// Copies keep the settings, not the place in the physics world.
  Collider(const Collider& other)
      : Component(other),
        isTrigger(other.isTrigger),
        m_settingsOffset(other.m_settingsOffset),
        m_settingsBytes(other.m_settingsBytes),
        m_fixedSettings(other.m_fixedSettings),
        m_moving(other.m_moving) {}
  /// Names the collider's own settings (centre, size or radius): the fields from `first` up to
  /// `end`, in a row inside the subclass. When these and the transforms are unchanged, the
  /// world shape is too; the physics world compares them bitwise, without a virtual call.
  void settingsAt(const void* first, const void* end);

 private:
  friend class PhysicsWorld;
  friend class TriggerContacts;
  struct Contact {
    Collider* other;
    std::uint32_t seenStep;
    // The owner refreshes and ends the contact; the other side keeps a mirror for clean-up.
    bool owned;
  };

  const unsigned char* settings() const {
    return reinterpret_cast<const unsigned char*>(this) + m_settingsOffset;
  }
  // Compares settings bitwise, the sizes of the two collider kinds' settings inline.
  static bool sameSettingBytes(const unsigned char* a, const unsigned char* b, std::size_t bytes) {
    if (bytes == 6 * sizeof(float)) return std::memcmp(a, b, 6 * sizeof(float)) == 0;
    if (bytes == 4 * sizeof(float)) return std::memcmp(a, b, 4 * sizeof(float)) == 0;
    return std::memcmp(a, b, bytes) == 0;
  }

  // What placeMover places a moving collider from, kept by the physics world at each refresh,
  // here so that a ball's step reads nothing of the world: whether it may be placed (in the
  // world, a valid shape, under a parent whose world pose and matrix are the identity), its
  // settings and layer then, and its shape's offset and reach (see computeShapeApart).
  struct MoverPlacement {
    bool placeable = false;
    int layer = 0;
    std::array<unsigned char, kMaxSettingsBytes> settings{};
    Vector3 offset{0, 0, 0};
    Vector3 reach{0, 0, 0};
  };

  WorldShape m_shape;
  std::uint16_t m_settingsOffset = 0;
  std::uint16_t m_settingsBytes = 0;
  bool m_fixedSettings = false;
  bool m_moving = false;
  int m_slot = -1;
  // Place in the world's list of moving colliders.
  int m_moverIndex = -1;
  std::uint64_t m_serial = 0;
  // The next collider of the same object in the physics world.
  Collider* m_nextOnObject = nullptr;
  // Waiting for the physics world to refresh its shape.
  bool m_queued = false;
  // Placed by placeMover since the last trigger pass.
  bool m_placedByHand = false;
  MoverPlacement m_placement;
  // Place in TriggerContacts' list of colliders owning contacts, -1 when not listed.
  int m_ownerIndex = -1;
  // Listed in a new contact that is still to be told (TriggerContacts::destroyed).
  bool m_inEvent = false;
  std::vector<Contact> m_contacts;
};
