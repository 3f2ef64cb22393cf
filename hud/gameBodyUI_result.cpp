// The result window: a won level, a won rainbow level, a loss with its revive offer, the offer
// declined and the pause; the stars with their fly-in, the daily star progress and the buttons.
#include <algorithm>
#include <cstdlib>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "hud/StarEffect.h"
#include "hud/UIAddStarCon.h"
#include "hud/gameBodyUI.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIShuoMingCon.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"
#include "util/Fun.h"

namespace {
// A missing field reads as 0, as does text that is no number, so a win opened with an empty list
// is handled as level 0 with no stars gained.
int number(const std::vector<std::string>& data, size_t index) {
  return index < data.size() ? std::atoi(data[index].c_str()) : 0;
}
void show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
CAnalytics* analytics() {
  return gameRoot::inst ? gameRoot::inst->analytic.get() : nullptr;
}
int baseLevels() {
  return gameRoot::inst ? gameRoot::inst->gameDateXml.m_nBaseMaxMap : 0;
}
}  // namespace

UIWindow* gameBodyUI::resultWindow() const {
  GameObject* window = oResultUI.get();
  if (!window) return nullptr;
  UIWindow* frame = window->GetComponent<UIWindow>();
  return frame ? frame : window->AddComponent<UIWindow>();
}

// The go-on button serves both the pause and a won level; OnStartLastLevel tells them apart by
// nOpenType. Declining the revive reopens the same window as type 4 instead of closing it.
void gameBodyUI::WireResultButtons() {
  UIClick::On(zjmbut.get(), [this] { OnCallBackMainui(); });
  UIClick::On(xygbut.get(), [this] { OnStartLastLevel(); });
  UIClick::On(cxyxbut.get(), [this] { OnAginGame(); });
  UIClick::On(oAdsBut.get(), [this] { OnAdsReviveEvent(); });
  UIClick::On(oNoThanksBut.get(), [this] { OnPlayResultUI(4); });
  UIClick::On(bFreeVideoBut.get(), [this] { OnFreeVideoEvent(); });
  UIClick::On(bToDayBut.get(), [] {
    if (UICanvasCon::inst) UICanvasCon::inst->OpenStarRewardWin(1);
  });
  UIClick::On(bButtonButtle.get(), [] {
    if (UICanvasCon::inst) UICanvasCon::inst->OpenButtleWin();
  });
  if (UIWindow* frame = resultWindow()) frame->onBack = [this] { OnBackInResult(); };
}

// The back key answers what the window offers: the pause resumes, the revive offer is declined;
// a decided level waits for one of its buttons.
void gameBodyUI::OnBackInResult() {
  // Type 1 also stands for a loss without an offer; oFuHuo is hidden then, so the back key does
  // nothing.
  if (nOpenType == 2) {
    OnStartLastLevel();
  } else if (nOpenType == 1 && oFuHuo && oFuHuo->activeSelf()) {
    OnPlayResultUI(4);
  }
}

void gameBodyUI::SetGoOn(bool active, int labelId) {
  UIClick::SetInteractable(xygbut.get(), active);
  if (tButText) {
    tButText->text = Language::GetLang(labelId);
    tButText->color = Color{1, 1, 1, active ? 1.0f : 0.05f};
  }
}

// Go-on is open only below the last base level: with baseLevels() at 200, level 199 can go on and
// level 200 cannot. Replay is locked here; a normal win unlocks it afterwards while a star is
// still missing, a rainbow win leaves it locked.
void gameBodyUI::ShowWonButtons(int labelId) {
  show(zjmbut, true);
  show(cxyxbut, true);
  show(xygbut, true);
  const int level = mapXmlData ? mapXmlData->id : 0;
  SetGoOn(level < baseLevels(), labelId);
  UIClick::SetInteractable(cxyxbut.get(), false);
}

void gameBodyUI::ShowHeldButtons() {
  show(zjmbut, true);
  show(xygbut, true);
  show(cxyxbut, true);
  SetGoOn(false, 1005);
}

