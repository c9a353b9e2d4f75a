#pragma once
// How a mesh's surface looks: a colour and a surface finish. Materials are shared between
// renderers; a renderer swaps its material at run time by pointing at another one.
#include <memory>
#include <string>

#include "platform/render/Painter.hpp"

namespace platform {

enum class SurfaceLook { Flat, Cloth, Wood, Leather };

struct Material {
  std::string name;
  Color color = Color::White();
  SurfaceLook look = SurfaceLook::Flat;
};
using MaterialRef = std::shared_ptr<const Material>;

}  // namespace platform
