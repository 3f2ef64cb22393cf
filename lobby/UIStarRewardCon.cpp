/*
 * Works out which daily star tiers the player has reached but not taken, and pays them out after a
 * rewarded video. OnShowWin wires the controls once and opens the window; onOpened then calls
 * UpdateShowUi, which rebuilds szNowReward and szNowRewardList from the player's record. The
 * video's answer comes back through the CNorvik receiver to OnLookVideoBack, and AddStarReward
 * pays from those two lists, marks the tiers as taken and redraws. Update drives the countdown,
 * the bar animation and the repeated video check. With either list empty, nothing can be taken.
 */
#include "lobby/UIStarRewardCon.h"

#include <algorithm>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "hud/gameBodyUI.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "services/AdsManager.h"
#include "services/CAnalytics.h"
#include "services/CNorvik.h"
#include "util/Fun.h"

namespace {
// Positions in the window's UIGameObjList, so the order must match that list. From kTierIcon1 the
// icons and amounts of the three tiers alternate (7 to 12); the needed stars stand at 22, 24 and
// 26, the marks at 28, 29 and 30.
enum Entry {
  kTitle,
  kClose,
  kBody,
  kHelp,
  kLabel,
  kStarMsg,
  kFill,
  kTierIcon1,
  kStarsLabel = 13,
  kNowStar = 15,
  kTime,
  kGet,
  kGetText,
  kVideoGet,
  kVideoImage,
  kVideoText,
  kTierNeed1,
  kTierMark1 = 28,
};
constexpr int kVideoType = 5;
constexpr float kBarWidth = 840;
// Seconds between two video availability checks while rewards wait.
constexpr float kVideoCheckEvery = 2;
constexpr float kDimmed = 0.3f;

const std::vector<int32_t>& tierList(const starRewardXML& row, int tier) {
  return tier == 1 ? row.szReward_1 : tier == 2 ? row.szReward_2 : row.szReward_3;
}
// A short or empty table row reads as 0 instead of running past its end. In a tier list, entry 0
// is the stars needed, 1 the item id and 2 the amount.
int item(const std::vector<int32_t>& list, size_t n) {
  return n < list.size() ? list[n] : 0;
}
// Replaces the whole colour with white at the given alpha, so any other tint is lost.
void setAlpha(Graphic* graphic, float alpha) {
  if (graphic) graphic->color = Fun::StrToColor("ffffff", alpha);
}
CAnalytics* analytic() {
  return gameRoot::inst ? gameRoot::inst->analytic.get() : nullptr;
}
}  // namespace

UIWindow* UIStarRewardCon::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  return w ? w : gameObject()->AddComponent<UIWindow>();
}

bool UIStarRewardCon::isShown() const {
  return gameObject()->activeSelf();
}

void UIStarRewardCon::OnStart() {
  if (bLoad) return;
  bLoad = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  Text* title = list->Get<Text>(kTitle);
  if (title) title->text = Language::GetLang(8001);
  UIClick::On(list->Get_GameObj(kClose), [this] { onClose(); });
  if (GameObject* body = list->Get_GameObj(kBody)) window()->oBody = body;
  Text* label = list->Get<Text>(kLabel);
  if (label) label->text = Language::GetLang(8002);
  tStarMsg = list->Get<Text>(kStarMsg);
  oFill = list->Get<Image>(kFill);
  // Keeps the bar empty during the first opening, until UpdateShowUi starts the fill.
  if (oFill) oFill->fillAmount = 0;
  for (int k = 0; k < 3; ++k) {
    // For the second tier (k = 1) this reads icon 9, amount 10, needed stars 24 and mark 29.
    oTierIcon[k] = list->Get<Image>(kTierIcon1 + 2 * k);
    tTierNum[k] = list->Get<Text>(kTierIcon1 + 2 * k + 1);
    tTierNeed[k] = list->Get<Text>(kTierNeed1 + 2 * k);
    oTierMark[k] = list->Get_GameObj(kTierMark1 + k);
  }
  if (Text* stars = list->Get<Text>(kStarsLabel)) stars->text = Language::GetLang(8007);
  tNowStar = list->Get<Text>(kNowStar);
  tTime = list->Get<Text>(kTime);
  // The take button without a video stays hidden: every take goes through the video.
  bGetbtn = list->Get_GameObj(kGet);
  UIClick::On(bGetbtn.get(), [this] { AddStarReward(1); });
  if (bGetbtn) bGetbtn->SetActive(false);
  tGetText = list->Get<Text>(kGetText);
  bDoubleGetbtn = list->Get_GameObj(kVideoGet);
  UIClick::On(bDoubleGetbtn.get(), [this] { OnAdsGetReward(); });
  oDoubleImg = list->Get<Image>(kVideoImage);
  tDoubleText = list->Get<Text>(kVideoText);
  for (Text* take : {tGetText.get(), tDoubleText.get()})
    if (take) take->text = Language::GetLang(8009);
  const std::string& lang = globalData::lang;
  const auto size = [](Text* text, int fontSize) {
    if (text) text->fontSize = fontSize;
  };
  const auto buttons = [&](int fontSize) {
    size(tGetText.get(), fontSize);
    size(tDoubleText.get(), fontSize);
  };
  if (lang == "en")
    for (const Ref<Text>& amount : tTierNum) size(amount.get(), 30);
  if (lang == "fr") size(label, 38);
  if (lang == "de") size(label, 38), buttons(40);
  if (lang == "it") buttons(42);
  if (lang == "es") size(title, 40), size(label, 34), buttons(40);
  if (lang == "pt") size(title, 50);
  if (lang == "ru") size(title, 55), size(label, 40), buttons(32);
  if (lang == "ko") size(tStarMsg.get(), 44);
  window()->onOpened = [this] { UpdateShowUi(1); };
  window()->onBack = [this] { onClose(); };
  // Registered once, with the wiring. Of the three numbers in an answer only the last, the
  // outcome, is used.
  if (CNorvik* ads = CNorvik::inst)
    ads->setReceiver(
        CNorvik::Receiver::StarReward, [this](int, int, int code) { OnLookVideoBack(code); },
        [this] { return isShown(); });
}

