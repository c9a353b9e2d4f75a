#pragma once
// A 2D affine map (turn, scale, shift) from a widget's local space to its parent's or the screen's.
#include "platform/core/VecMath.hpp"

namespace platform {

struct Affine2 {
  Vec2 xAxis{1.0f, 0.0f};
  Vec2 yAxis{0.0f, 1.0f};
  Vec2 origin{0.0f, 0.0f};

  Vec2 Apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
  Vec2 ApplyVector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  // This map after `inner`: first inner, then this.
  Affine2 Then(const Affine2& inner) const {
    return {ApplyVector(inner.xAxis), ApplyVector(inner.yAxis), Apply(inner.origin)};
  }
  float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
  // The map back; a collapsed map (a zero scale) maps everything to the far corner, so nothing hits.
  Affine2 Inverse() const {
    const float det = Determinant();
    if (std::abs(det) < 1e-12f) return {{0.0f, 0.0f}, {0.0f, 0.0f}, Vec2(1e30f)};
    const Vec2 ix{yAxis.y / det, -xAxis.y / det};
    const Vec2 iy{-yAxis.x / det, xAxis.x / det};
    return {ix, iy, -(ix * origin.x + iy * origin.y)};
  }
};

}  // namespace platform
