/*
 * Feeds pointer events into a simulated platform and checks which UI elements react, in what order
 * and with what tint. The helpers below place image boxes on a canvas, and tap and drag send an
 * event and then step a frame, since input is handled as frames run. Callbacks append names to a
 * vector, so a single comparison covers both what was called and the order. Positions are offsets
 * from the middle of the screen, with at() turning them into screen points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTriggerListener.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiDrawList.h"
#include "tests/support/TestEngine.h"
#include "tests/support/UiBuilder.h"

using ui_test::box;
using ui_test::canvas;

namespace {
// On a 1080 x 1920 screen a canvas offset p lies at screen point (540, 960) + p.
Vector2 at(Vector2 canvasOffset) {
  return Vector2(540, 960) + canvasOffset;
}

// Each event in a frame of its own, as a finger gives them.
void tap(TestEngine& t, Vector2 p) {
  t.platform().pointerDown(p);
  t.step();
  t.platform().pointerUp(p);
  t.step();
}

// The finger goes down and rests for a frame before it moves. The last move, i == steps, lands
// exactly on the target, so the release adds no further movement.
void drag(TestEngine& t, Vector2 from, Vector2 to, int steps = 4) {
  t.platform().pointerDown(from);
  t.step();
  for (int i = 1; i <= steps; ++i) {
    t.platform().pointerMove(from + (to - from) * (float(i) / steps));
    t.step();
  }
  t.platform().pointerUp(to);
  t.step();
}

// The listener keeps a reference to clicks and a copy of the name pointer, not of the text. Both
// have to outlive the button; the string literals passed in do.
Button* button(const char* name, GameObject* parent, Vector2 pos, Vector2 size,
               std::vector<std::string>& clicks) {
  GameObject* go = box(name, parent, pos, size);
  auto* b = go->AddComponent<Button>();
  b->onClick.AddListener([&clicks, name] { clicks.push_back(name); });
  return b;
}
}  // namespace

TEST(UiEvent, ClickGoesToTheTopMostRaycastTarget) {
  TestEngine t;
  std::vector<std::string> clicks;
  GameObject* back = canvas("back", 0);
  GameObject* front = canvas("front", 2);
  button("under", back, {0, 0}, {400, 400}, clicks);
  button("later_sibling", back, {100, 0}, {200, 200}, clicks);
  button("higher_canvas", front, {-150, 0}, {100, 100}, clicks);
  // A label over the later sibling that takes no hits lets the click through.
  box("label", back, {100, 0}, {200, 200})->GetComponent<Image>()->raycastTarget = false;
  // An image that takes hits (but is no button) swallows the click.
  box("blocker", back, {0, 150}, {100, 50});

  struct Case {
    Vector2 point;
    std::vector<std::string> clicked;
  };
  // The areas overlap on purpose. (-150, 0) lies in both "under" and "higher_canvas", and the
  // front canvas wins. (0, 150) lies in "under" too, but the blocker spans y 125 to 175 above it.
  // (450, 0) is outside the boxes altogether.
  const std::vector<Case> cases = {
      {at({-150, -150}), {"under"}},
      {at({100, 0}), {"later_sibling"}},
      {at({-150, 0}), {"higher_canvas"}},
      {at({0, 150}), {}},
      {at({450, 0}), {}},
  };
  for (const Case& c : cases) {
    clicks.clear();
    tap(t, c.point);
    EXPECT_EQ(clicks, c.clicked) << c.point.x << "," << c.point.y;
  }
}

TEST(UiEvent, ClickNeedsDownAndUpOnTheSameElementAndAnInteractableButton) {
  TestEngine t;
  std::vector<std::string> clicks;
  GameObject* root = canvas();
  Button* a = button("a", root, {-200, 0}, {100, 100}, clicks);
  button("b", root, {200, 0}, {100, 100}, clicks);

  // Pressed on a and released on b: neither of them may count it as a click.
  drag(t, at({-200, 0}), at({200, 0}));
  EXPECT_TRUE(clicks.empty());

  a->interactable = false;
  tap(t, at({-200, 0}));
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(a->gameObject()->GetComponent<Image>()->tint(), a->colors.disabledColor);

  a->interactable = true;
  // A small slip of the finger is still a click.
  drag(t, at({-200, 0}), at({-195, 3}), 1);
  EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

TEST(UiEvent, ASettledButtonTintsAgainWhenItsOwnInteractableFlagChanges) {
  TestEngine t;
  std::vector<std::string> clicks;
  GameObject* root = canvas();
  Button* a = button("a", root, {-200, 0}, {100, 100}, clicks);
  auto* b = GameObject::Instantiate(*a->gameObject(), &root->transform())->GetComponent<Button>();
  auto tint = [](Button* button) { return button->gameObject()->GetComponent<Image>()->tint(); };
  // Lets the buttons settle with no pointer about, so the tints below can come only from the flag
  // changing.
  for (int i = 0; i < 3; ++i) t.step();

  a->interactable = false;
  t.step();
  EXPECT_EQ(tint(a), a->colors.disabledColor);
  EXPECT_EQ(tint(b), b->colors.normalColor);
  // The copy's flag is its own.
  b->interactable = false;
  // The two flags change in opposite directions before the same frame, so a flag or tint shared
  // between original and copy would show.
  a->interactable = true;
  t.step();
  EXPECT_EQ(tint(a), a->colors.normalColor);
  EXPECT_EQ(tint(b), b->colors.disabledColor);
}

TEST(UiEvent, PressTintsTheButtonUntilRelease) {
  TestEngine t;
  std::vector<std::string> clicks;
  Button* b = button("b", canvas(), {0, 0}, {100, 100}, clicks);
  t.platform().pointerDown(at({0, 0}));
  t.step();
  // A second frame with the finger held still: the press has to last, not just flash.
  t.step();
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(b->gameObject()->GetComponent<Image>()->drawColor(), b->colors.pressedColor);
  t.platform().pointerUp(at({0, 0}));
  t.step();
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(clicks.size(), 1u);
}

TEST(UiEvent, DraggingAScrollListCancelsTheClickOnARowButListenersWithoutDragStillClick) {
  TestEngine t;
  std::vector<std::string> clicks;
  GameObject* root = canvas();
  GameObject* view = box("view", root, {0, 0}, {400, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* content = box("content", view, {0, 0}, {400, 1200}, false);
  scroll->content = content->GetComponent<RectTransform>();
  // Content's top at the view's top.
  content->GetComponent<RectTransform>()->setAnchoredPosition({0, -400});
  // The content's centre sits at y -400, so this row appears at 500 - 400 = 100 in the view and
  // the listener row at 300 - 400 = -100.
  button("row", content, {0, 500}, {400, 100}, clicks);
  GameObject* listenerRow = box("listener", content, {0, 300}, {400, 100});
  EventTriggerListener::Get(listenerRow)->onClick = [&](GameObject* go) {
    clicks.push_back(go->name);
  };

  const float before = content->GetComponent<RectTransform>()->anchoredPosition().y;
  // The finger travels 150 upwards; the check asks for more than 100 of it rather than an exact
  // distance.
  drag(t, at({0, 100}), at({0, 250}));
  EXPECT_TRUE(clicks.empty());
  EXPECT_GT(content->GetComponent<RectTransform>()->anchoredPosition().y, before + 100);

  scroll->content->setAnchoredPosition({0, -400});
  // Without this, speed left from the drag could carry the content on, and the tap at y -100 might
  // miss the listener row.
  scroll->StopMovement();
  tap(t, at({0, -100}));
  EXPECT_EQ(clicks, std::vector<std::string>{"listener"});

  // A listener that takes drags keeps them: the list does not move and there is no click.
  int drags = 0;
  // Setting onDrag is the only change to the row; it alone decides whether the drag goes to the
  // listener or on to the list.
  EventTriggerListener::Get(listenerRow)->onDrag = [&](GameObject*) { ++drags; };
  clicks.clear();
  drag(t, at({0, -100}), at({0, 100}));
  EXPECT_GT(drags, 0);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition().y, -400);
}

TEST(UiEvent, EventTriggerListenerDelegatesGetTheObject) {
  TestEngine t;
  GameObject* go = box("close", canvas(), {0, 0}, {100, 100});
  std::vector<std::string> calls;
  EventTriggerListener* l = EventTriggerListener::Get(go);
  // A second Get returns the same component, so callbacks set through separate calls end up on one
  // listener.
  EXPECT_EQ(EventTriggerListener::Get(go), l);
  l->onDown = [&](GameObject* o) { calls.push_back("down " + o->name); };
  l->onUp = [&](GameObject* o) { calls.push_back("up " + o->name); };
  l->onClick = [&](GameObject* o) { calls.push_back("click " + o->name); };
  l->onSelect = [&](GameObject* o) { calls.push_back("select " + o->name); };
  tap(t, at({0, 0}));
  // Select comes before down on the press, and up before click on the release.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"select close", "down close", "up close", "click close"}));
}

TEST(UiEvent, IsPointerOverUIFollowsRaycastTargets) {
  TestEngine t;
  GameObject* root = canvas();
  GameObject* panel = box("panel", root, {0, 0}, {200, 200});
  auto overAfterMoveTo = [&](Vector2 p) {
    t.platform().pointerMove(p);
    t.step();
    return Input::IsPointerOverUI();
  };
  EXPECT_TRUE(overAfterMoveTo(at({50, 50})));
  EXPECT_FALSE(overAfterMoveTo(at({300, 0})));
  panel->GetComponent<Image>()->raycastTarget = false;
  EXPECT_FALSE(overAfterMoveTo(at({50, 50})));
  // Turned on again so that the inactive canvas is the only reason left for the next answer to be
  // false.
  panel->GetComponent<Image>()->raycastTarget = true;
  root->SetActive(false);
  EXPECT_FALSE(overAfterMoveTo(at({50, 50})));
}

TEST(UiEvent, SliderFollowsPressAndDragAndReportsPressAndRelease) {
  TestEngine t;
  GameObject* go = box("slider", canvas(), {0, 0}, {400, 40});
  auto* slider = go->AddComponent<Slider>();
  GameObject* fill = box("fill", go, {0, 0}, {0, 0});
  slider->fillRect = fill->GetComponent<RectTransform>();
  std::vector<std::string> calls;
  slider->onPointerDown.AddListener([&] { calls.push_back("down"); });
  slider->onPointerUp.AddListener([&] { calls.push_back("up"); });
  slider->onValueChanged.AddListener(
      [&](float v) { calls.push_back(std::to_string(int(v * 100))); });

  t.platform().pointerDown(at({-100, 0}));
  t.step();
  // The slider is 400 wide, from -200 to 200, so a press at -100 is 100 / 400 = 0.25 of the way.
  // The press alone sets the value, without a drag.
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.25f);
  // These points give 0.5, 0.75 and, far beyond the right end, a value held at 1.
  for (Vector2 p : {at({0, 0}), at({100, 5}), at({500, 5})}) {
    t.platform().pointerMove(p);
    t.step();
  }
  t.platform().pointerUp(at({500, 5}));
  t.step();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // The new value is reported before the press itself, and the release at the last point reports
  // no value again. The fractions are exact in binary, so the cast to int loses nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"25", "down", "50", "75", "100", "up"}));
}

TEST(UiEvent, TogglesInAGroupKeepOneOn) {
  TestEngine t;
  GameObject* root = canvas();
  auto* group = root->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    auto* toggle = box("tab", root, {-300.0f + i * 300, 0}, {200, 100})->AddComponent<Toggle>();
    // The first toggle is switched on before it joins the group and without notifying, so the
    // group begins with one on.
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->setGroup(group);
    toggles.push_back(toggle);
  }
  int changes = 0;
  toggles[2]->onValueChanged.AddListener([&](bool) { ++changes; });
  tap(t, at({300, 0}));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  // Tapping the toggle that is already on must neither switch it off nor notify, so the count
  // stays at 1.
  tap(t, at({300, 0}));
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(changes, 1);
}

TEST(UiEvent, AMaskedViewClipsHitsAndDrawingOfWhatSpillsOut) {
  TestEngine t;
  std::vector<std::string> clicks;
  GameObject* root = canvas();
  button("behind", root, {0, 0}, {1000, 1000}, clicks);
  GameObject* view = box("view", root, {0, 0}, {400, 200});
  // The view's own image takes no hits; otherwise it could swallow taps on its area in place of
  // the elements being tested.
  view->GetComponent<Image>()->raycastTarget = false;
  view->AddComponent<RectMask2D>();
  // A row taller than the view: its middle shows, its ends are cut off.
  button("row", view, {0, 0}, {400, 400}, clicks);

  // The view spans y -100 to 100 and the row -200 to 200. A tap at 50 is inside both; one at 150
  // is on the row's cut-off part and must reach the button behind.
  tap(t, at({0, 50}));
  tap(t, at({0, 150}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"row", "behind"}));

  const auto list = UiDrawList::Build(t.scene());
  // The row was added last and so is drawn last. std::get throws if that command is not an image.
  const auto& row = std::get<UiImageCommand>(list.back());
  ASSERT_TRUE(row.quad.clip.has_value());
  // The clip is the view's window rectangle: 400 x 200 around the centre.
  EXPECT_EQ(*row.quad.clip, (Rect{340, 860, 400, 200}));
}

TEST(UiEvent, ACopiedButtonTintsItsOwnImageAndStartsWithoutListeners) {
  TestEngine t;
  std::vector<std::string> clicks;
  GameObject* root = canvas();
  Button* original = button("template", root, {-300, 0}, {100, 100}, clicks);
  // Set by hand so that the template holds a pointer to its own image. The copy has to point at
  // its own image instead, or pressing it would tint the template.
  original->targetGraphic = original->gameObject()->GetComponent<Image>();
  GameObject* copy = GameObject::Instantiate(*original->gameObject(), &root->transform());
  copy->GetComponent<RectTransform>()->setAnchoredPosition({300, 0});
  auto* copied = copy->GetComponent<Button>();
  EXPECT_EQ(copied->onClick.listenerCount(), 0);
  copied->onClick.AddListener([&] { clicks.push_back("copy"); });

  t.platform().pointerDown(at({300, 0}));
  t.step();
  t.step();
  EXPECT_EQ(copy->GetComponent<Image>()->tint(), copied->colors.pressedColor);
  // The template was not touched, so its image keeps the plain white tint.
  EXPECT_EQ(original->gameObject()->GetComponent<Image>()->tint(), Color::white());
  t.platform().pointerUp(at({300, 0}));
  t.step();
  EXPECT_EQ(clicks, std::vector<std::string>{"copy"});
}
