/*
 * Draws small pictures in code and registers a maker for each under a name. A maker opens a Sketch
 * of fixed pixel size, paints back to front so that later shapes cover earlier ones, and returns
 * the finished picture from Done. Rack balls, cues and avatars each share one parameterised maker,
 * fed by a colour index and kind, a CueDesign or a row of kAvatars. Install pairs names with
 * makers, and takes the rack and avatar names from the same functions that callers use, so both
 * sides spell them alike. Coordinates are pixels, with y growing downwards.
 */
#include "art/GamePictures.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "art/BallRenderer.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/Sketch.hpp"

namespace art {

using namespace platform;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Indexed by the colour index that BallLook::Standard takes, so the order must match it. The first
// seven come as solid and stripe; White (7) and Black (8) have one look each, which RackIconName
// and Install both rely on.
constexpr std::array<const char*, 9> kColorNames = {"Blue", "Brown",  "Green", "Orange", "Purple",
                                                    "Red",  "Yellow", "White", "Black"};

Picture Pocket(Fonts& fonts) {
  Sketch s(fonts, 96, 96);
  s.RadialDisc(s.Center(), 47.0f, [](float r, Vec2) { return Mix(Rgb(92, 58, 34), Rgb(40, 24, 14), r * r); });
  s.RadialDisc(s.Center(), 38.0f, [](float r, Vec2 p) {
    // Only the upper half gets the extra light: at r = 1 the mix is 0.7 + 0.25 = 0.95 there and
    // 0.7 in the lower half, which makes the hole look sunken.
    const float lip = std::max(0.0f, (p.y < 0 ? 0.25f : 0.0f) * r);
    return Mix(Rgb(0, 0, 0), Rgb(30, 28, 26), r * r * 0.7f + lip);
  });
  return s.Done();
}

Picture Diamond(Fonts& fonts) {
  Sketch s(fonts, 32, 32);
  const std::vector<Vec2> shape{{16, 2}, {27, 16}, {16, 30}, {5, 16}};
  s->FillPolygon(shape, Rgb(235, 228, 205));
  const std::vector<Vec2> shine{{16, 5}, {23, 16}, {16, 16}};
  s->FillPolygon(shine, Rgb(255, 255, 250));
  return s.Done();
}

Picture BallShadow(Fonts& fonts) {
  Sketch s(fonts, 64, 64);
  s.RadialDisc(s.Center(), 31.0f, [](float r, Vec2) {
    // Full darkness (alpha 0.6) up to r = 0.25, then a smoothstep down to nothing at the rim, so
    // the shadow has no visible edge. At r = 0.625, t is 0.5 and alpha is 0.3.
    const float t = std::clamp((r - 0.25f) / 0.75f, 0.0f, 1.0f);
    return Color{0.0f, 0.0f, 0.0f, 0.6f * (1.0f - t * t * (3.0f - 2.0f * t))};
  });
  return s.Done();
}

Picture GhostBall(Fonts& fonts) {
  Sketch s(fonts, 96, 96);
  s->FillCircle(s.Center(), 44.0f, {1, 1, 1, 0.18f});
  s->StrokeCircle(s.Center(), 44.0f, 5.0f, {1, 1, 1, 0.95f});
  return s.Done();
}

Picture AimDot(Fonts& fonts) {
  Sketch s(fonts, 32, 32);
  s->FillCircle(s.Center(), 14.0f, {0, 0, 0, 0.5f});
  s->FillCircle(s.Center(), 10.0f, Color::White());
  return s.Done();
}

// A red ring round the ball with an "!" badge, edged in white and black so it reads on a ball of
// any colour (the red ones included) and on the cloth.
Picture WarningSign(Fonts& fonts) {
  Sketch s(fonts, 64, 64);
  const Vec2 c = s.Center();
  const Color edge = Rgb(15, 8, 8);
  // Three strokes on one radius, widest first: each narrower one leaves a border of the one
  // beneath. In another order the wide dark stroke would hide the rest.
  s->StrokeCircle(c, 25.0f, 10.0f, edge);
  s->StrokeCircle(c, 25.0f, 7.0f, Color::White());
  s->StrokeCircle(c, 25.0f, 5.0f, GamePictures::kWarning);
  const Vec2 badge{50.0f, 14.0f};
  s->FillCircle(badge, 13.5f, edge);
  s->FillCircle(badge, 12.0f, GamePictures::kWarning);
  s->DrawText("!", {badge.x - 10.0f, badge.y - 10.0f, 20.0f, 20.0f},
              {.size = 17, .color = edge, .align = HorizontalAlign::Center, .bold = true});
  return s.Done();
}

Picture MoveArrows(Fonts& fonts) {
  Sketch s(fonts, 128, 128);
  const Vec2 c = s.Center();
  // White (tinted by the launcher), each arrow on a dark edge so it holds on any cloth.
  s->StrokeCircle(c, 34.0f, 5.0f, {0.05f, 0.05f, 0.05f, 0.6f});
  s->StrokeCircle(c, 34.0f, 3.0f, Color::White());
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * kPi * 0.5f;
    // d points outwards along the arrow and n is d turned a quarter, giving the width. For i = 0,
    // d is (1, 0) and the dark triangle has its tip at (128, 64), right on the picture's edge, so
    // a longer arrow would be cut off.
    const Vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
    const std::vector<Vec2> edge{c + d * 64.0f, c + d * 42.0f + n * 15.5f, c + d * 42.0f - n * 15.5f};
    s->FillPolygon(edge, {0.05f, 0.05f, 0.05f, 0.6f});
    const std::vector<Vec2> arrow{c + d * 62.0f, c + d * 44.0f + n * 13.0f, c + d * 44.0f - n * 13.0f};
    s->FillPolygon(arrow, Color::White());
  }
  return s.Done();
}

