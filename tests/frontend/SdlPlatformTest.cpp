// The game in a real window: boots, starts level 1, aims and fires through SDL mouse events,
// and checks screenshots of the board, the aim line and the balls in flight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"
#include "harness/TempDir.h"
#include "scene/BoardScene.h"
#include "tests/frontend/WindowGame.h"
#include "tests/support/LogCapture.h"
#include "util/Fun.h"

namespace {
// Window pixel (top-left origin) of a world point.
struct Pixel {
  int x, y;
};

Pixel pixelOf(Vector3 world, int height) {
  const Vector3 s = Camera::main()->WorldToScreenPoint(world);
  return {static_cast<int>(s.x), height - 1 - static_cast<int>(s.y)};
}

Vector2 screenOf(Vector3 world) {
  const Vector3 s = Camera::main()->WorldToScreenPoint(world);
  return {s.x, s.y};
}

int distinctColours(const FramePixels& f) {
  std::set<unsigned> colours;
  for (size_t i = 0; i + 3 < f.rgba.size(); i += 4 * 7)
    colours.insert(f.rgba[i] >> 3 << 10 | f.rgba[i + 1] >> 3 << 5 | f.rgba[i + 2] >> 3);
  return static_cast<int>(colours.size());
}

// Each brick shows its own colour around its number, and the number's pixels differ from it.
void expectBricksInTheirColours(const FramePixels& frame, const std::vector<ItemObjCon*>& cells) {
  int checked = 0;
  for (ItemObjCon* cell : cells) {
    const Vector3 centre = cell->transform().position();
    const Pixel p = pixelOf(centre, frame.height);
    // Off the centre, on the brick's face but clear of its number.
    const Pixel side = pixelOf(centre + Vector3(1.1f, 0.5f, 0), frame.height);
    EXPECT_LT(distance(frame.at(side.x, side.y), cell->color), 0.6f)
        << "brick at " << centre.x << "," << centre.z << " pixel " << side.x << "," << side.y;
    int numberPixels = 0;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx)
        numberPixels += distance(frame.at(p.x + dx, p.y + dy), cell->color) > 0.9f ? 1 : 0;
    EXPECT_GT(numberPixels, 3) << "no number drawn on the brick at " << centre.x << "," << centre.z;
    ++checked;
  }
  EXPECT_GT(checked, 5);
}
}  // namespace

TEST(SdlPlatform, PlaysAVolleyInAWindow) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_NE(w.startLevelOne(scene), nullptr);
  GameContrl& game = *scene.game;

  // The board: not blank, bricks in their colours with their numbers.
  const FramePixels board = w.capture("1-board");
  ASSERT_EQ(board.width, w.sdl().screenWidth());
  EXPECT_GT(distinctColours(board), 20);
  const std::vector<ItemObjCon*> cells = game.GetItemTypeList();
  ASSERT_FALSE(cells.empty());
  expectBricksInTheirColours(board, cells);

  // A hit flash (emission power 1.5 for a moment) burns the brick towards white, even a
  // saturated one.
  ItemObjCon* flashed = cells.front();
  const Pixel side =
      pixelOf(flashed->transform().position() + Vector3(1.1f, 0.5f, 0), board.height);
  flashed->meshren->material.SetFloat("_EmissionPower", 1.5f);
  const FramePixels flash = w.capture("1-flash");
  flashed->meshren->material.SetFloat("_EmissionPower", 1.1f);
  const auto whiteness = [](Color c) { return std::min({c.r, c.g, c.b}); };
  EXPECT_GT(whiteness(flash.at(side.x, side.y)), whiteness(board.at(side.x, side.y)) + 0.2f);

  // Aiming: a press on the board and a drag up and to the right show the aim line.
  const Vector3 launch = game.GetInitFirePos();
  const Vector3 target = Vector3(launch.x + 6, launch.y, launch.z + 16);
  w.mouse(SdlPlatform::PointerEvent::Down, screenOf(target - Vector3(0, 0, 4)));
  w.advance(0.1);
  w.mouse(SdlPlatform::PointerEvent::Move, screenOf(target));
  w.advance(0.2);
  const FramePixels aim = w.capture("2-aim");
  int changed = 0, samples = 0;
  for (float t = 0.15f; t <= 0.6f; t += 0.05f, ++samples) {
    const Pixel p = pixelOf(launch + (target - launch) * t, aim.height);
    bool near = false;
    for (int dx = -3; dx <= 3 && !near; ++dx)
      near = distance(aim.at(p.x + dx, p.y), board.at(p.x + dx, p.y)) > 0.3f;
    changed += near ? 1 : 0;
  }
  EXPECT_GE(changed, samples * 2 / 3) << "the aim line is missing along the drag";

  // Release: balls leave and fly; each one shows as a bright spot where the board was dark.
  w.mouse(SdlPlatform::PointerEvent::Up, screenOf(target));
  ASSERT_TRUE(w.stepUntil([&] { return game.AllButtleItemList.size() >= 2; }, 3));
  w.advance(0.15);
  const FramePixels flight = w.capture("3-flight");
  int balls = 0, seen = 0;
  for (const Ref<GameObject>& ball : game.AllButtleItemList) {
    if (!ball || !ball->activeInHierarchy()) continue;
    ++balls;
    const Pixel p = pixelOf(ball->transform().position(), flight.height);
    seen += luma(flight.at(p.x, p.y)) > 0.35f &&
                    distance(flight.at(p.x, p.y), board.at(p.x, p.y)) > 0.3f
                ? 1
                : 0;
  }
  EXPECT_GT(balls, 0);
  EXPECT_GE(seen, balls * 3 / 4) << seen << " of " << balls << " balls visible";

  // The volley ends and the game carries on in the window.
  EXPECT_TRUE(w.stepUntil([&] { return !game.isFire && game.AllButtleItemList.empty(); }, 60));
}

