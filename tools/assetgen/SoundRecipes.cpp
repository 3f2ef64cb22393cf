/*
 * Synthesises sound effects and music as mono float samples and stores them as WAV files. A name
 * picks a recipe, or a hashed blip if it has none; the recipe mixes tones and filtered noise into
 * one buffer that grows as needed, and the result is turned down if it is too loud. Nothing is
 * random between runs: the noise generator starts from a fixed seed shifted by the length of the
 * name.
 */
#include "tools/assetgen/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>

namespace {
constexpr float kTwoPi = 6.2831853f;

struct Synth {
  std::vector<float> out;
  std::uint32_t noiseState = 22222;

  // An xorshift generator; its state must not be zero, since it would then stay zero for good. The
  // low 16 bits are mapped to -1 up to just below 1.
  float noise() {
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<float>(noiseState & 0xFFFF) / 32768.0f - 1;
  }
  // Only ever lengthens the buffer, filling with silence, so a short layer added later does not
  // cut a longer one.
  void ensure(size_t n) {
    if (out.size() < n) out.resize(n, 0);
  }
  // A tone gliding from f0 to f1 Hz, starting at `at` s, with an attack and exponential decay.
  void tone(float at, float seconds, float f0, float f1, float gain, float decay,
            bool square = false) {
    const size_t start = static_cast<size_t>(at * SoundRecipes::kSampleRate);
    const size_t n = static_cast<size_t>(seconds * SoundRecipes::kSampleRate);
    ensure(start + n);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / SoundRecipes::kSampleRate;
      const float f = f0 + (f1 - f0) * (t / seconds);
      // Adds up the phase step by step, so the wave stays continuous while the frequency glides.
      phase += kTwoPi * f / SoundRecipes::kSampleRate;
      const float wave = square ? (std::sin(phase) > 0 ? 0.6f : -0.6f) : std::sin(phase);
      // The 4 ms ramp avoids a click at the start. The decay is a rate per second: "hit" uses 60
      // over 0.06 s and ends at exp(-3.6), about 3%.
      const float env = std::min(1.0f, t / 0.004f) * std::exp(-decay * t);
      out[start + i] += wave * env * gain;
    }
  }
  // Noise through a one-pole low-pass (`bright` 0..1), decaying.
  void hiss(float at, float seconds, float gain, float decay, float bright) {
    const size_t start = static_cast<size_t>(at * SoundRecipes::kSampleRate);
    const size_t n = static_cast<size_t>(seconds * SoundRecipes::kSampleRate);
    ensure(start + n);
    float low = 0;
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / SoundRecipes::kSampleRate;
      // Moves a fraction of the way to each new noise value: at 1 the noise passes unchanged,
      // while a small value such as the 0.08 in "bomb" leaves a dull rumble.
      low += (noise() - low) * bright;
      out[start + i] += low * std::exp(-decay * t) * gain;
    }
  }
};

// The background music: four bars of soft arpeggiated chords over a bass, 8 s, whose tails
// wrap onto its start so that it loops without a click.
void music(Synth& s) {
  constexpr float kBar = 2.0f;
  constexpr float kStep = kBar / 8;
  const float chords[4][3] = {
      {220.00f, 261.63f, 329.63f},
      {174.61f, 220.00f, 261.63f},
      {130.81f, 196.00f, 261.63f},
      {196.00f, 246.94f, 293.66f},
  };
  for (int bar = 0; bar < 4; ++bar) {
    const float at = kBar * static_cast<float>(bar);
    s.tone(at, kBar, chords[bar][0] / 2, chords[bar][0] / 2, 0.22f, 1.2f);
    for (int i = 0; i < 8; ++i) {
      // Cycles through the three chord notes and raises every fourth step by an octave, so steps 3
      // and 7 play the first and second note doubled in frequency. Notes last 0.7 s on a 0.25 s
      // step and so overlap.
      const float f = chords[bar][i % 3] * (i % 4 == 3 ? 2.0f : 1.0f);
      s.tone(at + kStep * static_cast<float>(i), 0.7f, f, f, 0.12f, 5);
    }
  }
  // The last note starts at 7.75 s and rings until 8.45 s, so about 0.45 s is folded back. The
  // tail has to be shorter than the loop, or the index below would run past the notes it is mixed
  // into.
  const size_t loop = static_cast<size_t>(4 * kBar * SoundRecipes::kSampleRate);
  for (size_t i = loop; i < s.out.size(); ++i) s.out[i - loop] += s.out[i];
  s.out.resize(loop);
}

using SoundRecipe = std::function<void(Synth&)>;

void arpeggio(Synth& s, std::initializer_list<float> notes, float step, float gain) {
  float at = 0;
  for (float f : notes) {
    // Each note lasts three steps and so rings over the next two, with a quieter, faster-fading
    // octave on top. Three notes at a 0.05 s step take 0.25 s in all.
    s.tone(at, step * 3, f, f, gain, 6);
    s.tone(at, step * 3, f * 2, f * 2, gain * 0.3f, 9);
    at += step;
  }
}

