#pragma once
// Short visual effects made of many small glowing sprites.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

/// Particles live in world space, move in the board's x–z plane and fade and shrink with age.
/// The simulation is deterministic (its random numbers come from `randomSeed`, the play count
/// and the emitter's position) and allocates nothing after the first play.
///
/// Styles (`style`): "burst" (all at once, flying outwards), "ring" (an even expanding circle),
/// "sparkle" (spread over `duration`, twinkling where they appear), "rise" (drifting towards +z),
/// "beam" (spread along the object's local x axis). Unknown styles play as "burst".
class ParticleSystem : public Registered<ParticleSystem, Behaviour<ParticleSystem>> {
 public:
  struct MainModule {
    Color startColor{1, 1, 1, 1};
    /// Seconds of emission.
    float duration = 1;
    bool loop = false;
    /// Seconds a particle lives.
    float startLifetime = 0.5f;
    /// World units per second.
    float startSpeed = 5;
    /// World units across.
    float startSize = 0.5f;
    int maxParticles = 64;
    /// Play whenever the object becomes active.
    bool playOnAwake = true;
  };

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size;
    float age;
    float lifetime;
  };

  MainModule main;
  std::string style = "burst";
  /// Multiplies the time step.
  float simulationSpeed = 1;
  std::uint32_t randomSeed = 1;

  void Play();
  /// Stops emitting; live particles fade out.
  void Stop();
  /// Removes every live particle.
  void Clear() { m_live = 0; }
  /// True while the system emits (from Play until its duration ends or Stop).
  bool isPlaying() const { return m_playing; }
  /// True while it emits or particles are still alive.
  bool IsAlive() const { return m_playing || m_live > 0; }
  /// Emits `count` particles now (as far as `maxParticles` allows).
  void Emit(int count);
  /// Live particles. Transient.
  const Particle* particles() const { return m_particles.data(); }
  int particleCount() const { return m_live; }

  /// Advances by `seconds` of scaled time (the render module calls it).
  void simulate(float seconds);
  /// Only the play clock, when nothing is drawn: plays still end and loops still restart.
  void advanceClock(float seconds);

  /// Plays when enabled with `playOnAwake` (a pooled effect restarts when shown again).
  void OnEnable() override;
  /// Hidden systems keep no particles.
  void OnDisable() override;

 private:
  void emitOne(int index, int count);
  float random01();
  void emitDue(float before, float after);

  std::vector<Particle> m_particles;
  int m_live = 0;
  bool m_playing = false;
  bool m_burstPending = false;
  float m_playTime = 0;
  std::uint32_t m_rng = 1;
  std::uint32_t m_plays = 0;
};
