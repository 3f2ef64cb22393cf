/*
 * Fills and shows a popup of item rows by copying a hidden template row. OnStartEffect finds the
 * parts on first use, clears the old rows, then adds one copy per entry; a tap on the background
 * runs OnCloseUI, which clears the rows and hides the popup.
 */
#include "gameplay/AddItemEffectCon.h"

#include "boot/globalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/UIGameObjList.h"

void AddItemEffectCon::LookUpParts() {
  if (mbool) return;
  // Set before the search, so the close listener is added once however often the popup opens.
  mbool = true;
  UIGameObj = gameObject()->GetComponent<UIGameObjList>();
  UIGameObjList* list = UIGameObj.get();
  if (!list) return;
  tMsg = list->Get<Text>(2);
  oBG = list->Get_GameObj(3);
  oOneItem = list->Get_GameObj(4);
  oList = list->Get_GameObj(5);
  // The template stays hidden; AddRow switches on each copy after filling in its picture and text.
  if (oOneItem) oOneItem->SetActive(false);
  if (GameObject* background = oBG.get()) {
    Button* button = background->GetComponent<Button>();
    if (!button) button = background->AddComponent<Button>();
    button->onClick.AddListener([this] { OnCloseUI(); });
  }
}

void AddItemEffectCon::ClearRows() {
  if (!oList) return;
  // The rows are gathered first, so that destroying them does not disturb the walk over the
  // children.
  std::vector<GameObject*> rows;
  for (const auto& row : oList->children()) rows.push_back(row.get());
  for (GameObject* row : rows) GameObject::DestroyImmediate(row);
}

void AddItemEffectCon::OnStartEffect(const std::vector<AddItemRow>& szList, int nType,
                                     const std::string& sMsgTxs) {
  LookUpParts();
  m_nWinType = nType;
  ClearRows();
  if (szList.empty()) return;
  gameObject()->SetActive(true);
  for (const AddItemRow& row : szList) AddRow(row);
  if (tMsg) tMsg->text = sMsgTxs;
}

void AddItemEffectCon::AddRow(const AddItemRow& row) {
  if (!oOneItem || !oList) return;
  GameObject* copy = GameObject::Instantiate(*oOneItem, &oList->transform());
  copy->transform().setLocalPosition(Vector3(0));
  copy->transform().setLocalScale(Vector3(1));
  copy->transform().setLocalEulerAngles(Vector3(0));
  // A template without this child still gives a row, just without picture and size.
  Transform* image = copy->transform().Find("itemimage");
  if (Image* picture = image ? image->gameObject()->GetComponent<Image>() : nullptr)
    picture->setSprite(row.picture);
  if (Transform* num = copy->transform().Find("num")) {
    if (Text* text = num->gameObject()->GetComponent<Text>()) {
      text->text = row.text;
      if (globalData::lang != "zh") text->fontSize = 35;
    }
  }
  copy->SetActive(true);
  if (image) {
    RectTransform* rect = RectTransform::Of(image->gameObject());
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, row.size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, row.size.y);
  }
}

void AddItemEffectCon::OnCloseUI() {
  ClearRows();
  gameObject()->SetActive(false);
}
