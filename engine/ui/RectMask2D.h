#pragma once
// Clips what its children draw (and where they take pointer hits) to its rectangle.
#include "engine/core/Component.h"

/// The clip is the screen-aligned bounds of the element's rectangle (rotation is ignored).
class RectMask2D : public Behaviour<RectMask2D> {};
