/*
 * Draws boards cell by cell from one seeded random stream per level and attempt. The curve decides
 * whether make hands a level to normal or to rainbow. The first fills rows of bricks, scatters
 * pickups and special cells, then lays the taught group over the result; the second fills a
 * pattern around open lanes and sets its fixed cells last. Each draw moves the stream on, so
 * adding, dropping or reordering one changes the rest of that board. Both finish by sorting the
 * cells, because some are appended out of order.
 */
#include "tools/levelgen/LevelMaker.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// SplitMix64: the same numbers on every compiler and library, unlike std's distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// In [0, 1).
  float unit() { return float(next() >> 40) / float(1ull << 24); }
  /// In [lo, hi], both included.
  int range(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
  bool chance(float p) { return unit() < p; }

 private:
  std::uint64_t m_state;
};

const std::array<const char*, 8> kPalette = {"ff4d4d", "ff9f1a", "ffd60a", "4cd964",
                                             "34c5c5", "00a6db", "5856d6", "ff2d95"};
constexpr const char* kWhite = "ffffff";
// Columns are numbered from 1, so 12 is the middle of 23 as 6 is of 11.
constexpr int kColumns = 11, kBigColumns = 23, kBigCentre = 12;

// Board geometry of the game's settings: normal board origin, pitch and launch line.
constexpr float kOriginX = -15, kOriginZ = 19, kPitch = 3, kLaunchZ = -21;
constexpr float kBigOriginX = -21.5f, kBigOriginZ = 40, kBigPitch = 1.95f, kBigLaunchZ = -18;

bool numberless(int kind) {
  return kind == 7 || kind == 8 || kind == 9 || kind == 12 || kind == 17;
}
// Kind 6 is excluded here but is not numberless: it carries a value without counting as a brick.
bool isBrick(int kind) {
  return kind != 6 && kind != 7 && kind != 8 && kind != 9 && kind != 12 && kind != 17;
}

// Scales 0..highest onto the eight colours: with highest 9, value 5 gives 5 * 8 / 10 = 4, the
// fifth colour. The clamp keeps a value above highest, such as a taught cell's, on the last one.
std::string colorFor(int value, int highest) {
  const int bucket = std::clamp(value * int(kPalette.size()) / std::max(1, highest + 1), 0,
                                int(kPalette.size()) - 1);
  return kPalette[bucket];
}

// Aim angle from a launch point to a place: degrees clockwise from straight up.
float aimTowards(float fromX, float fromZ, float toX, float toZ) {
  // With x as the first argument, 0 is straight up and angles grow clockwise. Places to the left
  // come out negative and gain 360: 9 left and 31 ahead is about -16.2, so 343.8.
  float angle = std::atan2(toX - fromX, toZ - fromZ) * 180.0f / 3.14159265f;
  if (angle < 0) angle += 360;
  return angle;
}

// A window of ±5 degrees that does not cross straight up, rounded to tenths.
std::pair<float, float> aimWindow(float angle) {
  // An angle of 3 would give -2 to 8 and is cut to 0 to 8; 358 would give 353 to 363 and is cut to
  // 353 to 359.9. The other two limits keep the window within 85 degrees of straight up on its own
  // side.
  float lo = angle - 5, hi = angle + 5;
  if (lo < 0 && angle < 180) lo = 0;
  if (hi >= 360) hi = 359.9f;
  if (angle >= 180 && lo < 275) lo = 275;
  if (angle < 180 && hi > 85) hi = 85;
  return {std::round(lo * 10) / 10, std::round(hi * 10) / 10};
}

// The pointer is good only until the vector grows or loses cells, so don't hold it across a
// push_back or erase.
LevelCell* cellAt(std::vector<LevelCell>& cells, int row, int column) {
  for (LevelCell& c : cells)
    if (c.row == row && c.column == column) return &c;
  return nullptr;
}

// One kind of a group, the first kinds more often (splitters of 10 balls before 30).
int pickKind(Rng& rng, const CellGroup& group) {
  // Each kind but the last gets a coin toss, and the last takes what remains: three kinds come up
  // 1/2, 1/4 and 1/4 of the time. The group must have at least one kind.
  for (size_t i = 0; i + 1 < group.kinds.size(); ++i)
    if (rng.chance(0.5f)) return group.kinds[i];
  return group.kinds.back();
}

