#pragma once
// The colour of each ball skin, as six hex digits by skin id: its balls and trails on the board,
// and its icon in the skin windows (drawn by tools/assetgen), so the list shows the ball played.
// Each goes with the skin's name (Ocean blue, Ember orange-red, Violet, Gold, Ruby, Jade, ...).
#include <array>
#include <string_view>

namespace SkinColors {
inline constexpr std::array<std::string_view, 23> kColors = {
    "ffffff", "00a6db", "ff2d95", "ffd60a", "4cd964", "1e90ff", "ff5a1f", "a8e6ff",
    "9b59ff", "ffc300", "e0115f", "00a86b", "8a8aa0", "e17055", "6c5ce7", "00b894",
    "fd79a8", "fdcb6e", "74b9ff", "d63031", "e84393", "81ecec", "55efc4"};
}  // namespace SkinColors
