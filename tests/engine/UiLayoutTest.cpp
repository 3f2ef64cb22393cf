#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/TestEngine.h"

namespace {
GameObject* makeCanvas(const char* name = "Canvas", int order = 0) {
  GameObject* go = GameObject::Create(name);
  RectTransform::Of(go);
  go->AddComponent<Canvas>()->sortingOrder = order;
  return go;
}

RectTransform* makeRect(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  RectTransform* rt = RectTransform::Of(go);
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->setAnchoredPosition(pos);
  return rt;
}

const UiImageCommand& imageAt(const std::vector<UiDrawCommand>& list, size_t i) {
  return std::get<UiImageCommand>(list.at(i));
}
}  // namespace

struct LayoutCase {
  int screenW, screenH;
  Vector2 anchorMin, anchorMax, pivot, pos, size;
  Rect expectedWindowRect;  // window pixels, y down
};

class UiLayoutScreens : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiLayoutScreens, AnchorsAndPivotPlaceTheRectOnTheLetterboxedScreen) {
  const LayoutCase& c = GetParam();
  TestEngine t(c.screenW, c.screenH);
  GameObject* canvas = makeCanvas();
  RectTransform* rt = makeRect("e", canvas, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
  rt->gameObject()->AddComponent<Image>();

  const auto list = UiDrawList::Build(t.scene());
  ASSERT_EQ(list.size(), 1u);
  const Rect r = imageAt(list, 0).quad.rect;
  EXPECT_NEAR(r.x, c.expectedWindowRect.x, 0.01);
  EXPECT_NEAR(r.y, c.expectedWindowRect.y, 0.01);
  EXPECT_NEAR(r.width, c.expectedWindowRect.width, 0.01);
  EXPECT_NEAR(r.height, c.expectedWindowRect.height, 0.01);
}

// 540 x 960 is the reference shape at half scale; 1125 x 2436 keeps the width (scale 1125/1080)
// and gets bars of 218 px above and below the 2000 px high canvas.
constexpr float kTall = 1125.0f / 1080.0f;
INSTANTIATE_TEST_SUITE_P(
    UiLayout, UiLayoutScreens,
    ::testing::Values(
        // Top-left corner, pivot top-left, 20 in and 30 down.
        LayoutCase{540, 960, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {10, 15, 100, 50}},
        LayoutCase{1125,
                   2436,
                   {0, 1},
                   {0, 1},
                   {0, 1},
                   {20, -30},
                   {200, 100},
                   {20 * kTall, 218 + 30 * kTall, 200 * kTall, 100 * kTall}},
        // Centred with the pivot at the centre, moved right and up.
        LayoutCase{540,
                   960,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 200},
                   {200, 100},
                   {270 + 50 - 50, 480 - 100 - 25, 100, 50}},
        // Stretched over the canvas with a 20 unit margin.
        LayoutCase{1125,
                   2436,
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, -40},
                   {20 * kTall, 218 + 20 * kTall, 1040 * kTall, 1880 * kTall}},
        // Bottom edge stretched, pivot at the bottom.
        LayoutCase{
            540, 960, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 160}, {0, 960 - 20 - 80, 540, 80}}));

