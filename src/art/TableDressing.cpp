/*
 * Builds the table's picture from flat shapes and sprites laid out in the table's local x–z plane.
 * Dress derives its sizes from the geometry's half extents, measured from the centre: cushions
 * start at the nose line, rails lie outside them. The helpers create one child object per part and
 * give it a sorting order, so layering does not depend on height. The cloth must be added before
 * the cushions, because their renderer refers to the cloth's.
 */
#include "art/TableDressing.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace art {

using namespace platform;

namespace {
// The cloth rectangle reaches under the cushions up to the rails, so cushions need a later order
// than cloth. Diamonds share the pocket order.
constexpr int kRailOrder = -40;
constexpr int kClothOrder = -39;
constexpr int kCushionOrder = -38;
constexpr int kPocketOrder = -37;

MaterialRef MakeMaterial(std::string name, Color color, SurfaceLook look) {
  return std::make_shared<Material>(Material{std::move(name), color, look});
}

// Dress holds the returned reference while it adds more objects, so it relies on components
// keeping their address.
MeshRenderer& AddMesh(GameObject& table, std::string name, Mesh mesh, MaterialRef material, int order,
                      Color tint = Color::White()) {
  GameObject& object = table.GetScene().CreateObject(std::move(name), &table);
  MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
  renderer.mesh = std::make_shared<const Mesh>(std::move(mesh));
  renderer.SetMaterial(std::move(material));
  renderer.sortingOrder = order;
  renderer.tint = tint;
  return renderer;
}

void AddSprite(GameObject& table, std::string name, Picture picture, Vec3 at, Vec2 size, int order) {
  GameObject& object = table.GetScene().CreateObject(std::move(name), &table);
  object.GetTransform().SetLocalPosition(at);
  SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
  sprite.picture = std::move(picture);
  sprite.size = size;
  sprite.sortingOrder = order;
}

// One cushion between two pockets, as a trapezoid from its nose line to the rail (local x–z).
std::vector<Vec2> Cushion(Vec2 noseFrom, Vec2 noseTo, Vec2 outward, float cutFrom, float cutTo) {
  const Vec2 along = SafeNormalize(noseTo - noseFrom);
  const Vec2 back = outward * TableDressing::kCushionWidth;
  // A positive cut makes the rail side longer than the nose at that end, a negative one shorter.
  // With a width of 0.32, a cut of 0.9 widths reaches 0.288 further and one of -0.25 widths stops
  // 0.08 short.
  return {noseFrom, noseTo, noseTo + back + along * cutTo, noseFrom + back - along * cutFrom};
}
}  // namespace

ClothMaterials ClothMaterials::Make() {
  // Filled by position, so this order must match the fields: blue, green, red, orange.
  return {MakeMaterial("Blue Cloth", {0.10f, 0.36f, 0.70f, 1.0f}, SurfaceLook::Cloth),
          MakeMaterial("Green Cloth", {0.07f, 0.47f, 0.25f, 1.0f}, SurfaceLook::Cloth),
          MakeMaterial("Red Cloth", {0.62f, 0.12f, 0.14f, 1.0f}, SurfaceLook::Cloth),
          MakeMaterial("Orange Cloth", {0.86f, 0.43f, 0.10f, 1.0f}, SurfaceLook::Cloth)};
}

