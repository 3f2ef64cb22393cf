#include "hud/gameBodyUI.h"

#include <algorithm>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AddScoreItemCon.h"
#include "gameplay/GameContrl.h"
#include "util/Fun.h"

namespace {

constexpr float kPopHalf = 0.1f;
constexpr float kBonusSeconds = 0.5f;

}  // namespace

void gameBodyUI::Awake() {
  inst = this;
}

void gameBodyUI::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void gameBodyUI::SetData(const mapXML& map, NetLiving* net) {
  hero = net;
  mapXmlData = map;
  m_nNowSorce = 0;
  m_nFireNum = 0;
  beginTime = Time::time();
  isHlszyEffect = false;
  mapBaseXmlDict = GameContrl::inst ? GameContrl::inst->GetMapBaseData(map.id) : std::nullopt;
  if (tSorceNum) {
    tSorceNum->color = Color::white();
    m_scoreScreenPos = RectTransform::Of(tSorceNum->gameObject())->screenPosition();
  }
  RefreshScore();
  gameObject()->SetActive(true);
  CheckOpenRewardMsg();
}

void gameBodyUI::CheckOpenRewardMsg() {
  const bool rainbow = mapBaseXmlDict && mapBaseXmlDict->nRainbowMap == 1;
  // On a rainbow level the banner takes the score's place until the core blows up.
  if (tSorceNum) tSorceNum->gameObject()->SetActive(!rainbow);
  PlaceBanner(rainbow, 1);
  if (!rainbow) {
    if (GameContrl::inst) GameContrl::inst->nStartGame = 1;
    return;
  }
  if (GameObject* banner = tRewardLevel_txt.get()) {
    if (Text* title = banner->GetComponent<Text>()) {
      const bool chest = mapXmlData && !mapXmlData->sBoxReward.empty();
      title->text = Language::GetLang(7005) + "\n" + Language::GetLang(chest ? 7006 : 7007);
      title->color = Color::white();
    }
  }
  StopAllCoroutines();
  StartCoroutine(RainbowIntro());
}

// The banner pops in (0.8 -> 2 -> 0.5 -> 1), holds, then shrinks to 0.8 and stays while the
// camera moves to the large board; play starts at the end.
Routine gameBodyUI::RainbowIntro() {
  struct Phase {
    float from, to, seconds;
  };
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
  const Vector3 fromPos = camera ? camera->transform().position() : Vector3(0);
  const Vector3 fromRot = camera ? camera->transform().eulerAngles() : Vector3(0);
  for (float t = 0; t < 0.5f; t += Time::deltaTime()) {
    const float k = t / 0.5f;
    if (banner) banner->transform().setLocalScale(Vector3(mathf::lerp(1, 0.8f, k)));
    if (camera) {
      camera->transform().setPosition(fromPos + (globalData::gameBigBodycamarpos - fromPos) * k);
      camera->transform().setEulerAngles(fromRot + (globalData::gameBigBodycamarRot - fromRot) * k);
    }
    co_await NextFrame();
  }
  if (banner) banner->transform().setLocalScale(Vector3(0.8f));
  if (camera) {
    camera->transform().setPosition(globalData::gameBigBodycamarpos);
    camera->transform().setEulerAngles(globalData::gameBigBodycamarRot);
  }
  if (GameContrl::inst) GameContrl::inst->nStartGame = 1;
}

void gameBodyUI::Update() {
  const float now = Time::time();
  if (m_bonusSince >= 0 && tAddSorceNum) {
    const float k = std::min(1.0f, (now - m_bonusSince) / kBonusSeconds);
    tAddSorceNum->transform().setLocalPosition(Vector3(175 * k, 120 * k, 0));
    if (k >= 1) {
      tAddSorceNum->color.a = 0;
      m_bonusSince = -1;
    }
  }
  if (!GameContrl::inst || GameContrl::inst->nStartGame != 1 || !tSorceNum) return;
  if (m_popUntil > 0) {
    const float left = m_popUntil - now;
    const float k = left > kPopHalf ? (2 * kPopHalf - left) / kPopHalf : left / kPopHalf;
    tSorceNum->transform().setLocalScale(Vector3(1 + 0.8f * std::clamp(k, 0.0f, 1.0f)));
    if (left <= 0) {
      m_popUntil = 0;
      tSorceNum->transform().setLocalScale(Vector3(1));
    }
  }
}

int gameBodyUI::GetNowSorceStarNum(int nNowSorce) const {
  if (!mapBaseXmlDict) return nNowSorce > 0 ? 1 : 0;
  const float score = static_cast<float>(nNowSorce);
  if (score >= static_cast<float>(mapBaseXmlDict->nTriStar)) return 3;
  if (score >= static_cast<float>(mapBaseXmlDict->nDoubleStar)) return 2;
  return score > 0 ? 1 : 0;
}

void gameBodyUI::RefreshScore() {
  if (tSorceNum) tSorceNum->text = std::to_string(m_nNowSorce);
}

void gameBodyUI::AddSorceNum(int nAdd, Color color) {
  m_nNowSorce += nAdd * 10;
  if (tSorceNum) tSorceNum->color = color;
  RefreshScore();
  if (m_popUntil == 0) m_popUntil = Time::time() + 2 * kPopHalf;
}

void gameBodyUI::EwAddSorceNum(int nAdd) {
  if (nAdd <= 0) return;
  m_nNowSorce += nAdd;
  RefreshScore();
  if (tAddSorceNum) {
    tAddSorceNum->text = "+" + std::to_string(nAdd);
    tAddSorceNum->color = Fun::StrToColor("FFE865", 1);
    tAddSorceNum->transform().setLocalPosition(Vector3(0));
    m_bonusSince = Time::time();
  }
}

void gameBodyUI::UpdateSorceNum(int nNowSorce) {
  m_nNowSorce = nNowSorce;
  RefreshScore();
}

void gameBodyUI::UpdateFrieNum(int) {
  ++m_nFireNum;
}

void gameBodyUI::CreateAddScoreItem(Vector3 worldPosition, int nDelButtleNum, Color color) {
  GameObject* item = nullptr;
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

void gameBodyUI::OnChangeList(int) {}
void gameBodyUI::OnChangeButStat(bool) {}
void gameBodyUI::onShowAddSpeedEffect() {}
bool gameBodyUI::PlayHlszyEffect(int) {
  return false;
}
void gameBodyUI::ClearGameBody() {}
void gameBodyUI::OnCloseGuideEvent() {}
void gameBodyUI::OnCloseMsgUI() {}
void gameBodyUI::PlayTsEffect() {}

void gameBodyUI::ChangeStarUi() {
  if (tSorceNum) tSorceNum->gameObject()->SetActive(true);
  PlaceBanner(false, 0);
}

void gameBodyUI::PlaceBanner(bool shown, float scale) {
  GameObject* banner = tRewardLevel_txt.get();
  if (!banner) return;
  RectTransform::Of(banner)->setAnchoredPosition(Vector2(0, -380));
  banner->transform().setLocalScale(Vector3(scale));
  banner->SetActive(shown);
}
