/*
 * Emits particles into a pool, then moves, slows and expires them. Play() seeds the random numbers
 * and sizes the pool; simulate() fires a pending burst, emits what is due and ages the live
 * particles. The first m_live entries of the pool are the live ones: emitOne() appends to them and
 * simulate() closes the gaps. When nothing is drawn, advanceClock() stands in for simulate() and
 * runs only the play time.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;

bool spreadsOverTime(const std::string& style) {
  return style == "sparkle" || style == "rise";
}
}  // namespace

void ParticleSystem::OnEnable() {
  RenderRegistry<ParticleSystem>::add(this);
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderRegistry<ParticleSystem>::remove(this);
  m_playing = false;
  // A burst left pending would otherwise fire after the object is enabled again, even without
  // playOnAwake.
  m_burstPending = false;
  Clear();
}

float ParticleSystem::random01() {
  // xorshift32: tiny, fast and the same on every machine.
  m_rng ^= m_rng << 13;
  m_rng ^= m_rng >> 17;
  m_rng ^= m_rng << 5;
  // 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(m_rng & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleSystem::Play() {
  const Vector3 at = transform().position();
  ++m_plays;
  // The play count varies the replays, while the same seed, count and position repeat exactly.
  m_rng = randomSeed * 2654435761u ^ m_plays * 40503u ^
          static_cast<std::uint32_t>(std::lround(at.x * 97 + at.z * 131));
  // Xorshift can never leave zero, so every draw would be 0.
  if (m_rng == 0) m_rng = 1;
  m_particles.resize(static_cast<size_t>(std::max(0, main.maxParticles)));
  m_playing = true;
  m_playTime = 0;
  // The burst leaves on the next simulation step, so settings made right after Play (the start
  // colour of a pooled effect) still reach it.
  m_burstPending = !spreadsOverTime(style);
}

void ParticleSystem::Stop() {
  m_playing = false;
}

void ParticleSystem::Emit(int count) {
  if (static_cast<int>(m_particles.size()) < main.maxParticles)
    m_particles.resize(static_cast<size_t>(std::max(0, main.maxParticles)));
  for (int i = 0; i < count && m_live < static_cast<int>(m_particles.size()); ++i)
    emitOne(i, count);
}

void ParticleSystem::emitOne(int index, int count) {
  Particle& p = m_particles[static_cast<size_t>(m_live++)];
  const Vector3 origin = transform().position();
  // The draws follow a fixed order per style; adding or moving a random01() call changes all the
  // particles after it.
  const float jitter = random01();
  float angle = random01() * kTwoPi;
  float speed = main.startSpeed * (0.4f + 0.6f * jitter);
  Vector3 offset{0, 0, 0};
  if (style == "ring") {
    // Particle 16 of 64 leaves at a quarter turn.
    angle = kTwoPi * static_cast<float>(index) / static_cast<float>(std::max(1, count));
    speed = main.startSpeed;
  } else if (style == "sparkle") {
    offset = Vector3(std::cos(angle), 0, std::sin(angle)) * main.startSize * 2.0f * jitter;
    speed *= 0.15f;
  } else if (style == "rise") {
    offset = Vector3((jitter - 0.5f) * main.startSize * 2, 0, 0);
    angle = kTwoPi * 0.25f + (random01() - 0.5f) * 0.6f;
    speed *= 0.5f;
  } else if (style == "beam") {
    offset =
        transform().right() * ((jitter - 0.5f) * 2.0f * std::max(1.0f, transform().lossyScale().x));
    speed *= 0.2f;
  }
  p.position = origin + offset;
  p.velocity = Vector3(std::cos(angle), 0, std::sin(angle)) * speed;
  p.color = main.startColor;
  p.size = main.startSize * (0.6f + 0.4f * random01());
  p.age = 0;
  // The floor keeps the lifetime above zero even when startLifetime is 0.
  p.lifetime = std::max(0.01f, main.startLifetime * (0.7f + 0.3f * random01()));
}

void ParticleSystem::emitDue(float before, float after) {
  if (!spreadsOverTime(style) || main.duration <= 0) return;
  const float rate = static_cast<float>(main.maxParticles) / main.duration;
  // Subtracting truncated totals carries fractions from step to step: with 64 particles over 1 s,
  // going from 0.10 to 0.12 s gives 7 - 6 = 1.
  const int due = static_cast<int>(after * rate) - static_cast<int>(before * rate);
  if (due > 0) Emit(due);
}

void ParticleSystem::advanceClock(float seconds) {
  const float dt = seconds * simulationSpeed;
  if (dt <= 0) return;
  m_burstPending = false;
  Clear();
  if (!m_playing) return;
  m_playTime += dt;
  if (m_playTime < main.duration) return;
  if (main.loop)
    m_playTime = 0;
  else
    m_playing = false;
}

void ParticleSystem::simulate(float seconds) {
  const float dt = seconds * simulationSpeed;
  if (dt <= 0) return;
  if (m_burstPending) {
    m_burstPending = false;
    Emit(main.maxParticles);
  }
  if (m_playing) {
    const float before = m_playTime;
    m_playTime += dt;
    // Clamped to the duration, so a long last step emits no more than the play's share.
    emitDue(before, std::min(m_playTime, main.duration));
    if (m_playTime >= main.duration) {
      if (main.loop) {
        m_playTime = 0;
        if (!spreadsOverTime(style)) Emit(main.maxParticles);
      } else {
        m_playing = false;
      }
    }
  }
  // Drag slows the outward flight so bursts bloom and settle.
  const float drag = std::exp(-2.5f * dt);
  int kept = 0;
  for (int i = 0; i < m_live; ++i) {
    Particle p = m_particles[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.position += p.velocity * dt;
    p.velocity *= drag;
    // kept never passes i, so survivors move down over dead entries without overwriting one not
    // yet read: if the third of five dies, the last two move down a slot and m_live becomes 4.
    m_particles[static_cast<size_t>(kept++)] = p;
  }
  m_live = kept;
}
