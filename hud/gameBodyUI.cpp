/*
 * Keeps the score, star bar, bonus label and intro banner of a running level, and recycles the
 * sparks that fly to the score. SetData stores the level's rows first, since the star thresholds,
 * the undo button and the rainbow check read them, and then CheckOpenRewardMsg starts play at once
 * or after the intro coroutine. Score changes go through m_nNowSorce, which is then copied to the
 * label and the star row. Update advances the pop, the bonus label, the guide and the reward-video
 * poll from stored times, so starting an effect means setting its time.
 */
#include "hud/gameBodyUI.h"

#include <algorithm>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AddScoreItemCon.h"
#include "gameplay/GameContrl.h"
#include "hud/StarEffect.h"
#include "hud/UIGuideCon.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"
#include "services/AnddroidParm.h"
#include "util/Fun.h"

namespace {

// Seconds for one half of the score's pop: it grows for 0.1 s and shrinks for 0.1 s.
constexpr float kPopHalf = 0.1f;
constexpr float kBonusSeconds = 0.5f;

}  // namespace

void gameBodyUI::Awake() {
  inst = this;
  if (tSorceNum) m_scoreScreenPos = RectTransform::Of(tSorceNum->gameObject())->screenPosition();
  WireButtons();
  WireResultButtons();
}

void gameBodyUI::OnDestroy() {
  // Another instance may have registered itself since, so the pointer is cleared only while it
  // still names this one.
  if (inst == this) inst = nullptr;
}

void gameBodyUI::SetData(const mapXML& map, NetLiving* net) {
  hero = net;
  mapXmlData = map;
  m_nNowSorce = 0;
  m_nFireNum = 0;
  beginTime = Time::time();
  isHlszyEffect = false;
  // Stays empty without a GameContrl; the score code below then uses its fallbacks.
  mapBaseXmlDict = GameContrl::inst ? GameContrl::inst->GetMapBaseData(map.id) : std::nullopt;
  if (oResultUI) resultWindow()->HideAtOnce();
  for (auto& [label, id] : szFixedTexts)
    if (label) label->text = Language::GetLang(id);
  ShowHuiTuiBut();
  SetDailyProgress();
  if (bFreeVideoBut) bFreeVideoBut->SetActive(false);
  if (tFreeRewardNum)
    tFreeRewardNum->text =
        "+" + std::to_string(AnddroidParm::inst ? AnddroidParm::inst->lvupRewardNumDefault : 0);
  OnCheckLookVideoNum();
  // Puts the second star's mark where the fill will be when that star is earned. With needs of 50
  // and 100, x = 0.5 * 475 - 220 = 17.5. The test for a positive three-star need also keeps the
  // division from hitting zero.
  if (oStar2 && mapBaseXmlDict && mapBaseXmlDict->nTriStar > 0) {
    const float x =
        float(mapBaseXmlDict->nDoubleStar) / float(mapBaseXmlDict->nTriStar) * 475 - 220;
    RectTransform::Of(oStar2.get())->setAnchoredPosition(Vector2(x, 8));
  }
  if (tSorceNum) {
    tSorceNum->color = Color::white();
    // Laid out now, so the sparks fly to where the score is drawn.
    RectTransform::Of(tSorceNum->gameObject())->applyLayout();
    m_scoreScreenPos = RectTransform::Of(tSorceNum->gameObject())->screenPosition();
  }
  RefreshScore();
  UpdateStarNum(0);
  OnUpdateSkIllData();
  // The aiming guide is for a player with no record of level 1 yet.
  if (map.id == 1 && net && !net->userData.GuanKaDicts.contains(1)) OnShowHandAim();
  gameObject()->SetActive(true);
  CheckOpenRewardMsg();
  const int* unlocked = gameRoot::inst ? gameRoot::inst->skillUnLuckData.find(map.id) : nullptr;
  if (unlocked && net && !net->userData.szSkillData.contains(*unlocked)) OpenGuideWin(*unlocked);
}

