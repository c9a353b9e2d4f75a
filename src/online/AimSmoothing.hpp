#pragma once
// The other player's aim as this device shows it: previews arrive about ten a second, and the
// shown aim glides from wherever it stood when one arrived to that preview over kGlideSeconds
// (the previews' interval), so the cue turns and draws back smoothly where the previews step. The
// heading turns the short way round.
#include <optional>

#include "platform/physics/solver/Shot.hpp"

namespace online {

class AimSmoothing {
 public:
  static constexpr double kGlideSeconds = 0.1;

  // A preview that arrived at `at` (this device's clock).
  void Add(const platform::Shot& shot, double at);
  void Clear() { target.reset(); }
  // The aim to show at `now`; empty before the first preview.
  std::optional<platform::Shot> At(double now) const;

 private:
  platform::Shot from;
  std::optional<platform::Shot> target;
  double arrived = 0.0;
};

}  // namespace online
