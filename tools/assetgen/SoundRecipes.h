#pragma once
// Synthesised sound effects, written as 16-bit mono WAV.
#include <string>
#include <vector>

class SoundRecipes {
 public:
  static constexpr int kSampleRate = 44100;
  /// Samples in [-1, 1] for a sound resource name ("break", "UI_open", ...); unknown names get
  /// a short blip whose pitch follows from the name.
  static std::vector<float> make(const std::string& name);
  /// Writes samples as a WAV file; false when the file cannot be written.
  static bool saveWav(const std::vector<float>& samples, const std::string& path);
};
