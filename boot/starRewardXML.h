#pragma once
// A row of StarReward.xml: the three tiers of one day's star reward.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

class starRewardXML {
 public:
  std::int32_t id = 0;
  std::int32_t unlockday = 0;
  /// The row can be drawn once this level is passed; 0 when the attribute is absent.
  std::int32_t unlocklvl = 0;
  /// Tiers: [0] stars needed, [1] prop id (0 = diamonds), [2] amount.
  std::vector<std::int32_t> szReward_1;
  std::vector<std::int32_t> szReward_2;
  std::vector<std::int32_t> szReward_3;

  bool Init(const pugi::xml_node& node, std::string& error);
};
