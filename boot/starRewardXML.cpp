#include "boot/starRewardXML.h"

#include "boot/XmlRow.h"

namespace {
// Every reader takes items 0 to 2 of a tier, so a shorter tier is refused here.
void readTier(XmlRow& row, const char* name, std::vector<std::int32_t>& out) {
  row.readRequiredIntList(name, out);
  if (row.ok() && out.size() < 3)
    row.fail(std::string("attribute \"") + name + "\" needs stars,prop,amount: \"" +
             row.text(name) + "\"");
}
}  // namespace

bool starRewardXML::Init(const pugi::xml_node& node, std::string& error) {
  XmlRow row(node);
  row.readInt("id", id);
  if (row.has("unlockday")) row.readInt("unlockday", unlockday);
  if (row.has("unlocklvl")) row.readInt("unlocklvl", unlocklvl);
  readTier(row, "reward_1", szReward_1);
  readTier(row, "reward_2", szReward_2);
  readTier(row, "reward_3", szReward_3);
  error = row.error();
  return row.ok();
}
