// Every shipped language on the screens a player sees, in the window's own fonts: a label whose
// text runs longer than its box shrinks (or, one line, shows over its edges) but loses no word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/platform/SystemLocale.h"
#include "engine/ui/Text.h"
#include "hud/gameBodyUI.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UISetupUI.h"
#include "lobby/UIShuoMingCon.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIStore.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "tests/frontend/WindowGame.h"

namespace {
std::string withoutSpaces(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(),
                            [](unsigned char c) { return std::isspace(c) != 0; }),
             text.end());
  return text;
}

// The label's text when its layout leaves part of it out, else "".
std::string cut(const Text& label) {
  std::string whole, shown;
  for (const RichRun& run : label.runs()) whole += run.text;
  for (const TextPiece& piece : label.layout().pieces) shown += piece.text;
  return withoutSpaces(whole) == withoutSpaces(shown) ? "" : whole;
}

void expectWhole(WindowGame& w, const char* screen, GameObject* root) {
  w.advance(0.4);
  for (const Text* label : root->GetComponentsInChildren<Text>(false))
    if (label->gameObject()->activeInHierarchy() && !label->text.empty())
      EXPECT_EQ(cut(*label), "") << screen << ", label " << label->gameObject()->name;
}

class TextScreens : public ::testing::TestWithParam<SystemLanguage> {};
}  // namespace

TEST_P(TextScreens, EveryShownTextReadsWhole) {
  SystemLocale::setLanguage(GetParam());
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  const bool booted = w.boot(scene);
  SystemLocale::useDeviceLanguage();
  ASSERT_TRUE(booted);
  SCOPED_TRACE(globalData::lang);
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

  w.startLevelOne(scene);
  gameBodyUI& hud = *gameBodyUI::inst;
  hud.OnCloseGuideEvent();
  expectWhole(w, "level", hud.gameObject());
  for (const auto& [screen, mode] : {std::pair{"pause", 2}, {"revive offer", 1}, {"declined", 4}}) {
    hud.OnPlayResultUI(mode);
    expectWhole(w, screen, hud.gameObject());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextScreens,
                         ::testing::Values(SystemLanguage::English, SystemLanguage::German,
                                           SystemLanguage::French, SystemLanguage::Spanish,
                                           SystemLanguage::Italian, SystemLanguage::Russian,
                                           SystemLanguage::Japanese, SystemLanguage::Korean,
                                           SystemLanguage::ChineseSimplified,
                                           SystemLanguage::ChineseTraditional));
