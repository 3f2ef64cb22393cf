#pragma once
// The confirmation window: a title, a message, OK and cancel with their actions, a close
// button, and a warning line that an OK action can fill to keep the window open.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

class Text;
class UIGameObjList;
class UIWindow;

/// Takes the window's parameter; "" when done, otherwise a warning to show.
using TipOKDelegate = std::function<std::string(const std::string&)>;
using TipNoDelegate = std::function<void(const std::string&)>;

class UIYesNo : public Behaviour<UIYesNo> {
 public:
  Ref<Text> tTitleName;
  Ref<Text> tText;
  Ref<GameObject> bNoBut;
  Ref<GameObject> bOkBut;
  Ref<GameObject> bClosebtn;
  Ref<Text> tNoButText;
  Ref<Text> tOkButText;
  Ref<Text> tMsg;
  bool bLoad = false;
  TipOKDelegate okFunc;
  TipNoDelegate noFunc;
  std::string m_szParam;

  UIYesNo() = default;
  /// A copy starts without actions.
  UIYesNo(const UIYesNo& other) : Behaviour(other) {}

  void OnShowMsg(const std::string& sTitle, const std::string& sMsg, const std::string& sOkText,
                 TipOKDelegate okfun, const std::string& sNoText, TipNoDelegate nofun,
                 const std::string& szParam);
  void onClose();
  void OnWarningMsg(const std::string& sMsg);

 private:
  void Load();
  void OnOk();
  void OnNo();
  UIWindow* window();
};
