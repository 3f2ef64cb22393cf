#pragma once
// Children in a column, top to bottom.
#include "engine/ui/LayoutGroup.h"

class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup, LayoutGroup> {
 public:
  int axis() const override { return 1; }
};
