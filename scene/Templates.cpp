/*
 * Builds the template objects for the board's cells, balls, trails and effects, each as a child of
 * a holder passed in by the caller. The child's name is its key: the kind number for a cell, the
 * skin id for a ball or trail, the effect name for an effect. Each template is left inactive, so
 * it neither shows nor takes part in play where it stands. Cells take their shape, colour and
 * collision from the CellKinds table, and balls and trails share one colour table.
 */
#include "scene/Templates.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/BoomerangRotator.h"
#include "gameplay/CellKind.h"
#include "gameplay/EffectAutoDestroy.h"
#include "gameplay/ItemObjCon.h"
#include "scene/AnimatorLooks.h"
#include "scene/SkinColors.h"
#include "util/Fun.h"

namespace {

// Skin ids index this table directly, so the check below stops the build if a skin is added
// without a colour or the other way round.
const auto& kSkinColors = SkinColors::kColors;
static_assert(kSkinColors.size() == Templates::kSkinCount);

// The skin whose ball carries a spinning blade.
constexpr int kSpinningSkin = 7;

// The blade is a child of the ball, so the rotator turns the blade alone and leaves the ball's
// body and collider as they are.
void addSpinner(GameObject* ball, std::string_view hex) {
  GameObject* spin = GameObject::Create("spin", &ball->transform());
  spin->transform().setLocalScale(Vector3(1.6f, 0.15f, 0.3f));
  auto* renderer = spin->AddComponent<MeshRenderer>();
  renderer->material.color = Fun::StrToColor(hex, 1);
  spin->AddComponent<BoomerangRotator>();
}

// Pickups and other cells a ball passes through: touched through a trigger, never bounced on.
bool isPassThrough(int kind) {
  return !CellKinds::Of(kind).stopsBalls;
}

std::string bodyColor(int kind) {
  return std::string(CellKinds::Of(kind).color);
}

// Box leaves the switch and shares the final return, which also gives a value outside the enum a
// mesh.
MeshRenderer::Mesh bodyMesh(int kind) {
  switch (CellKinds::Of(kind).shape) {
    case CellShape::Sphere:
      return MeshRenderer::Mesh::Sphere;
    case CellShape::Cylinder:
      return MeshRenderer::Mesh::Cylinder;
    case CellShape::Box:
      break;
  }
  return MeshRenderer::Mesh::Box;
}

GameObject* child(GameObject* parent, const std::string& name) {
  return GameObject::Create(name, &parent->transform());
}

// The height is measured from the parent, in the parent's scale, so it depends on whether a cell
// or a body is passed.
void addNumber(GameObject* parent, float height) {
  GameObject* num = child(parent, "num");
  num->transform().setLocalPosition(Vector3(0, height, 0));
  auto* text = num->AddComponent<TextMesh>();
  text->characterSize = 1.3f;
  text->color = Color::black();
}

// The child's name and the look are separate: both beams of a cross prop get the "VectorLighting"
// look under different names. No direction or length is set here.
void addBeam(GameObject* cell, const char* name) {
  GameObject* beam = child(cell, name);
  auto* line = beam->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.6f;
  line->startColor = line->endColor = Fun::StrToColor("fff3a0", 1);
  beam->AddComponent<Animator>()->setLook(AnimatorLooks::Beam("VectorLighting"));
}

void addBody(GameObject* cell, int kind) {
  GameObject* body = child(cell, "obj");
  // This one answer from the traits sets tag, layer, footprint and trigger together, so a
  // pass-through body is smaller (1.6 against 2.9) and never solid.
  const bool passThrough = isPassThrough(kind);
  body->tag = passThrough ? "itemeffect" : "item";
  body->layer = passThrough ? 0 : LayerMask::NameToLayer("item");
  // The body stands from the board up to height 1, so a ball flying at 0.5 meets its sides.
  body->transform().setLocalPosition(Vector3(0, 0.5f, 0));
  body->transform().setLocalScale(passThrough ? Vector3(1.6f, 1, 1.6f) : Vector3(2.9f, 1, 2.9f));
  auto* renderer = body->AddComponent<MeshRenderer>();
  renderer->mesh = bodyMesh(kind);
  renderer->material.color = Fun::StrToColor(bodyColor(kind), 1);
  renderer->material.SetFloat("_EmissionPower", 1.1f);
  // Extra balls get a round trigger regardless of the shape in the table, which still chooses the
  // mesh. They also skip the fixed settings that the boxes below receive.
  if (kind == CellKind::ExtraBalls) {
    body->AddComponent<SphereCollider>()->isTrigger = true;
  } else {
    // A body keeps its box for good: the physics world need not compare it at each refresh.
    auto* box = body->AddComponent<BoxCollider>();
    box->isTrigger = passThrough;
    box->setFixedSettings(true);
  }
  if (kind == CellKind::SwitchOpen || kind == CellKind::SwitchClosed)
    body->AddComponent<Animator>()->setLook(AnimatorLooks::SwitchBlock());
  if (kind == CellKind::RainbowCore) body->AddComponent<Animator>()->setLook(AnimatorLooks::Core());
  if (kind == CellKind::RewardChest)
    body->AddComponent<Animator>()->setLook(AnimatorLooks::Chest());
  // A core gets this second number on its body besides the one buildCell puts on the cell. The
  // body stands at 0.5 with a vertical scale of 1, so 0.5 + 0.55 = 1.05, the same height as the
  // cell's number.
  if (kind == CellKind::RainbowCore) addNumber(body, 0.55f);
}

// A bright bar along each way a beam prop fires, drawn over its body (no collider), so the
// column, row and cross props tell themselves apart before they fire.
void addBeamMark(GameObject* cell, const char* name, bool alongColumn) {
  GameObject* mark = child(cell, name);
  // The body's top is at height 1; a bar 0.2 thick around 1.05 reaches from 0.95 to 1.15 and so
  // shows above it.
  mark->transform().setLocalPosition(Vector3(0, 1.05f, 0));
  mark->transform().setLocalScale(alongColumn ? Vector3(0.35f, 0.2f, 2.6f)
                                              : Vector3(2.6f, 0.2f, 0.35f));
  auto* renderer = mark->AddComponent<MeshRenderer>();
  renderer->material.color = Fun::StrToColor("fff3a0", 1);
  renderer->material.SetFloat("_EmissionPower", 1.4f);
}

// Puts a cell together from the body, the number and whatever its kind adds. A column prop gets
// one beam and the column mark, a row prop one beam and the row mark, a cross prop two beams and
// both marks.
GameObject* buildCell(GameObject* holder, int kind) {
  GameObject* cell = child(holder, std::to_string(kind));
  addBody(cell, kind);
  addNumber(cell, 1.05f);
  if (kind == CellKind::ColumnProp || kind == CellKind::RowProp) addBeam(cell, "VectorLighting");
  if (kind == CellKind::CrossProp) {
    addBeam(cell, "VectorLighting_1");
    addBeam(cell, "VectorLighting_2");
  }
  if (kind == CellKind::ColumnProp || kind == CellKind::CrossProp)
    addBeamMark(cell, "columnmark", true);
  if (kind == CellKind::RowProp || kind == CellKind::CrossProp) addBeamMark(cell, "rowmark", false);
  if (kind == CellKind::RainbowCore) {
    GameObject* blast = child(cell, "boomeffect");
    auto* sphere = blast->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    // The blast trigger starts disabled, so it touches nothing until it is switched on, even while
    // the cell itself is active.
    sphere->setEnabled(false);
  }
  if (kind == CellKind::RewardChest) {
    for (const char* fx : {"TreasureChestOpenFx", "TreasureChestIdleFx"}) {
      auto* particles = child(cell, fx)->AddComponent<ParticleSystem>();
      particles->style = "sparkle";
      particles->main.loop = true;
    }
  }
  // The controller comes after all the children, so it can find them by name whenever it wakes.
  cell->AddComponent<ItemObjCon>();
  cell->SetActive(false);
  return cell;
}

GameObject* effect(GameObject* holder, std::string_view name) {
  GameObject* object = child(holder, std::string(name));
  object->AddComponent<EffectAutoDestroy>();
  // Switched off before the caller adds a line or particles, so those join an object that is
  // already inactive.
  object->SetActive(false);
  return object;
}

// The first match wins and the rest fall through to "burst". "Shine_4" gives "ring" and
// "ExchangeUp" gives "sparkle", while "ExplosionColor" matches none of the tests and bursts.
const char* particleStyle(std::string_view name) {
  if (name.starts_with("Shine")) return "ring";
  if (name == "BubbleGreen" || name == "BulletAdded") return "rise";
  if (name == "BoxChange" || name.starts_with("Exchange") || name == "MinusThree") return "sparkle";
  return "burst";
}

}  // namespace