// Filled by position in Install, so changing the order of the fields would silently recolour the
// cues.
struct CueDesign {
  Color butt, wrap, forearm, inlay, shaft, ferrule, tip;
  int points = 0;
};

// Builds the cue from touching bands, x = 2 to 639, butt at the left. Each band starts where the
// previous one ends, so moving one boundary means moving its neighbour too.
Picture Cue(Fonts& fonts, const CueDesign& design) {
  constexpr float kLength = 640.0f, kHeight = 24.0f;
  Sketch s(fonts, static_cast<int>(kLength), static_cast<int>(kHeight));
  const float mid = kHeight * 0.5f;
  // Half thickness along the cue, from the butt (left) to the tip (right).
  const auto half = [&](float x) { return 11.0f - 7.2f * (x / kLength); };
  const auto band = [&](float x0, float x1, Color color) {
    const std::vector<std::vector<Vec2>> quad{
        {{x0, mid - half(x0)}, {x1, mid - half(x1)}, {x1, mid + half(x1)}, {x0, mid + half(x0)}}};
    s->FillOutlinesShaded(quad, [&](Vec2 p) {
      // t runs from 0 at the cue's upper edge to 1 at its lower edge. Brightness is 0.72 at the
      // top, about 1.15 in the middle and 0.57 at the bottom, which makes the flat strip look
      // round. The divisor stays above zero because the half thickness only falls from 11 to 3.8
      // over the length.
      const float t = (p.y - (mid - half(p.x))) / (2.0f * half(p.x));
      return Shade(color, 0.72f + 0.5f * std::sin(std::clamp(t, 0.0f, 1.0f) * kPi) - 0.15f * t);
    });
  };
  band(2, 70, design.butt);
  band(70, 74, design.inlay);
  band(74, 190, design.wrap);
  band(190, 194, design.inlay);
  band(194, 300, design.forearm);
  for (int i = 0; i < design.points; ++i) {
    // Even i gives -1, a point above the centre line, and odd i gives +1, below it. The points lie
    // on the forearm, so they must follow its band; the inlay ring at 300 is drawn afterwards and
    // covers the join at their narrow ends.
    const float offset = static_cast<float>(i % 2) * 2.0f - 1.0f;
    const std::vector<Vec2> point{
        {196, mid + offset * half(196) * 0.9f}, {300, mid + offset * 0.5f}, {196, mid + offset * half(196) * 0.1f}};
    s->FillPolygon(point, Shade(design.butt, 1.1f));
  }
  band(300, 304, design.inlay);
  band(304, kLength - 18, design.shaft);
  band(kLength - 18, kLength - 6, design.ferrule);
  band(kLength - 6, kLength - 1, design.tip);
  return s.Done();
}

