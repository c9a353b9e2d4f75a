#pragma once
// Offline match against the computer: one icon of a rack. Lit when its ball has been pocketed;
// it shows the solid or the stripe look of its colour.
#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"

namespace platform {
class Image;
}

namespace offline {

class BallsUIAI;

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

  void Start() override { DisableTexture(); }

 private:
  platform::Image* Picture() const;
  BallsUIAI* Rack() const;
};

}  // namespace offline
