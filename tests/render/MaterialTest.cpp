/*
 * Checks the material's named properties and the emission colour worked out from them, first
 * unset, then at the resting power of 1.1 and at the flash power of 1.5.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"

TEST(Material, PropertiesAndTheHitFlashBurnsBrighterThanRest) {
  Material m;
  m.SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
  EXPECT_EQ(m.color, (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(m.emission(), (Color{0, 0, 0, 0}));
  // The power exists before anyone sets it and reads 0, so the emission starts out black.
  EXPECT_TRUE(m.HasProperty("_EmissionPower"));
  EXPECT_FALSE(m.HasProperty("_Glossiness"));
  EXPECT_FLOAT_EQ(m.GetFloat("_EmissionPower"), 0);

  m.SetColor("_EmissionColor", {1, 0.5f, 0, 1});
  m.SetFloat("_EmissionPower", 1.1f);
  const Color rest = m.emission();
  EXPECT_NEAR(rest.r, 0.8f, 1e-4f);
  EXPECT_NEAR(rest.g, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(rest.b, 0);
  // The flash whitens every channel, so it shows on saturated colours too.
  m.SetFloat("_EmissionPower", 1.5f);
  const Color flash = m.emission();
  EXPECT_GT(flash.r, rest.r);
  // The emission colour has no blue, so this much blue can only come from the whitening.
  EXPECT_GT(flash.b, 0.4f);

  // Materials copy by value: changing the copy must not end the original's flash.
  Material copy = m;
  copy.SetFloat("_EmissionPower", 1.1f);
  EXPECT_FLOAT_EQ(m.GetFloat("_EmissionPower"), 1.5f);
}