void gameBodyUI::HoldPlay() {
  if (GameContrl::inst) GameContrl::inst->nStartGame = 2;
}

// A decided level no longer counts as being played, so the timed save may run while the
// player looks at the result; the next level or the replay marks the level as played again.
void gameBodyUI::EndLevelForSave() {
  if (hero) hero->InGameing(false);
}

void gameBodyUI::ShowClaimLabel(bool shown, int textId) {
  if (tToDayDjlq) {
    tToDayDjlq->text = Language::GetLang(textId);
    tToDayDjlq->gameObject()->SetActive(shown);
  }
  show(oJdObj, !shown);
}

// m_nAddStarFlag is the count on screen, not the stored one: it starts from the record here, and
// PlayAddStarEffect steps it. With more than two entries in szStarRewardData, text 1009 takes the
// place of the count.
void gameBodyUI::SetDailyProgress() {
  if (!hero) return;
  if (hero->userData.szStarRewardData.size() > 2) {
    ShowClaimLabel(true, 1009);
    return;
  }
  m_nAddStarFlag = hero->userData.m_nNowDayStarNum;
  ShowDailyCount();
}

bool gameBodyUI::DailyCountReachesNextTier() const {
  const int need = hero ? hero->GetNextReward() : 0;
  // A need of 0, as without a hero, must not pass as reached, or a count of 0 would already show
  // the claim.
  return need > 0 && m_nAddStarFlag >= need;
}

// A count that reached the next tier's need shows the claim instead: "4 /3" reads as broken.
void gameBodyUI::ShowDailyCount() {
  if (tToDayNowJinDu) tToDayNowJinDu->text = std::to_string(m_nAddStarFlag);
  if (tToDayJinDu && hero) tToDayJinDu->text = "/" + std::to_string(hero->GetNextReward());
  ShowClaimLabel(DailyCountReachesNextTier(), 9007);
}

void gameBodyUI::StartStarGlow() {
  GameObject* glow = oToDayEffect.get();
  // A running pulse means the glow is already on; starting again would put a second pair of
  // looping tweens on the same transform.
  if (!glow || m_starGlowPulse.IsActive()) return;
  glow->SetActive(true);
  m_starGlowPulse =
      Tween::Scale(glow->transform(), Vector3(1.1f), 0.5f).SetLoops(-1, LoopType::Yoyo);
  Transform* turned = &glow->transform();
  // One turn takes 3 s. The even speed and the equal look of 0 and 360 degrees hide the seam
  // between loops. The setter keeps a raw Transform pointer, so the tween must not outlive the
  // glow object.
  m_starGlowTurn =
      Tween::To<float>(
          [] { return 0.0f; },
          [turned](float angle) { turned->setLocalEulerAngles(Vector3(0, 0, -angle)); }, 360.0f, 3)
          .SetEase(Ease::Linear)
          .SetLoops(-1)
          .SetTarget(glow);
}

// The tweens are killed before the reset, or their next step would overwrite it. Without the
// reset, the next pulse would start from whatever scale this one stopped at.
void gameBodyUI::StopStarGlow() {
  m_starGlowPulse.Kill();
  m_starGlowTurn.Kill();
  if (GameObject* glow = oToDayEffect.get()) {
    glow->transform().setLocalScale(Vector3(1));
    glow->transform().setLocalEulerAngles(Vector3(0));
    glow->SetActive(false);
  }
}

