/*
 * Draws a mesh by shading its outlines into a cached layer and compositing that layer onto the
 * canvas. KeyIn gathers the mesh, material, tint and screen placement into one key. Describe
 * compares it with describedKey to reuse the bounds, and DrawWorld compares it with cacheKey to
 * reuse the shaded layer. The two keys are separate because a mesh can be described without being
 * drawn. Anything new that alters the look belongs in CacheKey, its comparison and the fingerprint
 * in Describe.
 */
#include "platform/render/MeshRenderer.hpp"

#include <cmath>

#include "platform/render/DrawKey.hpp"
#include "platform/render/WorldView.hpp"

namespace platform {

namespace {
bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A steady per-pixel grain, the same every frame.
float Grain(int x, int y) {
  // Unsigned arithmetic wraps around by definition, so large or negative coordinates are fine
  // here. The result lies between −0.5 and 0.5.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f - 0.5f;
}

Color Shade(Color base, float factor) { return {base.r * factor, base.g * factor, base.b * factor, base.a}; }

struct Surface {
  Color base;
  SurfaceLook look;
  Vec2 center;
  Vec2 halfExtent;
  Vec2 along;  // screen direction of the mesh's local x axis, unit length
  float pixelScale;

  Color operator()(Vec2 point) const {
    const int px = static_cast<int>(point.x * pixelScale), py = static_cast<int>(point.y * pixelScale);
    switch (look) {
      case SurfaceLook::Flat:
        return base;
      case SurfaceLook::Cloth: {
        // Brighter under the lamp in the middle, a fine felt grain everywhere.
        const Vec2 q = (point - center) / glm::max(halfExtent, Vec2(1.0f));
        // The factor is 1.12 in the centre and about 0.94 at the middle of an edge, where dot(q,
        // q) is 1. It stops falling at 0.90, once that dot product reaches 1.25.
        const float lamp = 1.12f - 0.22f * std::min(1.0f, glm::dot(q, q) * 0.8f);
        return Shade(base, lamp + 0.05f * Grain(px, py));
      }
      case SurfaceLook::Wood: {
        const Vec2 across(-along.y, along.x);
        // Measuring along and across the mesh's own x axis makes the wood pattern turn and move
        // with the mesh. The waves change fast with t and slowly with s, so the streaks run
        // lengthwise.
        const float s = glm::dot(point - center, along), t = glm::dot(point - center, across);
        const float ring = std::sin(t * 0.9f + std::sin(s * 0.021f) * 2.4f + std::sin(s * 0.0053f + t * 0.05f) * 3.0f);
        const float streak = 0.5f + 0.5f * std::sin(t * 2.7f + s * 0.004f);
        return Shade(base, 0.9f + 0.09f * ring + 0.05f * streak + 0.03f * Grain(px, py));
      }
      case SurfaceLook::Leather:
        // Halving the coordinates gives blocks of 2×2 pixels the same grain, which makes it
        // coarser than the cloth's.
        return Shade(base, 0.95f + 0.08f * Grain(px / 2, py / 2));
    }
    return base;
  }
};
}  // namespace

bool MeshRenderer::CacheKey::operator==(const CacheKey& o) const {
  return mesh == o.mesh && material == o.material && SameColor(color, o.color) && look == o.look &&
         SameColor(tint, o.tint) && origin == o.origin && axisX == o.axisX && axisZ == o.axisZ &&
         pixelScale == o.pixelScale;
}

const MaterialRef& MeshRenderer::GetMaterial() const {
  // One level only, so two renderers pointing at each other cannot loop.
  const MeshRenderer* source = wearsMaterialOf.Get();
  // Reads the other renderer's own material field, not its GetMaterial(), so a chain of borrowed
  // materials is not followed. The result may be null, and callers check for that.
  return source ? source->material : material;
}

// Needs a non-null material, since it reads its colour and look; Describe and DrawWorld check
// first. Those values are in the key beside the address, so a different colour at the same address
// still counts as a change.
MeshRenderer::CacheKey MeshRenderer::KeyIn(const WorldView& view) const {
  const MaterialRef& worn = GetMaterial();
  const Transform& transform = GetTransform();
  return {mesh.get(),
          worn.get(),
          worn->color,
          worn->look,
          tint,
          view.ToScreen(transform.Position()),
          view.ScreenAxisX(transform),
          view.ScreenAxisZ(transform),
          view.GetCanvas().PixelScale()};
}

MeshRenderer::Outlines MeshRenderer::OutlinesIn(const WorldView& view) const {
  const CacheKey key = KeyIn(view);
  Outlines made;
  for (const std::vector<Vec2>& local : mesh->outlines) {
    std::vector<Vec2>& screen = made.screen.emplace_back();
    for (Vec2 p : local) {
      // A mesh point's y runs along the object's local z axis. This sum places a point without a
      // full transform for each one.
      const Vec2 s = key.origin + key.axisX * p.x + key.axisZ * p.y;
      screen.push_back(s);
      made.low = glm::min(made.low, s);
      made.high = glm::max(made.high, s);
    }
  }
  return made;
}

std::optional<WorldPiece> MeshRenderer::Describe(const WorldView& view) {
  if (!mesh || !GetMaterial()) return WorldPiece{};
  const CacheKey key = KeyIn(view);
  // A new renderer's describedKey has a null mesh, so the first description always lays out the
  // outlines.
  if (!(key == describedKey)) {
    const Outlines made = OutlinesIn(view);
    describedKey = key;
    describedLow = made.low;
    describedHigh = made.high;
  }
  DrawKey fingerprint;
  fingerprint.Add(key.mesh).Add(key.material).Add(key.color).Add(static_cast<int>(key.look)).Add(key.tint);
  fingerprint.Add(key.origin).Add(key.axisX).Add(key.axisZ).Add(key.pixelScale);
  return WorldPiece{describedLow, describedHigh, fingerprint.Value(), nullptr};
}

void MeshRenderer::DrawWorld(WorldView& view) {
  const MaterialRef& worn = GetMaterial();
  if (!mesh || !worn) return;
  Raster& canvas = view.GetCanvas();
  const CacheKey key = KeyIn(view);
  // A matching key is not enough: an empty layer holds nothing to composite, so it is shaded
  // again.
  if (key == cacheKey && !cache.Empty()) {
    canvas.CompositeLayer(cache);
    return;
  }
  Outlines made = OutlinesIn(view);
  const std::vector<std::vector<Vec2>>& outlines = made.screen;
  const Vec2 low = made.low, high = made.high;
  const Color base{worn->color.r * tint.r, worn->color.g * tint.g, worn->color.b * tint.b, worn->color.a * tint.a};
  const Surface surface{
      base, worn->look, (low + high) * 0.5f, (high - low) * 0.5f, SafeNormalize(key.axisX), canvas.PixelScale()};
  // Layers are cut to the frame, so a mesh larger than the view costs no more than the view.
  cacheKey = key;
  // The fill has to come between BeginLayer and EndLayer to land in the cache. Only the composite
  // afterwards puts it on the canvas.
  canvas.BeginLayer(cache, canvas.PixelBounds(low, high));
  canvas.FillOutlinesShaded(outlines, surface);
  canvas.EndLayer();
  canvas.CompositeLayer(cache);
}

}  // namespace platform
