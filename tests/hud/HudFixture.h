#pragma once
// A booted game with the desktop ads stand-in installed, for the overlay's tests: levels started
// as the lobby starts them, the result window's controls clicked as a player clicks them, and
// the centre messages read back.
#include <string>

#include "engine/ui/Text.h"
#include "hud/msgBoxEffect.h"
#include "lobby/UICanvasCon.h"
#include "profile/NetLiving.h"
#include "services/DesktopSdk.h"
#include "tests/gameplay/BoardFixture.h"
#include "tests/support/WindowFixture.h"

struct HudFixture : BoardFixture {
  DesktopSdk* sdk = nullptr;

  HudFixture()
      : sdk(&static_cast<DesktopSdk&>(NativeSdk::install(std::make_unique<DesktopSdk>()))) {}

  NetLiving& hero() { return *play.root().HeroPlayer; }
  void click(const Ref<GameObject>& go) { window_test::click(t, go.get()); }
  /// The text of the newest centre message still showing, or "".
  std::string lastMessage() const {
    std::string text;
    if (UICanvasCon::inst && UICanvasCon::inst->oCenterMsgList)
      for (msgBoxEffect* m :
           UICanvasCon::inst->oCenterMsgList->GetComponentsInChildren<msgBoxEffect>())
        if (m->running() && m->tMsg) text = m->tMsg->text;
    return text;
  }
};