TEST(UiLayout, ChildAnchoredToACornerFollowsItsParentsResize) {
  TestEngine t(1080, 1920);
  GameObject* canvas = makeCanvas();
  RectTransform* parent =
      makeRect("p", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  RectTransform* child =
      makeRect("c", parent->gameObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  EXPECT_FLOAT_EQ(child->screenPosition().x, 540 + 100);
  parent->sizeDelta = {450, 450};
  EXPECT_FLOAT_EQ(child->screenPosition().x, 540 + 225);
  EXPECT_FLOAT_EQ(child->screenPosition().y, 960 + 225);
  EXPECT_EQ(child->anchoredPosition(), Vector2(0, 0));
}

TEST(UiLayout, MovingTheTransformDirectlyBecomesTheAnchoredPosition) {
  TestEngine t(540, 960);
  GameObject* canvas = makeCanvas();
  RectTransform* rt = makeRect("e", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {20, 20});
  // The anchor reference point is the canvas's lower-left corner, (-540, -960) from its centre.
  EXPECT_EQ(rt->transform().localPosition(), Vector3(-530, -950, 0));
  rt->transform().setLocalPosition({0, 0, 5});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(540, 960));
  EXPECT_EQ(rt->anchoredPosition3D().z, 5);
  // Screen placement: a flying item put on a screen point lands there.
  rt->setScreenPosition({100, 200});
  EXPECT_NEAR(rt->screenPosition().x, 100, 1e-3);
  EXPECT_NEAR(rt->screenPosition().y, 200, 1e-3);
}

TEST(UiLayout, ScaleAndRotationFromTheTransformReachTheQuad) {
  TestEngine t(1080, 1920);
  GameObject* canvas = makeCanvas();
  RectTransform* rt =
      makeRect("e", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
  rt->gameObject()->AddComponent<Image>();
  rt->transform().setLocalScale({2, 2, 1});
  rt->transform().setLocalEulerAngles({0, 0, 90});
  const auto list = UiDrawList::Build(t.scene());
  const UiQuad& q = imageAt(list, 0).quad;
  EXPECT_NEAR(q.rect.width, 200, 1e-3);
  EXPECT_NEAR(q.rect.height, 100, 1e-3);
  // A positive z turn is counter-clockwise on the screen.
  EXPECT_NEAR(q.rotation, -90, 1e-3);
  // After a quarter turn the element's top-left corner lies at the lower-left of the quad.
  EXPECT_NEAR(q.corners[0].x, 540 - 50, 1e-3);
  EXPECT_NEAR(q.corners[0].y, 960 + 100, 1e-3);
}

TEST(UiLayout, MatchWidthCanvasTakesTheScreensShape) {
  TestEngine t(1080, 2340);
  GameObject* canvas = makeCanvas();
  canvas->AddComponent<CanvasScaler>()->mode = CanvasScaler::ScaleMode::MatchWidth;
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().size(), Vector2(1080, 2340));
  EXPECT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f);
}

TEST(UiLayout, ARootCanvasFollowsAScalerAddedLaterAndStopsBeingPlacedOnceNested) {
  TestEngine t(540, 960);
  GameObject* canvas = makeCanvas();
  t.step();
  EXPECT_NEAR(canvas->transform().localScale().x, 0.5f, 1e-6);
  canvas->AddComponent<CanvasScaler>()->referenceResolution = {540, 960};
  t.step();
  EXPECT_NEAR(canvas->transform().localScale().x, 1.0f, 1e-6);

  canvas->transform().SetParent(&makeCanvas("outer")->transform(), false);
  canvas->transform().setLocalPosition({7, 7, 0});
  t.step();
  EXPECT_EQ(canvas->transform().localPosition(), Vector3(7, 7, 0));
}

TEST(UiLayout, ARootCanvasIsPlacedAgainAfterAResizeWhenItBecomesARootAndWhenItTurnsOn) {
  TestEngine t(540, 960);
  GameObject* canvas = makeCanvas();
  for (int i = 0; i < 3; ++i) t.step();
  EXPECT_EQ(canvas->transform().localPosition(), Vector3(270, 480, 0));

  t.platform().setScreenSize(1080, 1920);
  t.step();
  EXPECT_EQ(canvas->transform().localPosition(), Vector3(540, 960, 0));
  EXPECT_NEAR(canvas->transform().localScale().x, 1.0f, 1e-6);

  canvas->transform().SetParent(&makeCanvas("outer")->transform(), false);
  canvas->transform().setLocalPosition({7, 7, 0});
  t.step();
  t.step();
  EXPECT_EQ(canvas->transform().localPosition(), Vector3(7, 7, 0));
  canvas->transform().SetParent(nullptr, false);
  t.step();
  EXPECT_EQ(canvas->transform().localPosition(), Vector3(540, 960, 0));

  // Off through a resize: placed as it turns on.
  canvas->SetActive(false);
  t.platform().setScreenSize(540, 960);
  t.step();
  canvas->SetActive(true);
  EXPECT_EQ(canvas->transform().localPosition(), Vector3(270, 480, 0));
}