// These strings become the names of the template objects, and BuildEffects and particleStyle
// compare against them, so a renamed effect has to be changed there too.
const std::string_view Templates::kEffectNames[] = {"Explosion",
                                                    "BombExplosion",
                                                    "BombExplosionBig",
                                                    "VectorBombLighting",
                                                    "Shine",
                                                    "Shine_2",
                                                    "Shine_3",
                                                    "Shine_4",
                                                    "Shine_5",
                                                    "MinusThree",
                                                    "BombExplosionColor",
                                                    "ExplosionColor",
                                                    "BubbleGreen",
                                                    "BoxChange",
                                                    "BulletAdded",
                                                    "ExchangeUp",
                                                    "ExchangeDown",
                                                    "ExchangeLeft",
                                                    "ExchangeRight"};
// Worked out from the array, 19 at present, so it follows when a name is added or removed.
const int Templates::kEffectCount = sizeof(kEffectNames) / sizeof(kEffectNames[0]);

void Templates::BuildCells(GameObject* itemtypelist) {
  for (const CellKindTraits& kind : CellKinds::All()) buildCell(itemtypelist, kind.kind);
}

void Templates::BuildBalls(GameObject* BulletPrefabs) {
  for (int skin = 0; skin < kSkinCount; ++skin) {
    GameObject* ball = child(BulletPrefabs, std::to_string(skin));
    ball->layer = LayerMask::NameToLayer("buttle");
    // Balls of a volley ignore each other: each finds what it touches itself (see
    // Collider::setMoving) instead of crowding the grid every board query walks.
    auto* collider = ball->AddComponent<SphereCollider>();
    collider->isTrigger = true;
    collider->setMoving(true);
    // The visible sphere is a child while the collider sits on the ball itself, so the look can
    // change without touching collision.
    GameObject* body = child(ball, "obj");
    auto* renderer = body->AddComponent<MeshRenderer>();
    renderer->mesh = MeshRenderer::Mesh::Sphere;
    renderer->material.color = Fun::StrToColor(kSkinColors[skin], 1);
    if (skin == kSpinningSkin) addSpinner(ball, kSkinColors[skin]);
    ball->SetActive(false);
  }
}