namespace {
class FocusRecorder : public Behaviour<FocusRecorder> {
 public:
  std::vector<bool> focus;
  void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
};

}  // namespace

TEST(SdlPlatform, KeysFocusPauseAndPointerReachTheEngine) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  auto* recorder = GameObject::Create("recorder")->AddComponent<FocusRecorder>();
  w.engine().step(kFrame);

  SdlPlatform::pushKeyEvent(KeyCode::Escape);
  w.engine().step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "Escape is the back key";
  w.engine().step(kFrame);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));

  // Screen points count from the bottom-left corner.
  w.mouse(SdlPlatform::PointerEvent::Down, Vector2(10, w.sdl().screenHeight() - 20));
  w.engine().step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, w.sdl().screenHeight() - 20));
  w.mouse(SdlPlatform::PointerEvent::Up, Vector2(30, 40));
  w.engine().step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));

  SdlPlatform::pushWindowEvent(SdlPlatform::WindowEvent::FocusLost);
  w.engine().step(kFrame);
  EXPECT_FALSE(Application::isFocused());
  SdlPlatform::pushWindowEvent(SdlPlatform::WindowEvent::Minimized);
  w.engine().step(kFrame);
  EXPECT_TRUE(Application::isPaused());
  SdlPlatform::pushWindowEvent(SdlPlatform::WindowEvent::Restored);
  SdlPlatform::pushWindowEvent(SdlPlatform::WindowEvent::FocusGained);
  w.engine().step(kFrame);
  EXPECT_FALSE(Application::isPaused());
  EXPECT_TRUE(Application::isFocused());
  // The window system may report the first focus itself; the two changes come last.
  ASSERT_GE(recorder->focus.size(), 2u);
  EXPECT_EQ(std::vector<bool>(recorder->focus.end() - 2, recorder->focus.end()),
            (std::vector<bool>{false, true}));
}

namespace {
// Runs a command line (xdotool) and says whether it succeeded.
bool run(const std::string& command) {
  return std::system((command + " >/dev/null").c_str()) == 0;
}
}  // namespace