// Each call first clears what an earlier type may have left: panels, glow, shortcut and button
// locks. The switch then turns on what its type needs, and the window itself is shown last, once
// its content is set.
void gameBodyUI::OnPlayResultUI(int nType, const std::vector<std::string>& szData) {
  if (UIShuoMingCon::inst) UIShuoMingCon::inst->OnCloseWin();
  show(oFuHuo, false);
  show(oJieSuan, false);
  show(oRewardUI, false);
  StopStarGlow();
  ShowButtleShortcut(false);
  if (bToDayBut) {
    // Wide screens get a smaller daily button: 768 x 1024 gives 0.75 and scale 0.7, 1080 x 1920
    // gives 0.56 and scale 1. A height of 0 skips the division.
    const float ratio = Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 0;
    bToDayBut->transform().setLocalScale(Vector3(ratio >= 0.7f ? 0.7f : 1.0f));
  }
  // Taken before the switch adds the won stars, so the shown count starts from the old value and
  // can rise star by star in PlayAddStarEffect.
  SetDailyProgress();
  UIClick::SetInteractable(cxyxbut.get(), true);
  UIClick::SetInteractable(xygbut.get(), true);
  m_speedTween.Kill();
  if (addspeedIcon) addspeedIcon->gameObject()->SetActive(false);
  if (tButText) tButText->color = Color::white();
  show(bFreeVideoBut, false);
  nOpenType = nType;
  switch (nType) {
    case 0: {
      ShowWonButtons(1005);
      // Fields of a win: 0 is the level, 2 the best score, 3 the stars gained, 4 the score whose
      // stars are lit from the start.
      const int level = number(szData, 0);
      const int gained = number(szData, 3);
      const int best = number(szData, 2);
      if (tNowLevelTxt) tNowLevelTxt->text = Language::GetLang(3014, level);
      show(oJieSuan, true);
      UIClick::SetInteractable(cxyxbut.get(), StarLevel(best) < 3);
      if (gained > 0 && hero) hero->AddStarNum(gained);
      // Hidden before ResultStarNum, which shows the list at once when no star was gained; the
      // other order would hide it again.
      show(oResultList, false);
      ResultStarNum(number(szData, 4), gained, best);
      EndLevelForSave();
      break;
    }
    case 1:
      // Empty data makes this the revive offer, which replaces the usual three buttons; any data
      // makes it a plain loss. Only the plain loss ends the level for the save, since a revive can
      // still continue it.
      if (szData.empty()) {
        show(zjmbut, false);
        show(xygbut, false);
        show(cxyxbut, false);
        m_revivePulse = true;
        m_pulseDur = 0;
        m_pulseUp = true;
        show(oFuHuo, true);
        show(oResultList, true);
      } else {
        ShowHeldButtons();
        HoldPlay();
        show(oResultList, true);
        EndLevelForSave();
      }
      if (oAdsBut) oAdsBut->transform().setLocalScale(Vector3(1));
      break;
    case 2:
      show(zjmbut, true);
      show(xygbut, true);
      show(cxyxbut, true);
      SetGoOn(true, 1005);
      show(oResultList, true);
      ShowButtleShortcut(true);
      HoldPlay();
      break;
    case 4:
      m_revivePulse = false;
      ShowHeldButtons();
      show(oResultList, true);
      ShowButtleShortcut(true);
      HoldPlay();
      EndLevelForSave();
      break;
    case 5:
      if (tRewardLevel) tRewardLevel->text = Language::GetLang(7002);
      if (szData.size() >= 3 && ItemImg) {
        ItemImg->sprite = Fun::GetSprite(szData[0]);
        if (tItemNum) tItemNum->text = szData[1];
        // The size is "width,height": "120,80" gives 120 x 80, as atof stops at the comma, and
        // "120" alone gives a square.
        const size_t comma = szData[2].find(',');
        const float w = float(std::atof(szData[2].c_str()));
        const float h =
            comma == std::string::npos ? w : float(std::atof(szData[2].c_str() + comma + 1));
        RectTransform::Of(ItemImg->gameObject())->sizeDelta = Vector2(w, h);
        show(oRewardEffect, true);
        ItemImg->gameObject()->SetActive(true);
        if (hero) hero->AddStarNum(3);
      } else {
        show(oRewardEffect, false);
        if (ItemImg) ItemImg->gameObject()->SetActive(false);
        if (tItemNum) tItemNum->text.clear();
      }
      show(oRewardUI, true);
      ShowWonButtons(1004);
      show(oResultList, true);
      // From here on this counts as a won level; OnStartLastLevel would take a type 5 for a held
      // level and resume it.
      nOpenType = 0;
      EndLevelForSave();
      break;
    default:
      break;
  }
  ShowAds();
  if (UIWindow* frame = resultWindow()) frame->ShowAtOnce();
}

