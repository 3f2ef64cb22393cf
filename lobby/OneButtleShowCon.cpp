/*
 * Fills one skin tile from the shared skin table and labels it by whether its skin is the one in
 * play. SetData copies the table entry into buttlexml, and OnClick hands that copy to the skin
 * window, so a tile without an entry ignores taps. SetData and ChangeUseStat both run the one-time
 * Init first.
 */
#include "lobby/OneButtleShowCon.h"

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"

namespace {
template <class T>
T* childPart(GameObject* tile, const char* path) {
  Transform* found = tile->transform().Find(path);
  return found ? found->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void OneButtleShowCon::Init() {
  if (mbool) return;
  mbool = true;
  UIClick::On(gameObject(), [this] { OnClick(); });
  icon = childPart<RawImage>(gameObject(), "djicon");
  tLabel = childPart<Text>(gameObject(), "dybut/dytxt");
}

void OneButtleShowCon::SetData(int nButtleId) {
  Init();
  m_nButtleID = nButtleId;
  // Cleared before the lookup, so a reused tile whose new id is not found cannot open its previous
  // skin.
  buttlexml.reset();
  const ButtleXML* skin =
      gameRoot::inst ? gameRoot::inst->mapShowButtleDateDict.find(nButtleId) : nullptr;
  if (!skin) return;
  ChangeUseStat(GameContrl::inst ? GameContrl::inst->nUseButtleType : -1);
  if (icon) icon->setTexturePath("UI/image/store/buttle/" + skin->sIcon);
  buttlexml = *skin;
}

void OneButtleShowCon::ChangeUseStat(int nButtleid) {
  Init();
  if (tLabel) tLabel->text = Language::GetLang(nButtleid == m_nButtleID ? 10024 : 10075);
}

void OneButtleShowCon::OnClick() {
  if (buttlexml && UICanvasCon::inst) UICanvasCon::inst->OpenButtleShowWin(*buttlexml, "gamePause");
}