TEST(UiLayout, ARootCanvasFollowsTreeChangesAboveItAndIgnoresTheRest) {
  TestEngine t(540, 960);
  GameObject* inner = GameObject::Create("inner");
  GameObject* outer = GameObject::Create("outer");
  GameObject* canvas = makeCanvas();
  canvas->transform().SetParent(&inner->transform(), false);
  t.step();
  const Vector3 placed = canvas->transform().localPosition();
  EXPECT_EQ(placed, Vector3(270, 480, 0));

  // Objects moving between holders elsewhere (a pool at work) do not place it again.
  GameObject* ball = GameObject::Create("ball", &outer->transform());
  canvas->transform().setLocalPosition({7, 7, 0});
  ball->transform().SetParent(nullptr);
  ball->AddComponent<Image>();
  t.step();
  EXPECT_EQ(canvas->transform().localPosition(), Vector3(7, 7, 0));

  // A canvas added two levels above, after its holder moved there: nested, so a resize leaves it.
  inner->transform().SetParent(&outer->transform(), false);
  Canvas* above = outer->AddComponent<Canvas>();
  canvas->transform().setLocalPosition({7, 7, 0});
  t.platform().setScreenSize(1080, 1920);
  t.step();
  EXPECT_EQ(canvas->transform().localPosition(), Vector3(7, 7, 0));

  GameObject::Destroy(above);
  t.step();
  t.step();
  EXPECT_EQ(canvas->transform().localPosition(), Vector3(540, 960, 0));
}

TEST(UiLayout, TheCanvasOfAnObjectFollowsMovesAndCanvasesComingAndGoing) {
  // Each answer is asked for before the change too, as the renderers ask every frame.
  TestEngine t(540, 960);
  GameObject* world = GameObject::Create("world");
  GameObject* panel = makeCanvas("panel");
  GameObject* holder = GameObject::Create("holder", &panel->transform());
  GameObject* effect = GameObject::Create("effect", &world->transform());
  EXPECT_EQ(Canvas::Of(effect), nullptr);

  effect->transform().SetParent(&holder->transform(), false);
  EXPECT_EQ(Canvas::Of(effect), panel->GetComponent<Canvas>());
  effect->transform().SetParent(&world->transform(), false);
  EXPECT_EQ(Canvas::Of(effect), nullptr);

  Canvas* above = world->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::Of(effect), above);
  Canvas* own = effect->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::Of(effect), own);
  GameObject::Destroy(own);
  t.step();
  EXPECT_EQ(Canvas::Of(effect), above);
  GameObject::Destroy(above);
  t.step();
  EXPECT_EQ(Canvas::Of(effect), nullptr);

  effect->transform().SetParent(&holder->transform(), false);
  EXPECT_EQ(Canvas::Of(effect), panel->GetComponent<Canvas>());
  holder->transform().SetParent(&world->transform(), false);
  EXPECT_EQ(Canvas::Of(effect), nullptr);
}