// One ball for the rack display. Colour, stripe and number come from BallLook, so the icon follows
// the same look table as its other users.
Picture RackIcon(Fonts& fonts, int colorIndex, int kind) {
  Sketch s(fonts, 64, 64);
  const BallLook look = BallLook::Standard(colorIndex, kind);
  const Vec2 c = s.Center();
  const Color white = BallLook::StandardColor(7);
  s->FillCircle(c + Vec2(1, 2), 30.0f, {0, 0, 0, 0.35f});
  s.RadialDisc(c, 29.0f, [&](float r, Vec2 p) {
    Color paint = look.color;
    // A stripe keeps its colour only within 13 pixels of the middle line, a 26 pixel band on a 58
    // pixel ball; the caps above and below turn white.
    if (look.striped && std::fabs(p.y) > 13.0f) paint = white;
    // Light falls off with distance from a highlight up and to the left. The middle of the ball is
    // about 0.46 away from it, giving roughly 0.97, and the r * r term darkens the rim a little
    // more.
    const float light = 1.12f - 0.4f * glm::length(p / 29.0f - Vec2(-0.3f, -0.35f)) * 0.8f;
    return Shade(paint, light - 0.1f * r * r);
  });
  if (look.number > 0) {
    s->FillCircle(c, 14.0f, white);
    // Two-digit numbers use a smaller size to fit the same white disc.
    s->DrawText(std::to_string(look.number), {c.x - 14, c.y - 14, 28, 28},
                {.size = look.number > 9 ? 14.0f : 17.0f,
                 .color = Rgb(20, 20, 25),
                 .align = HorizontalAlign::Center,
                 .bold = true});
  }
  s->FillCircle(c + Vec2(-9, -11), 6.0f, {1, 1, 1, 0.35f});
  return s.Done();
}

Picture RackEmpty(Fonts& fonts) {
  Sketch s(fonts, 64, 64);
  s->FillCircle(s.Center(), 29.0f, {0, 0, 0, 0.35f});
  s->StrokeCircle(s.Center(), 28.0f, 2.5f, {1, 1, 1, 0.25f});
  return s.Done();
}

// The shot clock: a plain white band round the avatar, tinted and drained by the panel.
Picture ClockRing(Fonts& fonts) {
  Sketch s(fonts, 128, 128);
  s->StrokeCircle(s.Center(), 57.0f, 10.0f, Color::White());
  return s.Done();
}

Picture CueBallSpin(Fonts& fonts) {
  Sketch s(fonts, 256, 256);
  const Vec2 c = s.Center();
  s.RadialDisc(c, 124.0f, [](float r, Vec2 p) {
    // The floor of 0.55 takes effect near the lower right rim, where the formula alone would drop
    // to about 0.42 and look too dark behind the guide lines.
    const float light = 1.08f - 0.35f * glm::length(p / 124.0f - Vec2(-0.35f, -0.4f));
    return Shade(Rgb(246, 244, 236), std::max(0.55f, light - 0.12f * r * r));
  });
  const Color guide{0.35f, 0.38f, 0.45f, 0.45f};
  s->Line({c.x - 110, c.y}, {c.x + 110, c.y}, 2.0f, guide);
  s->Line({c.x, c.y - 110}, {c.x, c.y + 110}, 2.0f, guide);
  s->StrokeCircle(c, 62.0f, 2.0f, guide);
  s->StrokeCircle(c, 124.0f, 3.0f, {0.2f, 0.2f, 0.25f, 0.6f});
  return s.Done();
}

