#pragma once
// The lobby as an editor would have made it: the map list with its "RowPrefab" row template of
// four nodes, the top bar with the diamond count, the bottom bar of window buttons, and the
// preview controls, listed in the lobby's indexed list at the positions its logic reads.
class mainUI;

class LobbyScene {
 public:
  static mainUI* Build();
};
