#include <gtest/gtest.h>

#include "engine/render/Material.h"

TEST(Material, PropertiesAndTheHitFlashGlowBrighterThanRest) {
  Material m;
  m.SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
  EXPECT_EQ(m.color, (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(m.emission(), (Color{0, 0, 0, 0}));
  EXPECT_TRUE(m.HasProperty("_EmissionPower"));
  EXPECT_FALSE(m.HasProperty("_Glossiness"));
  EXPECT_FLOAT_EQ(m.GetFloat("_EmissionPower"), 0);

  m.SetColor("_EmissionColor", {1, 0.5f, 0, 1});
  m.SetFloat("_EmissionPower", 1.1f);
  const float rest = m.emission().r;
  m.SetFloat("_EmissionPower", 1.5f);
  const float flash = m.emission().r;
  EXPECT_GT(rest, 0);
  EXPECT_GT(flash, rest * 2);
  EXPECT_FLOAT_EQ(m.emission().g, flash * 0.5f);

  Material copy = m;
  copy.SetFloat("_EmissionPower", 1.1f);
  EXPECT_FLOAT_EQ(m.GetFloat("_EmissionPower"), 1.5f);
}