Picture SpinDot(Fonts& fonts) {
  Sketch s(fonts, 48, 48);
  s->FillCircle(s.Center() + Vec2(1, 2), 20.0f, {0, 0, 0, 0.35f});
  s->FillCircle(s.Center(), 19.0f, Color::White());
  s.RadialDisc(s.Center(), 15.0f, [](float r, Vec2) { return Mix(Rgb(255, 70, 60), Rgb(190, 20, 20), r); });
  return s.Done();
}

struct AvatarDesign {
  Color background, skin, hair, shirt;
  int hairStyle = 0;  // 0 short, 1 long, 2 bald, 3 spiky, 4 bun
  bool glasses = false, beard = false, hat = false;
};

// Paints a face in layers from background to frame. The order matters: long hair goes behind the
// head, the fringe over it, the hat over the hair, and the white ring last to tidy the rim.
Picture Avatar(Fonts& fonts, const AvatarDesign& a) {
  Sketch s(fonts, 128, 128);
  const Vec2 c = s.Center();
  s.RadialDisc(c, 63.0f, [&](float r, Vec2) { return Mix(Shade(a.background, 1.2f), Shade(a.background, 0.8f), r); });
  if (a.hairStyle == 1) s->FillRoundedRect({30, 34, 68, 70}, 30, a.hair);
  // Shoulders, clipped by the round frame.
  s->PushClip({0, 0, 128, 124});
  // The disc's centre lies below the picture, so only its top, from y = 92 to the clip at 124,
  // shows as shoulders.
  s.RadialDisc({64, 138}, 46.0f, [&](float, Vec2 p) { return Shade(a.shirt, 1.0f - 0.003f * p.y); });
  s->PopClip();
  // The neck goes over the shirt but under the head, which reaches down to y = 83 and hides the
  // neck's upper end.
  s->FillRoundedRect({56, 78, 16, 18}, 6, Shade(a.skin, 0.88f));
  s.RadialDisc({64, 58}, 25.0f, [&](float r, Vec2 p) { return Shade(a.skin, 1.05f - 0.12f * r - 0.002f * p.x); });
  switch (a.hairStyle) {
    case 0:
    case 1: {
      // The circle is slightly larger than the head, and the clip keeps only its part above y =
      // 48. That forms a hairline clear of the eyes at y = 58; without the clip the hair would
      // cover the face.
      s->PushClip({0, 28, 128, 20});
      s->FillCircle({64, 56}, 27.0f, a.hair);
      s->PopClip();
      break;
    }
    case 3: {
      const std::vector<Vec2> spikes{{38, 52}, {40, 34}, {48, 40}, {54, 26}, {62, 36},
                                     {70, 25}, {76, 37}, {86, 31}, {90, 52}, {64, 44}};
      s->FillPolygon(spikes, a.hair);
      break;
    }
    case 4: {
      s->FillCircle({64, 28}, 11.0f, a.hair);
      s->PushClip({0, 30, 128, 16});
      s->FillCircle({64, 56}, 27.0f, a.hair);
      s->PopClip();
      break;
    }
    // Style 2, and any value not listed, adds no hair on top.
    default:
      break;
  }
  if (a.hat) {
    s->FillRoundedRect({34, 38, 60, 8}, 4, Shade(a.shirt, 0.7f));
    s->FillRoundedRect({42, 20, 44, 22}, 8, Shade(a.shirt, 0.85f));
  }
  const Color eye = Rgb(35, 30, 30);
  s->FillCircle({55, 58}, 3.2f, eye);
  s->FillCircle({73, 58}, 3.2f, eye);
  if (a.glasses) {
    s->StrokeCircle({55, 58}, 7.5f, 2.2f, Rgb(30, 30, 40));
    s->StrokeCircle({73, 58}, 7.5f, 2.2f, Rgb(30, 30, 40));
    s->Line({62, 58}, {66, 58}, 2.0f, Rgb(30, 30, 40));
  }
  // The beard takes the hair colour, so that field matters for a bald avatar too. The clip keeps
  // the part of the circle below y = 64, under the eyes, and a small mouth replaces the smile.
  if (a.beard) {
    s->PushClip({0, 64, 128, 30});
    s->FillCircle({64, 60}, 24.0f, Shade(a.hair, 1.0f));
    s->PopClip();
    s->FillRoundedRect({56, 69, 16, 4}, 2, Shade(a.skin, 0.75f));
  } else {
    std::vector<Vec2> smile;
    for (int i = 0; i <= 10; ++i) {
      const float t = kPi * (0.2f + 0.6f * static_cast<float>(i) / 10.0f);
      smile.push_back(Vec2(64, 63) + Vec2(std::cos(t) * 9.0f, std::sin(t) * 7.0f));
    }
    // Walks back along a second, flatter arc so that the 22 points form one closed crescent. Run
    // forwards, the outline would cross itself. In the middle the lip spans y = 69 to 70.
    for (int i = 10; i >= 0; --i) {
      const float t = kPi * (0.2f + 0.6f * static_cast<float>(i) / 10.0f);
      smile.push_back(Vec2(64, 64) + Vec2(std::cos(t) * 9.0f, std::sin(t) * 5.0f));
    }
    s->FillPolygon(smile, Rgb(150, 50, 50));
  }
  s->StrokeCircle(c, 61.0f, 4.0f, {1, 1, 1, 0.9f});
  return s.Done();
}

