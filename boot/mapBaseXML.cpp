/*
 * Reads one level's base row and rates scores against its star thresholds.
 */
#include "boot/mapBaseXML.h"

#include "boot/XmlRow.h"

bool mapBaseXML::Init(const pugi::xml_node& node, std::string& error) {
  XmlRow row(node);
  row.readInt("id", id);
  row.readInt("rainbowmap", nRainbowMap);
  row.readInt("DoubStars", nDoubleStar);
  row.readInt("TriStars", nTriStar);
  row.readIntList("Recommend", szRecommend);
  row.readInt("RecommendCD", nRecommendCD);
  row.readIntList("Conjuncture", szConjuncture);
  row.readInt("ConjunctureTimes", nConjunctureTimes);
  row.readFloatList("AimAngle", szAimAngle);
  error = row.error();
  return row.ok();
}

// Tests the higher threshold first, and both are inclusive: with 100 and 200, a score of 200 earns
// 3, 150 earns 2 and 40 earns 1.
int mapBaseXML::StarsForScore(int score) const {
  if (score >= nTriStar) return 3;
  if (score >= nDoubleStar) return 2;
  return score > 0 ? 1 : 0;
}
