// The backend contract on the SDL backend, in a hidden window under Xvfb; events are queued on
// SDL's own queue, as the window system queues them.
#include "engine/platform/sdl/SdlPlatform.h"
#include "tests/support/PlatformContract.h"

namespace {
// Adapts the SDL backend to the shared contract tests: open() makes the platform, and the other
// calls turn neutral input into SDL events.
class SdlDriver : public PlatformDriver {
 public:
  const char* name() const override { return "sdl"; }
  std::unique_ptr<Platform> open() override {
    SdlPlatform::Options options;
    options.hidden = true;
    options.resourceFolder = BV_GENERATED_ASSETS;
    auto platform = SdlPlatform::create(options);
    if (platform) platform->setTargetFrameRate(0);
    return platform;
  }
  void pointer(Platform& platform, Pointer kind, Vector2 at) override {
    // Indexed by the value of Pointer, so the order here must follow that enum's: down, move, up.
    static constexpr SdlPlatform::PointerEvent kinds[] = {SdlPlatform::PointerEvent::Down,
                                                          SdlPlatform::PointerEvent::Move,
                                                          SdlPlatform::PointerEvent::Up};
    // The downcast holds because open() hands out nothing but an SdlPlatform.
    static_cast<SdlPlatform&>(platform).pushPointerEvent(kinds[static_cast<int>(kind)], at);
  }
  // Needs no platform, as the event goes onto SDL's queue, which belongs to the process.
  void key(Platform&, KeyCode key) override { SdlPlatform::pushKeyEvent(key); }
  void focus(Platform&, bool gained) override {
    SdlPlatform::pushWindowEvent(gained ? SdlPlatform::WindowEvent::FocusGained
                                        : SdlPlatform::WindowEvent::FocusLost);
  }
};
}  // namespace

// The parameter is a factory, not a driver, so each call of it yields a new SdlDriver.
INSTANTIATE_TEST_SUITE_P(Sdl, PlatformContract,
                         ::testing::Values([] { return std::make_unique<SdlDriver>(); }),
                         [](const auto&) { return std::string("sdl"); });
