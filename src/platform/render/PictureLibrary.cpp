/*
 * Draws the engine's widget pictures and icons in code and hands them out by name. The constructor
 * registers a maker function for each built-in name without running it; the first Get runs the
 * maker on a Sketch canvas and stores the result, and later calls share that stored picture.
 * Register drops the stored picture of its name, so the next Get draws it anew. A name without a
 * maker yields a magenta square, which is stored in the same way.
 */
#include "platform/render/PictureLibrary.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/Log.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/Sketch.hpp"

namespace platform {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// The dark base lies 6 pixels lower than the face (y 10 against 4), so it shows as a lip from y 80
// to 86. Gloss and border come after the face, which would cover them otherwise.
Picture Button(Fonts& fonts, Color color) {
  Sketch s(fonts, 256, 88);
  s->FillRoundedRect({4, 10, 248, 76}, 22, Shade(color, 0.45f));
  s.Gradient({4, 4, 248, 76}, 22, [&](float t) { return Mix(Shade(color, 1.25f), Shade(color, 0.82f), t); });
  s.Gradient({14, 8, 228, 30}, 15, [](float t) { return Color{1, 1, 1, 0.28f * (1.0f - t)}; });
  s->StrokeRoundedRect({4, 4, 248, 76}, 22, 2.0f, Shade(color, 0.6f));
  return s.Done();
}

Picture Panel(Fonts& fonts, Color top, Color bottom, Color border) {
  Sketch s(fonts, 256, 256);
  s.Gradient({4, 4, 248, 248}, 28, [&](float t) { return Mix(top, bottom, t); });
  s->StrokeRoundedRect({4, 4, 248, 248}, 28, 3.0f, border);
  return s.Done();
}

// `along` gives the colour at t along the bar: left to right, or bottom to top when `vertical`,
// hence the 1 - p.y / h with y growing downwards.
Picture Bar(Fonts& fonts, int width, int height, const std::function<Color(float)>& along, bool vertical) {
  Sketch s(fonts, width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Half the shorter side less the 1 pixel margin makes the ends fully round: 256 x 32 gives a
  // radius of 15 on a body 30 high.
  const float radius = std::min(w, h) * 0.5f - 1.0f;
  const Mesh mesh = Mesh::Rectangle({w - 2.0f, h - 2.0f}, radius);
  std::vector<std::vector<Vec2>> outlines = mesh.outlines;
  for (Vec2& p : outlines[0]) p += Vec2(w, h) * 0.5f;
  s->FillOutlinesShaded(outlines, [&](Vec2 p) {
    const float t = vertical ? 1.0f - p.y / h : p.x / w;
    const float across = vertical ? p.x / w : p.y / h;
    // Shades across the bar, from 1.15 at the top (or left) edge down to 0.85 at the opposite one.
    return Shade(along(t), 1.15f - 0.3f * across);
  });
  return s.Done();
}

Picture SliderHandle(Fonts& fonts) {
  Sketch s(fonts, 64, 64);
  s->FillCircle(s.Center() + Vec2(0, 3), 27.0f, {0, 0, 0, 0.35f});
  s.RadialDisc(s.Center(), 26.0f, [](float r, Vec2 p) {
    return Mix(Rgb(255, 255, 255), Rgb(200, 205, 215), std::clamp(r * 0.5f + p.y * 0.012f, 0.0f, 1.0f));
  });
  s->StrokeCircle(s.Center(), 25.0f, 2.0f, Rgb(150, 155, 170));
  return s.Done();
}

// Drawn in white, so a tint multiplied in later sets the colour. The shapes stop short of the
// canvas edge to leave room for their soft rim: the ring reaches 58 + 4 = 62 of the 64 pixels.
Picture Plain(Fonts& fonts, int kind) {
  Sketch s(fonts, 128, 128);
  const Vec2 c = s.Center();
  switch (kind) {
    case 0:
      s->FillCircle(c, 63.0f, Color::White());
      break;
    case 1:
      s->StrokeCircle(c, 58.0f, 8.0f, Color::White());
      break;
    case 2:
      // The alpha falls with the square of the distance left to the rim: a quarter remains at half
      // the radius.
      s.RadialDisc(c, 63.0f, [](float r, Vec2) { return Color{1, 1, 1, (1.0f - r) * (1.0f - r)}; });
      break;
    default:
      s->FillRoundedRect({1, 1, 126, 126}, 24, Color::White());
      break;
  }
  return s.Done();
}

// The names tested here must match the list in WidgetMakers. A name that matches no branch gets
// the play triangle, which is how "IconPlay" is drawn.
Picture Icon(Fonts& fonts, std::string_view name) {
  Sketch s(fonts, 64, 64);
  const Color ink = Color::White();
  const Vec2 c = s.Center();
  if (name == "IconBack") {
    const std::vector<Vec2> head{{10, 32}, {30, 14}, {30, 50}};
    s->FillPolygon(head, ink);
    s->FillRoundedRect({26, 26, 30, 12}, 4, ink);
  } else if (name == "IconSettings") {
    std::vector<Vec2> gear;
    for (int i = 0; i < 48; ++i) {
      const float a = static_cast<float>(i) * 2.0f * kPi / 48.0f;
      // Three points out at 28, then three in at 21: 48 points make 8 teeth.
      const float r = (i / 3) % 2 == 0 ? 28.0f : 21.0f;
      gear.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
    }
    std::vector<Vec2> hole;
    // Counts down so the hole winds against the gear; with the same winding the two would merge
    // and no hole would be cut.
    for (int i = 23; i >= 0; --i) {
      const float a = static_cast<float>(i) * 2.0f * kPi / 24.0f;
      hole.push_back(c + 9.0f * Vec2(std::cos(a), std::sin(a)));
    }
    const std::vector<std::vector<Vec2>> outlines{gear, hole};
    s->FillOutlines(outlines, ink);
  } else if (name == "IconMusic") {
    s->FillCircle({20, 48}, 9.0f, ink);
    s->FillCircle({46, 42}, 9.0f, ink);
    s->FillRect({25, 12, 5, 36}, ink);
    s->FillRect({51, 8, 5, 34}, ink);
    const std::vector<Vec2> beam{{25, 12}, {56, 6}, {56, 16}, {25, 22}};
    s->FillPolygon(beam, ink);
  } else if (name == "IconChat") {
    s->FillRoundedRect({6, 8, 52, 38}, 12, ink);
    const std::vector<Vec2> tail{{16, 42}, {28, 42}, {12, 58}};
    s->FillPolygon(tail, ink);
    for (int i = 0; i < 3; ++i) s->FillCircle({20.0f + 12.0f * static_cast<float>(i), 27}, 3.5f, Rgb(40, 60, 90));
  } else if (name == "IconShop") {
    s->FillRoundedRect({10, 22, 44, 36}, 6, ink);
    s->StrokeCircle({32, 22}, 11.0f, 4.0f, ink);
  } else if (name == "IconStar") {
    s->FillPolygon(Sketch::Star(c, 29.0f, 12.0f, 5), ink);
  } else if (name == "IconCheck") {
    const std::vector<Vec2> tick{{8, 34}, {16, 26}, {26, 36}, {50, 12}, {58, 20}, {26, 52}};
    s->FillPolygon(tick, ink);
  } else if (name == "IconClose") {
    s->Line({14, 14}, {50, 50}, 9.0f, ink);
    s->Line({50, 14}, {14, 50}, 9.0f, ink);
  } else {
    const std::vector<Vec2> play{{18, 10}, {54, 32}, {18, 54}};
    s->FillPolygon(play, ink);
  }
  return s.Done();
}

Picture Missing(Fonts& fonts) {
  Sketch s(fonts, 16, 16);
  s->FillRect({0, 0, 16, 16}, {1, 0, 1, 1});
  return s.Done();
}

std::vector<std::pair<std::string, PictureLibrary::Maker>> WidgetMakers() {
  std::vector<std::pair<std::string, PictureLibrary::Maker>> makers{
      {"ButtonGreen", [](Fonts& f) { return Button(f, Rgb(60, 185, 75)); }},
      {"ButtonAqua", [](Fonts& f) { return Button(f, Rgb(40, 190, 200)); }},
      {"ButtonBlue", [](Fonts& f) { return Button(f, Rgb(45, 110, 225)); }},
      {"ButtonRed", [](Fonts& f) { return Button(f, Rgb(215, 55, 55)); }},
      {"ButtonOrange", [](Fonts& f) { return Button(f, Rgb(245, 150, 30)); }},
      {"ButtonGrey", [](Fonts& f) { return Button(f, Rgb(130, 135, 145)); }},
      {"Panel",
       [](Fonts& f) { return Panel(f, Rgb(34, 52, 92, 0.96f), Rgb(18, 28, 52, 0.96f), Rgb(110, 150, 220, 0.9f)); }},
      {"PanelDark",
       [](Fonts& f) { return Panel(f, Rgb(20, 22, 30, 0.85f), Rgb(10, 12, 18, 0.85f), Rgb(255, 255, 255, 0.15f)); }},
      {"SliderTrack",
       [](Fonts& f) {
         return Bar(
             f, 256, 32, [](float) { return Rgb(20, 24, 34, 0.85f); }, false);
       }},
      {"SliderFill",
       [](Fonts& f) {
         return Bar(
             f, 256, 32, [](float t) { return Mix(Rgb(40, 200, 240), Rgb(60, 120, 255), t); }, false);
       }},
      {"SliderHandle", SliderHandle},
      {"PowerTrack",
       [](Fonts& f) {
         return Bar(
             f, 48, 400, [](float) { return Rgb(16, 20, 30, 0.85f); }, true);
       }},
      {"PowerFill",
       [](Fonts& f) {
         return Bar(
             f, 48, 400,
             [](float t) {
               // Two blends that meet at yellow: t = 0.25 is halfway from green to yellow, t =
               // 0.75 halfway from yellow to red.
               return t < 0.5f ? Mix(Rgb(60, 220, 90), Rgb(250, 220, 40), t * 2.0f)
                               : Mix(Rgb(250, 220, 40), Rgb(240, 50, 40), t * 2.0f - 1.0f);
             },
             true);
       }},
      {"Circle", [](Fonts& f) { return Plain(f, 0); }},
      {"Ring", [](Fonts& f) { return Plain(f, 1); }},
      {"Glow", [](Fonts& f) { return Plain(f, 2); }},
      {"RoundedSquare", [](Fonts& f) { return Plain(f, 3); }},
  };
  for (const char* icon : {"IconBack", "IconSettings", "IconMusic", "IconChat", "IconShop", "IconStar", "IconCheck",
                           "IconClose", "IconPlay"}) {
    // Keeping the bare pointer is enough, as the names are string literals that live as long as
    // the program.
    makers.emplace_back(icon, [icon](Fonts& f) { return Icon(f, icon); });
  }
  return makers;
}
}  // namespace

PictureLibrary::PictureLibrary(Log& log, Fonts& fonts) : log(log), fonts(fonts) {
  for (auto& [name, maker] : WidgetMakers()) Register(name, std::move(maker));
}

void PictureLibrary::Register(std::string name, Maker maker) {
  // Must come before the name is moved from on the next line. Pictures already handed out stay
  // alive with their holders.
  made.erase(name);
  makers.insert_or_assign(std::move(name), std::move(maker));
}

std::vector<std::string> PictureLibrary::Names() const {
  std::vector<std::string> names;
  // The map keeps its keys sorted, so the names come in that order, not in the order of
  // registration.
  for (const auto& [name, maker] : makers) names.push_back(name);
  return names;
}

Picture PictureLibrary::Get(std::string_view name) {
  if (auto found = made.find(name); found != made.end()) return found->second;
  Picture picture = Make(name);
  made.emplace(std::string(name), picture);
  return picture;
}

Picture PictureLibrary::Make(std::string_view name) {
  if (auto known = makers.find(name); known != makers.end()) return known->second(fonts);
  log.Warning("No picture named " + std::string(name));
  return Missing(fonts);
}

}  // namespace platform
