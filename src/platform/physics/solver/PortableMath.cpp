#include "platform/physics/solver/PortableMath.hpp"

#include <array>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double kLog2e = 1.44269504088896338700e+00;
// ln 2 split so that k * kLn2High is exact for every k reached.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
// Beyond these e^x is 0 or overflows.
constexpr double kLowest = -745.2;
constexpr double kHighest = 709.7;

// 1/n! for n = 0..13: the series for e^r reaches double precision for |r| <= ln2 / 2.
constexpr std::array<double, 14> InverseFactorials() {
  std::array<double, 14> terms{};
  double factorial = 1.0;
  for (std::size_t n = 0; n < terms.size(); ++n) {
    if (n > 0) factorial *= static_cast<double>(n);
    terms[n] = 1.0 / factorial;
  }
  return terms;
}

constexpr std::array<double, 14> kTerms = InverseFactorials();

}  // namespace

double PortableMath::Exp(double x) {
  if (x < kLowest) return 0.0;
  if (x > kHighest) return std::numeric_limits<double>::infinity();
  // e^x = 2^k e^r, with k the nearest whole number to x / ln 2.
  const double k = std::floor(x * kLog2e + 0.5);
  const double r = (x - k * kLn2High) - k * kLn2Low;
  double sum = kTerms.back();
  for (std::size_t n = kTerms.size() - 1; n-- > 0;) sum = sum * r + kTerms[n];
  return std::ldexp(sum, static_cast<int>(k));
}

}  // namespace platform