// Row i is the face behind AvatarName(i), so reordering rows changes who a name shows. Fields go
// by position. Raising kAvatarCount without adding a row still compiles and leaves a default
// design at the end.
const std::array<AvatarDesign, GamePictures::kAvatarCount> kAvatars{{
    {Rgb(52, 120, 220), Rgb(240, 200, 170), Rgb(70, 45, 25), Rgb(230, 80, 60), 0, false, false, false},
    {Rgb(220, 90, 120), Rgb(205, 150, 110), Rgb(25, 20, 20), Rgb(250, 200, 60), 1, false, false, false},
    {Rgb(60, 170, 110), Rgb(130, 85, 60), Rgb(20, 15, 15), Rgb(60, 80, 200), 2, true, true, false},
    {Rgb(240, 160, 40), Rgb(245, 210, 185), Rgb(230, 180, 70), Rgb(40, 150, 140), 3, false, false, false},
    {Rgb(130, 80, 200), Rgb(90, 60, 45), Rgb(15, 10, 10), Rgb(240, 240, 240), 4, false, false, false},
    {Rgb(40, 60, 90), Rgb(230, 185, 150), Rgb(160, 60, 30), Rgb(200, 40, 50), 0, true, false, false},
    {Rgb(200, 60, 50), Rgb(250, 215, 190), Rgb(110, 110, 110), Rgb(50, 50, 60), 2, false, true, true},
    {Rgb(30, 160, 200), Rgb(180, 120, 85), Rgb(60, 30, 15), Rgb(255, 120, 40), 1, true, false, false},
    {Rgb(90, 180, 60), Rgb(240, 195, 160), Rgb(30, 25, 20), Rgb(120, 60, 160), 3, false, false, true},
    {Rgb(250, 120, 160), Rgb(150, 95, 70), Rgb(220, 60, 110), Rgb(30, 120, 220), 4, true, false, false},
}};

Picture Coin(Fonts& fonts) {
  Sketch s(fonts, 64, 64);
  const Vec2 c = s.Center();
  s.RadialDisc(c, 30.0f, [](float r, Vec2 p) {
    // The p.y term tilts the shading: at the rim the mix is 0.3 at the top and 0.9 at the bottom,
    // so the light seems to come from above.
    return Mix(Rgb(255, 226, 110), Rgb(200, 130, 20), std::clamp(r * 0.6f + p.y * 0.01f, 0.0f, 1.0f));
  });
  s->StrokeCircle(c, 23.0f, 2.5f, Rgb(190, 120, 20));
  s->FillPolygon(Sketch::Star(c, 15.0f, 6.5f, 5), Rgb(255, 240, 170));
  s->StrokeCircle(c, 29.5f, 1.5f, Rgb(150, 90, 10));
  return s.Done();
}

