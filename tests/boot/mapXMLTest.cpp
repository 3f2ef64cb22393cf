// Level map files: the file name rule and the three levels of separators of the "map" text.
#include <gtest/gtest.h>

#include "boot/gameRoot.h"

namespace {
std::string mapFile(const std::string& attributes) {
  return "<root><m id=\"5\" startrow=\"2\" defineolumn=\"6\" buttlenum=\"3\" " + attributes +
         "/></root>";
}
std::vector<std::string> cell(int row, int column, int kind, const char* colour, int value) {
  return {std::to_string(row), std::to_string(column), std::to_string(kind), colour,
          std::to_string(value)};
}
}  // namespace

TEST(mapXML, FileNamesPadToFourDigits) {
  EXPECT_EQ(mapXML::FileName(7), "0007.xml");
  EXPECT_EQ(mapXML::FileName(45), "0045.xml");
  EXPECT_EQ(mapXML::FileName(123), "0123.xml");
  EXPECT_EQ(mapXML::FileName(1000), "1000.xml");
  EXPECT_EQ(mapXML::FileName(2048), "2048.xml");
  EXPECT_EQ(mapXML::FileName(12345), "12345.xml");
}

TEST(mapXML, RowKeysKeepFirstAppearanceOrderAndRepeatedKeysAppend) {
  gameRoot root;
  const std::string txt =
      mapFile(R"(map="3-3,1,1,ff0000,4#3,2,1,00ff00,5|2-2,4,6,ffffff,1|4-|3-3,9,16,0000ff,2#|")");
  ASSERT_EQ(root.readMapXML(txt, 1), "");
  const mapXML& map = *root.mapXMLDict.find(5);
  EXPECT_EQ(map.mapDict.keys(), (std::vector<int32_t>{3, 2}))
      << "an empty row and a trailing | add nothing";
  EXPECT_EQ(*map.mapDict.find(3),
            (std::vector<CellData>{cell(3, 1, 1, "ff0000", 4), cell(3, 2, 1, "00ff00", 5),
                                   cell(3, 9, 16, "0000ff", 2)}));
  EXPECT_EQ(*map.mapDict.find(2), (std::vector<CellData>{cell(2, 4, 6, "ffffff", 1)}));
  EXPECT_EQ(map.nStartrow, 2);
  EXPECT_EQ(map.nDefineolumn, 6);
  EXPECT_EQ(map.nButtleNum, 3);
  EXPECT_EQ(map.sBoxReward, "");
  EXPECT_TRUE(map.szButtlePathList.empty());
}

TEST(mapXML, PathPointsAndChestReward) {
  gameRoot root;
  ASSERT_EQ(root.readMapXML(
                mapFile(R"(map="" boxreward="2,3" buttlepath="(-9,0.5,-6)|(9.5,0.5,16)|")"), 0),
            "");
  const mapXML& map = *root.mapXMLDict.find(5);
  EXPECT_EQ(map.sBoxReward, "2,3");
  EXPECT_EQ(map.szButtlePathList, (std::vector<Vector3>{{-9, 0.5f, -6}, {9.5f, 0.5f, 16}}));
  EXPECT_TRUE(map.mapDict.empty());
}

TEST(mapXML, MalformedFilesAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {R"x(map="3-3,1,1,ff0000")x", "not 5"},
      {R"x(map="3-3,1,x,ff0000,4")x", "field 2"},
      {R"x(map="3-3,1,1,red,4")x", "not hex"},
      {R"x(map="3-3,1,1,ff0000,-4")x", "not key-cells"},
      {R"x(map="3,1,1,ff0000,4")x", "not key-cells"},
      {R"x(map="" buttlepath="(1,2)")x", "not (x,y,z)"},
      {R"x(buttlepath="")x", "\"map\" is missing"},
  };
  for (const auto& [attributes, expected] : cases) {
    gameRoot root;
    const std::string problem = root.readMapXML(mapFile(attributes), 0);
    EXPECT_NE(problem.find(expected), std::string::npos) << attributes << ": " << problem;
    EXPECT_FALSE(root.mapXMLDict.contains(5)) << attributes;
  }
  gameRoot root;
  EXPECT_NE(
      root.readMapXML("<root><m startrow=\"1\" defineolumn=\"1\" buttlenum=\"1\" map=\"\"/></root>",
                      0)
          .find("\"id\" is missing"),
      std::string::npos);
}
