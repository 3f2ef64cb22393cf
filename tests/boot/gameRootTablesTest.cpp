// The table readers, fed file texts directly.
#include <gtest/gtest.h>

#include "boot/gameRoot.h"

namespace {
// Wraps the rows in the declaration and the root element the readers look for, so a case only
// spells out its rows.
std::string table(const std::string& rows) {
  return "<?xml version=\"1.0\"?>\n<root>\n" + rows + "</root>\n";
}
}  // namespace

TEST(gameRootTables, MapBaseRowsReadListsAndLaterDuplicateWins) {
  gameRoot root;
  const std::string txt = table(
      R"(<a id="1" rainbowmap="0" DoubStars="100" TriStars="200" Recommend="0" RecommendCD="3" Conjuncture="" ConjunctureTimes="0" AimAngle="0"/>)"
      R"(<a id="2" rainbowmap="1" DoubStars="10" TriStars="20" Recommend="1,2,3" RecommendCD="0" Conjuncture="4" ConjunctureTimes="2" AimAngle="330.5,350"/>)"
      R"(<a id="1" rainbowmap="0" DoubStars="111" TriStars="222" Recommend="" RecommendCD="0" Conjuncture="0" ConjunctureTimes="0" AimAngle=""/>)");
  // The readers return the problem as text; an empty string means that the whole table was read.
  ASSERT_EQ(root.readMapBaseDataXML(txt), "");
  // Three rows but two ids: the second row with id 1 replaces the first, so its 111 is kept and
  // not 100. Language texts and props are stricter and refuse a duplicate id.
  ASSERT_EQ(root.mapBaseXMLDict.size(), 2u);
  EXPECT_EQ(root.mapBaseXMLDict.keys(), (std::vector<int>{1, 2}));
  const mapBaseXML& first = *root.mapBaseXMLDict.find(1);
  EXPECT_EQ(first.nDoubleStar, 111);
  EXPECT_TRUE(first.szRecommend.empty());
  EXPECT_TRUE(first.szAimAngle.empty());
  const mapBaseXML& second = *root.mapBaseXMLDict.find(2);
  EXPECT_EQ(second.szRecommend, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(second.szConjuncture, (std::vector<int32_t>{4}));
  EXPECT_EQ(second.szAimAngle, (std::vector<float>{330.5f, 350}));
  // The score needed is included: 20 gives three stars for this row and 19 only two. Any positive
  // score below the two-star mark gives one, as 1 does here, and 0 gives none.
  EXPECT_EQ(second.StarsForScore(20), 3);
  EXPECT_EQ(second.StarsForScore(19), 2);
  EXPECT_EQ(second.StarsForScore(1), 1);
  EXPECT_EQ(second.StarsForScore(0), 0);
}

TEST(gameRootTables, MainMapNodesAreKeptByIdAndByMapId) {
  gameRoot root;
  const std::string txt = table(
      R"(<n id="1" mapid="1" isMax="0" isActive="0" lucktype="1" icon="0" camera="0" post="2,3" left="0" right="yxy" up="" down="0" other="0" else="0" mapname="x"/>)"
      R"(<n id="2" mapid="" isMax="1" isActive="1" lucktype="0" icon="big" camera="1.5,60,-3" post="0" left="zxz"/>)");
  ASSERT_EQ(root.readMainMapListXML(txt), "");
  const mainMapXML& one = *root.mainMapListXMLDict.find(1);
  // A lone "0" stands for no value in several columns: the camera becomes the zero vector, while
  // the direction and the icon below become empty strings.
  EXPECT_EQ(one.vCamera, Vector3(0, 0, 0));
  EXPECT_EQ(one.szPost, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(one.sLeftDir, "");
  EXPECT_EQ(one.sRightDir, "yxy");
  EXPECT_EQ(one.sIcon, "");
  EXPECT_EQ(one.sMapName, "x");
  // The second index goes by mapid and not by id. Node 2 has an empty mapid, which counts as 0,
  // yet it keeps 2 as its own id.
  const mainMapXML* byMapId = root.AllMainMapLuckDict.find(0);
  ASSERT_NE(byMapId, nullptr) << "a node without mapid is keyed 0";
  EXPECT_EQ(byMapId->id, 2);
  EXPECT_EQ(byMapId->vCamera, Vector3(1.5f, 60, -3));
  EXPECT_EQ(byMapId->sIcon, "big");
  // "0" in a list column means an empty list, not a list holding 0.
  EXPECT_TRUE(byMapId->szPost.empty());
}

TEST(gameRootTables, PropsFillUnlockLevelsFirstInFileOrder) {
  gameRoot root;
  const std::string txt =
      table(R"(<p id="3" name="11003" unlocklv="10" icon="daoju3" price="30" price1="40"/>)"
            R"(<p id="1" name="11001" unlocklv="10" icon="daoju1" price="10" price1="20"/>)"
            R"(<p id="2" name="11002" unlocklv="0" icon="daoju2" price="10" price1="20"/>)");
  ASSERT_EQ(root.readDaoJuXML(txt), "");
  EXPECT_EQ(root.dapjuXmlDict.size(), 3u);
  // Props 3 and 1 both unlock at level 10, and prop 3 comes first in the file, so it keeps the
  // entry. Prop 2 has unlock level 0 and adds none, which leaves a single entry.
  EXPECT_EQ(root.skillUnLuckData.size(), 1u);
  EXPECT_EQ(*root.skillUnLuckData.find(10), 3);
  EXPECT_EQ(root.dapjuXmlDict.find(2)->sDesc, "") << "a missing text attribute reads empty";
}

TEST(gameRootTables, SkinsAndStarRewardsOptionalFields) {
  gameRoot root;
  ASSERT_EQ(
      root.readButtleXMLDict(table(
          R"(<b id="0" title="12000" tuowei="0" price="0" killnum="0" ballstar="1" des="" des1="12200" showlist="1" icon="b0" attribute="0" audio="hit"/>)"
          R"(<b id="5" title="12005" tuowei="5" price="-1" killnum="2" ballstar="3" des="12105" des1="" showlist="0" icon="b5" attribute="150" audio="hit5"/>)")),
      "");
  // An empty description reads as text id 0.
  EXPECT_EQ(root.mapButtleDateDict.find(0)->nDesc, 0);
  EXPECT_EQ(root.mapButtleDateDict.find(0)->nDesc1, 12200);
  ASSERT_NE(root.mapButtleDateDict.find(5), nullptr) << "hidden skins stay in the full table";
  EXPECT_EQ(root.mapButtleDateDict.find(5)->sAudio, "hit5");
  // showlist="0" keeps skin 5 out of this second table only.
  EXPECT_FALSE(root.mapShowButtleDateDict.contains(5));
  EXPECT_TRUE(root.mapShowButtleDateDict.contains(0));

  ASSERT_EQ(
      root.readStarRewardXMLDict(table(
          R"(<s id="1" reward_1="5,0,10" reward_2="10,1,1" reward_3="15,0,30"/>)"
          R"(<s id="2" unlockday="2" unlocklvl="8" reward_1="6,0,10" reward_2="12,2,1" reward_3="18,0,30"/>)")),
      "");
  // Row 1 has no unlocklvl attribute; that is no error and reads as 0.
  EXPECT_EQ(root.mapStarRewardDict.find(1)->unlocklvl, 0);
  EXPECT_EQ(root.mapStarRewardDict.find(2)->unlocklvl, 8);
  EXPECT_EQ(root.mapStarRewardDict.find(2)->szReward_2, (std::vector<int32_t>{12, 2, 1}));
}

// Each broken text must be refused with a message naming what was wrong.
struct BrokenTable {
  const char* name;
  // A pointer to member function, so that one list of cases can drive readers of different tables.
  std::string (gameRoot::*reader)(const std::string&);
  std::string txt;
  // Only a part of the message, looked up as a substring; the rest of the wording is free to
  // change.
  const char* expected;
};

TEST(gameRootTables, BrokenTablesAreRefusedWithTheProblem) {
  // An integer must fill its whole attribute: "12a", " 12" and "1.0" are all refused, as is
  // 2147483648, one more than an int32 can hold. The list "1,,2" has an empty middle piece, the
  // tier "5,0" has two pieces of three, and the camera "1,2" lacks its third number.
  const BrokenTable cases[] = {
      {"empty text", &gameRoot::readGameDataXML, "", "not XML"},
      {"no root", &gameRoot::readGameDataXML, "<table><g basemaxmap=\"3\"/></table>",
       "no element \"root\""},
      {"comment in root", &gameRoot::readZhangAiXML, table("<!-- x --><z id=\"1\"/>"),
       "child 1 of \"root\" is a comment"},
      {"text in root", &gameRoot::readLangXml, table("hello<t id=\"1\" name=\"a\"/>"), "is text"},
      {"number with trailing text", &gameRoot::readGameDataXML, table("<g basemaxmap=\"12a\"/>"),
       "not an integer: \"12a\""},
      {"number with blank", &gameRoot::readGameDataXML, table("<g basemaxmap=\" 12\"/>"),
       "not an integer"},
      {"float for int", &gameRoot::readGameDataXML, table("<g basemaxmap=\"1.0\"/>"),
       "not an integer"},
      {"out of int32", &gameRoot::readGameDataXML, table("<g basemaxmap=\"2147483648\"/>"),
       "not an integer"},
      {"missing number", &gameRoot::readDaoJuXML, table("<p id=\"1\" unlocklv=\"0\" price=\"1\"/>"),
       "\"price1\" is missing"},
      {"list piece", &gameRoot::readMapBaseDataXML,
       table(
           R"(<a id="1" rainbowmap="0" DoubStars="1" TriStars="2" Recommend="1,,2" RecommendCD="0" ConjunctureTimes="0"/>)"),
       "non-integer \"\""},
      {"duplicate text id", &gameRoot::readLangXml,
       table("<t id=\"7\" name=\"a\"/><t id=\"7\" name=\"b\"/>"), "row 2: duplicate id 7"},
      {"duplicate prop", &gameRoot::readDaoJuXML,
       table(
           R"(<p id="1" unlocklv="0" price="1" price1="1"/><p id="1" unlocklv="0" price="1" price1="1"/>)"),
       "duplicate id 1"},
      {"short star tier", &gameRoot::readStarRewardXMLDict,
       table(R"(<s id="1" reward_1="5,0" reward_2="1,0,1" reward_3="1,0,1"/>)"),
       "needs stars,prop,amount"},
      {"camera pieces", &gameRoot::readMainMapListXML,
       table(R"(<n id="1" mapid="1" isMax="0" isActive="0" lucktype="0" camera="1,2"/>)"),
       "not x,y,z"},
  };
  for (const BrokenTable& c : cases) {
    // A new root for each case, so that ids stored by one case cannot cause a duplicate in the
    // next.
    gameRoot root;
    const std::string problem = (root.*c.reader)(c.txt);
    // If a reader accepts the text, its answer is empty and the search fails too, so a wrongly
    // accepted table is also caught.
    EXPECT_NE(problem.find(c.expected), std::string::npos) << c.name << ": " << problem;
  }
}

TEST(gameRootTables, RowsBeforeABrokenRowStayStored) {
  gameRoot root;
  // Rows are stored as they are read and nothing is rolled back: 1 and 2 stay, "x" stops the
  // reader at row 3, and id 4 is not reached. A filled table is therefore no proof of success;
  // only the returned text is.
  const std::string problem =
      root.readZhangAiXML(table(R"(<z id="1"/><z id="2"/><z id="x"/><z id="4"/>)"));
  EXPECT_NE(problem.find("row 3"), std::string::npos) << problem;
  EXPECT_EQ(root.zhangaiXmlDict.keys(), (std::vector<int>{1, 2}));
}
