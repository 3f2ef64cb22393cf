// The behaviours of the special kinds: the extra-ball pickup (6), the beam props (7, 8, 9), the
// switch blocks (13, 14), the reward chest (22) and the rainbow core (21). The cell calls each
// of them from its one place in the ordinary flow; they do nothing until they are built.
#include "gameplay/ItemObjCon.h"

// A ball touched the armed pickup (after its "addbuttle" sound).
void ItemObjCon::OnAddButtleEffect() {}

// A ball touched a prop; every touch fires it.
void ItemObjCon::OnColliderObjEffect() {}

// Turn end: a switch block changes between open (13) and closed (14).
void ItemObjCon::OnChangeItemType() {}

// A switch block's first look, 0.1 s after it was set up.
void ItemObjCon::dealyAni() {}

// A ball following the level's path touched the chest.
void ItemObjCon::OnStartBoxEffect() {}

void ItemObjCon::PlayOpenBoxEffect() {}

// The rainbow core reached 0.
void ItemObjCon::PlayeBoomEffect() {}

// Every frame while a level runs: the pickup's slide, the core's blast, the chest's opening.
void ItemObjCon::UpdateSpecialEffects() {}
