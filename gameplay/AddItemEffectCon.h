#pragma once
// The popup that lists what the player has just received: one row per item, a picture and a
// text, over a background that closes it when tapped.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class Text;
class UIGameObjList;

/// One row of the popup: a picture path below the shipped resources, the text under it and the
/// picture's size (x = width, y = height).
struct AddItemRow {
  std::string picture;
  std::string text;
  Vector2 size{0, 0};
};

class AddItemEffectCon : public Behaviour<AddItemEffectCon> {
 public:
  /// The popup's indexed list: 2 the message text, 3 the background, 4 the row template, 5 the
  /// rows.
  Ref<UIGameObjList> UIGameObj;
  Ref<Text> tMsg;
  Ref<GameObject> oBG;
  Ref<GameObject> oOneItem;
  Ref<GameObject> oList;
  int m_nWinType = 0;
  bool mbool = false;

  /// Shows the rows; an empty list leaves the popup as it was.
  void OnStartEffect(const std::vector<AddItemRow>& szList, int nType, const std::string& sMsgTxs);
  void OnCloseUI();

 private:
  void LookUpParts();
  void AddRow(const AddItemRow& row);
  void ClearRows();
};
