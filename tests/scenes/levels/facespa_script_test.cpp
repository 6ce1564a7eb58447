// The script scripts/play/level2.script, played by the built glowday program headless with a
// trace: from the launch through the map's button 2, every step of the face-spa level (the
// brush let go half-way, the pimples in the order 3, 1, 2, both shadows, both eyebrows), a
// picture on the way, up to its level-up popup. The trace must show every step's sounds and
// animations in the order of the level's table, the picture written, nothing written to
// "HandPointerPosition" by the level, and the popup for level 2; the screenshots must show
// the mask on and then off, the pimples and shadows before and not after. Only the
// screenshots and the picture are drawn (--draw shots).

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "facespa_support.h"
#include "tests/support/script_run.h"
#include "trace_support.h"

namespace game_test {
namespace {

class FaceSpaScriptTest : public ScriptRunTest {};

bool near(gd::Color4B c, int r, int g, int b, int tol = 16) {
  return std::abs(c.r - r) < tol && std::abs(c.g - g) < tol && std::abs(c.b - b) < tol;
}

TEST_F(FaceSpaScriptTest, PlaysLevelTwoFromTheMapToItsLevelUpPopup) {
  ASSERT_EQ(playScript("level2.script", "--promo-host none --draw shots"), 0) << stderrText();

  std::vector<std::string> scenes;
  double levelIn = -1;
  for (const TraceLine& l : events("scene")) {
    scenes.push_back(l.str("name"));
    if (l.str("name") == "GamePlaySceneFaceSpa") levelIn = l.t();
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                              "GamePlaySceneFaceSpa"}));
  ASSERT_GT(levelIn, 0);

  // Every step's sounds and animations, in the order of the table: each group of what a row
  // plays at one time is found, within a frame and a half, after the group before it.
  const std::vector<Happening> played = playedBetween(lines, levelIn - 1.0);
  ASSERT_TRUE(inTableOrder(played, faceSpaSteps()));

  // The picture: written once, with the shutter sound.
  const std::vector<TraceLine> captures = events("capture");
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_TRUE(json_is_true(json_object_get(captures[0].json, "ok")));
  EXPECT_NE(captures[0].str("file").find("GalleryImageName.png"), std::string::npos);
  size_t shutters = 0;
  for (const TraceLine& l : events("effect")) shutters += l.str("file") == "sounds/camera.mp3";
  EXPECT_EQ(shutters, 1u);

  // The level wrote nothing to "HandPointerPosition" (the main menu's 0 is the only write).
  const std::vector<double> stored = storedUnder(lines, "HandPointerPosition");
  EXPECT_EQ(stored, (std::vector<double>{0}));

  // The screenshots: every one at the frame size; the mask's pink covers the face once it is
  // painted and is gone after the shower; the pimples' red, the shadows' violet and the stray
  // brow hairs' dark brown show before the remover, the shadow brush and the tweezers and not
  // after.
  for (const char* name :
       {"01_map.png", "02_brush_offered.png", "05_mask_on.png", "08_wet_face.png", "13_remover_rings.png",
        "16_pimple2_gone.png", "22_cucumbers_on.png", "27_level_up_ready.png"}) {
    auto img = shot(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->width(), 960) << name;
    EXPECT_EQ(img->height(), 640) << name;
  }
  // The face, in image space (the banner squashes the layer below the top 100 pixels).
  auto maskPink = [](const gd::Image& img) {
    return countPixels(img, 500, 230, 700, 430, [](gd::Color4B c) { return near(c, 0xff, 0x7a, 0xa2); });
  };
  auto pimpleRed = [](const gd::Image& img) {
    return countPixels(img, 500, 230, 700, 430, [](gd::Color4B c) { return near(c, 0xe8, 0x4a, 0x5f, 12); });
  };
  auto shadowViolet = [](const gd::Image& img) {
    return countPixels(img, 500, 230, 700, 430, [](gd::Color4B c) { return near(c, 0x4e, 0x33, 0x60, 14); });
  };
  auto strayHairBrown = [](const gd::Image& img) {
    return countPixels(img, 500, 230, 700, 430, [](gd::Color4B c) { return near(c, 0x3a, 0x21, 0x14, 14); });
  };
  auto cucumberGreen = [](const gd::Image& img) {
    return countPixels(img, 500, 230, 700, 430, [](gd::Color4B c) { return near(c, 0xb6, 0xe3, 0x88); });
  };
  const gd::Image offered = *shot("02_brush_offered.png");
  const gd::Image masked = *shot("05_mask_on.png");
  const gd::Image wet = *shot("08_wet_face.png");
  const gd::Image clear = *shot("16_pimple2_gone.png");
  const gd::Image cucumbers = *shot("22_cucumbers_on.png");
  const gd::Image tweezers = *shot("23_tweezers_offered.png");
  const gd::Image plucked = *shot("25_plucked.png");
  EXPECT_LT(maskPink(offered), 50);
  EXPECT_GT(maskPink(masked), 5000);
  EXPECT_LT(maskPink(wet), 50);
  EXPECT_GT(pimpleRed(offered), 100);
  EXPECT_LT(pimpleRed(clear), 10);
  EXPECT_GT(shadowViolet(clear), 100);
  EXPECT_LT(shadowViolet(cucumbers), 10);
  EXPECT_GT(cucumberGreen(cucumbers), 1000);
  EXPECT_GT(strayHairBrown(tweezers), 100);
  EXPECT_LT(strayHairBrown(plucked), 10);
}

}  // namespace
}  // namespace game_test
