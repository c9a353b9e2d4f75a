#pragma once
// A pocketed ball's copy on the return rail: once shown it rolls towards the rail's far end and
// stops there or against the copy that arrived before it.
#include "platform/core/Component.hpp"

namespace match {

class RailCopy : public platform::Component {
 public:
  float speed = 3.0f;  // scene: units per second along the rail
  float endX = -6.0f;  // scene: where the rail ends (the rail runs along -x)

  void Update() override;

 private:
  float RoomAhead(float x) const;
};

}  // namespace match