TEST(SdlPlatform, ANarrowWindowStillShowsTheWholeBoard) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  GameContrl* game = w.startLevelOne(scene);
  ASSERT_NE(game, nullptr);
  w.sdl().setWindowSize(300, 900);
  ASSERT_TRUE(w.stepUntil([&] { return w.sdl().screenWidth() == 300; }, 3))
      << "the window system did not take the new size";
  w.advance(0.1);
  const FramePixels frame = w.capture("resize-narrow");
  ASSERT_EQ(frame.width, 300);
  // Both side walls and the top and bottom ones lie inside the picture, and are drawn.
  Transform* stage = game->transform().Find("round/stage_1");
  ASSERT_NE(stage, nullptr);
  for (const char* wall : {"wall_left", "wall_right", "wall_up", "wall_down"}) {
    Transform* look = stage->Find(std::string(wall) + "/look");
    ASSERT_NE(look, nullptr);
    for (float x : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        const Pixel p = pixelOf(look->TransformPoint(Vector3(x, 0.5f, z)), frame.height);
        EXPECT_TRUE(p.x >= 0 && p.x < frame.width && p.y >= 0 && p.y < frame.height)
            << wall << " corner at " << p.x << "," << p.y;
      }
  }
  const Pixel left = pixelOf(stage->Find("wall_left")->position(), frame.height);
  EXPECT_LT(distance(frame.at(left.x, left.y), Fun::StrToColor("2c3e66", 1)), 0.5f)
      << "the left wall is not drawn where it stands";
}

TEST(SdlPlatform, TheClickThatFocusesTheWindowAims) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  ASSERT_TRUE(run("command -v xdotool")) << "xdotool is needed to click as a player would";
  GameScene scene;
  GameContrl* game = w.startLevelOne(scene);
  ASSERT_NE(game, nullptr);
  // Another window takes the focus away, as a player switching windows would.
  // Closed on every way out: left open, it would stay on the display for the next cases.
  const auto other = w.sdl().openOtherWindow("focus thief", 100, 100);
  ASSERT_NE(other, nullptr);
  w.advance(0.2);
  // The X server shows a new window in its own time: wait until it can take the focus.
  const auto shown = [](const std::string& title) {
    return "$(timeout 20 xdotool search --sync --onlyvisible --name '^" + title + "$' | head -1)";
  };
  const std::string thief = shown("focus thief");
  const std::string game_window = shown("Brick Volley");
  ASSERT_TRUE(run("xdotool windowfocus --sync " + thief));
  w.advance(0.2);
  ASSERT_FALSE(Application::isFocused());

  // One click on the board gives the focus back and fires: both reach the game in one poll.
  const Vector3 launch = game->GetInitFirePos();
  const Pixel target = pixelOf(launch + Vector3(4, 0, 14), w.sdl().screenHeight());
  ASSERT_TRUE(run("xdotool mousemove --window " + game_window + " " + std::to_string(target.x) +
                  " " + std::to_string(target.y) + " windowfocus " + game_window + " click 1"));
  EXPECT_TRUE(w.stepUntil([&] { return game->isFire; }, 2)) << "the focusing click was dropped";
  EXPECT_TRUE(Application::isFocused());
}

TEST(SdlPlatform, TheDangerLineLeavesTheNumbersOnTheDeathLineReadable) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  GameContrl* game = w.startLevelOne(scene);
  ASSERT_NE(game, nullptr);
  // A brick moved onto the death line, with and without the warning shown.
  const std::vector<ItemObjCon*> cells = game->GetItemTypeList();
  ASSERT_FALSE(cells.empty());
  ItemObjCon* brick = cells.front();
  Vector3 at = brick->transform().position();
  at.z = globalData::fDieLine;
  brick->transform().setPosition(at);
  GameObject* warning = game->oWarningEffect.get();
  ASSERT_NE(warning, nullptr);
  const FramePixels calm = w.capture("danger-off");
  warning->SetActive(true);
  const Pixel number = pixelOf(brick->transform().position(), calm.height);
  // The warning blinks: look at a few frames of it.
  int changed = 0;
  for (int frame = 0; frame < 6; ++frame) {
    const FramePixels shown = w.capture("danger-on");
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -10; dx <= 10; ++dx)
        changed += distance(shown.at(number.x + dx, number.y + dy),
                            calm.at(number.x + dx, number.y + dy)) > 0.2f
                       ? 1
                       : 0;
    w.advance(0.1);
  }
  EXPECT_EQ(changed, 0) << "the danger line is drawn over the brick's number";
  warning->SetActive(false);
}
