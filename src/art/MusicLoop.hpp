#pragma once
// The background music: 40 s of a mellow progression (soft pads, plucked arpeggios with a
// ping-pong echo, a round bass). Made as a loop: every tail that runs past the end is folded
// onto the start, so the seam is as smooth as any other moment.
#include "platform/audio/AudioClip.hpp"

namespace art {

class MusicLoop {
 public:
  static platform::AudioClip Make();
};

}  // namespace art
