/*
 * Fills one row with an icon and a description, looking up the child parts on the first ShowData
 * and skipping a part that is missing.
 */
#include "lobby/OneDaoJuCon.h"

#include "boot/Language.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void OneDaoJuCon::Load() {
  if (mLoad) return;
  mLoad = true;
  if (Transform* icon = transform().Find("djicon"))
    djIcon = icon->gameObject()->GetComponent<Image>();
  if (Transform* text = transform().Find("Text")) tText = text->gameObject()->GetComponent<Text>();
}

void OneDaoJuCon::ShowData(const std::string& sIcon, const std::string& sDesc, int fontSize) {
  Load();
  if (djIcon) {
    // A missing picture leaves the icon empty rather than a blank square.
    djIcon->setSprite("UI/image/gameui/" + sIcon);
    djIcon->setEnabled(djIcon->sprite != nullptr);
  }
  if (tText) {
    tText->text = Language::GetLang(Language::TextId(sDesc));
    // A size of 0 or less changes nothing, so a row shown before keeps its last size.
    if (fontSize > 0) tText->fontSize = fontSize;
  }
}
