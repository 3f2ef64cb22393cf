#pragma once
// A ball skin of Buttle.xml. Powers by id: 13 bomb, 14 magic swap, 15 repeat damage, 16 double
// damage, 17 score bonus, 18 earthquake, 19 final hit, 20 prop drop, 21 time stop, 22 poison.
#include <cstdint>
#include <pugixml.hpp>
#include <string>

class ButtleXML {
 public:
  /// Skin id; also the key of the ball template.
  std::int32_t id = 0;
  /// Text id of the name.
  std::int32_t nName = 0;
  /// The trail that comes with the skin.
  std::int32_t nTuoWei = 0;
  /// Price in diamonds; -1 = not for sale.
  std::int32_t nPrice = 0;
  /// Amount of the skin's power.
  std::int32_t nKillnum = 0;
  std::int32_t nBallstar = 0;
  /// Text ids of the short and the ability description; 0 when the attribute is empty.
  std::int32_t nDesc = 0;
  std::int32_t nDesc1 = 0;
  /// 1 = offered and usable.
  std::int32_t nShowList = 0;
  /// Icon file name under "UI/image/store/buttle/".
  std::string sIcon;
  /// Chance of the power in thousandths.
  std::int32_t nAttribute = 0;
  /// Sound played when a ball of this skin strikes a cell.
  std::string sAudio;

  bool Init(const pugi::xml_node& node, std::string& error);
};