MeshRenderer& TableDressing::Dress(GameObject& table, PictureLibrary& pictures, const MaterialRef& cloth) {
  using G = TableGeometry;
  const float halfLength = static_cast<float>(G::kHalfLength), halfWidth = static_cast<float>(G::kHalfWidth);
  // Full size out to the back of the cushions: the half extent plus 0.32, doubled. The rails then
  // add 1.28 to each dimension, 0.64 per side.
  const Vec2 inner(2.0f * (halfLength + kCushionWidth), 2.0f * (halfWidth + kCushionWidth));
  const Vec2 outer = inner + Vec2(2.0f * kRailWidth);
  AddMesh(table, "Rails", Mesh::Frame(outer, 0.42f, inner),
          MakeMaterial("Rail Wood", {0.42f, 0.22f, 0.10f, 1.0f}, SurfaceLook::Wood), kRailOrder);
  AddMesh(table, "Rail Edge", Mesh::Frame(inner + Vec2(0.12f), 0.02f, inner),
          MakeMaterial("Rail Edge", {0.16f, 0.08f, 0.04f, 1.0f}, SurfaceLook::Flat), kRailOrder);
  MeshRenderer& clothRenderer = AddMesh(table, "Cloth", Mesh::Rectangle(inner), cloth, kClothOrder);

  // Jaw openings measured along the rail from a corner and from the side pocket's centre.
  const float corner = static_cast<float>(G::kCornerMouth) * 0.72f;
  // Half the mouth on either side of x = 0 leaves a gap of one whole mouth.
  const float side = static_cast<float>(G::kSideMouth) * 0.5f;
  Mesh cushions;
  // Each pass adds three outlines, two along a long side and one across an end, so a single mesh
  // holds all six cushions.
  for (const float sign : {1.0f, -1.0f}) {
    const float z = sign * halfWidth;
    const Vec2 out(0.0f, sign);
    cushions.outlines.push_back(
        Cushion({-halfLength + corner, z}, {-side, z}, out, 0.9f * kCushionWidth, -0.25f * kCushionWidth));
    cushions.outlines.push_back(
        Cushion({side, z}, {halfLength - corner, z}, out, -0.25f * kCushionWidth, 0.9f * kCushionWidth));
    const float x = sign * halfLength;
    cushions.outlines.push_back(Cushion({x, -halfWidth + corner}, {x, halfWidth - corner}, Vec2(sign, 0.0f),
                                        0.9f * kCushionWidth, 0.9f * kCushionWidth));
  }
  MeshRenderer& cushionRenderer =
      AddMesh(table, "Cushions", std::move(cushions), cloth, kCushionOrder, {0.78f, 0.78f, 0.8f, 1.0f});
  // The match swaps the material on the cloth's renderer only; this link ties the cushions to it,
  // while their grey tint keeps them darker.
  cushionRenderer.wearsMaterialOf = RefTo(clothRenderer);

  for (const PocketPlace& pocket : G::kPockets) {
    // The hole's diameter plus 18 percent, so the leather shows around the rim.
    const float size = static_cast<float>(pocket.holeRadius) * 2.0f * 1.18f;
    AddSprite(table, "Pocket Leather " + std::to_string(pocket.id), pictures.Get("Pocket"),
              {static_cast<float>(pocket.x), 0.0f, static_cast<float>(pocket.z)}, {size, size}, kPocketOrder);
  }
  // Distance from the nose line to the middle of the rail: 0.32 + 0.32 = 0.64.
  const float railMiddle = kCushionWidth + kRailWidth * 0.5f;
  const Picture diamond = pictures.Get("Diamond");
  for (int i = 1; i < 8; ++i) {
    // Steps are an eighth of the table's length, so i = 4 lands on x = 0, where the side pocket
    // is.
    if (i == 4) continue;
    const float x = -halfLength + static_cast<float>(i) * halfLength / 4.0f;
    AddSprite(table, "Diamond", diamond, {x, 0.0f, halfWidth + railMiddle}, {0.16f, 0.16f}, kPocketOrder);
    AddSprite(table, "Diamond", diamond, {x, 0.0f, -halfWidth - railMiddle}, {0.16f, 0.16f}, kPocketOrder);
  }
  for (int i = 1; i < 4; ++i) {
    // Gives minus half of halfWidth, 0 and plus half. The end rails have no middle pocket, so none
    // is skipped.
    const float z = -halfWidth + static_cast<float>(i) * halfWidth / 2.0f;
    AddSprite(table, "Diamond", diamond, {halfLength + railMiddle, 0.0f, z}, {0.16f, 0.16f}, kPocketOrder);
    AddSprite(table, "Diamond", diamond, {-halfLength - railMiddle, 0.0f, z}, {0.16f, 0.16f}, kPocketOrder);
  }
  return clothRenderer;
}

}  // namespace art