void Templates::BuildTrails(GameObject* TuoWeiPrefabs) {
  for (int id = 0; id < kSkinCount; ++id) {
    GameObject* trail = child(TuoWeiPrefabs, std::to_string(id));
    auto* renderer = trail->AddComponent<TrailRenderer>();
    renderer->startWidth = 0.8f;
    // The trail starts at 0.8 opacity and fades to 0 in the same colour, so its tail vanishes
    // without a hard end.
    renderer->startColor = Fun::StrToColor(kSkinColors[id], 0.8f);
    renderer->endColor = Fun::StrToColor(kSkinColors[id], 0);
    trail->SetActive(false);
  }
}

void Templates::BuildEffects(GameObject* PerfabList) {
  for (std::string_view name : kEffectNames) {
    GameObject* object = effect(PerfabList, name);
    // This effect is a line with an animation instead of particles; the continue keeps it from
    // getting a particle system as well.
    if (name == "VectorBombLighting") {
      auto* line = object->AddComponent<LineRenderer>();
      line->startWidth = line->endWidth = 1.2f;
      line->startColor = line->endColor = Fun::StrToColor("fff3a0", 1);
      object->AddComponent<Animator>()->setLook(AnimatorLooks::Beam("VectorBombLightingAni"));
      continue;
    }
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->style = particleStyle(name);
    // Particles wait to be played explicitly instead of starting when a copy is switched on.
    particles->main.playOnAwake = false;
    if (name == "BombExplosionBig") particles->main.startSpeed = 20;
  }
}
