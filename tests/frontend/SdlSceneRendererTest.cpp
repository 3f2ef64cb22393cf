// The 3D scene in a real window: items batched into few geometry calls still paint in depth
// order, trails merged into long quads still follow every bend, soft glows skip the pixels
// they would leave as they are, and a board that stands still is copied from a picture with
// the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "tests/frontend/SceneShape.h"
#include "tests/frontend/WindowGame.h"

namespace {
Px pixelOfWorld(Vector3 world, int height) {
  const Vector3 s = Camera::main()->WorldToScreenPoint(world);
  return pixelAt({s.x, s.y}, height);
}

void mainCameraAt(Vector3 position, Vector3 eulerAngles) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition(position);
  camera->transform().setEulerAngles(eulerAngles);
  camera->AddComponent<Camera>();
}

void lookStraightDown() {
  mainCameraAt({0, 40, 0}, {90, 0, 0});
}

// Seen at a slant, as the board is.
void lookAtASlant() {
  mainCameraAt({0, 40, -20}, {64, 0, 0});
}

bool isRed(Color c) {
  return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f;
}
bool isGreen(Color c) {
  return c.g > 0.6f && c.r < 0.3f && c.b < 0.3f;
}
}  // namespace

TEST(SdlSceneRenderer, ItemsShareACallUnlessSomethingBetweenThemOverlaps) {
  WindowGame w;
  if (!w.ok()) GTEST_SKIP() << "no display";
  lookStraightDown();
  shape(MeshRenderer::Mesh::Quad, {0, -1, 0}, 60, {0.1f, 0.1f, 0.3f, 1});
  // Balls and boxes alternate in depth but never touch: batched by texture they need a call
  // each kind.
  for (int i = 0; i < 8; ++i) {
    shape(MeshRenderer::Mesh::Sphere, {-7.0f + 2 * i, 0.5f + i, -8}, 1.5f, {1, 1, 1, 1});
    shape(MeshRenderer::Mesh::Box, {-7.0f + 2 * i, 1.0f + i, 8}, 1.5f, {0, 0.8f, 0, 1});
  }
  // A red box above a ball, which lies above the floor: the box shares the floor's (untextured)
  // call only if it is drawn after the ball, so it must not join it.
  shape(MeshRenderer::Mesh::Sphere, {4, 2, 0}, 4, {1, 1, 1, 1});
  MeshRenderer* lid = shape(MeshRenderer::Mesh::Box, {4, 5, 0}, 1.5f, {1, 0, 0, 1});
  const FramePixels& frame = w.capture("scene-batches");
  EXPECT_EQ(w.sdl().lastSceneItems(), 19);
  EXPECT_LE(w.sdl().lastSceneDrawCalls(), 5);
  EXPECT_EQ(countNear(frame, pixelOfWorld(lid->transform().position(), frame.height), 2, isRed), 25)
      << "the box was painted under the ball it lies on";
  for (int i = 0; i < 8; ++i)
    EXPECT_GT(
        countNear(frame, pixelOfWorld({-7.0f + 2 * i, 1.0f + i, 8}, frame.height), 2, isGreen), 20)
        << "box " << i;
}

TEST(SdlSceneRenderer, AStraightTrailIsOneQuadAndABentOneKeepsItsCorner) {
  WindowGame w;
  if (!w.ok()) GTEST_SKIP() << "no display";
  lookStraightDown();
  GameObject* ball = GameObject::Create("ball");
  auto* trail = ball->AddComponent<TrailRenderer>();
  trail->time = 10;
  trail->startWidth = trail->endWidth = 1;
  trail->startColor = trail->endColor = {0, 1, 0, 1};
  // East along z = -6 for 30 frames, then north: an L with its corner at (6, -6).
  for (int frame = 0; frame < 30; ++frame) {
    ball->transform().setPosition({-9 + 0.5f * frame, 0, -6});
    w.advance(kFrame);
  }
  const FramePixels& straight = w.capture("trail-straight");
  EXPECT_LE(w.sdl().lastSceneDrawCalls(), 1);
  EXPECT_EQ(countNear(straight, pixelOfWorld({-2, 0, -6}, straight.height), 1, isGreen), 9);
  for (int frame = 1; frame <= 24; ++frame) {
    ball->transform().setPosition({6, 0, -6 + 0.5f * frame});
    w.advance(kFrame);
  }
  const FramePixels& bent = w.capture("trail-bent");
  const Px corner = pixelOfWorld({4, 0, -6}, bent.height);
  EXPECT_EQ(countNear(bent, corner, 1, isGreen), 9) << "the corner was cut";
  EXPECT_EQ(countNear(bent, pixelOfWorld({6, 0, 1}, bent.height), 1, isGreen), 9);
  // Midway on the chord from the tail to the head lies off the path.
  EXPECT_EQ(countNear(bent, pixelOfWorld({-1.5f, 0, 0}, bent.height), 1, isGreen), 0);
}

