// Where a frame differs from the last presented one: the old and new rectangles of the draw
// calls that changed, kept apart so that none is painted twice, or nothing when more changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FrameChange.h"

namespace {

struct Call {
  FrameChange::Rect bounds;
  int look;
};

// Describes a 100 x 100 frame with `header` outside every call.
void describe(FrameChange& change, int header, const std::vector<Call>& calls) {
  change.begin(100, 100);
  change.add(header);
  for (const Call& call : calls) {
    change.beginPart(call.bounds);
    // A call's corners say where it paints.
    for (int v : {call.bounds.x0, call.bounds.y0, call.bounds.x1, call.bounds.y1}) change.add(v);
    change.add(call.look);
  }
  change.endPart();
}

long area(const std::vector<FrameChange::Rect>& rects) {
  long sum = 0;
  for (const FrameChange::Rect& r : rects) sum += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
  return sum;
}

bool disjoint(const std::vector<FrameChange::Rect>& rects) {
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j)
      if (rects[i].x0 < rects[j].x1 && rects[j].x0 < rects[i].x1 && rects[i].y0 < rects[j].y1 &&
          rects[j].y0 < rects[i].y1)
        return false;
  return true;
}
}  // namespace

TEST(FrameChange, DamageIsTheOldAndNewPlaceOfWhatChangedOrNothing) {
  const std::vector<Call> shown = {
      {{0, 0, 10, 10}, 1}, {{50, 50, 60, 60}, 2}, {{80, 0, 90, 10}, 3}, {{0, 80, 10, 90}, 4}};
  struct Case {
    std::string what;
    int header;
    std::vector<Call> now;
    bool paintedInPart;
    // The damage, when painted in part.
    long area;
    size_t rects;
  };
  const std::vector<Case> cases = {
      {"one call moved", 0, {shown[0], {{52, 50, 62, 60}, 2}, shown[2], shown[3]}, true, 120, 1},
      {"two far calls changed",
       0,
       {{{0, 0, 10, 10}, 9}, shown[1], {{80, 0, 90, 10}, 9}, shown[3]},
       true,
       200,
       2},
      // Overlapping places merge, so that no pixel is painted twice.
      {"moved onto another changed one",
       0,
       {{{0, 0, 10, 10}, 9}, {{5, 5, 15, 15}, 9}, shown[2], shown[3]},
       true,
       325,
       2},
      {"header changed", 1, shown, false, 0, 0},
      {"a call more",
       0,
       {shown[0], shown[1], shown[2], shown[3], {{20, 20, 30, 30}, 5}},
       false,
       0,
       0},
      {"too much of the screen",
       0,
       {shown[0], {{0, 0, 100, 80}, 2}, shown[2], shown[3]},
       false,
       0,
       0},
      // Past the most rectangles they join into fewer, larger ones.
      {"more rectangles than allowed",
       0,
       {{{0, 0, 10, 10}, 9}, {{50, 50, 60, 60}, 9}, {{80, 0, 90, 10}, 9}, {{0, 80, 10, 90}, 9}},
       true,
       1100,
       3},
  };
  for (const Case& c : cases) {
    FrameChange change;
    describe(change, 0, shown);
    change.presented();
    describe(change, c.header, c.now);
    EXPECT_FALSE(change.unchanged()) << c.what;
    std::vector<FrameChange::Rect> damage;
    ASSERT_EQ(change.damage(damage, 3, 0.5f), c.paintedInPart) << c.what;
    if (!c.paintedInPart) continue;
    EXPECT_TRUE(disjoint(damage)) << c.what;
    EXPECT_EQ(area(damage), c.area) << c.what;
    EXPECT_EQ(damage.size(), c.rects) << c.what;
  }
}

TEST(FrameChange, AnEqualFrameIsUnchangedUntilTheWindowLosesItsPicture) {
  FrameChange change;
  const std::vector<Call> calls = {{{0, 0, 10, 10}, 1}};
  describe(change, 0, calls);
  EXPECT_FALSE(change.unchanged()) << "nothing was presented yet";
  change.presented();
  describe(change, 0, calls);
  EXPECT_TRUE(change.unchanged());
  change.invalidate();
  EXPECT_FALSE(change.unchanged());
  std::vector<FrameChange::Rect> damage;
  EXPECT_FALSE(change.damage(damage, 3, 0.5f));
}
