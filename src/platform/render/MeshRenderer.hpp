#pragma once
// Draws its object's mesh with a material, lying in the table plane (local x → world x, local
// y → world z, turned by the object's yaw and scaled by its world scale).
#include "platform/render/CachedLayer.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/WorldDrawable.hpp"

namespace platform {

class MeshRenderer : public WorldDrawable {
 public:
  MeshRef mesh;
  // Multiplies the material colour (a darker part of the same surface).
  Color tint = Color::White();

  // When set, the mesh wears that renderer's material instead of its own, so a swap there shows
  // here too (edges that follow their surface).
  Ref<MeshRenderer> wearsMaterialOf;

  const MaterialRef& GetMaterial() const;
  void SetMaterial(MaterialRef newMaterial) { material = std::move(newMaterial); }

  void DrawWorld(WorldView& view) override;
  std::optional<WorldPiece> Describe(const WorldView& view) override;

 private:
  struct CacheKey {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Color color;
    SurfaceLook look = SurfaceLook::Flat;
    Color tint;
    Vec2 origin{0.0f}, axisX{0.0f}, axisZ{0.0f};
    float pixelScale = 0.0f;
    bool operator==(const CacheKey&) const;
  };

  struct Outlines {
    std::vector<std::vector<Vec2>> screen;
    Vec2 low{1e30f}, high{-1e30f};
  };
  CacheKey KeyIn(const WorldView& view) const;
  Outlines OutlinesIn(const WorldView& view) const;

  MaterialRef material;
  // Where the mesh lay when last described, so a still mesh is not laid out every frame.
  CacheKey describedKey;
  Vec2 describedLow{0.0f}, describedHigh{0.0f};
  // The shaded mesh as last drawn; drawn again only when something that shows has changed.
  CacheKey cacheKey;
  CachedLayer cache;
};

}  // namespace platform
