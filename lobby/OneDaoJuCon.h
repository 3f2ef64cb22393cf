#pragma once
// One row of the instructions window: a prop's or an obstacle's icon and its description.
#include <string>

#include "engine/core/GameObject.h"

class Image;
class Text;

class OneDaoJuCon : public Behaviour<OneDaoJuCon> {
 public:
  /// The icon (child "djicon") and the description (child "Text").
  Ref<Image> djIcon;
  Ref<Text> tText;
  bool mLoad = false;

  /// Shows the icon "UI/image/gameui/" + `sIcon` (none when missing) and the text whose id is
  /// the decimal `sDesc`, at `fontSize` (the row's own size when 0).
  void ShowData(const std::string& sIcon, const std::string& sDesc, int fontSize);

 private:
  void Load();
};
