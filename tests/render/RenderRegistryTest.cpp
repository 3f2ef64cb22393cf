// The lists of enabled renderers: whoever leaves, in whatever order, the rest stay enlisted once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "tests/support/TestEngine.h"

namespace {

std::vector<const MeshRenderer*> enlisted(const std::vector<MeshRenderer*>& of) {
  std::vector<const MeshRenderer*> out;
  for (const MeshRenderer* mesh : RenderRegistry<MeshRenderer>::all())
    if (std::find(of.begin(), of.end(), mesh) != of.end()) out.push_back(mesh);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(RenderRegistry, RenderersLeavingInAnyOrderLeaveTheOthersEnlistedOnce) {
  TestEngine t;
  std::vector<GameObject*> objects;
  std::vector<MeshRenderer*> meshes;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(GameObject::Create("mesh"));
    meshes.push_back(objects.back()->AddComponent<MeshRenderer>());
  }
  const size_t before = RenderRegistry<MeshRenderer>::all().size();
  // Middle, last, first, the same one again (nothing happens), one turned off on its own.
  objects[2]->SetActive(false);
  objects[5]->SetActive(false);
  objects[0]->SetActive(false);
  objects[0]->SetActive(false);
  meshes[3]->setEnabled(false);
  EXPECT_EQ(RenderRegistry<MeshRenderer>::all().size(), before - 4);
  EXPECT_EQ(enlisted(meshes), (std::vector<const MeshRenderer*>{std::min(meshes[1], meshes[4]),
                                                                std::max(meshes[1], meshes[4])}));
  // Back in, out again in another order, a copy of an enlisted one, and one destroyed.
  for (GameObject* object : objects) object->SetActive(true);
  meshes[3]->setEnabled(true);
  objects[4]->SetActive(false);
  objects[1]->SetActive(false);
  GameObject* copy = GameObject::Instantiate(*objects[2], nullptr);
  meshes.push_back(copy->GetComponent<MeshRenderer>());
  GameObject::DestroyImmediate(objects[3]);
  meshes.erase(meshes.begin() + 3);
  std::vector<const MeshRenderer*> expected{meshes[0], meshes[2], meshes[4], meshes[5]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(enlisted(meshes), expected);
  EXPECT_EQ(RenderRegistry<MeshRenderer>::all().size(), before - 6 + 4);
}
