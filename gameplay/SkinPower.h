#pragma once
// The chance of a ball skin's power.
class ButtleXML;

class SkinPower {
 public:
  /// True when the power fires this time: `nAttribute` is a chance in thousandths, so 0 never
  /// fires and 1000 always does. Draws from the engine's seedable Random.
  static bool Fires(const ButtleXML& skin);
};
