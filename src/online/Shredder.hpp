#pragma once
// Online match: the catcher below the pockets, on both devices. A potted ball leaves the table
// (hidden, so the service's rest positions can still name every ball). The cue ball too: it stays
// off the cloth until the ruling puts it back, on the spot the service chose, rather than onto a
// spot another ball may still roll across or stand on.
#include "platform/core/Component.hpp"

namespace platform {
class Collider;
}

namespace online {

class Shredder : public platform::Component {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace online