void UIStarRewardCon::OnShowWin(NetLiving* net) {
  OnStart();
  hero = net;
  window()->OpenWindow();
}

void UIStarRewardCon::onClose() {
  if (window()->nOpenStat > 0) return;
  window()->CloseWindow();
  // With the lists empty, a late press on a take button or a late video answer grants nothing. A
  // zero fCheckTime stops the countdown.
  szNowReward.clear();
  szNowRewardList.clear();
  fCheckTime = 0;
  bFillEffect = false;
  RewardVideo = false;
}

// Runs after the opening, after a take and when the countdown ends. It redraws everything from the
// record, so it can be repeated at will; without a player or a table row for the current reward
// id, the tiers stay as they were drawn.
void UIStarRewardCon::UpdateShowUi(int nType) {
  if (!hero || !gameRoot::inst) return;
  hero->CheckStarReward();
  UserData& u = hero->userData;
  const starRewardXML* row = gameRoot::inst->mapStarRewardDict.find(u.m_nNowRewardID);
  if (!row) return;
  const int t1 = item(row->szReward_1, 0), t2 = item(row->szReward_2, 0);
  const int t3 = item(row->szReward_3, 0);
  const int s = u.m_nNowDayStarNum;
  if (tStarMsg) tStarMsg->text = Language::GetLang(8003, t1, t2, t3);
  // Started afresh on each call; otherwise a second refresh would add the same amounts again.
  szNowReward.clear();
  szNowRewardList.clear();
  for (int k = 1; k <= 3; ++k) {
    const std::vector<int32_t>& tier = tierList(*row, k);
    const int need = item(tier, 0), id = item(tier, 1), amount = item(tier, 2);
    Image* icon = oTierIcon[k - 1].get();
    Text* num = tTierNum[k - 1].get();
    const auto& taken = u.szStarRewardData;
    // A taken tier loses its icon, shows a text instead of its amount and stays out of both lists.
    if (std::find(taken.begin(), taken.end(), k) != taken.end()) {
      if (icon) icon->gameObject()->SetActive(false);
      if (num) num->text = Language::GetLang(8004);
      continue;
    }
    if (icon) {
      // Id 0 means diamonds. A prop id missing from the table also gets the diamond picture.
      const daojuXML* prop = id ? gameRoot::inst->dapjuXmlDict.find(id) : nullptr;
      icon->sprite = Fun::GetSprite(prop ? "UI/image/gameui/" + prop->sIcon : "UI/image/mainui/zs");
      icon->gameObject()->SetActive(true);
    }
    if (s < need) {
      if (num) num->text = "+" + std::to_string(amount);
      continue;
    }
    if (num) num->text = "<color=#00ff00>+" + std::to_string(amount) + "</color>";
    // Sums equal items so that the popup has one row for each. If tiers 1 and 2 give 2 and 1 of
    // item 3, szNowReward holds the single pair (3, 3) while szNowRewardList holds 1 and 2.
    auto same = std::find_if(szNowReward.begin(), szNowReward.end(),
                             [id](const auto& reward) { return reward.first == id; });
    if (same != szNowReward.end())
      same->second += amount;
    else
      szNowReward.emplace_back(id, amount);
    szNowRewardList.push_back(k);
    if (k != u.m_nStarRewardTypeOk) {
      u.m_nStarRewardTypeOk = k;
      if (CAnalytics* a = analytic()) a->WriteSingleAttrib("nStarRewardTypeOk", k);
    }
  }
  const int needs[] = {t1, t2, item(row->szReward_3, 0)};
  for (int k = 0; k < 3; ++k)
    if (tTierNeed[k]) tTierNeed[k]->text = std::to_string(needs[k]);
  // Places the first two marks in proportion to the third tier's need, measured from the bar's
  // centre. With needs of 10 and 30, the first mark stands at 10 / 30 * 840 - 420 = -140. The t3
  // test prevents a division by zero.
  for (int k = 0; k < 2 && t3 > 0; ++k)
    if (GameObject* mark = oTierMark[k].get())
      mark->transform().setLocalPosition(
          Vector3(float(needs[k]) / float(t3) * kBarWidth - kBarWidth / 2, 0, 0));

  // Stars beyond the last tier aren't shown: 35 of 30 reads 30, with a full bar.
  const int shown = std::min(s, t3);
  const float fill = s < 1 || t3 <= 0 ? 0.0f : float(shown) / float(t3);
  // Only an opening animates the bar, and only when there is something to fill; other refreshes
  // set it directly.
  bFillEffect = nType == 1 && fill > 0;
  fMoveEffectValue = fill;
  fFillDur = 0;
  if (oFill) oFill->fillAmount = bFillEffect ? 0 : fill;
  if (tNowStar) tNowStar->text = std::to_string(std::max(0, shown));

  // At most two tiers taken means at least one is still open today. The availability answer is
  // reset first, so that Update goes on asking if the check below finds no video.
  if (u.szStarRewardData.size() <= 2) {
    StartCountdown();
    SetTakeButtons(!szNowReward.empty());
    RewardVideo = false;
    CheckRewardVideoStat();
    return;
  }
  fCheckTime = 0;
  if (tTime) tTime->text = Language::GetLang(8011);
  SetTakeButtons(false);
  if (tDoubleText) tDoubleText->text = Language::GetLang(8009);
  // Not an answer about videos here: with all three tiers taken, it keeps Update from polling.
  RewardVideo = true;
}