void gameBodyUI::OnCloseResultUI() {
  m_revivePulse = false;
  ShowButtleShortcut(false);
  if (oStartList && oStartList->activeSelf())
    for (int n = 1; n <= 3; ++n)
      if (StarEffect* star = ResultStar(n)) star->OnStopEffect(0);
  if (UIWindow* frame = resultWindow()) frame->HideAtOnce();
}

StarEffect* gameBodyUI::ResultStar(int n) const {
  Transform* child =
      oStartList ? oStartList->transform().Find("star" + std::to_string(n)) : nullptr;
  return child ? child->gameObject()->GetComponent<StarEffect>() : nullptr;
}

int gameBodyUI::StarLevel(int nScore) const {
  return GetNowSorceStarNum(nScore);
}

// Stars up to nScore's level are lit at once and the gained ones fly in after them, 0.5 s apart.
// With one lit and two gained, star 2 starts at 0 s, star 3 at 0.5 s, and the buttons follow at
// 1.5 s.
void gameBodyUI::ResultStarNum(int nScore, int nAddStarNum, int nHighSorce) {
  const int lit = StarLevel(nScore);
  for (int n = 1; n <= 3; ++n)
    if (StarEffect* star = ResultStar(n)) {
      star->OnStopEffect(0);
      star->SetLit(n <= lit);
    }
  // Marks a best score of exactly two stars, the one case in which DealyShowResultBut may offer
  // the extra star.
  nNowDoubleStar = StarLevel(nHighSorce) == 2 ? 1 : 0;
  if (nAddStarNum <= 0) DealyShowResultBut();
  int k = 0;
  for (int n = lit + 1; n <= std::min(3, lit + nAddStarNum); ++n) {
    StarEffect* star = ResultStar(n);
    if (!star) continue;
    star->SetLit(false);
    star->OnPlayEffect(oResultUI.get(), k * 0.5f);
    ++k;
  }
  if (k > 0) {
    CancelInvoke("DealyShowResultBut");
    Invoke("DealyShowResultBut", k * 0.5f + 0.5f, [this] { DealyShowResultBut(); });
  }
  show(oStartList, true);
}

void gameBodyUI::DealyShowResultBut() {
  nIsOpenAddStar = 0;
  if (nNowDoubleStar == 1 && hero) {
    int& group = hero->userData.m_nABTest;
    if (group <= 2) {
      // A group of 2 or less counts as not drawn yet. The upper bound is excluded, so the draw
      // gives 3 or 4, and storing it keeps later results from drawing again.
      group = Random::Range(3, 5);
      if (CAnalytics* a = analytics()) a->WriteSingleAttrib("m_nABTest", group);
    }
    if (group == 4 && Random::Range(1, 101) <= 50 && uiAddStarCon) {
      uiAddStarCon->OpenUI(hero);
      nIsOpenAddStar = 1;
    }
  }
  show(oResultList, true);
  // Runs last because it reads nIsOpenAddStar, which keeps the reward window from opening on top
  // of the extra-star offer.
  CheckToDayStarEffect();
}

void gameBodyUI::CheckToDayStarEffect() {
  if (!hero) return;
  if (hero->userData.szStarRewardData.size() > 2 || hero->CheckGetStarReward() == 0) {
    StopStarGlow();
    SetDailyProgress();
    return;
  }
  // A tier can be claimed: the claim label replaces the progress.
  StartStarGlow();
  ShowClaimLabel(true, 9007);
  UserData& record = hero->userData;
  if (nIsOpenAddStar == 0 && record.m_nFristAutoOpenStarWin == 0 && UICanvasCon::inst) {
    UICanvasCon::inst->OpenStarRewardWin(0);
    record.m_nFristAutoOpenStarWin = 1;
  }
}