void gameBodyUI::OpenGuideWin(int nLuckItem) {
  // A second call replaces the waiting one, so one window opens, for the latest prop.
  // ClearGameBody cancels by the same name, which must therefore stay in step. The singletons are
  // looked up when the delay ends, not now.
  CancelInvoke("OpenGuideWin");
  Invoke("OpenGuideWin", 0.5f, [nLuckItem] {
    if (UIGuideCon::inst && gameRoot::inst)
      UIGuideCon::inst->OpenUI(gameRoot::inst->HeroPlayer, nLuckItem);
  });
}

void gameBodyUI::CheckOpenRewardMsg() {
  const bool rainbow = mapBaseXmlDict && mapBaseXmlDict->nRainbowMap == 1;
  // On a rainbow level the banner takes the score's place until the core blows up.
  if (oTopUi) oTopUi->SetActive(!rainbow);
  PlaceBanner(rainbow, 1);
  if (!rainbow) {
    // 1 is the state in which Update steps the guide and the pop and in which the pause is
    // accepted. A rainbow level gets it at the end of RainbowIntro instead.
    if (GameContrl::inst) GameContrl::inst->nStartGame = 1;
    return;
  }
  if (GameObject* banner = tRewardLevel_txt.get()) {
    if (Text* title = banner->GetComponent<Text>()) {
      title->text = Language::GetLang(7005);
      title->color = Color::white();
    }
  }
  if (tRewardLevel_msg) {
    const bool chest = mapXmlData && !mapXmlData->sBoxReward.empty();
    tRewardLevel_msg->text = Language::GetLang(chest ? 7006 : 7007);
    tRewardLevel_msg->color = Color::white();
  }
  // An intro still running would move the same banner and camera as the new one.
  StopAllCoroutines();
  StartCoroutine(RainbowIntro());
}

// The banner pops in (0.8 -> 2 -> 0.5 -> 1), holds, then moves to the top area shrinking to 0.8
// while the camera moves to the large board; the guide and play start at the end.
Routine gameBodyUI::RainbowIntro() {
  struct Phase {
    float from, to, seconds;
  };
  // One second in all: 0.2 + 0.2 + 0.1 for the pop, then 0.5 with equal ends as the hold. Each
  // phase starts at the scale where the one before ends, which keeps the joins smooth.
  const Phase phases[] = {{0.8f, 2, 0.2f}, {2, 0.5f, 0.2f}, {0.5f, 1, 0.1f}, {1, 1, 0.5f}};
  Ref<GameObject> banner = tRewardLevel_txt;
  for (const Phase& phase : phases) {
    for (float t = 0; t < phase.seconds; t += Time::deltaTime()) {
      if (banner)
        banner->transform().setLocalScale(
            Vector3(mathf::lerp(phase.from, phase.to, t / phase.seconds)));
      co_await NextFrame();
    }
  }
  Camera* camera = gameRoot::inst && gameRoot::inst->mainCamera ? gameRoot::inst->mainCamera.get()
                                                                : Camera::main();
  // The start poses are read once, before the move; reading them inside the loop would blend from
  // a point that has already shifted.
  const Vector3 fromPos = camera ? camera->transform().position() : Vector3(0);
  const Vector3 fromRot = camera ? camera->transform().eulerAngles() : Vector3(0);
  const Vector3 bannerFrom = banner ? banner->transform().localPosition() : Vector3(0);
  const Vector3 bannerTo = oTopUi ? oTopUi->transform().localPosition() : bannerFrom;
  for (float t = 0; t < 0.5f; t += Time::deltaTime()) {
    const float k = t / 0.5f;
    if (banner) {
      banner->transform().setLocalScale(Vector3(mathf::lerp(1, 0.8f, k)));
      banner->transform().setLocalPosition(bannerFrom + (bannerTo - bannerFrom) * k);
    }
    if (camera) {
      camera->transform().setPosition(fromPos + (globalData::gameBigBodycamarpos - fromPos) * k);
      camera->transform().setEulerAngles(fromRot + (globalData::gameBigBodycamarRot - fromRot) * k);
    }
    co_await NextFrame();
  }
  // The loop ends with k still short of 1 on its last drawn frame, so the exact end poses are set
  // here.
  if (banner) {
    banner->transform().setLocalScale(Vector3(0.8f));
    banner->transform().setLocalPosition(bannerTo);
  }
  if (camera) {
    camera->transform().setPosition(globalData::gameBigBodycamarpos);
    camera->transform().setEulerAngles(globalData::gameBigBodycamarRot);
  }
  OnShowHandAim();
  if (GameContrl::inst) GameContrl::inst->nStartGame = 1;
}

