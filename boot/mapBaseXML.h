#pragma once
// One level's row of mapbasedata.xml: board type, star thresholds and the guide's aim window.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

class mapBaseXML {
 public:
  std::int32_t id = 0;
  std::string sMapName;
  /// 1 = rainbow level (large board, fixed skin, one volley).
  std::int32_t nRainbowMap = 0;
  std::int32_t nDoubleStar = 0;
  /// Score for three stars; also the score a reward chest ends the level with.
  std::int32_t nTriStar = 0;
  std::vector<std::int32_t> szRecommend;
  std::int32_t nRecommendCD = 0;
  std::vector<std::int32_t> szConjuncture;
  std::int32_t nConjunctureTimes = 0;
  /// The guide's target window in aim degrees: [0] lowest, [1] highest; empty for none.
  std::vector<float> szAimAngle;

  bool Init(const pugi::xml_node& node, std::string& error);
  /// Stars a score earns: 3 from nTriStar, 2 from nDoubleStar, 1 above 0, else 0.
  int StarsForScore(int score) const;
};
