/*
 * Once a frame, moves trails, particles, animator clocks and texture scrolls on, replacing the
 * particle simulation with its bare clock when the platform draws no frames.
 */
#include "engine/render/RenderModule.h"

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureScroller.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

void RenderModule::lateStep() {
  const float dt = Time::deltaTime();
  const float now = Time::time();
  Engine* engine = Engine::current();
  // Without a current engine, frames count as drawn.
  const bool drawn = !engine || engine->platform().drawsFrames();
  if (drawn) {
    for (TrailRenderer* trail : RenderRegistry<TrailRenderer>::all()) trail->sample(now);
    for (ParticleSystem* system : RenderRegistry<ParticleSystem>::all()) system->simulate(dt);
  } else {
    for (ParticleSystem* system : RenderRegistry<ParticleSystem>::all()) system->advanceClock(dt);
  }
  // Animator clocks run undrawn too, since stateTime() and timeSinceSet() read them.
  for (Animator* animator : RenderRegistry<Animator>::all()) animator->advance(dt);
  for (TextureScroller* scroller : RenderRegistry<TextureScroller>::all()) scroller->advance(dt);
}