void gameBodyUI::Update() {
  const float now = Time::time();
  StepRevivePulse();
  // A negative start time means that no bonus is sliding. Halfway, at 0.25 s, k is 0.5 and the
  // label stands at (87.5, 60); at the end it is made transparent, not deactivated.
  if (m_bonusSince >= 0 && tAddSorceNum) {
    const float k = std::min(1.0f, (now - m_bonusSince) / kBonusSeconds);
    tAddSorceNum->transform().setLocalPosition(Vector3(175 * k, 120 * k, 0));
    if (k >= 1) {
      tAddSorceNum->color.a = 0;
      m_bonusSince = -1;
    }
  }
  const bool playing = GameContrl::inst && GameContrl::inst->nStartGame == 1;
  if (playing && nGuide > 0) StepGuide();
  if (playing && m_popUntil > 0 && tSorceNum) {
    const float left = m_popUntil - now;
    // The time left runs from 0.2 to 0. At 0.15 k is (0.2 - 0.15) / 0.1 = 0.5, scale 1.4; at 0.1
    // the peak of 1.8; at 0.05 it is 1.4 again. The clamp covers a frame that overshoots the end.
    const float k = left > kPopHalf ? (2 * kPopHalf - left) / kPopHalf : left / kPopHalf;
    tSorceNum->transform().setLocalScale(Vector3(1 + 0.8f * std::clamp(k, 0.0f, 1.0f)));
    if (left <= 0) {
      m_popUntil = 0;
      tSorceNum->transform().setLocalScale(Vector3(1));
    }
  }
  // A result's free-diamonds button checks too: right after its own video none is ready yet.
  const bool offering = bFreeVideoBut && bFreeVideoBut->activeInHierarchy();
  // Polls at most once in two seconds, and stops while RewardVideo is set.
  if ((playing || offering) && !RewardVideo && now - fRewardVideoTime >= 2) {
    fRewardVideoTime = now;
    CheckRewardVideoStat();
  }
}

int gameBodyUI::GetNowSorceStarNum(int nNowSorce) const {
  return mapBaseXmlDict ? mapBaseXmlDict->StarsForScore(nNowSorce)
                        : mapBaseXML{}.StarsForScore(nNowSorce);
}

// The score that star nStar needs: a single point earns the first, the level's row gives the
// others, and an unknown star or a missing row gives 0.
int gameBodyUI::GetStarSorce(int nStar) const {
  if (nStar == 1) return 1;
  if (!mapBaseXmlDict) return 0;
  if (nStar == 2) return mapBaseXmlDict->nDoubleStar;
  if (nStar == 3) return mapBaseXmlDict->nTriStar;
  return 0;
}

void gameBodyUI::UpdateStarNum(int nNowSorce) {
  if (slidervalue) {
    const int tri = mapBaseXmlDict ? mapBaseXmlDict->nTriStar : 0;
    // The bar is full at the three-star need: 120 of 300 fills 0.4, and higher scores stay at 1.
    slidervalue->fillAmount = tri > 0 ? std::min(float(nNowSorce) / float(tri), 1.0f) : 0;
  }
  GameObject* row = oStarListObj.get();
  if (!row) return;
  for (int n = 1; n <= row->transform().childCount(); ++n) {
    Transform* child = row->transform().Find("star" + std::to_string(n));
    StarEffect* star = child ? child->gameObject()->GetComponent<StarEffect>() : nullptr;
    if (!star) continue;
    // Reached stars come through here again on each later score change, so AddStarLevel has to
    // bear repeated calls.
    if (nNowSorce >= GetStarSorce(n)) {
      star->AddStarLevel();
    } else {
      star->SetLit(false);
      star->OnStopEffect(1);
    }
  }
  row->SetActive(true);
}

void gameBodyUI::RefreshScore() {
  if (tSorceNum) tSorceNum->text = std::to_string(m_nNowSorce);
}

