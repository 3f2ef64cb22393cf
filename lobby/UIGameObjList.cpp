#include "lobby/UIGameObjList.h"

#include "engine/core/Debug.h"

GameObject* UIGameObjList::Get_GameObj(int nPos) {
  if (nPos >= 0 && nPos < static_cast<int>(gameobjs.size())) return gameobjs[nPos].get();
  // A layout that lacks a control is a scene fault: say so once, then carry on without it.
  if (m_reported.insert(nPos).second)
    Debug::LogError("[lobby] UIGameObjList: " + gameObject()->name + " has no entry " +
                    std::to_string(nPos) + " (" + std::to_string(gameobjs.size()) + " entries)");
  return nullptr;
}

void UIGameObjList::Set_GameObj(int nPos, GameObject* obj) {
  if (nPos >= 0 && nPos < static_cast<int>(gameobjs.size())) gameobjs[nPos] = obj;
}

void UIGameObjList::Add(GameObject* obj, std::string name) {
  gameobjs.emplace_back(obj);
  gameobjname.push_back(name.empty() && obj ? obj->name : std::move(name));
}