// Steps the shown count by one, up to TodayStarTop(). With a need of 3 and a count of 2, the "2"
// grows to double size, turns into "3" at the peak and shrinks back; only then does ShowDailyCount
// put the claim in its place.
void gameBodyUI::PlayAddStarEffect() {
  if (!hero) return;
  if (hero->userData.szStarRewardData.size() > 2) {
    SetDailyProgress();
    return;
  }
  // Read before the count changes: if the claim is already up, there is no number on screen to
  // animate.
  const bool claimShown = DailyCountReachesNextTier();
  m_nAddStarFlag = std::min(m_nAddStarFlag + 1, hero->TodayStarTop());
  Text* label = tToDayNowJinDu.get();
  if (claimShown || !label) {
    ShowDailyCount();
    return;
  }
  ShowClaimLabel(false, 9007);
  Tween::Scale(label->transform(), Vector3(2), 0.1f).OnComplete([this] {
    Text* now = tToDayNowJinDu.get();
    if (!now) return;
    now->text = std::to_string(m_nAddStarFlag);
    Tween::Scale(now->transform(), Vector3(1), 0.1f).OnComplete([this] { ShowDailyCount(); });
  });
}

// Raises the level to three stars: its record gets the three-star score, one star is added and
// star 3 flies in. Replay is locked as no star is left to win, and the daily check waits 1 s to
// leave time for the flight.
void gameBodyUI::AdsAddStarEffect() {
  if (!hero || !mapXmlData || !mapBaseXmlDict) return;
  LevelData& result = hero->userData.GuanKaDicts[mapXmlData->id];
  result.score = mapBaseXmlDict->nTriStar;
  hero->AddStarNum(1);
  if (StarEffect* third = ResultStar(3)) {
    third->SetLit(false);
    third->OnPlayEffect(oResultUI.get(), 0);
  }
  UIClick::SetInteractable(cxyxbut.get(), false);
  CancelInvoke("CheckToDayStarEffect");
  Invoke("CheckToDayStarEffect", 1, [this] { CheckToDayStarEffect(); });
}

void gameBodyUI::OnCallBackMainui() {
  GameContrl* game = GameContrl::inst;
  if (!game) return;
  // Read before ClearGameBody, so the report does not depend on what the clearing resets.
  const int level = game->m_nGameLevel;
  ClearGameBody();
  if (CAnalytics* a = analytics()) a->analyticDead(level, 2);
  game->OnCallBackMainUI();
}

void gameBodyUI::OnStartLastLevel() {
  GameContrl* game = GameContrl::inst;
  OnCloseResultUI();
  if (!game) return;
  // Any type but 0 is a held level, so play resumes where it stopped; a won level is cleared and
  // left through the main UI callback.
  if (nOpenType != 0) {
    game->nStartGame = 1;
    return;
  }
  if (hero) hero->CheckTryButtle();
  ClearGameBody();
  game->OnCallBackMainUI();
}

void gameBodyUI::OnAginGame() {
  if (hero) hero->CheckTryButtle();
  OnCloseResultUI();
  ClearGameBody();
  if (GameContrl::inst) GameContrl::inst->OnAginGame();
}

void gameBodyUI::OnAdsReviveEvent() {
  // Locked until the outcome arrives, so a second tap cannot ask for another video;
  // OnLookVideoBack unlocks it.
  UIClick::SetInteractable(oAdsBut.get(), false);
  OnLookVideo(2, 0);
}

// The revive button swells to 1.1 and back, 0.5 s each way, while the offer shows.
void gameBodyUI::StepRevivePulse() {
  if (!m_revivePulse || !oAdsBut) return;
  m_pulseDur += Time::deltaTime();
  // Half way through a swing, at 0.25 s, k is 0.5 and the scale 1.05 in either direction. The cap
  // keeps a long frame from passing 1.1 or falling below 1.
  const float k = std::min(1.0f, m_pulseDur / 0.5f);
  const float scale = m_pulseUp ? 1 + 0.1f * k : 1.1f - 0.1f * k;
  oAdsBut->transform().setLocalScale(Vector3(scale));
  if (k >= 1) {
    m_pulseDur = 0;
    m_pulseUp = !m_pulseUp;
  }
}
