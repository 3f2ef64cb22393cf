// Frames painted on the CPU straight into the window's surface: the board, the interface over
// it, a run-time picture and a camera's picture shown in the interface all reach the frame, and
// it looks like the one the GL driver paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "scene/UiBuild.h"
#include "tests/frontend/SceneShape.h"
#include "tests/frontend/WindowGame.h"

// Named: the window tests are built as one unit, and their helpers share names.
namespace cpu_frames {
using Raster = SdlPlatform::Options::SceneRaster;

GameObject* cameraAt(const char* name, Vector3 position) {
  GameObject* go = GameObject::Create(name);
  go->transform().setPosition(position);
  go->transform().setEulerAngles({90, 0, 0});
  return go;
}

// A glowing brick and a ball on a floor; over them a star picture, a label, a run-time
// picture (magenta) and a second camera's view (a red box on green) in the interface.
void buildFrame() {
  GameObject* main = cameraAt("Main Camera", {0, 40, 0});
  main->tag = "MainCamera";
  main->AddComponent<Camera>();
  shape(MeshRenderer::Mesh::Quad, {0, -3, 0}, 60, {0.1f, 0.1f, 0.3f, 1});
  MeshRenderer* brick = shape(MeshRenderer::Mesh::Box, {-6, 0, 6}, 4, {0.2f, 0.8f, 1, 1});
  brick->material.SetColor("_EmissionColor", brick->material.color);
  brick->material.SetFloat("_EmissionPower", 1.1f);
  shape(MeshRenderer::Mesh::Sphere, {6, 0, 6}, 3, {1, 1, 1, 1});

  auto* far = cameraAt("picture camera", {1000, 20, 0})->AddComponent<Camera>();
  far->backgroundColor = {0, 0.8f, 0, 1};
  far->targetTexture = std::make_shared<Texture>();
  far->targetTexture->makeRenderTarget(128, 128);
  shape(MeshRenderer::Mesh::Box, {1000, 0, 0}, 10, {1, 0, 0, 1});

  GameObject* root = UiBuild::ScreenCanvas("ui", 0);
  auto* star = UiBuild::Element(root, "star", Vector2(0.5f), Vector2(0, -300), Vector2(300, 300))
                   ->AddComponent<Image>();
  EXPECT_TRUE(star->setSprite("UI/image/gameui/xxing"));
  auto* label = UiBuild::Element(root, "label", Vector2(0.5f), Vector2(0, -600), Vector2(1000, 160))
                    ->AddComponent<Text>();
  label->text = "Brick 42";
  label->fontSize = 100;
  label->alignment = TextAnchor::MiddleCenter;
  auto* runtime =
      UiBuild::Element(root, "runtime", Vector2(0.5f), Vector2(-300, 400), Vector2(200, 200))
          ->AddComponent<RawImage>();
  runtime->texture = std::make_shared<Texture>();
  std::vector<uint8_t> magenta;
  for (int i = 0; i < 16; ++i) magenta.insert(magenta.end(), {230, 20, 230, 255});
  runtime->texture->update(4, 4, magenta);
  auto* view = UiBuild::Element(root, "view", Vector2(0.5f), Vector2(300, 400), Vector2(256, 256))
                   ->AddComponent<RawImage>();
  view->texture = far->targetTexture;
}

struct Painted {
  FramePixels frame;
  std::string renderer;
  int cpuThreads = 0;
};

Painted paint(Raster raster) {
  SdlPlatform::Options options;
  options.hidden = true;
  options.resourceFolder = BV_GENERATED_ASSETS;
  options.sceneRaster = raster;
  auto platform = SdlPlatform::create(options);
  if (!platform) return {};
  SdlPlatform* sdl = platform.get();
  sdl->setTargetFrameRate(0);
  Engine engine(std::move(platform));
  buildFrame();
  engine.step(kFrame);
  sdl->captureNextFrame();
  engine.step(kFrame);
  return {sdl->capturedFrame(), sdl->rendererName(), sdl->sceneCpuThreads()};
}

int countIn(const FramePixels& f, int x0, int y0, int x1, int y1, bool (*match)(Color)) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += match(f.at(x, y)) ? 1 : 0;
  return n;
}
}  // namespace cpu_frames

TEST(SdlPlatformCpuFrames, EveryPieceOfAFrameReachesTheWindowAsTheDriverPaintsIt) {
  using namespace cpu_frames;
  if (!SdlPlatform::displayAvailable()) GTEST_SKIP() << "no display";
  const Painted cpu = paint(Raster::Cpu);
  const Painted gpu = paint(Raster::Gpu);
  ASSERT_EQ(cpu.frame.width, 540);
  ASSERT_EQ(gpu.frame.width, 540);
  EXPECT_EQ(cpu.renderer, "software");
  EXPECT_GT(cpu.cpuThreads, 0);
  EXPECT_EQ(gpu.cpuThreads, 0);
  SdlPlatform::savePng(cpu.frame, std::string(BV_SCREENSHOT_DIR) + "/cpu-frame.png");
  SdlPlatform::savePng(gpu.frame, std::string(BV_SCREENSHOT_DIR) + "/gpu-frame.png");

  const auto yellow = [](Color c) { return c.r > 0.8f && c.g > 0.5f && c.b < 0.45f; };
  const auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
  const auto magenta = [](Color c) { return c.r > 0.8f && c.g < 0.2f && c.b > 0.8f; };
  const auto red = [](Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; };
  const auto green = [](Color c) { return c.g > 0.7f && c.r < 0.1f && c.b < 0.1f; };
  const auto cyan = [](Color c) { return c.r < 0.3f && c.g > 0.7f && c.b > 0.9f; };
  for (const Painted* p : {&cpu, &gpu}) {
    const FramePixels& f = p->frame;
    const std::string which = p == &cpu ? "cpu" : "gpu";
    // The brick under the interface.
    EXPECT_GT(countIn(f, 0, 0, 540, 960, cyan), 3000) << which;
    // Canvas units are half a pixel here: the star fills 150 pixels round (270, 630).
    EXPECT_GT(countIn(f, 195, 555, 345, 705, yellow), 4000) << which;
    EXPECT_GT(countIn(f, 0, 740, 540, 820, white), 300) << which;
    EXPECT_GT(countIn(f, 70, 230, 170, 330, magenta), 9500) << which;
    // The camera's picture: its red box in the middle of green.
    EXPECT_GT(countIn(f, 356, 216, 484, 344, red), 1000) << which;
    EXPECT_GT(countIn(f, 356, 216, 484, 344, green), 1000) << which;
  }
  // The same picture to the eye: only edges may come out a step apart.
  int differ = 0;
  for (size_t i = 0; i + 3 < cpu.frame.rgba.size() && i + 3 < gpu.frame.rgba.size(); i += 4) {
    int most = 0;
    for (size_t k = 0; k < 3; ++k)
      most = std::max(most, std::abs(cpu.frame.rgba[i + k] - gpu.frame.rgba[i + k]));
    differ += most > 16 ? 1 : 0;
  }
  EXPECT_LT(differ, 540 * 960 / 200);
}