TEST(SdlSceneRenderer, AHaloPaintsOnlyTheBoardItLightsAndNotUnderItsOpaqueBlock) {
  WindowGame w;
  if (!w.ok()) GTEST_SKIP() << "no display";
  // Seen at a slant, as the board is: the halo is a perspective quad.
  lookAtASlant();
  shape(MeshRenderer::Mesh::Quad, {0, -2.05f, 0}, 60, {0.1f, 0.1f, 0.3f, 1});
  MeshRenderer* block = shape(MeshRenderer::Mesh::Box, {0, 0, 0}, 4, {0, 0.8f, 0, 1});
  // The halo's quad on the board: 1.2 block widths out from the middle of its bottom face.
  float quadArea = 0;
  const Vector3 corners[4] = {
      {-4.8f, -2, -4.8f}, {4.8f, -2, -4.8f}, {4.8f, -2, 4.8f}, {-4.8f, -2, 4.8f}};
  for (int k = 0; k < 4; ++k) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(corners[k]);
    const Vector3 q = Camera::main()->WorldToScreenPoint(corners[(k + 1) % 4]);
    quadArea += 0.5f * (p.x * q.y - q.x * p.y);
  }
  quadArea = std::fabs(quadArea);
  const auto filled = [&](const char* name) {
    w.capture(name);
    return w.sdl().lastSceneFilledPixels();
  };
  const double plain = filled("halo-none");
  block->material.SetColor("_EmissionColor", {0, 0.8f, 0, 1});
  block->material.SetFloat("_EmissionPower", 1.1f);
  const double opaque = filled("halo-opaque") - plain;
  // A block one can see through shows the whole halo under it.
  block->material.color.a = 0.98f;
  const double seeThrough = filled("halo-see-through") - plain;
  // The texture's empty corners are never drawn; nor, under an opaque block, is its middle.
  EXPECT_LT(seeThrough, 0.88 * quadArea);
  EXPECT_GT(seeThrough, 0.8 * quadArea);
  EXPECT_GT(seeThrough - opaque, 0.08 * quadArea);
}

namespace {
// A board shape that changes every frame and comes back every other one, as a scrolling or
// pulsing one does.
class Blinker : public Behaviour<Blinker> {
 public:
  void Update() override {
    up = !up;
    transform().setPosition({6, up ? 1.5f : 1.0f, -4});
  }
  bool up = false;
};

int differingPixels(const FramePixels& a, const FramePixels& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    n +=
        std::equal(a.rgba.begin() + static_cast<long>(i), a.rgba.begin() + static_cast<long>(i + 3),
                   b.rgba.begin() + static_cast<long>(i))
            ? 0
            : 1;
  return n;
}
}  // namespace

