#pragma once
// Offline match against the computer: one icon of a rack. It shows the solid or the stripe look
// of its colour, lit when that ball has gone down; lighting or unlighting it writes the match state.
#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "match/BoardLink.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"

namespace platform {
class Image;
}

namespace offline {

class BallUITextureAI : public platform::Component {
 public:
  platform::Picture solid;                              // scene
  platform::Picture stripe;                             // scene
  match::BallColor ballColor = match::BallColor::blue;  // scene
  match::BallKind ballKind = match::BallKind::solid;    // scene
  bool scored = false;

  void EnableTexture();
  void DisableTexture();
  void SetSolidTexture();
  void SetStripeTexture();
  // Takes the rack's group and shows whether this ball has gone down.
  void Draw(const match::MatchState& state, match::BallKind group);

 private:
  platform::Image* Picture() const;

  match::BoardLink board;
};

}  // namespace offline