// Puts a cell of `kind` at a place, over a brick there or into a hole.
void place(std::vector<LevelCell>& cells, int row, int column, int kind, int brickValue,
           int highest) {
  // A cell already there keeps its own value if the new kind is numbered; brickValue serves only a
  // hole.
  LevelCell* cell = cellAt(cells, row, column);
  if (!cell) {
    cells.push_back(LevelCell{row, column, kind, "", brickValue});
    cell = &cells.back();
  }
  cell->kind = kind;
  if (kind == 6) {
    cell->value = 1;
    cell->color = kWhite;
  } else if (numberless(kind)) {
    cell->value = 0;
    cell->color = kWhite;
  } else {
    cell->color = colorFor(cell->value, highest);
  }
}
}  // namespace

Level LevelMaker::make(int id, int attempt) const {
  return m_curve.isRainbow(id) ? rainbow(id, attempt) : normal(id, attempt);
}

Level LevelMaker::normal(int id, int attempt) const {
  // The factors differ from those in rainbow, so the two board types start from different states.
  // Unsigned overflow simply wraps.
  Rng rng(m_seed * 1000003ull + std::uint64_t(id) * 7919ull + std::uint64_t(attempt) * 104729ull);
  const CurvePoint p = m_curve.at(id);
  // Later attempts shrink the numbers by 15 % each time, so attempt 2 uses about 0.72 of them, and
  // lose a row on every second attempt, down to three rows.
  const float ease = std::pow(0.85f, float(attempt));
  Level level;
  level.id = id;
  level.balls = std::max(1, int(std::lround(p.balls)));
  const int rows = std::max(3, int(std::lround(p.rows)) - attempt / 2);
  const int shown = std::min(rows, int(std::lround(p.shown)));
  // Rows before startrow are the ones not yet on the board at the start; row 0 is the topmost and
  // enters last.
  level.startrow = rows - shown;
  level.column = 6;
  const float lowest = std::max(1.0f, p.lowest * ease);
  const float highest = std::max(lowest, p.highest * ease);
  const int top = int(std::lround(highest));

  std::vector<int> brickKinds{1};
  std::vector<const CellGroup*> specials;
  const CellGroup* pickups = nullptr;
  // Shapes and pickups join in from the level that teaches them. Other groups wait until a later
  // level, so that on their own level they appear only in the arranged cells below.
  for (const CellGroup* g : m_curve.known(id)) {
    if (g->name == "shapes")
      brickKinds.insert(brickKinds.end(), g->kinds.begin(), g->kinds.end());
    else if (g->name == "pickup")
      pickups = g;
    else if (g->name != "brick" && g->level < id)
      specials.push_back(g);
  }

  for (int r = 0; r < rows; ++r) {
    std::array<bool, kColumns + 1> filled{};
    // In a mirrored row columns 7 to 11 copy 5 to 1, and column 6 is drawn on its own.
    const bool mirrored = rng.chance(0.7f);
    for (int c = 1; c <= kColumns; ++c)
      filled[c] = (mirrored && c > 6) ? filled[kColumns + 1 - c] : rng.chance(p.density);
    // Guarantees a brick in the row even at a very low density; it may break the mirror.
    filled[rng.range(1, kColumns)] = true;
    // Rows that enter later, at the top, carry the higher numbers.
    const float height = rows > 1 ? 1.0f - float(r) / float(rows - 1) : 0.0f;
    for (int c = 1; c <= kColumns; ++c) {
      if (!filled[c]) continue;
      // Height outweighs luck: for numbers from 2 to 10 and a middling draw of 0.5, the top row
      // gets 2 + 8 * 0.775, about 8, and the bottom row 2 + 8 * 0.225, about 4.
      const float mix = 0.55f * height + 0.45f * rng.unit();
      const int value = std::max(1, int(std::lround(lowest + (highest - lowest) * mix)));
      const int kind = brickKinds[rng.range(0, int(brickKinds.size()) - 1)];
      level.cells.push_back(LevelCell{r, c, kind, colorFor(value, top), value});
    }
    if (pickups && rng.chance(0.35f)) {
      const int c = rng.range(1, kColumns);
      if (!cellAt(level.cells, r, c)) {
        place(level.cells, r, c, 6, 1, top);
        if (id > 40 && rng.chance(0.2f)) cellAt(level.cells, r, c)->value = 2;
      }
    }
    if (!specials.empty() && rng.chance(0.25f)) {
      const CellGroup& g = *specials[rng.range(0, int(specials.size()) - 1)];
      const int c = rng.range(1, kColumns);
      const int kind = pickKind(rng, g);
      LevelCell* there = cellAt(level.cells, r, c);
      // Numberless kinds go only into holes, so they cost the row no brick. Numbered kinds go only
      // over a plain brick, whose value they take, and so never replace a pickup or an earlier
      // special.
      if (numberless(kind) ? there == nullptr : (there && there->kind <= 5))
        place(level.cells, r, c, kind, there ? there->value : 0, top);
    }
  }

  const float launchX = kOriginX + kPitch * float(level.column - 1);
  if (const CellGroup* g = m_curve.taught(id)) {
    // Three cells of the new group in the second-lowest row, where the first shots go.
    const int row = std::max(level.startrow, rows - 2);
    const int midValue = std::max(1, int(std::lround((lowest + highest) / 2)));
    const int columns[] = {6, 3, 9};
    for (size_t i = 0; i < std::size(columns); ++i) {
      const int c = columns[i];
      const LevelCell* there = cellAt(level.cells, row, c);
      // A group with fewer than three kinds repeats them: two kinds fill columns 6, 3 and 9 as
      // first, second, first.
      const int kind = g->kinds[i % g->kinds.size()];
      place(level.cells, row, c, kind, there ? there->value : midValue, top);
    }
    // Nothing below them, nor between the launch point and the side cell: a plain shot
    // reaches each of the three.
    std::erase_if(level.cells, [row](const LevelCell& c) {
      return c.row > row && (c.column == 9 || (c.column >= 3 && c.column <= 6));
    });
    // The window points at the side cell so the first shot also shows the bounce.
    const float x = kOriginX + kPitch * float(columns[1] - 1);
    const float z = kOriginZ - kPitch * float(row - level.startrow);
    level.aim = aimWindow(aimTowards(launchX, kLaunchZ, x, z));
  }

  const bool anyBrick = std::any_of(level.cells.begin(), level.cells.end(),
                                    [](const LevelCell& c) { return isBrick(c.kind); });
  if (!anyBrick) level.cells.push_back(LevelCell{rows - 1, 6, 1, colorFor(1, top), 1});
  std::stable_sort(level.cells.begin(), level.cells.end(),
                   [](const LevelCell& a, const LevelCell& b) {
                     return a.row != b.row ? a.row < b.row : a.column < b.column;
                   });
  return level;
}

