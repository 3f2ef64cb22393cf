// The result window's way to the ball skins while a level is held (pause, revive declined): a
// pulsing shortcut to the skins list, and tiles of skins the player does not own yet, each
// opening its skin window.
#include <algorithm>

#include "boot/gameRoot.h"
#include "engine/platform/Random.h"
#include "engine/ui/RawImage.h"
#include "hud/gameBodyUI.h"
#include "lobby/OneButtleShowCon.h"
#include "lobby/UICanvasCon.h"
#include "profile/NetLiving.h"

void gameBodyUI::ShowButtleShortcut(bool shown) {
  m_buttlePulse.Kill();
  if (oButtleImg) oButtleImg->transform().setLocalScale(Vector3(1));
  if (oButtleShow) oButtleShow->SetActive(shown);
  if (!shown) return;
  const ButtleXML* inUse =
      hero && gameRoot::inst
          ? gameRoot::inst->mapShowButtleDateDict.find(hero->userData.nowButtleId)
          : nullptr;
  if (oButtleImg) {
    if (inUse) oButtleImg->setTexturePath("UI/image/store/buttle/" + inUse->sIcon);
    m_buttlePulse =
        Tween::Scale(oButtleImg->transform(), Vector3(1.1f), 1.2f).SetLoops(-1, LoopType::Yoyo);
  }
  UpdateRandowButtleList();
}

std::vector<int> gameBodyUI::RandowButtleSkin() const {
  std::vector<int> pool;
  if (gameRoot::inst)
    for (int id : gameRoot::inst->mapShowButtleDateDict.keys())
      if (!hero || !hero->ownsButtle(id)) pool.push_back(id);
  std::vector<int> drawn;
  while (!pool.empty() && drawn.size() < szButtleShowList.size()) {
    const int at = Random::Range(0, static_cast<int>(pool.size()));
    drawn.push_back(pool[static_cast<size_t>(at)]);
    pool.erase(pool.begin() + at);
  }
  return drawn;
}

void gameBodyUI::UpdateRandowButtleList() {
  const std::vector<int> skins = RandowButtleSkin();
  for (size_t i = 0; i < szButtleShowList.size(); ++i) {
    OneButtleShowCon* tile = szButtleShowList[i].get();
    if (!tile) continue;
    tile->gameObject()->SetActive(i < skins.size());
    if (i < skins.size()) tile->SetData(skins[i]);
  }
}
