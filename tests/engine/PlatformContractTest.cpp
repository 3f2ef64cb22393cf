// The backend contract on the headless backend; the SDL run is in tests/frontend.
#include "engine/platform/headless/HeadlessPlatform.h"
#include "harness/TempDir.h"
#include "tests/support/PlatformContract.h"

namespace {
class HeadlessDriver : public PlatformDriver {
 public:
  const char* name() const override { return "headless"; }
  std::unique_ptr<Platform> open() override { return std::make_unique<HeadlessPlatform>(); }
  void pointer(Platform& platform, Pointer kind, Vector2 at) override {
    // The downcast is unchecked: it holds because open() makes a HeadlessPlatform, so a platform
    // from another driver must not be passed here.
    auto& headless = static_cast<HeadlessPlatform&>(platform);
    if (kind == Pointer::Down) headless.pointerDown(at);
    if (kind == Pointer::Move) headless.pointerMove(at);
    if (kind == Pointer::Up) headless.pointerUp(at);
  }
  void key(Platform& platform, KeyCode key) override {
    static_cast<HeadlessPlatform&>(platform).pressKey(key);
  }
  void focus(Platform& platform, bool gained) override {
    static_cast<HeadlessPlatform&>(platform).setFocus(gained);
  }
};
}  // namespace

// The parameter is a factory, not a driver, so whoever calls it owns a fresh one. The fixed name
// works for a single value; a second would need its own, as gtest wants unique test names.
INSTANTIATE_TEST_SUITE_P(Headless, PlatformContract,
                         ::testing::Values([] { return std::make_unique<HeadlessDriver>(); }),
                         [](const auto&) { return std::string("headless"); });

TEST(HeadlessPlatform, KeepsTheWebAddressesItWasAskedToOpen) {
  HeadlessPlatform platform;
  // The call reports false yet still records the address.
  EXPECT_FALSE(platform.openURL("https://example.org/a"));
  EXPECT_EQ(platform.openedUrls(), std::vector<std::string>{"https://example.org/a"});
}
