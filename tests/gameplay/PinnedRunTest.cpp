// A fixed seeded run of a fixture level, pinned: a hash of every volley's result and of the
// final board. A change that alters play fails here until the table below is deliberately
// updated with the hashes the failure prints.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "tests/gameplay/BoardFixture.h"

namespace {

constexpr std::uint32_t kSeed = 20261224;
// Straight up is 0, so the aims come in mirrored pairs such as 30 and 330. The twelve aims and the
// final board account for the thirteen hashes below.
constexpr float kAims[] = {30, 330, 80, 280, 10, 350, 45, 315, 60, 300, 20, 340};

// One hash per volley played, then the final board's.
const std::vector<std::uint64_t> kPinned = {
    0x1f2578e30a20486aull, 0x3ced6db22e30aa5bull, 0xad9de6f8b185b747ull, 0x64700978e26ce97dull,
    0xaa5b54bd569ba8c8ull, 0x4fe2b5d083fea89ull,  0xfcaa6c435a1a183aull, 0x91b3c759da831432ull,
    0xbd1381bd96e63f8full, 0x209155e8bf3044f4ull, 0xafde35577b2d3caaull, 0xad0d9942594990ccull,
    0x9ec9b36c96c7c6ceull,
};

std::uint64_t fnv1a(const std::string& text) {
  // Each byte is xored in and the product wraps modulo 2^64, so the order of the text counts.
  // Changing either constant would change every pinned hash.
  std::uint64_t hash = 1469598103934665603ull;
  // unsigned char keeps bytes above 127 from being sign-extended, which would flip the upper bits
  // of the hash on platforms where char is signed.
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Hundredths of a unit: a place on the board without float noise in the last bits.
long centi(float value) {
  // Rounding rather than truncating makes 18.99999 and 19 both 1900.
  return std::lround(value * 100.0f);
}

// A cell of kind 1 showing 50 at x = 0, z = 19 reads "1:50@0,1900", with "!" added when isMove is
// false. Sorting the texts makes the result independent of the order in which the board lists its
// cells.
std::string describeBoard(GameContrl& g) {
  std::vector<std::string> cells;
  for (ItemObjCon* cell : g.BoardCells()) {
    const Vector3 p = cell->transform().localPosition();
    std::ostringstream one;
    one << cell->m_nItemType << ":" << cell->nValue << "@" << centi(p.x) << "," << centi(p.z)
        << (cell->isMove ? "" : "!");
    cells.push_back(one.str());
  }
  std::sort(cells.begin(), cells.end());
  std::string text;
  for (const std::string& cell : cells) text += cell + " ";
  return text;
}

// The wording is part of what is hashed: adding, renaming or reordering a field changes the pinned
// values even if play is the same.
std::string describeVolley(BoardFixture& f, float aim) {
  GameContrl& g = f.g();
  std::ostringstream text;
  text << "aim " << aim << " " << PlaySession::stateName(f.play.state()) << " score "
       << f.hud().m_nNowSorce << " balls " << g.m_nMaxButtleNum << " launch "
       << centi(g.GetInitFirePos().x) << " row " << g.m_nStartRow << " | " << describeBoard(g);
  return text.str();
}

// A file that cannot be opened gives an empty string, which the test checks for before using it.
std::string readFixture(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(PinnedRun, FixtureLevelPlaysAsPinned) {
  BoardFixture f;
  const std::string level = readFixture(std::string(BV_TEST_SOURCE) + "/gameplay/levels/0901.xml");
  ASSERT_FALSE(level.empty());
  ASSERT_EQ(f.play.root().readMapXML(level, 1), "");
  // Seeded just before the level starts, so random draws made while building the board are pinned
  // as well.
  Random::InitState(kSeed);
  ASSERT_TRUE(f.play.startLevel(901));

  std::vector<std::string> results;
  for (float aim : kAims) {
    // If the level ends early, the remaining aims are skipped. The list is then shorter than the
    // pinned one, so this also counts as a change.
    if (f.play.state() != PlaySession::State::Playing) break;
    f.play.fireAt(aim);
    ASSERT_TRUE(f.play.waitVolley()) << "volley " << results.size() + 1 << " did not end";
    results.push_back(describeVolley(f, aim));
  }
  results.push_back("final | " + describeBoard(f.g()));

  std::vector<std::uint64_t> hashes;
  for (const std::string& result : results) hashes.push_back(fnv1a(result));
  if (hashes == kPinned) return;

  size_t first = 0;
  // Stops at the end of the shorter list when one is the beginning of the other. first can then
  // equal hashes.size(), which is why the index into results is clamped below.
  while (first < hashes.size() && first < kPinned.size() && hashes[first] == kPinned[first])
    ++first;
  std::ostringstream table;
  // Hex digits are printed without padding, so a hash with a leading zero comes out one digit
  // shorter and is still a valid entry.
  for (std::uint64_t hash : hashes) table << "\n    0x" << std::hex << hash << "ull,";
  ADD_FAILURE() << "play changed; first difference at "
                << (first + 1 == hashes.size() ? std::string("the final board")
                                               : "volley " + std::to_string(first + 1))
                << ":\n  " << results[std::min(first, results.size() - 1)]
                << "\nIf the change is meant, pin the new hashes:" << table.str();
}