void UIStarRewardCon::SetTakeButtons(bool interactable) {
  UIClick::SetInteractable(bGetbtn.get(), interactable);
  UIClick::SetInteractable(bDoubleGetbtn.get(), interactable);
  const float alpha = interactable ? 1.0f : kDimmed;
  setAlpha(tGetText.get(), alpha);
  // Enabling brightens only the plain take label. The look of the video button depends on
  // availability too, so CheckRewardVideoStat sets it right after.
  if (interactable) return;
  setAlpha(tDoubleText.get(), alpha);
  setAlpha(oDoubleImg.get(), alpha);
}

int UIStarRewardCon::SecondsToMidnight(const DateTime& now) {
  // Start of today plus one day, in local time. At 23:59:30 this gives 30; the cast drops
  // fractions.
  const DateTime midnight(now.date().ticks() + DateTime::TicksPerDay, DateTime::Kind::Local);
  return static_cast<int>(midnight.secondsSince(now));
}

std::string UIStarRewardCon::CountdownText(int seconds) {
  const std::string time = Fun::SecToFullTimeString1(seconds);
  return Language::GetLang(8008, seconds <= 3600 ? "<color=#ff0000>" + time + "</color>" : time);
}

// The reset time is fixed when the countdown starts, so the count reaches 0 exactly when the
// day turns rather than jumping to the next midnight.
void UIStarRewardCon::StartCountdown() {
  // One reading of the clock serves both the reset time and the first count, so they can't fall on
  // different days.
  const DateTime now = DateTime::Now();
  m_resetAt = DateTime(now.date().ticks() + DateTime::TicksPerDay, DateTime::Kind::Local);
  nLong = SecondsToMidnight(now);
  if (tTime) tTime->text = CountdownText(nLong);
  fCheckTime = Time::time() + 1;
}

void UIStarRewardCon::StepCountdown() {
  // Zero is the stopped state, not a time that has passed.
  if (fCheckTime == 0 || Time::time() < fCheckTime) return;
  fCheckTime = Time::time() + 1;
  // Measured against the clock rather than counted down by one, so long frames or a pause cause no
  // drift.
  nLong = static_cast<int>(m_resetAt.secondsSince(DateTime::Now()));
  if (nLong <= 0) {
    // Cleared before the redraw, because UpdateShowUi starts a new countdown itself when tiers are
    // open.
    fCheckTime = 0;
    UpdateShowUi(0);
    return;
  }
  if (tTime) tTime->text = CountdownText(nLong);
}

