// Level map files: the file name rule and the three levels of separators of the "map" text.
#include <gtest/gtest.h>

#include "boot/gameRoot.h"

namespace {
// The fixed id, 5, is the key under which the tests look the level up in mapXMLDict. The caller
// supplies the map attribute itself, so a case can also leave it out.
std::string mapFile(const std::string& attributes) {
  return "<root><m id=\"5\" startrow=\"2\" defineolumn=\"6\" buttlenum=\"3\" " + attributes +
         "/></root>";
}
// Lists the five fields in the order the map text gives them, numbers as plain decimal text, so
// the result compares directly with a parsed CellData.
std::vector<std::string> cell(int row, int column, int kind, const char* colour, int value) {
  return {std::to_string(row), std::to_string(column), std::to_string(kind), colour,
          std::to_string(value)};
}
}  // namespace

// Four digits is a minimum width, not a limit: 7 gains three zeros, while 12345 keeps all five
// digits.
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
  // Here | ends a row, - parts its key from its cells, # parts cells and commas part fields. Key 3
  // comes twice, so its third cell must join the first two; key 4 has no cells and must leave no
  // entry. The # after the last cell adds no empty cell.
  const std::string txt =
      mapFile(R"(map="3-3,1,1,ff0000,4#3,2,1,00ff00,5|2-2,4,6,ffffff,1|4-|3-3,9,16,0000ff,2#|")");
  // An empty string means the file was accepted. ASSERT stops the test on a refusal, before the
  // result of find is dereferenced.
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
  // Both attributes are absent from this file, so they are optional and leave their fields empty.
  EXPECT_EQ(map.sBoxReward, "");
  EXPECT_TRUE(map.szButtlePathList.empty());
}

TEST(mapXML, PathPointsAndChestReward) {
  gameRoot root;
  // An empty map is accepted and gives no rows, whereas a missing one is refused. The | after the
  // second point adds no third.
  ASSERT_EQ(root.readMapXML(
                mapFile(R"(map="" boxreward="2,3" buttlepath="(-9,0.5,-6)|(9.5,0.5,16)|")"), 0),
            "");
  const mapXML& map = *root.mapXMLDict.find(5);
  EXPECT_EQ(map.sBoxReward, "2,3");
  EXPECT_EQ(map.szButtlePathList, (std::vector<Vector3>{{-9, 0.5f, -6}, {9.5f, 0.5f, 16}}));
  EXPECT_TRUE(map.mapDict.empty());
}

TEST(mapXML, MalformedFilesAreRefused) {
  // Fields count from 0, so the x in 3,1,x is field 2. A minus sign is also the key separator,
  // which is why -4 fails as "not key-cells". The x delimiter is needed because (1,2)" would end a
  // plain raw string.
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
    // A new root for each case means an entry under 5 could only come from the file just refused.
    gameRoot root;
    const std::string problem = root.readMapXML(mapFile(attributes), 0);
    EXPECT_NE(problem.find(expected), std::string::npos) << attributes << ": " << problem;
    EXPECT_FALSE(root.mapXMLDict.contains(5)) << attributes;
  }
  // Written out in full because mapFile always adds an id.
  gameRoot root;
  EXPECT_NE(
      root.readMapXML("<root><m startrow=\"1\" defineolumn=\"1\" buttlenum=\"1\" map=\"\"/></root>",
                      0)
          .find("\"id\" is missing"),
      std::string::npos);
}

TEST(mapXML, LevelsThatDoNotFitTheBoardAreRefusedWithTheReason) {
  const auto level = [](const char* startrow, const char* column, const char* balls,
                        const char* map) {
    return std::string("<root><m id=\"5\" startrow=\"") + startrow + "\" defineolumn=\"" + column +
           "\" buttlenum=\"" + balls + "\" map=\"" + map + "\"/></root>";
  };
  // With startrow 0 the reported depth equals the cell's first field, 13 or 2147483647, whatever
  // the row key.
  const struct {
    std::string file;
    const char* expected;
  } cases[] = {
      {level("0", "6", "0", ""), "buttlenum 0 is outside 1 to 1000"},
      {level("0", "6", "-3", ""), "buttlenum -3 is outside"},
      {level("0", "6", "2147483647", ""), "buttlenum 2147483647 is outside"},
      {level("0", "0", "3", ""), "defineolumn 0 is outside 1 to 11"},
      {level("0", "12", "3", ""), "defineolumn 12 is outside 1 to 11"},
      {level("-1", "6", "3", ""), "startrow -1 is negative"},
      {level("-2147483648", "6", "3", "0-0,1,1,ffffff,1"), "startrow -2147483648 is negative"},
      {level("0", "6", "3", "0-0,12,1,ffffff,1"), "column 12 is outside 1 to 11"},
      {level("0", "6", "3", "0-0,0,1,ffffff,1"), "column 0 is outside"},
      {level("0", "6", "3", "0-13,1,1,ffffff,1"), "13 rows below the top row, outside 0 to 12"},
      {level("2", "6", "3", "1-0,1,1,ffffff,1"), "-1 rows below the top row"},
      {level("0", "6", "3", "5-2147483647,1,1,ffffff,1"), "2147483647 rows below"},
  };
  for (const auto& [file, expected] : cases) {
    gameRoot root;
    const std::string problem = root.readMapXML(file, 0);
    EXPECT_NE(problem.find(expected), std::string::npos) << file << ": " << problem;
    EXPECT_FALSE(root.mapXMLDict.contains(5)) << file;
  }

  // The rainbow board is wider and deeper; its base record says which board a level is for.
  const std::string wide = level("0", "12", "3", "0-28,23,1,ffffff,1");
  gameRoot normal;
  EXPECT_NE(normal.readMapXML(wide, 0), "");
  gameRoot rainbow;
  mapBaseXML base;
  base.id = 5;
  base.nRainbowMap = 1;
  // The record must be in place before the read and carry the level's own id, 5; without it the
  // same file is refused above.
  rainbow.mapBaseXMLDict.set(5, base);
  EXPECT_EQ(rainbow.readMapXML(wide, 0), "");
  EXPECT_TRUE(rainbow.mapXMLDict.contains(5));
}