TEST(SdlSceneRenderer, AStillBoardIsCopiedWithTheSamePixelsAsPaintedItemByItem) {
  WindowGame w;
  if (!w.ok()) GTEST_SKIP() << "no display";
  lookAtASlant();
  shape(MeshRenderer::Mesh::Quad, {0, -1, 0}, 60, {0.1f, 0.1f, 0.3f, 1});
  // Glowing numbered bricks, whose halos and numbers overlap their neighbours.
  std::vector<MeshRenderer*> bricks;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      MeshRenderer* brick = shape(MeshRenderer::Mesh::Box, {(c - 1) * 3.0f, 1, r * 3.0f}, 2.8f,
                                  {0.9f, 0.3f, 0.1f, 1});
      brick->material.SetColor("_EmissionColor", {0.9f, 0.3f, 0.1f, 1});
      brick->material.SetFloat("_EmissionPower", 1.1f);
      GameObject* number = GameObject::Create("num", &brick->transform());
      number->transform().setLocalPosition({0, 0.55f, 0});
      number->AddComponent<TextMesh>()->text = std::to_string(10 + r * 3 + c);
      bricks.push_back(brick);
    }
  // A ball in the open, and one far behind the back row that the row's tops hide in part (it is
  // painted before them, so the frame paints that part of the board again).
  shape(MeshRenderer::Mesh::Sphere, {-5.5f, 1, -3}, 0.8f, {1, 1, 1, 1});
  shape(MeshRenderer::Mesh::Sphere, {0, 1, 10}, 5, {0.2f, 1, 0.2f, 1});
  // Changing every frame, it is painted with the moving items and keeps the rest still.
  shape(MeshRenderer::Mesh::Box, {6, 1, -4}, 1.5f, {1, 1, 0, 1})
      ->gameObject()
      ->AddComponent<Blinker>();

  w.sdl().setReusesStillItems(false);
  const FramePixels painted = w.capture("still-painted");
  w.sdl().setReusesStillItems(true);
  w.advance(kFrame);
  // Two frames on, the blinking box is where it was.
  const FramePixels copied = w.capture("still-copied");
  EXPECT_TRUE(w.sdl().lastSceneReusedStill());
  EXPECT_GE(w.sdl().lastSceneRepaints(), 1);
  EXPECT_EQ(differingPixels(painted, copied), 0);

  // A brick that changes is painted anew, and the picture then shows it.
  bricks[4]->material.color = {0.1f, 0.3f, 0.9f, 1};
  bricks[4]->material.SetColor("_EmissionColor", {0.1f, 0.3f, 0.9f, 1});
  const FramePixels changed = w.capture("still-changed");
  EXPECT_FALSE(w.sdl().lastSceneReusedStill());
  EXPECT_GT(differingPixels(copied, changed), 100);
  w.advance(kFrame);
  EXPECT_EQ(differingPixels(changed, w.capture("still-changed-copied")), 0);
  EXPECT_TRUE(w.sdl().lastSceneReusedStill());
}

TEST(SdlSceneRenderer, AShapeIsPaintedAsItIsNowAfterEachKindOfChange) {
  // Unchanged shapes are not built again each frame: every change must still show, and undone,
  // give back the first frame's pixels.
  WindowGame w;
  if (!w.ok()) GTEST_SKIP() << "no display";
  lookAtASlant();
  MeshRenderer* floor = shape(MeshRenderer::Mesh::Quad, {0, -1, 0}, 30, {0.3f, 0.3f, 0.6f, 1});
  floor->material.texture = "builtin:stripes";
  MeshRenderer* brick = shape(MeshRenderer::Mesh::Box, {0, 1, 0}, 2.8f, {0.9f, 0.3f, 0.1f, 1});
  brick->material.SetColor("_EmissionColor", {0.9f, 0.3f, 0.1f, 1});
  brick->material.SetFloat("_EmissionPower", 1.1f);
  MeshRenderer* post = shape(MeshRenderer::Mesh::Cylinder, {5, 1, 3}, 2, {0.2f, 0.8f, 0.3f, 1});
  Transform& camera = Camera::main()->transform();
  struct Change {
    const char* name;
    std::function<void()> make, undo;
  };
  const Change changes[] = {
      {"brick moved",
       [&] {
         brick->transform().setPosition({1, 1, 0});
       },
       [&] {
         brick->transform().setPosition({0, 1, 0});
       }},
      {"brick turned",
       [&] {
         brick->transform().setEulerAngles({0, 30, 0});
       },
       [&] {
         brick->transform().setEulerAngles({0, 0, 0});
       }},
      {"brick recoloured",
       [&] {
         brick->material.color = {0.1f, 0.3f, 0.9f, 1};
       },
       [&] {
         brick->material.color = {0.9f, 0.3f, 0.1f, 1};
       }},
      {"brick flashed", [&] { brick->material.SetFloat("_EmissionPower", 1.5f); },
       [&] { brick->material.SetFloat("_EmissionPower", 1.1f); }},
      {"floor scrolled",
       [&] {
         floor->material.mainTextureOffset = {0, 0.4f};
       },
       [&] {
         floor->material.mainTextureOffset = {0, 0};
       }},
      {"post shrunk",
       [&] {
         post->transform().setLocalScale({1, 1, 1});
       },
       [&] {
         post->transform().setLocalScale({2, 2, 2});
       }},
      {"camera moved",
       [&] {
         camera.setPosition({2, 40, -20});
       },
       [&] {
         camera.setPosition({0, 40, -20});
       }},
  };
  w.advance(kFrame);
  const FramePixels first = w.capture("kept-first");
  for (const Change& change : changes) {
    change.make();
    EXPECT_GT(differingPixels(first, w.capture("kept-changed")), 50) << change.name;
    change.undo();
    EXPECT_EQ(differingPixels(first, w.capture("kept-undone")), 0) << change.name;
  }
}
