// The confirmation window on the window fixture: buttons by the labels given, OK keeping the
// window open with a warning, cancel and close.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIWindow.h"
#include "lobby/UIYesNo.h"
#include "tests/support/WindowFixture.h"

namespace {
constexpr int kNoButton = 2, kOkButton = 4, kCloseButton = 6;
float xOf(GameObject* go) {
  return RectTransform::Of(go)->anchoredPosition().x;
}
}  // namespace

TEST(UIYesNo, ShowsTheButtonsThatHaveLabels) {
  WindowFixture f;
  UIYesNo& box = *f.canvas->uiYesno;
  UIGameObjList& list = *box.gameObject()->GetComponent<UIGameObjList>();
  // The arguments are title, text, OK label and callback, No label and callback, then the string
  // handed to the callbacks. An empty label hides its button.
  box.OnShowMsg("Title", "Sure?", "OK", nullptr, "", nullptr, "");
  EXPECT_TRUE(box.gameObject()->activeSelf()) << "shown at once";
  EXPECT_TRUE(list.Get_GameObj(kOkButton)->activeSelf());
  EXPECT_FALSE(list.Get_GameObj(kNoButton)->activeSelf());
  EXPECT_FLOAT_EQ(xOf(list.Get_GameObj(kOkButton)), 0);
  EXPECT_EQ(list.Get<Text>(0)->text, "Title");

  box.OnShowMsg("Title", "Sure?", "OK", nullptr, "No", nullptr, "");
  // With both labels the buttons stand 230 either side of the centre; a lone one is centred.
  EXPECT_FLOAT_EQ(xOf(list.Get_GameObj(kOkButton)), 230);
  EXPECT_FLOAT_EQ(xOf(list.Get_GameObj(kNoButton)), -230);
  // The same window is reused, so No has to move back from -230 to 0 and OK has to be hidden
  // again.
  box.OnShowMsg("Title", "Sure?", "", nullptr, "No", nullptr, "");
  EXPECT_FALSE(list.Get_GameObj(kOkButton)->activeSelf());
  EXPECT_FLOAT_EQ(xOf(list.Get_GameObj(kNoButton)), 0);
}

TEST(UIYesNo, OkWarnsOrClosesCancelAndCloseHide) {
  WindowFixture f;
  UIYesNo& box = *f.canvas->uiYesno;
  UIGameObjList& list = *box.gameObject()->GetComponent<UIGameObjList>();
  std::vector<std::string> calls;
  // Captured by reference in `ok`, so changing it below changes what the next press returns: a
  // non-empty string is shown as a warning, an empty one closes the window.
  std::string answer = "not enough diamonds";
  const auto ok = [&](const std::string& p) {
    calls.push_back("ok " + p);
    return answer;
  };
  const auto no = [&](const std::string& p) { calls.push_back("no " + p); };

  box.OnShowMsg("Buy", "Buy it?", "OK", ok, "No", no, "17");
  f.clickControl(list, kOkButton);
  EXPECT_TRUE(box.gameObject()->activeSelf()) << "a warning keeps the window open";
  EXPECT_EQ(box.tMsg->text, "not enough diamonds");
  answer = "";
  // The second press on the same message runs the callback again with the same "17", hence two
  // equal entries in the expected calls.
  f.clickControl(list, kOkButton);
  EXPECT_FALSE(box.gameObject()->activeSelf());

  // Each showing passes a new string, so the recorded calls tell which one they came from.
  box.OnShowMsg("Buy", "Buy it?", "OK", ok, "No", no, "18");
  f.clickControl(list, kNoButton);
  EXPECT_FALSE(box.gameObject()->activeSelf());
  box.OnShowMsg("Buy", "Buy it?", "OK", ok, "No", no, "19");
  // Close hides the window without running either callback, unlike the No button, so "19" leaves
  // no entry.
  f.clickControl(list, kCloseButton);
  EXPECT_FALSE(box.gameObject()->activeSelf());
  box.OnShowMsg("Buy", "Buy it?", "OK", ok, "No", no, "20");
  f.pressBack();
  EXPECT_FALSE(box.gameObject()->activeSelf()) << "the back key is the close button";
  // Neither "19" nor "20" appears: the close button and the back key call neither `ok` nor `no`.
  EXPECT_EQ(calls, (std::vector<std::string>{"ok 17", "ok 17", "no 18"}));
}