void UIStarRewardCon::CheckRewardVideoStat() {
  // With nothing to take, the button stays as SetTakeButtons left it.
  if (!isShown() || szNowReward.empty()) return;
  fRewardVideoTime = Time::time();
  RewardVideo =
      Plumet::AdsManager::instance && Plumet::AdsManager::instance->IsAvailableRewardVideo();
  UIClick::SetInteractable(bDoubleGetbtn.get(), RewardVideo);
  const float alpha = RewardVideo ? 1.0f : kDimmed;
  setAlpha(oDoubleImg.get(), alpha);
  setAlpha(tDoubleText.get(), alpha);
  if (tDoubleText) tDoubleText->text = Language::GetLang(RewardVideo ? 8009 : 4010);
}

void UIStarRewardCon::StepFill() {
  if (!bFillEffect || fMoveEffectValue == 0 || !oFill) return;
  fFillDur += Time::deltaTime();
  if (fFillDur < fFillMove) {
    // Linear fill: with a goal of 0.5 and 0.25 s of 1 s gone, the bar stands at 0.125. The exact
    // goal is set once the time is up.
    oFill->fillAmount = fMoveEffectValue * fFillDur / fFillMove;
    return;
  }
  oFill->fillAmount = fMoveEffectValue;
  bFillEffect = false;
}

void UIStarRewardCon::Update() {
  StepCountdown();
  StepFill();
  // Polls only while the last answer was no; a yes is kept until a redraw or closing resets it.
  if (!RewardVideo && Time::time() - fRewardVideoTime >= kVideoCheckEvery) CheckRewardVideoStat();
}

void UIStarRewardCon::OnAdsGetReward() {
  if (szNowReward.empty() || szNowRewardList.empty()) return;
  // Blocks a second request while the video runs; OnLookVideoBack enables the button again.
  UIClick::SetInteractable(bDoubleGetbtn.get(), false);
  if (CNorvik::inst) CNorvik::inst->OnShowRewardVideo(kVideoType, 0);
}

void UIStarRewardCon::OnLookVideoBack(int ad) {
  // Must come before the grant: AddStarReward ends in a redraw that disables the button when
  // nothing is left, and enabling it afterwards would undo that. After an unfinished video the
  // rewards stay waiting.
  UIClick::SetInteractable(bDoubleGetbtn.get(), true);
  if (ad != 0) AddStarReward(1);
}

// Relies on the caller having checked hero. Diamonds go through their own call, other ids through
// the prop table.
void UIStarRewardCon::Grant(int id, int n, std::vector<AddItemRow>& rows) {
  if (id == 0) {
    hero->addDiamond(n, "starreward_diamone", 1);
    rows.push_back({"UI/image/store/zsd", "+" + std::to_string(n), {170, 144}});
    return;
  }
  // A prop missing from the table is skipped.
  std::optional<AddItemRow> row = NetLiving::PropGainRow(id, n);
  if (!row) return;
  hero->getitem(id, n, "starreward_skill", 1);
  rows.push_back(*row);
}

// Pays first, then marks the tiers. The closing UpdateShowUi rebuilds the lists without them, so a
// second call finds nothing to pay.
void UIStarRewardCon::AddStarReward(int nBeiShu) {
  if (!hero || szNowReward.empty() || szNowRewardList.empty()) return;
  std::vector<AddItemRow> rows;
  for (const auto& [id, amount] : szNowReward) Grant(id, amount * nBeiShu, rows);
  UserData& u = hero->userData;
  for (int tier : szNowRewardList) {
    // No tier may be entered twice: UpdateShowUi takes three entries to mean that the day is
    // finished.
    if (std::find(u.szStarRewardData.begin(), u.szStarRewardData.end(), tier) ==
        u.szStarRewardData.end())
      u.szStarRewardData.push_back(tier);
    if (tier != u.m_nGetStarRewardType) {
      u.m_nGetStarRewardType = tier;
      if (CAnalytics* a = analytic()) a->WriteSingleAttrib("nGetStarRewardType", tier);
    }
  }
  NetLiving::ShowGain(rows, Language::GetLang(8001));
  // Has to run before the redraw, which empties the list whose size is reported here.
  if (CAnalytics* a = analytic())
    a->analyticToDayStarRewardAction(u.nowLv, u.m_nNowRewardID,
                                     static_cast<int>(szNowRewardList.size()), nBeiShu);
  UpdateShowUi(0);
  // The level's HUD and the main menu have star displays of their own to bring up to date.
  if (gameBodyUI::inst) gameBodyUI::inst->CheckToDayStarEffect();
  if (mainUI::inst) mainUI::inst->UpdateShowXingBut();
}
