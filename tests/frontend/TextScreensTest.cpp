// Every shipped language on the screens a player sees, in the window's own fonts: a label whose
// text runs longer than its box shrinks (or, one line, shows over its edges) but loses no word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/platform/SystemLocale.h"
#include "engine/ui/Text.h"
#include "hud/gameBodyUI.h"
#include "hud/msgBoxEffect.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UISetupUI.h"
#include "lobby/UIShuoMingCon.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIStore.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "tests/frontend/HeldLanguage.h"
#include "tests/frontend/WindowGame.h"

namespace {
// A line break in the layout may swallow the space it falls on, so texts are compared without
// white space.
std::string withoutSpaces(std::string text) {
  // The unsigned char parameter matters: isspace is undefined for negative values, which the UTF-8
  // bytes of Russian or Japanese text become where char is signed.
  text.erase(std::remove_if(text.begin(), text.end(),
                            [](unsigned char c) { return std::isspace(c) != 0; }),
             text.end());
  return text;
}

// The label's text when its layout leaves part of it out, else "".
std::string cut(const Text& label) {
  // Joins what the label was given and what the layout placed. The run "Buy now" placed as "Buy"
  // and "now" gives "Buynow" on both sides, so the result is ""; with only "Buy" placed, the whole
  // "Buy now" comes back.
  std::string whole, shown;
  for (const RichRun& run : label.runs()) whole += run.text;
  for (const TextPiece& piece : label.layout().pieces) shown += piece.text;
  return withoutSpaces(whole) == withoutSpaces(shown) ? "" : whole;
}

void expectWhole(WindowGame& w, const char* screen, GameObject* root) {
  // Gives a window that was just opened time to finish opening before its labels are read.
  w.advance(0.4);
  for (const Text* label : root->GetComponentsInChildren<Text>(false))
    if (label->gameObject()->activeInHierarchy() && !label->text.empty()) {
      // Comparing with "" instead of testing a bool makes a failure print the full text that was
      // cut.
      EXPECT_EQ(cut(*label), "") << screen << ", label " << label->gameObject()->name;
    }
}

class TextScreens : public ::testing::TestWithParam<SystemLanguage> {};
}  // namespace

TEST_P(TextScreens, EveryShownTextReadsWhole) {
  // Held for the whole test: starting the level boots the game again.
  const HeldLanguage held(GetParam());
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_TRUE(w.boot(scene));
  // Kept by value: the level start boots the game again, and the language after it is compared
  // with this one.
  const std::string lang = globalData::lang;
  SCOPED_TRACE(lang);
  NetLiving& hero = *scene.root->HeroPlayer;

  expectWhole(w, "lobby", mainUI::inst->gameObject());
  UIStore::inst->OnShowStore(&hero, 1);
  expectWhole(w, "shop", UIStore::inst->gameObject());
  UIStore::inst->onClose();
  UISetupUI::inst->OpenUI(&hero);
  expectWhole(w, "settings", UISetupUI::inst->gameObject());
  UIShuoMingCon::inst->OpenUI(&hero);
  expectWhole(w, "instructions", UIShuoMingCon::inst->gameObject());
  UIShuoMingCon::inst->OnCloseWin();
  UICanvasCon::inst->OpenStarRewardWin(0);
  expectWhole(w, "star reward", UICanvasCon::inst->uiStarRewardCon->gameObject());
  UICanvasCon::inst->OpenStarRewardWin(0);
  UICanvasCon::inst->OpenButtleShowWin(*scene.root->mapShowButtleDateDict.find(18), "buttlewin");
  expectWhole(w, "skin window", UIButtleWinCon::inst->gameObject());
  UIButtleWinCon::inst->onUIClose();
  w.advance(0.4);

  // startLevelOne() boots once more and replaces the scene, so the hero above belongs to the
  // earlier one and the HUD is looked up only after this call.
  ASSERT_NE(w.startLevelOne(scene), nullptr);
  ASSERT_EQ(globalData::lang, lang) << "the level's screens would be checked in another language";
  gameBodyUI& hud = *gameBodyUI::inst;
  hud.OnCloseGuideEvent();
  expectWhole(w, "level", hud.gameObject());
  // The props bar's floating messages: one line on the screen, not past its edges.
  for (const std::string& text : {Language::GetLang(7003), Language::GetLang(1006, 28)}) {
    UICanvasCon::inst->Msg(text);
    w.advance(0.05);
    // The first message may still be floating when the second is sent, so the one meant is picked
    // by its text.
    for (const msgBoxEffect* m :
         UICanvasCon::inst->oCenterMsgList->GetComponentsInChildren<msgBoxEffect>())
      if (m->running() && m->tMsg->text == text) {
        EXPECT_TRUE(m->tMsg->layout().fits) << "message \"" << text << "\" runs off the screen";
      }
  }
  // The words name the screen in a failure; the number is the mode handed to OnPlayResultUI().
  for (const auto& [screen, mode] : {std::pair{"pause", 2}, {"revive offer", 1}, {"declined", 4}}) {
    hud.OnPlayResultUI(mode);
    expectWhole(w, screen, hud.gameObject());
  }
}

// Each language becomes a test of its own, with its own window and data folder.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextScreens,
    ::testing::Values(SystemLanguage::English, SystemLanguage::German, SystemLanguage::French,
                      SystemLanguage::Spanish, SystemLanguage::Italian, SystemLanguage::Portuguese,
                      SystemLanguage::Russian, SystemLanguage::Japanese, SystemLanguage::Korean,
                      SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional));
