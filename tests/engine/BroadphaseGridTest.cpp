// Crowd layers only spare queries the walk over entries they do not ask for: a grid told of
// them visits exactly what a grid that was not told visits, in the same order, through balls
// that come, move, go, change layer and are renumbered among cells of every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/BroadphaseGrid.h"

namespace {

constexpr std::uint32_t kCells = 1u << 0;
constexpr std::uint32_t kBricks = 1u << 3;
constexpr std::uint32_t kBalls = 1u << 5;

struct Item {
  bool placed = false;
  Bounds bounds;
  std::uint32_t layer = 0;
};

Bounds around(Vector3 centre, Vector3 half) {
  return {centre - half, centre + half};
}

class TwoGrids {
 public:
  TwoGrids() { told.setCrowdLayers(kBalls); }

  void update(int id, const Bounds& b, std::uint32_t layer) {
    if (id >= static_cast<int>(items.size())) items.resize(static_cast<size_t>(id) + 1);
    items[id] = {true, b, layer};
    told.update(id, b, layer);
    plain.update(id, b, layer);
  }
  void remove(int id) {
    items[id].placed = false;
    told.remove(id);
    plain.remove(id);
  }
  // As the physics world does when a collider leaves: the last one takes its id.
  void removeAndRenumber(int id) {
    remove(id);
    const int last = static_cast<int>(items.size()) - 1;
    if (id != last) {
      told.renumber(last, id);
      plain.renumber(last, id);
      items[id] = items[last];
    }
    items.pop_back();
  }
  void finish() {
    told.finishUpdates();
    plain.finishUpdates();
  }

  std::vector<int> bounds(BroadphaseGrid& grid, const Bounds& b, std::uint32_t layers) {
    std::vector<int> seen;
    grid.forBounds(b, layers, [&](int item) { seen.push_back(item); });
    return seen;
  }
  std::vector<int> sweep(BroadphaseGrid& grid, Vector3 from, Vector3 along, std::uint32_t layers) {
    std::vector<int> seen;
    const float best = 100;
    grid.forSweep(from, along, 0.5f, 100, best, layers, [&](int item) { seen.push_back(item); });
    return seen;
  }