TEST(UiLayout, CanvasesDrawBySortingOrderThenHierarchy) {
  TestEngine t(1080, 1920);
  GameObject* high = makeCanvas("high", 5);
  GameObject* low = makeCanvas("low", 1);
  auto addImage = [](GameObject* parent, const char* sprite) {
    RectTransform* rt = makeRect(sprite, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->gameObject()->AddComponent<Image>()->sprite = SpriteLoader::Load(sprite);
    return rt->gameObject();
  };
  addImage(high, "high_a");
  GameObject* nested = addImage(high, "high_nested");
  addImage(high, "high_b");
  addImage(low, "low_a");
  // A nested canvas that overrides sorting leaves its parent's batch; one that does not stays.
  auto* over = nested->AddComponent<Canvas>();
  over->overrideSorting = true;
  over->sortingOrder = 3;
  GameObject* inner = addImage(high, "inner");
  inner->AddComponent<Canvas>()->sortingOrder = 99;

  std::vector<std::string> order;
  for (const auto& cmd : UiDrawList::Build(t.scene()))
    order.push_back(std::get<UiImageCommand>(cmd).sprite);
  EXPECT_EQ(order, (std::vector<std::string>{"low_a", "high_nested", "high_a", "high_b", "inner"}));
}

TEST(UiLayout, InactiveObjectsAndClearColoursDrawNothing) {
  TestEngine t(1080, 1920);
  GameObject* canvas = makeCanvas();
  RectTransform* a = makeRect("a", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  a->gameObject()->AddComponent<Image>()->color.a = 0;
  RectTransform* b = makeRect("b", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  b->gameObject()->AddComponent<Image>();
  b->gameObject()->SetActive(false);
  EXPECT_TRUE(UiDrawList::Build(t.scene()).empty());
  b->gameObject()->SetActive(true);
  EXPECT_EQ(UiDrawList::Build(t.scene()).size(), 1u);
}

TEST(UiLayout, LayoutGroupsLineUpActiveChildrenAndFittersSizeToThem) {
  TestEngine t(1080, 1920);
  GameObject* canvas = makeCanvas();
  // A price row: icon and text side by side, centred, 5 apart; the text as wide as it needs.
  RectTransform* row =
      makeRect("row", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 5;
  h->childAlignment = TextAnchor::MiddleCenter;
  h->childControlWidth = true;
  RectTransform* icon = makeRect("icon", row->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, 0}, {50, 50});
  RectTransform* label = makeRect("num", row->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0.5f, 0.5f}, {0, 0}, {10, 40});
  Text* text = label->gameObject()->AddComponent<Text>();
  text->fontSize = 20;
  text->text = "1234";  // 4 x 11 = 44 wide by the estimate
  RectTransform* hidden = makeRect("hidden", row->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0, 0}, {500, 50});
  hidden->gameObject()->SetActive(false);
  h->Arrange();
  // 50 + 5 + 44 = 99 wide, centred in 400: starts at -49.5 from the row's centre.
  Vector2 c[4];
  icon->GetScreenCorners(c);
  EXPECT_NEAR(c[0].x, 540 - 49.5f, 1e-3);
  EXPECT_NEAR(c[0].y, 960 - 25, 1e-3);
  label->GetScreenCorners(c);
  EXPECT_NEAR(c[0].x, 540 - 49.5f + 55, 1e-3);
  EXPECT_NEAR(label->rect().width, 44, 1e-3);

  // A column that grows with its rows.
  RectTransform* list = makeRect("list", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  v->padding.top = 20;
  list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i)
    makeRect("r", list->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
             {1080, 100});
  UiDrawList::Build(t.scene());
  EXPECT_NEAR(list->rect().height, 20 + 3 * 100 + 2 * 10, 1e-3);
  list->transform().GetChild(2)->gameObject()->GetComponent<RectTransform>()->GetScreenCorners(c);
  EXPECT_NEAR(c[1].y, 1920 - 20 - 2 * 110, 1e-3);
}

TEST(UiLayout, ARootCanvasWorldSpaceIsScreenPixels) {
  TestEngine t(540, 960);
  GameObject* canvas = makeCanvas();
  RectTransform* rt = makeRect("score", canvas, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // Placed by world position, as a flying item is put on a camera's screen point.
  rt->transform().setPosition({100, 200, 0});
  EXPECT_NEAR(rt->screenPosition().x, 100, 1e-3);
  EXPECT_NEAR(rt->screenPosition().y, 200, 1e-3);
  // And the layout reads it back as the anchored position from the top-left anchor.
  EXPECT_NEAR(rt->anchoredPosition().x, 200, 1e-3);
  EXPECT_NEAR(rt->anchoredPosition().y, -(960 - 200) * 2, 1e-3);
  EXPECT_NEAR(rt->transform().position().x, 100, 1e-3);

  // A window resize moves the canvas with the next frame.
  t.platform().setScreenSize(1080, 1920);
  t.step();
  EXPECT_NEAR(canvas->transform().position().x, 540, 1e-3);
  EXPECT_NEAR(rt->screenPosition().x, 200, 1e-3);
}
