/*
 * Turns a list of tables into a centred grid of buttons and puts the last match's result beneath
 * it. The list's order decides both the place, left to right and then down, and the face colour,
 * so it should run from the cheapest table to the dearest. Each button passes its press straight
 * to the table's own play callback; no balance is checked here.
 */
#include "scenes/TableChoice.hpp"

#include <algorithm>
#include <iterator>

#include "match/LastResult.hpp"
#include "platform/App.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {
// From the cheapest table to the dearest.
constexpr const char* kFaces[] = {"ButtonGreen", "ButtonGreen",  "ButtonBlue",
                                  "ButtonBlue",  "ButtonOrange", "ButtonRed"};
// The grid's area under the title and above the error field; a cell keeps this gap to the next.
constexpr float kGridWidth = 990.0f;
constexpr float kGridHeight = 400.0f;
// Measured upwards from the parent's centre, so the grid runs from 180 down to -220.
constexpr float kGridTop = 180.0f;
constexpr float kGap = 30.0f;

void Caption(Scene& scene, GameObject& button, const char* name, RectSpec rect, const std::string& text, Color color) {
  MakeText(
      scene, button,
      {.name = name,
       .rect = rect,
       .text = text,
       .style = {
           .size = 26, .color = color, .align = HorizontalAlign::Center, .bold = true, .outline = true, .fit = true}});
}
}  // namespace

// Up to three tables make one row, more make two, with the columns rounded up: five give (5 + 1) /
// 2 = 3. The row height is half the grid in either case, so a single row fills only the upper
// half. An empty list leaves just the result line.
void TableChoice::Build(Scene& scene, GameObject& parent, const std::vector<TableSpec>& tables) {
  const std::size_t count = tables.size();
  const std::size_t rows = count > 3 ? 2 : 1;
  const std::size_t columns = (count + rows - 1) / rows;
  const float pitchX = kGridWidth / static_cast<float>(columns);
  const float pitchY = kGridHeight / 2.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t column = i % columns;
    const std::size_t row = i / columns;
    // A short last row sits in the middle.
    const std::size_t inRow = std::min(columns, count - row * columns);
    // With five tables the pitch is 330: the first row is centred at -330, 0 and 330, the second,
    // holding two, at -165 and 165. The rows lie at y 80 and -120.
    const Vec2 centre{(static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * pitchX,
                      kGridTop - pitchY * (static_cast<float>(row) + 0.5f)};
    // Spreads the faces over the whole list: three tables take entries 0, 2 and 4, which are
    // green, blue and orange.
    const std::size_t face = std::min(i * std::size(kFaces) / count, std::size(kFaces) - 1);
    Button& button = MenuKit::Button(scene, parent,
                                     {.name = tables[i].name,
                                      .label = std::to_string(tables[i].demanded),
                                      .rect = RectSpec::At(centre, {pitchX - kGap, pitchY - kGap}),
                                      .face = kFaces[face],
                                      .labelSize = 48});
    // Leaves 10 units free at each side of the button.
    const float captionWidth = pitchX - kGap - 20.0f;
    Caption(scene, button.GetObject(), "Fee", RectSpec::TopCenter({0, -12}, {captionWidth, 36}),
            "Fee " + std::to_string(tables[i].fee), Color::White());
    Caption(scene, button.GetObject(), "Prize", RectSpec::BottomCenter({0, 14}, {captionWidth, 36}),
            "Win " + std::to_string(tables[i].prize), MenuKit::kGold);
    button.onClick.AddListener(tables[i].play);
  }
  // The result is read once, while the screen is built; a later change shows only when the screen
  // is built again.
  MakeText(scene, parent,
           {.name = kLastResultName,
            .rect = RectSpec::At({0.0f, kGridTop - kGridHeight - 26.0f}, {kGridWidth, 40.0f}),
            .text = scene.GetApp().Context().Get<match::LastResult>().text,
            .style = {.size = 28,
                      .color = MenuKit::kGold,
                      .align = HorizontalAlign::Center,
                      .bold = true,
                      .outline = true,
                      .fit = true}});
}

}  // namespace scenes
