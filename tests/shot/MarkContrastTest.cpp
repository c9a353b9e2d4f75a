// The marks a player must see on the cloth: the wrong-group warning and the ball-in-hand arrows
// (white, and amber where the ball may not go) stand out at least 3:1 in luminance contrast on
// the cloth of every table, from the lamp-lit middle to the dim corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/GamePictures.hpp"
#include "art/TableDressing.hpp"
#include "match/TableTiers.hpp"
#include "platform/render/Material.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace {

using platform::Color;

// Relative luminance of an sRGB colour, as the contrast ratio of the accessibility guidelines
// measures it.
float Luminance(Color c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Shaded(Color base, float light) {
  return {std::min(1.0f, base.r * light), std::min(1.0f, base.g * light), std::min(1.0f, base.b * light), 1.0f};
}

TEST(MarkContrast, WarningsAndBallInHandArrowsStandOutThreeToOneOnEveryCloth) {
  const art::ClothMaterials cloths = art::ClothMaterials::Make();
  const auto clothOf = [&](match::Cloth cloth) {
    switch (cloth) {
      case match::Cloth::blue:
        return cloths.blue->color;
      case match::Cloth::red:
        return cloths.red->color;
      case match::Cloth::green:
        return cloths.green->color;
    }
    return cloths.blue->color;
  };
  struct Mark {
    const char* name;
    Color color;
  };
  const Mark marks[] = {{"warning", art::GamePictures::kWarning},
                        {"arrows", Color::White()},
                        {"refused arrows", shot::WhiteBallLauncherBase::kRefusedColor}};
  for (const match::TableTier& table : match::TableTiers::kTables) {
    // The cloth's shading runs from a dim corner to the lamp's brightest spot with the grain.
    for (const float light : {0.85f, 1.0f, 1.17f}) {
      const Color cloth = Shaded(clothOf(table.cloth), light);
      for (const Mark& mark : marks) {
        EXPECT_GE(Contrast(mark.color, cloth), 3.0f)
            << mark.name << " on the " << table.demanded << " table's cloth at light " << light;
      }
    }
  }
}

}  // namespace
