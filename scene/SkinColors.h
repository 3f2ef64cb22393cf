#pragma once
// The colour of each ball skin, as six hex digits by skin id: its balls and trails on the board,
// and its icon in the skin windows (drawn by tools/assetgen), so the list shows the ball played.
#include <array>
#include <string_view>

namespace SkinColors {
inline constexpr std::array<std::string_view, 23> kColors = {
    "ffffff", "00a6db", "ff2d95", "ffd60a", "4cd964", "ff9f1a", "5856d6", "34c5c5",
    "ff4d4d", "c7f464", "f78fb3", "a29bfe", "ffeaa7", "e17055", "6c5ce7", "00b894",
    "fd79a8", "fdcb6e", "74b9ff", "d63031", "e84393", "81ecec", "55efc4"};
}  // namespace SkinColors
