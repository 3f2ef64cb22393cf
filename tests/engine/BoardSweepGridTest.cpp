// The balls' grid cast against the world's own cast on real boards: the same answer to the
// bit (collider, distance, point, normal) for random rays, rays grazing or touching cells, rays
// along the seams between them and rays a hair off an axis, also after cells moved, shrank or
// left; exact ties.
#include <cstring>
#include <random>

#include "engine/physics/BoardSweepGrid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/gameplay/BoardFixture.h"
#include "tests/support/TestEngine.h"

namespace {

bool sameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool sameBits(Vector3 a, Vector3 b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

struct Cast {
  Vector3 origin;
  Vector3 direction;
  float radius;
  float maxDistance;
};

// Random rays over the board, and rays from places where ties and touching starts happen:
// beside each cell's faces and corners, and on the seams between neighbours.
std::vector<Cast> castsOver(GameContrl& g, unsigned seed, float radius) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> x(-16.4f, 16.4f), z(-23.4f, 23.4f), angle(0, 6.2831853f);
  std::vector<Cast> casts;
  const auto along = [&](float a) { return Vector3(std::cos(a), 0, std::sin(a)); };
  for (int i = 0; i < 4000; ++i)
    casts.push_back({Vector3(x(random), 0.5f, z(random)), along(angle(random)), radius, 100});
  const float axisAngles[] = {0, 1.5707964f, 3.1415927f, 4.712389f, 0.7853982f, 2.3561945f};
  for (ItemObjCon* cell : g.BoardCells()) {
    const Vector3 c = cell->transform().position();
    for (float dx : {-1.95f, -1.5f, 0.0f, 1.5f, 1.95f})
      for (float dz : {-1.95f, -1.5f, 0.0f, 1.5f, 1.95f})
        for (float a : axisAngles)
          casts.push_back({Vector3(c.x + dx, 0.5f, c.z + dz), along(a), radius, 100});
    // A hair off an axis, down to a part too small to invert: along the cell's faces and seams.
    for (float hair : {1e-7f, -1e-30f, 1e-40f})
      for (Vector3 d : {Vector3(1, 0, hair), Vector3(hair, 0, -1), Vector3(-1, hair, hair)})
        for (float offset : {-1.95f, 1.5f})
          casts.push_back({Vector3(c.x + offset, 0.5f, c.z + offset), d, radius, 100});
    casts.push_back({Vector3(c.x + 0.3f, 0.5f, c.z - 6), Vector3(0, 0, 1), radius, 3.0f});
    casts.push_back({Vector3(c.x, 0.5f, c.z - 5), Vector3(0.2f, 0.1f, 1), radius, 100});
  }
  return casts;
}

// Counts the casts; fails on the first that differs.
int expectSameAnswers(GameContrl& g, BoardSweepGrid& grid, const std::vector<Cast>& casts) {
  int hits = 0;
  for (const Cast& cast : casts) {
    const auto world = Physics::SphereCast(cast.origin, cast.radius, cast.direction,
                                           cast.maxDistance, g.layermask);
    const auto ours =
        grid.SphereCast(cast.origin, cast.radius, cast.direction, cast.maxDistance, g.layermask);
    const std::string where = "from (" + std::to_string(cast.origin.x) + ", " +
                              std::to_string(cast.origin.z) + ") along (" +
                              std::to_string(cast.direction.x) + ", " +
                              std::to_string(cast.direction.z) + ")";
    if (world.has_value() != ours.has_value()) {
      ADD_FAILURE() << "one cast hit, the other not, " << where;
      return hits;
    }
    if (!world) continue;
    ++hits;
    if (world->collider.get() != ours->collider.get() ||
        !sameBits(world->distance, ours->distance) || !sameBits(world->point, ours->point) ||
        !sameBits(world->normal, ours->normal)) {
      ADD_FAILURE() << "different hits " << where << ": distance " << world->distance << " vs "
                    << ours->distance;
      return hits;
    }
  }
  return hits;
}

}  // namespace

TEST(BoardSweepGrid, AnswersAsTheWorldsCastOnRealBoards) {
  // The rainbow board is laid out on its own, finer pitch.
  for (auto [level, rainbow] : {std::pair{901, false}, {911, false}, {910, true}}) {
    BoardFixture f;
    ASSERT_TRUE(f.startFixture(level, rainbow)) << level;
    // A ball and a ray.
    for (float radius : {0.5f, 0.0f}) {
      BoardSweepGrid grid(3);
      const auto casts = castsOver(f.g(), static_cast<unsigned>(level), radius);
      EXPECT_GT(expectSameAnswers(f.g(), grid, casts), static_cast<int>(casts.size()) / 2) << level;
      EXPECT_EQ(grid.builds(), 1u) << "nothing on the board moved between casts";
    }
  }
}

TEST(BoardSweepGrid, FollowsCellsThatMoveShrinkOrLeave) {
  BoardFixture f;
  ASSERT_TRUE(f.startFixture(911));
  GameContrl& g = f.g();
  BoardSweepGrid grid(3);
  const auto cells = g.BoardCells();
  ASSERT_GE(cells.size(), 6u);
  const auto casts = castsOver(g, 7, 0.5f);
  expectSameAnswers(g, grid, casts);

  const Vector3 p = cells[0]->transform().position();
  cells[0]->transform().setPosition(p + Vector3(0.7f, 0, -1.1f));
  cells[1]->transform().setEulerAngles(Vector3(0, 30, 0));
  BoxCollider* body =
      cells[2]->gameObject()->transform().Find("obj")->gameObject()->GetComponent<BoxCollider>();
  ASSERT_NE(body, nullptr);
  body->size.x *= 0.5f;
  cells[3]->gameObject()->SetActive(false);
  const std::uint64_t before = grid.builds();
  expectSameAnswers(g, grid, casts);
  EXPECT_GT(grid.builds(), before);
}

// Two boxes side by side, a cast straight at their seam: both faces are met at the same
// distance. Both casts pick the box that entered the physics world first, whatever order the
// world's grid happens to hold them in.
TEST(BoardSweepGrid, ExactTiesGoToTheColliderThatEnteredTheWorldFirst) {
  TestEngine t;
  const auto box = [](const char* name, float x) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(Vector3(x, 0.5f, 5));
    go->AddComponent<BoxCollider>()->size = Vector3(2, 1, 2);
    return go;
  };
  GameObject* left = box("left", -1);
  box("right", 1);
  BoardSweepGrid grid(2);
  const auto winners = [&] {
    Physics::SyncTransforms();
    const auto world = Physics::SphereCast(Vector3(0, 0.5f, 0), 0.5f, Vector3(0, 0, 1), 100, ~0);
    const auto ours = grid.SphereCast(Vector3(0, 0.5f, 0), 0.5f, Vector3(0, 0, 1), 100, ~0);
    EXPECT_TRUE(world && ours);
    const auto name = [](const auto& hit) { return hit ? hit->gameObject()->name : "none"; };
    return name(world) + "/" + name(ours);
  };
  EXPECT_EQ(winners(), "left/left");
  // Away and back: the world's grid now holds the left box after the right one.
  left->transform().setPosition(Vector3(-30, 0.5f, 30));
  EXPECT_EQ(winners(), "right/right");
  left->transform().setPosition(Vector3(-1, 0.5f, 5));
  EXPECT_EQ(winners(), "left/left");
  // Out of the world and in again: it now entered after the right box.
  left->SetActive(false);
  left->SetActive(true);
  EXPECT_EQ(winners(), "right/right");
}
