#pragma once
// Children in a row, left to right.
#include "engine/ui/LayoutGroup.h"

class HorizontalLayoutGroup : public Behaviour<HorizontalLayoutGroup, LayoutGroup> {
 public:
  int axis() const override { return 0; }
};
