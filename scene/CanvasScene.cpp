/*
 * Builds the canvas that holds the game's windows and fills the numbered list through which its
 * controller finds them. Build gets each child from a local helper or another scene's builder and
 * stores most of them under a fixed number. Two separate orders matter here: creation decides what
 * draws over what, and the number decides where a part is looked up. Changing one does not change
 * the other.
 */
#include "scene/CanvasScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "hud/msgBoxEffect.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIGdprCon.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIStore.h"
#include "lobby/UIWindow.h"
#include "lobby/UIYesNo.h"
#include "lobby/adsloading.h"
#include "scene/ButtleListScene.h"
#include "scene/ButtleWinScene.h"
#include "scene/ConsentScene.h"
#include "scene/InstructionsScene.h"
#include "scene/ItemEffectScene.h"
#include "scene/SettingsScene.h"
#include "scene/ShopScene.h"
#include "scene/StarRewardScene.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
const Color kOk = Fun::StrToColor("2FB36B", 1);
const Color kNo = Fun::StrToColor("D9534F", 1);

GameObject* adLoading(GameObject* root) {
  GameObject* overlay = UiBuild::Stretched(root, "AdLoading");
  UiBuild::Dimmer(overlay, "bg", 0.5f);
  Image* mark = UiBuild::Picture(overlay, "loading", Vector2(0), Vector2(120, 120), {},
                                 Fun::StrToColor("FFE865", 1));
  mark->gameObject()->AddComponent<adsloading>();
  // Sits flush with the mark's upper edge, as 45 + 30 / 2 = 120 / 2. Being a child it follows any
  // turn of the mark, which makes the turn visible on an otherwise even square.
  UiBuild::Picture(mark->gameObject(), "notch", Vector2(0, 45), Vector2(30, 30), {},
                   Fun::StrToColor("1E2A44", 1));
  overlay->SetActive(false);
  return overlay;
}

GameObject* messageTemplate(GameObject* layer) {
  GameObject* message = UiBuild::Element(layer, "msg", Vector2(0), Vector2(900, 110));
  // Unlike the windows, a message has no indexed list: its effect component points straight at the
  // background and the label, so both must be set here.
  auto* effect = message->AddComponent<msgBoxEffect>();
  effect->bg =
      UiBuild::Picture(message, "bg", Vector2(0), Vector2(900, 110), {}, Color{0, 0, 0, 0.6f});
  // A long message (the rainbow level's props one in most languages) shrinks, not off the screen.
  effect->tMsg = UiBuild::ShrinkToFit(
      UiBuild::LabelAt(message, "text", Vector2(0), Vector2(880, 100), 60), 30);
  message->SetActive(false);
  return message;
}

UIYesNo* yesNo(GameObject* root) {
  GameObject* window = UiBuild::Stretched(root, "UIYesNo");
  UiBuild::Dimmer(window, "dim");
  GameObject* body =
      UiBuild::Picture(window, "body", Vector2(0), Vector2(860, 620), "UI/image/common/panel")
          ->gameObject();
  // Filled as title, text, nobut and its label, okbut and its label, closebtn, msg: 0 to 7 counted
  // from zero. The two answer buttons are made without a caption and get a separate label, so that
  // the label can be listed too.
  auto* list = window->AddComponent<UIGameObjList>();
  list->Add(UiBuild::LabelAt(body, "title", Vector2(0, 240), Vector2(800, 80), 56)->gameObject());
  Text* text = UiBuild::LabelAt(body, "text", Vector2(0, 60), Vector2(760, 240), 44);
  text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  list->Add(text->gameObject());
  GameObject* no = UiBuild::ButtonAt(body, "nobut", Vector2(-230, -200), Vector2(340, 110), kNo);
  list->Add(no);
  list->Add(UiBuild::Label(UiBuild::Stretched(no, "Text"), 44)->gameObject());
  GameObject* ok = UiBuild::ButtonAt(body, "okbut", Vector2(230, -200), Vector2(340, 110), kOk);
  list->Add(ok);
  list->Add(UiBuild::Label(UiBuild::Stretched(ok, "Text"), 44)->gameObject());
  list->Add(UiBuild::ButtonAt(body, "closebtn", Vector2(390, 270), Vector2(80, 80), kNo, "X"));
  // Fills the strip from -120 to -60, right under the text, which ends at 60 - 120 = -60, and
  // above the buttons, whose tops are at -145.
  Text* warning = UiBuild::LabelAt(body, "msg", Vector2(0, -90), Vector2(760, 60), 36);
  warning->color = Fun::StrToColor("FF6060", 1);
  list->Add(warning->gameObject());
  auto* frame = window->AddComponent<UIWindow>();
  frame->oBody = body;
  // Hidden before the controller is added, so the controller wakes when the window is first shown
  // and not in the middle of the build.
  window->SetActive(false);
  return window->AddComponent<UIYesNo>();
}

// Covers the board while the game boots; the boot hides it at login.
GameObject* logo(GameObject* root, GameObject*& image) {
  // Returns the cover and passes the picture on it back through `image`, as the root lists both.
  GameObject* cover = UiBuild::Stretched(root, "logo");
  cover->AddComponent<Image>()->color = Fun::StrToColor("10182B", 1);
  image = UiBuild::Picture(cover, "lograw", Vector2(0, 200), Vector2(600, 300))->gameObject();
  UiBuild::LabelAt(cover, "title", Vector2(0, -100), Vector2(900, 160), 110, "Brick Volley");
  return cover;
}
}  // namespace

UICanvasCon* CanvasScene::Build() {
  GameObject* root = UiBuild::ScreenCanvas("UICanvas", 50);
  auto* list = root->AddComponent<UIGameObjList>();
  // Sized up front because the numbers are filled out of order, starting with 3. The two lists
  // keep the same length. Numbers 0, 4, 5, 9 and 13 are not filled in this method, and the
  // settings and instructions windows get no number.
  list->gameobjs.resize(18);
  list->gameobjname.resize(18);
  list->Set_GameObj(3, adLoading(root));
  // Later windows draw over earlier ones: the consent window over the settings (which can open
  // it), the skin window over the list, the shop over both (a skin short of diamonds opens it),
  // the confirmation over the shop.
  SettingsScene::Build(root);
  InstructionsScene::Build(root);
  list->Set_GameObj(16, ConsentScene::Build(root)->gameObject());
  list->Set_GameObj(15, ButtleListScene::Build(root)->gameObject());
  list->Set_GameObj(14, ButtleWinScene::Build(root)->gameObject());
  list->Set_GameObj(12, StarRewardScene::Build(root)->gameObject());
  list->Set_GameObj(6, ShopScene::Build(root)->gameObject());
  list->Set_GameObj(7, yesNo(root)->gameObject());
  list->Set_GameObj(8, ItemEffectScene::Build(root)->gameObject());
  // Made after the windows, so messages draw over them. The template under 10 is a child of this
  // layer, which is listed itself under 11.
  GameObject* messages = UiBuild::Stretched(root, "CenterMsgList");
  list->Set_GameObj(10, messageTemplate(messages));
  list->Set_GameObj(11, messages);
  list->Set_GameObj(17, UiBuild::Stretched(root, "MainMoveStarList"));
  // Set by logo() through its reference parameter, so 2 can be stored only after the call for 1.
  // The cover is made last to draw over the other children.
  GameObject* image = nullptr;
  list->Set_GameObj(1, logo(root, image));
  list->Set_GameObj(2, image);
  // Added once the numbers are filled, so the controller finds its parts however early it reads
  // them.
  return root->AddComponent<UICanvasCon>();
}
