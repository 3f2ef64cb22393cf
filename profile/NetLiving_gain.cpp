// The player object: the gain popup that tells the player what they have just received.
#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "gameplay/AddItemEffectCon.h"
#include "lobby/UICanvasCon.h"
#include "profile/NetLiving.h"

namespace {
constexpr int kRewardsTitle = 5004;
}

// Only displays: without the canvas or its effect window nothing is shown, and the goods already
// in the record stay.
void NetLiving::ShowGain(const std::vector<AddItemRow>& rows, const std::string& title) {
  if (UICanvasCon::inst && UICanvasCon::inst->uiItemEffectCon)
    UICanvasCon::inst->uiItemEffectCon->OnStartEffect(rows, 0, title);
}

// Nothing for a prop the table lacks, which makes getitem skip the popup but keep the added count.
std::optional<AddItemRow> NetLiving::PropGainRow(int nId, int nNum) {
  const daojuXML* prop = gameRoot::inst ? gameRoot::inst->dapjuXmlDict.find(nId) : nullptr;
  if (!prop) return std::nullopt;
  return AddItemRow{"UI/image/gameui/" + prop->sIcon, "+" + std::to_string(nNum), {212, 160}};
}

// The skin's name is looked up through Language by its nName, so the row follows the language
// tables.
AddItemRow NetLiving::ButtleGainRow(const ButtleXML& buttle) {
  return {"UI/image/store/buttle/" + buttle.sIcon, Language::GetLang(buttle.nName), {268, 200}};
}

// Wraps one row in a list under the common rewards title, for the diamond, prop and skin gains
// alike.
void NetLiving::ShowSingleGain(const AddItemRow& row) {
  ShowGain({row}, Language::GetLang(kRewardsTitle));
}
