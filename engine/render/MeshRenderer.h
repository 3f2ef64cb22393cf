#pragma once
// A unit-size shape drawn with a material, scaled and placed by its Transform.
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

class MeshRenderer : public Registered<MeshRenderer, Behaviour<MeshRenderer>> {
 public:
  /// Unit shapes centred on the origin: a 1×1×1 box, a sphere of diameter 1, a 1×1 quad in the
  /// x–z plane facing +y, a cylinder of diameter 1 and height 1 along y.
  enum class Mesh { Box, Sphere, Quad, Cylinder };

  Mesh mesh = Mesh::Box;
  Material material;
  /// Higher draws later among shapes at the same distance.
  int sortingOrder = 0;
};
