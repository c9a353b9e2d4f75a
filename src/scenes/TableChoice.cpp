/*
 * Turns six TableSpec entries into buttons on a grid of three columns and two rows. One index ties
 * together the entry, its face, its place and the returned pointer, so the caller's order decides
 * where a table appears and which pointer belongs to it.
 */
#include "scenes/TableChoice.hpp"

#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {
constexpr const char* kFaces[TableChoice::kTables] = {"ButtonGreen", "ButtonGreen",  "ButtonBlue",
                                                      "ButtonBlue",  "ButtonOrange", "ButtonRed"};
}

std::array<Button*, TableChoice::kTables> TableChoice::Build(Scene& scene, GameObject& parent,
                                                             const std::array<TableSpec, kTables>& tables) {
  std::array<Button*, kTables> made{};
  for (std::size_t i = 0; i < kTables; ++i) {
    // Columns fall at -330, 0 and 330, and the rows at 80 and -120; index 4 lands at (0, -120).
    // With buttons of 300 by 170 this leaves a gap of 30 both ways.
    const float x = (static_cast<float>(i % 3) - 1.0f) * 330.0f;
    const float y = i < 3 ? 80.0f : -120.0f;
    Button& button = MenuKit::Button(scene, parent,
                                     {.name = tables[i].name,
                                      .label = std::to_string(tables[i].demanded),
                                      .rect = RectSpec::At({x, y}, {300, 170}),
                                      .face = kFaces[i],
                                      .labelSize = 48});
    MakeText(
        scene, button.GetObject(),
        {.name = "Prize",
         .rect = RectSpec::BottomCenter({0, 14}, {280, 36}),
         .text = "Win " + std::to_string(tables[i].prize),
         .style = {
             .size = 26, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
    button.onClick.AddListener(tables[i].play);
    made[i] = &button;
  }
  return made;
}

}  // namespace scenes
