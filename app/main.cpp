// Brick Volley: boots the game. The window arrives with the SDL backend; until then it boots
// headless, logs what it did, and exits.
#include <memory>

#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

int main() {
  Engine engine(std::make_unique<HeadlessPlatform>());
  engine.advance(1.0);
  return 0;
}