  BroadphaseGrid told, plain;
  std::vector<Item> items;
};

TEST(BroadphaseGrid, CrowdLayersChangeNeitherWhatNorInWhichOrderQueriesVisit) {
  std::mt19937 random(20261224);
  std::uniform_real_distribution<float> x(-16, 16), z(-23, 23), unit(0, 1), angle(0, 6.2831853f);
  TwoGrids grids;
  // Bricks of the board's size, pass-through cells, long walls (more cells than are indexed)
  // and one floor larger than the grid keeps in cells.
  int id = 0;
  for (float cz = -18; cz <= 18; cz += 3)
    for (float cx = -15; cx <= 15; cx += 3)
      grids.update(id++,
                   around({cx, 0.5f, cz}, unit(random) < 0.8f ? Vector3(1.45f, 0.5f, 1.45f)
                                                              : Vector3(0.8f, 0.5f, 0.8f)),
                   unit(random) < 0.8f ? kBricks : kCells);
  grids.update(id++, around({0, 0.5f, 24}, {18, 1, 0.5f}), kBricks);
  grids.update(id++, around({-17, 0.5f, 0}, {0.5f, 1, 24}), kBricks);
  grids.update(id++, around({0, -1, 0}, {400, 0.5f, 400}), kCells);
  const int board = id;
  const auto ball = [&](Vector3 at) { return around(at, Vector3(0.5f)); };
  for (int i = 0; i < 300; ++i) grids.update(id++, ball({unit(random) * 4, 0.5f, -20}), kBalls);

  for (int round = 0; round < 400; ++round) {
    for (int op = 0; op < 40; ++op) {
      const int count = static_cast<int>(grids.items.size());
      const int pick = board + static_cast<int>(unit(random) * static_cast<float>(count - board));
      const float roll = unit(random);
      if (pick >= count) continue;
      if (roll < 0.6f) {
        // A ball flies on, or many gather where the balls come back to.
        const Vector3 to = unit(random) < 0.3f ? Vector3(1 + unit(random), 0.5f, -20)
                                               : Vector3(x(random), 0.5f, z(random));
        grids.update(pick, ball(to), grids.items[pick].layer ? grids.items[pick].layer : kBalls);
      } else if (roll < 0.7f) {
        grids.update(pick, grids.items[pick].bounds, kCells);
      } else if (roll < 0.8f) {
        grids.update(pick, grids.items[pick].bounds, kBalls);
      } else if (roll < 0.9f) {
        grids.removeAndRenumber(pick);
      } else {
        grids.update(count, ball({x(random), 0.5f, z(random)}), kBalls);
      }
    }
    // A cell of the board moves or leaves and comes back behind the balls in its buckets.
    const int cell = static_cast<int>(unit(random) * static_cast<float>(board - 3));
    if (grids.items[cell].placed) {
      grids.remove(cell);
    } else {
      grids.update(cell, grids.items[cell].bounds, grids.items[cell].layer);
    }
    grids.finish();
    for (const std::uint32_t layers : {kCells | kBricks, kBricks, kCells | kBricks | kBalls}) {
      for (int q = 0; q < 20; ++q) {
        const Bounds probe = around({x(random), 0.5f, z(random)}, Vector3(0.5f + unit(random)));
        ASSERT_EQ(grids.bounds(grids.told, probe, layers), grids.bounds(grids.plain, probe, layers))
            << "round " << round << " layers " << layers;
        const float a = angle(random);
        const Vector3 from(x(random), 0.5f, z(random)), along(std::cos(a), 0, std::sin(a));
        ASSERT_EQ(grids.sweep(grids.told, from, along, layers),
                  grids.sweep(grids.plain, from, along, layers))
            << "round " << round << " layers " << layers;
      }
    }
  }
}

// Bounds queries skip the buckets and large items holding none of their layers: what they
// visit is every item on those layers whose bounds overlap, as items come, move, change layer
// and go (the floor is one large item).
TEST(BroadphaseGrid, BoundsQueriesVisitEveryItemOnTheirLayersTheyOverlap) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-16, 16), z(-23, 23), unit(0, 1);
  const std::uint32_t kLayers[] = {kCells, kBricks, kBalls};
  TwoGrids grids;
  BroadphaseGrid& grid = grids.plain;
  const auto layer = [&] { return kLayers[static_cast<int>(unit(random) * 2.999f)]; };
  const auto place = [&](int id) {
    grids.update(id, around({x(random), 0.5f, z(random)}, Vector3(0.2f + 2 * unit(random))),
                 layer());
  };
  grids.update(0, around({0, -1, 0}, {400, 0.5f, 400}), kCells);
  for (int id = 1; id < 60; ++id) place(id);
  for (int round = 0; round < 300; ++round) {
    // The floor stays in place.
    const int pick =
        1 + static_cast<int>(unit(random) * static_cast<float>(grids.items.size() - 1));
    const float roll = unit(random);
    if (roll < 0.6f) {
      place(pick);
    } else if (roll < 0.75f) {
      // The floor too may change layer.
      const int who = unit(random) < 0.2f ? 0 : pick;
      grids.update(who, grids.items[who].bounds, layer());
    } else if (roll < 0.9f && grids.items.size() > 2) {
      grids.removeAndRenumber(pick);
    } else {
      place(static_cast<int>(grids.items.size()));
    }
    grids.finish();
    for (const std::uint32_t layers : {kCells, kBricks | kBalls, kBalls}) {
      for (int q = 0; q < 10; ++q) {
        // Most probes a ball's size, within one cell a side; some wider.
        const float half = q < 7 ? 0.1f + 0.8f * unit(random) : 1 + 2 * unit(random);
        const Bounds probe = around({x(random), 0.5f, z(random)}, Vector3(half));
        std::vector<int> expected;
        for (int id = 0; id < static_cast<int>(grids.items.size()); ++id) {
          const Item& item = grids.items[id];
          const Bounds& b = item.bounds;
          if (item.placed && (item.layer & layers) &&
              (id == 0 ||
               (b.min.x <= probe.max.x && probe.min.x <= b.max.x && b.min.z <= probe.max.z &&
                probe.min.z <= b.max.z && b.min.y <= probe.max.y && probe.min.y <= b.max.y)))
            expected.push_back(id);
        }
        std::vector<int> seen = grids.bounds(grid, probe, layers);
        std::sort(seen.begin(), seen.end());
        ASSERT_EQ(seen, expected) << "round " << round << " layers " << layers;
      }
    }
  }
}

TEST(BroadphaseGrid, ABallSizedQueryFindsTheMiddleCellARoundedWidthHides) {
  BroadphaseGrid grid;
  // Only in the cell from 0 to 2 on x.
  grid.update(0, around({1, 0.5f, 1}, Vector3(0.5f)), kBricks);
  grid.finishUpdates();
  // 2 + 1e-7 rounds to 2: no wider than a cell, yet over the cells from -2 to 4.
  const Bounds probe{{-1e-7f, 0, 0.5f}, {2, 1, 1.5f}};
  ASSERT_LE(probe.max.x - probe.min.x, BroadphaseGrid::kCellSize);
  std::vector<int> seen;
  grid.forBounds(probe, kBricks, [&](int item) { seen.push_back(item); });
  EXPECT_EQ(seen, std::vector<int>{0});
}

}  // namespace