const std::map<std::string, SoundRecipe>& soundRecipes() {
  static const std::map<std::string, SoundRecipe> table = {
      {"hit", [](Synth& s) { s.tone(0, 0.06f, 1400, 900, 0.5f, 60); }},
      {"bgm", music},
      {"break",
       [](Synth& s) {
         s.hiss(0, 0.18f, 0.5f, 22, 0.5f);
         s.tone(0, 0.16f, 700, 250, 0.4f, 18);
       }},
      {"break_1",
       [](Synth& s) {
         s.hiss(0, 0.14f, 0.4f, 26, 0.7f);
         s.tone(0, 0.12f, 1200, 500, 0.35f, 22);
       }},
      {"bomb",
       [](Synth& s) {
         s.hiss(0, 0.7f, 0.8f, 6, 0.08f);
         s.tone(0, 0.5f, 120, 40, 0.7f, 6);
       }},
      {"laser", [](Synth& s) { s.tone(0, 0.3f, 1800, 200, 0.35f, 8, true); }},
      {"addbuttle",
       [](Synth& s) {
         arpeggio(s, {660, 880, 1320}, 0.05f, 0.35f);
       }},
      {"addbut",
       [](Synth& s) {
         arpeggio(s, {520, 780, 1040}, 0.06f, 0.35f);
       }},
      {"start",
       [](Synth& s) {
         arpeggio(s, {523, 659, 784, 1047}, 0.1f, 0.35f);
       }},
      {"warning",
       [](Synth& s) {
         // Three square beeps at 880, 660 and 880 Hz; each lasts 0.18 s of its 0.2 s slot, which
         // leaves a short gap.
         for (int i = 0; i < 3; ++i)
           s.tone(i * 0.2f, 0.18f, i % 2 ? 660.0f : 880.0f, i % 2 ? 660.0f : 880.0f, 0.3f, 4, true);
       }},
      {"pass",
       [](Synth& s) {
         arpeggio(s, {523, 659, 784, 1047, 1319}, 0.11f, 0.35f);
       }},
      {"dead",
       [](Synth& s) {
         arpeggio(s, {440, 392, 330, 262}, 0.16f, 0.35f);
       }},
      {"UI_open", [](Synth& s) { s.tone(0, 0.12f, 500, 1100, 0.3f, 14); }},
      {"UI_close", [](Synth& s) { s.tone(0, 0.12f, 1100, 500, 0.3f, 14); }},
      {"changeui", [](Synth& s) { s.tone(0, 0.05f, 1000, 1000, 0.3f, 50); }},
      {"Horus",
       [](Synth& s) {
         // All three tones start together and sound as a chord, each rising by 2% over the second.
         for (float f : {440.0f, 554.0f, 659.0f}) s.tone(0, 1.0f, f, f * 1.02f, 0.2f, 2.5f);
         s.hiss(0, 1.0f, 0.08f, 3, 0.9f);
       }},
      {"Time_Pause",
       [](Synth& s) {
         s.tone(0, 0.7f, 1600, 120, 0.3f, 3);
         s.tone(0.05f, 0.6f, 800, 60, 0.2f, 3);
       }},
      {"shoot", [](Synth& s) { s.tone(0, 0.07f, 900, 1500, 0.3f, 40); }},
      {"peizhuang",
       [](Synth& s) {
         s.tone(0, 0.08f, 500, 300, 0.45f, 45);
         s.hiss(0, 0.03f, 0.2f, 80, 0.6f);
       }},
      {"shexian", [](Synth& s) { s.tone(0, 0.2f, 2200, 600, 0.3f, 14, true); }},
      {"useitem",
       [](Synth& s) {
         arpeggio(s, {784, 1175}, 0.06f, 0.35f);
       }},
  };
  return table;
}

// The skins' own hit sounds: a short blip whose pitch and timbre follow from the name.
void skinBlip(Synth& s, const std::string& name) {
  unsigned h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The pitch lies between 400 and 1299 Hz, and higher bits of the same hash choose the square
  // wave and the extra hiss. The name "a" gives a base of 920 Hz, a sine wave and no hiss.
  const float base = 400.0f + static_cast<float>(h % 900);
  s.tone(0, 0.09f, base * 1.3f, base, 0.4f, 35, (h >> 10) % 2 == 1);
  if ((h >> 12) % 3 == 0) s.hiss(0, 0.05f, 0.2f, 60, 0.4f);
}
}  // namespace

std::vector<float> SoundRecipes::make(const std::string& name) {
  Synth s;
  // Names of equal length share the same noise sequence; changing the seed or this step alters
  // each sound that uses hiss.
  s.noiseState += static_cast<std::uint32_t>(name.size() * 7919);
  auto it = soundRecipes().find(name);
  if (it != soundRecipes().end())
    it->second(s);
  else
    skinBlip(s, name);
  float peak = 0;
  for (float v : s.out) peak = std::max(peak, std::fabs(v));
  // Only turns down, so quiet sounds keep their level, and a silent buffer never reaches the
  // division. A peak of 1.9 is halved.
  if (peak > 0.95f)
    for (float& v : s.out) v *= 0.95f / peak;
  return s.out;
}

bool SoundRecipes::saveWav(const std::vector<float>& samples, const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  // Writes the bytes in the machine's own order. WAV fields are little-endian, so this relies on a
  // little-endian host.
  const auto u32 = [&](std::uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  file.write("RIFF", 4);
  // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for
  // the data chunk's header, plus the samples.
  u32(36 + bytes);
  file.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  file.write("data", 4);
  u32(bytes);
  for (float v : samples) {
    // Clamping first and scaling by 32767 keeps the result within 16 bits, even for input beyond
    // -1 to 1.
    const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
    file.write(reinterpret_cast<const char*>(&sample), 2);
  }
  return static_cast<bool>(file);
}
