#pragma once
// Which ball stands on which spot of the opening rack (platform::TableGeometry::RackSpots order):
// the eight in the middle of the third row (index 4), a stripe and a solid in the back corners
// (indices 10 and 14), solids and stripes mixed elsewhere. Both matches rack this way, and the
// room service opens every online match on it.
#include <array>
#include <utility>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"

namespace match {

inline constexpr std::array<std::pair<BallColor, BallKind>, 15> kRackOrder{{
    {BallColor::yellow, BallKind::solid},
    {BallColor::blue, BallKind::stripe},
    {BallColor::red, BallKind::solid},
    {BallColor::green, BallKind::stripe},
    {BallColor::black, BallKind::solid},
    {BallColor::purple, BallKind::solid},
    {BallColor::orange, BallKind::solid},
    {BallColor::brown, BallKind::stripe},
    {BallColor::yellow, BallKind::stripe},
    {BallColor::blue, BallKind::solid},
    {BallColor::red, BallKind::stripe},
    {BallColor::brown, BallKind::solid},
    {BallColor::orange, BallKind::stripe},
    {BallColor::purple, BallKind::stripe},
    {BallColor::green, BallKind::solid},
}};

}  // namespace match