void gameBodyUI::AddSorceNum(int nAdd, Color color) {
  // nAdd is in tens of points: 3 adds 30. EwAddSorceNum takes plain points.
  m_nNowSorce += nAdd * 10;
  if (tSorceNum) tSorceNum->color = color;
  RefreshScore();
  UpdateStarNum(m_nNowSorce);
  // A pop already running is left to finish; restarting it on rapid hits would keep the number
  // from ever growing to its peak.
  if (m_popUntil == 0) m_popUntil = Time::time() + 2 * kPopHalf;
}

void gameBodyUI::EwAddSorceNum(int nAdd) {
  if (nAdd <= 0) return;
  m_nNowSorce += nAdd;
  RefreshScore();
  UpdateStarNum(m_nNowSorce);
  if (tAddSorceNum) {
    tAddSorceNum->text = "+" + std::to_string(nAdd);
    // Assigns the whole colour, since Update left the label transparent after the previous bonus.
    tAddSorceNum->color = Fun::StrToColor("FFE865", 1);
    tAddSorceNum->transform().setLocalPosition(Vector3(0));
    m_bonusSince = Time::time();
  }
}

void gameBodyUI::UpdateSorceNum(int nNowSorce) {
  // Replaces the total instead of adding to it, and starts no pop.
  m_nNowSorce = nNowSorce;
  RefreshScore();
  UpdateStarNum(m_nNowSorce);
}

void gameBodyUI::UpdateFrieNum(int) {
  ++m_nFireNum;
}

void gameBodyUI::CreateAddScoreItem(Vector3 worldPosition, int nDelButtleNum, Color color) {
  GameObject* item = nullptr;
  // Takes the oldest spare spark. An empty reference in the list falls through to cloning, as an
  // empty list does.
  if (!szScoreItemList.empty()) {
    item = szScoreItemList.front().get();
    szScoreItemList.erase(szScoreItemList.begin());
  }
  if (!item && oCloneScoreItem && oScoreItemList)
    item = GameObject::Instantiate(*oCloneScoreItem, &oScoreItemList->transform());
  if (!item) return;
  AddScoreItemCon* spark = item->GetComponent<AddScoreItemCon>();
  if (!spark) spark = item->AddComponent<AddScoreItemCon>();
  // Both ends in the spark layer: the score display's remembered screen point, then the cell's.
  RectTransform* rect = RectTransform::Of(item);
  // The spark is first put on the score just to read that point in its own local space, and then
  // moved to the cell. The layout must be applied before the read, or the position would be stale.
  rect->setScreenPosition(m_scoreScreenPos);
  rect->applyLayout();
  const Vector3 target = item->transform().localPosition();
  if (Camera* camera = Camera::main()) {
    const Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    rect->setScreenPosition(Vector2(screen.x, screen.y));
    rect->applyLayout();
  }
  item->transform().setLocalScale(Vector3(1));
  item->SetActive(true);
  spark->oStartEffect(target, nDelButtleNum, color);
}

void gameBodyUI::AddScoreItemObj(GameObject* item) {
  if (!item) return;
  item->SetActive(false);
  // The same item listed twice would be handed out for two sparks at once.
  for (const auto& kept : szScoreItemList)
    if (kept.get() == item) return;
  szScoreItemList.emplace_back(item);
}

void gameBodyUI::StopAddScoreEffect() {
  if (!oScoreItemList) return;
  for (AddScoreItemCon* spark : oScoreItemList->GetComponentsInChildren<AddScoreItemCon>(true))
    if (spark->flying()) spark->StopEffect();
}

bool gameBodyUI::scoreItemsFlying() const {
  if (!oScoreItemList) return false;
  for (AddScoreItemCon* spark : oScoreItemList->GetComponentsInChildren<AddScoreItemCon>(true))
    if (spark->flying()) return true;
  return false;
}

void gameBodyUI::PlaceBanner(bool shown, float scale) {
  GameObject* banner = tRewardLevel_txt.get();
  if (!banner) return;
  // Undoes the shift and scale that an earlier intro left on the banner.
  RectTransform::Of(banner)->setAnchoredPosition(Vector2(0, -380));
  banner->transform().setLocalScale(Vector3(scale));
  banner->SetActive(shown);
}
