#pragma once
// Functions the solver needs that a C library computes differently on different processors. Ours
// use only +, -, *, / and exact scaling, which IEEE 754 rounds the same everywhere, so a shot
// gives the same result on every device.
namespace platform {

class PortableMath {
 public:
  PortableMath() = delete;

  // e^x, within an ulp or two of the exact value.
  static double Exp(double x);
};

}  // namespace platform
