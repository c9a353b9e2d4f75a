#pragma once
// Draws its object's mesh with a material, lying in the table plane (local x → world x, local
// y → world z, turned by the object's yaw and scaled by its world scale).
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/WorldDrawable.hpp"

namespace platform {

class MeshRenderer : public WorldDrawable {
 public:
  MeshRef mesh;
  // Multiplies the material colour (cushions use a darker shade of the cloth).
  Color tint = Color::White();

  const MaterialRef& GetMaterial() const { return material; }
  void SetMaterial(MaterialRef newMaterial) { material = std::move(newMaterial); }

  void DrawWorld(WorldView& view) override;

 private:
  MaterialRef material;
};

}  // namespace platform
