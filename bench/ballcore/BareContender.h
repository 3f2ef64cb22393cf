#pragma once
// The floor under every ball core: the balls in plain arrays, position += direction x speed,
// for as many balls per step as the game had in flight.
#include <vector>

/// Nanoseconds per ball-step of the bare move over the game's flight of `flyingPerStep`.
double bareMoveNsPerStep(const std::vector<int>& flyingPerStep, int speed);
