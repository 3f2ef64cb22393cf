#pragma once
// The indexed list of a window's or row's scene objects, filled by the scene builder; windows
// reach their controls by position in it.
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class UIGameObjList : public Behaviour<UIGameObjList> {
 public:
  std::vector<Ref<GameObject>> gameobjs;
  /// Names beside the entries, for a reader of the scene; the code does not use them.
  std::vector<std::string> gameobjname;

  /// The entry at `nPos`; none when `nPos` is negative or past the end (logged once per
  /// position, with the owner's name).
  GameObject* Get_GameObj(int nPos);
  /// Stores `obj` at `nPos` when it is in range; ignores it otherwise.
  void Set_GameObj(int nPos, GameObject* obj);
  /// The entry's component of type T, or null.
  template <class T>
  T* Get(int nPos) {
    GameObject* go = Get_GameObj(nPos);
    return go ? go->GetComponent<T>() : nullptr;
  }
  /// Appends `obj` under `name` (the scene builder's way of filling the list in order).
  void Add(GameObject* obj, std::string name = {});

  /// A copy made with a row template points at the copy's own objects.
  void remapReferences(const CloneMap& map) override {
    for (Ref<GameObject>& entry : gameobjs) map.remap(entry);
  }

 private:
  std::set<int> m_reported;
};