Picture CoinStack(Fonts& fonts) {
  Sketch s(fonts, 96, 96);
  // Stacks from the bottom up, 12 pixels apart, so each coin overlaps the one below. The dark
  // shape sits 4 pixels lower than the face and shows as the coin's edge.
  for (int i = 0; i < 4; ++i) {
    const float y = 76.0f - static_cast<float>(i) * 12.0f;
    s->FillRoundedRect({14, y - 10, 68, 20}, 10, Rgb(170, 105, 15));
    s->FillRoundedRect({14, y - 14, 68, 20}, 10, Rgb(250, 205, 80));
    s->StrokeRoundedRect({14, y - 14, 68, 20}, 10, 1.5f, Rgb(160, 95, 10));
  }
  s->FillPolygon(Sketch::Star({48, 28}, 8.0f, 3.5f, 5), Rgb(255, 245, 190));
  return s.Done();
}
}  // namespace

void GamePictures::Install(PictureLibrary& pictures) {
  const std::vector<std::pair<std::string, PictureLibrary::Maker>> makers{
      {"Pocket", Pocket},
      {"Diamond", Diamond},
      {"BallShadow", BallShadow},
      {"GhostBall", GhostBall},
      {"AimDot", AimDot},
      {"WarningSign", WarningSign},
      {"MoveArrows", MoveArrows},
      {"Cue1",
       [](Fonts& f) {
         return Cue(f, {Rgb(40, 22, 14), Rgb(30, 30, 34), Rgb(150, 90, 45), Rgb(235, 225, 200), Rgb(228, 200, 150),
                        Rgb(250, 250, 245), Rgb(60, 110, 200), 4});
       }},
      {"Cue2",
       [](Fonts& f) {
         return Cue(f, {Rgb(20, 20, 22), Rgb(200, 160, 60), Rgb(30, 30, 34), Rgb(230, 190, 80), Rgb(235, 215, 170),
                        Rgb(250, 250, 245), Rgb(40, 40, 140), 6});
       }},
      {"Cue3",
       [](Fonts& f) {
         return Cue(f, {Rgb(150, 15, 25), Rgb(60, 60, 66), Rgb(200, 30, 40), Rgb(210, 215, 225), Rgb(200, 205, 215),
                        Rgb(255, 255, 255), Rgb(30, 150, 220), 8});
       }},
      {"RackEmpty", RackEmpty},
      {"ClockRing", ClockRing},
      {"CueBallSpin", CueBallSpin},
      {"SpinDot", SpinDot},
      {"Coin", Coin},
      {"CoinStack", CoinStack},
  };
  for (const auto& [name, maker] : makers) pictures.Register(name, maker);
  // Seven colours with two kinds plus white and black with one give 16 icons. Asking for a second
  // kind of white or black would register the same name twice.
  for (int colorIndex = 0; colorIndex < 9; ++colorIndex) {
    for (int kind = 0; kind < (colorIndex < 7 ? 2 : 1); ++kind) {
      // The loop variables are captured by value, so the maker keeps its own ball even when it
      // runs after the loop has moved on.
      pictures.Register(RackIconName(colorIndex, kind),
                        [colorIndex, kind](Fonts& f) { return RackIcon(f, colorIndex, kind); });
    }
  }
  for (int i = 0; i < kAvatarCount; ++i) {
    pictures.Register(AvatarName(i), [i](Fonts& f) { return Avatar(f, kAvatars[static_cast<std::size_t>(i)]); });
  }
}

// An index outside the colours gives the empty slot's picture, so callers may pass -1 for no ball.
// Kind 1 means stripe and any other value solid: (0, 1) gives "RackBlueStripe", while (8, 1) is
// just "RackBlack".
std::string GamePictures::RackIconName(int colorIndex, int kind) {
  if (colorIndex < 0 || colorIndex >= static_cast<int>(kColorNames.size())) return "RackEmpty";
  const std::string color = kColorNames[static_cast<std::size_t>(colorIndex)];
  if (colorIndex >= 7) return "Rack" + color;
  return "Rack" + color + (kind == 1 ? "Stripe" : "Solid");
}

// Does not check the range: only 0 to kAvatarCount - 1 are registered by Install, so callers must
// bring a stored index into range first.
std::string GamePictures::AvatarName(int index) { return "Avatar" + std::to_string(index); }

}  // namespace art