Level LevelMaker::rainbow(int id, int attempt) const {
  Rng rng(m_seed * 998244353ull + std::uint64_t(id) * 6151ull + std::uint64_t(attempt) * 3571ull);
  Level level;
  level.id = id;
  level.rainbow = true;
  level.startrow = 1;
  level.column = kBigCentre;
  level.balls = m_curve.rainbowBalls(id);
  // Counts rainbow levels by their spacing; the board depth cycles through 16, 18 and 20 rows.
  const int rank = id / std::max(1, m_curve.rainbowEvery);
  const int lastRow = 16 + 2 * (rank % 3);
  const int coreRow = 5 + rng.range(0, 3);
  const int pattern = rng.range(0, 2);
  auto worldX = [](int c) { return kBigOriginX + kBigPitch * float(c - 1); };
  auto worldZ = [](int r) { return kBigOriginZ - kBigPitch * float(r - 1); };
  const float launchX = worldX(kBigCentre);

  // Open lanes from the launch point: straight up to the core, and to the path entry.
  struct Lane {
    float x, z;
  };
  std::vector<Lane> lanes{{worldX(kBigCentre), worldZ(coreRow)}};
  const bool chest = m_curve.hasChest(id);
  const int side = rng.chance(0.5f) ? 1 : -1;
  const int chestColumn = kBigCentre + side * 9, chestRow = 2;
  const int entryColumn = kBigCentre + side * 5, entryRow = lastRow - 3;
  if (chest) lanes.push_back({worldX(entryColumn), worldZ(entryRow)});
  // Distance from the cell to the nearest point of each lane. The clamp ends the lane at its
  // target, so cells well beyond the core stay. The 2.2 radius is a little over one pitch of 1.95,
  // which clears the column on either side of the straight lane but not the next.
  auto inLane = [&](int r, int c) {
    const float px = worldX(c), pz = worldZ(r);
    for (const Lane& lane : lanes) {
      const float dx = lane.x - launchX, dz = lane.z - kBigLaunchZ;
      const float t = std::clamp(
          ((px - launchX) * dx + (pz - kBigLaunchZ) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
      const float ex = launchX + dx * t - px, ez = kBigLaunchZ + dz * t - pz;
      if (ex * ex + ez * ez < 2.2f * 2.2f) return true;
    }
    return false;
  };
  for (int r = 1; r <= lastRow; ++r) {
    for (int c = 1; c <= kBigColumns; ++c) {
      bool filled = false;
      // Pattern 0 is diamond rings around the core with every third one empty, 1 is full even rows
      // with sparse odd ones, and 2 is a checkerboard of blocks two cells wide.
      if (pattern == 0)
        filled = (std::abs(c - kBigCentre) + std::abs(r - coreRow)) % 3 != 0;
      else if (pattern == 1)
        filled = r % 2 == 0 || c % 4 == 1;
      else
        filled = ((c / 2) + (r / 2)) % 2 == 0;
      const bool guard = chest && std::abs(c - chestColumn) <= 1 && std::abs(r - chestRow) <= 1;
      // The 3 by 3 block around the chest ignores pattern, random holes and lanes, so the chest is
      // closed in by bricks. The chest itself replaces the middle one later.
      if (!guard && (!filled || rng.chance(0.1f) || inLane(r, c))) continue;
      const int value = rng.range(1, 5);
      level.cells.push_back(
          LevelCell{r, c, rng.range(1, 5), kPalette[size_t(value + r) % kPalette.size()], value});
    }
  }
  auto setCell = [&](int r, int c, int kind, const char* color, int value) {
    LevelCell* cell = cellAt(level.cells, r, c);
    if (!cell) {
      level.cells.push_back(LevelCell{r, c, kind, color, value});
      return;
    }
    *cell = LevelCell{r, c, kind, color, value};
  };
  // The core usually falls in a cleared lane, hence setCell, which adds or overwrites. Its value
  // is 40 % of the balls: 24 balls give 10.
  setCell(coreRow, kBigCentre, 21, "ff2d95", std::max(5, int(std::lround(level.balls * 0.4f))));
  if (chest) {
    setCell(chestRow, chestColumn, 22, "ffd60a", 0);
    setCell(entryRow, entryColumn, 23, kWhite, 0);
    // The ball aims half a unit left of a waypoint: the points sit half a unit right of the cells.
    level.path = {{worldX(entryColumn) + 0.5f, 0.5f, worldZ(entryRow)},
                  {worldX(entryColumn) + 0.5f, 0.5f, worldZ(chestRow)},
                  {worldX(chestColumn) + 0.5f, 0.5f, worldZ(chestRow)}};
    // Cycles through 1 to 5 and 1 to 3: rank 7 gives "3,2".
    level.boxreward = std::to_string(1 + rank % 5) + "," + std::to_string(1 + rank % 3);
  }
  std::stable_sort(level.cells.begin(), level.cells.end(),
                   [](const LevelCell& a, const LevelCell& b) {
                     return a.row != b.row ? a.row < b.row : a.column < b.column;
                   });
  return level;
}

Level LevelMaker::showcase(int id) {
  Level level;
  level.id = id;
  level.startrow = 0;
  level.column = 6;
  level.balls = 5;
  // No random draws here: the kinds 1 to 5 run in diagonals and each row has one colour.
  for (int r = 0; r < 8; ++r)
    for (int c = 1; c <= kColumns; ++c)
      level.cells.push_back(
          LevelCell{r, c, 1 + (r + c) % 5, kPalette[size_t(r) % kPalette.size()], 3});
  return level;
}
